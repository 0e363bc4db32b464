/*
 * Drives the dialog manager with injected keys and messages and checks where the focus goes, which
 * buttons are the default and which WM_COMMAND messages result. The fixture builds a fresh dialog
 * from kDialog for each test. Key queues key events and Pump offers each message to
 * IsDialogMessageA before dispatching it. Commands reach RecordCommands, a plain function that
 * cannot see the fixture, so they are kept in the global g_commands, which SetUp empties.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;

namespace {

constexpr DWORD kVisible = WS_VISIBLE;

// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text       id        class     style                                                 x   y   cx  cy
    {"OK",        IDOK,     "Button", kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON,             10, 80, 40, 14},
    {"Cancel",    IDCANCEL, "Button", kVisible | WS_TABSTOP,                                60, 80, 40, 14},
    {"One",       1029,     "Button", kVisible | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 10, 60, 10},
    {"Two",       1030,     "Button", kVisible | BS_AUTORADIOBUTTON,                        10, 22, 60, 10},
    {"Three",     1031,     "Button", kVisible | BS_AUTORADIOBUTTON,                        10, 34, 60, 10},
    {"Disabled",  1040,     "Button", kVisible | WS_TABSTOP | WS_GROUP | WS_DISABLED,       80, 10, 40, 14},
    {"Hidden",    1041,     "Button", WS_TABSTOP,                                           80, 30, 40, 14},
    {"Check",     1042,     "Button", kVisible | WS_TABSTOP | BS_AUTOCHECKBOX,              80, 50, 40, 10},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 140,
                                 100,
                                 WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                 0,
                                 nullptr,
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls)),
                                 nullptr};

// The ids differ from those in kControls, so a focus id alone tells whether the focus is inside
// the child dialog.
constexpr DLGITEMTEMPLATE kPageControls[] = {
    {"Inner A", 2001, "Button", kVisible | WS_TABSTOP, 0, 0, 30, 10},
    {"Inner B", 2002, "Button", kVisible | WS_TABSTOP, 0, 12, 30, 10},
};
// DS_CONTROL lets Tab walk into the page's own controls. The count of 2 is written by hand and
// must match kPageControls.
constexpr DLGTEMPLATE kPage = {
    100, 60, 36, 24, WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, nullptr, 0, nullptr, kPageControls, 2, nullptr};

// Entries have the form "control id/notification code": a click on OK is "1/0", from IDOK and
// BN_CLICKED.
std::vector<std::string> g_commands;

// TRUE for WM_INITDIALOG lets the dialog manager put the focus on the first tab stop. Commands are
// only recorded, so the dialog stays open after IDCANCEL.
INT_PTR CALLBACK RecordCommands(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND)
        g_commands.push_back(std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
    return message == WM_INITDIALOG;
}

class DialogManagerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        g_commands.clear();
        dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, RecordCommands, 0);
        ASSERT_NE(dialog, nullptr);
        // Keeps the handler that was installed before, for TearDown to put back.
        m_beeps = SetMessageBeepHandler([this](UINT) { ++beeps; });
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's address, so it must be replaced before the
        // fixture goes away.
        SetMessageBeepHandler(m_beeps);
        DestroyWindow(dialog);
    }

    // Presses and releases keys (with Shift for Shift+Tab) and lets the dialog manager see them.
    void Key(int key, bool shift = false)
    {
        // The events are injected before Pump runs, Shift's release included, so Shift+Tab works
        // only if the Shift state belongs to each message and not to the moment of handling.
        if (shift)
            InjectKey(VK_SHIFT, TRUE);
        InjectKey(key, TRUE);
        InjectKey(key, FALSE);
        if (shift)
            InjectKey(VK_SHIFT, FALSE);
        Pump();
    }
    void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message the dialog manager has handled must not be dispatched as well, or the
            // control would see the key too.
            if (!IsDialogMessageA(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    int Focus() const { return GetDlgCtrlID(GetFocus()); }

    HWND dialog = nullptr;
    int beeps = 0;

private:
    MessageBeepHandler m_beeps;
};

TEST_F(DialogManagerTest, TabWalksTheVisibleEnabledTabStopsAndWrapsBothWays)
{
    EXPECT_EQ(Focus(), IDOK); // the first tab stop after WM_INITDIALOG
    std::vector<int> forward;
    for (int i = 0; i < 5; ++i) {
        Key(VK_TAB);
        forward.push_back(Focus());
    }
    // 1030 and 1031 have no WS_TABSTOP, 1040 is disabled and 1041 is not visible, so the walk from
    // OK skips them and wraps after 1042.
    EXPECT_EQ(forward, (std::vector<int>{IDCANCEL, 1029, 1042, IDOK, IDCANCEL}));
    std::vector<int> back;
    for (int i = 0; i < 3; ++i) {
        Key(VK_TAB, true);
        back.push_back(Focus());
    }
    // The walk starts at Cancel, where the forward one ended, and wraps from OK to 1042.
    EXPECT_EQ(back, (std::vector<int>{IDOK, 1042, 1029}));
}

TEST_F(DialogManagerTest, TabEntersARadioGroupAtItsCheckedButtonAndGoesIntoChildDialogs)
{
    // The template gives WS_TABSTOP to 1029 only; with 1030 checked, Tab must land on 1030
    // instead.
    CheckRadioButton(dialog, 1029, 1031, 1030);
    // The page is created after the dialog's controls, so it comes last in the tab order. It is
    // destroyed with its parent.
    HWND page = CreateDialogIndirectParamA(nullptr, &kPage, dialog, nullptr, 0);
    ASSERT_NE(page, nullptr);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    std::vector<int> walk;
    for (int i = 0; i < 5; ++i) {
        Key(VK_TAB);
        walk.push_back(Focus());
    }
    EXPECT_EQ(walk, (std::vector<int>{1030, 1042, 2001, 2002, IDOK}));
    // Backwards the group is entered at its checked button too, and left before its first.
    std::vector<int> back;
    for (int i = 0; i < 6; ++i) {
        Key(VK_TAB, true);
        back.push_back(Focus());
    }
    // From OK the walk wraps into the page. After 1030 comes Cancel, not 1029, because the group
    // counts as one stop.
    EXPECT_EQ(back, (std::vector<int>{2002, 2001, 1042, 1030, IDCANCEL, IDOK}));
}

TEST_F(DialogManagerTest, ArrowsWalkTheGroupAndClickTheAutomaticRadioButtons)
{
    SetFocus(GetDlgItem(dialog, 1029));
    struct Step
    {
        int key;
        int focus;
    };
    // The group runs from 1029 to 1031, as WS_GROUP on 1040 starts the next one. Down from 1031
    // wraps to 1029 and Up from 1029 wraps to 1031.
    const Step steps[] = {{VK_DOWN, 1030}, {VK_RIGHT, 1031}, {VK_DOWN, 1029}, {VK_UP, 1031}};
    for (const Step& step : steps) {
        g_commands.clear();
        Key(step.key);
        EXPECT_EQ(Focus(), step.focus);
        EXPECT_EQ(IsDlgButtonChecked(dialog, step.focus), BST_CHECKED);
        // Exactly one click for each arrow key, such as "1030/0" for the first step.
        EXPECT_EQ(g_commands, std::vector<std::string>{std::to_string(step.focus) + "/0"});
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1029), BST_UNCHECKED);
}

TEST_F(DialogManagerTest, EnterPressesTheFocusedPushButtonOrTheDefaultAndEscapeCancels)
{
    // A check box is not a push button, so Enter falls to the default button, OK.
    SetFocus(GetDlgItem(dialog, 1042));
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    // A focused push button becomes the default.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
    EXPECT_EQ(GetWindowLongPtrA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    Key(VK_RETURN);
    Key(VK_TAB); // on to a radio button: OK is the default again
    EXPECT_EQ(GetWindowLongPtrA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    // In order: Enter on the check box, Escape, and Enter on Cancel. The Tab adds no command.
    EXPECT_EQ(g_commands, (std::vector<std::string>{"1/0", "2/0", "2/0"}));

    // A disabled default button beeps instead.
    SendMessageA(dialog, DM_SETDEFID, 1040, 0);
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(1040, DC_HASDEFID));
    g_commands.clear();
    // The focus is on radio button 1029 here, so Enter goes to the default id, 1040.
    Key(VK_RETURN);
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(beeps, 1);
}

TEST_F(DialogManagerTest, ControlsThatWantKeysGetThemInsteadOfTheDialogManager)
{
    struct Case
    {
        LRESULT code;
        int key;
        bool controlGetsIt;
    };
    // Each key comes once with a code that claims it and once with one that does not.
    const Case cases[] = {
        {DLGC_WANTTAB, VK_TAB, true},        {0, VK_TAB, false},
        {DLGC_WANTARROWS, VK_DOWN, true},    {DLGC_WANTTAB, VK_DOWN, false},
        {DLGC_WANTALLKEYS, VK_RETURN, true}, {DLGC_WANTCHARS, VK_RETURN, false},
        {DLGC_WANTALLKEYS, VK_ESCAPE, true}, {DLGC_WANTARROWS, VK_ESCAPE, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.code) + " " + std::to_string(each.key));
        // The lambda reports only WM_GETDLGCODE as answered, with this case's code.
        HWND control = MakeWindow("wants", WS_CHILD | WS_VISIBLE | WS_TABSTOP, dialog, 3000, RECT{0, 0, 10, 10},
                                  [code = each.code](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
                                      answer = code;
                                      return message == WM_GETDLGCODE;
                                  });
        SetFocus(control);
        g_commands.clear();
        // Cleared after SetFocus, so that only messages caused by the key are counted.
        MessageRecord::Current().Clear();
        Key(each.key);
        const auto keys = MessageRecord::Current().Of({WM_KEYDOWN});
        EXPECT_EQ(!keys.empty(), each.controlGetsIt);
        // A key the control does not claim may move the focus or press a button, so these checks
        // apply only to claimed keys.
        if (each.controlGetsIt) {
            EXPECT_EQ(GetFocus(), control);
            EXPECT_TRUE(g_commands.empty());
        }
        DestroyWindow(control);
    }
}

TEST_F(DialogManagerTest, NextDlgCtlAndCloseGoThroughTheDefaultDialogHandling)
{
    // With FALSE as the last argument, 0 means the next control and nonzero the previous one; with
    // TRUE the first argument is a window handle.
    SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(Focus(), IDCANCEL);
    SendMessageA(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(Focus(), IDOK);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 1042)), TRUE);
    EXPECT_EQ(Focus(), 1042);
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(g_commands, std::vector<std::string>{"2/0"});
    EXPECT_TRUE(IsWindow(dialog)); // a dialog closes through its IDCANCEL handler only
    // The last group is 1040 to 1042. With 1040 disabled and 1041 hidden, the search comes back to
    // where it started.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 1042), FALSE), GetDlgItem(dialog, 1042));
}

} // namespace
