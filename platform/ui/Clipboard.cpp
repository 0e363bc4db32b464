/*
 * A clipboard for text within this process, one object shared by all threads behind a mutex. A
 * thread opens it, empties or fills it or reads from it, and closes it; these calls check that the
 * calling thread is the one that has it open. Blocks that were set are kept apart from those
 * converted between CF_TEXT and CF_UNICODETEXT, which are made on the first request and dropped
 * when the content changes. The clipboard owns the blocks in both maps and frees them with
 * GlobalFree.
 */
#include "platform/ui/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/CodePages.h"

namespace {

struct Clipboard
{
    std::mutex mutex;
    DWORD openedBy = 0;    // the thread that has it open; 0 for none
    HWND opener = nullptr; // the window given to OpenClipboard
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> set;  // formats as set
    std::map<UINT, HGLOBAL> made; // formats made from another one
};

Clipboard& TheClipboard()
{
    // Created at first use; C++ makes this initialization happen once even when several threads
    // arrive together.
    static Clipboard clipboard;
    return clipboard;
}

bool IsText(UINT format)
{
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

void FreeAll(std::map<UINT, HGLOBAL>& formats)
{
    for (const auto& [format, memory] : formats)
        GlobalFree(memory);
    // Cleared along with the freeing, so that no handle stays behind to be returned or freed
    // again.
    formats.clear();
}

// The caller must hold the mutex, which is not recursive and so cannot be taken again here.
void FreeMadeLocked(Clipboard& clipboard)
{
    FreeAll(clipboard.made);
}

// The bytes of a block up to its first zero unit (of unitSize bytes) or its end.
template <typename Unit>
std::basic_string<Unit> ReadUnits(HGLOBAL memory)
{
    const SIZE_T size = GlobalSize(memory);
    const auto* units = static_cast<const Unit*>(GlobalLock(memory));
    std::basic_string<Unit> text;
    if (units != nullptr) {
        // The block's size bounds the search, so a text without a terminating zero ends with the
        // block. A last incomplete unit is left out: 7 bytes hold 3 units of char16_t.
        const SIZE_T count = size / sizeof(Unit);
        SIZE_T length = 0;
        while (length < count && units[length] != 0)
            ++length;
        text.assign(units, length);
        GlobalUnlock(memory);
    }
    return text;
}

template <typename Unit>
HGLOBAL NewBlock(const std::basic_string<Unit>& text)
{
    // One unit more for the terminating zero, which c_str supplies to the copy: "ab" as char16_t
    // takes (2 + 1) * 2 = 6 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(Unit));
    if (memory == nullptr)
        return nullptr;
    auto* units = static_cast<Unit*>(GlobalLock(memory));
    std::memcpy(units, text.c_str(), (text.size() + 1) * sizeof(Unit));
    GlobalUnlock(memory);
    return memory;
}

// The format made from the other text format.
HGLOBAL MakeFrom(UINT wanted, HGLOBAL source)
{
    if (wanted == CF_TEXT) {
        const std::u16string wide = ReadUnits<char16_t>(source);
        std::string text;
        // An empty text skips the conversion, as the Windows function refuses a length of 0;
        // NewBlock then makes a block of just the terminator.
        if (!wide.empty()) {
            // The first call only measures and the second converts. The length is passed without
            // the terminator, which NewBlock adds.
            const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                                 nullptr, nullptr);
            text.resize(static_cast<size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr,
                                nullptr);
        }
        return NewBlock(text);
    }
    const std::string text = ReadUnits<char>(source);
    std::u16string wide;
    if (!text.empty()) {
        const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        wide.resize(static_cast<size_t>(size));
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    }
    return NewBlock(wide);
}

} // namespace

BOOL OpenClipboard(HWND newOwner)
{
    if (newOwner != nullptr && !IsWindow(newOwner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    const DWORD thread = GetCurrentThreadId();
    // The same thread may open it again, which replaces the opener. Opens are not counted, so a
    // single CloseClipboard ends them.
    if (clipboard.openedBy != 0 && clipboard.openedBy != thread) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboard.openedBy = thread;
    clipboard.opener = newOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    if (clipboard.openedBy != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    // The content and the owner stay; only the right to use the clipboard is given up.
    clipboard.openedBy = 0;
    clipboard.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    if (clipboard.openedBy != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    FreeAll(clipboard.set);
    FreeMadeLocked(clipboard);
    // Ownership changes only here, to the window given to OpenClipboard; after opening with null
    // there is no owner.
    clipboard.owner = clipboard.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    if (clipboard.openedBy != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // Only the two text formats get into the map, which IsClipboardFormatAvailable relies on. A
    // null block, which on Windows announces data to be supplied later, is refused.
    if (!IsText(format) || memory == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (GlobalSize(memory) == 0 && GetLastError() == ERROR_INVALID_HANDLE)
        return nullptr;
    auto found = clipboard.set.find(format);
    // Setting the same handle again must not free it, as it is about to be stored once more.
    if (found != clipboard.set.end() && found->second != memory)
        GlobalFree(found->second);
    // From here the clipboard owns the block and the caller must not free it; the failures above
    // leave it with the caller.
    clipboard.set[format] = memory;
    // Converted blocks may come from the text just replaced, so they are dropped and made again
    // when asked for.
    FreeMadeLocked(clipboard);
    return memory;
}

HANDLE GetClipboardData(UINT format)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    if (clipboard.openedBy != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // A format that was set goes before a converted one. The handle returned still belongs to the
    // clipboard: the caller must not free it, and it ends when the content is replaced or emptied.
    if (auto found = clipboard.set.find(format); found != clipboard.set.end())
        return found->second;
    if (auto found = clipboard.made.find(format); found != clipboard.made.end())
        return found->second;
    if (!IsText(format))
        return nullptr;
    const UINT other = format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
    auto source = clipboard.set.find(other);
    if (source == clipboard.set.end())
        return nullptr;
    HGLOBAL made = MakeFrom(format, source->second);
    // Kept so that the next request returns the same handle, and so that the block is freed with
    // the others.
    if (made != nullptr)
        clipboard.made[format] = made;
    return made;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    if (clipboard.set.count(format) != 0)
        return TRUE;
    // Whatever is set is text, so one entry is enough to offer both text formats, the other by
    // conversion.
    return IsText(format) && !clipboard.set.empty() ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    Clipboard& clipboard = TheClipboard();
    HWND owner;
    {
        std::lock_guard<std::mutex> lock(clipboard.mutex);
        owner = clipboard.owner;
    }
    // The window may have been destroyed since it became the owner, so it is checked at each call,
    // after the mutex is released.
    return owner != nullptr && IsWindow(owner) ? owner : nullptr;
}

int CountClipboardFormats()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> lock(clipboard.mutex);
    // Converted formats do not count: with only CF_TEXT set the answer is 1, though both text
    // formats are available.
    return static_cast<int>(clipboard.set.size());
}
