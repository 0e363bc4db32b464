// The page's content is laid out by the size of its own sheet's client area.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "PageTestSupport.h"
#include "platform/ui/Resources.h"
#include "shellext/Resource.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace {

char g_testPages; // the instance of the test's own page template
constexpr WORD kLargePage = 900;
constexpr DLGTEMPLATE kLargePageDialog = {0, 0, 320, 300, DS_SETFONT | WS_CHILD, 0, nullptr, 8, "MS Shell Dlg"};

INT_PTR CALLBACK EmptyPageProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

RECT RectIn(HWND window, HWND parent)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// What one sheet's thread saw: its client size and the content's controls.
struct Layout
{
    int width = 0;
    int height = 0;
    std::string button;
    std::string list;
    // The two controls' right edges, and the page's, in the page's client coordinates.
    LONG buttonRight = 0;
    LONG listRight = 0;
    LONG pageRight = 0;
};

// Two threads that each wait here until both have got so far.
class Meeting
{
public:
    void Arrive()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (++m_arrived == 2)
            m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_arrived >= 2; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
};

void ShowSheet(const std::string& image, bool withLargePage, Meeting& open, Layout& layout)
{
    PageTest::CPageSheet sheet({image}, [withLargePage](CPropertySheetHost& host) {
        if (!withLargePage)
            return;
        PROPSHEETPAGEA page{};
        page.dwSize = sizeof page;
        page.hInstance = &g_testPages;
        page.pszTemplate = MAKEINTRESOURCEA(kLargePage);
        page.pfnDlgProc = EmptyPageProc;
        HPROPSHEETPAGE handle = CreatePropertySheetPageA(&page);
        if (!CPropertySheetHost::AddPage(handle, host.AddPageParam()))
            DestroyPropertySheetPage(handle);
    });
    open.Arrive(); // both sheets are open now
    RECT client{};
    GetClientRect(sheet.Sheet(), &client);
    layout.width = client.right;
    layout.height = client.bottom;
    HWND content = sheet.Content();
    layout.button = Text(RectIn(GetDlgItem(content, IDC_EDITMETADATA), content));
    layout.list = Text(RectIn(GetDlgItem(content, IDC_PROPERTYLIST), content));
    HWND page = sheet.Page();
    RECT pageClient{};
    GetClientRect(page, &pageClient);
    layout.pageRight = pageClient.right;
    layout.buttonRight = RectIn(GetDlgItem(content, IDC_EDITMETADATA), page).right;
    layout.listRight = RectIn(GetDlgItem(content, IDC_PROPERTYLIST), page).right;
    open.Arrive();
}

TEST(PageLayoutTest, TwoSheetsOfDifferentSizesAtOnceEachLayOutTheirOwnPage)
{
    ASSERT_TRUE(RegisterDialogResource(&g_testPages, kLargePage, &kLargePageDialog));
    KivTest::TempDir dir;
    const std::string image = dir.Path("photo.jpg");
    KivTest::WriteStandardFixture(image);

    Meeting open;
    Layout small, large;
    std::thread first(ShowSheet, image, false, std::ref(open), std::ref(small));
    std::thread second(ShowSheet, image, true, std::ref(open), std::ref(large));
    first.join();
    second.join();
    UnregisterModuleResources(&g_testPages);

    EXPECT_GT(large.width, small.width);
    EXPECT_GT(large.height, small.height);
    for (const Layout& layout : {small, large}) {
        const int w = layout.width;
        const int h = layout.height;
        EXPECT_EQ(layout.button, Text(RECT{2, h - 115, w - 25, h - 90}));
        EXPECT_EQ(layout.list, Text(RECT{2, 30, w - 25, h - 117}));
        // Laid out by the sheet's width, they still end inside the page, borders and all.
        EXPECT_LE(layout.buttonRight, layout.pageRight);
        EXPECT_LE(layout.listRight, layout.pageRight);
    }
}

} // namespace
