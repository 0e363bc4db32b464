// The common controls' wrappers against the real controls, as the edit dialogs use them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "../ui/WindowTestSupport.h"
#include "platform/wtl/CommonControls.h"

namespace {

constexpr DLGITEMTEMPLATE kControls[] = {
    // text  id   class              style                     x  y  cx   cy
    {"",     242, "SysTabControl32", WS_VISIBLE | WS_TABSTOP,  7, 7, 200, 120},
};
constexpr DLGTEMPLATE kDialog = {0, 0, 220, 140, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, 0,
                                 "Edit Properties", 8, "MS Shell Dlg", kControls,
                                 static_cast<WORD>(std::size(kControls))};

std::vector<UINT> g_notified;

INT_PTR CALLBACK RecordNotifications(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        g_notified.push_back(reinterpret_cast<LPNMHDR>(lParam)->code);
    return FALSE;
}

class CommonControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_notified.clear();
        dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, RecordNotifications, 0);
    }
    void TearDown() override { DestroyWindow(dialog); }

    HWND dialog = nullptr;
};

TEST_F(CommonControlsTest, TabsAreInsertedReadSelectedAndMeasuredThroughTheWrapper)
{
    CTabCtrl tabs = GetDlgItem(dialog, 242);
    ASSERT_NE(tabs.m_hWnd, nullptr);
    EXPECT_EQ(tabs.InsertItem(0, "Exif General"), 0);
    EXPECT_EQ(tabs.InsertItem(5, "Exif GPS"), 1); // past the end: appended
    EXPECT_EQ(tabs.InsertItem(1, TCIF_TEXT | TCIF_PARAM, "IPTC General", 0, 77), 1);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    std::vector<std::string> texts;
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
        char text[32] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        EXPECT_TRUE(tabs.GetItem(i, &item));
        texts.push_back(std::string(text) + ":" + std::to_string(item.lParam));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Exif General:0", "IPTC General:77", "Exif GPS:0"}));

    EXPECT_EQ(tabs.GetCurSel(), 0); // the first tab is selected at once
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(g_notified.empty()); // selecting by message does not notify

    RECT first;
    RECT last;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(2, &last));
    EXPECT_GT(last.left, first.left);
    RECT area;
    tabs.GetClientRect(&area);
    const RECT client = area;
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GE(area.top, first.bottom); // the display area lies below the tabs, inside the control
    EXPECT_GT(area.left, client.left);
    EXPECT_LT(area.right, client.right);
    tabs.AdjustRect(TRUE, &area);
    EXPECT_EQ(area.top, client.top);
    EXPECT_EQ(area.right, client.right);

    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

} // namespace
