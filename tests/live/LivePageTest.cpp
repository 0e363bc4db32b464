// The Properties page in this program's own sheet on the live display, used with real X input as
// a user at a desktop uses it: the tabs read back through their control, a click on a tab, a click
// on the edit button, and OK.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LiveTestSupport.h"
#include "PageTestSupport.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/CommCtrl.h"
#include "shellext/Resource.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace {

using KivTest::LiveDisplay;
using KivTest::PumpUntil;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

HWND ChildOfClass(HWND parent, const char* className)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == className)
            return child;
    }
    return nullptr;
}

// The GTK windows on the screen.
int MappedGtkWindows()
{
    int mapped = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next)
        mapped += gtk_widget_get_mapped(GTK_WIDGET(each->data)) ? 1 : 0;
    g_list_free(windows);
    return mapped;
}

// The content's procedure, subclassed to count the edit button's clicks that reach it.
WNDPROC g_contentProc = nullptr;
int g_editClicks = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_EDITMETADATA && HIWORD(wParam) == BN_CLICKED)
        ++g_editClicks;
    return CallWindowProcA(g_contentProc, window, message, wParam, lParam);
}

std::vector<std::string> ClickAt(POINT at)
{
    return {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"};
}

class LivePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(LiveDisplay(), nullptr);
        m_previous = SetDisplay(LiveDisplay());
        KivTest::WriteStandardFixture(m_image);
        m_original = ReadFile(m_image);
    }
    void TearDown() override
    {
        EXPECT_TRUE(KivTest::ReapStarted());
        SetDisplay(m_previous);
    }

    KivTest::TempDir m_dir;
    std::string m_image = m_dir.Path("photo.jpg");
    std::string m_original;
    CDisplay* m_previous = nullptr;
};

TEST_F(LivePageTest, TheTabsReadBackTakeARealClickAndTheEditButtonsClickReachesThePage)
{
    CPropertySheetHost host;
    IShellPropSheetExt* extension = PageTest::MakeExtension({m_image});
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->AddPages(CPropertySheetHost::AddPage, host.AddPageParam()), S_OK);
    extension->Release();
    const HWND sheet = host.Show("photo.jpg");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return KivTest::IsShownLive(sheet); }));
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND content = page != nullptr ? GetWindow(page, GW_CHILD) : nullptr;
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(PageTest::Tabs(content), "*File | Exif | Iptc | Xmp");
    const std::vector<std::string> fileRows = PageTest::Rows(content);

    HWND strip = ChildOfClass(content, WC_BUTTONTABSTRIPA);
    ASSERT_NE(strip, nullptr);
    RECT exif{};
    ASSERT_TRUE(SendMessageA(strip, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&exif)));
    KivTest::StartXdotool(
        ClickAt(KivTest::ScreenPixel(strip, POINT{(exif.left + exif.right) / 2, (exif.top + exif.bottom) / 2})));
    EXPECT_TRUE(PumpUntil([&] { return PageTest::Tabs(content) == "File | *Exif | Iptc | Xmp"; }))
        << PageTest::Tabs(content);
    EXPECT_NE(PageTest::Rows(content), fileRows);
    EXPECT_TRUE(KivTest::ReapStarted());

    // The click reaches the page, which opens nothing for it.
    g_editClicks = 0;
    g_contentProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(content, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    ASSERT_NE(g_contentProc, nullptr);
    const int shown = MappedGtkWindows();
    KivTest::StartXdotool(ClickAt(KivTest::CentreOnScreen(GetDlgItem(content, IDC_EDITMETADATA))));
    EXPECT_TRUE(PumpUntil([] { return g_editClicks == 1; }));
    PumpUntil([] { return false; }, 300); // what it opened would be on the screen by now
    EXPECT_EQ(MappedGtkWindows(), shown);
    EXPECT_EQ(GetActiveWindow(), sheet);
    EXPECT_TRUE(KivTest::ReapStarted());

    KivTest::StartXdotool(ClickAt(KivTest::CentreOnScreen(GetDlgItem(sheet, IDOK))));
    KivTest::LiveSteps guard({}, 5000);
    EXPECT_TRUE(host.Run());
    EXPECT_FALSE(guard.TimedOut());
    host.Close();
    EXPECT_EQ(ReadFile(m_image), m_original);
}

} // namespace
