#include "platform/shell/TempFileFolder.h"

#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <string>
#include <vector>

#include "support/IsolatedHome.h"
#include "platform/shell/TempFiles.h"

namespace {

using PlatformTest::IsolatedHome;

constexpr char kMark[] = "user.tessarel.temp";

class TempFileFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_home.Files();
        // A file system without extended attributes cannot tell this system's files.
        const std::string probe = m_home.File("probe");
        IsolatedHome::Write(probe, "");
        const bool marks = ::setxattr(probe.c_str(), kMark, "1", 1, 0) == 0;
        ::unlink(probe.c_str());
        if (!marks)
            GTEST_SKIP() << "no extended attributes in " << m_folder;
    }

    // A temporary file of this system that its maker left (a killed process's).
    std::string LeftOver()
    {
        CTempFileFolder folder(m_folder.c_str(), "KIV", false);
        char name[MAX_PATH];
        EXPECT_NE(folder.MakeTempFile(name), 0u);
        IsolatedHome::Write(name, "half an image");
        return name;
    }

    std::string Marked(const std::string& name)
    {
        const std::string path = m_home.File(name);
        IsolatedHome::Write(path, "marked");
        EXPECT_EQ(::setxattr(path.c_str(), kMark, "1", 1, 0), 0) << name;
        return path;
    }

    IsolatedHome m_home;
    std::string m_folder;
};

// The clean-up takes the marked files named as temporary files with its prefix, and nothing else:
// another program's file of the same name form, marked files of other names, other prefixes.
TEST_F(TempFileFolderTest, CleanUpRemovesOnlyThisSystemsLeftOvers)
{
    const std::string left = LeftOver();
    char other[MAX_PATH];
    ASSERT_NE(GetTempFileNameA(m_folder.c_str(), "KIV", 0, other), 0u);
    const std::vector<std::string> kept = {
        other,
        Marked("KIV12345.TMP"),
        Marked("KIVABCD.TMP.jpg"),
        Marked("KIVabc.TMP"),
        Marked("KIV.TMP"),
        Marked("XYZ12.TMP"),
        Marked("photo.jpg"),
    };
    ASSERT_TRUE(IsolatedHome::Exists(left));

    CTempFileFolder cleaned(m_folder.c_str(), "KIV", true);
    EXPECT_FALSE(IsolatedHome::Exists(left));
    for (const std::string& path : kept)
        EXPECT_TRUE(IsolatedHome::Exists(path)) << path;
    // Its own new file is made and marked.
    char name[MAX_PATH];
    ASSERT_NE(cleaned.MakeTempFile(name), 0u);
    char value[8];
    EXPECT_GT(::getxattr(name, kMark, value, sizeof value), 0) << name;
}

// While a maker holds the folder, none of its files is a left-over, nor is any other: the
// clean-up waits for a moment when nobody holds the folder.
TEST_F(TempFileFolderTest, AHeldFolderIsNotCleanedUp)
{
    const std::string left = LeftOver();
    std::string inUse;
    {
        CTempFileFolder maker(m_folder.c_str(), "KIV", false);
        char name[MAX_PATH];
        ASSERT_NE(maker.MakeTempFile(name), 0u);
        inUse = name;
        CTempFileFolder cleaned(m_folder.c_str(), "KIV", true);
        EXPECT_TRUE(IsolatedHome::Exists(left));
        EXPECT_TRUE(IsolatedHome::Exists(inUse));
    }
    CTempFileFolder cleaned(m_folder.c_str(), "KIV", true);
    EXPECT_FALSE(IsolatedHome::Exists(left));
    EXPECT_FALSE(IsolatedHome::Exists(inUse));
}

// A run of replacements cleans a folder up at its first replacement there that finds the folder
// free: a held folder is tried again at the next one, a cleaned one not again in that run.
TEST_F(TempFileFolderTest, ARunCleansEachFolderUpOnce)
{
    const std::string first = LeftOver();
    CTempFileCleanUps run;
    {
        CTempFileFolder maker(m_folder.c_str(), "KIV", false);
        CTempFileFolder held(m_folder.c_str(), "KIV", run);
        EXPECT_TRUE(IsolatedHome::Exists(first));
        EXPECT_FALSE(run.Contains(m_folder));
    }
    {
        CTempFileFolder freed(m_folder.c_str(), "KIV", run);
        EXPECT_FALSE(IsolatedHome::Exists(first));
        EXPECT_TRUE(run.Contains(m_folder));
    }
    const std::string second = LeftOver();
    {
        CTempFileFolder again(m_folder.c_str(), "KIV", run);
        char name[MAX_PATH];
        EXPECT_NE(again.MakeTempFile(name), 0u);
        EXPECT_TRUE(IsolatedHome::Exists(second));
    }
    CTempFileCleanUps nextRun;
    CTempFileFolder next(m_folder.c_str(), "KIV", nextRun);
    EXPECT_FALSE(IsolatedHome::Exists(second));
}

TEST_F(TempFileFolderTest, AFolderThatCannotBeHeldStillMakesFiles)
{
    CTempFileFolder missing(m_home.File("missing").c_str(), "KIV", true);
    char name[MAX_PATH];
    EXPECT_EQ(missing.MakeTempFile(name), 0u);
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

} // namespace
