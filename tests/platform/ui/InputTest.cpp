/*
 * Checks what injected clicks, keys and text become as window messages: which window receives
 * them, in which coordinates, and under what focus, activation and modifier state. A fixture
 * builds a small tree of windows under one popup and destroys it after the test. Injected input
 * waits in the queue and takes effect when the messages are taken, so the helpers inject, then
 * pump, then read the shared MessageRecord. What an earlier step recorded has to be cleared before
 * a later one is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;
using KivTest::NameOf;
using KivTest::PumpMessages;

namespace {

// "name:WM_X(x,y)" for each mouse message recorded, in order.
std::vector<std::string> MouseMessages()
{
    std::vector<std::string> lines;
    for (const auto& each : MessageRecord::Current().All()) {
        // Presses and releases alone are kept, so moves, activation messages and characters in the
        // same record don't disturb the comparisons.
        if (each.message != WM_LBUTTONDOWN && each.message != WM_LBUTTONUP)
            continue;
        // GET_X_LPARAM and GET_Y_LPARAM read the halves as signed numbers. A captured click left
        // of its window must show as -80, where an unsigned reading would give 65456.
        lines.push_back(each.window + ":" + KivTest::MessageName(each.message) + "(" +
                        std::to_string(GET_X_LPARAM(each.lParam)) + "," + std::to_string(GET_Y_LPARAM(each.lParam)) +
                        ")");
    }
    return lines;
}

// The child rectangles are relative to their parents and the tests reckon with their exact
// numbers. In client coordinates of top, inner covers 15,15 to 35,35, because left starts at 10,10
// and inner at 5,5 within it. Moving a window here changes the expected coordinates further down.
class InputTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A popup without frame: its window and client coordinates are the same.
        top = MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 100, 300, 250});
        left = MakeWindow("left", WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 90, 60});
        inner = MakeWindow("inner", WS_CHILD | WS_VISIBLE, left, 2, RECT{5, 5, 25, 25});
        right = MakeWindow("right", WS_CHILD | WS_VISIBLE, top, 3, RECT{100, 10, 180, 60});
        // It has the same rectangle as below and is created before it; the tests count on it lying
        // above. Its handler claims only WM_NCHITTEST, with HTTRANSPARENT, so a hit test passes on
        // to the sibling beneath.
        see = MakeWindow("see-through", WS_CHILD | WS_VISIBLE, top, 4, RECT{100, 70, 180, 120},
                         [](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
                             answer = HTTRANSPARENT;
                             return message == WM_NCHITTEST;
                         });
        below = MakeWindow("below", WS_CHILD | WS_VISIBLE, top, 5, RECT{100, 70, 180, 120});
        // Messages from creating the windows are drained and forgotten here, so a test starts with
        // an empty record.
        PumpMessages();
        MessageRecord::Current().Clear();
    }
    // Destroying the popup destroys its child windows with it, so they need no calls of their own.
    void TearDown() override { DestroyWindow(top); }

    // Takes a point in client coordinates of top, whichever window is hit. Press and release are
    // both queued before either is taken.
    void Click(POINT point)
    {
        InjectMouseButton(top, point, VK_LBUTTON, TRUE);
        InjectMouseButton(top, point, VK_LBUTTON, FALSE);
        PumpMessages();
    }

    // The characters a press and release of key types with the keys held down around it.
    static std::vector<WPARAM> Typed(const std::vector<int>& held, int key)
    {
        // Clears the record first, so the result holds just this key's characters. It also means
        // that a caller loses whatever was recorded before.
        MessageRecord::Current().Clear();
        for (int each : held)
            InjectKey(each, TRUE);
        // The held keys are already released again, as far as injection goes, when the pump
        // starts. Shift can therefore only affect the character if the modifier state follows the
        // messages as they are taken, not the state after the last injection.
        InjectKey(key, TRUE);
        InjectKey(key, FALSE);
        for (int each : held)
            InjectKey(each, FALSE);
        PumpMessages();
        std::vector<WPARAM> typed;
        for (const auto& received : MessageRecord::Current().All()) {
            if (received.message == WM_CHAR)
                typed.push_back(received.wParam);
        }
        return typed;
    }

    HWND top = nullptr;
    HWND left = nullptr;
    HWND inner = nullptr;
    HWND right = nullptr;
    HWND see = nullptr;
    HWND below = nullptr;
};

TEST_F(InputTest, AClickReachesTheDeepestWindowUnderThePointInItsClientCoordinates)
{
    struct Case
    {
        POINT point;
        std::string expected; // "" for nothing
    };
    const Case cases[] = {
        {{12, 12}, "left"},   {{20, 20}, "inner"},  // 5,5 inside inner
        {{150, 30}, "right"}, {{150, 90}, "below"}, // through the HTTRANSPARENT window above it
        {{195, 145}, "top"},  {{250, 30}, ""},      // outside the window
    };
    // The record is cleared for each case, so the two messages counted are the press and release
    // of this click. A point outside top, such as 250,30 with a width of 200, must leave none.
    for (const Case& each : cases) {
        MessageRecord::Current().Clear();
        Click(each.point);
        const auto messages = MouseMessages();
        if (each.expected.empty()) {
            EXPECT_TRUE(messages.empty()) << each.point.x;
            continue;
        }
        // The fatal assertion guards the access to messages[0] below, which needs a non-empty
        // list.
        ASSERT_EQ(messages.size(), 2u) << each.point.x;
        EXPECT_EQ(messages[0].substr(0, messages[0].find(':')), each.expected);
    }
    MessageRecord::Current().Clear();
    // 20,20 in top is 10,10 in left, which starts at 10,10, and 5,5 in inner, which starts at 5,5
    // within left.
    Click(POINT{20, 20});
    EXPECT_EQ(MouseMessages(), (std::vector<std::string>{"inner:WM_LBUTTONDOWN(5,5)", "inner:WM_LBUTTONUP(5,5)"}));
}

TEST_F(InputTest, ADisabledWindowEatsTheClickAndTheCaptureTakesItWherever)
{
    // Disabling left also shuts off inner, which itself stays enabled. The click isn't handed on
    // to top either: nobody records it.
    EnableWindow(left, FALSE);
    Click(POINT{20, 20}); // on inner, below the disabled window
    EXPECT_TRUE(MouseMessages().empty());
    EnableWindow(left, TRUE);

    // With the capture set, the point no longer chooses the window, only the coordinates. right
    // starts at 100,10, so 20,20 becomes -80,10 in it. left was enabled again first, so the
    // capture alone explains why inner gets nothing.
    SetCapture(right);
    Click(POINT{20, 20});
    EXPECT_EQ(MouseMessages(),
              (std::vector<std::string>{"right:WM_LBUTTONDOWN(-80,10)", "right:WM_LBUTTONUP(-80,10)"}));
    ReleaseCapture();
}

TEST_F(InputTest, GetMessagePosIsWhereTheMouseWasWhenTheMessageTakenLastWasPosted)
{
    // Both events are queued before either is taken, so the mouse is already at its second place
    // while the first message is read. GetMessagePos answers in screen coordinates: top stands at
    // 100,100, which makes 120,120 of the press and 250,130 of the move.
    InjectMouseButton(top, POINT{20, 20}, VK_LBUTTON, TRUE);
    InjectMouseMove(top, POINT{150, 30});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(120, 120))); // not where the mouse is now
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(120, 120))); // a look takes nothing
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(250, 130)));
    // Balances the press above, so the button is up again when the test ends.
    InjectMouseButton(top, POINT{150, 30}, VK_LBUTTON, FALSE);
    PumpMessages();
}

TEST_F(InputTest, APressInAnInactiveWindowActivatesItWhenTaken)
{
    // The window made last becomes the active one, which leaves top inactive for the press.
    HWND other = MakeWindow("other", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{400, 100, 500, 200});
    EXPECT_EQ(GetActiveWindow(), other);
    InjectMouseButton(top, POINT{150, 30}, VK_LBUTTON, TRUE);
    EXPECT_EQ(GetActiveWindow(), other); // posted, not yet taken
    PumpMessages();
    EXPECT_EQ(GetActiveWindow(), top);
    // The question of activation goes to the window under the mouse first and from there to its
    // parent. Both come before the press itself, so top is active by the time right handles the
    // button.
    EXPECT_EQ(MessageRecord::Current().Of({WM_MOUSEACTIVATE, WM_LBUTTONDOWN}),
              (std::vector<std::string>{"right:WM_MOUSEACTIVATE", "top:WM_MOUSEACTIVATE", "right:WM_LBUTTONDOWN"}));
    InjectMouseButton(top, POINT{150, 30}, VK_LBUTTON, FALSE);
    PumpMessages();
    DestroyWindow(other);
}

TEST_F(InputTest, KeysReachTheFocusAsItIsWhenTheyAreTaken)
{
    // Three messages are queued while left has the focus, but their target is settled only on
    // taking them. Taking the key down moves the focus to right, so both characters arrive there.
    SetFocus(left);
    // The first key moves the focus: what follows goes to the new focus.
    HWND from = left;
    HWND to = right;
    InjectKey(VK_TAB, TRUE);
    InjectText("ab");
    MSG msg;
    std::vector<std::string> reached;
    // The messages are only taken, not dispatched, so the focus changes through the SetFocus below
    // alone.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        reached.push_back(NameOf(msg.hwnd) + ":" + KivTest::MessageName(msg.message));
        if (msg.message == WM_KEYDOWN && msg.hwnd == from)
            SetFocus(to);
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"left:WM_KEYDOWN", "right:WM_CHAR", "right:WM_CHAR"}));
    InjectKey(VK_TAB, FALSE);
    PumpMessages();
}

TEST_F(InputTest, TextIsOneCharacterMessagePerCodePoint)
{
    SetFocus(left);
    // The text is read as UTF-8: the two bytes of é give one message with 0xE9 and the three of 山
    // one with 0x5C71. The byte 0xFF can't occur in UTF-8 and comes out as the replacement
    // character 0xFFFD.
    InjectText("aé山\xff");
    PumpMessages();
    std::vector<WPARAM> characters;
    for (const auto& each : MessageRecord::Current().All()) {
        if (each.message == WM_CHAR)
            characters.push_back(each.wParam);
    }
    EXPECT_EQ(characters, (std::vector<WPARAM>{'a', 0xE9, 0x5C71, 0xFFFD}));
}

TEST_F(InputTest, KeysTypeTheirCharactersWithTheModifiersAsTaken)
{
    SetFocus(left);
    struct Case
    {
        std::vector<int> held;
        int key;
        std::vector<WPARAM> typed;
    };
    // Letters are small without Shift, and the left Shift key counts as Shift. Control with C
    // gives the control character 3, the letter's place in the alphabet. An arrow key types
    // nothing, hence the empty list.
    const Case cases[] = {
        {{}, 'A', {'a'}},        {{VK_SHIFT}, 'A', {'A'}},   {{VK_LSHIFT}, '1', {'!'}}, {{VK_CONTROL}, 'C', {3}},
        {{}, VK_RETURN, {'\r'}}, {{}, VK_OEM_PERIOD, {'.'}}, {{}, VK_LEFT, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.key);
        EXPECT_EQ(Typed(each.held, each.key), each.typed);
    }
    // A negative GetKeyState means the key is down, so zero or more shows that no Shift press was
    // left behind by the cases.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0); // up again
}

// A display whose keys come as characters (GDK key values) passes them on as these keys: each
// printable character's key types it, with Shift or without; other characters have no key.
TEST_F(InputTest, EachPrintableCharacterHasTheKeyThatTypesIt)
{
    SetFocus(left);
    for (char character = ' '; character <= '~'; ++character) {
        SCOPED_TRACE(character);
        const int key = KeyOfCharacter(character);
        const std::vector<WPARAM> alone{static_cast<WPARAM>(character)};
        // The press with Shift is tried only if the plain one typed something else. For 'A' the
        // plain key gives 'a', so Shift has to give the match.
        EXPECT_TRUE(Typed({}, key) == alone || Typed({VK_SHIFT}, key) == alone);
    }
    // 0 stands for "no key". That holds for '\r' too, although VK_RETURN types it.
    for (const char character : {'\0', '\t', '\r', '\x7f', '\xe9'})
        EXPECT_EQ(KeyOfCharacter(character), 0) << static_cast<int>(character);
}

TEST_F(InputTest, ClickWindowRefusesWhatAUserCouldNotClick)
{
    struct Case
    {
        const char* name;
        HWND InputTest::*window;
        void (*before)(HWND window);
        BOOL expected;
    };
    const Case cases[] = {
        {"visible and enabled", &InputTest::right, [](HWND) {}, TRUE},
        {"hidden", &InputTest::right, [](HWND w) { ShowWindow(w, SW_HIDE); }, FALSE},
        {"disabled", &InputTest::right, [](HWND w) { EnableWindow(w, FALSE); }, FALSE},
        {"below a disabled parent", &InputTest::inner, [](HWND w) { EnableWindow(GetParent(w), FALSE); }, FALSE},
        {"under a see-through window", &InputTest::below, [](HWND) {}, TRUE},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HWND window = this->*each.window;
        each.before(window);
        MessageRecord::Current().Clear();
        // A refused click must fail with ERROR_ACCESS_DENIED and also leave no mouse message in
        // the queue; an accepted one brings a press and a release.
        EXPECT_EQ(ClickWindow(window), each.expected);
        PumpMessages();
        const auto messages = MouseMessages();
        EXPECT_EQ(messages.size(), each.expected ? 2u : 0u);
        if (!each.expected) {
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        }
        // Undoes whatever the case did, since right serves several cases in a row. If it stayed
        // hidden, the disabled case would be refused for the wrong reason.
        ShowWindow(window, SW_SHOWNA);
        EnableWindow(window, TRUE);
        EnableWindow(GetParent(window), TRUE);
    }
    // A window under another that answers for the point is covered.
    HWND cover = MakeWindow("cover", WS_CHILD | WS_VISIBLE, top, 6, RECT{100, 10, 180, 60});
    // Only the stacking order changes. cover has the rectangle of right and no hit test handler,
    // unlike see-through, so no point of right is left to click.
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(ClickWindow(right));
    DestroyWindow(cover);
}

TEST_F(InputTest, ClickWindowAtClicksAPointOfTheClientArea)
{
    // A child reaching out of its parent shows only inside the parent's client area.
    HWND wide = MakeWindow("wide", WS_CHILD | WS_VISIBLE, right, 7, RECT{40, 0, 140, 20});
    struct Case
    {
        const char* name;
        HWND window;
        POINT point;
        std::vector<std::string> expected; // empty: refused
    };
    // left is 80 by 50, so x = 85 lies outside. wide starts at 40 in right, which is 80 wide, so
    // just its first 40 columns show: x = 30 can be clicked, while x = 60 is inside wide but cut
    // off.
    const Case cases[] = {
        {"a point of its own", left, {40, 30}, {"left:WM_LBUTTONDOWN(40,30)", "left:WM_LBUTTONUP(40,30)"}},
        {"a point on a child", left, {10, 10}, {"inner:WM_LBUTTONDOWN(5,5)", "inner:WM_LBUTTONUP(5,5)"}},
        {"outside the client area", left, {85, 10}, {}},
        {"left of it", left, {-1, 10}, {}},
        {"its visible part", wide, {30, 10}, {"wide:WM_LBUTTONDOWN(30,10)", "wide:WM_LBUTTONUP(30,10)"}},
        {"its part cut off by the parent", wide, {60, 10}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MessageRecord::Current().Clear();
        EXPECT_EQ(ClickWindowAt(each.window, each.point), each.expected.empty() ? FALSE : TRUE);
        PumpMessages();
        EXPECT_EQ(MouseMessages(), each.expected);
    }
    // A disabled child under the point eats the click.
    EnableWindow(inner, FALSE);
    // left itself is enabled, yet the click is refused: it isn't passed from the disabled child to
    // the parent.
    EXPECT_FALSE(ClickWindowAt(left, POINT{10, 10}));
    EnableWindow(inner, TRUE);
    DestroyWindow(wide);
}

} // namespace
