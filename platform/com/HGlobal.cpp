#include "platform/com/HGlobal.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct Block
{
    std::unique_ptr<uint8_t[]> bytes;
    SIZE_T size = 0;
    UINT lockCount = 0;
};

struct BlockTable
{
    std::mutex mutex;
    std::unordered_map<uintptr_t, Block> blocks;
    uintptr_t nextKey = 1;
};

BlockTable& Table()
{
    static BlockTable table;
    return table;
}

uintptr_t KeyOf(HGLOBAL memory)
{
    return reinterpret_cast<uintptr_t>(memory);
}

// The block behind a handle, the table's lock held; null, with ERROR_INVALID_HANDLE as the last
// error, when the handle is no live block.
Block* FindBlockLocked(BlockTable& table, HGLOBAL memory)
{
    auto found = table.blocks.find(KeyOf(memory));
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &found->second;
}

} // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, SIZE_T bytes)
{
    Block block;
    try {
        // One byte at least, so that a block of 0 bytes still has an address.
        block.bytes.reset(new uint8_t[bytes == 0 ? 1 : bytes]());
    }
    catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    block.size = bytes;
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Keys step by 16 so that a handle never looks like a small integer or a byte address.
    const uintptr_t key = table.nextKey++ << 4;
    table.blocks.emplace(key, std::move(block));
    return reinterpret_cast<HGLOBAL>(key);
}

LPVOID GlobalLock(HGLOBAL memory)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = FindBlockLocked(table, memory);
    if (block == nullptr)
        return nullptr;
    ++block->lockCount;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = FindBlockLocked(table, memory);
    if (block == nullptr)
        return FALSE;
    if (block->lockCount == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->lockCount == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    std::unique_ptr<uint8_t[]> freed; // released after the table's lock
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = FindBlockLocked(table, memory);
    if (block == nullptr)
        return memory;
    freed = std::move(block->bytes);
    table.blocks.erase(KeyOf(memory));
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = FindBlockLocked(table, memory);
    if (block == nullptr)
        return 0;
    SetLastError(ERROR_SUCCESS);
    return block->size;
}
