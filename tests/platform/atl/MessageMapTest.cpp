/*
 * Checks how a message map picks the handler for a message. CMapped lists direct entries first and
 * then chains to a base's map, a member's map and the base's alternate map. Handlers add their
 * names to the shared g_ran and return telling numbers, so a test sees both who ran and whose
 * answer came back. The fixture creates a real window for each test, and messages reach the map
 * through SendMessage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atl/CWindowImpl.h"

namespace {

std::vector<std::string> g_ran;

// A base whose map the window's map chains to.
class CBaseMap
{
public:
    // Entries below ALT_MSG_MAP(1) are tried when map 1 is asked for, so a plain chain to this
    // class finds OnBase but not OnAlternate.
    BEGIN_MSG_MAP(CBaseMap)
    MESSAGE_HANDLER(WM_USER + 5, OnBase)
    ALT_MSG_MAP(1)
    MESSAGE_HANDLER(WM_USER + 6, OnAlternate)
    END_MSG_MAP()

    LRESULT OnBase(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_ran.push_back("base");
        return 5;
    }
    LRESULT OnAlternate(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_ran.push_back("alternate");
        return 6;
    }
};

// A member object with a map of its own.
class CHelper
{
public:
    // The class has a map but no window. Its messages come from the window object that holds it as
    // a member.
    BEGIN_MSG_MAP(CHelper)
    MESSAGE_HANDLER(WM_USER + 7, OnHelp)
    END_MSG_MAP()

    LRESULT OnHelp(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_ran.push_back("member");
        return 7;
    }
};

class CMapped : public CWindowImpl<CMapped>, public CBaseMap
{
public:
    // Entries are tried from top to bottom, so the narrow ones stand before the wide ones: with
    // the entry for id 10 first, the one for id 10 and code 3 would never run. The chains come
    // last and get what is left.
    BEGIN_MSG_MAP(CMapped)
    MESSAGE_HANDLER(WM_USER, OnFirst)
    MESSAGE_HANDLER(WM_USER, OnSecond)
    MESSAGE_RANGE_HANDLER(WM_USER + 1, WM_USER + 2, OnRange)
    COMMAND_HANDLER(10, 3, OnCommandIdAndCode)
    COMMAND_ID_HANDLER(10, OnCommandId)
    COMMAND_CODE_HANDLER(4, OnCommandCode)
    COMMAND_RANGE_CODE_HANDLER(20, 29, 1, OnCommandRangeCode)
    COMMAND_RANGE_HANDLER(20, 29, OnCommandRange)
    NOTIFY_HANDLER(30, -551, OnNotifyIdAndCode)
    NOTIFY_CODE_HANDLER(-551, OnNotifyCode)
    NOTIFY_RANGE_CODE_HANDLER(40, 49, -202, OnNotifyRange)
    CHAIN_MSG_MAP(CBaseMap)
    CHAIN_MSG_MAP_MEMBER(m_helper)
    CHAIN_MSG_MAP_ALT(CBaseMap, 1)
    END_MSG_MAP()

    // Handles WM_USER unless wParam asks it to pass the message on.
    LRESULT OnFirst(UINT, WPARAM wParam, LPARAM, BOOL& handled)
    {
        g_ran.push_back("first");
        handled = wParam == 0;
        return 1;
    }
    LRESULT OnSecond(UINT, WPARAM wParam, LPARAM, BOOL& handled)
    {
        g_ran.push_back("second");
        // Accepts wParam 1 alone. With 2 both handlers decline, and the message leaves the map
        // unhandled.
        handled = wParam == 1;
        return 2;
    }
    LRESULT OnRange(UINT message, WPARAM, LPARAM, BOOL&)
    {
        // Notes the distance from WM_USER, so that WM_USER + 2 reads as "range 2".
        g_ran.push_back("range " + std::to_string(message - WM_USER));
        return 3;
    }
    // Command handlers receive the code before the id, while Note takes the id first, so the two
    // change places here.
    LRESULT OnCommandIdAndCode(WORD code, WORD id, HWND, BOOL&) { return Note("command id and code", id, code); }
    LRESULT OnCommandId(WORD code, WORD id, HWND, BOOL&) { return Note("command id", id, code); }
    LRESULT OnCommandCode(WORD code, WORD id, HWND, BOOL&) { return Note("command code", id, code); }
    LRESULT OnCommandRangeCode(WORD code, WORD id, HWND, BOOL&) { return Note("command range and code", id, code); }
    LRESULT OnCommandRange(WORD code, WORD id, HWND, BOOL&) { return Note("command range", id, code); }
    LRESULT OnNotifyIdAndCode(int id, LPNMHDR header, BOOL&)
    {
        // The header keeps the code unsigned. The cast brings back the negative number the map
        // entry was written with.
        return Note("notify id and code", id, static_cast<int>(header->code));
    }
    LRESULT OnNotifyCode(int id, LPNMHDR header, BOOL&)
    {
        return Note("notify code", id, static_cast<int>(header->code));
    }
    LRESULT OnNotifyRange(int id, LPNMHDR header, BOOL&)
    {
        return Note("notify range", id, static_cast<int>(header->code));
    }

    // Records the handler with its id and code, and answers 100 plus the id. No id used here gives
    // 0, so an answer of 0 means that no handler took the message.
    LRESULT Note(const char* what, int id, int code)
    {
        g_ran.push_back(std::string(what) + " " + std::to_string(id) + "/" + std::to_string(code));
        return 100 + id;
    }

    CHelper m_helper;
};

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.Create(nullptr, nullptr, "mapped", WS_POPUP);
        ASSERT_NE(window.m_hWnd, nullptr);
        // Cleared after the window exists, so that each test begins with an empty record.
        g_ran.clear();
    }
    void TearDown() override { window.DestroyWindow(); }

    LRESULT Notify(UINT_PTR id, int code)
    {
        // The header may live on the stack because SendMessage returns after the handler has
        // finished with it.
        NMHDR header{window.m_hWnd, id, static_cast<UINT>(code)};
        return window.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }

    CMapped window;
};

TEST_F(MessageMapTest, EntriesAreTriedInOrderAndAHandlerThatDeclinesPassesTheMessageOn)
{
    struct Case
    {
        WPARAM wParam;
        LRESULT answer;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {0, 1, {"first"}},
        {1, 2, {"first", "second"}},
        {2, 0, {"first", "second"}}, // nobody handled it: DefWindowProcA answered
    };
    for (const Case& each : cases) {
        // The record is emptied for each case, as the comparison covers the whole list.
        g_ran.clear();
        EXPECT_EQ(window.SendMessage(WM_USER, each.wParam), each.answer);
        EXPECT_EQ(g_ran, each.ran);
    }
    EXPECT_EQ(window.SendMessage(WM_USER + 2), 3);
    // Nothing was cleared since the last case, so just the newest entry is looked at.
    EXPECT_EQ(g_ran.back(), "range 2");
}

TEST_F(MessageMapTest, CommandAndNotifyEntriesMatchTheirIdsAndCodes)
{
    struct Case
    {
        WORD id;
        WORD code;
        std::string ran;
    };
    // 10 with code 0 misses the first entry and falls to the one for the id alone. 11 is matched
    // by code 4, and 29 shows that the upper end of a range belongs to it.
    const Case commands[] = {
        {10, 3, "command id and code 10/3"},    {10, 0, "command id 10/0"},    {11, 4, "command code 11/4"},
        {25, 1, "command range and code 25/1"}, {29, 0, "command range 29/0"},
    };
    for (const Case& each : commands) {
        g_ran.clear();
        EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(each.id, each.code), 0), 100 + each.id);
        EXPECT_EQ(g_ran, std::vector<std::string>{each.ran});
    }
    g_ran.clear();
    // 30 lies just past the command range and code 0 has no entry of its own. The NOTIFY entry for
    // 30 doesn't apply to WM_COMMAND, so the default answer 0 comes back.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(30, 0), 0), 0);
    EXPECT_TRUE(g_ran.empty());

    EXPECT_EQ(Notify(30, -551), 130);
    // 31 misses the entry for id 30 and falls to the one for the code alone.
    EXPECT_EQ(Notify(31, -551), 131);
    EXPECT_EQ(Notify(45, -202), 145);
    EXPECT_EQ(Notify(50, -202), 0);
    // Four notifications leave three entries, because 50 is outside 40 to 49 and nothing ran for
    // it.
    EXPECT_EQ(g_ran,
              (std::vector<std::string>{"notify id and code 30/-551", "notify code 31/-551", "notify range 45/-202"}));
}

TEST_F(MessageMapTest, ChainedMapsOfABaseAMemberAndAnAlternateMapTakeWhatIsLeft)
{
    EXPECT_EQ(window.SendMessage(WM_USER + 5), 5);
    EXPECT_EQ(window.SendMessage(WM_USER + 7), 7);
    // Passes the base's main map and the member's map without a match before the alternate map
    // takes it.
    EXPECT_EQ(window.SendMessage(WM_USER + 6), 6);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"base", "member", "alternate"}));
    LRESULT result = 0;
    // The alternate map's entries are not in the main one.
    EXPECT_FALSE(static_cast<CBaseMap&>(window).ProcessWindowMessage(window, WM_USER + 6, 0, 0, result, 0));
}

} // namespace
