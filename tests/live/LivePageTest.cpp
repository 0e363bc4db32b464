// The Properties page in this program's own sheet on the live display, used with real X input as
// a user at a desktop uses it: the tabs read back through their control, a click on a tab, the
// edit button, the Artist typed into the edit dialog and OK, which writes the file; the window
// manager's close of the dialog, which writes nothing; OK on the sheet.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LiveTestSupport.h"
#include "PageTestSupport.h"
#include "support/IsolatedHome.h"
#include "platform/ui/CommCtrl.h"
#include "shellext/Resource.h"
#include "support/ApiReader.h"
#include "support/FixtureMetadata.h"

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

// The control of that id in the window's tree (the pages of a dialog included).
HWND FindControl(HWND window, int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (GetDlgCtrlID(child) != s->id)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string TextOf(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ArtistOf(const std::string& path)
{
    for (const KivTest::ExifDatumInfo& datum : KivTest::ReadExifDatums(path).datums) {
        if (datum.key == "Exif.Image.Artist")
            return datum.value;
    }
    return "";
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

    PlatformTest::IsolatedHome m_home; // the Trash takes the replaced file
    std::string m_image = m_home.File("photo.jpg");
    std::string m_original;
    CDisplay* m_previous = nullptr;
};

TEST_F(LivePageTest, TheTabsReadBackTakeARealClickAndTheEditDialogWritesTheTypedArtist)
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
    ASSERT_NE(ArtistOf(m_image), "Ann Smith");

    // The edit dialog opens over the sheet; the Artist is typed and OK pressed. The dialog's loop
    // runs inside the click's dispatch, so the steps are taken from there.
    HWND dialog = nullptr;
    HWND artist = nullptr;
    bool sheetEnabled = true;
    const auto dialogShown = [&] {
        dialog = GetActiveWindow();
        return dialog != nullptr && dialog != sheet && KivTest::IsShownLive(dialog);
    };
    {
        KivTest::LiveSteps steps({
            {dialogShown,
             [&] {
                 sheetEnabled = IsWindowEnabled(sheet) != FALSE;
                 artist = FindControl(dialog, IDC_GENERAL_ARTIST);
                 if (artist != nullptr)
                     KivTest::StartXdotoolInTurn(
                         {ClickAt(KivTest::CentreOnScreen(artist)), {"key", "ctrl+a"}, {"type", "Ann Smith"}});
             }},
            {[&] { return artist != nullptr && TextOf(artist) == "Ann Smith" && KivTest::ReapStarted(); },
             [&] { KivTest::StartXdotool(ClickAt(KivTest::CentreOnScreen(GetDlgItem(dialog, IDOK)))); }},
        });
        KivTest::StartXdotool(ClickAt(KivTest::CentreOnScreen(GetDlgItem(content, IDC_EDITMETADATA))));
        EXPECT_TRUE(PumpUntil([&] { return steps.Taken() == 2 && !IsWindow(dialog); }));
        EXPECT_FALSE(steps.TimedOut());
    }
    EXPECT_NE(artist, nullptr);
    EXPECT_FALSE(sheetEnabled);
    EXPECT_TRUE(IsWindowEnabled(sheet));
    EXPECT_EQ(ArtistOf(m_image), "Ann Smith");
    EXPECT_TRUE(KivTest::ReapStarted());

    // The window manager's close of the dialog is its Cancel: what was typed is not written.
    const std::string edited = ReadFile(m_image);
    {
        KivTest::LiveSteps steps({
            {dialogShown,
             [&] {
                 artist = FindControl(dialog, IDC_GENERAL_ARTIST);
                 if (artist != nullptr)
                     KivTest::StartXdotoolInTurn(
                         {ClickAt(KivTest::CentreOnScreen(artist)), {"key", "ctrl+a"}, {"type", "Bob"}});
             }},
            {[&] { return artist != nullptr && TextOf(artist) == "Bob" && KivTest::ReapStarted(); },
             [&] { KivTest::StartWmClose(dialog); }},
        });
        KivTest::StartXdotool(ClickAt(KivTest::CentreOnScreen(GetDlgItem(content, IDC_EDITMETADATA))));
        EXPECT_TRUE(PumpUntil([&] { return steps.Taken() == 2 && !IsWindow(dialog); }));
        EXPECT_FALSE(steps.TimedOut());
    }
    EXPECT_EQ(ReadFile(m_image), edited);
    EXPECT_EQ(ArtistOf(m_image), "Ann Smith");
    EXPECT_EQ(GetActiveWindow(), sheet);
    EXPECT_TRUE(KivTest::ReapStarted());

    KivTest::StartXdotool(ClickAt(KivTest::CentreOnScreen(GetDlgItem(sheet, IDOK))));
    KivTest::LiveSteps guard({}, 5000);
    EXPECT_TRUE(host.Run());
    EXPECT_FALSE(guard.TimedOut());
    host.Close();
    EXPECT_EQ(ReadFile(m_image), edited);
}

} // namespace
