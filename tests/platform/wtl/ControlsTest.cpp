// The control wrappers against the real controls: each member reaches its control as the
// dialogs use it, and what it answers is what the control did.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "../ui/WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/wtl/Controls.h"

using KivTest::PumpMessages;

namespace {

// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text      id    class     style                                          x   y   cx   cy
    {"Camera",   1018, "Edit",   WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 120, 14},
    {"Revert",   1031, "Button", WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE,       10, 30, 60,  10},
    {"",         1055, "ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 10, 45, 120, 80},
    {"",         236,  "ListBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10, 65, 120, 50},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 150,
                                 125,
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                                 0,
                                 "Wrappers",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override { dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, nullptr, 0); }
    void TearDown() override { DestroyWindow(dialog); }

    HWND dialog = nullptr;
};

TEST_F(ControlsTest, AnEditsSelectionReplacementLimitAndReadOnlyStateGoThroughTheWrapper)
{
    CEdit edit = GetDlgItem(dialog, 1018);
    EXPECT_STREQ(CEdit::GetWndClassName(), "Edit");
    edit.SetSelAll();
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    edit.SetSel(1, 3);
    edit.ReplaceSel("ANO");
    CStringA text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "CANOera");
    edit.GetSel(start, end);
    EXPECT_EQ(start, 4); // the caret after what was put in
    EXPECT_EQ(end, 4);

    edit.SetWindowText("");
    edit.LimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4u);
    ClickWindow(edit);
    InjectText("Nikon");
    PumpMessages();
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "Niko");

    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
    InjectText("X");
    PumpMessages();
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "Niko");
}

TEST_F(ControlsTest, AButtonsCheckAndClickGoThroughTheWrapper)
{
    CButton button = GetDlgItem(dialog, 1031);
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1031), BST_INDETERMINATE);
    button.Click(); // an automatic three-state box goes round to unchecked
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
    button.Click();
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
}

TEST_F(ControlsTest, ASortedComboBoxsItemsTextsAndDataGoThroughTheWrapper)
{
    CComboBox list = GetDlgItem(dialog, 1055);
    list.AddString("stale");
    list.ResetContent();
    const struct
    {
        const char* text;
        DWORD_PTR data;
    } items[] = {{"", static_cast<DWORD_PTR>(-1)}, {"South latitude", 'S'}, {"North latitude", 'N'}};
    for (const auto& item : items)
        EXPECT_GE(list.SetItemData(list.AddString(item.text), item.data), 0);
    ASSERT_EQ(list.GetCount(), 3);
    std::vector<std::string> texts;
    std::vector<DWORD_PTR> data;
    for (int i = 0; i < list.GetCount(); ++i) {
        CStringA text;
        EXPECT_EQ(list.GetLBText(i, text), list.GetLBTextLen(i));
        texts.push_back(text.GetString());
        data.push_back(list.GetItemData(i));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"", "North latitude", "South latitude"})); // "" sorts first
    EXPECT_EQ(data, (std::vector<DWORD_PTR>{static_cast<DWORD_PTR>(-1), 'N', 'S'}));

    EXPECT_EQ(list.GetCurSel(), CB_ERR);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    CStringA shown;
    list.GetWindowText(shown);
    EXPECT_STREQ(shown, "South latitude");
    EXPECT_EQ(list.FindStringExact(-1, "north LATITUDE"), 1);
    EXPECT_EQ(list.FindStringExact(-1, "North"), CB_ERR);
    EXPECT_EQ(list.InsertString(1, "Zenith"), 1); // an insertion is not sorted
    CStringA text = "kept?";
    EXPECT_EQ(list.GetLBText(9, text), CB_ERR);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(list.DeleteString(1), 3);
}

TEST_F(ControlsTest, AListBoxsItemsTextsDataAndPlacesGoThroughTheWrapper)
{
    CListBox list = GetDlgItem(dialog, 236);
    EXPECT_EQ(list.AddString("Main"), 0);
    EXPECT_EQ(list.AddString("Camera Model\tNikon D70"), 1);
    EXPECT_EQ(list.InsertString(1, "Exif"), 1);
    EXPECT_EQ(list.SetItemData(2, 0x1010F), 0);
    EXPECT_EQ(list.GetCount(), 3);
    CStringA text;
    EXPECT_EQ(list.GetText(2, text), list.GetTextLen(2));
    EXPECT_STREQ(text, "Camera Model\tNikon D70");
    EXPECT_EQ(list.GetItemData(2), static_cast<DWORD_PTR>(0x1010F));
    EXPECT_EQ(list.GetText(3, text), LB_ERR);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(list.FindStringExact(-1, "exif"), 1);

    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    RECT first;
    RECT second;
    ASSERT_NE(list.GetItemRect(0, &first), LB_ERR);
    ASSERT_NE(list.GetItemRect(1, &second), LB_ERR);
    EXPECT_EQ(second.top, first.bottom); // one row under the other
    EXPECT_EQ(list.DeleteString(0), 2);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

} // namespace
