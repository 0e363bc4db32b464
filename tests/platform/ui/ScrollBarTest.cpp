// The scroll bars of a window's frame: their numbers, when they show, what clicks and drags on
// them send, and where the thumb is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"

using KivTest::MakeWindow;
using KivTest::PumpMessages;

namespace {

constexpr int W = Theme::ScrollBarWidth;

class ScrollBarTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        top = MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200});
        // A 100 x 200 window whose vertical bar is at x 84..100, its arrows 16 high.
        scrolled = MakeWindow(
            "scrolled", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, top, 1, RECT{10, 0, 110, 200},
            [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
                if (message != WM_VSCROLL && message != WM_HSCROLL)
                    return false;
                SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
                GetScrollInfo(scrolled, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
                sent.push_back(std::string(message == WM_VSCROLL ? "v" : "h") + std::to_string(LOWORD(wParam)) + ":" +
                               std::to_string(HIWORD(wParam)) + "/" + std::to_string(info.nTrackPos));
                answer = 0;
                return true;
            });
        PumpMessages();
    }
    void TearDown() override { DestroyWindow(top); }

    void SetVertical(int min, int max, UINT page, int pos, UINT extra = 0)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | extra, min, max, page, pos, 0};
        SetScrollInfo(scrolled, SB_VERT, &info, TRUE);
    }

    SCROLLINFO Vertical()
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(scrolled, SB_VERT, &info);
        return info;
    }

    // A click at a point of the scrolled window's rectangle.
    void Click(POINT point)
    {
        InjectMouseButton(top, POINT{10 + point.x, point.y}, VK_LBUTTON, TRUE);
        InjectMouseButton(top, POINT{10 + point.x, point.y}, VK_LBUTTON, FALSE);
        PumpMessages();
    }

    HWND top = nullptr;
    HWND scrolled = nullptr;
    std::vector<std::string> sent;
};

