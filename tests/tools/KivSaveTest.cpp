// kiv-save as built: it sets Artist in each file and saves it in place, or refuses the file and
// leaves it as it was. Either way the folder holds nothing else afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/ApiReader.h"
#include "support/FixtureImages.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

std::string Artist(const std::string& path)
{
    const KivTest::ExifDatums read = KivTest::ReadExifDatums(path);
    const auto artist = std::find_if(read.datums.begin(), read.datums.end(),
                                     [](const KivTest::ExifDatumInfo& d) { return d.key == "Exif.Image.Artist"; });
    return artist == read.datums.end() ? "" : artist->value;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KivSave, SavesAWritableImageAndRefusesAReadOnlyOneLeavingNothingBeside)
{
    const char* saver = std::getenv("KIV_SAVE");
    ASSERT_NE(saver, nullptr) << "KIV_SAVE names the built kiv-save";
    const struct
    {
        mode_t mode;
        bool saved;
    } cases[] = {
        {0644, true},
        // The new file takes the old one's bits before the rename over it is refused.
        {0444, false},
    };
    for (const auto& c : cases) {
        KivTest::TempDir dir;
        const std::string image = dir.Path("photo.jpg");
        const KivTest::Bytes before = KivTest::MakeJpeg(16, 16);
        KivTest::WriteFileBytes(image, before);
        ASSERT_EQ(::chmod(image.c_str(), c.mode), 0);

        const KivTest::CommandResult run = KivTest::RunCommand({saver, "Saved Artist", image});
        SCOPED_TRACE(run.Describe({saver}));
        ASSERT_TRUE(run.started && run.exited);
        EXPECT_EQ(run.exitCode, c.saved ? 0 : 1);
        if (c.saved) {
            EXPECT_EQ(Artist(image), "Saved Artist");
        } else {
            EXPECT_NE(run.err.find("photo.jpg: refused"), std::string::npos);
            EXPECT_EQ(KivTest::ReadFileBytes(image), before);
        }
        struct stat st;
        ASSERT_EQ(::stat(image.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
        EXPECT_EQ(Names(dir.Root()), std::vector<std::string>{"photo.jpg"});
    }
}

// The rename would put the saved file in the link's place: the link stays, and so does the
// image it points to.
TEST(KivSave, RefusesASymbolicLinkLeavingItAndItsImageAsTheyWere)
{
    const char* saver = std::getenv("KIV_SAVE");
    ASSERT_NE(saver, nullptr) << "KIV_SAVE names the built kiv-save";
    KivTest::TempDir dir;
    const std::string image = dir.Path("photo.jpg");
    const std::string link = dir.Path("link.jpg");
    const KivTest::Bytes before = KivTest::MakeJpeg(16, 16);
    KivTest::WriteFileBytes(image, before);
    ASSERT_EQ(::symlink("photo.jpg", link.c_str()), 0);

    const KivTest::CommandResult run = KivTest::RunCommand({saver, "Saved Artist", link});
    SCOPED_TRACE(run.Describe({saver}));
    ASSERT_TRUE(run.started && run.exited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("link.jpg: refused (0x80070057): a symbolic link, which is not replaced"),
              std::string::npos);
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(KivTest::ReadFileBytes(image), before);
    EXPECT_EQ(Names(dir.Root()), (std::vector<std::string>{"link.jpg", "photo.jpg"}));
}

} // namespace
