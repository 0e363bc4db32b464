// The page's save (the replacement road) and its reload: the file is shown again with the tab
// index that was selected; a file that another program deleted, replaced or wrote meanwhile is
// never overwritten, never read through a stale mapping and never shown in its place.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "support/IsolatedHome.h"
#include "shellext/ShellExtResults.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace {

using KivTest::Bytes;
using PageTest::CShownContent;
using PageTest::Rows;
using PageTest::RowsOf;
using PageTest::Tabs;
using Strings = std::vector<std::string>;

KIVLib::TagKey KeyOf(const char* path)
{
    return KIVLib::GetTagsRegistry()->TagKeyFromPath(path);
}

// The file's bytes; none when it is missing.
Bytes Contents(const std::string& path)
{
    return PlatformTest::IsolatedHome::Exists(path) ? KivTest::ReadFileBytes(path) : Bytes();
}

// Names in the folder that begin with "KIV" (the replacement's temporary files).
Strings TempFilesIn(const std::string& folder)
{
    Strings names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string(entry->d_name).compare(0, 3, "KIV") == 0)
                names.push_back(entry->d_name);
        }
        ::closedir(dir);
    }
    return names;
}

class PageReloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_image = m_home.File("photo.jpg");
        KivTest::WriteStandardFixture(m_image);
    }

    PlatformTest::IsolatedHome m_home;
    std::string m_image;
};

TEST_F(PageReloadTest, TheSelectedTabIndexIsKeptAcrossTheReload)
{
    CShownContent shown({m_image});
    shown.Script("tab \"Iptc\"\n");
    const Strings iptcRows = Rows(shown);
    EXPECT_EQ(shown.SaveImage(m_image.c_str()), S_OK);
    EXPECT_EQ(Tabs(shown), "File | Exif | *Iptc | Xmp");
    EXPECT_EQ(Rows(shown), iptcRows);
    EXPECT_TRUE(shown.Image()) << "the new file's document is held";
    EXPECT_TRUE(TempFilesIn(m_home.Files()).empty());

    // The index, not the family: when the save adds a family before it, the index shows that one.
    const std::string noIptc = m_home.File("noiptc.jpg");
    KivTest::WriteFileBytes(noIptc, KivTest::MakeJpeg(32, 32));
    KivTest::FixtureMetadata().exif("Exif.Image.Make", "Maker").xmp("Xmp.xmp.Rating", "2").applyTo(noIptc);
    CShownContent other({noIptc});
    other.Script("tab \"Xmp\"\n");
    EXPECT_EQ(Tabs(other), "File | Exif | *Xmp");
    ASSERT_TRUE(other.Image()->GetMetadata()->SetValueFromText(KeyOf("/Iptc/Application/ObjectName"), "Added"));
    EXPECT_EQ(other.SaveImage(noIptc.c_str()), S_OK);
    EXPECT_EQ(Tabs(other), "File | Exif | *Iptc | Xmp");
    EXPECT_EQ(Rows(other), (Strings{"[Application]", "ObjectName: Added"}));
}

TEST_F(PageReloadTest, AnIndexPastTheEndKeepsTheSelectionTheTabsWereMadeWith)
{
    CShownContent shown({m_image});
    shown.Script("tab \"Xmp\"\n");
    // The save writes the IPTC family without its entries: the file has three families then.
    KIVLib::CKivPtr<KIVLib::CKivMetadata> metadata = shown.Image()->GetMetadata();
    for (POSITION pos = metadata->FirstOfFamily(KIVLib::TagFamilyIptc); pos != nullptr;) {
        const POSITION at = pos;
        metadata->NextOfFamily(pos, KIVLib::TagFamilyIptc);
        metadata->RemoveAt(at);
    }
    EXPECT_EQ(shown.SaveImage(m_image.c_str()), S_OK);
    // Index 3 is past the end: the last tab inserted was selected with it and stays so.
    EXPECT_EQ(Tabs(shown), "File | Exif | *Xmp");
    EXPECT_FALSE(RowsOf(shown, "Dublin Core Schema").empty());
}

TEST_F(PageReloadTest, TheReloadShowsTheFileAgainAfterAMoveThatFailed)
{
    // No Trash can be made: the old file cannot be kept, so it is not replaced.
    std::filesystem::create_directories(m_home.Home() + "/.local/share");
    std::ofstream(m_home.Trash()) << "not a folder";
    const Bytes before = KivTest::ReadFileBytes(m_image);

    CShownContent shown({m_image});
    shown.Script("tab \"Exif\"\n");
    const Strings rows = Rows(shown);
    EXPECT_TRUE(FAILED(shown.SaveImage(m_image.c_str())));
    EXPECT_EQ(KivTest::ReadFileBytes(m_image), before);
    EXPECT_EQ(Tabs(shown), "File | *Exif | Iptc | Xmp");
    EXPECT_EQ(Rows(shown), rows);
    EXPECT_TRUE(TempFilesIn(m_home.Files()).empty());
}

TEST_F(PageReloadTest, AFileChangedByAnotherProgramWhileShownIsNeitherOverwrittenNorShown)
{
    const std::string other = m_home.File("other.jpg");
    KivTest::WriteFileBytes(other, KivTest::MakeJpeg(32, 32));
    KivTest::FixtureMetadata().exif("Exif.Image.Make", "Other Maker").applyTo(other);
    const Bytes otherBytes = KivTest::ReadFileBytes(other);

    const struct
    {
        const char* what;
        void (*change)(const std::string& image, const std::string& other);
        // The save wrote its temporary file (the file's mapping was sound) and reloaded.
        bool reloaded;
    } cases[] = {
        {"deleted", [](const std::string& image, const std::string&) { ::unlink(image.c_str()); }, true},
        {"replaced by a rename",
         [](const std::string& image, const std::string& other) {
             std::filesystem::copy_file(other, image + ".new");
             ::rename((image + ".new").c_str(), image.c_str());
         },
         true},
        {"written in place, shorter",
         [](const std::string& image, const std::string& other) {
             KivTest::WriteFileBytes(image, KivTest::ReadFileBytes(other));
         },
         false},
        {"cut short", [](const std::string& image, const std::string&) { ::truncate(image.c_str(), 100); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KivTest::WriteStandardFixture(m_image);
        CShownContent shown({m_image});
        shown.Script("tab \"Exif\"\n");
        const Strings exifRows = Rows(shown);
        ASSERT_FALSE(exifRows.empty());

        c.change(m_image, other);
        const Bytes changed = Contents(m_image);
        // Reading and switching tabs work on what the page read.
        shown.Script("tab \"Iptc\"\ntab \"Exif\"\n");
        EXPECT_EQ(Rows(shown), exifRows);

        EXPECT_EQ(shown.SaveImage(m_image.c_str()), SHX_E_FILE_CHANGED);
        EXPECT_EQ(Contents(m_image), changed) << "what the other program left stays";
        EXPECT_TRUE(TempFilesIn(m_home.Files()).empty());
        // Never the other file's metadata: after a reload the strip is empty and the rows stay.
        EXPECT_EQ(Tabs(shown), c.reloaded ? "" : "File | *Exif | Iptc | Xmp");
        EXPECT_EQ(Rows(shown), exifRows);
    }
    EXPECT_EQ(KivTest::ReadFileBytes(other), otherBytes);
}

} // namespace
