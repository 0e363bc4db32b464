/*
 * Moves real files with MoveFileA and MoveFileExA and checks the answer, the last error and what
 * both names hold afterwards. The fixture writes "new" to the source and leaves the target name
 * free; tests that need something to replace write "old" there, so the content tells which file a
 * name stands for. Failed folder flushes are provoked by ScopedFailingFlush objects, which name
 * the folder and can choose the error. GetLastError is read straight after the move, before
 * another call can change it.
 */
#include "platform/shell/MoveFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "faults/Faults.h"
#include "support/IsolatedHome.h"
#include "platform/win32/FileApi.h"

namespace {

using PlatformTest::IsolatedHome;

// Both names lie in the same folder, so a move between them is a plain rename within one file
// system.
class MoveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_from = m_home.File("KIV1.TMP");
        m_to = m_home.File("photo.jpg");
        IsolatedHome::Write(m_from, "new");
    }

    IsolatedHome m_home;
    std::string m_from;
    std::string m_to;
};

TEST_F(MoveFileTest, MoveFileTakesAFreeNameAndNeverReplaces)
{
    ASSERT_TRUE(MoveFileA(m_from.c_str(), m_to.c_str()));
    EXPECT_FALSE(IsolatedHome::Exists(m_from));
    EXPECT_EQ(IsolatedHome::Read(m_to), "new");

    // The target name is taken now. Different content in the new source shows that the refused
    // move touched neither file.
    IsolatedHome::Write(m_from, "newer");
    EXPECT_FALSE(MoveFileA(m_from.c_str(), m_to.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(IsolatedHome::Read(m_to), "new");
    EXPECT_EQ(IsolatedHome::Read(m_from), "newer");
}

TEST_F(MoveFileTest, ReplaceExistingSwapsTheFileInOneStep)
{
    IsolatedHome::Write(m_to, "old");
    // The mode also denies the owner reading, so the replacement must not depend on opening the
    // old file to read it. The owner's write bit (0200) is set, so the file does not count as
    // read-only.
    ASSERT_EQ(::chmod(m_to.c_str(), 0244), 0); // writable by its owner only
    ASSERT_TRUE(MoveFileExA(m_from.c_str(), m_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(IsolatedHome::Read(m_to), "new");
    EXPECT_FALSE(IsolatedHome::Exists(m_from));
    // The folder listing shows that no temporary or backup name is left behind.
    EXPECT_EQ(IsolatedHome::Names(m_home.Files()), std::vector<std::string>{"photo.jpg"});
}

// The rename is done before the folders are flushed: a flush that fails leaves the file renamed
// and fails the call with the flush's error, that of either folder.
TEST_F(MoveFileTest, WriteThroughFailsWhenAFolderCannotBeFlushed)
{
    // With the source in a folder of its own, the rename changes two folders, and the flush of
    // each can be made to fail separately.
    const std::string otherFolder = m_home.File("other");
    std::filesystem::create_directory(otherFolder);
    const std::string from = otherFolder + "/KIV2.TMP";
    const struct
    {
        const char* what;
        std::string failing;
    } cases[] = {{"the new name's folder", m_home.Files()}, {"the old name's folder", otherFolder}};
    for (const auto& c : cases) {
        // The content is the case's own text, so reading it back from the target proves that this
        // round's file arrived, not the one from the round before.
        IsolatedHome::Write(from, c.what);
        KivTest::ScopedFailingFlush failing(c.failing);
        EXPECT_FALSE(MoveFileExA(from.c_str(), m_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            << c.what;
        EXPECT_EQ(GetLastError(), ERROR_IO_DEVICE) << c.what;
        EXPECT_EQ(IsolatedHome::Read(m_to), c.what);
        EXPECT_FALSE(IsolatedHome::Exists(from)) << c.what;
    }
    // Without write-through no folder is flushed.
    KivTest::ScopedFailingFlush failing(m_home.Files());
    EXPECT_TRUE(MoveFileExA(m_from.c_str(), m_to.c_str(), MOVEFILE_REPLACE_EXISTING));
    // Shows that the fault was active during the move above, so that move succeeded because it did
    // not flush, not because flushing worked.
    EXPECT_EQ(FlushFolder(m_home.Files().c_str()), EIO);
}

// A file system that cannot flush folders at all answers EINVAL: that is no failure of the rename.
TEST_F(MoveFileTest, AFileSystemThatCannotFlushFoldersFailsNoRename)
{
    IsolatedHome::Write(m_to, "old");
    KivTest::ScopedFailingFlush unsupported(m_home.Files(), EINVAL);
    // FlushFolder itself turns EINVAL into success, while EIO in the test above comes back as an
    // error.
    EXPECT_EQ(FlushFolder(m_home.Files().c_str()), 0);
    EXPECT_TRUE(MoveFileExA(m_from.c_str(), m_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(IsolatedHome::Read(m_to), "new");
}

TEST_F(MoveFileTest, AFolderOrAReadOnlyFileIsNeverReplaced)
{
    const std::string folder = m_home.File("folder");
    std::filesystem::create_directory(folder);
    IsolatedHome::Write(m_to, "old");
    // Read-only is the owner's write bit, whoever the caller is (the superuser included).
    for (mode_t mode : {0444, 0464, 0466}) {
        ASSERT_EQ(::chmod(m_to.c_str(), mode), 0);
        EXPECT_FALSE(MoveFileExA(m_from.c_str(), m_to.c_str(), MOVEFILE_REPLACE_EXISTING)) << mode;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << mode;
        EXPECT_EQ(IsolatedHome::Read(m_to), "old") << mode;
        EXPECT_EQ(IsolatedHome::Read(m_from), "new") << mode;
    }
    EXPECT_FALSE(MoveFileExA(m_from.c_str(), folder.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(IsolatedHome::Exists(m_from));
}

TEST_F(MoveFileTest, AFileHeldWithoutShareDeleteIsNotMoved)
{
    IsolatedHome::Write(m_to, "old");
    struct Case
    {
        const char* what;
        std::string held;
        DWORD share;
        bool moves;
    };
    // The case that moves comes last: it replaces the "old" target, which the refused cases expect
    // to find unchanged. The second case shows that sharing for writing is not enough.
    const Case cases[] = {
        {"the source, without share delete", m_from, FILE_SHARE_READ, false},
        {"the target, without share delete", m_to, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"the target, shared for deletion", m_to, FILE_SHARE_READ | FILE_SHARE_DELETE, true},
    };
    for (const Case& c : cases) {
        IsolatedHome::Write(m_from, "new");
        HANDLE file = CreateFileA(c.held.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.what;
        const BOOL moved = MoveFileExA(m_from.c_str(), m_to.c_str(), MOVEFILE_REPLACE_EXISTING);
        // Saved before CloseHandle, which may set the last error itself.
        const DWORD error = GetLastError();
        CloseHandle(file);
        EXPECT_EQ(moved != FALSE, c.moves) << c.what;
        if (!c.moves) {
            EXPECT_EQ(error, ERROR_SHARING_VIOLATION) << c.what;
            EXPECT_EQ(IsolatedHome::Read(m_to), "old") << c.what;
        }
    }
}

TEST_F(MoveFileTest, FailuresLeaveBothNamesAlone)
{
    struct Case
    {
        const char* what;
        const char* from;
        const char* to;
        DWORD error;
    };
    // These strings are named variables because the cases keep bare pointers into them.
    const std::string missing = m_home.File("missing");
    const std::string noFolder = m_home.File("no/such/folder.jpg");
    const Case cases[] = {
        {"a missing source", missing.c_str(), m_to.c_str(), ERROR_FILE_NOT_FOUND},
        {"a missing target folder", m_from.c_str(), noFolder.c_str(), ERROR_PATH_NOT_FOUND},
        {"a null name", nullptr, m_to.c_str(), ERROR_INVALID_PARAMETER},
        {"an empty name", m_from.c_str(), "", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Permission to replace must not change the error, so each case runs with and without it.
        for (DWORD flags : {0u, MOVEFILE_REPLACE_EXISTING}) {
            EXPECT_FALSE(MoveFileExA(c.from, c.to, flags)) << c.what;
            EXPECT_EQ(GetLastError(), c.error) << c.what;
            EXPECT_EQ(IsolatedHome::Read(m_from), "new") << c.what;
        }
    }
}

TEST_F(MoveFileTest, AMoveToAnotherFileSystemFails)
{
    struct stat here;
    struct stat shm;
    // Needs a writable /dev/shm on a device other than the test folder's; otherwise the move would
    // be an ordinary rename and prove nothing.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(m_home.Files().c_str(), &here) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to move to";
    // The process id keeps test runs at the same time from using the same name.
    const std::string elsewhere = "/dev/shm/kiv-move-" + std::to_string(::getpid());
    EXPECT_FALSE(MoveFileA(m_from.c_str(), elsewhere.c_str()));
    // The move is refused, not carried out as copy and delete: the source stays and nothing
    // appears under the new name.
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(IsolatedHome::Exists(m_from));
    EXPECT_FALSE(IsolatedHome::Exists(elsewhere));
}

} // namespace
