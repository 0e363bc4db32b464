#include "platform/win32/HandleApi.h"

#include <unistd.h>

#include <cerrno>

#include "platform/win32/KernelObjects.h"
#include "platform/win32/LastError.h"

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<Win32Kernel::FileObject> file;
    std::shared_ptr<Win32Kernel::MappingObject> mapping;
    if (!Win32Kernel::RemoveHandle(handle, file, mapping)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The last holder of the file closes it here, so that its error can be told; otherwise the
    // last mapping or view of it does, later.
    if (file && file.use_count() == 1) {
        const int fd = file->fd;
        file->fd = -1;
        // Linux has closed the descriptor even when close reports EINTR.
        if (::close(fd) != 0 && errno != EINTR) {
            SetLastError(Win32ErrorFromErrno(errno));
            return FALSE;
        }
    }
    return TRUE;
}
