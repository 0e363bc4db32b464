/*
 * Creates a file that has no directory entry, and later links it into place in one step, so other
 * processes see either nothing or the finished name. Creation registers the descriptor in the
 * kernel-object table and returns a handle; naming looks that handle up and links its descriptor.
 * Callers finish writing before naming, since the content is visible from then on.
 */
#include "platform/win32/UnnamedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/win32/FileApi.h"
#include "platform/win32/KernelObjects.h"

namespace {

// Whether this process can give an unnamed file a name: linkat takes it through /proc (by its
// descriptor alone only with CAP_DAC_READ_SEARCH).
bool CanNameUnnamedFiles()
{
    // Tested once per process; a /proc mounted or lost later goes unnoticed.
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

} // namespace

HANDLE CreateUnnamedFileA(LPCSTR folder)
{
    if (folder == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!CanNameUnnamedFiles()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    int fd;
    do {
        // O_TMPFILE takes the folder, not a file name. O_EXCL must stay out of the flags, because
        // it would forbid linkat later.
        fd = ::open(*folder == '\0' ? "." : folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Kernels and file systems without O_TMPFILE answer EISDIR or EOPNOTSUPP (or EINVAL).
        const int error = errno;
        SetLastError(error == EISDIR || error == EOPNOTSUPP || error == EINVAL ? ERROR_NOT_SUPPORTED
                     : error == ENOENT || error == ENOTDIR                     ? ERROR_PATH_NOT_FOUND
                                                                               : Win32ErrorFromErrno(error));
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_shared<Win32Kernel::FileObject>(); // closes fd on every failure below
    file->fd = fd;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        SetLastError(Win32ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    file->access = GENERIC_WRITE;
    file->share = 0;
    file->device = st.st_dev;
    file->inode = st.st_ino;
    file->regular = true;
    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    HANDLE handle = Win32Kernel::AddFileLocked(std::move(file));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL NameUnnamedFileA(HANDLE handle, LPCSTR newName)
{
    if (newName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Holding the shared pointer keeps the file object alive through the calls below.
    const std::shared_ptr<Win32Kernel::FileObject> file = Win32Kernel::FindFile(handle);
    if (!file || !file->regular) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    struct stat st;
    // A file never linked has a link count of 0; naming raises it to 1, so a second call stops
    // here.
    if (::fstat(file->fd, &st) != 0 || st.st_nlink != 0) {
        SetLastError(ERROR_ALREADY_EXISTS); // named already
        return FALSE;
    }
    int result = ::linkat(file->fd, "", AT_FDCWD, newName, AT_EMPTY_PATH);
    // ENOENT is ambiguous here: the missing capability or a missing target folder. The second
    // attempt settles which.
    if (result != 0 && (errno == EPERM || errno == ENOENT)) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", file->fd);
        // The /proc entry is a symbolic link, for example /proc/self/fd/7; without
        // AT_SYMLINK_FOLLOW linkat would try to link that entry itself.
        result = ::linkat(AT_FDCWD, self, AT_FDCWD, newName, AT_SYMLINK_FOLLOW);
    }
    if (result != 0) {
        const int error = errno;
        // The file is open, so a missing name is newName's folder.
        SetLastError(error == EEXIST   ? ERROR_ALREADY_EXISTS
                     : error == ENOENT ? ERROR_PATH_NOT_FOUND
                                       : Win32ErrorFromErrno(error));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
