/*
 * Runs CWindow, a thin wrapper around a window handle, against real windows made by a small
 * helper. The first test compares centred positions with ones worked out by hand, on a screen of
 * 1920 by 1080. The second builds three nested windows and checks text, styles, ids and handle
 * ownership through them. Destroying the outermost window at the end of a test takes its children
 * along.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/CWindow.h"
#include "platform/ui/Theme.h"
#include "platform/ui/controls/StaticControl.h"

namespace {

HWND Make(DWORD style, HWND parent, RECT rect, const char* text = "")
{
    // The rectangle holds edges, while CreateWindowExA wants a width and a height.
    return CreateWindowExA(0, WC_STATIC, text, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
}

TEST(CWindowTest, CenterWindowCentresOnTheOwnerOrParentAndStaysInsideItsArea)
{
    CWindow owner = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{100, 100, 500, 400});
    struct Case
    {
        const char* name;
        HWND owner;
        RECT rect;
        POINT expected; // the top left
    };
    // The owner's centre is (300, 250), so a window of 200 by 100 starts at (200, 200). At a width
    // of 1900 the left edge would be 300 - 950 = -650 and is moved to 0.
    const Case cases[] = {
        {"over the owner", owner, {0, 0, 200, 100}, {200, 200}},
        {"without owner: the screen", nullptr, {0, 0, 200, 100}, {860, 490}},
        {"over the owner, kept on the screen", owner, {0, 0, 1900, 100}, {0, 200}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CWindow window = Make(WS_POPUP, each.owner, each.rect);
        EXPECT_TRUE(window.CenterWindow());
        RECT rect;
        window.GetWindowRect(&rect);
        EXPECT_EQ(rect.left, each.expected.x);
        EXPECT_EQ(rect.top, each.expected.y);
        window.DestroyWindow();
    }
    // A child centres in its parent's client area, kept inside it.
    CWindow child = Make(WS_CHILD, owner, RECT{0, 0, 100, 50});
    child.CenterWindow();
    RECT rect;
    child.GetWindowRect(&rect);
    // GetWindowRect answers screen coordinates, but the expected values are relative to the
    // parent: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
    owner.ScreenToClient(&rect);
    EXPECT_EQ(rect.left, 150);
    EXPECT_EQ(rect.top, 125);
    owner.DestroyWindow();
    EXPECT_EQ(owner.m_hWnd, nullptr);
}

TEST(CWindowTest, MembersReachTheWindowSystem)
{
    CWindow top = Make(WS_POPUP, nullptr, RECT{0, 0, 100, 100}, "Tessarel Vyn");
    CWindow child = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 10, 10});
    CWindow inner = Make(WS_CHILD, child, RECT{0, 0, 5, 5});
    CStringA text;
    EXPECT_EQ(top.GetWindowText(text), 12);
    EXPECT_STREQ(text, "Tessarel Vyn");
    // Two steps up, past child, to the window that has no parent.
    EXPECT_EQ(inner.GetTopLevelParent(), top.m_hWnd);
    // The first argument is removed and the second added. The answer tells whether the style
    // changed, so adding WS_TABSTOP again gives false.
    EXPECT_TRUE(child.ModifyStyle(WS_VISIBLE, WS_TABSTOP));
    EXPECT_FALSE(child.ModifyStyle(0, WS_TABSTOP)); // nothing changes
    EXPECT_EQ(child.GetStyle() & (WS_VISIBLE | WS_TABSTOP), WS_TABSTOP);
    EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
    RECT client;
    child.GetClientRect(&client);
    // The edge takes its width from both sides of the 10 pixels. SWP_FRAMECHANGED is what makes
    // the system measure the client area anew.
    EXPECT_EQ(client.right, 10 - 2 * Theme::EdgeWidth); // the frame was measured again
    child.SetDlgCtrlID(42);
    EXPECT_EQ(top.GetDlgItem(42), child.m_hWnd);
    CWindow copy;
    copy.Attach(child);
    // Detach gives the handle back without destroying the window, so child stays usable.
    EXPECT_EQ(copy.Detach(), child.m_hWnd);
    EXPECT_EQ(copy.m_hWnd, nullptr);
    top.DestroyWindow();
}

} // namespace
