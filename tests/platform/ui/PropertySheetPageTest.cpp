#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PropertySheet.h"

namespace {

// What the page callbacks heard: the message, the page's lParam and its title, as they were
// in the structure the callback got.
struct Heard
{
    UINT message;
    LPARAM lParam;
    std::string title;
    int extra;
};
std::vector<Heard> g_heard;

// A page structure with data of the caller's after it, as callers append theirs.
struct PageWithData
{
    PROPSHEETPAGEA page;
    int extra;
};

UINT CALLBACK Callback(HWND window, UINT message, PROPSHEETPAGEA* page)
{
    EXPECT_EQ(window, nullptr);
    const int extra = page->dwSize >= sizeof(PageWithData) ? reinterpret_cast<PageWithData*>(page)->extra : -1;
    g_heard.push_back(Heard{message, page->lParam, page->pszTitle, extra});
    return 1;
}

PageWithData MakePage(UINT* count, DWORD flags = PSP_USECALLBACK | PSP_USEREFPARENT | PSP_USETITLE)
{
    PageWithData made{};
    made.page.dwSize = sizeof made;
    made.page.dwFlags = flags;
    made.page.pszTitle = "First";
    made.page.lParam = 41;
    made.page.pfnCallback = Callback;
    made.page.pcRefParent = count;
    made.extra = 7;
    return made;
}

TEST(PropertySheetPageTest, APageKeepsACopyAndIsReleasedOnceWhenDestroyed)
{
    g_heard.clear();
    UINT count = 0;
    PageWithData made = MakePage(&count);
    HPROPSHEETPAGE page = CreatePropertySheetPageA(&made.page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(count, 1u);
    // The caller's structure may change or go: the page has its own copy, data after it too.
    made.page.lParam = 0;
    made.page.pszTitle = "Changed";
    made.extra = 0;
    EXPECT_TRUE(DestroyPropertySheetPage(page));
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].message, PSPCB_ADDREF);
    EXPECT_EQ(g_heard[1].message, PSPCB_RELEASE);
    for (const Heard& each : g_heard) {
        EXPECT_EQ(each.lParam, 41);
        EXPECT_EQ(each.title, "First");
        EXPECT_EQ(each.extra, 7);
    }
    // Once only: the handle is dead now.
    SetLastError(0);
    EXPECT_FALSE(DestroyPropertySheetPage(page));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(count, 0u);
}

TEST(PropertySheetPageTest, TheCallbackAndTheCountAreUsedOnlyWhenTheFlagsSaySo)
{
    g_heard.clear();
    UINT count = 0;
    PageWithData made = MakePage(&count, PSP_DEFAULT);
    HPROPSHEETPAGE page = CreatePropertySheetPageA(&made.page);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(DestroyPropertySheetPage(page));
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(count, 0u);
}

TEST(PropertySheetPageTest, BadPagesAndHandlesAreRefused)
{
    PROPSHEETPAGEA tooSmall{};
    tooSmall.dwSize = sizeof tooSmall - 1;
    SetLastError(0);
    EXPECT_EQ(CreatePropertySheetPageA(&tooSmall), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CreatePropertySheetPageA(nullptr), nullptr);
    for (HPROPSHEETPAGE bad : {static_cast<HPROPSHEETPAGE>(nullptr), reinterpret_cast<HPROPSHEETPAGE>(0x10010),
                               reinterpret_cast<HPROPSHEETPAGE>(0x1234)}) {
        SetLastError(0);
        EXPECT_FALSE(DestroyPropertySheetPage(bad));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

} // namespace
