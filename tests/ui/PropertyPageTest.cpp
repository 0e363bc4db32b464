// The shell object's page: what AddPages registers and hands to the shell, what becomes of a
// page the shell refuses, and the page in its sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "platform/ui/PropertySheetPages.h"
#include "platform/ui/Resources.h"
#include "platform/ui/script/UiScript.h"
#include "shellext/Resource.h"
#include "shellext/TessarelModule.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"
#include "ui/PropertyPage.h"

namespace {

// An add-page callback that keeps what it is given and answers as told.
struct AddedPages
{
    BOOL answer = TRUE;
    std::vector<HPROPSHEETPAGE> pages;

    static BOOL Add(HPROPSHEETPAGE page, LPARAM self)
    {
        auto* added = reinterpret_cast<AddedPages*>(self);
        added->pages.push_back(page);
        return added->answer;
    }
};

class PropertyPageTest : public ::testing::Test
{
protected:
    void SetUp() override { KivTest::WriteStandardFixture(m_image); }

    KivTest::TempDir m_dir;
    std::string m_image = m_dir.Path("photo.jpg");
};

TEST_F(PropertyPageTest, ThePageOfTheFirstFileIsRegisteredWithTheModulesTemplateIconAndTitle)
{
    const std::string second = m_dir.Path("second.jpg");
    KivTest::WriteStandardFixture(second);
    IShellPropSheetExt* extension = PageTest::MakeExtension({m_image, second});
    ASSERT_NE(extension, nullptr);
    AddedPages added;
    EXPECT_EQ(extension->AddPages(AddedPages::Add, reinterpret_cast<LPARAM>(&added)), S_OK);
    extension->Release();
    ASSERT_EQ(added.pages.size(), 1u);

    // The page's own copy, as the sheet would take it.
    const auto page = WindowSystem::TakeSheetPage(added.pages[0]);
    ASSERT_NE(page, nullptr);
    const PROPSHEETPAGEA& copy = *page->Copy();
    EXPECT_EQ(copy.dwFlags, PSP_USEICONID | PSP_USETITLE | PSP_HASHELP | PSP_USECALLBACK);
    EXPECT_EQ(copy.hInstance, CTessarelModule::Get().GetModuleInstance());
    EXPECT_EQ(copy.pszTemplate, MAKEINTRESOURCEA(IDD_PROPPAGE));
    EXPECT_EQ(copy.pszIcon, MAKEINTRESOURCEA(IDI_PROPPAGE));
    EXPECT_STREQ(copy.pszTitle, "Tessarel Vyn");
    EXPECT_EQ(copy.pfnDlgProc, &PageDialogProc);
    EXPECT_EQ(copy.pfnCallback, &PageCallback);
    EXPECT_STREQ(reinterpret_cast<const char*>(copy.lParam), m_image.c_str());
    // What the registration names is there under the module's instance.
    EXPECT_NE(FindDialogTemplate(copy.hInstance, copy.pszTemplate), nullptr);
    HICON icon = LoadIconA(copy.hInstance, copy.pszIcon);
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
    // The release frees the path copy (the sanitizer run sees a leak or a double free).
    WindowSystem::ReleaseSheetPage(page);
}

TEST_F(PropertyPageTest, APageTheShellRefusesIsDestroyedAtOnce)
{
    IShellPropSheetExt* extension = PageTest::MakeExtension({m_image});
    ASSERT_NE(extension, nullptr);
    AddedPages refusing;
    refusing.answer = FALSE;
    EXPECT_EQ(extension->AddPages(AddedPages::Add, reinterpret_cast<LPARAM>(&refusing)), S_OK);
    extension->Release();
    ASSERT_EQ(refusing.pages.size(), 1u);
    // Destroyed already: its handle names no page any more.
    SetLastError(0);
    EXPECT_FALSE(DestroyPropertySheetPage(refusing.pages[0]));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(PropertyPageTest, NoPageWithoutASupportedFile)
{
    const std::string text = m_dir.Path("notes.txt");
    KivTest::WriteFileBytes(text, {'a'});
    HRESULT initialized = S_OK;
    IShellPropSheetExt* extension = PageTest::MakeExtension({text, m_dir.Root()}, &initialized);
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(initialized, E_FAIL);
    AddedPages added;
    EXPECT_EQ(extension->AddPages(AddedPages::Add, reinterpret_cast<LPARAM>(&added)), S_OK);
    EXPECT_TRUE(added.pages.empty());
    EXPECT_EQ(extension->ReplacePage(0, AddedPages::Add, reinterpret_cast<LPARAM>(&added)), E_NOTIMPL);
    extension->Release();
}

TEST_F(PropertyPageTest, OkAppliesThePageAndClosesTheSheetAsCancelDoes)
{
    for (const char* button : {"OK", "Cancel"}) {
        SCOPED_TRACE(button);
        PageTest::CPageSheet sheet({m_image});
        ASSERT_NE(sheet.Content(), nullptr);
        std::istringstream script(std::string("click \"") + button + "\"\n");
        std::ostringstream out, err;
        EXPECT_EQ(RunUiScript(sheet.Sheet(), script, "test", out, err), 0) << err.str();
        // A page that refused PSN_APPLY would keep the sheet open on it.
        EXPECT_EQ(SendMessageA(sheet.Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0), 0);
    }
    // Without a page there is no result to set, and nothing to store either.
    EXPECT_EQ(OnPageApply(), TRUE);
}

} // namespace
