/*
 * Checks moving and copying files into the home Trash, where each entry is a file in files/ paired
 * with a record in info/ that holds its original path and deletion date. The tests work on real
 * files in an isolated home and compare both halves of an entry, the original and the error code.
 * Besides the plain cases they cover name clashes, the choice of the Trash folder, other file
 * systems, a process killed during a copy, and an entry that is taken back unless it is kept. Some
 * tests change the environment or the current folder, which the whole process shares, and restore
 * them before asserting.
 */
#include "platform/shell/Trash.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <regex>
#include <string>
#include <vector>

#include "support/IsolatedHome.h"
#include "platform/win32/FileApi.h"

namespace {

using PlatformTest::IsolatedHome;

class TrashTest : public ::testing::Test
{
protected:
    std::string TrashFile(const std::string& name) const { return m_home.Trash() + "/files/" + name; }

    // The record carries the entry's name in the Trash, which may differ from the original one,
    // with .trashinfo added.
    std::string Info(const std::string& name) const
    {
        return IsolatedHome::Read(m_home.Trash() + "/info/" + name + ".trashinfo");
    }

    // Gives a pattern, not a text: the path goes in unescaped, so its dots match any character and
    // it must hold no other special ones. Of the date only the form is checked.
    static std::string InfoFor(const std::string& encodedPath)
    {
        return "\\[Trash Info\\]\nPath=" + encodedPath +
               "\nDeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n";
    }

    // Both halves are checked, as a record without its file would be a left-over too.
    void ExpectEmptyTrash() const
    {
        EXPECT_TRUE(IsolatedHome::Names(m_home.Trash() + "/files").empty());
        EXPECT_TRUE(IsolatedHome::Names(m_home.Trash() + "/info").empty());
    }

