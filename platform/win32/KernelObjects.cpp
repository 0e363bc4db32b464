#include "platform/win32/KernelObjects.h"

#include <unistd.h>

#include <functional>
#include <map>
#include <unordered_map>

#include "platform/win32/FileApi.h"

namespace Win32Kernel {

namespace {

// Holds either a file or a mapping, never both. An entry with both null stands for a handle that
// was not found.
struct HandleEntry
{
    std::shared_ptr<FileObject> file;
    std::shared_ptr<MappingObject> mapping;
};

// The length is kept because unmapping receives only the base address. The mapping must not be
// null, as the scan below dereferences it unchecked.
struct ViewEntry
{
    size_t length = 0;
    std::shared_ptr<MappingObject> mapping;
};

struct Table
{
    std::mutex mutex;
    std::unordered_map<uintptr_t, HandleEntry> handles;
    std::map<uintptr_t, ViewEntry> views;
    uintptr_t nextHandle = 4; // steps of 4, as Windows hands them out; never reused
};

Table& TheTable()
{
    static Table* table = new Table; // never destroyed: handles may be closed during exit
    return *table;
}

uintptr_t Key(HANDLE handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}

// The first handle is 4, the next 8. Neither null nor INVALID_HANDLE_VALUE can come up, as keys
// start above zero and -1 is not a multiple of 4.
HANDLE AddLocked(HandleEntry entry)
{
    Table& table = TheTable();
    const uintptr_t key = table.nextHandle;
    table.nextHandle += 4;
    table.handles.emplace(key, std::move(entry));
    return reinterpret_cast<HANDLE>(key);
}

// Copies the entry under the lock, so the object stays alive for the caller even if another thread
// closes the handle right afterwards. Must not be called with the table locked, since the mutex is
// not recursive.
HandleEntry FindEntry(HANDLE handle)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.handles.find(Key(handle));
    return it == table.handles.end() ? HandleEntry() : it->second;
}

// Calls visit for every live file object of the file (one object may be visited more than
// once) until visit answers true; answers whether it did.
bool AnyFileLocked(dev_t device, ino_t inode, bool mappedOnly, const std::function<bool(const FileObject&)>& visit)
{
    const auto matches = [&](const std::shared_ptr<FileObject>& file) {
        return file && file->device == device && file->inode == inode && visit(*file);
    };
    Table& table = TheTable();
    for (const auto& item : table.handles) {
        if (!mappedOnly && matches(item.second.file))
            return true;
        if (item.second.mapping && matches(item.second.mapping->file))
            return true;
    }
    for (const auto& item : table.views) {
        if (matches(item.second.mapping->file))
            return true;
    }
    return false;
}

} // namespace

// CloseHandle sets fd to -1 when it closes the descriptor itself, which keeps it from being closed
// a second time here.
FileObject::~FileObject()
{
    if (fd >= 0)
        ::close(fd);
}

std::unique_lock<std::mutex> LockTable()
{
    return std::unique_lock<std::mutex>(TheTable().mutex);
}

HANDLE AddFileLocked(std::shared_ptr<FileObject> file)
{
    return AddLocked(HandleEntry{std::move(file), nullptr});
}

HANDLE AddMapping(std::shared_ptr<MappingObject> mapping)
{
    std::unique_lock<std::mutex> lock = LockTable();
    return AddLocked(HandleEntry{nullptr, std::move(mapping)});
}

std::shared_ptr<FileObject> FindFile(HANDLE handle)
{
    return FindEntry(handle).file;
}

std::shared_ptr<MappingObject> FindMapping(HANDLE handle)
{
    return FindEntry(handle).mapping;
}

bool RemoveHandle(HANDLE handle, std::shared_ptr<FileObject>& file, std::shared_ptr<MappingObject>& mapping)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.handles.find(Key(handle));
    if (it == table.handles.end())
        return false;
    file = std::move(it->second.file);
    mapping = std::move(it->second.mapping);
    table.handles.erase(it);
    return true;
}

void AddViewLocked(void* base, size_t length, std::shared_ptr<MappingObject> mapping)
{
    TheTable().views[reinterpret_cast<uintptr_t>(base)] = ViewEntry{length, std::move(mapping)};
}

bool RemoveViewLocked(const void* base, size_t& length, std::shared_ptr<MappingObject>& mapping)
{
    Table& table = TheTable();
    const auto it = table.views.find(reinterpret_cast<uintptr_t>(base));
    if (it == table.views.end())
        return false;
    length = it->second.length;
    mapping = std::move(it->second.mapping);
    table.views.erase(it);
    return true;
}

bool SharingConflictLocked(dev_t device, ino_t inode, DWORD access, DWORD share)
{
    return AnyFileLocked(device, inode, false, [&](const FileObject& other) {
        return ((access & GENERIC_READ) && !(other.share & FILE_SHARE_READ)) ||
               ((access & GENERIC_WRITE) && !(other.share & FILE_SHARE_WRITE)) ||
               ((other.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) ||
               ((other.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE));
    });
}

bool DeleteConflictLocked(dev_t device, ino_t inode)
{
    return AnyFileLocked(device, inode, false,
                         [](const FileObject& other) { return !(other.share & FILE_SHARE_DELETE); });
}

// The first match settles the answer. Plain file handles are skipped, so a file that is merely
// open does not count as mapped.
bool HasMappingLocked(dev_t device, ino_t inode)
{
    return AnyFileLocked(device, inode, true, [](const FileObject&) { return true; });
}

} // namespace Win32Kernel
