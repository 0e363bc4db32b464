/*
 * Runs UI scripts over a dialog of edits, lists, tabs and date-time pickers, and checks that each
 * script leaves the controls as a user's keys and clicks would. SetUp builds and fills the dialog,
 * a test hands script text to Pass or Run, and the outcome is read back with plain window
 * messages, not through the script. What the dialog procedure hears collects in the global
 * g_heard, which Pass empties before its script, so tests can check notifications too. The cases
 * of one table share one dialog, so a case starts from the state the case before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "../WindowTestSupport.h"
#include "ScriptTestSupport.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/script/UiScript.h"
#include "support/TestOutput.h"

using KivTest::ScriptOutcome;

namespace {

constexpr DWORD kShown = WS_VISIBLE;
// The scripts below name the controls by number in their text, as in "type 200", so an id changed
// here must be changed in the script strings and in the expected errors as well.
constexpr WORD kLine = 200;
constexpr WORD kLines = 201;
constexpr WORD kReadOnly = 202;
constexpr WORD kDigits = 203;
constexpr WORD kList = 210;
constexpr WORD kCombo = 220;
constexpr WORD kTabs = 230;
constexpr WORD kDate = 1032;
constexpr WORD kTime = 1033;
constexpr WORD kStamp = 1063;

// A dialog with the controls a user types into and picks items in.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text        id         class              style                                                                   x    y    cx   cy
    {"OK",         IDOK,      "Button",          kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,                                 150, 160, 40,  14},
    {"Cancel",     IDCANCEL,  "Button",          kShown | WS_TABSTOP,                                                    195, 160, 40,  14},
    {"old text",   kLine,     "Edit",            kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,                      5,   5,   90,  12},
    {"",           kLines,    "Edit",            kShown | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN,        5,   20,  90,  30},
    {"fixed",      kReadOnly, "Edit",            kShown | WS_TABSTOP | WS_BORDER | ES_READONLY,                         5,   55,  90,  12},
    {"",           kDigits,   "Edit",            kShown | WS_TABSTOP | WS_BORDER | ES_NUMBER,                           5,   70,  90,  12},
    {"",           kList,     "ListBox",         kShown | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,              100, 5,   60,  40},
    {"",           kCombo,    "ComboBox",        kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT,         100, 55,  60,  100},
    {"",           kTabs,     WC_TABCONTROL,     kShown | WS_TABSTOP,                                                    5,   90,  120, 60},
    {"",           kDate,     DATETIMEPICK_CLASS, kShown | WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN,            165, 5,   70,  13},
    {"",           kTime,     DATETIMEPICK_CLASS, kShown | WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN,                     165, 20,  70,  13},
    {"",           kStamp,    DATETIMEPICK_CLASS, kShown | WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN | DTS_SHOWNONE,      165, 35,  70,  13},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 240,
                                 180,
                                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 0,
                                 "Controls",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

// What the dialog heard: "id:code" for WM_COMMAND, "id:TCN_SELCHANGE", "id:DTN_DATETIMECHANGE".
std::vector<std::string> g_heard;

// Notes commands and two kinds of notification and returns FALSE for them, so OK and Cancel do not
// close the dialog and a script can go on after pressing them. TRUE for WM_INITDIALOG leaves the
// first focus to the dialog manager.
INT_PTR CALLBACK Procedure(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // The low word is the control's id and the high word its code: OK pressed is heard as
        // "1:0", a change of selection in list 210 as "210:1".
        g_heard.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TCN_SELCHANGE)
            g_heard.push_back(std::to_string(header->idFrom) + ":TCN_SELCHANGE");
        else if (header->code == DTN_DATETIMECHANGE)
            g_heard.push_back(std::to_string(header->idFrom) + ":DTN_DATETIMECHANGE");
    }
    return message == WM_INITDIALOG;
}

// Gives each test a new dialog with the same rows, tabs and times, on which the indexes and dates
// expected below depend.
class UiScriptControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0);
        ASSERT_NE(dialog, nullptr);
        // The list box has no LBS_SORT, so "row 17" sits at index 17. Twenty rows are more than
        // its height shows, which makes the script scroll.
        for (int i = 0; i < 20; ++i)
            SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(("row " + std::to_string(i)).c_str()));
        // CBS_SORT orders these regardless of case: "" is 0, "Blue" 1, "green" 2 and "Red" 3. The
        // forty zones follow from index 4, so "zone 139" ends up at 4 + 39 = 43.
        const char* colours[] = {"Red", "", "green", "Blue"};
        for (const char* each : colours)
            SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(each));
        for (int i = 0; i < 40; ++i)
            SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(("zone " + std::to_string(100 + i)).c_str()));
        // Keeps the dropped list far shorter than its 44 rows, so the last zone can be reached
        // only by scrolling.
        SendDlgItemMessageA(dialog, kCombo, CB_SETMINVISIBLE, 8, 0);
        // The third member is the day of the week, not the day: this is Friday, 2026-12-18,
        // 14:05:30. All three pickers hold the same moment, so a test sees whether typing a date
        // leaves the time alone and the other way round.
        const SYSTEMTIME time{2026, 12, 5, 18, 14, 5, 30, 0};
        for (WORD picker : {kDate, kTime, kStamp})
            SendDlgItemMessageA(dialog, picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
        // Fixes the order and the 24-hour form of the fields of 1033. The picker 1063 keeps the
        // format that its style gives it.
        SendDlgItemMessageA(dialog, kTime, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("HH:mm:ss"));
        const char* tabs[] = {"File", "Exif", "Iptc", "Xmp", "Maker notes", "Thumbnail"};
        for (const char* each : tabs) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(each);
            // Index 99 lies past the end, so each tab is appended and the tabs keep the order of
            // the array, "File" at 0 to "Thumbnail" at 5.
            SendDlgItemMessageA(dialog, kTabs, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item));
        }
        // Lets messages posted while the dialog was built arrive first. Cleared before that,
        // g_heard could still pick them up.
        KivTest::PumpMessages();
        g_heard.clear();
    }
    void TearDown() override { DestroyWindow(dialog); }

    ScriptOutcome Run(const std::string& script) { return KivTest::RunScript(dialog, script); }
    // Runs a script that must pass, what the dialog hears noted from its start.
    ScriptOutcome Pass(const std::string& script)
    {
        // Emptied before the run and not after it, so the test can still look at what this script
        // caused.
        g_heard.clear();
        const ScriptOutcome outcome = Run(script);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.code, 0);
        return outcome;
    }

    LRESULT Send(WORD id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
    }

    HWND dialog = nullptr;
};

// The cases on edit 200 build on each other: the empty text is typed over "new", which shows that
// the old text goes even when no character replaces it. The read-only edit keeps its text and the
// script still passes, so typing itself does not check the result.
TEST_F(UiScriptControlsTest, TypeReplacesTheWholeTextAsTyped)
{
    struct Case
    {
        WORD id;
        const char* script;
        const char* text; // the edit's text afterwards
        const char* out;  // what was printed (beeps)
    };
    const Case cases[] = {
        {kLine, "type 200 \"new\"\n", "new", ""},
        {kLine, "type 200 \"\"\n", "", ""},
        {kLines, "type 201 \"one\\ntwo\"\n", "one\r\ntwo", ""}, // Enter makes the line
        {kReadOnly, "type 202 \"x\"\n", "fixed", ""},
        {kDigits, "type 203 \"1a2\"\n", "12", "beep\n"}, // the letter is refused
        {kLine, "type 200 \"Grüße\"\n", "Grüße", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = Pass(each.script);
        EXPECT_EQ(outcome.out, each.out);
        char text[64] = "";
        GetDlgItemTextA(dialog, each.id, text, sizeof text);
        EXPECT_EQ(std::string(text), each.text);
    }
    // Enter in a one-line edit goes to the dialog: the default button.
    const ScriptOutcome enter = Run("type 200 \"a\\n\"\n");
    EXPECT_EQ(enter.code, 0);
    // "1:0" is IDOK with BN_CLICKED. Run does not empty g_heard, and typing the "a" is heard as
    // well, so the entry is searched for instead of comparing the whole list.
    EXPECT_NE(std::find(g_heard.begin(), g_heard.end(), "1:0"), g_heard.end());
}

TEST_F(UiScriptControlsTest, TypedTextIsChangedTextToTheParent)
{
    // The "a" takes the place of the selected "old text" and the "b" is added to it. A separate
    // deletion of the old text would be heard as a third change.
    const ScriptOutcome outcome = Pass("type 200 \"ab\"\nexpect 200 \"ab\"\nexpect-focus 200\n");
    // Each character replaces what is selected: EN_CHANGE (0x300) each time.
    EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "200:768"), 2);
}

// The order of the list cases matters: "row 17" forces a scroll down, after which "row 0" has to
// be scrolled back into view.
TEST_F(UiScriptControlsTest, SelectClicksTheRowScrollingItIntoView)
{
    struct Case
    {
        const char* script;
        WORD id;
        LRESULT selected;
        const char* text; // the combo box's text, or null
    };
    const Case cases[] = {
        {"select 210 \"row 1\"\n", kList, 1, nullptr},
        {"select 210 \"row 17\"\n", kList, 17, nullptr}, // below the list's end
        {"select 210 \"row 0\"\n", kList, 0, nullptr},   // back up
        {"select 220 \"green\"\n", kCombo, 2, "green"},
        {"select 220 \"zone 139\"\n", kCombo, 43, "zone 139"}, // far down the dropped list
        {"select 220 \"\"\n", kCombo, 0, ""},                  // the empty row sorts first
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = Pass(each.script);
        const bool combo = each.id == kCombo;
        EXPECT_EQ(Send(each.id, combo ? CB_GETCURSEL : LB_GETCURSEL), each.selected);
        const std::string change =
            std::to_string(each.id) + ":" + std::to_string(combo ? CBN_SELCHANGE : LBN_SELCHANGE);
        // Looked up among the others, since opening and closing a combo box sends notifications of
        // its own.
        EXPECT_NE(std::find(g_heard.begin(), g_heard.end(), change), g_heard.end());
        if (combo) {
            // A list left open would cover other controls and catch the next click, so selecting
            // must also close it.
            EXPECT_FALSE(Send(kCombo, CB_GETDROPPEDSTATE));
            char text[64] = "";
            GetDlgItemTextA(dialog, kCombo, text, sizeof text);
            EXPECT_EQ(std::string(text), each.text);
        }
    }
}

// The hidden list still reports "row 99" as missing but "row 1" as hidden, so the item is looked
// up before the list's visibility is checked.
TEST_F(UiScriptControlsTest, SelectFailsOnARowThatIsNotThereOrAListThatTakesNoClick)
{
    EnableWindow(GetDlgItem(dialog, kCombo), FALSE);
    ShowWindow(GetDlgItem(dialog, kList), SW_HIDE);
    KivTest::ExpectScriptFailures(
        dialog, {
                    {"select 210 \"row 99\"\n", "test.ui:1: no item \"row 99\" in 210\n"},
                    {"select 210 \"Row 1\"\n", "test.ui:1: no item \"Row 1\" in 210\n"}, // texts are compared exactly
                    {"select 200 \"x\"\n", "test.ui:1: 200 is not a list box or combo box\n"},
                    {"select 220 \"Red\"\n", "test.ui:1: 220 is disabled\n"},
                    {"select 210 \"row 1\"\n", "test.ui:1: 210 is hidden\n"},
                });
    // No failed line may have changed a selection. Both controls started without one, and still
    // have none.
    EXPECT_EQ(Send(kCombo, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), LB_ERR);
}

TEST_F(UiScriptControlsTest, TabsAreClickedByTheirTextScrolledIntoView)
{
    struct Case
    {
        const char* script;
        LRESULT selected;
    };
    // Each case picks a tab other than the current one, 0 to 1 to 5 to 0 to 2. Picking the current
    // tab again would bring no TCN_SELCHANGE, and the check for exactly one below would fail.
    const Case cases[] = {
        {"tab \"Exif\"\n", 1},
        {"tab \"Thumbnail\"\n", 5}, // beyond the row's end
        {"click \"File\"\n", 0},    // back at the start
        {"tab \"Iptc\"\nexpect-checked \"Iptc\" yes\nexpect-checked \"Xmp\" no\n", 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = Pass(each.script);
        EXPECT_EQ(Send(kTabs, TCM_GETCURSEL), each.selected);
        EXPECT_EQ(g_heard, std::vector<std::string>{"230:TCN_SELCHANGE"});
    }
    const ScriptOutcome missing = Run("tab \"Gps\"\n");
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "test.ui:1: no tab \"Gps\" in \"Controls\"\n");
}

// "yyyy-MM-dd HH:mm:ss" of a picker, or "none".
std::string Held(HWND picker)
{
    SYSTEMTIME time{};
    // A picker with DTS_SHOWNONE whose box is clear answers GDT_NONE and has no time to read.
    if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return "none";
    // Six WORDs of at most five digits and five separators make 35 characters, so even odd values
    // fit.
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond);
    return text;
}

// The part of the moment that a script does not type stays as SetUp set it: a typed date keeps
// 14:05:30, a typed time keeps 2026-12-18. The last case starts with the box of 1063 already
// clear, and shows that the date comes back when it is checked again.
TEST_F(UiScriptControlsTest, DateAndTimeAreTypedIntoThePickersFields)
{
    struct Case
    {
        const char* script;
        WORD id;
        const char* held;
    };
    const Case cases[] = {
        {"date 1032 2027-02-28\n", kDate, "2027-02-28 14:05:30"},
        {"date 1032 1999-11-03\n", kDate, "1999-11-03 14:05:30"},
        {"time 1033 09:41:07\n", kTime, "2026-12-18 09:41:07"},
        {"time 1033 00:00:00\n", kTime, "2026-12-18 00:00:00"},
        {"time 1063 23:59:59\n", kStamp, "2026-12-18 23:59:59"},
        {"check 1063 off\nexpect-checked 1063 no\n", kStamp, "none"},
        {"check 1063 off\ncheck 1063 on\nexpect-checked 1063 yes\ntime 1063 12:00:00\n", kStamp, "2026-12-18 12:00:00"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = Pass(each.script);
        EXPECT_EQ(Held(GetDlgItem(dialog, each.id)), each.held);
        EXPECT_NE(std::find(g_heard.begin(), g_heard.end(), std::to_string(each.id) + ":DTN_DATETIMECHANGE"),
                  g_heard.end());
    }
}

// A malformed date or time is refused by its form, while 2026-02-30 has the right form and is
// found out by comparing what the picker holds after typing. Picker 1032 lacks DTS_SHOWNONE, so it
// has no box to check.
TEST_F(UiScriptControlsTest, DateAndTimeFailWhenThePickerCannotHoldThem)
{
    KivTest::ExpectScriptFailures(
        dialog, {
                    {"date 1032 2026-1-5\n", "test.ui:1: expected YYYY-MM-DD, not 2026-1-5\n"},
                    {"time 1033 9:41\n", "test.ui:1: expected HH:MM:SS, not 9:41\n"},
                    {"date 200 2026-01-05\n", "test.ui:1: 200 is not a date-time picker\n"},
                    {"check 1032 on\n", "test.ui:1: 1032 is not a check box\n"},
                    {"check 1063 off\ntime 1063 10:00:00\n", "test.ui:2: 1063 holds no time: its check box is clear\n"},
                    {"date 1032 2026-02-30\n",
                     "test.ui:1: 1032 holds 2026-02-03, not 2026-02-30\n"}, // "3" fills February's day
                });
}

// Looks for pieces of the output, each begun by a line break and the indent: two spaces for a
// control, four for its items. Positions are left out, so the layout can change without touching
// this test.
TEST_F(UiScriptControlsTest, DumpListsTheItemsOfListsCombosAndTabs)
{
    Send(kList, LB_SETCURSEL, 3);
    Send(kCombo, CB_SETCURSEL, 1);
    const ScriptOutcome outcome = Run("dump\n");
    EXPECT_EQ(outcome.code, 0);
    const std::string& out = outcome.out;
    EXPECT_NE(out.find("\n  Edit 202 \"fixed\" "), std::string::npos);
    EXPECT_NE(out.find(" visible enabled read-only\n"), std::string::npos);
    EXPECT_NE(out.find("\n    item \"row 2\"\n    item \"row 3\" selected\n    item \"row 4\"\n"), std::string::npos);
    EXPECT_NE(out.find("\n  ComboBox 220 \"Blue\" "), std::string::npos);
    EXPECT_NE(out.find("\n    item \"\"\n    item \"Blue\" selected\n    item \"green\"\n    item \"Red\"\n"),
              std::string::npos);
    EXPECT_NE(out.find("\n  SysTabControl32 230 \"\" "), std::string::npos);
    EXPECT_NE(out.find("\n    tab \"File\" selected\n    tab \"Exif\"\n"), std::string::npos);
    // Both pickers hold a full date and time, but the dump gives the date for 1032 and the time
    // for 1063, following their styles.
    EXPECT_NE(out.find("\n  SysDateTimePick32 1032 \"2026-12-18\" "), std::string::npos);
    EXPECT_NE(out.find("\n  SysDateTimePick32 1063 \"14:05:30\" "), std::string::npos);
    // The picker 1063 is the one control here with a check box, so this can come from no other
    // line.
    EXPECT_NE(out.find(" visible enabled checked\n"), std::string::npos);
}

// The picture is for a person to look at: the test checks that the script passes, not what the
// image shows.
TEST_F(UiScriptControlsTest, ASnapshotShowsTheControlsAfterTheScript)
{
    const std::string kept = KivTest::TestOutputPath("ui-script-controls.png");
    if (kept.empty())
        GTEST_SKIP() << "no test output folder";
    Pass("type 200 \"typed by the script\"\ntype 201 \"two\\nlines\"\n"
         "select 210 \"row 12\"\nselect 220 \"green\"\ntab \"Maker notes\"\n"
         "date 1032 2027-02-28\ntime 1033 09:41:07\ncheck 1063 off\n"
         "snapshot \"" +
         kept + "\"\n");
}

} // namespace
