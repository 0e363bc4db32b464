// The memory of one registry's tree: its nodes and their containers' blocks and bins, taken by a
// bump of a pointer from large blocks, so that building allocates a few blocks and teardown frees
// them together. The first block is mapped on its own, sized and aligned for one huge page; the
// ones after it come from the heap.
#pragma once

#include <cstddef>

#include "platform/atl/AtlMemMgr.h"

namespace KIVLib {

// Free gives nothing back on its own: the blocks go together once the owner has detached and
// everything allocated has been freed, so a node that someone still holds after the registry has
// gone keeps its memory. Used by one thread at a time, as the tree is.
class CTagsRegArena final : public IAtlMemMgr
{
public:
    // A new arena, held by the caller until Detach.
    static CTagsRegArena* Create();
    void Detach();

    void* Allocate(size_t size) override;
    void Free(void* p) override;

private:
    struct Block;

    CTagsRegArena() = default;
    ~CTagsRegArena();
    CTagsRegArena(const CTagsRegArena&) = delete;
    CTagsRegArena& operator=(const CTagsRegArena&) = delete;

    // Room for size bytes (rounded) where the newest block has none: in the first block once it is
    // mapped, else in a new block from the heap.
    char* TakeRoom(size_t size);
    void Drop();

    char* m_firstBlock = nullptr; // null until mapped, or when it could not be
    bool m_triedFirstBlock = false;
    Block* m_blocks = nullptr; // the heap's blocks
    char* m_next = nullptr;    // the free room of the newest block
    char* m_end = nullptr;
    size_t m_holds = 1; // the owner and every allocation not yet freed
};

} // namespace KIVLib
