#include "platform/com/Drop.h"

#include <cstring>

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFFu;

// One path of the list: where it starts within the block and its length.
struct PathSpan
{
    size_t offset;
    size_t length;
};

// Walks the list in bytes[0, size) up to the path number wanted, and stops there (all of it, for
// the count). Answers the number of complete paths seen, wanted + 1 when the wanted one exists;
// *span then gets it.
UINT WalkList(const uint8_t* bytes, size_t size, UINT wanted, PathSpan* span)
{
    if (size < sizeof(DROPFILES))
        return 0;
    DROPFILES head;
    std::memcpy(&head, bytes, sizeof head);
    if (head.fWide || head.pFiles > size)
        return 0;
    UINT count = 0;
    size_t offset = head.pFiles;
    while (offset < size) {
        const void* zero = std::memchr(bytes + offset, 0, size - offset);
        if (zero == nullptr)
            break; // a path without its zero: the list ends before it
        const size_t length = static_cast<const uint8_t*>(zero) - (bytes + offset);
        if (length == 0)
            break; // the empty path that ends the list
        if (count == wanted) {
            span->offset = offset;
            span->length = length;
            return count + 1; // what follows is not read
        }
        ++count;
        if (count == kCountQuery)
            break;
        offset += length + 1;
    }
    return count;
}

} // namespace

UINT DragQueryFileA(HDROP drop, UINT file, LPSTR buffer, UINT size)
{
    const SIZE_T blockSize = GlobalSize(drop);
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(drop));
    if (bytes == nullptr)
        return 0;
    UINT result = 0;
    PathSpan span{0, 0};
    const UINT count = WalkList(bytes, blockSize, file, &span);
    if (file == kCountQuery) {
        result = count;
    } else if (file < count) {
        if (buffer == nullptr) {
            result = span.length > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<UINT>(span.length);
        } else if (size > 0) {
            const size_t copied = span.length < size - 1 ? span.length : size - 1;
            std::memcpy(buffer, bytes + span.offset, copied);
            buffer[copied] = '\0';
            result = static_cast<UINT>(copied);
        }
    }
    GlobalUnlock(drop);
    return result;
}

HGLOBAL CreateDropFiles(const std::vector<std::string>& paths)
{
    size_t total = sizeof(DROPFILES) + 1; // the head and the empty path that ends the list
    for (const std::string& path : paths) {
        if (path.empty() || path.find('\0') != std::string::npos) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        total += path.size() + 1;
    }
    HGLOBAL memory = GlobalAlloc(GHND, total);
    if (memory == nullptr)
        return nullptr;
    uint8_t* bytes = static_cast<uint8_t*>(GlobalLock(memory));
    DROPFILES head{};
    head.pFiles = sizeof(DROPFILES);
    std::memcpy(bytes, &head, sizeof head);
    size_t offset = sizeof(DROPFILES);
    for (const std::string& path : paths) {
        std::memcpy(bytes + offset, path.data(), path.size() + 1);
        offset += path.size() + 1;
    }
    bytes[offset] = 0;
    GlobalUnlock(memory);
    return memory;
}
