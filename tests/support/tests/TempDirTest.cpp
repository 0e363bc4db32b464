/*
 * Checks the life of a TempDir on the real file system: a unique empty folder on construction,
 * removal with its content on destruction, and placement under TMPDIR. The second test changes the
 * process environment and puts it back at its end.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(TempDir, MakesAFreshFolderAndRemovesItWithItsContent)
{
    // Declared outside the block so that the path outlives both objects and can be checked after
    // their destructors ran.
    std::string root;
    {
        KivTest::TempDir a;
        KivTest::TempDir b;
        root = a.Root();
        EXPECT_NE(a.Root(), b.Root());
        ASSERT_TRUE(fs::is_directory(a.Root()));
        EXPECT_TRUE(fs::is_empty(a.Root()));
        EXPECT_EQ(a.Path("x.jpg"), a.Root() + "/x.jpg");
        EXPECT_FALSE(fs::exists(a.Path("x.jpg"))); // Path creates nothing
        std::ofstream(a.Path("x.jpg")) << "data";
        fs::create_directories(a.Path("sub/deeper"));
        std::ofstream(a.Path("sub/deeper/y.txt")) << "more";
        // Not writable content is removed too.
        chmod(a.Path("sub/deeper/y.txt").c_str(), 0);
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(TempDir, FollowsTmpdirAndRefusesAMissingOne)
{
    KivTest::TempDir outer;
    const char* saved = std::getenv("TMPDIR");
    // Copied before the first setenv, which may invalidate the pointer from getenv; afterwards
    // saved serves only as a was-it-set flag.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("TMPDIR", outer.Root().c_str(), 1);
    {
        KivTest::TempDir inner;
        EXPECT_EQ(fs::path(inner.Root()).parent_path(), fs::path(outer.Root()));
    }
    setenv("TMPDIR", outer.Path("missing").c_str(), 1);
    // A non-fatal check, so the restore below runs even when it fails.
    EXPECT_THROW(KivTest::TempDir(), std::runtime_error);
    if (saved != nullptr)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
