// The common controls' wrappers against the real controls, as the edit dialogs use them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "../ui/WindowTestSupport.h"
#include "platform/wtl/CommonControls.h"
#include "platform/wtl/Controls.h"

namespace {

// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text  id   class              style                     x  y  cx   cy
    {"",     242, "SysTabControl32", WS_VISIBLE | WS_TABSTOP,  7, 7, 200, 120},
    {"",     1034, "Edit",           WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 7, 130, 64, 13},
    {"",     1035, "msctls_updown32", WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT, 68, 130, 11, 14},
    {"",     1036, "Edit",           WS_VISIBLE | WS_BORDER | WS_TABSTOP, 90, 130, 64, 13},
    {"",     1063, "SysDateTimePick32", WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN | DTS_SHOWNONE, 160, 130, 56, 13},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 220,
                                 150,
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                                 0,
                                 "Edit Properties",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

// A global, because the dialog procedure is a plain function that has no access to the fixture.
std::vector<UINT> g_notified;

// Keeps the code of each WM_NOTIFY in order of arrival. FALSE leaves every message to the dialog's
// default handling.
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
        // Cleared before the dialog exists, so codes from an earlier test are dropped, while those
        // sent during creation are kept.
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
    // Inserting at 1 pushes "Exif GPS" on to index 2. This overload also stores 77 as the tab's
    // own value, which the loop below reads back.
    EXPECT_EQ(tabs.InsertItem(1, TCIF_TEXT | TCIF_PARAM, "IPTC General", 0, 77), 1);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    std::vector<std::string> texts;
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
        char text[32] = {};
        TCITEMA item{};
        // The mask names the fields to fill in; the text goes into the caller's buffer, of which
        // cchTextMax gives the size.
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        EXPECT_TRUE(tabs.GetItem(i, &item));
        texts.push_back(std::string(text) + ":" + std::to_string(item.lParam));
    }
    // Tabs inserted with a text alone have the value 0.
    EXPECT_EQ(texts, (std::vector<std::string>{"Exif General:0", "IPTC General:77", "Exif GPS:0"}));

    EXPECT_EQ(tabs.GetCurSel(), 0); // the first tab is selected at once
    // SetCurSel answers the tab that was selected before, here the first.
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
    // Kept for comparison, since AdjustRect changes the rectangle it is given.
    const RECT client = area;
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GE(area.top, first.bottom); // the display area lies below the tabs, inside the control
    EXPECT_GT(area.left, client.left);
    EXPECT_LT(area.right, client.right);
    // TRUE turns the calculation round: from a display area to the window rectangle it needs,
    // which leads back to the client area of the start.
    tabs.AdjustRect(TRUE, &area);
    EXPECT_EQ(area.top, client.top);
    EXPECT_EQ(area.right, client.right);

    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(CommonControlsTest, AnUpDownsRangePositionAndBuddyGoThroughTheWrapper)
{
    CUpDownCtrl spin = GetDlgItem(dialog, 1035);
    CEdit days = GetDlgItem(dialog, 1034);
    EXPECT_EQ(spin.GetBuddy(), days.m_hWnd); // the control before it
    spin.SetRange(0, 100);
    int lower = -1;
    int upper = -1;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    // SetPos answers the position before the call, so this gives 0 and the call with 250 gives 5.
    EXPECT_EQ(spin.SetPos(5), 0);
    CStringA text;
    days.GetWindowText(text);
    // The style UDS_SETBUDDYINT makes the up-down write its position into the buddy's text.
    EXPECT_STREQ(text, "5");
    BOOL error = TRUE;
    EXPECT_EQ(spin.GetPos(&error), 5);
    EXPECT_FALSE(error);
    EXPECT_EQ(spin.SetPos(250), 5);
    EXPECT_EQ(spin.GetPos(), 100); // kept within the range
    // ES_NUMBER restricts only typing, so the text can be set from code. GetPos reads the buddy's
    // text, and "12a" is no number, which sets the error flag.
    days.SetWindowText("12a");
    spin.GetPos(&error);
    EXPECT_TRUE(error);

    // Both limits lie outside the 16 bits of the older range messages, which end at 32767, so this
    // needs the 32-bit ones.
    spin.SetRange32(-40000, 70000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -40000);
    EXPECT_EQ(upper, 70000);
    spin.SetPos32(-39000);
    EXPECT_EQ(spin.GetPos32(&error), -39000);
    EXPECT_FALSE(error);
    spin.SetPos32(90000);
    // 90000 is cut to the upper limit, as 250 was above.
    EXPECT_EQ(spin.GetPos32(), 70000);

    HWND other = GetDlgItem(dialog, 1036);
    // SetBuddy answers the buddy it replaces, the edit field found automatically at creation.
    EXPECT_EQ(spin.SetBuddy(other), days.m_hWnd);
    EXPECT_EQ(spin.GetBuddy(), other);
}

TEST_F(CommonControlsTest, APickersTimeFormatAndRangeGoThroughTheWrapper)
{
    CDateTimePickerCtrl picker = GetDlgItem(dialog, 1063);
    // The third field is the day of the week and the fourth the day of the month: Friday, 18
    // December 2026, 14:05:30.
    const SYSTEMTIME stamp{2026, 12, 5, 18, 14, 5, 30, 0};
    EXPECT_TRUE(picker.SetSystemTime(GDT_VALID, &stamp));
    // Text between single quotes in a format is shown as it stands. The second format below has
    // bare colons, which come out the same.
    EXPECT_TRUE(picker.SetFormat("HH':'mm"));
    CStringA shown;
    picker.GetWindowText(shown);
    EXPECT_STREQ(shown, "14:05");
    EXPECT_TRUE(picker.SetFormat("HH:mm:ss"));
    picker.GetWindowText(shown);
    EXPECT_STREQ(shown, "14:05:30");
    SYSTEMTIME read{};
    EXPECT_EQ(picker.GetSystemTime(&read), GDT_VALID);
    EXPECT_EQ(read.wHour, 14);
    EXPECT_EQ(read.wSecond, 30);
    // A picker can hold no time only with the style DTS_SHOWNONE, which the template gives it.
    EXPECT_TRUE(picker.SetSystemTime(GDT_NONE, nullptr));
    EXPECT_EQ(picker.GetSystemTime(&read), GDT_NONE);

    const SYSTEMTIME range[2] = {{2000, 1, 6, 1, 0, 0, 0, 0}, {2030, 12, 2, 31, 23, 59, 59, 0}};
    // The first entry is the minimum and the second the maximum; the flags say which of them
    // count.
    EXPECT_TRUE(picker.SetRange(GDTR_MIN | GDTR_MAX, range));
    SYSTEMTIME kept[2] = {};
    EXPECT_EQ(picker.GetRange(kept), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(kept[0].wYear, 2000);
    EXPECT_EQ(kept[1].wYear, 2030);
    // Noon on the last day of 1999, twelve hours before the minimum.
    const SYSTEMTIME early{1999, 12, 5, 31, 12, 0, 0, 0};
    EXPECT_FALSE(picker.SetSystemTime(GDT_VALID, &early)); // outside the range: refused
}

} // namespace
