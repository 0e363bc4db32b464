#include "kivlib/registry/TagsRegArena.h"

#include <new>

namespace KIVLib {
namespace {

constexpr size_t kAlign = alignof(std::max_align_t);
// The whole dictionary fits in about ten blocks.
constexpr size_t kBlockSize = 64 * 1024;

size_t RoundUp(size_t size)
{
    return (size + kAlign - 1) & ~(kAlign - 1);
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
}

void CTagsRegArena::Detach()
{
    Drop();
}

void* CTagsRegArena::Allocate(size_t size)
{
    size = RoundUp(size > 0 ? size : 1);
    if (size > static_cast<size_t>(m_end - m_next)) {
        // A request above a quarter block gets a block of its own, so that the newest block's
        // room stays for the next ones.
        const bool own = size > kBlockSize / 4;
        Block* block = static_cast<Block*>(::operator new(sizeof(Block) + (own ? size : kBlockSize)));
        block->next = m_blocks;
        m_blocks = block;
        char* room = reinterpret_cast<char*>(block + 1);
        if (own) {
            ++m_holds;
            return room;
        }
        m_next = room;
        m_end = room + kBlockSize;
    }
    void* p = m_next;
    m_next += size;
    ++m_holds;
    return p;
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
