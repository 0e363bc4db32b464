// The objects behind the file and mapping handles and the mapped views of the stand-ins; not a
// Windows interface. They live in one process-wide table under one mutex. A handle is a key of
// that table that is never reused, so a stale or made-up handle is refused, never followed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/win32/WinTypes.h"

namespace Win32Kernel {

// An open file: the descriptor and what it was opened for. Shared by its handle, by the
// mappings made of it and by their views, so the file stays open (and its sharing in force)
// while any of them lives, as on Windows.
struct FileObject
{
    int fd = -1;
    DWORD access = 0; // GENERIC_READ and GENERIC_WRITE bits as opened
    DWORD share = 0;  // FILE_SHARE_* bits as opened
    dev_t device = 0;
    ino_t inode = 0;
    bool regular = false;

    FileObject() = default;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;
    ~FileObject(); // closes the descriptor when it is still open, ignoring errors
};

struct MappingObject
{
    std::shared_ptr<FileObject> file;
    uint64_t size = 0;    // bytes of the file that views may show
    DWORD protection = 0; // PAGE_READONLY, PAGE_READWRITE or PAGE_WRITECOPY
};

// The table's lock, for the *Locked functions (the others take it themselves).
std::unique_lock<std::mutex> LockTable();

HANDLE AddFileLocked(std::shared_ptr<FileObject> file);
HANDLE AddMapping(std::shared_ptr<MappingObject> mapping);

// The object behind a handle; null when the handle is not open or of the other kind.
std::shared_ptr<FileObject> FindFile(HANDLE handle);
std::shared_ptr<MappingObject> FindMapping(HANDLE handle);

// Takes the handle out of the table; false when it is not open. file or mapping receives what
// it held (the other stays null).
bool RemoveHandle(HANDLE handle, std::shared_ptr<FileObject>& file, std::shared_ptr<MappingObject>& mapping);

// Views are keyed by their base address.
void AddViewLocked(void* base, size_t length, std::shared_ptr<MappingObject> mapping);
// Takes the view at base out of the table; false when base is not the base of a view.
bool RemoveViewLocked(const void* base, size_t& length, std::shared_ptr<MappingObject>& mapping);

// Whether a live file object of the file device/inode makes an open with access and share
// fail with a sharing violation: either side asks for access the other does not share.
bool SharingConflictLocked(dev_t device, ino_t inode, DWORD access, DWORD share);
// Whether a live file object of the file lacks FILE_SHARE_DELETE.
bool DeleteConflictLocked(dev_t device, ino_t inode);
// Whether a mapping of the file (or a view of one) lives.
bool HasMappingLocked(dev_t device, ino_t inode);

} // namespace Win32Kernel
