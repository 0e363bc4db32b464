// Stands in for ATL's CAtlList: a doubly linked list whose POSITIONs stay valid until their own
// node is removed. Leaves out element traits and list splicing. As in ATL, nodes come from blocks
// of blockSize nodes: a removed node's room is kept for the next insertion, and the blocks are
// freed by RemoveAll and the destructor.
#pragma once

#include "platform/atl/NodeBlocks.h"
#include "platform/atl/Position.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

// Asking an empty list for its head or tail, or passing a null position where an element is
// needed, throws std::out_of_range (ATL asserts). A position of another list is the caller's error.
template <typename E>
class CAtlList
{
    struct Node : AtlPositionTag
    {
        Node() : element() {}
        explicit Node(const E& e) : element(e) {}
        explicit Node(E&& e) : element(std::move(e)) {}
        Node* prev = nullptr;
        Node* next = nullptr;
        E element;
    };

public:
    // Not in ATL: memory, when given, supplies the node blocks instead of the heap.
    explicit CAtlList(UINT blockSize = 10, IAtlMemMgr* memory = nullptr) : m_nodes(blockSize, memory) {}
    ~CAtlList() { RemoveAll(); }
    CAtlList(const CAtlList&) = delete;
    CAtlList& operator=(const CAtlList&) = delete;
    CAtlList(CAtlList&& other) noexcept
        : m_nodes(std::move(other.m_nodes)), m_head(std::exchange(other.m_head, nullptr)),
          m_tail(std::exchange(other.m_tail, nullptr)), m_count(std::exchange(other.m_count, 0))
    {
    }
    CAtlList& operator=(CAtlList&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            m_nodes = std::move(other.m_nodes);
            m_head = std::exchange(other.m_head, nullptr);
            m_tail = std::exchange(other.m_tail, nullptr);
            m_count = std::exchange(other.m_count, 0);
        }
        return *this;
    }

    size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    E& GetHead() { return NodeAt(m_head)->element; }
    const E& GetHead() const { return NodeAt(m_head)->element; }
    E& GetTail() { return NodeAt(m_tail)->element; }
    const E& GetTail() const { return NodeAt(m_tail)->element; }
    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }

    // Each answers the new element's position.
    POSITION AddHead() { return Link(m_nodes.New(), nullptr, m_head); }
    POSITION AddHead(const E& element) { return Link(m_nodes.New(element), nullptr, m_head); }
    POSITION AddTail() { return Link(m_nodes.New(), m_tail, nullptr); }
    POSITION AddTail(const E& element) { return Link(m_nodes.New(element), m_tail, nullptr); }
    // Not in ATL: the element moved in.
    POSITION AddTail(E&& element) { return Link(m_nodes.New(std::move(element)), m_tail, nullptr); }
    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter), as in ATL.
    POSITION InsertBefore(POSITION pos, const E& element)
    {
        if (pos == nullptr)
            return AddHead(element);
        Node* at = NodeAt(pos);
        return Link(m_nodes.New(element), at->prev, at);
    }
    POSITION InsertAfter(POSITION pos, const E& element)
    {
        if (pos == nullptr)
            return AddTail(element);
        Node* at = NodeAt(pos);
        return Link(m_nodes.New(element), at, at->next);
    }

    E RemoveHead()
    {
        E element(std::move(NodeAt(m_head)->element));
        RemoveAt(m_head);
        return element;
    }
    E RemoveTail()
    {
        E element(std::move(NodeAt(m_tail)->element));
        RemoveAt(m_tail);
        return element;
    }
    void RemoveHeadNoReturn() { RemoveAt(m_head); }
    void RemoveTailNoReturn() { RemoveAt(m_tail); }
    // Removes the element at pos; only pos itself becomes invalid.
    void RemoveAt(POSITION pos)
    {
        Node* node = NodeAt(pos);
        (node->prev != nullptr ? node->prev->next : m_head) = node->next;
        (node->next != nullptr ? node->next->prev : m_tail) = node->prev;
        --m_count;
        m_nodes.Delete(node);
        if (m_count == 0)
            m_nodes.FreeAll(); // as ATL does
    }
    void RemoveAll()
    {
        while (m_head != nullptr)
            std::exchange(m_head, m_head->next)->~Node();
        m_tail = nullptr;
        m_count = 0;
        m_nodes.FreeAll();
    }

    // The element at pos; pos moves to the next (GetNext) or previous (GetPrev) one, null at the end.
    E& GetNext(POSITION& pos) { return Step(pos, true)->element; }
    const E& GetNext(POSITION& pos) const { return Step(pos, true)->element; }
    E& GetPrev(POSITION& pos) { return Step(pos, false)->element; }
    const E& GetPrev(POSITION& pos) const { return Step(pos, false)->element; }
    E& GetAt(POSITION pos) { return NodeAt(pos)->element; }
    const E& GetAt(POSITION pos) const { return NodeAt(pos)->element; }
    void SetAt(POSITION pos, const E& element) { NodeAt(pos)->element = element; }

    // The first element equal to element (operator==) after startAfter (null: from the head); null when none.
    POSITION Find(const E& element, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter == nullptr ? m_head : NodeAt(startAfter)->next;
        for (; node != nullptr; node = node->next) {
            if (node->element == element)
                return node;
        }
        return nullptr;
    }
    // The position of the index-th element from the head; null when there is none.
    POSITION FindIndex(size_t index) const
    {
        if (index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return node;
    }

private:
    static Node* NodeAt(POSITION pos)
    {
        if (pos == nullptr)
            throw std::out_of_range("CAtlList: no element at a null position");
        return static_cast<Node*>(pos);
    }

    static Node* Step(POSITION& pos, bool forward)
    {
        Node* node = NodeAt(pos);
        pos = forward ? node->next : node->prev;
        return node;
    }

    POSITION Link(Node* node, Node* prev, Node* next)
    {
        node->prev = prev;
        node->next = next;
        (prev != nullptr ? prev->next : m_head) = node;
        (next != nullptr ? next->prev : m_tail) = node;
        ++m_count;
        return node;
    }

    AtlNodeBlocks<Node> m_nodes;
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    size_t m_count = 0;
};
