/*
 * Exercises the Win32 file calls on a POSIX system: opening, reading, writing, sizes, times,
 * attributes, sharing, deleting and making folders. A fixture prepares a temporary folder with a
 * writable file, a read-only file and a subfolder. Most tests run a table of cases and compare
 * both the return value and the last error, then look at the disk through POSIX calls or
 * whole-file helpers to see what really happened. FIFOs, /dev/full, sparse files and a file-size
 * limit bring about conditions that ordinary files do not.
 */
#include "platform/win32/FileApi.h"
#include "platform/win32/ShlwApi.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace {

constexpr DWORD R = GENERIC_READ;
constexpr DWORD W = GENERIC_WRITE;
constexpr DWORD RW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition)
{
    return CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Joins the two halves that GetFileSize returns: a high half of 1 and a low half of 0x40000000
// make 0x140000000, which is 5 GiB.
uint64_t Size(HANDLE file)
{
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    return (static_cast<uint64_t>(high) << 32) | low;
}

// Uses lstat, which does not follow links, so a symbolic link counts as present even when its
// target is gone.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A folder with "existing" ("keep"), "readonly" ("keep", mode 0444) and the folder "dir".
class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The read-only file is written first and loses its write permission afterwards; in the
        // other order the write would be refused to an ordinary user.
        WriteWholeFile(Existing(), "keep");
        WriteWholeFile(ReadOnly(), "keep");
        ASSERT_EQ(::chmod(ReadOnly().c_str(), 0444), 0);
        ASSERT_EQ(::mkdir(Dir().c_str(), 0755), 0);
    }

    std::string Existing() const { return m_folder.Path("existing"); }
    std::string ReadOnly() const { return m_folder.Path("readonly"); }
    std::string Dir() const { return m_folder.Path("dir"); }
    std::string Missing() const { return m_folder.Path("missing"); }

    KivTest::TempDir m_folder;
};

