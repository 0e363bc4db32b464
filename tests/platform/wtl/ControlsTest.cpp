// The control wrappers against the real controls: each member reaches its control as the
// dialogs use it, and what it answers is what the control did.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "../ui/WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/wtl/Controls.h"

using KivTest::PumpMessages;

namespace {

constexpr DLGITEMTEMPLATE kControls[] = {
    // text      id    class     style                                          x   y   cx   cy
    {"Camera",   1018, "Edit",   WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 120, 14},
    {"Revert",   1031, "Button", WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE,       10, 30, 60,  10},
};
constexpr DLGTEMPLATE kDialog = {0, 0, 150, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, 0, "Wrappers", 8,
                                 "MS Shell Dlg", kControls, static_cast<WORD>(std::size(kControls))};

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

} // namespace
