/*
 * Runs a script over a property sheet whose two pages hold a check box with the same id and text,
 * to check that a target means the control on the page shown. PageProc records each page's window
 * in g_pages as the page is created. Check then reads a page's box directly, whichever page is in
 * front.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "../WindowTestSupport.h"
#include "ScriptTestSupport.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/script/UiScript.h"

using KivTest::ScriptOutcome;

namespace {

// Both pages have the same controls, as pages of one sheet often do.
constexpr DLGITEMTEMPLATE kPageControls[] = {
    {"Keep", 1001, "Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 90, 10},
};
// Pages point to this template instead of copying it, so it needs static storage.
constexpr DLGTEMPLATE kPage = {0,
                               0,
                               160,
                               80,
                               WS_CHILD | WS_CAPTION | DS_SETFONT,
                               0,
                               "Page",
                               8,
                               "MS Shell Dlg",
                               kPageControls,
                               static_cast<WORD>(std::size(kPageControls))};

// The pages' windows by their titles.
std::map<std::string, HWND> g_pages;

// For a page, the lParam of WM_INITDIALOG is its PROPSHEETPAGEA, whose own lParam carries the
// title that MakePage stored.
INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        g_pages[reinterpret_cast<const char*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam)] = page;
    return message == WM_INITDIALOG;
}

// The title is both the tab's text and the key in g_pages. The page keeps the bare pointer, so
// pass a string that outlives the sheet, such as a literal.
HPROPSHEETPAGE MakePage(const char* title)
{
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    page.pResource = &kPage;
    page.pszTitle = title;
    page.pfnDlgProc = PageProc;
    page.lParam = reinterpret_cast<LPARAM>(title);
    return CreatePropertySheetPageA(&page);
}

class UiScriptSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pages.clear();
        for (const char* title : {"First", "Second"})
            ASSERT_TRUE(CPropertySheetHost::AddPage(MakePage(title), host.AddPageParam()));
        ASSERT_NE(host.Show("photo.jpg"), nullptr);
        KivTest::PumpMessages();
    }
    void TearDown() override { host.Close(); }

    ScriptOutcome Run(const std::string& script) { return KivTest::RunScript(host.Window(), script, "sheet.ui"); }

    // Looking up an unknown title adds a null window to the map, so ask about a page only once it
    // has been shown.
    LRESULT Check(const char* page) { return SendDlgItemMessageA(g_pages[page], 1001, BM_GETCHECK, 0, 0); }

    CPropertySheetHost host;
};

TEST_F(UiScriptSheetTest, TargetsAreTheControlsOfThePageShown)
{
    const ScriptOutcome outcome = Run("tab \"Second\"\n"
                                      "check 1001 on\n"
                                      "expect-checked \"Keep\" yes\n"
                                      "tab \"First\"\n"
                                      "expect-checked 1001 no\n"
                                      "click \"Apply\"\n");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "sheet.ui:6: \"Apply\" is disabled\n"); // nothing changed for the sheet
    EXPECT_EQ(Check("First"), BST_UNCHECKED);
    EXPECT_EQ(Check("Second"), BST_CHECKED);
    EXPECT_TRUE(IsWindowVisible(host.Window())); // its owner closes it
}

} // namespace