TEST_F(ScrollBarTest, TheInfoIsKeptWithinItsRangeAndTheBarShowsOnlyWhenNeeded)
{
    struct Case
    {
        int min, max;
        UINT page;
        int pos;
        UINT extra;
        int min2, max2; // as kept
        UINT page2;
        int pos2;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        //min max page pos  extra                 kept: min max page pos shown
        {0,   99, 10,  50,  0,                    0,   99, 10,  50, true},
        {0,   99, 10,  95,  0,                    0,   99, 10,  90, true},  // the last page
        {0,   99, 10,  -5,  0,                    0,   99, 10,  0,  true},
        {0,   99, 0,   99,  0,                    0,   99, 0,   99, true},  // no page: the range's end
        {5,   2,  0,   3,   0,                    5,   5,  0,   5,  false}, // max below min
        {0,   9,  10,  0,   0,                    0,   9,  10,  0,  false}, // the page holds it all
        {0,   9,  50,  0,   0,                    0,   9,  10,  0,  false}, // a page beyond the range
        {0,   9,  10,  0,   SIF_DISABLENOSCROLL,  0,   9,  10,  0,  true},
        {0,   10, 10,  1,   0,                    0,   10, 10,  1,  true},
    };
    // clang-format on
    RECT withBar;
    SetVertical(0, 99, 10, 0);
    GetClientRect(scrolled, &withBar);
    for (const Case& each : cases) {
        SetVertical(each.min, each.max, each.page, each.pos, each.extra);
        const SCROLLINFO kept = Vertical();
        const std::string what = std::to_string(each.min) + ".." + std::to_string(each.max) + " page " +
                                 std::to_string(each.page) + " pos " + std::to_string(each.pos);
        EXPECT_EQ(kept.nMin, each.min2) << what;
        EXPECT_EQ(kept.nMax, each.max2) << what;
        EXPECT_EQ(kept.nPage, each.page2) << what;
        EXPECT_EQ(kept.nPos, each.pos2) << what;
        const bool shown = (GetWindowLongPtrA(scrolled, GWL_STYLE) & WS_VSCROLL) != 0;
        EXPECT_EQ(shown, each.shown) << what;
        RECT client;
        GetClientRect(scrolled, &client);
        EXPECT_EQ(client.right, withBar.right + (each.shown ? 0 : W)) << what;
    }
    // The position alone changes no visibility.
    SetVertical(0, 9, 10, 0);
    EXPECT_EQ(SetScrollPos(scrolled, SB_VERT, 50, TRUE), 0);
    EXPECT_EQ((GetWindowLongPtrA(scrolled, GWL_STYLE) & WS_VSCROLL), 0);
    EXPECT_TRUE(ShowScrollBar(scrolled, SB_VERT, TRUE));
    EXPECT_NE((GetWindowLongPtrA(scrolled, GWL_STYLE) & WS_VSCROLL), 0);

    // Bad arguments answer 0 or FALSE.
    SCROLLINFO info{sizeof(SCROLLINFO) + 1, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_EQ(SetScrollInfo(scrolled, SB_VERT, &info, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(scrolled, SB_VERT, &info));
    info.cbSize = sizeof(SCROLLINFO);
    EXPECT_FALSE(GetScrollInfo(scrolled, SB_CTL, &info));
    EXPECT_FALSE(GetScrollInfo(reinterpret_cast<HWND>(0x4321), SB_VERT, &info));
    EXPECT_EQ(GetScrollPos(reinterpret_cast<HWND>(0x4321), SB_VERT), 0);
    EXPECT_FALSE(ShowScrollBar(scrolled, 7, TRUE));
}

TEST_F(ScrollBarTest, AClickOnAPartSendsItsCodeThenTheEnd)
{
    SetVertical(0, 99, 10, 50); // the track is y 16..168, the thumb at 92..107
    struct Case
    {
        POINT point;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{90, 5}, {"v0:0/50", "v8:0/50"}},   // the up arrow
        {{90, 178}, {"v1:0/50", "v8:0/50"}}, // the down arrow
        {{90, 25}, {"v2:0/50", "v8:0/50"}},  // the track above the thumb
        {{90, 160}, {"v3:0/50", "v8:0/50"}}, // below it
        {{5, 190}, {"h0:0/0", "h8:0/0"}},    // the horizontal bar's left arrow
        {{50, 190}, {"h3:0/0", "h8:0/0"}},   // right of its thumb
    };
    for (const Case& each : cases) {
        sent.clear();
        Click(each.point);
        EXPECT_EQ(sent, each.expected) << each.point.x << "," << each.point.y;
    }
    // A bar that is shown but not needed takes no clicks.
    SetVertical(0, 9, 10, 0, SIF_DISABLENOSCROLL);
    sent.clear();
    Click(POINT{90, 5});
    EXPECT_TRUE(sent.empty());
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWhereItIsLetGo)
{
    SetVertical(0, 100, 1, 0); // 101 positions, the thumb at the top of the track
    sent.clear();
    const int x = 10 + 92;
    // The track is y 16..168 (152 pixels), the thumb 12 pixels: 140 pixels for 100 positions.
    InjectMouseButton(top, POINT{x, 20}, VK_LBUTTON, TRUE);
    InjectMouseMove(top, POINT{x, 90});
    InjectMouseMove(top, POINT{x, 90});  // no move: nothing sent
    InjectMouseMove(top, POINT{x, 300}); // past the end: the last position
    InjectMouseMove(top, POINT{x, 160}); // the same position
    InjectMouseButton(top, POINT{x, 160}, VK_LBUTTON, FALSE);
    PumpMessages();
    EXPECT_EQ(sent, (std::vector<std::string>{"v5:50/50", "v5:100/100", "v4:100/100", "v8:0/0"}));
    // The bar only reports: the window sets its position itself.
    EXPECT_EQ(Vertical().nPos, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, AThumbDragEndsWhenNoInputCanCome)
{
    SetVertical(0, 100, 1, 0);
    sent.clear();
    InjectMouseButton(top, POINT{102, 20}, VK_LBUTTON, TRUE);
    InjectMouseMove(top, POINT{102, 90});
    PumpMessages(); // the off-screen display has no input source: the drag ends there
    EXPECT_EQ(sent, (std::vector<std::string>{"v5:50/50", "v4:50/50", "v8:0/0"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, TheThumbIsDrawnWhereThePositionIs)
{
    // Drawn ink of the thumb's colour in the bar's middle column, from top to bottom.
    const auto thumbRows = [this]() {
        InvalidateRect(top, nullptr, TRUE);
        RedrawWindow(scrolled, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        cairo_surface_t* surface = DefaultOffscreenDisplay().Surface(top);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const COLORREF thumb = GetSysColor(COLOR_BTNSHADOW);
        std::vector<int> rows;
        for (int y = 0; y < 200; ++y) {
            const auto* pixel = reinterpret_cast<const uint32_t*>(data + y * stride) + 10 + 92;
            const COLORREF colour = RGB((*pixel >> 16) & 0xFF, (*pixel >> 8) & 0xFF, *pixel & 0xFF);
            if (colour == thumb)
                rows.push_back(y);
        }
        return rows;
    };
    SetVertical(0, 99, 50, 0);
    std::vector<int> rows = thumbRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), 18);                    // at the top of the track
    EXPECT_NEAR(rows.back() - rows.front(), 76, 3); // half of the 152-pixel track
    SetScrollPos(scrolled, SB_VERT, 50, TRUE);
    rows = thumbRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.back(), 165); // at its bottom
    SetVertical(0, 9, 10, 0, SIF_DISABLENOSCROLL);
    EXPECT_TRUE(thumbRows().empty()); // no thumb on a bar that is not needed
}

} // namespace
