/*
 * Takes files that have no directory entry through creation, writing, naming and closing, and
 * checks what the folder holds afterwards. Each test works in its own temporary directory, looks
 * at the result through the standard library, and reads the last error directly after a refused
 * call. MAKE_UNNAMED declares the handle in the test body itself and ends the test as skipped
 * where the file system has no such files.
 */
#include "platform/win32/UnnamedFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/FileApi.h"
#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace {

// The order of directory_iterator is unspecified, so the result is compared only where the folder
// should hold one name or none.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A short write counts as a failure too: the reported count must equal the size asked for.
bool Write(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Makes an unnamed file in folder, skipping the test where the file system has none.
#define MAKE_UNNAMED(handle, folder)                                             \
    HANDLE handle = CreateUnnamedFileA((folder).c_str());                        \
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_NOT_SUPPORTED) \
        GTEST_SKIP() << "no unnamed files in " << (folder);                      \
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError()

TEST(UnnamedFile, IsInvisibleUntilNamedAndThenHoldsWhatWasWritten)
{
    KivTest::TempDir dir;
    MAKE_UNNAMED(file, dir.Root());
    ASSERT_TRUE(Write(file, "whole"));
    EXPECT_TRUE(Names(dir.Root()).empty());

    const std::string name = dir.Path("done.txt");
    ASSERT_TRUE(NameUnnamedFileA(file, name.c_str())) << GetLastError();
    ASSERT_TRUE(Write(file, " text")); // the handle stays open and writable
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadWholeFile(name), "whole text");
    EXPECT_EQ(Names(dir.Root()), std::vector<std::string>{"done.txt"});
    // A new file's permission bits: 0666 less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    // The mask 0777 drops the file type bits of st_mode. With a umask of 022 the expected value is
    // 0666 & ~022 = 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

TEST(UnnamedFile, ClosedOrKilledBeforeItIsNamedLeavesNothing)
{
    KivTest::TempDir dir;
    {
        // The skip for file systems without unnamed files happens here, before the fork, so the
        // child need not tell that case apart.
        MAKE_UNNAMED(file, dir.Root());
        ASSERT_TRUE(Write(file, "lost"));
        ASSERT_TRUE(CloseHandle(file));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No gtest assertion is used in the child: a fatal one would return from the test body and
        // leave a second copy of the test program running. The exit code carries the result
        // instead, and _exit runs no destructors, so the child does not tear down its copy of dir.
        HANDLE file = CreateUnnamedFileA(dir.Root().c_str());
        Write(file, "lost");
        ::_exit(file == INVALID_HANDLE_VALUE ? 1 : 0); // as a kill: nothing closes or names it
    }
    int status = 0;
    // Waiting also makes sure the child is gone before the folder is listed.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Names(dir.Root()).empty());
}

TEST(UnnamedFile, NamingNeverReplacesAndHappensOnce)
{
    KivTest::TempDir dir;
    WriteWholeFile(dir.Path("taken"), "keep");
    MAKE_UNNAMED(file, dir.Root());
    ASSERT_TRUE(Write(file, "new"));

    EXPECT_FALSE(NameUnnamedFileA(file, dir.Path("taken").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadWholeFile(dir.Path("taken")), "keep");
    // A refused naming leaves the handle usable: after this second refusal the same file still
    // takes the name "first".
    EXPECT_FALSE(NameUnnamedFileA(file, dir.Path("missing/name").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    ASSERT_TRUE(NameUnnamedFileA(file, dir.Path("first").c_str()));
    // The name "second" is free, so here the error means that the file itself already has a name.
    EXPECT_FALSE(NameUnnamedFileA(file, dir.Path("second").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadWholeFile(dir.Path("first")), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("second")));
}

TEST(UnnamedFile, RefusesWhatItCannotMakeOrName)
{
    KivTest::TempDir dir;
    EXPECT_EQ(CreateUnnamedFileA(nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CreateUnnamedFileA(dir.Path("missing").c_str()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // A named file, and a handle that is no file.
    const std::string named = dir.Path("named");
    HANDLE file = CreateFileA(named.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // A file opened by name counts as already named and gives the same error as a second naming.
    EXPECT_FALSE(NameUnnamedFileA(file, dir.Path("other").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_FALSE(NameUnnamedFileA(file, dir.Path("other").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("other")));
}

} // namespace
