// Stands in for ATL's CAtlPlex: the blocks from which CAtlList and CAtlMap take their nodes.
#pragma once

#include "platform/atl/AtlMemMgr.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <new>
#include <utility>

// Nodes are taken from blocks of blockSize nodes, one allocation per block. A deleted node's room
// goes on a free list for the next node; the blocks themselves are freed only by FreeAll, which
// the owner calls once no node lives. Not in ATL: the blocks may come from a memory manager
// instead of the heap.
template <typename Node>
class AtlNodeBlocks
{
    union Slot {
        Slot* next; // while free
        alignas(Node) unsigned char room[sizeof(Node)];
    };
    // What comes before a block's rooms: the link to the next block (a CAtlPlex).
    struct alignas(Slot) Block
    {
        Block* next;
    };
    static_assert(alignof(Block) <= alignof(std::max_align_t), "the heap's alignment suffices");

public:
    explicit AtlNodeBlocks(UINT blockSize, IAtlMemMgr* memory = nullptr)
        : m_memory(memory), m_blockSize(blockSize > 0 ? blockSize : 1)
    {
    }
    ~AtlNodeBlocks() { FreeAll(); }
    AtlNodeBlocks(const AtlNodeBlocks&) = delete;
    AtlNodeBlocks& operator=(const AtlNodeBlocks&) = delete;
    AtlNodeBlocks(AtlNodeBlocks&& other) noexcept
        : m_blocks(std::exchange(other.m_blocks, nullptr)), m_free(std::exchange(other.m_free, nullptr)),
          m_memory(other.m_memory), m_blockSize(other.m_blockSize)
    {
    }
    AtlNodeBlocks& operator=(AtlNodeBlocks&& other) noexcept
    {
        if (this != &other) {
            FreeAll();
            m_blocks = std::exchange(other.m_blocks, nullptr);
            m_free = std::exchange(other.m_free, nullptr);
            m_memory = other.m_memory;
            m_blockSize = other.m_blockSize;
        }
        return *this;
    }

    // A node built from args in a free room; the room stays free when the constructor throws.
    template <typename... Args>
    Node* New(Args&&... args)
    {
        if (m_free == nullptr)
            Grow();
        Slot* slot = m_free;
        m_free = slot->next;
        try {
            return ::new (static_cast<void*>(slot->room)) Node(std::forward<Args>(args)...);
        }
        catch (...) {
            slot->next = m_free;
            m_free = slot;
            throw;
        }
    }

    // Destroys node and keeps its room for the next New.
    void Delete(Node* node)
    {
        node->~Node();
        Slot* slot = static_cast<Slot*>(static_cast<void*>(node));
        slot->next = m_free;
        m_free = slot;
    }

    // Frees every block; no node may live in them any more.
    void FreeAll()
    {
        while (m_blocks != nullptr) {
            Block* block = std::exchange(m_blocks, m_blocks->next);
            if (m_memory != nullptr)
                m_memory->Free(block);
            else
                ::operator delete(block);
        }
        m_free = nullptr;
    }

private:
    // A block is its link followed by blockSize rooms.
    void Grow()
    {
        const size_t bytes = sizeof(Block) + sizeof(Slot) * m_blockSize;
        Block* block = static_cast<Block*>(m_memory != nullptr ? m_memory->Allocate(bytes) : ::operator new(bytes));
        block->next = m_blocks;
        m_blocks = block;
        Slot* rooms = reinterpret_cast<Slot*>(block + 1);
        for (UINT i = m_blockSize; i > 0; --i) {
            rooms[i - 1].next = m_free;
            m_free = &rooms[i - 1];
        }
    }

    Block* m_blocks = nullptr;
    Slot* m_free = nullptr;
    IAtlMemMgr* m_memory; // null: the heap
    UINT m_blockSize;
};