    IsolatedHome m_home;
};

TEST_F(TrashTest, AFileMovesWithItsOriginalPathAndDate)
{
    // The name holds spaces, a percent sign and a two-byte UTF-8 letter. In the record they become
    // %20, %25 and %C3%A9, while the file in the Trash keeps the name as it is.
    const std::string name = "IMG 1 100%\xC3\xA9.jpg";
    const std::string path = m_home.File(name);
    IsolatedHome::Write(path, "old image");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0); // read-only files are trashed too
    ASSERT_TRUE(MoveFileToTrash(path.c_str()));
    EXPECT_FALSE(IsolatedHome::Exists(path));
    EXPECT_EQ(IsolatedHome::Read(TrashFile(name)), "old image");
    EXPECT_TRUE(std::regex_match(Info(name), std::regex(InfoFor(m_home.Files() + "/IMG%201%20100%25%C3%A9.jpg"))))
        << Info(name);
    struct stat st;
    ASSERT_EQ(::stat((m_home.Trash() + "/info").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TrashTest, ARelativePathIsRecordedInFull)
{
    IsolatedHome::Write(m_home.File("a.jpg"), "a");
    char* saved = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(m_home.Files().c_str()), 0);
    // The result is kept until the current folder is restored, because a failed ASSERT returns at
    // once.
    const BOOL trashed = MoveFileToTrash("a.jpg");
    ::chdir(saved);
    std::free(saved);
    ASSERT_TRUE(trashed);
    EXPECT_NE(Info("a.jpg").find("Path=" + m_home.Files() + "/a.jpg\n"), std::string::npos) << Info("a.jpg");
}

TEST_F(TrashTest, SameNamesGetNumbersAndNothingInTheTrashIsReplaced)
{
    std::filesystem::create_directories(m_home.File("one"));
    std::filesystem::create_directories(m_home.File("two"));
    std::filesystem::create_directories(m_home.Trash() + "/files");
    // With no record beside it, this file is noticed only by looking in files/ as well. The second
    // a.jpg finds a.jpg and a.2.jpg taken and becomes a.3.jpg.
    IsolatedHome::Write(TrashFile("a.2.jpg"), "left by another program"); // a file without info
    IsolatedHome::Write(m_home.File("one/a.jpg"), "first");
    IsolatedHome::Write(m_home.File("two/a.jpg"), "second");
    IsolatedHome::Write(m_home.File("one/README"), "no extension");
    IsolatedHome::Write(m_home.File("two/README"), "no extension either");
    for (const char* path : {"one/a.jpg", "two/a.jpg", "one/README", "two/README"})
        ASSERT_TRUE(MoveFileToTrash(m_home.File(path).c_str())) << path;
    // The number goes before the extension, or at the end where there is none, as in README.2.
    EXPECT_EQ(IsolatedHome::Names(m_home.Trash() + "/files"),
              (std::vector<std::string>{"README", "README.2", "a.2.jpg", "a.3.jpg", "a.jpg"}));
    EXPECT_EQ(IsolatedHome::Read(TrashFile("a.jpg")), "first");
    EXPECT_EQ(IsolatedHome::Read(TrashFile("a.3.jpg")), "second");
    EXPECT_EQ(IsolatedHome::Read(TrashFile("a.2.jpg")), "left by another program");
    EXPECT_NE(Info("a.3.jpg").find("Path=" + m_home.Files() + "/two/a.jpg\n"), std::string::npos);
    EXPECT_NE(Info("README.2").find("Path=" + m_home.Files() + "/two/README\n"), std::string::npos);
}

TEST_F(TrashTest, TheTrashFollowsXdgDataHome)
{
    struct Case
    {
        const char* value;
        std::string trash;
    };
    // Only an absolute value counts: a relative one is passed over for the default under the home,
    // just like an unset one.
    const Case cases[] = {
        {nullptr, m_home.Home() + "/.local/share/Trash"},
        {"relative/data", m_home.Home() + "/.local/share/Trash"},
        {"/data/home", "/data/home/Trash"},
    };
    for (const Case& c : cases) {
        if (c.value != nullptr)
            ::setenv("XDG_DATA_HOME", c.value, 1);
        // The variable changes between passes, so the folder has to be worked out anew at each
        // call.
        EXPECT_EQ(HomeTrashFolder(), c.trash);
        ::unsetenv("XDG_DATA_HOME");
    }
    const std::string data = m_home.Root() + "/data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    IsolatedHome::Write(m_home.File("b.jpg"), "b");
    const BOOL trashed = MoveFileToTrash(m_home.File("b.jpg").c_str());
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(trashed);
    EXPECT_EQ(IsolatedHome::Read(data + "/Trash/files/b.jpg"), "b");
    // Nothing may be created in the default place when the variable points elsewhere.
    EXPECT_FALSE(IsolatedHome::Exists(m_home.Trash()));
}

TEST_F(TrashTest, FoldersOnTheWayToTheTrashMayBeSymbolicLinks)
{
    // A home, or a data folder, that is a link to the real folder; the Trash is not made yet.
    const std::string real = m_home.Root() + "/real";
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    const std::string linked = m_home.Root() + "/linked";
    ASSERT_EQ(::symlink(real.c_str(), linked.c_str()), 0);
    for (const char* variable : {"HOME", "XDG_DATA_HOME"}) {
        // Copied into a string because setenv may invalidate what getenv returned. An unset
        // variable is kept as an empty string and unset again below.
        const std::string saved = std::getenv(variable) != nullptr ? std::getenv(variable) : "";
        ::setenv(variable, linked.c_str(), 1);
        const std::string name = std::string("by-") + variable + ".jpg";
        IsolatedHome::Write(m_home.File(name), "old image");
        const BOOL copied = CopyFileToTrash(m_home.File(name).c_str());
        // Read before the environment is restored, so that later calls cannot disturb the code
        // shown on failure.
        const DWORD error = GetLastError();
        if (saved.empty())
            ::unsetenv(variable);
        else
            ::setenv(variable, saved.c_str(), 1);
        ASSERT_TRUE(copied) << variable << ": error " << error;
        // Through HOME the Trash lies under .local/share, through XDG_DATA_HOME directly in the
        // folder. Reading by the real path proves the link was followed.
        const std::string trash = real + (std::string(variable) == "HOME" ? "/.local/share" : "");
        EXPECT_EQ(IsolatedHome::Read(trash + "/Trash/files/" + name), "old image") << variable;
    }
}

TEST_F(TrashTest, ACopyKeepsTheOriginalInPlace)
{
    const std::string path = m_home.File("photo.jpg");
    IsolatedHome::Write(path, "old image");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // The access time comes first, the modification time second. Both lie far in the past, so a
    // copy stamped with the current time would show.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_TRUE(CopyFileToTrash(path.c_str()));
    EXPECT_EQ(IsolatedHome::Read(path), "old image");
    EXPECT_EQ(IsolatedHome::Read(TrashFile("photo.jpg")), "old image");
    struct stat copy;
    ASSERT_EQ(::stat(TrashFile("photo.jpg").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, 0640u);
    EXPECT_EQ(copy.st_mtim.tv_sec, 1200000000);
    EXPECT_TRUE(std::regex_match(Info("photo.jpg"), std::regex(InfoFor(m_home.Files() + "/photo.jpg"))));
}

// A process killed part way through a copy into the Trash (here by the file-size limit, whose
// signal ends it at the copy's first byte past 64 KiB) leaves no file in files/ and no info that
// names one; the original stays whole. Then the next copy of the file lands whole.
TEST_F(TrashTest, ACopyCutShortByAKillLeavesNoTornFileListed)
{
    const std::string path = m_home.File("photo.jpg");
    // 1 MiB is well over the 64 KiB limit, so the copy cannot finish. The file is written before
    // the fork, while no limit applies.
    const std::string content(1 << 20, 'p');
    IsolatedHome::Write(path, content);
    // The limit and the signal have to strike a child, or they would end the test program itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal must have its default action: were it ignored, the write would fail with an
        // error and the copy could tidy up after itself, which is not the case tested.
        const struct rlimit limit = {64 << 10, 64 << 10};
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // This call should not return. If it does, _exit ends the child without running the
        // fixture's destructor on the home the parent still uses.
        CopyFileToTrash(path.c_str());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_TRUE(IsolatedHome::Names(m_home.Trash() + "/files").empty());
    // A name already reserved may stay behind as an empty record, but one with content would list
    // a file that is not there.
    for (const std::string& info : IsolatedHome::Names(m_home.Trash() + "/info"))
        EXPECT_EQ(IsolatedHome::Read(m_home.Trash() + "/info/" + info), "") << info;
    EXPECT_EQ(IsolatedHome::Read(path), content);

    ASSERT_TRUE(CopyFileToTrash(path.c_str()));
    const std::vector<std::string> files = IsolatedHome::Names(m_home.Trash() + "/files");
    ASSERT_EQ(files.size(), 1u);
    // The name is taken from the listing, because a record left by the killed copy may still
    // occupy photo.jpg.
    EXPECT_EQ(IsolatedHome::Read(TrashFile(files[0])), content);
    EXPECT_TRUE(std::regex_match(Info(files[0]), std::regex(InfoFor(m_home.Files() + "/photo.jpg"))));
}

// The old file of a replacement: a second name of the file where it has no other and the Trash is
// on its file system, else a copy. Kept after the rename over its path, the entry alone holds the
// old content; not kept (the replacement failed), it leaves the trash empty and the file as it was.
TEST_F(TrashTest, AReplacedFileIsLinkedIntoTheTrashWhereItCanElseCopied)
{
    struct stat home;
    struct stat shm;
    // A second file system is needed for the last case, and it must be writable; without one that
    // case is left out.
    const bool otherFileSystem = ::stat("/dev/shm", &shm) == 0 && ::stat(m_home.Root().c_str(), &home) == 0 &&
                                 home.st_dev != shm.st_dev && ::access("/dev/shm", W_OK) == 0;
    // The process number keeps test runs at the same time from sharing a file in this common
    // folder.
    const std::string elsewhere = "/dev/shm/kiv-trash-" + std::to_string(::getpid()) + ".jpg";
    struct Case
    {
        const char* what;
        std::string path;
        // With such a name a link would be open to change: writing through alias.jpg would alter
        // the entry in the Trash too.
        const char* otherName; // a second hard link of the file, beside it
        bool link;
    };
    const Case cases[] = {
        {"one name", m_home.File("photo.jpg"), nullptr, true},
        {"a second name", m_home.File("named.jpg"), "alias.jpg", false},
        {"another file system", elsewhere, nullptr, false},
    };
    for (const Case& c : cases) {
        if (c.path == elsewhere && !otherFileSystem)
            continue;
        for (const bool replaced : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (replaced ? ", replaced" : ", the replacement failed"));
            const std::string name = c.path.substr(c.path.rfind('/') + 1);
            IsolatedHome::Write(c.path, "old image");
            ASSERT_EQ(::chmod(c.path.c_str(), 0640), 0);
            const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
            ASSERT_EQ(::utimensat(AT_FDCWD, c.path.c_str(), times, 0), 0);
            const std::string other = c.otherName != nullptr ? m_home.File(c.otherName) : std::string();
            if (!other.empty()) {
                ASSERT_EQ(::link(c.path.c_str(), other.c_str()), 0);
            }
            struct stat before;
            ASSERT_EQ(::stat(c.path.c_str(), &before), 0);
            {
                // The inner block ends this object's life before the checks that follow. Its
                // destructor takes the entry back unless Keep was called.
                CTrashedOriginal trashed;
                ASSERT_TRUE(trashed.Put(c.path.c_str())) << "error " << GetLastError();
                EXPECT_EQ(trashed.IsLink(), c.link);
                EXPECT_EQ(trashed.EntryPath(), TrashFile(name));
                struct stat entry;
                ASSERT_EQ(::stat(TrashFile(name).c_str(), &entry), 0);
                // A link shares the inode with the original, a copy has its own.
                EXPECT_EQ(entry.st_ino == before.st_ino, c.link);
                EXPECT_EQ(entry.st_mode & 07777, 0640u);
                EXPECT_EQ(entry.st_mtim.tv_sec, 1200000000);
                EXPECT_EQ(IsolatedHome::Read(TrashFile(name)), "old image");
                EXPECT_TRUE(std::regex_match(Info(name), std::regex(InfoFor(c.path))));
                if (replaced) {
                    const std::string temporary = c.path + ".new";
                    IsolatedHome::Write(temporary, "new image");
                    // The rename gives the path to the new file. The old inode lives on through
                    // the entry if that is a link.
                    ASSERT_EQ(::rename(temporary.c_str(), c.path.c_str()), 0);
                    // Called only after the rename has succeeded, so that a failure before this
                    // point drops the entry.
                    trashed.Keep();
                }
            }
            EXPECT_EQ(IsolatedHome::Read(c.path), replaced ? "new image" : "old image");
            struct stat after;
            ASSERT_EQ(::stat(c.path.c_str(), &after), 0);
            // A replaced path names a new file with one link. After a failure the count is back at
            // its start: 2 with alias.jpg, else 1, as the Trash holds no link any more.
            EXPECT_EQ(after.st_nlink, other.empty() || replaced ? 1u : 2u);
            if (replaced) {
                EXPECT_EQ(IsolatedHome::Read(TrashFile(name)), "old image");
                struct stat entry;
                ASSERT_EQ(::stat(TrashFile(name).c_str(), &entry), 0);
                EXPECT_EQ(entry.st_nlink, 1u); // the old file's last name, or a copy
                EXPECT_NE(entry.st_ino, after.st_ino);
            } else {
                ExpectEmptyTrash();
            }
            ::unlink(c.path.c_str());
            if (!other.empty())
                ::unlink(other.c_str());
            // An entry left here would make the next pass with the same file get a numbered name.
            std::filesystem::remove_all(m_home.Trash());
        }
    }
}

TEST_F(TrashTest, RefusedFilesLeaveNothingInTheTrash)
{
    const std::string file = m_home.File("held.jpg");
    const std::string folder = m_home.File("folder.jpg");
    const std::string link = m_home.File("link.jpg");
    IsolatedHome::Write(file, "x");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    // Sharing only reading, the handle makes the last case fail although the file could otherwise
    // be moved.
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Case
    {
        const char* what;
        const char* path;
        bool copy;
        DWORD error;
    };
    const std::string missing = m_home.File("missing.jpg");
    // The flag picks the call: true copies, false moves. A link is refused as a link, though its
    // target is a plain file.
    const Case cases[] = {
        {"a folder", folder.c_str(), false, ERROR_ACCESS_DENIED},
        {"a folder, copied", folder.c_str(), true, ERROR_ACCESS_DENIED},
        {"a link, copied", link.c_str(), true, ERROR_ACCESS_DENIED},
        {"a missing file", missing.c_str(), false, ERROR_FILE_NOT_FOUND},
        {"no path", nullptr, false, ERROR_INVALID_PARAMETER},
        {"an empty path", "", true, ERROR_INVALID_PARAMETER},
        {"a file held without share delete", file.c_str(), false, ERROR_SHARING_VIOLATION},
    };
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(c.copy ? CopyFileToTrash(c.path) : MoveFileToTrash(c.path)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        // Checked after each case, so a record reserved before the refusal and not removed is
        // pinned to the case that left it.
        ExpectEmptyTrash();
    }
    CloseHandle(held);
    EXPECT_TRUE(IsolatedHome::Exists(file));
    EXPECT_TRUE(IsolatedHome::Exists(folder));
}

TEST_F(TrashTest, WithoutAHomeNothingIsTrashed)
{
    ::unsetenv("HOME");
    IsolatedHome::Write(m_home.File("c.jpg"), "c");
    EXPECT_EQ(HomeTrashFolder(), "");
    // With no Trash to be found the move fails and the file stays; it is not deleted for good
    // instead.
    EXPECT_FALSE(MoveFileToTrash(m_home.File("c.jpg").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(IsolatedHome::Exists(m_home.File("c.jpg")));
}

TEST_F(TrashTest, ALongNameIsShortenedInTheTrashOnly)
{
    // 254 bytes fit the usual limit of 255 for a name, but .trashinfo adds 10 and makes 264, so
    // the entry's name has to be cut.
    const std::string name = std::string(250, 'n') + ".jpg";
    IsolatedHome::Write(m_home.File(name), "long");
    ASSERT_TRUE(MoveFileToTrash(m_home.File(name).c_str()));
    const std::vector<std::string> infos = IsolatedHome::Names(m_home.Trash() + "/info");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_LE(infos[0].size(), 255u);
    // Taking off the 10 characters of .trashinfo gives the name of the file in files/.
    const std::string trashName = infos[0].substr(0, infos[0].size() - 10);
    EXPECT_EQ(IsolatedHome::Read(TrashFile(trashName)), "long");
    // The record still holds the full name, so the shortening loses nothing.
    EXPECT_NE(Info(trashName).find("Path=" + m_home.Files() + "/" + name + "\n"), std::string::npos);
}

TEST_F(TrashTest, AFileOnAnotherFileSystemIsCopiedIntoTheHomeTrash)
{
    struct stat home;
    struct stat shm;
    if (::stat("/dev/shm", &shm) != 0 || ::stat(m_home.Root().c_str(), &home) != 0 || home.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system";
    const std::string path = "/dev/shm/kiv-trash-" + std::to_string(::getpid()) + ".jpg";
    IsolatedHome::Write(path, "elsewhere");
    // An unusual mode, so that a copy with default rights would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    const BOOL trashed = MoveFileToTrash(path.c_str());
    // Looked up before the clean-up below, which removes the file from the shared folder even when
    // the move failed.
    const bool left = IsolatedHome::Exists(path);
    ::unlink(path.c_str());
    ASSERT_TRUE(trashed);
    EXPECT_FALSE(left);
    // Skips the 9 characters of "/dev/shm/".
    const std::string name = path.substr(9);
    EXPECT_EQ(IsolatedHome::Read(TrashFile(name)), "elsewhere");
    struct stat copy;
    ASSERT_EQ(::stat(TrashFile(name).c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, 0604u);
    EXPECT_NE(Info(name).find("Path=" + path + "\n"), std::string::npos);
}

} // namespace
