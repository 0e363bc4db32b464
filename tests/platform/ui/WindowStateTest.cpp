/*
 * Checks visibility, enabling, focus, activation and window text on a small tree of recording
 * windows: a top-level window with two children, one of which holds a field. A test changes one
 * window through the API and compares what the system then reports, and in places the messages
 * sent on the way. Those messages land in the thread's MessageRecord, which also holds what the
 * fixture's own set-up caused, so a test that compares messages clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;
using KivTest::NameOf;

namespace {

class WindowStateTest : public ::testing::Test
{
public:
    // Parents come before children, because each handle is handed on as the parent of the next
    // window.
    void SetUp() override
    {
        top = MakeWindow("top", WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, RECT{0, 0, 200, 200});
        panel = MakeWindow("panel", WS_CHILD | WS_VISIBLE, top, 1);
        field = MakeWindow("field", WS_CHILD | WS_VISIBLE, panel, 2);
        other = MakeWindow("other", WS_CHILD | WS_VISIBLE, top, 3);
    }
    // Destroying the top-level window takes its descendants with it, so this also serves the test
    // that has already destroyed the panel.
    void TearDown() override { DestroyWindow(top); }

    HWND top = nullptr;
    HWND panel = nullptr;
    HWND field = nullptr;
    HWND other = nullptr;
};

TEST_F(WindowStateTest, VisibilityNeedsTheWindowAndAllItsParents)
{
    EXPECT_TRUE(IsWindowVisible(field));
    MessageRecord::Current().Clear();
    EXPECT_TRUE(ShowWindow(panel, SW_HIDE)); // was visible
    EXPECT_FALSE(IsWindowVisible(field));
    // Hiding a parent leaves the child's own WS_VISIBLE bit set; IsWindowVisible differs because
    // it looks at the parents too.
    EXPECT_NE(GetWindowLongPtrA(field, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_FALSE(ShowWindow(panel, SW_HIDE)); // already hidden: nothing sent
    // The one entry is the panel's: the field drops out of sight as well but is sent no
    // WM_SHOWWINDOW.
    EXPECT_EQ(MessageRecord::Current().Of({WM_SHOWWINDOW}), std::vector<std::string>{"panel:WM_SHOWWINDOW"});
    ShowWindow(panel, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(field));
}

TEST_F(WindowStateTest, FocusMovesWithKillAndSetFocusNamingEachOther)
{
    SetFocus(field);
    MessageRecord::Current().Clear();
    EXPECT_EQ(SetFocus(other), field);
    EXPECT_EQ(GetFocus(), other);
    const auto& all = MessageRecord::Current().All();
    std::vector<std::string> seen;
    // wParam carries the other window of the pair: the one gaining the focus in WM_KILLFOCUS, the
    // one losing it in WM_SETFOCUS.
    for (const auto& each : all) {
        if (each.message == WM_KILLFOCUS)
            seen.push_back(each.window + " loses to " + NameOf(reinterpret_cast<HWND>(each.wParam)));
        if (each.message == WM_SETFOCUS)
            seen.push_back(each.window + " gets from " + NameOf(reinterpret_cast<HWND>(each.wParam)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"field loses to other", "other gets from field"}));
}

TEST_F(WindowStateTest, DisablingOrHidingTheFocusTakesTheFocusAway)
{
    struct Case
    {
        const char* name;
        void (*change)(HWND panel);
        HWND WindowStateTest::*expected; // null member: no focus
    };
    const Case cases[] = {
        {"disable the parent", [](HWND p) { EnableWindow(p, FALSE); }, nullptr},
        {"hide the parent", [](HWND p) { ShowWindow(p, SW_HIDE); }, &WindowStateTest::top},
        {"destroy the parent", [](HWND p) { DestroyWindow(p); }, &WindowStateTest::top},
    };
    // The rows share one tree, so the start of each round undoes the disabling or hiding of the
    // round before. Destroying cannot be undone and must stay the last row.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EnableWindow(panel, TRUE);
        ShowWindow(panel, SW_SHOWNA);
        SetFocus(field);
        ASSERT_EQ(GetFocus(), field);
        each.change(panel);
        EXPECT_EQ(GetFocus(), each.expected == nullptr ? nullptr : this->*each.expected);
        if (!IsWindow(panel))
            break;
    }
}

TEST_F(WindowStateTest, DisabledWindowsRefuseTheFocus)
{
    // EnableWindow returns whether the window was disabled before, not whether the call worked.
    EXPECT_FALSE(EnableWindow(panel, FALSE)); // was enabled
    EXPECT_TRUE(EnableWindow(panel, FALSE));  // was disabled
    EXPECT_FALSE(IsWindowEnabled(panel));
    EXPECT_TRUE(IsWindowEnabled(field)); // its own state
    SetFocus(other);
    // The field is enabled itself, but its disabled parent is enough for SetFocus to fail with
    // null and leave the focus on the other window.
    EXPECT_EQ(SetFocus(field), nullptr);
    EXPECT_EQ(GetFocus(), other);
}

TEST_F(WindowStateTest, ActivationTellsBothWindowsAndGivesTheNewOneTheFocus)
{
    HWND second = MakeWindow("second", WS_OVERLAPPED | WS_VISIBLE, nullptr);
    EXPECT_EQ(GetActiveWindow(), second); // shown and activated
    EXPECT_EQ(GetForegroundWindow(), second);
    SetFocus(field);
    EXPECT_EQ(GetActiveWindow(), top); // the focus activates its top-level window
    MessageRecord::Current().Clear();
    EXPECT_EQ(SetActiveWindow(second), top);
    // The whole losing side is told before the winning side. The focus is taken from the field,
    // which held it inside the top-level window.
    EXPECT_EQ(MessageRecord::Current().Of({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<std::string>{"top:WM_NCACTIVATE", "top:WM_ACTIVATE", "field:WM_KILLFOCUS",
                                        "second:WM_NCACTIVATE", "second:WM_ACTIVATE", "second:WM_SETFOCUS"}));
    EXPECT_EQ(GetFocus(), second);
    // Hiding the active window activates another.
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), top);
    // This window is not below the fixture's top-level window, so TearDown would not reach it.
    DestroyWindow(second);
}

TEST_F(WindowStateTest, TextsAreCopiedWithinTheBufferAndReadFromOtherThreads)
{
    EXPECT_TRUE(SetWindowTextA(field, "Exif General"));
    EXPECT_EQ(GetWindowTextLengthA(field), 12);
    char small[5];
    // Five bytes hold four characters and the terminator, so \"Exif General\" is cut to \"Exif\"
    // and 4 is returned.
    EXPECT_EQ(GetWindowTextA(field, small, sizeof small), 4);
    EXPECT_STREQ(small, "Exif");
    SetWindowTextA(field, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(field), 0);
    SetWindowTextA(field, "from afar");

    std::string read;
    // Starts as true so that the last check passes only if the thread really stored a refusal.
    bool set = true;
    std::thread([&] {
        char text[32];
        GetWindowTextA(field, text, sizeof text);
        read = text;
        set = SetWindowTextA(field, "no") != FALSE; // changing is the owner thread's
        // The last error is kept per thread, so it has to be read here and not after the join.
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }).join();
    EXPECT_EQ(read, "from afar");
    EXPECT_FALSE(set);
}

} // namespace