TEST_F(FilesTest, CreateFileFailsWithTheWin32ErrorAndChangesNothing)
{
    struct Case
    {
        std::string path;
        DWORD access;
        DWORD disposition;
        DWORD error;
    };
    // The rows separate a missing last name (file not found) from a missing or unusable folder
    // before it (path not found). The invalid ones are no access at all, CREATE_ALWAYS without
    // write access, and the numbers 0 and 6, just outside the five dispositions.
    const std::vector<Case> cases = {
        {Missing(), R, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {Missing(), W, TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
        {Missing() + "/name", R, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {Missing() + "/name", W, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {Existing() + "/name", W, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND}, // a file as a folder
        {"", R, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {Dir(), R, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {Dir(), W, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {Existing(), W, CREATE_NEW, ERROR_FILE_EXISTS},
        {ReadOnly(), W, OPEN_EXISTING, ERROR_ACCESS_DENIED}, // even for root, as on Windows
        {ReadOnly(), RW, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {Existing(), 0, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
        {Existing(), R, CREATE_ALWAYS, ERROR_INVALID_PARAMETER}, // emptying needs write access
        {Existing(), W, 0, ERROR_INVALID_PARAMETER},
        {Existing(), W, 6, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " disposition " + std::to_string(c.disposition));
        // Neighbouring rows often expect the same code, so the last error is cleared to keep a
        // value left by the row before from passing.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(Open(c.path, c.access, 0, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
        // Checked after every row, as a disposition that empties files must not do so before the
        // open is known to succeed.
        EXPECT_EQ(ReadWholeFile(Existing()), "keep");
        EXPECT_EQ(ReadWholeFile(ReadOnly()), "keep");
        EXPECT_FALSE(Exists(Missing()));
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFileA(nullptr, R, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FilesTest, DispositionsCreateKeepOrEmptyTheFile)
{
    struct Case
    {
        DWORD disposition;
        bool existed;
        uint64_t size; // after the open
        DWORD error;   // the last error of the successful open
    };
    // A successful open can still report ERROR_ALREADY_EXISTS: CREATE_ALWAYS and OPEN_ALWAYS do so
    // when the file was there. Size 5 is the untouched "12345", size 0 an emptied or new file.
    const std::vector<Case> cases = {
        {CREATE_NEW, false, 0, ERROR_SUCCESS},          {CREATE_ALWAYS, false, 0, ERROR_SUCCESS},
        {CREATE_ALWAYS, true, 0, ERROR_ALREADY_EXISTS}, {OPEN_ALWAYS, false, 0, ERROR_SUCCESS},
        {OPEN_ALWAYS, true, 5, ERROR_ALREADY_EXISTS},   {OPEN_EXISTING, true, 5, ERROR_SUCCESS},
        {TRUNCATE_EXISTING, true, 0, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("disposition " + std::to_string(c.disposition));
        // The row before leaves its file behind, so the path is cleared first and then filled
        // again just for rows that need an existing file.
        const std::string path = m_folder.Path("target");
        ::unlink(path.c_str());
        if (c.existed)
            WriteWholeFile(path, "12345");
        HANDLE file = Open(path, RW, 0, c.disposition);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
        // The last error is not reset before the open, so a row expecting ERROR_SUCCESS after one
        // that left ERROR_ALREADY_EXISTS shows that the open itself clears it.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(Size(file), c.size);
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_EQ(ReadWholeFile(path).size(), c.size);
    }
}

// A dangling symbolic link is a name that is taken but opens no file: the dispositions that may
// create make its target, as before they told whether the file was there.
TEST_F(FilesTest, CreatingDispositionsMakeTheTargetOfADanglingLink)
{
    for (const DWORD disposition : {CREATE_ALWAYS, OPEN_ALWAYS}) {
        SCOPED_TRACE("disposition " + std::to_string(disposition));
        // The first pass creates the target through the link; both names are removed so that the
        // second pass starts with a dangling link again.
        const std::string target = m_folder.Path("target");
        const std::string link = m_folder.Path("link");
        ::unlink(target.c_str());
        ::unlink(link.c_str());
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        HANDLE file = Open(link, RW, 0, disposition);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_TRUE(Exists(target));
    }
}

TEST_F(FilesTest, ReadFileReadsUpToTheEndThenNothing)
{
    HANDLE out = Open(Missing(), W, 0, CREATE_NEW);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(out, "hello world", 11, &written, nullptr));
    EXPECT_EQ(written, 11u);
    char buffer[64] = {};
    // The 99 must be replaced by 0 even though the read fails, so a caller that ignores the result
    // does not take stale bytes for data.
    DWORD read = 99;
    EXPECT_FALSE(ReadFile(out, buffer, 4, &read, nullptr)); // opened for writing only
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(read, 0u);
    ASSERT_TRUE(CloseHandle(out));

    HANDLE in = Open(Missing(), R, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    // The handle keeps its position: 5 bytes give "hello", a request for 64 gives the 6 that are
    // left, and the next one succeeds with 0, which is how the end of the file shows.
    ASSERT_TRUE(ReadFile(in, buffer, 5, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "hello");
    ASSERT_TRUE(ReadFile(in, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), " world");
    ASSERT_TRUE(ReadFile(in, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_FALSE(WriteFile(in, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // There is no overlapped structure here, so without a count pointer the number of bytes read
    // could not be reported and the call is refused.
    EXPECT_FALSE(ReadFile(in, buffer, 1, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(CloseHandle(in));
    EXPECT_EQ(ReadWholeFile(Missing()), "hello world");
}

TEST_F(FilesTest, WriteFileToAFullDeviceFailsWithDiskFull)
{
    // On Linux this device accepts an open for writing but fails writes as if no space were left,
    // so a full disk needs no real one.
    HANDLE full = Open("/dev/full", W, ShareAll, OPEN_EXISTING);
    if (full == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no /dev/full here";
    const std::string data(4096, 'x');
    DWORD written = 99;
    EXPECT_FALSE(WriteFile(full, data.data(), static_cast<DWORD>(data.size()), &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(CloseHandle(full));
}

// A file-size limit makes the system store only part of a write and fail the next one: the
// partial write is written again and its failure reported with the bytes that did land.
TEST_F(FilesTest, WriteFileWritesAgainAfterAPartialWriteAndReportsTheFailure)
{
    HANDLE file = Open(Missing(), W, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ScopedFileSizeLimit limit;
    // The limit is lowered after the file is open, so it affects the write and not the creation.
    ASSERT_TRUE(limit.Lower(1000));

    const std::string data(5000, 'x');
    DWORD written = 0;
    const BOOL ok = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    // Taken straight after the write, before restoring the limit or any expectation can change the
    // last error.
    const DWORD error = GetLastError();
    limit.Restore();

    EXPECT_FALSE(ok);
    EXPECT_EQ(error, ERROR_FILE_TOO_LARGE);
    // 1000 of the 5000 bytes fit under the limit; the attempt to write the remaining 4000 then
    // fails, and the count still tells of the first 1000.
    EXPECT_EQ(written, 1000u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadWholeFile(Missing()).size(), 1000u);
}

TEST_F(FilesTest, OpeningAFifoNeverWaitsForTheOtherEnd)
{
    const std::string fifo = m_folder.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // For writing without a reader: refused at once.
    EXPECT_EQ(Open(fifo, W, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PIPE_NOT_CONNECTED);

    // For reading without a writer: opened at once; a read then finds the end.
    auto opened = std::async(std::launch::async, [&] { return Open(fifo, R, 0, OPEN_EXISTING); });
    // Opening a FIFO for reading normally blocks until a writer comes, so the open runs on another
    // thread and a hang becomes a test failure after ten seconds.
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Gives the stuck open the writer it waits for. Without that, the destructor of the future
        // from std::async would wait for the thread and the test would hang instead of failing.
        const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        opened.wait();
        ::close(unblock);
        FAIL() << "opening a FIFO for reading waited for a writer";
    }
    HANDLE reader = opened.get();
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    char buffer[8];
    DWORD read = 99;
    // With no writer at the other end, a read succeeds with 0 bytes, like the end of a file.
    EXPECT_TRUE(ReadFile(reader, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(CloseHandle(reader));
}

TEST_F(FilesTest, WritingToAFifoWhoseReaderLeftFailsWithoutSignal)
{
    const std::string fifo = m_folder.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader has to be opened first, because opening the FIFO for writing is refused while
    // nobody reads.
    HANDLE reader = Open(fifo, R, ShareAll, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE writer = Open(fifo, W, ShareAll, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(writer, "ab", 2, &written, nullptr));
    ASSERT_TRUE(CloseHandle(reader));

    EXPECT_FALSE(WriteFile(writer, "cd", 2, &written, nullptr)); // SIGPIPE would end the test
    EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was merely blocked during the write would still be pending here and could
    // strike once unblocked, so the write must leave none behind.
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    EXPECT_TRUE(CloseHandle(writer));
}

TEST_F(FilesTest, SharingModesOfOpenHandlesDecideWhetherAnotherOpenSucceeds)
{
    struct Case
    {
        DWORD firstAccess, firstShare, secondAccess, secondShare;
        bool allowed;
    };
    // Two opens go together when the access of each is covered by the share mode of the other. In
    // the second row the newcomer wants to write but the first handle shares reading alone, so it
    // fails; in the sixth the first shares writing and the second shares reading back, so it
    // passes.
    const std::vector<Case> cases = {
        {R, FILE_SHARE_READ, R, FILE_SHARE_READ, true},
        {R, FILE_SHARE_READ, W, FILE_SHARE_READ, false}, // the first does not share writing
        {R, FILE_SHARE_READ, R, 0, false},               // the second does not share reading
        {R, 0, R, FILE_SHARE_READ, false},
        {W, 0, R, ShareAll, false},
        {R, FILE_SHARE_READ | FILE_SHARE_WRITE, W, FILE_SHARE_READ, true},
        {W, FILE_SHARE_WRITE, W, FILE_SHARE_WRITE, true},
        {RW, ShareAll, RW, ShareAll, true},
    };
    const std::string link = m_folder.Path("link");
    ASSERT_EQ(::symlink(Existing().c_str(), link.c_str()), 0);
    for (const Case& c : cases) {
        // The pointer difference is the row's index, which names the failing case.
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        HANDLE first = Open(Existing(), c.firstAccess, c.firstShare, OPEN_EXISTING);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        // The same file under another name counts the same.
        for (const std::string& path : {Existing(), link}) {
            HANDLE second = Open(path, c.secondAccess, c.secondShare, OPEN_EXISTING);
            EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.allowed) << path;
            if (second != INVALID_HANDLE_VALUE) {
                // Closed before the other name is tried, as this handle would otherwise take part
                // in the next sharing decision.
                EXPECT_TRUE(CloseHandle(second));
            } else {
                EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
            }
        }
        ASSERT_TRUE(CloseHandle(first));
        // The same open that may have been refused above must now succeed, which shows that
        // closing a handle gives up its claim on the file.
        HANDLE after = Open(Existing(), c.secondAccess, c.secondShare, OPEN_EXISTING);
        EXPECT_NE(after, INVALID_HANDLE_VALUE);
        CloseHandle(after);
    }
    // A refused CREATE_ALWAYS leaves the file as it was.
    HANDLE reader = Open(Existing(), R, FILE_SHARE_READ, OPEN_EXISTING);
    // The sharing check has to come before the file is emptied; the contents compared below would
    // be lost otherwise.
    EXPECT_EQ(Open(Existing(), W, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(ReadWholeFile(Existing()), "keep");
    CloseHandle(reader);
}

TEST_F(FilesTest, DeleteFileRefusesFoldersReadOnlyAndUnsharedOpenFiles)
{
    const std::string link = m_folder.Path("link");
    ASSERT_EQ(::symlink(Existing().c_str(), link.c_str()), 0);
    struct Case
    {
        std::string path;
        DWORD openShare; // a handle held during the delete, or none for ~0
        DWORD error;     // ERROR_SUCCESS: deleted
    };
    // A value with all bits set, which differs from the share modes used in the table, so it can
    // stand for no handle at all.
    const DWORD None = ~DWORD(0);
    // The order of the rows matters: the file must outlive the sharing row and the removal of its
    // link, and the last row deletes it.
    const std::vector<Case> cases = {
        {Missing(), None, ERROR_FILE_NOT_FOUND},
        {Missing() + "/name", None, ERROR_PATH_NOT_FOUND},
        {Dir(), None, ERROR_ACCESS_DENIED},
        {ReadOnly(), None, ERROR_ACCESS_DENIED},
        {Existing(), FILE_SHARE_READ, ERROR_SHARING_VIOLATION},
        {link, None, ERROR_SUCCESS}, // the link goes, its target stays
        {Existing(), ShareAll, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HANDLE held = c.openShare == None ? INVALID_HANDLE_VALUE : Open(c.path, R, c.openShare, OPEN_EXISTING);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(DeleteFileA(c.path.c_str()), c.error == ERROR_SUCCESS ? TRUE : FALSE);
        EXPECT_EQ(GetLastError(), c.error);
        // Looked at while the held handle is still open: in the last row the name must be gone at
        // once, not when the handle closes. The name remains just for refusals of something that
        // exists, such as a folder or a read-only file.
        EXPECT_EQ(Exists(c.path),
                  c.error != ERROR_SUCCESS && c.error != ERROR_FILE_NOT_FOUND && c.error != ERROR_PATH_NOT_FOUND);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
    }
    EXPECT_FALSE(Exists(Existing())); // deleted last, after its link
    EXPECT_FALSE(DeleteFileA(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FilesTest, CreateDirectoryMakesOneFolderOrSaysWhy)
{
    // The first two rows use the same path on purpose: the first makes the folder, the second
    // finds it there.
    const struct
    {
        std::string path;
        DWORD error; // ERROR_SUCCESS: made
    } cases[] = {
        {Missing(), ERROR_SUCCESS},         {Missing(), ERROR_ALREADY_EXISTS},
        {Existing(), ERROR_ALREADY_EXISTS}, {m_folder.Path("none/name"), ERROR_PATH_NOT_FOUND},
        {"", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts from an error that no row expects, so a successful call must set ERROR_SUCCESS
        // itself.
        SetLastError(ERROR_GEN_FAILURE);
        EXPECT_EQ(CreateDirectoryA(c.path.c_str(), nullptr), c.error == ERROR_SUCCESS ? TRUE : FALSE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(PathIsDirectoryA(Missing().c_str()));
    EXPECT_FALSE(CreateDirectoryA(nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FilesTest, HandlesThatAreNotOpenAreRefused)
{
    HANDLE file = Open(Existing(), R, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(file));
    // Four kinds of bad handle: null, the failure value of CreateFileA, one already closed, and a
    // number that was not handed out. No file is opened after the close, so the closed value
    // cannot have been given out again.
    const std::vector<HANDLE> handles = {nullptr, INVALID_HANDLE_VALUE, file,
                                         reinterpret_cast<HANDLE>(uintptr_t(0x1234))};
    for (HANDLE h : handles) {
        char byte;
        DWORD count;
        FILETIME time;
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(ReadFile(h, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(WriteFile(h, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        // GetFileSize has no separate success flag; failure shows as INVALID_FILE_SIZE together
        // with the last error.
        EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(GetFileTime(h, &time, &time, &time));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST_F(FilesTest, AttributesAndPathTestsTellFilesFromFolders)
{
    struct Case
    {
        std::string path;
        DWORD attributes;
        DWORD error; // when the attributes are INVALID_FILE_ATTRIBUTES
    };
    const std::vector<Case> cases = {
        {Existing(), FILE_ATTRIBUTE_NORMAL, 0},
        {ReadOnly(), FILE_ATTRIBUTE_READONLY, 0},
        {Dir(), FILE_ATTRIBUTE_DIRECTORY, 0},
        {Dir() + "/", FILE_ATTRIBUTE_DIRECTORY, 0},
        {Missing(), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {Missing() + "/name", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileAttributesA(c.path.c_str()), c.attributes);
        if (c.attributes == INVALID_FILE_ATTRIBUTES) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        // PathFileExistsA must return exactly 1 for an existing path, since the comparison turns
        // true into 1.
        EXPECT_EQ(PathFileExistsA(c.path.c_str()), c.attributes != INVALID_FILE_ATTRIBUTES);
        // For a folder the result is the attribute bit itself rather than 1, so callers should
        // test it for non-zero and not compare it with TRUE.
        EXPECT_EQ(PathIsDirectoryA(c.path.c_str()),
                  c.attributes == FILE_ATTRIBUTE_DIRECTORY ? BOOL(FILE_ATTRIBUTE_DIRECTORY) : FALSE);
    }
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(PathFileExistsA(nullptr));
    EXPECT_FALSE(PathIsDirectoryA(nullptr));
}

TEST_F(FilesTest, FileTimesAreTicksSince1601)
{
    // 2001-02-03 04:05:06.1234567 and 1969-12-31 23:59:59.5 (before the POSIX epoch).
    const struct timespec times[2] = {{981173106, 123456789}, {-1, 500000000}};
    // The first time is the access time, the second the modification time. POSIX counts
    // nanoseconds forward from the second, so {-1, 500000000} means half a second before 1970.
    ASSERT_EQ(::utimensat(AT_FDCWD, Existing().c_str(), times, 0), 0);
    HANDLE file = Open(Existing(), R, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME creation = {1, 1}, access = {1, 1}, write = {1, 1};
    ASSERT_TRUE(GetFileTime(file, &creation, &access, &write));
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    constexpr uint64_t Epoch1970 = 116444736000000000ull;
    // 981173106 seconds times 10,000,000 plus 1234567 ticks; the last 89 of the 123456789 ns are
    // less than a tick and are dropped.
    EXPECT_EQ(ticks(access), Epoch1970 + 9811731061234567ull);
    EXPECT_EQ(ticks(write), Epoch1970 - 5000000ull);
    // The creation time, where the file system records it, is the moment the test made the file;
    // compared with the precise clock, as time() reads a coarse one that may lag behind it.
    struct timespec clock;
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &clock), 0);
    const uint64_t now =
        Epoch1970 + static_cast<uint64_t>(clock.tv_sec) * 10000000ull + static_cast<uint64_t>(clock.tv_nsec) / 100;
    // Zero means that no creation time is known. Otherwise one second of slack is allowed above
    // the clock and one hour below it.
    if (ticks(creation) != 0) {
        EXPECT_LE(ticks(creation), now + 10000000ull);
        EXPECT_GE(ticks(creation), now - 3600 * 10000000ull);
    }
    EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, &write)); // any pointer may be null
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FilesTest, FileSizeGivesBothHalvesOfALargeSparseFile)
{
    const std::string path = m_folder.Path("sparse");
    HANDLE file = Open(path, RW, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The first size has high half 1 and low half 0x40000000. The second has low half 0xFFFFFFFF,
    // the same value as INVALID_FILE_SIZE.
    const uint64_t sizes[] = {0x140000000ull, 0x1FFFFFFFFull}; // 5 GiB; a low half of all ones
    for (uint64_t size : sizes) {
        // The size is changed by path while the handle stays open, so GetFileSize must ask the
        // file and not remember the size from the open.
        if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0)
            GTEST_SKIP() << "this file system has no sparse files of that size";
        DWORD high = 0;
        // Starts from a wrong error because the success of a low half of all ones can be told just
        // by GetFileSize setting ERROR_SUCCESS.
        SetLastError(ERROR_INVALID_FUNCTION);
        const DWORD low = GetFileSize(file, &high);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS); // tells a low half of all ones from failure
        EXPECT_EQ(low, static_cast<DWORD>(size));
        EXPECT_EQ(high, static_cast<DWORD>(size >> 32));
    }
    EXPECT_TRUE(CloseHandle(file));
}

} // namespace
