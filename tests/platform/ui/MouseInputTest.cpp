// Double clicks, the mouse wheel and leaving a window, as injected input reaches windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::PumpMessages;

namespace {

// Points at a vector local to the running test, so it has to be null again before that vector
// goes.
std::vector<std::string>* g_seen = nullptr;

// A class that wants double clicks and notes the button messages it gets.
LRESULT CALLBACK NotingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = nullptr;
    switch (message) {
    case WM_LBUTTONDOWN:
        name = "down";
        break;
    case WM_LBUTTONDBLCLK:
        name = "double";
        break;
    case WM_RBUTTONDOWN:
        name = "right-down";
        break;
    case WM_RBUTTONDBLCLK:
        name = "right-double";
        break;
    default:
        break;
    }
    if (name != nullptr && g_seen != nullptr)
        g_seen->push_back(name);
    // Noted messages are passed on as well, so noting does not change how the window behaves.
    return DefWindowProcA(window, message, wParam, lParam);
}

// CS_DBLCLKS belongs to the window class, not the window, so each style needs a class name of its
// own. The rectangle holds edges and is turned into a position and a size: {100, 0, 200, 100}
// becomes a child at x 100 that is 100 wide.
HWND MakeNoting(UINT classStyle, const char* className, HWND parent, RECT rect)
{
    WNDCLASSA wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = NotingProc;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "", (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
}

// One full click, down and up at the same point, given in the coordinates of the top-level window
// even when a child lies there.
void Press(HWND top, POINT point, int button = VK_LBUTTON)
{
    InjectMouseButton(top, point, button, TRUE);
    InjectMouseButton(top, point, button, FALSE);
}

TEST(MouseInputTest, ASecondPressSoonAndNearIsADoubleClickForClassesThatWantThem)
{
    std::vector<std::string> seen;
    g_seen = &seen;
    HWND top = MakeNoting(CS_DBLCLKS, "NotingDoubleClicks", nullptr, RECT{0, 0, 200, 100});
    HWND plain = MakeNoting(0, "NotingPlainClicks", top, RECT{100, 0, 200, 100});
    struct Case
    {
        const char* what;
        std::vector<POINT> presses; // in the top-level window
        std::vector<std::string> expected;
    };
    // The plain child starts at x 100, so {150, 10} lands on it and {10, 10} on its parent. An
    // offset of 2 in both directions still makes a double click, while 3 in one direction does
    // not. A double click uses up the pair, so a third press is a plain one, and a press on
    // another window breaks the pair.
    const Case cases[] = {
        {"two presses", {{10, 10}, {10, 10}}, {"down", "double"}},
        {"a third press starts again", {{10, 10}, {10, 10}, {10, 10}}, {"down", "double", "down"}},
        {"near enough", {{10, 10}, {12, 12}}, {"down", "double"}},
        {"too far", {{10, 10}, {13, 10}}, {"down", "down"}},
        {"a class without CS_DBLCLKS", {{150, 10}, {150, 10}}, {"down", "down"}},
        {"another window between", {{10, 10}, {150, 10}, {10, 10}}, {"down", "down", "down"}},
    };
    for (const Case& each : cases) {
        seen.clear();
        for (POINT point : each.presses)
            Press(top, point);
        PumpMessages();
        EXPECT_EQ(seen, each.expected) << each.what;
        // Far away and on the other window, so the next case starts afresh.
        Press(top, POINT{190, 90});
        PumpMessages();
    }
    // The right button pairs its presses in the same way, under its own messages.
    seen.clear();
    Press(top, POINT{10, 10}, VK_RBUTTON);
    Press(top, POINT{10, 10}, VK_RBUTTON);
    PumpMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"right-down", "right-double"}));
    // Cleared before the windows and the vector go, so messages sent during destruction are not
    // noted.
    g_seen = nullptr;
    DestroyWindow(plain);
    DestroyWindow(top);
}

TEST(MouseInputTest, AQuickSecondClickOnAButtonIsAClickToo)
{
    HWND top = CreateWindowExA(0, WC_BUTTON, "", WS_POPUP | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 100, 20, nullptr,
                               nullptr, nullptr, nullptr);
    Press(top, POINT{10, 10});
    Press(top, POINT{10, 10});
    PumpMessages();
    // Had the second press been dropped as a mere double click, the box would have stayed checked.
    EXPECT_EQ(SendMessageA(top, BM_GETCHECK, 0, 0), BST_UNCHECKED); // checked and unchecked again
    DestroyWindow(top);
}

