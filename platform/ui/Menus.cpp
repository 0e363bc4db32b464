#include "platform/ui/Menus.h"

#include "platform/ui/UserHandles.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UINT kKindFlags = MF_SEPARATOR | MF_POPUP;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
constexpr UINT kLastPosition = 0xFFFFFFFFu;

struct MenuItem
{
    UINT kind = MF_STRING; // MF_STRING, MF_SEPARATOR or MF_POPUP
    UINT state = 0;        // MF_GRAYED, MF_DISABLED, MF_CHECKED bits
    UINT id = 0;
    uintptr_t submenu = 0;
    std::string text;
    HBITMAP unchecked = nullptr;
    HBITMAP checked = nullptr;
};

struct Menu
{
    std::vector<MenuItem> items;
    uintptr_t parent = 0; // the menu holding this one as a submenu; 0 for none
};

std::mutex g_mutex;
std::map<uintptr_t, Menu> g_menus;

uintptr_t KeyOf(HMENU menu)
{
    return reinterpret_cast<uintptr_t>(menu);
}

// The pointer is good only while g_mutex is held; after that another thread may destroy the menu.
Menu* FindMenuLocked(uintptr_t key)
{
    auto found = g_menus.find(key);
    return found == g_menus.end() ? nullptr : &found->second;
}

// The menu and index of the string item with that command id, depth first.
bool FindCommandLocked(uintptr_t menuKey, UINT id, uintptr_t& holder, size_t& index)
{
    Menu* menu = FindMenuLocked(menuKey);
    if (menu == nullptr)
        return false;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.kind == MF_STRING && item.id == id) {
            holder = menuKey;
            index = i;
            return true;
        }
        // A submenu is searched before the items after it, so with duplicate ids the first in
        // display order wins. The popup item itself is not matched by id. The recursion ends
        // because InsertMenuA admits no cycles.
        if (item.kind == MF_POPUP && FindCommandLocked(item.submenu, id, holder, index))
            return true;
    }
    return false;
}

// The item that position names (by position or by command id); null with the last error set.
MenuItem* FindItemLocked(HMENU menu, UINT position, bool byPosition)
{
    Menu* found = FindMenuLocked(KeyOf(menu));
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    if (byPosition) {
        if (position >= found->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return nullptr;
        }
        return &found->items[position];
    }
    uintptr_t holder = 0;
    size_t index = 0;
    // The command may lie in a submenu at some depth, so the item found need not belong to the
    // menu passed in.
    if (!FindCommandLocked(KeyOf(menu), position, holder, index)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return nullptr;
    }
    // holder was just found in the map, so operator[] creates no entry here.
    return &g_menus[holder].items[index];
}

// Whether candidate is menuKey or one of the menus above it.
bool IsSelfOrAboveLocked(uintptr_t candidate, uintptr_t menuKey)
{
    // With A holding B and B holding C, the walk from C visits C, B and A. So A is found above C,
    // and InsertMenuA refuses to put A into C.
    for (uintptr_t key = menuKey; key != 0;) {
        if (key == candidate)
            return true;
        const Menu* menu = FindMenuLocked(key);
        key = menu == nullptr ? 0 : menu->parent;
    }
    return false;
}

// Copies text as the Get functions do; answers the bytes copied, or the length without a buffer.
int CopyText(const std::string& text, LPSTR buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return static_cast<int>(text.size());
    // One byte is kept for the zero: "Open" into 3 bytes copies "Op" and answers 2.
    const size_t copied = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

} // namespace

HMENU CreatePopupMenu()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const uintptr_t key = AllocateUserHandle();
    try {
        g_menus.emplace(key, Menu());
    }
    catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HMENU>(key);
}

