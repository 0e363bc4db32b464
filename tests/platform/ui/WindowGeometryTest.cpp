/*
 * Checks where windows and their client areas end up after creation, moving and resizing. The
 * tests work mostly from tables of cases: they make a window with MakeWindow, call the geometry
 * functions and compare rectangles as text. Where the order of notifications matters, they also
 * read the shared MessageRecord, which has to be cleared just before the call under test. Expected
 * frame sizes come from Theme, so they follow its metrics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Theme.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;
using KivTest::RectText;

namespace {

TEST(WindowGeometryTest, TheFrameOfEachStyleIsTakenFromTheClientArea)
{
    const int caption = Theme::CaptionHeight;
    const int frame = Theme::FrameWidth;
    const int border = Theme::BorderWidth;
    const int edge = Theme::EdgeWidth;
    const int bar = Theme::ScrollBarWidth;
    struct Case
    {
        const char* name;
        DWORD style;
        DWORD exStyle;
        RECT insets; // left, top, right, bottom
    };
    const Case cases[] = {
        {"popup", WS_POPUP, 0, {0, 0, 0, 0}},
        {"caption", WS_POPUP | WS_CAPTION, 0, {frame, frame + caption, frame, frame}},
        {"border", WS_POPUP | WS_BORDER, 0, {border, border, border, border}},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {edge, edge, edge, edge}},
        {"static edge and scroll bars",
         WS_POPUP | WS_VSCROLL | WS_HSCROLL,
         WS_EX_STATICEDGE,
         {border, border, border + bar, border + bar}},
        {"modal frame and caption", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {frame, frame + caption, frame, frame}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HWND window = MakeWindow("w", each.style, nullptr, 0, RECT{10, 20, 210, 170}, nullptr, each.exStyle);
        RECT client;
        GetClientRect(window, &client);
        // Every window is 200 by 150 at 10, 20. With a border of 1, the bordered popup would have
        // a client area of 198 by 148 starting at 11, 21.
        EXPECT_EQ(RectText(client), RectText(RECT{0, 0, 200 - each.insets.left - each.insets.right,
                                                  150 - each.insets.top - each.insets.bottom}));
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 10 + each.insets.left);
        EXPECT_EQ(origin.y, 20 + each.insets.top);
        // The way back: growing the client rectangle by the same styles must give the window's
        // full size again.
        RECT adjusted = client;
        AdjustWindowRectEx(&adjusted, each.style, FALSE, each.exStyle);
        EXPECT_EQ(adjusted.right - adjusted.left, 200);
        EXPECT_EQ(adjusted.bottom - adjusted.top, 150);
        DestroyWindow(window);
    }
}

TEST(WindowGeometryTest, ChildrenArePlacedInTheirParentsClientArea)
{
    HWND top = MakeWindow("top", WS_POPUP | WS_CAPTION, nullptr, 0, RECT{100, 50, 400, 350});
    HWND child = MakeWindow("child", WS_CHILD | WS_BORDER, top, 1, RECT{10, 20, 110, 70});
    HWND grandchild = MakeWindow("grandchild", WS_CHILD, child, 2, RECT{5, 5, 15, 15});
    // The screen position of the top window's client origin, from which the child's coordinates
    // are counted.
    const int left = 100 + Theme::FrameWidth;
    const int top_ = 50 + Theme::FrameWidth + Theme::CaptionHeight;
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(RectText(rect), RectText(RECT{left + 10, top_ + 20, left + 110, top_ + 70}));
    POINT points[2] = {{0, 0}, {3, 4}};
    // The result packs the shift applied to the points, with x in the low word and y in the high
    // word. Both points are changed in place.
    const int offset = MapWindowPoints(grandchild, top, points, 2);
    // The grandchild's origin is the child's position, plus the child's border, plus its own
    // position within the child's client area.
    const int dx = 10 + Theme::BorderWidth + 5;
    const int dy = 20 + Theme::BorderWidth + 5;
    EXPECT_EQ(points[0].x, dx);
    EXPECT_EQ(points[1].y, 4 + dy);
    EXPECT_EQ(offset, MAKELONG(dx, dy));
    // 16 and 26 are dx and dy for a border of 1 (10 + 1 + 5 and 20 + 1 + 5), so this point is the
    // grandchild's client origin on the screen.
    POINT screen{left + 16, top_ + 26};
    ScreenToClient(grandchild, &screen);
    EXPECT_EQ(screen.x, 0);
    EXPECT_EQ(screen.y, 0);
    // The child covers 10 to 110 by 20 to 70, so 50, 40 hits it even though it is hidden. A point
    // over no child gives the parent itself, and one outside the parent gives null.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{50, 40}), child);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{5, 5}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{5000, 5}), nullptr);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{50, 40}, CWP_SKIPINVISIBLE), top); // child is hidden
    DestroyWindow(top);
}

TEST(WindowGeometryTest, SetWindowPosAsksFirstAndReportsOnlyWhatChanged)
{
    HWND top = MakeWindow("top", WS_POPUP, nullptr, 0, RECT{0, 0, 300, 300});
    HWND child = MakeWindow("child", WS_CHILD, top, 1, RECT{0, 0, 50, 50},
                            [](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
                                if (message == WM_WINDOWPOSCHANGING) {
                                    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
                                    // The change is made in the caller's structure and takes
                                    // effect although the handler returns false, which leaves the
                                    // message to its usual handling.
                                    pos->cx = std::min(pos->cx, 80); // no wider than 80
                                }
                                return false;
                            });
    struct Case
    {
        RECT asked;
        UINT flags;
        RECT expected;
        std::vector<std::string> messages;
    };
    // The cases run in order on the same child, each starting from where the last one left it. The
    // first asks for a width of 100, is cut to 80 and ends at 85; the second keeps that size, so
    // it reaches 7 + 80 = 87. The last asks for the rectangle already in place, so neither WM_SIZE
    // nor WM_MOVE follows. The parent is a frameless popup at 0, 0, which makes the child's
    // coordinates equal to screen ones.
    const Case cases[] = {
        {{5, 6, 105, 56},
         0,
         {5, 6, 85, 56},
         {"child:WM_WINDOWPOSCHANGING", "child:WM_WINDOWPOSCHANGED", "child:WM_SIZE", "child:WM_MOVE"}},
        {{7, 8, 0, 0},
         SWP_NOSIZE,
         {7, 8, 87, 58},
         {"child:WM_WINDOWPOSCHANGING", "child:WM_WINDOWPOSCHANGED", "child:WM_MOVE"}},
        {{0, 0, 60, 20},
         SWP_NOMOVE,
         {7, 8, 67, 28},
         {"child:WM_WINDOWPOSCHANGING", "child:WM_WINDOWPOSCHANGED", "child:WM_SIZE"}},
        {{7, 8, 67, 28}, SWP_NOSENDCHANGING, {7, 8, 67, 28}, {"child:WM_WINDOWPOSCHANGED"}},
    };
    for (const Case& each : cases) {
        MessageRecord::Current().Clear();
        SetWindowPos(child, nullptr, each.asked.left, each.asked.top, each.asked.right - each.asked.left,
                     each.asked.bottom - each.asked.top, each.flags | SWP_NOZORDER);
        RECT rect;
        GetWindowRect(child, &rect);
        EXPECT_EQ(RectText(rect), RectText(each.expected));
        EXPECT_EQ(MessageRecord::Current().Of({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
                  each.messages);
    }
    MessageRecord::Current().Clear();
    MoveWindow(child, 1, 2, -5, 10, TRUE); // a negative size is none
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(RectText(client), "0,0,0,10");
    DestroyWindow(top);
}

TEST(WindowGeometryTest, AResizableOrOverlappedWindowKeepsTheTrackingSizesItAsksFor)
{
    struct Case
    {
        const char* name;
        DWORD style;
        bool kept;
    };
    // Limits apply to overlapped windows and to any with a sizing frame, child or not.
    // WS_OVERLAPPED is zero, so such a window is known by having neither WS_POPUP nor WS_CHILD.
    const Case cases[] = {
        {"overlapped", WS_OVERLAPPED | WS_CAPTION, true},
        {"resizable popup", WS_POPUP | WS_THICKFRAME, true},
        {"popup", WS_POPUP, false},
        {"resizable child", WS_CHILD | WS_THICKFRAME, true},
        {"child", WS_CHILD, false},
    };
    const KivTest::Answer limits = [](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
        if (message != WM_GETMINMAXINFO)
            return false;
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{120, 90};
        info->ptMaxTrackSize = POINT{400, 300};
        answer = 0;
        return true;
    };
    HWND parent = MakeWindow("parent", WS_POPUP, nullptr, 0, RECT{0, 0, 800, 600});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const bool child = (each.style & WS_CHILD) != 0;
        // The starting size of 200 by 150 lies within the limits, so creation itself has nothing
        // to correct.
        HWND window = MakeWindow("window", each.style, child ? parent : nullptr, 1, RECT{10, 10, 210, 160}, limits);
        RECT rect;
        // 50 by 40 is under the minimum of 120 by 90, and the 900 by 700 asked for next is over
        // the maximum of 400 by 300, so both ends are tried.
        MoveWindow(window, 10, 10, 50, 40, TRUE);
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right - rect.left, each.kept ? 120 : 50);
        EXPECT_EQ(rect.bottom - rect.top, each.kept ? 90 : 40);
        SetWindowPos(window, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right - rect.left, each.kept ? 400 : 900);
        EXPECT_EQ(rect.bottom - rect.top, each.kept ? 300 : 700);
        MessageRecord::Current().Clear();
        SetWindowPos(window, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER); // a move asks nothing
        EXPECT_TRUE(MessageRecord::Current().Of({WM_GETMINMAXINFO}).empty());
        DestroyWindow(window);
    }
    // Without an answer of its own a window has no limits.
    HWND plain = MakeWindow("plain", WS_OVERLAPPED | WS_CAPTION, nullptr, 0, RECT{0, 0, 200, 100});
    MoveWindow(plain, 0, 0, 1, 1, TRUE);
    RECT rect;
    GetWindowRect(plain, &rect);
    // The window's left is 0, so right is also its width.
    EXPECT_EQ(rect.right, 1);
    DestroyWindow(plain);
    DestroyWindow(parent);
}

} // namespace
