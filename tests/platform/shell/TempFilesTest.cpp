/*
 * Checks GetTempFileNameA in its two modes: with number 0 it finds a free name and creates the
 * file, with another number it only composes the name. The tests run in an isolated home and look
 * at the returned number, the name in the buffer and the folder's content together, since the
 * three have to agree. Failures must change neither the buffer nor the folder.
 */
#include "platform/shell/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

#include "support/IsolatedHome.h"

namespace {

using PlatformTest::IsolatedHome;

TEST(TempFilesTest, EachCallCreatesANewEmptyPrivateFileBesideTheOthers)
{
    IsolatedHome home;
    std::set<std::string> names;
    for (int i = 0; i < 40; ++i) {
        char name[MAX_PATH];
        // Both forms of the folder, with and without its trailing slash.
        const std::string folder = i % 2 == 0 ? home.Files() : home.Files() + "/";
        // Only the first three characters of the prefix are used, so KIVERSION has to give names
        // that start with KIV and go on with the digits.
        const UINT number = GetTempFileNameA(folder.c_str(), "KIVERSION", 0, name);
        ASSERT_NE(number, 0u);
        EXPECT_TRUE(std::regex_match(name, std::regex(home.Files() + "/KIV[0-9A-F]{1,4}\\.TMP"))) << name;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%X.TMP", number);
        EXPECT_NE(std::strstr(name, digits), nullptr) << name;
        struct stat st;
        ASSERT_EQ(::stat(name, &st), 0) << name;
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        names.insert(name);
    }
    // Distinct names and as many files in the folder show that no call reused or removed an
    // earlier file.
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(IsolatedHome::Names(home.Files()).size(), 40u);
}

TEST(TempFilesTest, AGivenNumberMakesTheNameOnly)
{
    IsolatedHome home;
    char name[MAX_PATH];
    // The name takes the low 16 bits, 0xABCD, while the whole number 0x1ABCD is returned.
    EXPECT_EQ(GetTempFileNameA(home.Files().c_str(), "KIV", 0x1ABCD, name), 0x1ABCDu);
    EXPECT_EQ(std::string(name), home.File("KIVABCD.TMP"));
    EXPECT_FALSE(IsolatedHome::Exists(name));
    EXPECT_EQ(GetTempFileNameA(home.Files().c_str(), nullptr, 7, name), 7u);
    EXPECT_EQ(std::string(name), home.File("7.TMP"));
}

TEST(TempFilesTest, AnEmptyFolderIsTheCurrentOne)
{
    IsolatedHome home;
    // The current folder belongs to the whole process, so it is put back before the assertions
    // that could leave the test early.
    char* saved = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(home.Files().c_str()), 0);
    char name[MAX_PATH];
    const UINT number = GetTempFileNameA("", "KIV", 0, name);
    ::chdir(saved);
    std::free(saved);
    ASSERT_NE(number, 0u);
    EXPECT_EQ(std::string(name).find('/'), std::string::npos) << name;
    // The name is relative to the folder left above, so it is looked up under the full path.
    EXPECT_TRUE(IsolatedHome::Exists(home.File(name)));
}

TEST(TempFilesTest, FailuresLeaveTheBufferAndTheFolderAlone)
{
    IsolatedHome home;
    struct Case
    {
        const char* what;
        std::string folder;
        DWORD error;
    };
    // With MAX_PATH at 260 the last folder is 1 + 246 = 247 characters long, one more than the
    // longest accepted one below.
    const Case cases[] = {
        {"a missing folder", home.File("missing"), ERROR_DIRECTORY},
        {"a file as folder", home.File("plain"), ERROR_DIRECTORY},
        {"a folder too long for MAX_PATH", "/" + std::string(MAX_PATH - 14, 'f'), ERROR_BUFFER_OVERFLOW},
    };
    IsolatedHome::Write(home.File("plain"), "x");
    for (const Case& c : cases) {
        char name[MAX_PATH];
        // The filler shows a write to the buffer, and the cleared error keeps a stale code from
        // passing as this call's.
        std::memset(name, 'x', sizeof name);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetTempFileNameA(c.folder.c_str(), "KIV", 0, name), 0u) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(name[0], 'x') << c.what;
    }
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(nullptr, "KIV", 0, name), 0u);
    EXPECT_EQ(GetTempFileNameA(home.Files().c_str(), "KIV", 0, nullptr), 0u);
    EXPECT_EQ(IsolatedHome::Names(home.Files()), std::vector<std::string>{"plain"});
    // The longest folder that leaves room for the name.
    const std::string longest = home.Files() + "/" + std::string(MAX_PATH - 15 - home.Files().size(), 'g');
    // Its length is 260 - 14 = 246. It is made only now because the listing above expects the
    // plain file alone.
    std::filesystem::create_directory(longest);
    EXPECT_NE(GetTempFileNameA(longest.c_str(), "KIV", 0, name), 0u);
    EXPECT_LT(std::strlen(name), static_cast<size_t>(MAX_PATH));
}

} // namespace
