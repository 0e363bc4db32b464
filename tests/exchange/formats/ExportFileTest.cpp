// The export's file: the target holds the whole new file or stays as it was, and nothing else is
// left in its folder, whatever happens on the way (a failure, no commit, a killed process).
#include "exchange/ExportFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/UnnamedFile.h"
#include "support/TempDir.h"

namespace {

using KIVLib::CExportFile;

// Gives bare names, subfolders included, in no defined order, so the tests compare the list with
// at most one expected name.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ASSERT_EQ needs a function that returns void, and its failure ends only this helper, not the
// test that called it.
void WriteFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before chmod and before the test goes on.
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Permission bits only; 0 when stat fails.
mode_t Mode(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(ExportFile, CommitLeavesTheWholeNewFileAtTheTargetAndNothingElse)
{
    // The mask can be read only by setting another, so it is put back at once. With a mask of 022
    // the new export is expected as 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct Case
    {
        const char* what;
        const char* oldBytes; // null: no file at the target
        // Not used when oldBytes is null.
        mode_t oldMode;
        mode_t newMode;
    };
    const Case cases[] = {
        {"a new export", nullptr, 0, 0666 & ~mask},
        {"over an earlier export, keeping its bits", "old", 0640, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KivTest::TempDir dir;
        const std::string target = dir.Path("a.jpg.xml");
        if (c.oldBytes != nullptr)
            WriteFile(target, c.oldBytes, c.oldMode);
        CExportFile file(target.c_str());
        ASSERT_TRUE(file.Create());
        // Two writes, so the commit has to deliver them joined and in order; the lengths leave out
        // the terminating null.
        ASSERT_TRUE(file.Write("new ", 4));
        ASSERT_TRUE(file.Write("export", 6));
        EXPECT_EQ(Names(dir.Root()).size(), c.oldBytes != nullptr ? 1u : 0u); // nothing shows before
        ASSERT_EQ(file.Commit(), S_OK);
        EXPECT_EQ(Read(target), "new export");
        EXPECT_EQ(Mode(target), c.newMode);
        EXPECT_EQ(Names(dir.Root()), std::vector<std::string>{"a.jpg.xml"});
    }
}

TEST(ExportFile, FailureOrNoCommitKeepsTheEarlierExportAndLeavesNothing)
{
    struct Case
    {
        const char* what;
        // Create and Write must still succeed with a folder there; the error is expected from
        // Commit.
        bool folderAtTarget;
        bool failFirst;
        bool commit;
        // Compared only when commit is set, so the S_OK of the "no commit" row is never checked.
        HRESULT result;
    };
    const Case cases[] = {
        {"a failure of the writer", false, true, true, E_OUTOFMEMORY},
        {"no commit", false, false, false, S_OK},
        {"a folder at the target", true, false, true, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KivTest::TempDir dir;
        const std::string target = dir.Path("a.jpg.xml");
        if (c.folderAtTarget)
            ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
        else
            WriteFile(target, "old", 0644);
        {
            // The inner block destroys the file object before the checks, so they also cover what
            // its destructor leaves behind.
            CExportFile file(target.c_str());
            ASSERT_TRUE(file.Create());
            file.Write("new", 3);
            // Fail comes after a write, and Commit must then return the very code passed here.
            if (c.failFirst)
                file.Fail(E_OUTOFMEMORY);
            if (c.commit) {
                EXPECT_EQ(file.Commit(), c.result);
            }
        }
        if (c.folderAtTarget) {
            EXPECT_TRUE(std::filesystem::is_directory(target));
        } else {
            EXPECT_EQ(Read(target), "old");
        }
        // The folder case fits the same list, as the folder itself bears this name.
        EXPECT_EQ(Names(dir.Root()), std::vector<std::string>{"a.jpg.xml"});
    }
}

TEST(ExportFile, ProcessKilledWhileWritingLeavesNothingBehind)
{
    KivTest::TempDir dir;
    // Probes the test's own folder, because support for unnamed files depends on the file system.
    const HANDLE probe = CreateUnnamedFileA(dir.Root().c_str());
    if (probe == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no unnamed files in " << dir.Root() << ": a killed export leaves its KIV*.TMP";
    CloseHandle(probe);
    const std::string target = dir.Path("a.jpg.xml");
    WriteFile(target, "old", 0644);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit runs no destructors, so neither this object nor the child's copy of dir cleans up;
        // the parent still needs the folder.
        auto* file = new CExportFile(target.c_str()); // never destroyed: the process just ends
        const bool written = file->Create() && file->Write("partial", 7);
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 shows that the child got through Create and Write; without it the checks below
    // could pass with nothing ever written.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names(dir.Root()), std::vector<std::string>{"a.jpg.xml"});
}

} // namespace
