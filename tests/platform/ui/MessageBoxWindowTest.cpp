/*
 * Runs real message boxes and checks their buttons, focus, answers and layout.
 * ShowMessageBoxWindow doesn't return until the box is answered, so a test hands its steps to a
 * ScriptedInput beforehand, and these run while the box is open. Inside a step the box is found as
 * the active window, looked at, and then answered by a click, a key or WM_CLOSE. Results leave the
 * steps through variables captured by reference and are checked after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::MakeWindow;
using KivTest::ScriptedInput;

namespace {

// A snapshot taken while the box is open, since its windows can't be asked afterwards.
// ownerEnabled starts as true, so the check for a disabled owner fails if no snapshot was taken.
struct Seen
{
    std::string caption;
    std::vector<std::string> buttons; // left to right
    std::string focus;
    std::string defaultButton;
    bool ownerEnabled = true;
};

std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// What the open box shows: its caption, its buttons from left to right, the focus and the
// default button.
Seen LookAtBox(HWND owner)
{
    Seen seen;
    HWND box = GetActiveWindow();
    seen.caption = TextOf(box);
    std::vector<std::pair<LONG, std::string>> buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The dialog code tells push buttons from other children such as the text label, and the
        // default button from the rest.
        const LRESULT code = SendMessageA(child, WM_GETDLGCODE, 0, 0);
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0)
            continue;
        RECT rect;
        GetWindowRect(child, &rect);
        buttons.emplace_back(rect.left, TextOf(child));
        if (code & DLGC_DEFPUSHBUTTON)
            seen.defaultButton = TextOf(child);
    }
    // Sorts by left edge, so the result shows the order on screen and not the order in which the
    // children were created.
    std::sort(buttons.begin(), buttons.end());
    for (const auto& button : buttons)
        seen.buttons.push_back(button.second);
    seen.focus = TextOf(GetFocus());
    seen.ownerEnabled = IsWindowEnabled(owner) != FALSE;
    return seen;
}

// Finds the first child with this text, whether or not it is a button. A test's message must
// therefore differ from the button texts it looks for.
HWND ButtonOfBox(const std::string& text)
{
    HWND box = GetActiveWindow();
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (TextOf(child) == text)
            return child;
    }
    return nullptr;
}

class MessageBoxWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner = MakeWindow("owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, nullptr, 0, RECT{100, 100, 700, 500});
    }
    void TearDown() override { DestroyWindow(owner); }

    HWND owner = nullptr;
};

TEST_F(MessageBoxWindowTest, ShowsTheButtonsOfItsTypeWithTheDefaultFocusedAndAnswersThePressedOne)
{
    struct Case
    {
        UINT type;
        std::vector<std::string> buttons;
        std::string focused;
        std::string pressed;
        int answer;
    };
    // Most cases press a button other than the focused one, so the answer can't come from the
    // default by chance. MB_DEFBUTTON4 on a box of three buttons falls back to the first, here
    // Cancel.
    const Case cases[] = {
        {MB_OK, {"OK"}, "OK", "OK", IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {"OK", "Cancel"}, "Cancel", "OK", IDOK},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {"Yes", "No", "Cancel"}, "No", "Cancel", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {"Yes", "No"}, "Yes", "No", IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {"Abort", "Retry", "Ignore"}, "Ignore", "Retry", IDRETRY},
        {MB_RETRYCANCEL, {"Retry", "Cancel"}, "Retry", "Retry", IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON4, {"Cancel", "Try Again", "Continue"}, "Cancel", "Continue", IDCONTINUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Seen seen;
        ScriptedInput input({[&] {
            seen = LookAtBox(owner);
            ClickWindow(ButtonOfBox(c.pressed));
        }});
        // The step above runs within this call. The owner is disabled in the snapshot and must be
        // enabled again once the call returns.
        EXPECT_EQ(ShowMessageBoxWindow(owner, "Replace the file?", "Tessarel", c.type), c.answer);
        EXPECT_EQ(seen.caption, "Tessarel");
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.focus, c.focused);
        EXPECT_EQ(seen.defaultButton, c.focused);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(MessageBoxWindowTest, EscapeAndCloseAnswerCancelOrTheOneOkAndDoNothingToAYesNoBox)
{
    struct Case
    {
        UINT type;
        bool close; // WM_CLOSE, else Escape
        int answer;
    };
    // A box with only OK answers IDOK to Escape, although it has no Cancel button; the others
    // answer IDCANCEL.
    const Case cases[] = {
        {MB_OK, false, IDOK},
        {MB_OKCANCEL, true, IDCANCEL},
        {MB_YESNOCANCEL, false, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ScriptedInput input({[&] {
            if (c.close)
                PostMessageA(GetActiveWindow(), WM_CLOSE, 0, 0);
            else
                InjectKey(VK_ESCAPE, TRUE), InjectKey(VK_ESCAPE, FALSE);
        }});
        EXPECT_EQ(ShowMessageBoxWindow(owner, "text", "Tessarel", c.type), c.answer);
    }

    bool stillOpen = false;
    // A Yes/No box has no answer that could stand for cancelling. The first two steps must leave
    // it open, and the third proves it by finding Yes and clicking it, which also lets the call
    // return.
    ScriptedInput input({[] { InjectKey(VK_ESCAPE, TRUE), InjectKey(VK_ESCAPE, FALSE); },
                         [] { PostMessageA(GetActiveWindow(), WM_CLOSE, 0, 0); },
                         [&] {
                             stillOpen = ButtonOfBox("Yes") != nullptr;
                             ClickWindow(ButtonOfBox("Yes"));
                         }});
    EXPECT_EQ(ShowMessageBoxWindow(owner, "text", "Tessarel", MB_YESNO), IDYES);
    EXPECT_TRUE(stillOpen);
}

TEST_F(MessageBoxWindowTest, WithoutInputABoxAnswersItsDefault)
{
    // No script is set up, so nobody presses anything and the call must still return. The second
    // box answers Cancel, not its first button OK.
    EXPECT_EQ(ShowMessageBoxWindow(owner, "text", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ShowMessageBoxWindow(owner, "text", nullptr, MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxWindowTest, ALongTextIsBrokenIntoLinesAndTheBoxIsCentredOnItsOwner)
{
    std::string text;
    // Gives 270 characters without a line break, so the box has to break them itself; the "\n"
    // after them forces one more line.
    for (int i = 0; i < 40; ++i)
        text += "word" + std::to_string(i) + " ";
    text += "\nlast line";
    RECT box{};
    RECT label{};
    RECT ok{};
    std::string caption;
    ScriptedInput input({[&] {
        HWND window = GetActiveWindow();
        caption = TextOf(window);
        GetWindowRect(window, &box);
        // Relies on the label being the first child of the box.
        GetWindowRect(GetWindow(window, GW_CHILD), &label);
        GetWindowRect(ButtonOfBox("OK"), &ok);
        ClickWindow(ButtonOfBox("OK"));
    }});
    EXPECT_EQ(ShowMessageBoxWindow(owner, text.c_str(), nullptr, MB_OK), IDOK);
    // A null caption is replaced by "Error".
    EXPECT_EQ(caption, "Error");
    // Several lines of at most the widest text, all inside the box, the button below them.
    EXPECT_LE(label.right - label.left, 420);
    EXPECT_GT(label.bottom - label.top, 3 * 13);
    EXPECT_GE(label.left, box.left);
    EXPECT_LE(label.right, box.right);
    EXPECT_GE(ok.top, label.bottom);
    EXPECT_LE(ok.bottom, box.bottom);
    // The owner spans 100 to 700 and 100 to 500, so its centre is 400,300. The tolerance of 1
    // allows for halving an odd width or height.
    EXPECT_NEAR((box.left + box.right) / 2, 400, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 300, 1);
}

} // namespace
