#include "kivlib/registry/TagsRegArena.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KIV_ARENA_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIV_ARENA_LSAN 1
#endif
#endif
#ifdef KIV_ARENA_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace KIVLib {
namespace {

constexpr size_t kAlign = alignof(std::max_align_t);
// The first block is one huge page: the whole dictionary (about 730 KiB) fits in it, and the
// kernel backs it with one page fault instead of about 180.
constexpr size_t kFirstBlockSize = 2 * 1024 * 1024;
// The blocks after it, from the heap.
constexpr size_t kBlockSize = 64 * 1024;

size_t RoundUp(size_t size)
{
    return (size + kAlign - 1) & ~(kAlign - 1);
}

// kFirstBlockSize bytes at a boundary of that size, marked for a huge page (a hint: without
// huge pages the block is faulted in a page at a time); null when nothing can be mapped.
char* MapFirstBlock()
{
    // Twice the size, so that an aligned run lies inside; the rest goes back.
    void* mapped = mmap(nullptr, 2 * kFirstBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    char* start = static_cast<char*>(mapped);
    const uintptr_t mask = kFirstBlockSize - 1;
    char* block = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + mask) & ~mask);
    if (block > start)
        munmap(start, static_cast<size_t>(block - start));
    munmap(block + kFirstBlockSize, static_cast<size_t>(start + kFirstBlockSize - block));
    madvise(block, kFirstBlockSize, MADV_HUGEPAGE);
#ifdef KIV_ARENA_LSAN
    // Heap memory that only the tree points to is not leaked.
    __lsan_register_root_region(block, kFirstBlockSize);
#endif
    return block;
}

void UnmapFirstBlock(char* block)
{
#ifdef KIV_ARENA_LSAN
    __lsan_unregister_root_region(block, kFirstBlockSize);
#endif
    munmap(block, kFirstBlockSize);
}

} // namespace

struct alignas(std::max_align_t) CTagsRegArena::Block
{
    Block* next;
};

CTagsRegArena* CTagsRegArena::Create()
{
    return new CTagsRegArena;
}

CTagsRegArena::~CTagsRegArena()
{
    while (m_blocks != nullptr) {
        Block* block = m_blocks;
        m_blocks = block->next;
        ::operator delete(block);
    }
    if (m_firstBlock != nullptr)
        UnmapFirstBlock(m_firstBlock);
}

void CTagsRegArena::Detach()
{
    Drop();
}

void* CTagsRegArena::Allocate(size_t size)
{
    size = RoundUp(size > 0 ? size : 1);
    char* p = m_next;
    if (size > static_cast<size_t>(m_end - p))
        p = TakeRoom(size);
    else
        m_next = p + size;
    ++m_holds;
    return p;
}

char* CTagsRegArena::TakeRoom(size_t size)
{
    if (!m_triedFirstBlock) {
        m_triedFirstBlock = true;
        m_firstBlock = MapFirstBlock();
        if (m_firstBlock != nullptr) {
            m_next = m_firstBlock;
            m_end = m_firstBlock + kFirstBlockSize;
            if (size <= kFirstBlockSize) {
                m_next += size;
                return m_firstBlock;
            }
        }
    }
    // A request above a quarter block gets a block of its own, so that the newest block's room
    // stays for the next ones.
    const bool own = size > kBlockSize / 4;
    Block* block = static_cast<Block*>(::operator new(sizeof(Block) + (own ? size : kBlockSize)));
    block->next = m_blocks;
    m_blocks = block;
    char* room = reinterpret_cast<char*>(block + 1);
    if (!own) {
        m_next = room + size;
        m_end = room + kBlockSize;
    }
    return room;
}

void CTagsRegArena::Free(void* p)
{
    if (p != nullptr)
        Drop();
}

void CTagsRegArena::Drop()
{
    if (--m_holds == 0)
        delete this;
}

} // namespace KIVLib