TEST(MouseInputTest, TheWheelGoesToTheFocusAndOnToItsParents)
{
    std::vector<std::string> seen;
    // Returning false leaves the message unanswered, so the default handling runs and the wheel
    // goes on to the parent.
    KivTest::Answer note = [&seen](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
        if (message == WM_MOUSEWHEEL)
            seen.push_back(KivTest::NameOf(window) + ":" + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)) + "@" +
                           std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)));
        return false;
    };
    HWND top = KivTest::MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{50, 60, 250, 160}, note);
    HWND child = KivTest::MakeWindow("child", WS_CHILD | WS_VISIBLE, top, 1, RECT{0, 0, 50, 50}, note);
    SetActiveWindow(top);
    SetFocus(child);
    // The point lies outside the child, which ends at x 50, so it is the focus and not the
    // position that picks the child. In screen coordinates it is 50 + 150 = 200 and 60 + 70 = 130,
    // from the window's origin at {50, 60}.
    EXPECT_TRUE(InjectMouseWheel(top, POINT{150, 70}, -WHEEL_DELTA));
    PumpMessages();
    // The point is in screen coordinates; the child does not take it, so its parent hears it.
    EXPECT_EQ(seen, (std::vector<std::string>{"child:-120@200,130", "top:-120@200,130"}));
    // Input is injected through a top-level window; a child as the target is refused.
    EXPECT_FALSE(InjectMouseWheel(child, POINT{0, 0}, WHEEL_DELTA));
    DestroyWindow(top);
}

TEST(MouseInputTest, ATrackedWindowHearsOnceThatTheMouseLeftItsClientArea)
{
    std::vector<std::string> seen;
    KivTest::Answer note = [&seen](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_MOUSELEAVE)
            seen.push_back(KivTest::NameOf(window) + ":leave");
        else if (message == WM_MOUSEMOVE)
            seen.push_back(KivTest::NameOf(window) + ":move");
        return false;
    };
    HWND top = KivTest::MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 100}, note);
    HWND left = KivTest::MakeWindow("left", WS_CHILD | WS_VISIBLE, top, 1, RECT{0, 0, 100, 100}, note);
    KivTest::MakeWindow("right", WS_CHILD | WS_VISIBLE, top, 2, RECT{100, 0, 200, 100}, note);
    HWND other = KivTest::MakeWindow("other", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{400, 0, 500, 100}, note);
    // Reused for each request on the left child. A request is spent by the one WM_MOUSELEAVE it
    // brings, so it has to be made again every time.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, left, 0};
    // The points are in the coordinates of the window passed as into, and the messages are pumped
    // once after all of them.
    const auto moves = [&](std::vector<POINT> points, HWND into) {
        for (POINT point : points)
            InjectMouseMove(into, point);
        PumpMessages();
    };
    struct Case
    {
        const char* what;
        std::vector<POINT> points; // after the mouse came to the left child and it asked
        HWND into;
        std::vector<std::string> seen;
    };
    // The first case leaves the left child twice, but the single request gives one leave, so the
    // second crossing to x 150 yields right:move alone. The leave comes ahead of the move in the
    // window entered. The last two cases show that it also comes when the mouse leaves the
    // top-level window altogether.
    const Case cases[] = {
        {"to a sibling, and back and away again",
         {{50, 40}, {150, 40}, {50, 40}, {150, 40}},
         top,
         {"left:move", "left:leave", "right:move", "left:move", "right:move"}},
        {"to the parent's own part", {{250, 40}}, top, {"left:leave", "top:move"}},
        {"out of the top-level window", {{350, 40}}, top, {"left:leave"}},
        {"into another top-level window", {{50, 40}}, other, {"left:leave", "other:move"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The mouse must be over the left child before the request, since asking while it is
        // elsewhere brings the leave at once. The moves of this setup are then cleared from the
        // log.
        moves({{20, 20}}, top);
        ASSERT_TRUE(TrackMouseEvent(&track));
        seen.clear();
        moves(each.points, each.into);
        EXPECT_EQ(seen, each.seen);
    }
    // Asked while the mouse is elsewhere: it has left already. Cancelled: nothing comes.
    seen.clear();
    // The last case left the mouse over the other top-level window.
    EXPECT_TRUE(TrackMouseEvent(&track));
    PumpMessages();
    EXPECT_EQ(seen, std::vector<std::string>{"left:leave"});
    moves({{20, 20}}, top);
    EXPECT_TRUE(TrackMouseEvent(&track));
    // A cancel names the same kind of tracking and the same window as the request it takes back.
    TRACKMOUSEEVENT cancel{sizeof cancel, TME_LEAVE | TME_CANCEL, left, 0};
    EXPECT_TRUE(TrackMouseEvent(&cancel));
    seen.clear();
    moves({{150, 20}}, top);
    EXPECT_EQ(seen, std::vector<std::string>{"right:move"});

    // Refused are hover tracking, a size one byte short, a handle that is no window, and null.
    TRACKMOUSEEVENT hover{sizeof hover, TME_HOVER, left, 0};
    TRACKMOUSEEVENT small{sizeof small - 1, TME_LEAVE, left, 0};
    TRACKMOUSEEVENT dead{sizeof dead, TME_LEAVE, reinterpret_cast<HWND>(0x1230), 0};
    EXPECT_FALSE(TrackMouseEvent(&hover));
    EXPECT_FALSE(TrackMouseEvent(&small));
    EXPECT_FALSE(TrackMouseEvent(&dead));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
    // The left and right children are destroyed together with top.
    DestroyWindow(other);
    DestroyWindow(top);
}

} // namespace