BOOL DestroyMenu(HMENU menu)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (FindMenuLocked(KeyOf(menu)) == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // An explicit stack takes the place of recursion, since DestroyMenu cannot call itself while
    // holding g_mutex.
    std::vector<uintptr_t> doomed{KeyOf(menu)};
    while (!doomed.empty()) {
        const uintptr_t key = doomed.back();
        doomed.pop_back();
        auto found = g_menus.find(key);
        if (found == g_menus.end())
            continue; // destroyed already on its own
        for (const MenuItem& item : found->second.items) {
            // The submenu keys are collected before the erase below, which destroys the items
            // being read. Bitmaps are left alone: the menu stores their handles but does not own
            // them.
            if (item.kind == MF_POPUP)
                doomed.push_back(item.submenu);
        }
        g_menus.erase(found);
    }
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Menu* target = FindMenuLocked(KeyOf(menu));
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    const UINT kind = flags & kKindFlags;
    if ((flags & (MF_BITMAP | MF_OWNERDRAW)) != 0 || kind == kKindFlags || (kind != MF_SEPARATOR && text == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MenuItem item;
    item.kind = kind;
    item.state = flags & kStateFlags;
    if (kind == MF_POPUP) {
        const uintptr_t submenuKey = static_cast<uintptr_t>(id);
        Menu* submenu = FindMenuLocked(submenuKey);
        if (submenu == nullptr || submenu->parent != 0 || IsSelfOrAboveLocked(submenuKey, KeyOf(menu))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        item.submenu = submenuKey;
    } else {
        item.id = static_cast<UINT>(id);
    }
    if (kind != MF_SEPARATOR)
        item.text = text;

    uintptr_t holderKey = KeyOf(menu);
    size_t index = 0;
    if ((flags & MF_BYPOSITION) != 0) {
        index = position == kLastPosition || position > target->items.size() ? target->items.size() : position;
    } else if (!FindCommandLocked(KeyOf(menu), position, holderKey, index)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    if (kind == MF_POPUP && holderKey != KeyOf(menu) && IsSelfOrAboveLocked(item.submenu, holderKey)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Menu& holder = g_menus[holderKey];
    holder.items.insert(holder.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    if (kind == MF_POPUP)
        g_menus[static_cast<uintptr_t>(id)].parent = holderKey;
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    // The position flag is forced on, since otherwise kLastPosition would be looked up as a
    // command id.
    return InsertMenuA(menu, kLastPosition, (flags & ~MF_BYPOSITION) | MF_BYPOSITION, id, text);
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    MenuItem* item = FindItemLocked(menu, position, (flags & MF_BYPOSITION) != 0);
    if (item == nullptr)
        return FALSE;
    item->unchecked = unchecked;
    item->checked = checked;
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const Menu* found = FindMenuLocked(KeyOf(menu));
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    // An empty menu answers 0, which differs from the -1 for a bad handle.
    return static_cast<int>(found->items.size());
}

UINT GetMenuItemID(HMENU menu, int position)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (position < 0)
        return kLastPosition;
    const MenuItem* item = FindItemLocked(menu, static_cast<UINT>(position), true);
    // A popup has no command id and answers 0xFFFFFFFF, the same as a failure; a separator answers
    // the id it was inserted with.
    if (item == nullptr || item->kind == MF_POPUP)
        return kLastPosition;
    return item->id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (position < 0)
        return nullptr;
    const MenuItem* item = FindItemLocked(menu, static_cast<UINT>(position), true);
    if (item == nullptr || item->kind != MF_POPUP)
        return nullptr;
    return reinterpret_cast<HMENU>(item->submenu);
}

int GetMenuStringA(HMENU menu, UINT position, LPSTR text, int size, UINT flags)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const MenuItem* item = FindItemLocked(menu, position, (flags & MF_BYPOSITION) != 0);
    if (item == nullptr || item->kind == MF_SEPARATOR)
        return 0;
    // A negative size becomes 0, for which CopyText answers the text's length and writes nothing.
    return CopyText(item->text, text, size < 0 ? 0 : static_cast<size_t>(size));
}

BOOL GetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPMENUITEMINFOA info)
{
    // cbSize is checked before any other field is read or written.
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const MenuItem* item = FindItemLocked(menu, position, byPosition != FALSE);
    if (item == nullptr)
        return FALSE;
    // Only the fields named in fMask are written. A popup reports the string type and is
    // recognised by its hSubMenu.
    if ((info->fMask & MIIM_FTYPE) != 0)
        info->fType = item->kind == MF_SEPARATOR ? MFT_SEPARATOR : MFT_STRING;
    if ((info->fMask & MIIM_STATE) != 0)
        info->fState = item->state;
    if ((info->fMask & MIIM_ID) != 0)
        info->wID = item->id;
    if ((info->fMask & MIIM_SUBMENU) != 0)
        info->hSubMenu = reinterpret_cast<HMENU>(item->submenu);
    if ((info->fMask & MIIM_CHECKMARKS) != 0) {
        info->hbmpChecked = item->checked;
        info->hbmpUnchecked = item->unchecked;
    }
    if ((info->fMask & MIIM_STRING) != 0) {
        const std::string empty;
        const std::string& text = item->kind == MF_SEPARATOR ? empty : item->text;
        CopyText(text, info->dwTypeData, info->cch);
        // cch goes in as the buffer's size and comes out as the full length, even when the text
        // was cut. "Open" with cch 3 gives "Op" and 4, so a caller can ask with a null buffer
        // first and then allocate cch + 1 bytes.
        info->cch = static_cast<UINT>(text.size());
    }
    return TRUE;
}
