/*
 * Carries out Win32 file calls with Linux system calls, reporting failures through the return
 * value and SetLastError. CreateFileA opens a descriptor, checks it and enters it as a FileObject
 * in the Win32Kernel handle table; the calls that take a handle get that object back through
 * FindFileWith, which also tests the access rights. Sharing and mapping conflicts are looked up by
 * device and inode, so two names of one file count as the same file. CreateFileA and DeleteFileA
 * hold the table's lock from their checks to their last step, and the functions ending in Locked
 * are called only under it.
 */
#include "platform/win32/FileApi.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/win32/KernelObjects.h"

namespace {

using Win32Kernel::FileObject;

// The most one read or write call is asked for (Linux moves at most about 2 GiB per call).
constexpr size_t MaxChunk = size_t(1) << 30;

// An errno of 0 names no cause, so it becomes ERROR_GEN_FAILURE and a failed call does not report
// success.
void FailWithErrno(int error)
{
    SetLastError(error != 0 ? Win32ErrorFromErrno(error) : ERROR_GEN_FAILURE);
}

// As Windows: a missing name whose folder exists is ERROR_FILE_NOT_FOUND, a missing folder
// ERROR_PATH_NOT_FOUND.
void FailWithPathErrno(const char* path, int error)
{
    // The folder of "a/b.txt" is "a", of "/b.txt" it is "/", and of "b.txt" it is ".". The
    // caller's errno comes in as a parameter because the stat below may overwrite errno.
    if (error == ENOENT) {
        const char* slash = std::strrchr(path, '/');
        const std::string folder = slash == nullptr ? std::string(".")
                                   : slash == path  ? std::string("/")
                                                    : std::string(path, slash);
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return;
        }
    }
    FailWithErrno(error);
}

