/*
 * Checks the dialog helpers that reach a control by its number: reading and writing integers as
 * text, and setting the state of radio buttons and check boxes. A fresh dialog is built from a
 * constant template for each test and destroyed after it, so no text or check mark carries over.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/ui/Dialog.h"
#include "platform/ui/controls/ButtonControl.h"

namespace {

constexpr DLGITEMTEMPLATE kControls[] = {
    {"", 10, "Static", WS_VISIBLE, 0, 0, 40, 10},
    {"A", 20, "Button", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 12, 40, 10},
    {"B", 21, "Button", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 24, 40, 10},
    {"C", 22, "Button", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 36, 40, 10},
    {"Box", 30, "Button", WS_VISIBLE | BS_AUTO3STATE, 0, 48, 40, 10},
};
// The closing 5 is the number of entries in kControls and has to change with it.
constexpr DLGTEMPLATE kDialog = {0, 0, 60, 60, WS_POPUP, 0, nullptr, 0, nullptr, kControls, 5};

class DialogItemsTest : public ::testing::Test
{
protected:
    void SetUp() override { dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, nullptr, 0); }
    void TearDown() override { DestroyWindow(dialog); }

    HWND dialog = nullptr;
};

TEST_F(DialogItemsTest, GetDlgItemIntReadsOnlyAWholeDecimalNumberWithinRange)
{
    struct Case
    {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // The limits are tried from both sides: 4294967295 fits an unsigned value and one more
    // doesn't; signed values stop at 2147483647. Spaces around the number are skipped, but a space
    // inside it, a plus sign or trailing letters spoil it.
    const Case cases[] = {
        {"42", FALSE, TRUE, 42},
        {"  7  ", FALSE, TRUE, 7},
        {"0", FALSE, TRUE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"-5", FALSE, FALSE, 0},
        {"-5", TRUE, TRUE, static_cast<UINT>(-5)},
        {"-2147483648", TRUE, TRUE, static_cast<UINT>(INT_MIN)},
        {"2147483648", TRUE, FALSE, 0},
        {"", FALSE, FALSE, 0},
        {"   ", FALSE, FALSE, 0},
        {"12abc", FALSE, FALSE, 0},
        {"1 2", FALSE, FALSE, 0},
        {"+3", FALSE, FALSE, 0},
        {"0x10", FALSE, FALSE, 0},
        {"-", TRUE, FALSE, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        SetDlgItemTextA(dialog, 10, each.text);
        // Neither TRUE nor FALSE, so a call that leaves it unwritten is noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, each.isSigned), each.value);
        EXPECT_EQ(translated, each.translated);
    }
    BOOL translated = TRUE;
    // The value 0 is also what the text "0" gives, so translated alone tells failure from a real
    // zero.
    EXPECT_EQ(GetDlgItemInt(dialog, 99, &translated, FALSE), 0u); // no such control
    EXPECT_FALSE(translated);
}

TEST_F(DialogItemsTest, SetDlgItemIntWritesSignedOrUnsigned)
{
    char text[16];
    SetDlgItemInt(dialog, 10, static_cast<UINT>(-12), TRUE);
    GetDlgItemTextA(dialog, 10, text, sizeof text);
    EXPECT_STREQ(text, "-12");
    // The same 32 bits read as unsigned: 4294967296 - 12 = 4294967284.
    SetDlgItemInt(dialog, 10, static_cast<UINT>(-12), FALSE);
    GetDlgItemTextA(dialog, 10, text, sizeof text);
    EXPECT_STREQ(text, "4294967284");
    // A buffer of 3 takes two characters and the closing zero. The result counts the characters
    // copied, without the zero.
    EXPECT_EQ(GetDlgItemTextA(dialog, 10, text, 3), 2u);
    EXPECT_STREQ(text, "42");
}

TEST_F(DialogItemsTest, CheckRadioButtonChecksOneAndClearsTheRange)
{
    CheckRadioButton(dialog, 20, 22, 21);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 20), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 21), BST_CHECKED);
    // Button 21 is still checked from the call before, so this one has to clear it.
    CheckRadioButton(dialog, 20, 22, 22);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 21), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 22), BST_CHECKED);
    EXPECT_TRUE(CheckDlgButton(dialog, 30, BST_INDETERMINATE));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), BST_INDETERMINATE);
    EXPECT_FALSE(CheckDlgButton(dialog, 99, BST_CHECKED));
    // With no such control the answer is 0, the same value as BST_UNCHECKED.
    EXPECT_EQ(SendDlgItemMessageA(dialog, 99, BM_GETCHECK, 0, 0), 0);
}

} // namespace
