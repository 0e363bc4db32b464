/*
 * Runs modal dialogs through DialogBoxIndirectParamA and checks what the call returns, which
 * commands the dialog heard, and how the owner is disabled, enabled and activated around it.
 * Because that call blocks until the dialog ends, whatever has to happen inside its loop is queued
 * beforehand as ScriptedInput steps, which store what they see in locals for the expectations that
 * follow the call. The tests share one in-memory template, and Procedure takes its orders from
 * g_behaviour and logs its commands there. The fixture resets that global and makes a new owner
 * for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::MakeWindow;
using KivTest::ScriptedInput;

namespace {

constexpr DLGITEMTEMPLATE kControls[] = {
    {"OK", IDOK, "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 40, 14},
    {"Cancel", IDCANCEL, "Button", WS_VISIBLE | WS_TABSTOP, 60, 40, 40, 14},
    {"More", 100, "Button", WS_VISIBLE | WS_TABSTOP, 110, 40, 40, 14},
};
constexpr DLGTEMPLATE kDialog = {0, 0,       160,       60, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "Modal",
                                 0, nullptr, kControls, 3};

// What the dialog procedures of these tests do with their commands.
struct Behaviour
{
    // Read when OK arrives, not when the dialog opens, so a script step can still change it while
    // dialogs are up.
    INT_PTR okResult = IDOK;
    bool endOnCancel = true;
    std::vector<WORD> commands;
};

Behaviour g_behaviour;

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    const WORD id = LOWORD(wParam);
    // Logged before the id is acted on: command 100 blocks in a nested dialog that uses this same
    // procedure and log, so the outer 100 comes before the inner ids.
    g_behaviour.commands.push_back(id);
    if (id == IDOK)
        EndDialog(dialog, g_behaviour.okResult);
    else if (id == IDCANCEL && g_behaviour.endOnCancel)
        EndDialog(dialog, IDCANCEL);
    else if (id == 100) // a dialog over this one, whose answer plus one ends this one
        EndDialog(dialog, DialogBoxIndirectParamA(nullptr, &kDialog, dialog, Procedure, 0) + 1);
    return TRUE;
}

class ModalLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The state is global because a dialog procedure is a plain function; without this reset
        // the commands of one test would show up in the next.
        g_behaviour = Behaviour();
        owner = MakeWindow("owner", WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
    }
    void TearDown() override { DestroyWindow(owner); }

    HWND owner = nullptr;
};

TEST_F(ModalLoopTest, TheLoopEndsWithEndDialogsResultAndGivesTheOwnerBack)
{
    // A value other than IDOK shows that the result is the one given to EndDialog and not the id
    // of the button.
    g_behaviour.okResult = 42;
    HWND dialog = nullptr;
    bool ownerEnabled = true;
    // The script has to exist before the blocking call. It captures by reference, so the locals
    // above must outlive it.
    ScriptedInput input({[&] {
        dialog = GetActiveWindow();
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_TRUE(ClickWindow(GetDlgItem(dialog, IDOK)));
    }});
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, owner, Procedure, 0), 42);
    EXPECT_EQ(input.StepsTaken(), 1u);
    EXPECT_NE(dialog, owner);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(g_behaviour.commands, std::vector<WORD>{IDOK});
}

TEST_F(ModalLoopTest, WithoutInputTheDialogIsCancelledAsEscapeWouldThenForGood)
{
    // With no script there is no input to wait for, so the loop sends IDCANCEL by itself. The
    // second run ignores that command and the call still returns IDCANCEL, after asking once only.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, owner, Procedure, 0), IDCANCEL);
    EXPECT_EQ(g_behaviour.commands, std::vector<WORD>{IDCANCEL});

    g_behaviour = Behaviour();
    g_behaviour.endOnCancel = false; // a dialog that will not close
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, owner, Procedure, 0), IDCANCEL);
    EXPECT_EQ(g_behaviour.commands, std::vector<WORD>{IDCANCEL});
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalLoopTest, ADialogOverADialogDisablesTheOneBelowUntilItEnds)
{
    HWND outer = nullptr;
    HWND inner = nullptr;
    bool outerEnabled = true;
    ScriptedInput input({
        [&] {
            outer = GetActiveWindow();
            ClickWindow(GetDlgItem(outer, 100));
        },
        [&] {
            inner = GetActiveWindow();
            outerEnabled = IsWindowEnabled(outer) != FALSE;
            EXPECT_FALSE(IsWindowEnabled(owner));
            // Only the inner dialog gets IDOK. It ends with 7, and the outer one, still inside its
            // handling of command 100, ends with 7 + 1 = 8.
            g_behaviour.okResult = 7;
            ClickWindow(GetDlgItem(inner, IDOK));
        },
    });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, owner, Procedure, 0), 8);
    EXPECT_NE(inner, outer);
    EXPECT_FALSE(outerEnabled);
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_EQ(g_behaviour.commands, (std::vector<WORD>{100, IDOK}));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalLoopTest, ADialogEndedDuringItsInitialisationIsNeverShown)
{
    bool shown = false;
    // Captures nothing, which is what lets the lambda convert to a dialog procedure pointer.
    auto ending = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            EndDialog(dialog, 3);
        return message == WM_INITDIALOG;
    };
    ScriptedInput input({[&] { shown = true; }});
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, owner, ending, 0), 3);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Without a template no dialog is made, and the call returns -1 instead of a dialog's result.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, nullptr, owner, ending, 0), -1);
}

} // namespace

namespace {

// A focused push button is drawn as the default one, and the others as any other. The dialog
// focuses its default button, which is not its first control, while it is not active yet: that
// activates it on the way, which focuses the first control.
TEST_F(ModalLoopTest, AFocusThatTheDialogSetsItselfDuringItsInitialisationIsKeptWhenItIsShown)
{
    auto focusing = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // The default id is set before the focus moves. With TRUE as its last argument,
            // WM_NEXTDLGCTL takes its wParam as a control's handle. Returning FALSE then tells the
            // dialog manager to leave the focus alone.
            SendMessageA(dialog, DM_SETDEFID, 100, 0);
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 100)), TRUE);
            return FALSE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return FALSE;
    };
    HWND focus = nullptr;
    HWND more = nullptr;
    LRESULT moreCode = 0;
    LRESULT okCode = 0;
    ScriptedInput input({[&] {
        focus = GetFocus();
        more = GetDlgItem(GetActiveWindow(), 100);
        moreCode = SendMessageA(more, WM_GETDLGCODE, 0, 0);
        okCode = SendMessageA(GetDlgItem(GetActiveWindow(), IDOK), WM_GETDLGCODE, 0, 0);
    }});
    // The one step only looks and closes nothing; once the script is used up the dialog is
    // cancelled.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, owner, focusing, 0), IDCANCEL);
    EXPECT_NE(more, nullptr);
    EXPECT_EQ(focus, more);
    EXPECT_TRUE(moreCode & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(okCode & DLGC_UNDEFPUSHBUTTON);
}

} // namespace