// open(2), again when a signal interrupted it; new files get 0666 less the umask.
int OpenFile(const char* path, int flags)
{
    int fd;
    do {
        fd = ::open(path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A null name is a bad argument; an empty one names no path (Windows gives the same codes).
bool CheckName(LPCSTR fileName)
{
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (*fileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

// Only the owner's write bit counts, whoever the caller is; a directory does not count as
// read-only whatever its mode.
bool IsReadOnlyFile(const struct stat& st)
{
    return !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

// The open file behind a handle, when it was opened with every access right needed; null, with
// the last error set, otherwise.
std::shared_ptr<FileObject> FindFileWith(HANDLE handle, DWORD needed)
{
    std::shared_ptr<FileObject> file = Win32Kernel::FindFile(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // With needed 0 this test passes for any open file, which lets GetFileSize and GetFileTime
    // work on a handle opened for reading or writing alone.
    if ((file->access & needed) != needed) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

// Converts Unix time to 100 ns ticks since 1601, split into two 32-bit halves. Second 0 with 250
// ns gives 116444736000000000 + 2 ticks; the remaining 50 ns are dropped.
FILETIME ToFileTime(int64_t seconds, uint32_t nanoseconds)
{
    constexpr int64_t SecondsFrom1601To1970 = 11644473600;
    constexpr int64_t TicksPerSecond = 10000000;
    FILETIME result = {0, 0};
    // Times before 1601, or too late for a signed 64-bit tick count, give a zero FILETIME. The
    // final -1 keeps one whole second free, so adding the nanosecond part cannot pass the limit.
    if (seconds < -SecondsFrom1601To1970 || seconds > INT64_MAX / TicksPerSecond - SecondsFrom1601To1970 - 1)
        return result;
    const uint64_t ticks = static_cast<uint64_t>(seconds + SecondsFrom1601To1970) * TicksPerSecond + nanoseconds / 100;
    result.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    result.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return result;
}

// Blocks SIGPIPE on this thread while a pipe is written, so that a reader that went away gives
// EPIPE instead of ending the process; a SIGPIPE raised meanwhile is taken off again.
class PipeSignalBlocker
{
public:
    explicit PipeSignalBlocker(bool active) : m_active(active)
    {
        if (!m_active)
            return;
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was pending before the write is not this object's to remove, so it is
        // noted here and left in place by the destructor.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~PipeSignalBlocker()
    {
        if (!m_active)
            return;
        // The signal must be taken off while it is still blocked: restoring the mask first would
        // deliver it, which by default ends the process. The zero timeout makes sigtimedwait
        // return at once when nothing is pending.
        if (m_raised && !m_wasPending) {
            const struct timespec now = {0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    // A copy would restore the mask a second time, possibly undoing a later change.
    PipeSignalBlocker(const PipeSignalBlocker&) = delete;
    PipeSignalBlocker& operator=(const PipeSignalBlocker&) = delete;

    void NoteBrokenPipe() { m_raised = true; }

private:
    bool m_active;
    bool m_wasPending = false;
    bool m_raised = false;
    sigset_t m_pipe;
    sigset_t m_previous;
};

} // namespace

// Opens the file without O_TRUNC, then tests its type, sharing and mappings, and empties it only
// after that, so a refused open leaves existing content intact. Access bits other than
// GENERIC_READ and GENERIC_WRITE are dropped, and a request with neither fails.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES /*securityAttributes*/,
                   DWORD creationDisposition, DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/)
{
    if (!CheckName(fileName))
        return INVALID_HANDLE_VALUE;
    const DWORD access = desiredAccess & (GENERIC_READ | GENERIC_WRITE);
    if (access == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // O_NONBLOCK keeps the open from waiting for the other end of a FIFO, which would also hold
    // the table's lock; it is cleared once the file is open, so reads and writes block as usual.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    flags |= access == (GENERIC_READ | GENERIC_WRITE) ? O_RDWR : access == GENERIC_WRITE ? O_WRONLY : O_RDONLY;
    bool truncate = false;
    switch (creationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT;
        truncate = true;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        truncate = true;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // ftruncate needs a writable descriptor, so CREATE_ALWAYS or TRUNCATE_EXISTING with
    // GENERIC_READ alone is refused before anything is opened or created.
    if (truncate && (access & GENERIC_WRITE) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }

    // Under the table's lock, so that no other thread opens or maps the file between the
    // checks and the truncation.
    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    struct stat st;
    // The mode is tested here because open lets a privileged process write a file that lacks the
    // owner's write bit.
    if ((access & GENERIC_WRITE) && ::stat(fileName, &st) == 0 && S_ISREG(st.st_mode) && IsReadOnlyFile(st)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // CREATE_ALWAYS and OPEN_ALWAYS tell whether the file was there: an open without O_CREAT
    // first, then an exclusive create. A name that is taken in between (another process, or a
    // dangling symbolic link) is opened, creating through the link, and counts as there.
    bool existed = false;
    int fd;
    if (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS) {
        fd = OpenFile(fileName, flags & ~O_CREAT);
        existed = fd >= 0;
        if (fd < 0 && errno == ENOENT) {
            fd = OpenFile(fileName, flags | O_EXCL);
            if (fd < 0 && errno == EEXIST) {
                fd = OpenFile(fileName, flags);
                existed = fd >= 0;
            }
        }
    } else {
        fd = OpenFile(fileName, flags);
    }
    if (fd < 0) {
        FailWithPathErrno(fileName, errno);
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_shared<FileObject>(); // closes fd on every failure below
    file->fd = fd;
    if (::fstat(fd, &st) != 0) {
        FailWithErrno(errno);
        return INVALID_HANDLE_VALUE;
    }
    // Linux opens a directory for reading without an error, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        FailWithErrno(errno);
        return INVALID_HANDLE_VALUE;
    }
    file->access = access;
    file->share = shareMode & (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    file->device = st.st_dev;
    file->inode = st.st_ino;
    file->regular = S_ISREG(st.st_mode);
    // The new object enters the table only at the end, so the comparison is with files opened
    // earlier.
    if (Win32Kernel::SharingConflictLocked(st.st_dev, st.st_ino, file->access, file->share)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    // Pipes and devices have no content to cut, so for them a truncating open succeeds without
    // this step.
    if (truncate && file->regular) {
        if (Win32Kernel::HasMappingLocked(st.st_dev, st.st_ino)) {
            SetLastError(ERROR_USER_MAPPED_FILE);
            return INVALID_HANDLE_VALUE;
        }
        if (st.st_size != 0 && ::ftruncate(fd, 0) != 0) {
            FailWithErrno(errno);
            return INVALID_HANDLE_VALUE;
        }
    }
    HANDLE handle = Win32Kernel::AddFileLocked(std::move(file));
    // The last error is set on success too, so that a caller can tell a new file from an old one.
    // For OPEN_EXISTING and TRUNCATE_EXISTING existed stays false, and the value is ERROR_SUCCESS.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// Repeats read until the request is filled, so for a regular file TRUE with a short count means
// the end was reached. On an error the count still tells how many bytes had arrived before it.
BOOL ReadFile(HANDLE fileHandle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (bytesRead == nullptr || overlapped != nullptr || (buffer == nullptr && bytesToRead != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::shared_ptr<FileObject> file = FindFileWith(fileHandle, GENERIC_READ);
    if (!file)
        return FALSE;
    char* out = static_cast<char*>(buffer);
    DWORD done = 0;
    while (done < bytesToRead) {
        // A request for 2.5 GiB goes out as 1, 1 and 0.5 GiB when each read returns in full; after
        // a short read the next one asks for what is left.
        const size_t chunk = std::min<size_t>(bytesToRead - done, MaxChunk);
        const ssize_t n = ::read(file->fd, out + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *bytesRead = done;
            FailWithErrno(errno);
            return FALSE;
        }
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
        // A pipe or terminal hands over what has arrived. Another read could block for more while
        // the caller already has data to use.
        if (!file->regular)
            break;
    }
    *bytesRead = done;
    return TRUE;
}

// Goes on until the whole buffer is written, for pipes too, unlike ReadFile, which stops after one
// successful read there. On failure the count covers the bytes written before the error.
BOOL WriteFile(HANDLE fileHandle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    if (bytesWritten == nullptr || overlapped != nullptr || (buffer == nullptr && bytesToWrite != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::shared_ptr<FileObject> file = FindFileWith(fileHandle, GENERIC_WRITE);
    if (!file)
        return FALSE;
    // Declared before the loop so that SIGPIPE stays blocked through every write and is dealt with
    // on each way out.
    PipeSignalBlocker blocker(!file->regular);
    const char* in = static_cast<const char*>(buffer);
    DWORD done = 0;
    while (done < bytesToWrite) {
        const size_t chunk = std::min<size_t>(bytesToWrite - done, MaxChunk);
        const ssize_t n = ::write(file->fd, in + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            if (error == EPIPE)
                blocker.NoteBrokenPipe();
            *bytesWritten = done;
            FailWithErrno(error);
            return FALSE;
        }
        // A write that moves nothing would repeat without end, so it counts as a fault.
        if (n == 0) {
            *bytesWritten = done;
            SetLastError(ERROR_WRITE_FAULT);
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    *bytesWritten = done;
    return TRUE;
}

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES)
{
    if (!CheckName(pathName))
        return FALSE;
    if (::mkdir(pathName, 0777) != 0) {
        // mkdir gives EEXIST whether the name belongs to a folder or a file, and both are reported
        // alike.
        if (errno == EEXIST)
            SetLastError(ERROR_ALREADY_EXISTS);
        else
            FailWithPathErrno(pathName, errno);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName)
{
    if (!CheckName(fileName))
        return FALSE;
    // Held until after unlink, so no CreateFileA in this process can open the file between the
    // conflict test and the removal.
    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    struct stat st;
    // lstat looks at a symbolic link itself, as unlink does: the link is judged and removed, and
    // its target stays.
    if (::lstat(fileName, &st) != 0) {
        FailWithPathErrno(fileName, errno);
        return FALSE;
    }
    // unlink goes by the folder's permissions and ignores the file's own mode, so a read-only file
    // would be deleted without this test.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnlyFile(st))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (Win32Kernel::DeleteConflictLocked(st.st_dev, st.st_ino)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (::unlink(fileName) != 0) {
        FailWithPathErrno(fileName, errno);
        return FALSE;
    }
    return TRUE;
}

// Follows symbolic links, so a dangling link is reported as missing. The directory test comes
// first because IsReadOnlyFile is false for directories, which would then pass as normal files.
DWORD GetFileAttributesA(LPCSTR fileName)
{
    if (!CheckName(fileName))
        return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (::stat(fileName, &st) != 0) {
        FailWithPathErrno(fileName, errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return IsReadOnlyFile(st) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

DWORD GetFileSize(HANDLE fileHandle, LPDWORD fileSizeHigh)
{
    const std::shared_ptr<FileObject> file = FindFileWith(fileHandle, 0);
    if (!file)
        return INVALID_FILE_SIZE;
    struct stat st;
    if (::fstat(file->fd, &st) != 0) {
        FailWithErrno(errno);
        return INVALID_FILE_SIZE;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (fileSizeHigh != nullptr)
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    // A low half of 0xFFFFFFFF is both a valid size part and INVALID_FILE_SIZE; the cleared last
    // error lets the caller tell them apart. A 5 GiB file gives high 1 and low 1073741824.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL GetFileTime(HANDLE fileHandle, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime)
{
    const std::shared_ptr<FileObject> file = FindFileWith(fileHandle, 0);
    if (!file)
        return FALSE;
    struct statx stx;
    // The empty path with AT_EMPTY_PATH asks about the descriptor itself, so the answer holds even
    // if the file has been renamed since.
    if (::statx(file->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0) {
        FailWithErrno(errno);
        return FALSE;
    }
    // Not every file system records a creation time. The mask tells whether this one did; if not,
    // the caller gets a zero FILETIME and the call still succeeds.
    if (creationTime != nullptr) {
        *creationTime =
            (stx.stx_mask & STATX_BTIME) ? ToFileTime(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec) : FILETIME{0, 0};
    }
    if (lastAccessTime != nullptr)
        *lastAccessTime = ToFileTime(stx.stx_atime.tv_sec, stx.stx_atime.tv_nsec);
    if (lastWriteTime != nullptr)
        *lastWriteTime = ToFileTime(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec);
    return TRUE;
}
