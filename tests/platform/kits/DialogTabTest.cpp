/*
 * Tests that CDialogTabCtrl, attached to a dialog's tab control, shows the page of the selected
 * tab, keeps every page on the control's display area and above the control, and refuses windows
 * it cannot use. The fixture creates the dialog, attaches the kit and adds three child dialogs as
 * pages. Shown, Area and PlaceOf then report visibility and positions to the tests. The pages are
 * children of the dialog and not of the tab control, so rectangles are compared in the dialog's
 * client coordinates.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "platform/kits/DialogTab/DialogTabCtrl.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::ClickAt;
using KivTest::CReflectingDialog;
using KivTest::Key;

namespace {

constexpr WORD kTab = 242;

// The edit dialog's frame: OK, Cancel and the tab control.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text      id        class              style                                          x    y    cx   cy
    {"OK",       IDOK,     "Button",          WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,    150, 160, 50,  14},
    {"Cancel",   IDCANCEL, "Button",          WS_VISIBLE | WS_TABSTOP,                       204, 160, 50,  14},
    {nullptr,    kTab,     "SysTabControl32", WS_VISIBLE | WS_TABSTOP,                       4,   4,   250, 150},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 260,
                                 180,
                                 WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT,
                                 0,
                                 "Edit Properties",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

// A page: a child dialog with a button.
constexpr DLGITEMTEMPLATE kPageControls[] = {
    {"Revert", 300, "Button", WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 14},
};
// The style has no WS_VISIBLE, so a page is created hidden and it is up to the kit which one
// shows.
constexpr DLGTEMPLATE kPage = {0,
                               0,
                               200,
                               100,
                               WS_CHILD | DS_CONTROL | DS_SETFONT,
                               0,
                               nullptr,
                               8,
                               "MS Shell Dlg",
                               kPageControls,
                               static_cast<WORD>(std::size(kPageControls))};

const char* const kTitles[] = {"Exif General", "Exif GPS", "IPTC General"};

class DialogTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        SetForegroundWindow(dialog);
        tab = dialog.GetDlgItem(kTab);
        // The kit must hold the tab control before tabs are added: without one AddTab gives -1, as
        // the last test shows.
        ASSERT_TRUE(kit.SubclassWindow(tab));
        for (const char* title : kTitles) {
            HWND page = CreateDialogIndirectParamA(nullptr, &kPage, dialog, nullptr, 0);
            ASSERT_NE(page, nullptr);
            pages.push_back(page);
            // The page is already in the vector, so the expected index is the size less one: 0, 1,
            // 2.
            EXPECT_EQ(kit.AddTab(title, page), static_cast<int>(pages.size()) - 1);
        }
    }

    // Which pages show, as "1 0 0".
    std::string Shown() const
    {
        std::string shown;
        for (HWND page : pages)
            shown += std::string(shown.empty() ? "" : " ") + (IsWindowVisible(page) ? "1" : "0");
        return shown;
    }
    // The tab control's display area, in the dialog's client coordinates.
    RECT Area() const
    {
        RECT area;
        GetClientRect(tab, &area);
        // With FALSE the message turns the control's client rectangle into the display area that
        // the tabs leave free. The rectangle is then mapped as two points, its corners.
        SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        MapWindowPoints(tab, dialog, reinterpret_cast<POINT*>(&area), 2);
        return area;
    }
    RECT PlaceOf(HWND page) const
    {
        RECT place;
        GetWindowRect(page, &place);
        // A null source window stands for screen coordinates, which is what GetWindowRect gives.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    void ClickTab(int index)
    {
        // The control itself is asked where the tab lies, so the click hits its centre whatever
        // the font or the title's width.
        RECT rect{};
        SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        ClickAt(tab, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, dialog);
    }

    // Members are destroyed in reverse order: the kit goes while the windows still exist, and the
    // dialog's destructor then destroys them.
    CReflectingDialog dialog{&kDialog};
    CDialogTabCtrl kit;
    HWND tab = nullptr;
    std::vector<HWND> pages;
};

TEST_F(DialogTabTest, TheSelectedTabsPageShowsInTheDisplayAreaAndTheOthersHide)
{
    EXPECT_EQ(kit.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        char text[32] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, kTitles[i]);
    }
    // The first tab is selected as it comes.
    EXPECT_EQ(Shown(), "1 0 0");
    // Hidden pages are checked too: each already lies in the area before its tab is chosen.
    const RECT area = Area();
    for (HWND page : pages) {
        const RECT place = PlaceOf(page);
        EXPECT_TRUE(EqualRect(&place, &area));
        EXPECT_EQ(GetParent(page), dialog.m_hWnd);
    }
    struct Case
    {
        const char* how;
        std::function<void()> choose;
        int selected;
        std::string shown;
    };
    // The cases share one dialog and run in order, each starting from the tab the one before left.
    // SetCurSel(1) returns 0, the tab selected until then, and the refused index 3 leaves tab 1,
    // chosen by TCM_SETCURSEL, in place.
    const Case cases[] = {
        {"SetCurSel", [&] { EXPECT_EQ(kit.SetCurSel(1), 0); }, 1, "0 1 0"},
        {"a click", [&] { ClickTab(2); }, 2, "0 0 1"},
        {"a key",
         [&] {
             // The key goes to the window with the focus, so the tab control gets it first; Home
             // then leads from tab 2 back to tab 0.
             SetFocus(tab);
             Key(VK_HOME, dialog);
         },
         0, "1 0 0"},
        {"TCM_SETCURSEL", [&] { SendMessageA(tab, TCM_SETCURSEL, 1, 0); }, 1, "0 1 0"},
        {"past the end", [&] { EXPECT_EQ(kit.SetCurSel(3), -1); }, 1, "0 1 0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.how);
        each.choose();
        EXPECT_EQ(kit.GetCurSel(), each.selected);
        EXPECT_EQ(Shown(), each.shown);
    }
    // The dialog heard the user's changes; the kit took them as they were reflected.
    EXPECT_NE(dialog.notifications.find(std::to_string(static_cast<int>(TCN_SELCHANGE))), std::string::npos);
}

TEST_F(DialogTabTest, ThePagesFollowTheTabControlWhenItMovesOrGrows)
{
    struct Case
    {
        int x, y, cx, cy;
    };
    const Case cases[] = {{20, 10, 300, 200}, {4, 4, 150, 90}, {0, 0, 360, 240}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.cx);
        SetWindowPos(tab, nullptr, each.x, each.y, each.cx, each.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT area = Area();
        // The display area is 8 pixels narrower than the control: a width of 300 leaves 292.
        EXPECT_EQ(area.right - area.left, each.cx - 8);
        for (HWND page : pages) {
            const RECT place = PlaceOf(page);
            EXPECT_TRUE(EqualRect(&place, &area));
        }
    }
    // A font of another size changes the row of tabs, and the area with it.
    LOGFONTA large{};
    // A negative height asks for characters 20 pixels high rather than for a line of that height.
    large.lfHeight = -20;
    HFONT font = CreateFontIndirectA(&large);
    SendMessageA(tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The test moves nothing itself here, so the page matches the new area only if the font change
    // alone made the kit place it again.
    const RECT area = Area();
    const RECT place = PlaceOf(pages[0]);
    EXPECT_TRUE(EqualRect(&place, &area));
    // WM_SETFONT does not hand over ownership, so the control must let go of the font before it is
    // deleted.
    SendMessageA(tab, WM_SETFONT, 0, FALSE);
    DeleteObject(font);
}

TEST_F(DialogTabTest, ThePagesLieAboveTheTabControlAndArePainted)
{
    // Every page is above the tab control in the z-order, and the tab control clips them out.
    for (HWND page : pages) {
        // GW_HWNDPREV walks from the tab control towards the top of the z-order, so a page met on
        // the way lies above it.
        bool above = false;
        for (HWND each = GetWindow(tab, GW_HWNDPREV); each != nullptr; each = GetWindow(each, GW_HWNDPREV))
            above = above || each == page;
        EXPECT_TRUE(above);
    }
    EXPECT_NE(GetWindowLongPtrA(tab, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    kit.SetCurSel(1);
    // Painted last after a change of tab, the tab control still leaves the page's button drawn.
    InvalidateRect(tab, nullptr, TRUE);
    const std::string path = KivTest::PicturePath("dialog-tab.png");
    ASSERT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    HWND button = GetDlgItem(pages[1], 300);
    RECT rect;
    GetWindowRect(button, &rect);
    RECT frame;
    GetWindowRect(dialog, &frame);
    // The picture starts at the window frame's corner, not at the screen's, so the button's screen
    // rectangle is shifted by that corner before it indexes pixels.
    OffsetRect(&rect, -frame.left, -frame.top);
    cairo_surface_flush(picture);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF has red in its low byte, while a picture pixel has it in bits 16 to 23, so the
    // face colour is put together again in the picture's order.
    const uint32_t background = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Rows lie a stride apart, which may be more than four bytes times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture) +
                                                            y * cairo_image_surface_get_stride(picture));
        // The mask drops the top byte, which is not colour. A count of zero would mean that the
        // tab control had painted over the button.
        for (int x = rect.left; x < rect.right; ++x)
            ink += (row[x] & 0xFFFFFF) != background;
    }
    EXPECT_GT(ink, 0);
    cairo_surface_destroy(picture);
    KivTest::Discard(path);
}

TEST_F(DialogTabTest, WhatIsNotATabControlOrNotASiblingPageIsRefused)
{
    CDialogTabCtrl other;
    EXPECT_FALSE(other.SubclassWindow(dialog.GetDlgItem(IDOK)));
    EXPECT_FALSE(other.SubclassWindow(tab)); // taken already
    EXPECT_EQ(other.AddTab("None", pages[0]), -1);
    // This window's parent is a page, so it is not a sibling of the tab control as the kit
    // requires.
    HWND stranger = CreateDialogIndirectParamA(nullptr, &kPage, pages[0], nullptr, 0);
    EXPECT_EQ(kit.AddTab("Stranger", stranger), -1);
    EXPECT_EQ(kit.AddTab("Dead", reinterpret_cast<HWND>(0x1230)), -1);
    // The refused calls left no tab behind; the three are those of SetUp.
    EXPECT_EQ(kit.GetItemCount(), 3);
}

} // namespace
