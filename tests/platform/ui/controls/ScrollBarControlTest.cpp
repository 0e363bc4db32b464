/*
 * Checks where size boxes are placed inside the rectangle they are created with, and how dragging
 * a size grip resizes its top-level window. The drag tests post mouse input to the top-level
 * window and pump messages, then read the window's size. Offsets are counted from the grip's
 * centre at the press, so a step's expected size is the starting 200 x 150 plus its offset, held
 * to the minimum.
 */
#include <gtest/gtest.h>

#include <string>

#include "../WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ScrollBarControl.h"

using KivTest::MakeWindow;
using KivTest::PlaceOf;
using KivTest::PumpMessages;
using KivTest::RectText;
using KivTest::SizeOf;

namespace {

HWND ScrollBar(HWND parent, DWORD style, RECT rect)
{
    // For a child window the menu argument is its identifier, here 7. CreateWindowExA takes a
    // width and height, so the rectangle's edges are subtracted.
    return CreateWindowExA(0, WC_SCROLLBAR, nullptr, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(7), nullptr,
                           nullptr);
}

TEST(ScrollBarControlTest, ASizeBoxIsPlacedInTheCornerItsStyleNames)
{
    constexpr int g = Theme::GripperSize;
    struct Case
    {
        const char* name;
        DWORD style;
        RECT expected;
    };
    // An alignment style shrinks the box to g x g in that corner; without one the grip fills the
    // whole 100 x 70. SBS_RIGHTALIGN has the same bit value as SBS_SIZEBOXBOTTOMRIGHTALIGN, so the
    // last case shows that the bit moves nothing unless a size box style is set too.
    const Case cases[] = {
        {"grip at the bottom right", SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, {110 - g, 80 - g, 110, 80}},
        {"box at the top left", SBS_SIZEBOX | SBS_SIZEBOXTOPLEFTALIGN, {10, 10, 10 + g, 10 + g}},
        {"grip where it is made", SBS_SIZEGRIP, {10, 10, 110, 80}},
        {"a bar keeps its rectangle", SBS_VERT | SBS_RIGHTALIGN, {10, 10, 110, 80}},
    };
    HWND parent = MakeWindow("parent", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 200, 150});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HWND bar = ScrollBar(parent, each.style, RECT{10, 10, 110, 80});
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(RectText(PlaceOf(bar)), RectText(each.expected));
        char name[32];
        GetClassNameA(bar, name, sizeof name);
        EXPECT_STREQ(name, "ScrollBar");
        DestroyWindow(bar);
    }
    DestroyWindow(parent);
}

class SizeBoxDragTest : public ::testing::Test
{
protected:
    // A top-level window no smaller than 150 x 120 that keeps its grip in its bottom right
    // corner, as a resizable dialog does.
    void Make(DWORD topStyle)
    {
        top = MakeWindow("top", WS_POPUP | WS_VISIBLE | topStyle, nullptr, 0, RECT{50, 50, 250, 200},
                         [this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
                             // WM_SIZE can arrive while the window is being created, before there
                             // is a grip to move.
                             if (message == WM_SIZE && grip != nullptr) {
                                 MoveWindow(grip, LOWORD(lParam) - Theme::GripperSize,
                                            HIWORD(lParam) - Theme::GripperSize, Theme::GripperSize, Theme::GripperSize,
                                            TRUE);
                                 return false;
                             }
                             if (message != WM_GETMINMAXINFO)
                                 return false;
                             reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{150, 120};
                             answer = 0;
                             return true;
                         });
        RECT client;
        GetClientRect(top, &client);
        // The grip is given the whole client area and its alignment style puts it in the corner.
        grip = ScrollBar(top, SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, client);
        RECT rect;
        GetWindowRect(grip, &rect);
        RECT outer;
        GetWindowRect(top, &outer);
        // Relative to the window's outer top left, not its client area, since the frame takes part
        // of the size when there is one.
        at = POINT{(rect.left + rect.right) / 2 - outer.left, (rect.top + rect.bottom) / 2 - outer.top};
    }
    // Destroying the parent destroys the grip with it.
    void TearDown() override { DestroyWindow(top); }

    // Mouse input at a point offset from where the grip's centre was when the drag began, in the
    // top-level window's coordinates (its top left does not move).
    void Press()
    {
        InjectMouseButton(top, at, VK_LBUTTON, TRUE);
        PumpMessages(); // input is routed when posted: the capture must be there for what follows
    }
    void Move(int dx, int dy) { InjectMouseMove(top, POINT{at.x + dx, at.y + dy}); }
    void Release(int dx, int dy) { InjectMouseButton(top, POINT{at.x + dx, at.y + dy}, VK_LBUTTON, FALSE); }

    HWND top = nullptr;
    HWND grip = nullptr;
    POINT at{};
};

TEST_F(SizeBoxDragTest, ADragResizesTheTopLevelWindowWithinItsMinimum)
{
    Make(WS_THICKFRAME);
    Press();
    EXPECT_EQ(GetCapture(), grip);
    Move(30, 20);
    PumpMessages();
    EXPECT_EQ(SizeOf(top).cx, 230);
    EXPECT_EQ(SizeOf(top).cy, 170);
    // The offset asks for 100 x 50, which the minimum raises to 150 x 120.
    Move(-100, -100);
    PumpMessages();
    EXPECT_EQ(SizeOf(top).cx, 150);
    EXPECT_EQ(SizeOf(top).cy, 120);
    // The release applies its own offset, counted from the press and not from the clamped size:
    // 200 + 10 by 150 + 5.
    Release(10, 5);
    PumpMessages();
    EXPECT_EQ(SizeOf(top).cx, 210);
    EXPECT_EQ(SizeOf(top).cy, 155);
    EXPECT_EQ(GetCapture(), nullptr);
    Move(40, 40); // the drag is over
    PumpMessages();
    EXPECT_EQ(SizeOf(top).cx, 210);
}

TEST_F(SizeBoxDragTest, EachStepIsMeasuredFromThePointItWasGivenAtThoughTheGripMovedSince)
{
    // The steps are posted together; each one's client point is of the grip where it was then,
    // and the grip moves with the first.
    Make(WS_THICKFRAME);
    Press();
    // Nothing is pumped between these steps. After the first, the grip sits 10 further right;
    // reading the second step's client point against that new place would give 30 across instead
    // of 20.
    Move(10, 10);
    Move(20, 30);
    Release(25, 35);
    PumpMessages();
    EXPECT_EQ(SizeOf(top).cx, 225);
    EXPECT_EQ(SizeOf(top).cy, 185);
}

TEST_F(SizeBoxDragTest, AWindowWithoutASizingFrameIsNotResized)
{
    // Without WS_THICKFRAME the same drag leaves 200 x 150 unchanged, and no capture remains after
    // the release.
    Make(0);
    Press();
    Move(30, 20);
    Release(30, 20);
    PumpMessages();
    EXPECT_EQ(SizeOf(top).cx, 200);
    EXPECT_EQ(SizeOf(top).cy, 150);
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
