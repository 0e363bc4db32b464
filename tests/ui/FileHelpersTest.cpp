// The helpers that nothing calls yet: folder paths on this platform's "/" as well as on "\", and
// the text of a system error.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "platform/win32/WinError.h"
#include "ui/FileHelpers.h"

namespace {

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(FileHelpersTest, ATrailingSeparatorIsRemovedOrMadeOne)
{
    const struct
    {
        const char* path;
        const char* removed;
        const char* appended;
    } cases[] = {
        {"/tmp/a/", "/tmp/a", "/tmp/a/"},
        {"C:\\Photos\\", "C:\\Photos", "C:\\Photos/"},
        {"/tmp/a", "/tmp/a", "/tmp/a/"},
        {"/tmp/a//", "/tmp/a/", "/tmp/a//"},
        {"/", "", "/"},
        {"", "", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CStringA removed(c.path);
        RemoveTrailingSlash(removed);
        EXPECT_STREQ(removed, c.removed);
        CStringA appended(c.path);
        AppendBackslash(appended);
        EXPECT_STREQ(appended, c.appended);
    }
}

// Every missing folder of a path is made, up to the last part or (for a file's path) before it.
TEST(FileHelpersTest, EveryFolderOfAPathIsMade)
{
    KivTest::TempDir temp;
    const struct
    {
        std::string path;
        bool namesFile;
        std::string folder;  // that exists afterwards
        std::string missing; // that is not made ("" for none)
    } cases[] = {
        {temp.Path("a/b/c"), false, temp.Path("a/b/c"), ""},
        {temp.Path("d//e/"), false, temp.Path("d/e"), ""},
        {temp.Path("f/g/photo.jpg"), true, temp.Path("f/g"), temp.Path("f/g/photo.jpg")},
        {temp.Path("a/b/c"), false, temp.Path("a/b/c"), ""}, // there already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(CreateDirectories(CStringA(c.path.c_str()), c.namesFile));
        EXPECT_TRUE(IsFolder(c.folder));
        if (!c.missing.empty()) {
            struct stat st;
            EXPECT_NE(::stat(c.missing.c_str(), &st), 0);
        }
    }
    // A file on the way: no folder can be made below it.
    std::ofstream(temp.Path("file")) << "x";
    EXPECT_FALSE(CreateDirectories(CStringA(temp.Path("file/h").c_str()), false));
    EXPECT_FALSE(CreateDirectories(CStringA(temp.Path("file/h/photo.jpg").c_str()), true));
}

TEST(FileHelpersTest, ASystemErrorTextEndsBeforeItsLineBreak)
{
    EXPECT_STREQ(GetSystemErrorText(ERROR_FILE_NOT_FOUND), "There is no file of that name.");
    EXPECT_STREQ(GetSystemErrorText(ERROR_ACCESS_DENIED), "Access is denied.");
    // No text of the system, and no string of the module to fall back on.
    EXPECT_STREQ(GetSystemErrorText(0xDEADu), "");
}

} // namespace
