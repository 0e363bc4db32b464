/*
 * Checks an edit control from outside: its text, selection, caret, notifications, clipboard use,
 * lines and scrolling. Tables of steps are turned into typed text and key presses for whichever
 * control has the focus, and the results are read back by message. The fixture makes each edit
 * focused and with its first notifications already taken, so tests start from a quiet state.
 * Offsets are bytes throughout, so a character of two bytes and a line break each count as two.
 * Beeps are caught by a handler that is in place only while its counter lives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/EditControl.h"

using KivTest::ClickAt;
using KivTest::Command;
using KivTest::ControlHost;
using KivTest::Key;
using KivTest::SelectionOf;
using KivTest::TextOf;
using KivTest::Type;

namespace {

// Edits made through the fixture share this id, so the expected notifications can name it without
// asking the window.
constexpr int kId = 1018;

// One thing a user does: types a text, or presses a key with modifiers.
struct Step
{
    // A null text marks a key step; the helper that runs the steps looks at nothing else to tell
    // the two kinds apart.
    const char* text;
    int key;
    bool shift;
    bool control;
};

Step T(const char* text)
{
    return Step{text, 0, false, false};
}
Step K(int key)
{
    return Step{nullptr, key, false, false};
}
Step Shift(int key)
{
    return Step{nullptr, key, true, false};
}
Step Ctrl(int key)
{
    return Step{nullptr, key, false, true};
}

// Names no window: the steps go to whatever has the focus, so the edit must be focused before this
// runs.
void Do(const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        if (step.text != nullptr)
            Type(step.text);
        else
            Key(step.key, step.shift, step.control);
    }
}

// Counts the beeps while it lives.
class BeepCounter
{
public:
    BeepCounter()
    {
        // The handler points at this object, so it must not outlive it. The one it replaces is
        // kept for the destructor to put back, which also means that counters have to end in the
        // reverse order of their making.
        m_previous = SetMessageBeepHandler([this](UINT) { ++count; });
    }
    ~BeepCounter() { SetMessageBeepHandler(m_previous); }
    int count = 0;

private:
    MessageBeepHandler m_previous;
};

// Replaces the whole clipboard with one text. A failed assertion ends only this helper and marks
// the test as failed; the calling test carries on.
void PutOnClipboard(const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The extra byte is for the closing zero, which CF_TEXT needs because readers find the end of
    // the text by it.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // From here the memory belongs to the clipboard, which is why it is not freed.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// Returns marker texts for a clipboard that does not open or holds no text, so that a failed
// comparison shows which of the two it was.
std::string ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return "<not open>";
    HANDLE memory = GetClipboardData(CF_TEXT);
    const auto* text = memory == nullptr ? nullptr : static_cast<const char*>(GlobalLock(memory));
    // The copy has to be made before the unlock and the close, since the memory stays the
    // clipboard's and may go with the next change.
    std::string copy = text == nullptr ? "<none>" : text;
    if (memory != nullptr)
        GlobalUnlock(memory);
    CloseClipboard();
    return copy;
}

// The client point of an offset's character: its left edge, half a line down.
POINT PointOf(HWND edit, int offset)
{
    // The coordinates are signed: a character scrolled out to the left has a negative x, which the
    // scrolling test relies on. The six pixels down put a click inside the line and not on its
    // upper edge.
    const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0);
    return POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at) + 6};
}

class EditTest : public ::testing::Test
{
protected:
    // Gives the new edit the focus, handles the messages this causes and throws away the
    // notifications so far, EN_SETFOCUS among them. Tests can then compare the host's commands
    // exactly.
    HWND Edit(DWORD style, const char* text = "", RECT rect = RECT{10, 10, 210, 34}, DWORD exStyle = 0)
    {
        HWND edit = host.Make(WC_EDIT, text, style, rect, kId, exStyle);
        SetFocus(edit);
        KivTest::Pump();
        host.TakeCommands();
        return edit;
    }

    ControlHost host;
};

// Each row runs its steps on a new edit and checks text and selection. Ctrl+Right twice over "one
// two  three" stops at 4 and at 9, skipping both spaces. Moving up through "abcd", "x" and "abcd"
// from column 3 passes the short line and comes back to column 3, so the wished column is
// remembered. In a single line Up and Down act as Left and Right: from 3 the steps go to 2, 1 and
// 2.
TEST_F(EditTest, KeysAndTypingGiveTheseTextsAndSelections)
{
    // Enter makes a line only with ES_WANTRETURN, so the rows about several lines need that style
    // as well as ES_MULTILINE.
    constexpr DWORD multi = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    struct Case
    {
        const char* what;
        DWORD style;
        const char* text;
        std::vector<Step> steps;
        const char* expected;
        // Byte offsets, with equal values for a bare caret. In "ab\r\ncd" the c is at 4, and one
        // Left from there goes to 2, because the caret never rests between the two bytes of a line
        // break.
        int selStart;
        int selEnd;
    };
    // "\xC3\xA9" is "é" in the system code page (UTF-8).
    const Case cases[] = {
        {"typing", ES_AUTOHSCROLL, "", {T("abc")}, "abc", 3, 3},
        {"typed at the caret", ES_AUTOHSCROLL, "", {T("abc"), K(VK_LEFT), K(VK_LEFT), T("X")}, "aXbc", 2, 2},
        {"home and end", ES_AUTOHSCROLL, "", {T("bc"), K(VK_HOME), T("a"), K(VK_END), T("d")}, "abcd", 4, 4},
        {"shift extends, typing replaces",
         ES_AUTOHSCROLL,
         "",
         {T("abcd"), Shift(VK_LEFT), Shift(VK_LEFT), T("Z")},
         "abZ",
         3,
         3},
        {"shift+home selects to the start", ES_AUTOHSCROLL, "", {T("abcd"), K(VK_LEFT), Shift(VK_HOME)}, "abcd", 0, 3},
        {"left collapses a selection to its start",
         ES_AUTOHSCROLL,
         "",
         {T("abcd"), Shift(VK_LEFT), Shift(VK_LEFT), K(VK_LEFT)},
         "abcd",
         2,
         2},
        {"backspace", ES_AUTOHSCROLL, "", {T("abc"), K(VK_BACK)}, "ab", 2, 2},
        {"backspace at the start does nothing", ES_AUTOHSCROLL, "", {T("ab"), K(VK_HOME), K(VK_BACK)}, "ab", 0, 0},
        {"delete", ES_AUTOHSCROLL, "", {T("abc"), K(VK_HOME), K(VK_DELETE)}, "bc", 0, 0},
        {"delete at the end does nothing", ES_AUTOHSCROLL, "", {T("abc"), K(VK_DELETE)}, "abc", 3, 3},
        {"control+a then typing", ES_AUTOHSCROLL, "", {T("abc"), Ctrl('A'), T("x")}, "x", 1, 1},
        {"control+right goes to the next word",
         ES_AUTOHSCROLL,
         "",
         {T("one two  three"), K(VK_HOME), Ctrl(VK_RIGHT), Ctrl(VK_RIGHT)},
         "one two  three",
         9,
         9},
        {"control+left goes to the word before",
         ES_AUTOHSCROLL,
         "",
         {T("one two  three"), Ctrl(VK_LEFT), Ctrl(VK_LEFT)},
         "one two  three",
         4,
         4},
        {"a character of two bytes is one step",
         ES_AUTOHSCROLL,
         "",
         {T("a\xC3\xA9"
            "b"),
          K(VK_LEFT), K(VK_BACK)},
         "ab",
         1,
         1},
        {"up and down move in a single line too",
         ES_AUTOHSCROLL,
         "",
         {T("abc"), K(VK_UP), K(VK_UP), K(VK_DOWN)},
         "abc",
         2,
         2},
        {"enter makes no line in a single line", ES_AUTOHSCROLL, "", {T("ab"), K(VK_RETURN), T("c")}, "abc", 3, 3},
        {"digits only", ES_NUMBER | ES_AUTOHSCROLL, "", {T("12ab3")}, "123", 3, 3},
        {"read-only takes no change",
         ES_READONLY | ES_AUTOHSCROLL,
         "abc",
         {K(VK_END), T("x"), K(VK_BACK), K(VK_HOME), K(VK_DELETE), Ctrl('X'), Ctrl('V'), Shift(VK_RIGHT)},
         "abc",
         0,
         1},
        {"undo", ES_AUTOHSCROLL, "", {T("abc"), Ctrl('Z')}, "", 0, 0},
        {"typing runs are one change", ES_AUTOHSCROLL, "", {T("ab"), K(VK_LEFT), T("cd"), Ctrl('Z')}, "ab", 1, 1},
        {"enter makes a new line", multi, "", {T("ab"), K(VK_RETURN), T("cd")}, "ab\r\ncd", 6, 6},
        {"the line break is one step",
         multi,
         "",
         {T("ab"), K(VK_RETURN), T("cd"), K(VK_HOME), K(VK_LEFT)},
         "ab\r\ncd",
         2,
         2},
        {"backspace joins the lines",
         multi,
         "",
         {T("ab"), K(VK_RETURN), T("cd"), K(VK_HOME), K(VK_BACK)},
         "abcd",
         2,
         2},
        {"up and down keep to the column",
         multi,
         "",
         {T("abcd"), K(VK_RETURN), T("x"), K(VK_RETURN), T("abcd"), K(VK_LEFT), K(VK_UP), K(VK_UP)},
         "abcd\r\nx\r\nabcd",
         3,
         3},
        {"shift+down selects to the next line",
         multi,
         "",
         {T("ab"), K(VK_RETURN), T("cd"), Ctrl(VK_HOME), Shift(VK_DOWN)},
         "ab\r\ncd",
         0,
         4},
        {"control+end goes to the end of the text",
         multi,
         "",
         {T("ab"), K(VK_RETURN), T("cd"), Ctrl(VK_HOME), Ctrl(VK_END)},
         "ab\r\ncd",
         6,
         6},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // A new counter for each row starts at 0, so beeps of one case do not add to the next.
        BeepCounter beeps;
        HWND edit = Edit(each.style, each.text);
        Do(each.steps);
        EXPECT_EQ(TextOf(edit), each.expected);
        EXPECT_EQ(SelectionOf(edit), std::make_pair(each.selStart, each.selEnd));
        // The row is recognised by its name, so renaming it makes this expect no beeps. Typing
        // "12ab3" into a digits-only edit beeps twice, for the a and the b. Read-only edits and
        // keys with nothing to do stay silent.
        if (std::string(each.what) == "digits only")
            EXPECT_EQ(beeps.count, 2);
        else
            EXPECT_EQ(beeps.count, 0);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, EveryChangeOfTheTextTypedOrSetTellsTheParent)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    // What one change sends, in this order: EN_UPDATE before EN_CHANGE. Rows with an empty list
    // are the ones where the text stays untouched.
    const std::vector<Command> change{{kId, EN_UPDATE}, {kId, EN_CHANGE}};
    struct Case
    {
        const char* what;
        std::function<void()> action;
        std::vector<Command> expected;
    };
    // The actions run in order on one edit and build on each other. After "12" the Shift+Left
    // selects the 2, the replacement makes "1x", the paste "1xyz", and the undo takes it back to
    // "1x". Setting the same text again still counts as a change, but moving the caret does not.
    const Case cases[] = {
        {"a typed character", [] { Type("a"); }, change},
        {"backspace", [] { Key(VK_BACK); }, change},
        {"backspace with nothing before", [] { Key(VK_BACK); }, {}},
        {"WM_SETTEXT", [edit] { SetWindowTextA(edit, "12"); }, change},
        {"WM_SETTEXT with the same text", [edit] { SetWindowTextA(edit, "12"); }, change},
        {"caret moves",
         [] {
             Key(VK_END);
             Key(VK_LEFT, true);
         },
         {}},
        {"EM_REPLACESEL", [edit] { SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x")); }, change},
        {"a paste",
         [edit] {
             PutOnClipboard("yz");
             SendMessageA(edit, WM_PASTE, 0, 0);
         },
         change},
        {"an undo", [edit] { SendMessageA(edit, EM_UNDO, 0, 0); }, change},
        {"a cut of nothing",
         [edit] {
             // Start and end are equal, so nothing is selected and the cut has nothing to take.
             SendMessageA(edit, EM_SETSEL, 1, 1);
             SendMessageA(edit, WM_CUT, 0, 0);
         },
         {}},
    };
    for (const Case& each : cases) {
        each.action();
        // Typed input has been handled by its helper already, but the rows that send messages
        // directly may leave some waiting.
        KivTest::Pump();
        EXPECT_EQ(host.TakeCommands(), each.expected) << each.what;
    }
    EXPECT_EQ(TextOf(edit), "1x");

    // The limit cuts what is typed and says so.
    SetWindowTextA(edit, "");
    SendMessageA(edit, EM_SETLIMITTEXT, 3, 0);
    host.TakeCommands();
    // The first three characters fit the limit and give a pair of notifications each. The fourth
    // is dropped and gives EN_MAXTEXT alone, without a pair.
    Type("abcd");
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_EQ(host.TakeCommands(), (std::vector<Command>{{kId, EN_UPDATE},
                                                         {kId, EN_CHANGE},
                                                         {kId, EN_UPDATE},
                                                         {kId, EN_CHANGE},
                                                         {kId, EN_UPDATE},
                                                         {kId, EN_CHANGE},
                                                         {kId, EN_MAXTEXT}}));
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    // Zero does not mean "no text allowed": it restores the greatest limit, as the value read back
    // shows.
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    // WM_SETTEXT is not limited.
    SendMessageA(edit, EM_SETLIMITTEXT, 2, 0);
    // Six characters pass a limit of 2, since the limit applies to what the user enters.
    SetWindowTextA(edit, "longer");
    EXPECT_EQ(TextOf(edit), "longer");

    // The focus comes and goes with EN_SETFOCUS and EN_KILLFOCUS.
    host.TakeCommands();
    SetFocus(host.Window());
    SetFocus(edit);
    EXPECT_EQ(host.TakeCommands(), (std::vector<Command>{{kId, EN_KILLFOCUS}, {kId, EN_SETFOCUS}}));
}

// The text is six bytes: a and b at 0 and 1, the accented letter at 2 and 3, c and d at 4 and 5.
// Every row is followed by a plain Right, which drops the selection and leaves the caret at its
// right end.
TEST_F(EditTest, SetSelSelectsAsWindowsDoes)
{
    // "ab\xC3\xA9" "cd": the third character is two bytes.
    HWND edit = Edit(ES_AUTOHSCROLL, "ab\xC3\xA9"
                                     "cd");
    struct Case
    {
        int start;
        int end;
        std::pair<int, int> expected;
        int caretAfterRight; // where Right without Shift puts the caret
    };
    // The order matters for the last row: -1 keeps the caret where the Right of the row before
    // left it, at 6. In the second row the end 3 falls inside the two-byte letter and moves back
    // to 2.
    const Case cases[] = {
        {0, -1, {0, 6}, 6}, // all of it
        {1, 3, {1, 2}, 2},  // an end inside a character goes to its start
        {5, 1, {1, 5}, 5},  // a start after the end
        {2, 99, {2, 6}, 6}, // past the end
        {-1, 0, {6, 6}, 6}, // -1 keeps the caret and drops the selection
    };
    for (const Case& each : cases) {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(each.start), each.end);
        EXPECT_EQ(SelectionOf(edit), each.expected) << each.start << "," << each.end;
        Key(VK_RIGHT);
        EXPECT_EQ(SelectionOf(edit), std::make_pair(each.caretAfterRight, each.caretAfterRight));
    }
    // EM_SETSEL's caret is at its end: Shift+Left shrinks from there.
    SendMessageA(edit, EM_SETSEL, 5, 1);
    // The selection from 5 to 1 has its fixed end at 5 and its caret at 1, so Shift+Left goes to 0
    // and the selection becomes 0 to 5. With the caret at 5 it would have been 1 to 4.
    Key(VK_LEFT, true);
    EXPECT_EQ(SelectionOf(edit), std::make_pair(0, 5));
    // The packed answer has the start in its low word and the end in its high word, sixteen bits
    // each, hence the limit checked next.
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 5));

    // Past 65535 the packed answer is -1; the pointers still get the whole offsets.
    HWND longEdit = Edit(ES_AUTOHSCROLL, std::string(70000, 'x').c_str());
    SendMessageA(longEdit, EM_SETSEL, 65000, -1);
    DWORD start = 0;
    DWORD end = 0;
    EXPECT_EQ(SendMessageA(longEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)), -1);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD{65000}, DWORD{70000}));
    SendMessageA(longEdit, EM_SETSEL, 10, 20);
    // The same long text gives a packed answer again, because it is the offsets that must fit into
    // sixteen bits and not the length of the text.
    EXPECT_EQ(SendMessageA(longEdit, EM_GETSEL, 0, 0), MAKELRESULT(10, 20));
}

TEST_F(EditTest, ADialogsTabSelectsTheWholeTextOfTheEditItReaches)
{
    static constexpr DLGITEMTEMPLATE kItems[] = {
        {"first", 1, "Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 80, 12, 0},
        {"second text", 2, "Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 30, 80, 12, 0},
        {"OK", IDOK, "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 50, 40, 14, 0},
    };
    static constexpr DLGTEMPLATE kDialog = {
        0,      0, 120,    80, DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, "Tab", 8, "MS Shell Dlg",
        kItems, 3, nullptr};
    std::vector<WORD> pressed;
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    // Needed for Tab to move the focus at all: dispatched plainly, the key would just go to the
    // edit.
    KivTest::PumpThroughDialog(dialog);
    HWND second = GetDlgItem(dialog, 2);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), second);
    // All eleven characters of "second text" are selected, so the typing that follows replaces
    // them instead of adding to them.
    EXPECT_EQ(SelectionOf(second), std::make_pair(0, 11));
    Type("new");
    EXPECT_EQ(TextOf(second), "new");
    // A click puts the caret where it is, and selects nothing.
    Key(VK_TAB, true);
    // The Shift+Tab before it took the focus away, so this click has to bring it back. One pixel
    // from the left edge is before the first character: the caret goes to 0 and the text is not
    // selected as it was after Tab.
    ClickAt(second, POINT{1, 5});
    EXPECT_EQ(SelectionOf(second), std::make_pair(0, 0));
    // The setting is shared by all later helpers, so it is cleared before the dialog it names is
    // destroyed.
    KivTest::PumpThroughDialog(nullptr);
    DestroyWindow(dialog);
}

// The edit says through WM_GETDLGCODE which keys it keeps, and the rows check both that answer and
// what the key then does. Enter goes to the default button unless the edit has ES_WANTRETURN. Tab
// is left to the dialog even by an edit with many lines.
TEST_F(EditTest, TheDialogGetsTheKeysAnEditDoesNotWant)
{
    struct Case
    {
        const char* what;
        DWORD style;
        int key;
        LRESULT code;     // WM_GETDLGCODE for that key
        const char* text; // after the key
        bool okPressed;
    };
    constexpr LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const Case cases[] = {
        {"enter in a single line", ES_AUTOHSCROLL, VK_RETURN, base, "ab", true},
        {"enter with ES_WANTRETURN", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, base | DLGC_WANTALLKEYS, "ab\r\n", false},
        {"enter without ES_WANTRETURN", ES_MULTILINE, VK_RETURN, base, "ab", true},
        {"tab in many lines", ES_MULTILINE | ES_WANTRETURN, VK_TAB, base, "ab", false},
        {"an arrow in many lines", ES_MULTILINE | ES_WANTRETURN, VK_LEFT, base | DLGC_WANTALLKEYS, "ab", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        bool ok = false;
        // Returning false lets the host handle the message as usual, so this only listens. The
        // flag is declared before the host and so outlives the window that writes to it.
        ControlHost dialogHost(RECT{0, 0, 300, 200}, [&ok](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
            if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
                ok = true;
            return false;
        });
        HWND edit = dialogHost.Make(WC_EDIT, "ab", WS_TABSTOP | each.style, RECT{10, 10, 200, 60}, 10);
        dialogHost.Make(WC_BUTTON, "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{10, 70, 60, 90}, IDOK);
        SetFocus(edit);
        // Puts the caret behind "ab" without selecting anything, so that an Enter the edit keeps
        // gives "ab" and a line break instead of replacing the text.
        SendMessageA(edit, EM_SETSEL, 2, 2);
        // The answer depends on the key, so the question has to carry the message it is about, as
        // a dialog's loop does when it asks.
        MSG msg{edit, WM_KEYDOWN, static_cast<WPARAM>(each.key), 0, 0, {}};
        EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)), each.code);
        KivTest::PumpThroughDialog(dialogHost.Window());
        Key(each.key);
        KivTest::PumpThroughDialog(nullptr);
        EXPECT_EQ(TextOf(edit), each.text);
        EXPECT_EQ(ok, each.okPressed);
    }
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard)
{
    BeepCounter beeps;
    // Pasted text is taken as it is, even by a digits-only edit.
    HWND digits = Edit(ES_NUMBER | ES_AUTOHSCROLL);
    PutOnClipboard("12ab");
    // The letters are pasted without a beep: ES_NUMBER filters typed characters only, as typing
    // "12ab3" in the table of keys shows.
    Key('V', false, true);
    EXPECT_EQ(TextOf(digits), "12ab");
    EXPECT_EQ(beeps.count, 0);

    HWND edit = Edit(ES_AUTOHSCROLL, "hello world");
    SendMessageA(edit, EM_SETSEL, 0, 5);
    Key('C', false, true);
    EXPECT_EQ(ClipboardText(), "hello");
    Key(VK_END);
    Key('V', false, true);
    EXPECT_EQ(TextOf(edit), "hello worldhello");
    // Bytes 5 to 11 are " world". Cutting them leaves "hellohello" with the caret at 5, so the
    // Shift+Insert further down puts them back in the same place.
    SendMessageA(edit, EM_SETSEL, 5, 11);
    Key('X', false, true);
    EXPECT_EQ(TextOf(edit), "hellohello");
    EXPECT_EQ(ClipboardText(), " world");
    Key(VK_DELETE, true); // Shift+Delete cuts; with nothing selected nothing changes
    EXPECT_EQ(ClipboardText(), " world");
    Key(VK_INSERT, true); // Shift+Insert pastes
    EXPECT_EQ(TextOf(edit), "hello worldhello");

    // A single line takes a pasted text up to its first line break.
    PutOnClipboard("one\r\ntwo");
    SetWindowTextA(edit, "");
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), "one");
    // The clipboard still holds both lines, so the same text goes in whole here, where it was cut
    // at its line break in the single line.
    HWND lines = Edit(ES_MULTILINE, "", RECT{10, 40, 210, 100});
    SendMessageA(lines, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(lines), "one\r\ntwo");

    // A read-only edit copies but neither cuts nor pastes.
    HWND readOnly = Edit(ES_READONLY | ES_AUTOHSCROLL, "fixed");
    SendMessageA(readOnly, EM_SETSEL, 0, -1);
    SendMessageA(readOnly, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "fixed");
    // Another text than the edit's own, so that a cut which wrongly copied "fixed" would show on
    // the clipboard.
    PutOnClipboard("other");
    SendMessageA(readOnly, WM_CUT, 0, 0);
    SendMessageA(readOnly, WM_PASTE, 0, 0);
    SendMessageA(readOnly, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(readOnly), "fixed");
    EXPECT_EQ(ClipboardText(), "other");
    // EM_SETREADONLY makes it editable.
    EXPECT_TRUE(SendMessageA(readOnly, EM_SETREADONLY, FALSE, 0));
    EXPECT_EQ(GetWindowLongPtrA(readOnly, GWL_STYLE) & ES_READONLY, 0);
    // The whole text is still selected from before, so the paste replaces "fixed" instead of
    // adding to it.
    SendMessageA(readOnly, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(readOnly), "other");
}

// In "alpha beta gamma" the words begin at 0, 6 and 11 and the text ends at 16. The points come
// from the edit itself, so the test does not depend on the widths of the font.
TEST_F(EditTest, TheMouseSetsTheCaretAndSelects)
{
    HWND edit = Edit(ES_AUTOHSCROLL, "alpha beta gamma");
    ClickAt(edit, PointOf(edit, 7));
    EXPECT_EQ(SelectionOf(edit), std::make_pair(7, 7));
    // Shift+click extends from the caret.
    InjectKey(VK_SHIFT, TRUE);
    ClickAt(edit, PointOf(edit, 2));
    InjectKey(VK_SHIFT, FALSE);
    // Has the release of Shift handled before the next press of the button, which would otherwise
    // extend the selection as well.
    KivTest::Pump();
    EXPECT_EQ(SelectionOf(edit), std::make_pair(2, 7));
    // A drag selects from the press to the release.
    KivTest::DragAt(edit, PointOf(edit, 11), PointOf(edit, 14));
    EXPECT_EQ(SelectionOf(edit), std::make_pair(11, 14));
    // The drag captured the mouse, and the release must give it up again, or later input would
    // still go to this edit.
    EXPECT_EQ(GetCapture(), nullptr);
    // A double click selects the word.
    const POINT inBeta{PointOf(edit, 8).x + 2, PointOf(edit, 8).y};
    ClickAt(edit, inBeta);
    ClickAt(edit, inBeta);
    EXPECT_EQ(SelectionOf(edit), std::make_pair(6, 10));
    // Past the text's end: the end.
    ClickAt(edit, POINT{190, 6});
    EXPECT_EQ(SelectionOf(edit), std::make_pair(16, 16));
}

TEST_F(EditTest, LinesAreCountedAsShown)
{
    // Narrow enough that "alpha beta gamma delta" wraps between words.
    HWND wrapped = Edit(ES_MULTILINE, "alpha beta gamma delta\r\n\r\nend", RECT{10, 10, 80, 200});
    const int count = static_cast<int>(SendMessageA(wrapped, EM_GETLINECOUNT, 0, 0));
    EXPECT_GE(count, 4); // at least two lines for the first, then the empty one and "end"
    // The first line has 22 characters, so a second line that starts before offset 22 proves that
    // it was wrapped and not ended by its line break.
    EXPECT_LT(SendMessageA(wrapped, EM_LINEINDEX, 1, 0), 22);
    // Every line starts where the one before it ended, and a wrapped line starts a word.
    const std::string text = TextOf(wrapped);
    for (int line = 1; line < count; ++line) {
        const int start = static_cast<int>(SendMessageA(wrapped, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        // An assertion, because a line that does not exist answers -1, and the next check reads
        // the character before the start.
        ASSERT_GT(start, 0);
        EXPECT_TRUE(text[start - 1] == ' ' || text[start - 1] == '\n') << line;
        EXPECT_EQ(SendMessageA(wrapped, EM_LINEFROMCHAR, static_cast<WPARAM>(start), 0), line);
    }
    EXPECT_EQ(SendMessageA(wrapped, EM_LINEINDEX, static_cast<WPARAM>(count), 0), -1);
    // EM_LINELENGTH takes an offset, not a line number. The offset at the very end of the text
    // belongs to the last line, "end".
    EXPECT_EQ(SendMessageA(wrapped, EM_LINELENGTH, static_cast<WPARAM>(text.size()), 0), 3);
    char line[16];
    WORD size = sizeof line;
    // EM_GETLINE reads the size of the buffer from its first two bytes before it overwrites them.
    // It adds no closing zero, which is why the text below is built with an explicit length of 3.
    std::memcpy(line, &size, sizeof size);
    EXPECT_EQ(SendMessageA(wrapped, EM_GETLINE, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(line)), 3);
    EXPECT_EQ(std::string(line, 3), "end");
    EXPECT_EQ(SendMessageA(wrapped, EM_GETLINE, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(line)), 0);

    // A multi-line edit that scrolls sideways does not wrap; a single line is one line.
    HWND unwrapped = Edit(ES_MULTILINE | ES_AUTOHSCROLL, "alpha beta gamma delta\r\nend", RECT{10, 10, 80, 200});
    EXPECT_EQ(SendMessageA(unwrapped, EM_GETLINECOUNT, 0, 0), 2);
    // The 22 characters of the first line and the two bytes of its break put the second line at
    // 24. The length asked for next leaves the break out.
    EXPECT_EQ(SendMessageA(unwrapped, EM_LINEINDEX, 1, 0), 24);
    EXPECT_EQ(SendMessageA(unwrapped, EM_LINELENGTH, 3, 0), 22);
    HWND single = Edit(ES_AUTOHSCROLL, "one\r\ntwo");
    EXPECT_EQ(SendMessageA(single, EM_GETLINECOUNT, 0, 0), 1);
    // A text set from the program keeps its line break in a single line and counts it: 3 + 2 + 3
    // is 8. Only a paste is cut there.
    EXPECT_EQ(SendMessageA(single, EM_LINELENGTH, 0, 0), 8);
}

// The text given at creation counts neither as modified nor as something to undo; only the typed
// character does. The two are separate: clearing the modify flag leaves the undo in place.
TEST_F(EditTest, TheModifyFlagAndUndoFollowTheUser)
{
    HWND edit = Edit(ES_AUTOHSCROLL, "set");
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    Key(VK_END);
    Type("s");
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), "set");
    // There is one level of undo, and undoing again brings the change back: "sets" to "set" and
    // then to "sets".
    EXPECT_TRUE(SendMessageA(edit, WM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), "sets");
    // Setting the text clears both.
    SetWindowTextA(edit, "new");
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageA(edit, EM_UNDO, 0, 0));
    // A text longer than the buffer is cut to it.
    char small[3];
    // The size includes the closing zero, so three bytes hold two characters, and the answer
    // counts only those two.
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_STREQ(small, "ne");
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
    // Other threads read the text from the window system.
    std::string elsewhere;
    // This thread waits in join and handles no messages meanwhile. The other one must therefore
    // get the text without asking the edit, or both would wait for ever.
    std::thread([&] {
        char buffer[8];
        GetWindowTextA(edit, buffer, sizeof buffer);
        elsewhere = buffer;
    }).join();
    EXPECT_EQ(elsewhere, "new");
}

// Types far more than fits and asks where single characters lie, so the check does not depend on
// how wide the font is. It holds with and without ES_AUTOHSCROLL.
TEST_F(EditTest, TheViewFollowsTheCaretSoNoTextIsCut)
{
    struct Case
    {
        const char* what;
        DWORD style;
    };
    const Case cases[] = {
        {"auto-scroll", ES_AUTOHSCROLL},
        {"without auto-scroll", 0},
        {"right-aligned", ES_AUTOHSCROLL | ES_RIGHT},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        HWND edit = Edit(each.style, "", RECT{10, 10, 70, 34});
        Type("0123456789012345678901234567890123456789");
        RECT client;
        GetClientRect(edit, &client);
        // The last character shows; the first does not.
        const POINT last = PointOf(edit, 39);
        EXPECT_GE(last.x, client.left);
        EXPECT_LT(last.x, client.right);
        // The first of the 40 digits has been pushed out to the left, which gives it an x before
        // the client area. Home then has to bring it back.
        EXPECT_LT(PointOf(edit, 0).x, client.left);
        Key(VK_HOME);
        EXPECT_GE(PointOf(edit, 0).x, client.left);
        EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        DestroyWindow(edit);
    }
    // Many lines scroll up and down, and keep their scroll bar to the view.
    HWND lines = Edit(ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, "", RECT{10, 10, 110, 60});
    for (int i = 0; i < 10; ++i) {
        Type("line");
        Key(VK_RETURN);
    }
    const int first = static_cast<int>(SendMessageA(lines, EM_GETFIRSTVISIBLELINE, 0, 0));
    // Ten lines and the empty one after the last Enter make eleven, numbered 0 to 10. The view is
    // 50 pixels high, so it has to start well down to show the caret's line.
    EXPECT_GT(first, 5);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lines, SB_VERT, &info));
    // The range ends at the index of the last line, 10, and not at the count of 11.
    EXPECT_EQ(info.nMax, 10);
    EXPECT_EQ(info.nPos, first);
    SendMessageA(lines, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessageA(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageA(lines, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessageA(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(lines, SB_VERT), 1);
    // One notch towards the user moves the view by three lines, from 1 to 4. The point lies over
    // the edit, within the host at the screen's corner.
    InjectMouseWheel(host.Window(), POINT{20, 20}, -WHEEL_DELTA);
    KivTest::Pump();
    EXPECT_EQ(SendMessageA(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
}

TEST_F(EditTest, HugeTextsOfAnyByteNeitherCrashNorHang)
{
    std::string huge;
    // Runs through the byte values 1 to 255 and begins again. Zero is left out because it would
    // end the text early. The result holds broken UTF-8 as well as control characters and single
    // line break bytes.
    for (int i = 0; huge.size() < 100000; ++i)
        huge += static_cast<char>(1 + i % 255);
    for (DWORD style :
         {DWORD(ES_AUTOHSCROLL), DWORD(ES_MULTILINE | WS_VSCROLL), DWORD(ES_MULTILINE | ES_AUTOHSCROLL)}) {
        SCOPED_TRACE(style);
        HWND edit = Edit(style, "", RECT{10, 10, 210, 110});
        SetWindowTextA(edit, huge.c_str());
        EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 100000);
        Key(VK_END, false, true);
        Type("x");
        Key(VK_HOME, false, true);
        Key(VK_DELETE);
        Key(VK_END, true, true);
        // Makes the window draw the text now, as drawing it is one of the things that must not
        // fail.
        UpdateWindow(host.Window());
        // The caret was at the start when Ctrl+Shift+End was pressed, so the selection must reach
        // the text's end. The typed y then replaces nearly all of it, hence a length below 10.
        const std::pair<int, int> selection = SelectionOf(edit);
        EXPECT_EQ(selection.second, static_cast<int>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0)));
        Type("y");
        EXPECT_LT(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 10);
        // Characters that are no code point (a lone surrogate, past U+10FFFF) are stored as U+FFFD.
        SetWindowTextA(edit, "");
        // Sent directly because these values cannot be written as valid UTF-8 text for the typing
        // helper. Each becomes U+FFFD, which is three bytes long.
        SendMessageA(edit, WM_CHAR, 0xD800, 0);
        SendMessageA(edit, WM_CHAR, 0x110000, 0);
        EXPECT_EQ(TextOf(edit), "\xEF\xBF\xBD\xEF\xBF\xBD");
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, APictureShowsTheEditsInTheirStates)
{
    ControlHost dialog(RECT{0, 0, 260, 230});
    HWND normal = dialog.Make(WC_EDIT, "Canon EOS 5D", WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 250, 32}, 1);
    HWND selected = dialog.Make(WC_EDIT, "Artist name", ES_AUTOHSCROLL, RECT{10, 40, 250, 62}, 2, WS_EX_CLIENTEDGE);
    HWND readOnly =
        dialog.Make(WC_EDIT, "2026:12:18 14:03:05", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, RECT{10, 70, 250, 92}, 3);
    HWND disabled = dialog.Make(WC_EDIT, "12", WS_BORDER | WS_DISABLED | ES_NUMBER, RECT{10, 100, 120, 122}, 4);
    HWND scrolled = dialog.Make(WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL, RECT{130, 100, 250, 122}, 5);
    SetWindowTextA(scrolled, "a long description that does not fit");
    SendMessageA(scrolled, EM_SETSEL, 0, -1); // the caret at the end: the text's end shows
    HWND lines =
        dialog.Make(WC_EDIT, "", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, RECT{10, 130, 250, 220}, 6);
    SetWindowTextA(lines, "Caption of the picture,\r\nwith a second line and a third one that wraps at the "
                          "edge\r\nand more\r\nlines\r\nthan fit");
    // The selection is drawn in its colour while the edit has the focus, so the focus goes here
    // before the picture is taken.
    SetFocus(selected);
    // Selects "Artist" and leaves " name" plain, so the picture has both ways of drawing in one
    // edit.
    SendMessageA(selected, EM_SETSEL, 0, 6);
    for (HWND each : {normal, selected, readOnly, disabled, scrolled, lines})
        EXPECT_GT(KivTest::InkOf(each, GetSysColor(COLOR_WINDOW)), 0);
    // The read-only and disabled edits are drawn on the dialog's face; the selection in its colour.
    EXPECT_LT(KivTest::InkOf(readOnly, GetSysColor(COLOR_BTNFACE)),
              KivTest::InkOf(readOnly, GetSysColor(COLOR_WINDOW)));
    // The count is of pixels that differ from the colour, so fewer of them means more of that
    // colour. The two edits have the same size, which makes their counts comparable.
    EXPECT_LT(KivTest::InkOf(selected, GetSysColor(COLOR_HIGHLIGHT)),
              KivTest::InkOf(normal, GetSysColor(COLOR_HIGHLIGHT)));
    KivTest::KeepPicture(dialog.Window(), "controls-edit.png");
}

} // namespace
