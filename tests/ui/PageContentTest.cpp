// What the Properties page shows of a file: a tab per family, a category per group and a row per
// known, non-internal tag, in metadata order; read back through the controls' messages, tabs
// chosen by the UI script as a user's clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "platform/ui/Snapshot.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"
#include "support/TestOutput.h"

namespace {

using PageTest::CPageSheet;
using PageTest::CShownContent;
using PageTest::Rows;
using PageTest::RowsOf;
using PageTest::Tabs;
using Strings = std::vector<std::string>;

// Names of the rows ("<title>: <value>" up to the colon).
Strings Titles(const Strings& rows)
{
    Strings titles;
    for (const std::string& row : rows)
        titles.push_back(row.substr(0, row.find(':')));
    return titles;
}

class PageContentTest : public ::testing::Test
{
protected:
    // A JPEG with file facts, Exif and XMP, and no IPTC.
    std::string ExifAndXmpImage()
    {
        const std::string path = m_dir.Path("photo.jpg");
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(64, 48));
        KivTest::FixtureMetadata()
            .exif("Exif.Image.Make", "Fixture Optics")
            .exif("Exif.Image.Model", "Model 7")
            .exif("Exif.Image.Orientation", "6")
            .exif("Exif.Image.DateTime", "2021:03:04 05:06:07")
            .exif("Exif.Photo.ExposureTime", "1/250")
            .exif("Exif.Photo.ISOSpeedRatings", "400")
            .xmp("Xmp.dc.title", "lang=x-default Harbour")
            .xmp("Xmp.xmp.Rating", "4")
            .applyTo(path);
        return path;
    }

    KivTest::TempDir m_dir;
};

TEST_F(PageContentTest, AFamilyTabEachAndTheThirdTabShowsTheXmpGroups)
{
    const std::string image = ExifAndXmpImage();
    CPageSheet sheet({image});
    HWND content = sheet.Content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Tabs(content), "*File | Exif | Xmp");
    const Strings rows = Rows(content);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(Strings(rows.begin(), rows.begin() + 5),
              (Strings{"[Main]", "FilePath: " + image, "FileName: photo.jpg", "FileLocation: " + m_dir.Root() + "/",
                       "FileExtension: jpg"}));
    // The list has the focus from its first fill.
    EXPECT_EQ(GetFocus(), GetDlgItem(content, IDC_PROPERTYLIST));

    CShownContent shown({image});
    shown.Script("tab \"Exif\"\n");
    EXPECT_EQ(Tabs(shown), "File | *Exif | Xmp");
    // Metadata order (Exiv2 keeps its tags by number), not the titles' order; the pointer to the
    // Photo group is internal and has no row.
    EXPECT_EQ(RowsOf(shown, "Image"), (Strings{"Make: Fixture Optics", "Model: Model 7", "Orientation: Rotate 90 CW",
                                               "DateTime: 2021-03-04 05:06:07"}));
    EXPECT_EQ(RowsOf(shown, "Photo"), (Strings{"ExposureTime: 1/250 sec", "ISOSpeedRatings: 400"}));

    shown.Script("tab \"Xmp\"\n");
    EXPECT_EQ(Tabs(shown), "File | Exif | *Xmp");
    // The groups as the file holds them.
    EXPECT_EQ(Rows(shown), (Strings{"[Xmp]", "Rating: 4", "[Dublin Core Schema]", "Title: Harbour"}));
}

TEST_F(PageContentTest, AFileOfOnlyFileFactsShowsOneTabWithItsMainCategory)
{
    const std::string image = m_dir.Path("plain.png");
    KivTest::WriteFileBytes(image, KivTest::MakePng(8, 8));
    CShownContent shown({image});
    EXPECT_EQ(Tabs(shown), "*File");
    const Strings rows = Rows(shown);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "[Main]");
    EXPECT_EQ(Titles(Strings(rows.begin() + 1, rows.end())),
              (Strings{"FilePath", "FileName", "FileLocation", "FileExtension", "FileSize", "DateCreation",
                       "DateLastAccess", "DateLastWrite"}));
}

TEST_F(PageContentTest, AGroupOfOnlyInternalTagsIsACategoryWithoutRows)
{
    // The Image group holds only the pointer to the Photo group.
    const std::string image = m_dir.Path("photo.jpg");
    KivTest::WriteFileBytes(image, KivTest::MakeJpeg(16, 16));
    KivTest::FixtureMetadata().exif("Exif.Photo.ExposureTime", "1/60").applyTo(image);
    CShownContent shown({image});
    shown.Script("tab \"Exif\"\n");
    EXPECT_EQ(Rows(shown), (Strings{"[Image]", "[Photo]", "ExposureTime: 1/60 sec"}));
}

TEST_F(PageContentTest, HostileTextsShowCutWithControlsAsBlanks)
{
    const std::string image = m_dir.Path("photo.jpg");
    KivTest::WriteFileBytes(image, KivTest::MakeJpeg(16, 16));
    const std::string longText(20000, 'w');
    KivTest::FixtureMetadata()
        .exif("Exif.Image.ImageDescription", longText)
        .exif("Exif.Image.Artist", "tab\there\x01"
                                   "bell\x7f"
                                   "del\xc2\x85nel")
        .exif("Exif.Image.Copyright", "caf\xe9 \x80\x81 \xe2\x82\xac")
        // A number the enumeration does not list.
        .exif("Exif.Image.Orientation", "99")
        .applyTo(image);
    CShownContent shown({image});
    shown.Script("tab \"Exif\"\n");
    EXPECT_EQ(RowsOf(shown, "Image"), (Strings{
                                          // 1024 characters, then the ellipsis.
                                          "Description: " + std::string(1024, 'w') + "\xE2\x80\xA6",
                                          "Orientation: <undefined>",
                                          // C0, DEL and C1 controls as blanks; other characters as they are.
                                          "Artist: tab here bell del nel",
                                          // A byte that is no UTF-8 as its Windows-1252 character (0x81 has none but a
                                          // control's), UTF-8 as it is.
                                          "Copyright: caf\xc3\xa9 \xe2\x82\xac  \xe2\x82\xac",
                                      }));

    // The list draws them.
    const std::string snapshot = KivTest::TestOutputPath("page-hostile-texts.png");
    if (!snapshot.empty()) {
        EXPECT_TRUE(RenderWindowToPng(shown.Frame(), snapshot.c_str()));
    }
}

TEST_F(PageContentTest, AFileThatCannotBeReadShowsAnEmptyStripAndListAndTheButton)
{
    const std::string text = m_dir.Path("notes.jpg");
    KivTest::WriteFileBytes(text, {'n', 'o', 't', 'e', 's'});
    const std::string cut = m_dir.Path("cut.jpg");
    KivTest::Bytes jpeg = KivTest::MakeJpeg(64, 48);
    jpeg.resize(jpeg.size() / 3);
    KivTest::WriteFileBytes(cut, jpeg);
    for (const std::string& file : {text, cut, m_dir.Path("missing.jpg"), m_dir.Root()}) {
        SCOPED_TRACE(file);
        CShownContent shown({file});
        EXPECT_EQ(Tabs(shown), "");
        EXPECT_TRUE(Rows(shown).empty());
        HWND button = GetDlgItem(shown, IDC_EDITMETADATA);
        EXPECT_TRUE(IsWindowVisible(button));
        EXPECT_TRUE(IsWindowEnabled(button));
    }
}

} // namespace
