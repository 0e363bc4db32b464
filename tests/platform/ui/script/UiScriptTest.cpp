/*
 * Checks the script commands over a dialog of buttons: targets, error messages, keys,
 * expectations, modal dialogs, message boxes, snapshots and dumps. A command that reaches the
 * dialog leaves its trace in static 300, which scripts read with "expect 300" and tests with
 * Result. Open runs a modal dialog inside the click, so later script lines are carried out while
 * that call has not yet returned. The last tests use the runner directly, read a script from
 * standard input, and pass a window that a script cannot run over.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../WindowTestSupport.h"
#include "ScriptTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "platform/ui/script/UiScript.h"
#include "support/TempDir.h"
#include "support/TestOutput.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;
using KivTest::ScriptOutcome;

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr WORD kOpen = 100;
constexpr WORD kAsk = 101;
constexpr WORD kBeep = 102;
constexpr WORD kResult = 300;
// This id exists only in the inner dialog, so a script that finds 501 is known to run there.
constexpr WORD kInnerLabel = 501;

// The script's window: every kind of button, and buttons that open a modal dialog, ask in a
// message box and beep; what they got is written into the static 300.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text                id        class     style                                                  x    y   cx  cy
    {"OK",                 IDOK,     "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,                 10,  90, 40, 14},
    {"Cancel",             IDCANCEL, "Button", kShown | WS_TABSTOP,                                    55,  90, 40, 14},
    {"&Open",              kOpen,    "Button", kShown | WS_TABSTOP,                                    100, 90, 40, 14},
    {"Ask",                kAsk,     "Button", kShown | WS_TABSTOP,                                    145, 90, 40, 14},
    {"Beep",               kBeep,    "Button", kShown | WS_TABSTOP,                                    145, 70, 40, 14},
    {"Disabled",           103,      "Button", kShown | WS_DISABLED | WS_TABSTOP,                      145, 50, 40, 14},
    {"Twin",               104,      "Button", WS_TABSTOP,                                             145, 10, 40, 14},
    {"Twin",               105,      "Button", kShown | WS_TABSTOP,                                    145, 30, 40, 14},
    {"Colours",            130,      "Button", kShown | BS_GROUPBOX,                                   5,   5,  130, 45},
    {"Red",                120,      "Button", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,    10,  15, 50,  10},
    {"Green",              121,      "Button", kShown | BS_AUTORADIOBUTTON,                            10,  30, 50,  10},
    {"Say \"hi\" \\ &&go", 110,      "Button", kShown | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,       10,  55, 80,  10},
    {"Three",              111,      "Button", kShown | WS_TABSTOP | BS_AUTO3STATE,                    10,  70, 80,  10},
    {"",                   kResult,  "Static", kShown | SS_LEFT,                                       95,  70, 48,  8},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 190,
                                 110,
                                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 0,
                                 "Script",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

// The modal dialog that Open shows.
// clang-format off
constexpr DLGITEMTEMPLATE kInnerControls[] = {
    {"OK",     IDOK,        "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 30, 40, 14},
    {"Cancel", IDCANCEL,    "Button", kShown | WS_TABSTOP,                    55, 30, 40, 14},
    {"Ask",    kAsk,        "Button", kShown | WS_TABSTOP,                    100, 30, 40, 14},
    {"Inner",  kInnerLabel, "Static", kShown | SS_LEFT,                       10, 10, 40, 8},
};
// clang-format on
constexpr DLGTEMPLATE kInner = {0,
                                0,
                                150,
                                50,
                                DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION,
                                0,
                                "Inner",
                                8,
                                "MS Shell Dlg",
                                kInnerControls,
                                static_cast<WORD>(std::size(kInnerControls))};

// Shows the box and writes its answer into the static of the dialog.
void Ask(HWND dialog)
{
    // Yes is returned as 6 and No as 7, the numbers that the tests expect in static 300.
    const int answer = MessageBoxA(dialog, "Proceed?\nReally?", "Question", MB_YESNO | MB_ICONQUESTION);
    // Climbs the chain of owners, so a box asked for in the inner dialog also writes its answer
    // into the script's window, which has the static.
    SetDlgItemTextA(GetAncestor(dialog, GA_ROOTOWNER), kResult, std::to_string(answer).c_str());
}

// Ends the dialog with the id of the button, so the click on Open sees 1 for OK and 2 for Cancel.
INT_PTR CALLBACK InnerProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return message == WM_INITDIALOG;
    const WORD id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL)
        EndDialog(dialog, id);
    else if (id == kAsk)
        Ask(dialog);
    return TRUE;
}

// Writes what a command led to into static 300. OK and Cancel are written as "command 1" and
// "command 2" and do not close the dialog, so scripts can go on after them.
INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return message == WM_INITDIALOG;
    const WORD id = LOWORD(wParam);
    std::string result;
    switch (id) {
    case kOpen:
        // Returns only when the inner dialog has ended, so "inner 1" or "inner 2" appears in the
        // static after the lines that ran inside it.
        result = "inner " + std::to_string(DialogBoxIndirectParamA(nullptr, &kInner, dialog, InnerProcedure, 0));
        break;
    case kAsk:
        Ask(dialog);
        // Returns at once, since falling through to the common write below would replace the
        // answer that Ask has just stored.
        return TRUE;
    case kBeep:
        MessageBeep(MB_OK);
        return TRUE;
    default:
        result = "command " + std::to_string(id);
        break;
    }
    SetDlgItemTextA(dialog, kResult, result.c_str());
    return TRUE;
}

// Each test gets a new dialog with an empty static 300. Unlike the inner one, this dialog is
// modeless and is ended by DestroyWindow.
class UiScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0);
        ASSERT_NE(dialog, nullptr);
        KivTest::PumpMessages();
    }
    void TearDown() override { DestroyWindow(dialog); }

    ScriptOutcome Run(const std::string& script) { return KivTest::RunScript(dialog, script); }

    std::string Result() const
    {
        char text[64] = "";
        GetDlgItemTextA(dialog, kResult, text, sizeof text);
        return text;
    }

    HWND dialog = nullptr;
};

// A target in quotes is compared with the text as shown: "&Open" is found as "Open", and "&&go" as
// "&go". Of the two buttons called "Twin", the hidden 104 is passed over for 105.
TEST_F(UiScriptTest, ClicksReachButtonsNamedByIdOrText)
{
    struct Case
    {
        const char* script;
        std::string result;
    };
    const Case cases[] = {
        {"click 1\n", "command 1"},
        {"click \"Cancel\"\n", "command 2"},
        {"click \"Open\"\n", "inner 2"},                        // "&" is ignored; the script's end cancels
        {"click \"Twin\"\n", "command 105"},                    // the visible one of two
        {"click \"Say \\\"hi\\\" \\\\ &go\"\n", "command 110"}, // escapes, "&&" is "&"
        {"  # a comment\n\nclick 121 # the green one\n", "command 121"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        // Without this, a click that does nothing could pass on the result of the case before it.
        SetDlgItemTextA(dialog, kResult, "");
        const ScriptOutcome outcome = Run(each.script);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(Result(), each.result);
    }
}

TEST_F(UiScriptTest, ALineThatCannotBeCarriedOutFailsTheScriptWithItsNumber)
{
    KivTest::ExpectScriptFailures(
        dialog, {
                    {"click 999\n", "test.ui:1: no control 999 in \"Script\"\n"},
                    {"click \"Nothing\"\n", "test.ui:1: no button or tab \"Nothing\" in \"Script\"\n"},
                    {"click \"Colours\"\n", "test.ui:1: no button or tab \"Colours\" in \"Script\"\n"}, // a group box
                    {"click OK\n", "test.ui:1: a target is a control id or a quoted text, not OK\n"},
                    {"\n# first\nclik 1\n", "test.ui:3: unknown command clik\n"},
                    {"click 103\n", "test.ui:1: 103 is disabled\n"},
                    {"click 104\n", "test.ui:1: 104 is hidden\n"},
                    {"click 1 2\n", "test.ui:1: usage: click <target>\n"},
                    {"expect 300 \"x\n", "test.ui:1: a text has no closing quote\n"},
                    {"expect 300 \"\\t\"\n", "test.ui:1: unknown escape \\t\n"},
                    {"key F1\n", "test.ui:1: unknown key F1\n"},
                    {"check 1 on\n", "test.ui:1: 1 is not a check box\n"},
                    {"check 110 yes\n", "test.ui:1: expected on or off, not yes\n"},
                    {"expect-enabled 1 maybe\n", "test.ui:1: expected yes or no, not maybe\n"},
                    {"tab 5\n", "test.ui:1: a tab is named by its text in quotes, not 5\n"},
                    {"tab \"OK\"\n", "test.ui:1: no tab \"OK\" in \"Script\"\n"},
                    {"answer Maybe\n", "test.ui:1: no message-box button \"Maybe\"\n"},
                });
}

TEST_F(UiScriptTest, NothingAfterAFailedLineIsCarriedOut)
{
    const ScriptOutcome outcome = Run("click 1\nexpect 300 \"command 2\"\nclick 2\n");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "test.ui:2: the text of 300 is \"command 1\", not \"command 2\"\n");
    EXPECT_EQ(Result(), "command 1");
}

TEST_F(UiScriptTest, ExpectationsPassOrFailOnTheControlsState)
{
    // The starting state is set by messages, not by script lines, so the expectations are tested
    // on their own. None of the cases changes it, so their order does not matter.
    SendDlgItemMessageA(dialog, 111, BM_SETCHECK, BST_INDETERMINATE, 0);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    struct Case
    {
        const char* line;
        const char* error; // "" when it passes
    };
    // The target "Open" matches without its "&", but the text compared is the raw "&Open". A push
    // button fails "expect-checked" even with "no", since it has no state to compare.
    const Case cases[] = {
        {"expect \"Open\" \"&Open\"", ""},
        {"expect 300 \"\"", ""},
        {"expect 1 \"Cancel\"", "the text of 1 is \"OK\", not \"Cancel\""},
        {"expect-enabled 1 yes", ""},
        {"expect-enabled 103 no", ""},
        {"expect-enabled 103 yes", "103 is disabled"},
        {"expect-enabled \"OK\" no", "\"OK\" is enabled"},
        {"expect-checked 120 no", ""},
        {"expect-checked 111 no", ""}, // indeterminate is not checked
        {"expect-checked 120 yes", "120 is not checked"},
        {"expect-checked 1 no", "1 has no check"},
        {"expect-focus 2", ""},
        {"expect-focus \"OK\"", "the focus is on 2, not on \"OK\""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        const ScriptOutcome outcome = Run(std::string(each.line) + "\n");
        EXPECT_EQ(outcome.code, *each.error == '\0' ? 0 : 1);
        EXPECT_EQ(outcome.err, *each.error == '\0' ? std::string() : std::string("test.ui:1: ") + each.error + "\n");
    }
}

// Shift+Tab returns to 121 and not to 120, because the dialog manager enters a radio group at its
// checked button. Enter reaches OK since a radio button is not a push button and leaves the key to
// the default one.
TEST_F(UiScriptTest, KeysGoToTheFocusAndThroughTheDialogManager)
{
    const ScriptOutcome outcome = Run("click 120\n"
                                      "expect-checked 120 yes\n"
                                      "key Down\n" // the arrow moves within the radio group
                                      "expect-checked 121 yes\n"
                                      "expect-focus 121\n"
                                      "key Tab\n" // to the check box, the next group
                                      "expect-focus 110\n"
                                      "key Space\n"
                                      "expect-checked 110 yes\n"
                                      "key Shift+Tab\n"
                                      "expect-focus 121\n"
                                      "key Enter\n" // the default button
                                      "expect 300 \"command 1\"\n"
                                      "key Escape\n"
                                      "expect 300 \"command 2\"\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.code, 0);
}

TEST_F(UiScriptTest, CheckClicksOnlyWhenTheStateDiffers)
{
    // The click on 1 in the middle puts "command 1" into the static. A needless click by the
    // second "check 110 on" would overwrite it with "command 110". Box 111 needs one click to be
    // checked and two more to be cleared, as it passes through indeterminate.
    const ScriptOutcome outcome = Run("check 110 on\n"
                                      "expect 300 \"command 110\"\n"
                                      "click 1\n"
                                      "check 110 on\n" // already on: no click, so no command
                                      "expect 300 \"command 1\"\n"
                                      "expect-checked 110 yes\n"
                                      "check \"Say \\\"hi\\\" \\\\ &go\" off\n"
                                      "expect-checked 110 no\n"
                                      "check 111 on\n"
                                      "check 111 off\n" // checked, indeterminate, unchecked
                                      "expect-checked 111 no\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.code, 0);
    // Read directly, because "expect-checked 111 no" would also pass with the box left
    // indeterminate.
    EXPECT_EQ(SendDlgItemMessageA(dialog, 111, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(UiScriptTest, TypeClicksSelectsAllAndTypesEachCharacter)
{
    // A control that takes the focus when clicked and records its keys.
    HWND field = MakeWindow("field", WS_CHILD | WS_VISIBLE, dialog, 400, RECT{5, 131, 140, 145},
                            [](HWND window, UINT message, WPARAM, LPARAM, LRESULT& answer) {
                                // A plain window does not take the focus by itself when clicked,
                                // and typing fails without it, as the second window below shows.
                                if (message == WM_LBUTTONDOWN)
                                    SetFocus(window);
                                // Asks the dialog manager to leave characters to this window. The
                                // answer counts for WM_GETDLGCODE alone, for which the next line
                                // returns true.
                                answer = DLGC_WANTCHARS;
                                return message == WM_GETDLGCODE;
                            });
    // Starts the record at the script, leaving out what creating the window sent.
    MessageRecord::Current().Clear();
    const ScriptOutcome outcome = Run("type 400 \"aé\"\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.code, 0);
    std::vector<std::string> seen;
    for (const auto& each : MessageRecord::Current().All()) {
        if (each.message == WM_LBUTTONDOWN)
            seen.push_back("press");
        else if (each.message == WM_KEYDOWN)
            seen.push_back("key " + std::to_string(each.wParam));
        else if (each.message == WM_CHAR)
            seen.push_back("char " + std::to_string(each.wParam));
    }
    // After the click come Control (17) with A (65) and the character 1 that they make, which
    // selects all. The text then arrives as characters without key presses, and "é" as one
    // character, 233, though it is two bytes in UTF-8.
    const std::vector<std::string> expected = {
        "press", "key 17", "key 65", "char 1", "char 97", "char 233",
    };
    EXPECT_EQ(seen, expected);

    // A control that takes no focus cannot be typed into.
    HWND plain = MakeWindow("plain", WS_CHILD | WS_VISIBLE, dialog, 401, RECT{150, 131, 280, 145});
    const ScriptOutcome refused = Run("type 401 \"x\"\n");
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "test.ui:1: 401 did not take the focus\n");
    DestroyWindow(plain);
    DestroyWindow(field);
}

// The click on Open is still inside the modal dialog's loop when the next lines run, so targets
// are looked up in the inner dialog. Once its OK has ended it, "expect 300" is again about the
// outer dialog.
TEST_F(UiScriptTest, LinesAfterAClickThatOpensAModalDialogRunInsideIt)
{
    const ScriptOutcome outcome = Run("click \"Open\"\n"
                                      "expect 501 \"Inner\"\n" // in the modal dialog
                                      "expect-enabled 1 yes\n" // its OK, not the disabled owner's
                                      "click \"OK\"\n"
                                      "expect 300 \"inner 1\"\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(Result(), "inner 1");
}

// Both scripts leave the inner dialog open, one by ending and one by failing, and both must see it
// closed with Cancel, giving "inner 2". If the second went on to click OK after its failure, the
// result would be "inner 1".
TEST_F(UiScriptTest, OpenDialogsAreCancelledWhenTheScriptEndsOrFails)
{
    struct Case
    {
        const char* script;
        int code;
    };
    const Case cases[] = {
        {"click \"Open\"\nexpect 501 \"Inner\"\n", 0},
        {"click \"Open\"\nclick 999\nclick \"OK\"\n", 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        SetDlgItemTextA(dialog, kResult, "");
        const ScriptOutcome outcome = Run(each.script);
        EXPECT_EQ(outcome.code, each.code);
        EXPECT_EQ(Result(), "inner 2");
        // The owner is disabled while a modal dialog is open, so this shows that the dialog was
        // ended properly.
        EXPECT_TRUE(IsWindowEnabled(dialog));
    }
}

TEST_F(UiScriptTest, MessageBoxesTakeTheScriptsAnswerOrTheirDefault)
{
    struct Case
    {
        const char* script;
        std::string result;
    };
    // Answers wait in a queue and are used in order: the third script gets 7 from "no", whose case
    // does not matter, and then 6 from "Yes". In the last one, the 7 written by the box is
    // replaced by "inner 1" when the inner dialog ends.
    const Case cases[] = {
        {"click \"Ask\"\n", "6"}, // the default button, Yes
        {"answer No\nclick \"Ask\"\n", "7"},
        {"answer no\nanswer Yes\nclick \"Ask\"\nexpect 300 \"7\"\nclick \"Ask\"\n", "6"}, // in turn
        {"click \"Open\"\nanswer No\nclick \"Ask\"\nclick \"OK\"\n", "inner 1"},          // a box over a modal dialog
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = Run(each.script);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(Result(), each.result);
        // Position 0 means that nothing was printed before the box. Its text is split at line
        // breaks, with each line indented by two spaces.
        EXPECT_EQ(outcome.out.find("message box: Question [question]\n  Proceed?\n  Really?\n"), 0u);
    }
}

TEST_F(UiScriptTest, AnAnswerTheBoxCannotGiveOrThatNoBoxTakesFails)
{
    struct Case
    {
        const char* script;
        const char* error;
        std::string result;
    };
    // Both errors name the line of the answer, not that of the click. A box that lacks the button
    // falls back to its default, Yes (6), and the script stops before "click 1". An answer that no
    // box takes is noticed at the end of the script, after "click 2" has been carried out.
    const Case cases[] = {
        {"answer OK\nclick \"Ask\"\nclick 1\n", "test.ui:1: the message box has no button OK\n", "6"},
        {"answer Yes\nclick 2\n", "test.ui:1: no message box came for the answer Yes\n", "command 2"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = Run(each.script);
        EXPECT_EQ(outcome.code, 1);
        EXPECT_EQ(outcome.err, each.error);
        EXPECT_EQ(Result(), each.result);
    }
}

TEST_F(UiScriptTest, BoxesAndBeepsGoToTheHandlersInstalledBefore)
{
    // Without handlers they are printed on the script's output, as they happen.
    const ScriptOutcome printed = Run("click \"Beep\"\nanswer No\nclick \"Ask\"\nclick \"Beep\"\n");
    EXPECT_EQ(printed.code, 0);
    EXPECT_EQ(printed.out, "beep\nmessage box: Question [question]\n  Proceed?\n  Really?\nbeep\n");

    std::vector<std::string> seen;
    // Installing a handler returns the one before it, kept here to be put back. The new handlers
    // refer to the local vector, so they must be gone before this function returns.
    MessageBoxHandler box = SetMessageBoxHandler([&](HWND, LPCSTR text, LPCSTR, UINT) {
        seen.push_back(text);
        return IDYES;
    });
    MessageBeepHandler beep = SetMessageBeepHandler([&](UINT type) { seen.push_back("beep " + std::to_string(type)); });
    // The scripted No wins over the handler's Yes for the first box, hence 7, and the second box
    // gets the handler's 6. The handler is called for both, so the text is seen twice.
    const ScriptOutcome chained = Run("click \"Beep\"\nanswer No\nclick \"Ask\"\nexpect 300 \"7\"\nclick \"Ask\"\n");
    EXPECT_EQ(chained.code, 0);
    // With handlers installed, boxes and beeps go to them instead of the script's output.
    EXPECT_EQ(chained.out, "");
    EXPECT_EQ(Result(), "6"); // the handler's own answer without a scripted one
    const std::vector<std::string> expected = {"beep 0", "Proceed?\nReally?", "Proceed?\nReally?"};
    EXPECT_EQ(seen, expected);
    SetMessageBoxHandler(box);
    SetMessageBeepHandler(beep);
}

TEST_F(UiScriptTest, SnapshotWritesTheActiveWindow)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("inner.png");
    // The script ends with the inner dialog open, so that is the window written. The path stands
    // inside a quoted script text, where a backslash or a quote would need an escape.
    const ScriptOutcome outcome = Run("click \"Open\"\nsnapshot \"" + path + "\"\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.code, 0);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, sizeof signature, file), sizeof signature);
    std::fclose(file);
    // Bytes 1 to 3 of a PNG file spell its name. The check covers the kind of file, not the
    // picture.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');

    // The folder "missing" does not exist, so this shows that a failed write fails the script and
    // that folders are not created for it.
    const ScriptOutcome refused = Run("snapshot \"" + folder.Path("missing/x.png") + "\"\n");
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "test.ui:1: could not write \"" + folder.Path("missing/x.png") + "\"\n");

    const std::string kept = KivTest::TestOutputPath("ui-script-dialog.png");
    if (!kept.empty()) {
        EXPECT_EQ(Run("click 121\ncheck 110 on\nsnapshot \"" + kept + "\"\n").code, 0);
    }
}

TEST_F(UiScriptTest, DumpPrintsTheActiveWindowsTree)
{
    // Puts a focus, an indeterminate and a checked mark into the tree, so that the words for them
    // appear in the dump.
    SetFocus(GetDlgItem(dialog, kOpen));
    SendDlgItemMessageA(dialog, 111, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendDlgItemMessageA(dialog, 121, BM_SETCHECK, BST_CHECKED, 0);
    const ScriptOutcome outcome = Run("dump\n");
    EXPECT_EQ(outcome.code, 0);
    RECT rect;
    GetWindowRect(dialog, &rect);
    // Where the window lands is not fixed by this test, so the first line is built from its actual
    // rectangle. The lines of the controls are relative to the dialog and can be written out.
    const std::string top = "#32770 0 \"Script\" " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                            std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) +
                            " visible enabled\n";
    // The pixels follow from the template's units, times 6/4 across and 13/8 down with fractions
    // dropped: the OK button at 10,90 of 40x14 gives 15,146 and 60x22. Controls come in template
    // order, hidden ones included, and texts keep their "&".
    EXPECT_EQ(outcome.out, top + "  Button 1 \"OK\" 15,146 60x22 visible enabled\n"
                                 "  Button 2 \"Cancel\" 82,146 60x22 visible enabled\n"
                                 "  Button 100 \"&Open\" 150,146 60x22 visible enabled focus\n"
                                 "  Button 101 \"Ask\" 217,146 60x22 visible enabled\n"
                                 "  Button 102 \"Beep\" 217,113 60x22 visible enabled\n"
                                 "  Button 103 \"Disabled\" 217,81 60x22 visible disabled\n"
                                 "  Button 104 \"Twin\" 217,16 60x22 hidden enabled\n"
                                 "  Button 105 \"Twin\" 217,48 60x22 visible enabled\n"
                                 "  Button 130 \"Colours\" 7,8 195x73 visible enabled\n"
                                 "  Button 120 \"Red\" 15,24 75x16 visible enabled\n"
                                 "  Button 121 \"Green\" 15,48 75x16 visible enabled checked\n"
                                 "  Button 110 \"Say \\\"hi\\\" \\\\ &&go\" 15,89 120x16 visible enabled\n"
                                 "  Button 111 \"Three\" 15,113 120x16 visible enabled indeterminate\n"
                                 "  Static 300 \"\" 142,113 72x13 visible enabled\n");

    // Inside a modal dialog, its tree.
    const ScriptOutcome inner = Run("click \"Open\"\ndump\n");
    EXPECT_EQ(inner.out.find("#32770 0 \"Inner\" "), 0u);
    EXPECT_NE(inner.out.find("\n  Static 501 \"Inner\" "), std::string::npos);
}

TEST_F(UiScriptTest, ARunnerDrivesTheLoopsItsCallerRuns)
{
    std::istringstream script("expect 501 \"Inner\"\nclick 1\nexpect 300 \"\"\nclick 2\n");
    std::ostringstream out;
    std::ostringstream err;
    // The runner is built before any loop runs, and the modal dialog that the test then opens
    // itself carries out the first two lines.
    CUiScriptRunner runner(dialog, script, "test.ui", out, err);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kInner, dialog, InnerProcedure, 0), IDOK);
    // The click on 1 ended the inner dialog, and with it the loop that the script was running in.
    // This dialog was opened by the test and not by Open, so nothing wrote "inner 1". Had "click
    // 2" run already, the static would read "command 2".
    EXPECT_EQ(Result(), ""); // the rest waits for Run
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Result(), "command 2");
}

TEST_F(UiScriptTest, AScriptIsReadFromStandardInputLineByLine)
{
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const std::string script = "click 2\nexpect 300 \"command 2\"\n";
    // The few bytes fit into the pipe's buffer, so the write finishes although no one reads yet.
    ASSERT_EQ(write(pipes[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // Closing the writing end lets the reader come to an end of file after the two lines, instead
    // of waiting for more.
    close(pipes[1]);
    // Keeps the real standard input, which is put back right after the run and before the
    // expectations.
    const int saved = dup(STDIN_FILENO);
    dup2(pipes[0], STDIN_FILENO);
    close(pipes[0]);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunUiScript(dialog, std::cin, "-", out, err);
    dup2(saved, STDIN_FILENO);
    close(saved);
    // Reading to the end leaves the end-of-file state set in both the stream and the C file.
    // Cleared here, it does not make later reads in this process fail.
    std::cin.clear();
    clearerr(stdin);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Result(), "command 2");
}

TEST_F(UiScriptTest, TheScriptsWindowMustBeATopLevelWindowOfThisThread)
{
    std::istringstream script("click 1\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunUiScript(GetDlgItem(dialog, IDOK), script, "test.ui", out, err), 1);
    EXPECT_EQ(err.str(), "test.ui:0: the script's window is not a top-level window of this thread\n");
    EXPECT_EQ(Result(), "");
}

} // namespace
