#include "platform/shell/MoveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/win32/KernelObjects.h"

namespace {

// The text before the last slash: a.txt gives ".", /a.txt gives "/" and /tmp/a.txt gives "/tmp".
std::string FolderOf(const char* path)
{
    const std::string text = path;
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : text.substr(0, slash);
}

// Renames without ever replacing: renameat2 where the file system has it, else a hard link and
// an unlink (files), else a check and a rename (folders on such file systems).
int RenameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // Only errors meaning that the call or its flag is unsupported lead to the fallbacks; EEXIST
    // and the rest are final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    struct stat st;
    if (::lstat(from, &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode)) {
        // link fails with EEXIST when the new name is taken, so test and claim are one step; until
        // the unlink the file has both names.
        if (::link(from, to) == 0)
            return ::unlink(from) == 0 ? 0 : errno;
        if (errno != EPERM && errno != EOPNOTSUPP)
            return errno;
    }
    if (::lstat(to, &st) == 0)
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

} // namespace

int FlushFolder(const char* folder)
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot flush a folder (some network and FUSE ones) answers EINVAL: there
    // is nothing more to do, and every rename there would otherwise be reported as failed.
    if (error == EINVAL)
        error = 0;
    return error;
}

BOOL MoveFileA(LPCSTR existing, LPCSTR newName)
{
    return MoveFileExA(existing, newName, 0);
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags)
{
    if (existing == nullptr || newName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (*existing == '\0' || *newName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    struct stat source;
    if (::lstat(existing, &source) != 0) {
        SetLastError(Win32ErrorFromErrno(errno));
        return FALSE;
    }
    if (Win32Kernel::DeleteConflictLocked(source.st_dev, source.st_ino)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    int error = 0;
    if (replace) {
        struct stat target;
        if (::lstat(newName, &target) == 0) {
            if (S_ISDIR(target.st_mode) || (!S_ISLNK(target.st_mode) && (target.st_mode & S_IWUSR) == 0)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            if (Win32Kernel::DeleteConflictLocked(target.st_dev, target.st_ino)) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return FALSE;
            }
        }
        error = ::rename(existing, newName) == 0 ? 0 : errno;
    } else {
        error = RenameNoReplace(existing, newName);
    }
    lock.unlock();
    if (error != 0) {
        // The source was there a moment ago: a missing name is the new name's folder.
        SetLastError(error == EEXIST   ? ERROR_ALREADY_EXISTS
                     : error == ENOENT ? ERROR_PATH_NOT_FOUND
                                       : Win32ErrorFromErrno(error));
        return FALSE;
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0) {
        const std::string from = FolderOf(existing);
        const std::string to = FolderOf(newName);
        error = FlushFolder(to.c_str());
        if (from != to) {
            const int fromError = FlushFolder(from.c_str());
            error = error != 0 ? error : fromError;
        }
        if (error != 0) {
            SetLastError(Win32ErrorFromErrno(error));
            return FALSE;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
