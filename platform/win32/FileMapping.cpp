#include "platform/win32/FileMapping.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/win32/FileApi.h"
#include "platform/win32/KernelObjects.h"

namespace {

// A failed call has to leave a failure code, so an errno of 0 becomes ERROR_GEN_FAILURE instead of
// being translated.
void FailWithErrno(int error)
{
    SetLastError(error != 0 ? Win32ErrorFromErrno(error) : ERROR_GEN_FAILURE);
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 0 give 4294967296.
uint64_t Join(DWORD high, DWORD low)
{
    return (static_cast<uint64_t>(high) << 32) | low;
}

} // namespace

HANDLE CreateFileMappingA(HANDLE fileHandle, LPSECURITY_ATTRIBUTES /*attributes*/, DWORD protection,
                          DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name)
{
    if (name != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    const std::shared_ptr<Win32Kernel::FileObject> file = Win32Kernel::FindFile(fileHandle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DWORD needed = GENERIC_READ;
    switch (protection) {
    case PAGE_READONLY:
    case PAGE_WRITECOPY:
        break;
    case PAGE_READWRITE:
        needed |= GENERIC_WRITE;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if ((file->access & needed) != needed) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!file->regular) {
        SetLastError(ERROR_FILE_INVALID);
        return nullptr;
    }
    struct stat st;
    if (::fstat(file->fd, &st) != 0) {
        FailWithErrno(errno);
        return nullptr;
    }
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    uint64_t size = Join(maximumSizeHigh, maximumSizeLow);
    if (size == 0)
        size = fileSize;
    if (size == 0) {
        SetLastError(ERROR_FILE_INVALID);
        return nullptr;
    }
    if (size > fileSize) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto mapping = std::make_shared<Win32Kernel::MappingObject>();
    mapping->file = file;
    mapping->size = size;
    mapping->protection = protection;
    HANDLE handle = Win32Kernel::AddMapping(std::move(mapping));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

LPVOID MapViewOfFileEx(HANDLE fileMapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                       SIZE_T bytesToMap, LPVOID baseAddress)
{
    const std::shared_ptr<Win32Kernel::MappingObject> mapping = Win32Kernel::FindMapping(fileMapping);
    if (!mapping) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    int protect;
    int share;
    if (desiredAccess & FILE_MAP_COPY) {
        protect = PROT_READ | PROT_WRITE;
        share = MAP_PRIVATE;
    } else if (desiredAccess & FILE_MAP_WRITE) {
        if (mapping->protection != PAGE_READWRITE) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        protect = PROT_READ | PROT_WRITE;
        share = MAP_SHARED;
    } else if (desiredAccess & FILE_MAP_READ) {
        protect = PROT_READ;
        share = MAP_SHARED;
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const uint64_t offset = Join(fileOffsetHigh, fileOffsetLow);
    if (offset % ALLOCATION_GRANULARITY != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    if (offset >= mapping->size || bytesToMap > mapping->size - offset) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const uint64_t length = bytesToMap != 0 ? bytesToMap : mapping->size - offset;
    if (length > SIZE_MAX || offset > static_cast<uint64_t>(INT64_MAX)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Pages past the end of the file would fault on access; refuse them at mapping time.
    struct stat st;
    if (::fstat(mapping->file->fd, &st) != 0) {
        FailWithErrno(errno);
        return nullptr;
    }
    if (static_cast<uint64_t>(st.st_size) < offset + length) {
        SetLastError(ERROR_FILE_INVALID);
        return nullptr;
    }
    if (baseAddress != nullptr) {
        if (reinterpret_cast<uintptr_t>(baseAddress) % ALLOCATION_GRANULARITY != 0) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return nullptr;
        }
        share |= MAP_FIXED_NOREPLACE;
    }

    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    void* view =
        ::mmap(baseAddress, static_cast<size_t>(length), protect, share, mapping->file->fd, static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        if (baseAddress != nullptr && errno == EEXIST)
            SetLastError(ERROR_INVALID_ADDRESS);
        else
            FailWithErrno(errno);
        return nullptr;
    }
    // A kernel without MAP_FIXED_NOREPLACE takes the address as a hint only.
    if (baseAddress != nullptr && view != baseAddress) {
        ::munmap(view, static_cast<size_t>(length));
        SetLastError(ERROR_INVALID_ADDRESS);
        return nullptr;
    }
    Win32Kernel::AddViewLocked(view, static_cast<size_t>(length), mapping);
    return view;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    // Locals are destroyed in reverse order, so the lock goes first. Dropping the last reference
    // to the mapping may close the file, which then happens without holding up the table.
    std::shared_ptr<Win32Kernel::MappingObject> mapping; // released after the lock
    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    size_t length = 0;
    if (!Win32Kernel::RemoveViewLocked(baseAddress, length, mapping)) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    // Unmapped under the lock, so that the address is not handed out again before its entry
    // is gone.
    if (::munmap(const_cast<void*>(baseAddress), length) != 0) {
        FailWithErrno(errno);
        return FALSE;
    }
    return TRUE;
}
