/*
 * Keeps one process-wide list of registered resources and answers the Windows lookup calls from
 * it. Registration appends an entry keyed by module, kind and number. FindResourceA hands out the
 * entry's address, and LoadResource, LockResource and SizeofResource look that address up again.
 * The bitmap, icon and dialog loaders skip handles and go by name through Find. One mutex guards
 * the list, and unregistering only marks entries dead, so a module must register before anything
 * is looked up and its old handles then answer null or 0.
 */
#include "platform/ui/Resources.h"

#include <cstdlib>
#include <list>
#include <mutex>

#include "platform/ui/Bitmap.h"

namespace {

// The kind is part of the key, so a module may use number 1 for a dialog, a bitmap and an icon at
// once.
enum class Kind {
    Dialog,
    Bitmap,
    Icon,
};

struct Entry
{
    HINSTANCE module = nullptr;
    Kind kind = Kind::Dialog;
    WORD id = 0;
    const void* data = nullptr;
    size_t size = 0;
    // Cleared when the module unregisters. The entry stays in the list but no lookup matches it
    // any more.
    bool live = true;
};

// Guards the list and the live flags. The helpers ending in Locked expect the caller to hold it.
std::mutex g_mutex;
// Entries are never freed, so a resource handle (an entry's address) is never left dangling.
std::list<Entry> g_entries;

// Accepts a type given as a number only. Both icon types, 3 and 14, lead to the same kind; on
// false, kind is left unset.
bool KindOfType(LPCSTR type, Kind& kind)
{
    if (!IS_INTRESOURCE(type))
        return false;
    switch (reinterpret_cast<ULONG_PTR>(type)) {
    case 2:
        kind = Kind::Bitmap;
        return true;
    case 3:
    case 14:
        kind = Kind::Icon;
        return true;
    case 5:
        kind = Kind::Dialog;
        return true;
    default:
        return false;
    }
}

// The number a name gives: MAKEINTRESOURCEA(n), or the text "#n".
bool IdOfName(LPCSTR name, WORD& id)
{
    if (name == nullptr)
        return false;
    if (IS_INTRESOURCE(name)) {
        id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    // The first character must be a digit because strtoul would also take leading blanks or a
    // sign, as in "# 5" or "#-1".
    if (name[0] != '#' || name[1] < '0' || name[1] > '9')
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(name + 1, &end, 10);
    // The whole text must be used up and fit a WORD: "#123" gives 123, while "#12a" and "#70000"
    // name nothing. A number too long for strtoul comes back as its largest value and fails the
    // same test.
    if (*end != '\0' || value > 0xFFFF)
        return false;
    id = static_cast<WORD>(value);
    return true;
}

// Skips dead entries, so a number can be registered again after its module was unregistered.
Entry* FindLocked(HINSTANCE module, Kind kind, WORD id)
{
    for (Entry& entry : g_entries) {
        if (entry.live && entry.module == module && entry.kind == kind && entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Compares addresses without ever reading through the handle, so a null or foreign value just
// gives null.
Entry* FromHandleLocked(HANDLE handle)
{
    for (Entry& entry : g_entries) {
        if (&entry == handle)
            return entry.live ? &entry : nullptr;
    }
    return nullptr;
}

BOOL Register(HINSTANCE module, Kind kind, WORD id, const void* data, size_t size)
{
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    // The search and the append happen under one lock, so two threads cannot both register the
    // same key.
    if (FindLocked(module, kind, id) != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    g_entries.push_back(Entry{module, kind, id, data, size, true});
    return TRUE;
}

// The data of a registered resource, by name; false with the last error set.
bool Find(HINSTANCE module, LPCSTR name, Kind kind, const void*& data, size_t& size)
{
    WORD id = 0;
    if (!IdOfName(name, id)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return false;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const Entry* entry = FindLocked(module, kind, id);
    if (entry == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return false;
    }
    data = entry->data;
    size = entry->size;
    return true;
}

} // namespace

BOOL RegisterDialogResource(HINSTANCE module, WORD id, LPCDLGTEMPLATEA dialog)
{
    // The recorded size is that of the DLGTEMPLATE structure, which is what SizeofResource answers
    // for a dialog.
    return Register(module, Kind::Dialog, id, dialog, sizeof(DLGTEMPLATE));
}

BOOL RegisterBitmapResource(HINSTANCE module, WORD id, const void* png, size_t size)
{
    return Register(module, Kind::Bitmap, id, png, size);
}

BOOL RegisterIconResource(HINSTANCE module, WORD id, const void* png, size_t size)
{
    return Register(module, Kind::Icon, id, png, size);
}

// Marks instead of erasing; registering the same number later adds a new entry with a different
// handle.
void UnregisterModuleResources(HINSTANCE module)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Entry& entry : g_entries) {
        if (entry.module == module)
            entry.live = false;
    }
}

HRSRC FindResourceA(HINSTANCE module, LPCSTR name, LPCSTR type)
{
    Kind kind;
    if (!KindOfType(type, kind)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    WORD id = 0;
    if (!IdOfName(name, id)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Entry* entry = FindLocked(module, kind, id);
    if (entry == nullptr)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    // The entry's address is the handle; it converts to HRSRC, and null stands for not found.
    return entry;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The same address serves as HRSRC and HGLOBAL; this step only checks that the entry is still
    // live.
    return FromHandleLocked(resource);
}

LPVOID LockResource(HGLOBAL data)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const Entry* entry = FromHandleLocked(data);
    // The cast only fits the Windows signature: the bytes were registered as const and must not be
    // written.
    return entry == nullptr ? nullptr : const_cast<void*>(entry->data);
}

DWORD SizeofResource(HINSTANCE, HRSRC resource)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const Entry* entry = FromHandleLocked(resource);
    return entry == nullptr ? 0 : static_cast<DWORD>(entry->size);
}

LPCDLGTEMPLATEA FindDialogTemplate(HINSTANCE module, LPCSTR name)
{
    const void* data = nullptr;
    size_t size = 0;
    if (!Find(module, name, Kind::Dialog, data, size))
        return nullptr;
    return static_cast<LPCDLGTEMPLATEA>(data);
}

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name)
{
    const void* data = nullptr;
    size_t size = 0;
    if (!Find(module, name, Kind::Bitmap, data, size))
        return nullptr;
    // Find has released the mutex by now, so decoding the image does not hold up other lookups.
    return CreateBitmapFromPng(data, size);
}

HICON LoadIconA(HINSTANCE module, LPCSTR name)
{
    const void* data = nullptr;
    size_t size = 0;
    if (!Find(module, name, Kind::Icon, data, size))
        return nullptr;
    return CreateIconFromPng(data, size);
}

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int, int, UINT)
{
    if (type == IMAGE_BITMAP)
        return LoadBitmapA(module, name);
    if (type == IMAGE_ICON)
        return LoadIconA(module, name);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

int LoadStringA(HINSTANCE, UINT, LPSTR buffer, int size)
{
    if (buffer != nullptr && size > 0)
        buffer[0] = '\0';
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow, COLORREF mask, UINT type, UINT)
{
    if (type != IMAGE_BITMAP || cx <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP strip = LoadBitmapA(module, name);
    if (strip == nullptr)
        return nullptr;
    BITMAP size{};
    GetObjectA(strip, sizeof size, &size);
    // The strip's width gives the initial image count: a strip of 128 by 16 with cx 16 makes 8
    // images, each 16 high.
    HIMAGELIST list = ImageList_Create(cx, size.bmHeight, ILC_COLOR32 | ILC_MASK, size.bmWidth / cx, grow);
    // A negative index means the strip could not be added; the empty list is then destroyed and
    // null returned.
    if (list != nullptr && ImageList_AddMasked(list, strip, mask) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    // The strip is only a temporary here and is deleted whether or not the list was made.
    DeleteObject(strip);
    return list;
}
