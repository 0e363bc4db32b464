// Stands in for ATL's CAtlList: a doubly linked list whose POSITIONs stay valid until their own
// node is removed. Leaves out element traits, list splicing and node blocks (the block size is
// accepted; nodes are allocated one at a time).
#pragma once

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
        explicit Node(const E& e) : element(e) {}
        Node() : element() {}
        Node* prev = nullptr;
        Node* next = nullptr;
        E element;
    };

public:
    explicit CAtlList(UINT blockSize = 10) { (void)blockSize; }
    ~CAtlList() { RemoveAll(); }
    CAtlList(const CAtlList&) = delete;
    CAtlList& operator=(const CAtlList&) = delete;
    CAtlList(CAtlList&& other) noexcept
        : m_head(std::exchange(other.m_head, nullptr)), m_tail(std::exchange(other.m_tail, nullptr)),
          m_count(std::exchange(other.m_count, 0))
    {
    }
    CAtlList& operator=(CAtlList&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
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
    POSITION AddHead() { return Link(new Node(), nullptr, m_head); }
    POSITION AddHead(const E& element) { return Link(new Node(element), nullptr, m_head); }
    POSITION AddTail() { return Link(new Node(), m_tail, nullptr); }
    POSITION AddTail(const E& element) { return Link(new Node(element), m_tail, nullptr); }
    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter), as in ATL.
    POSITION InsertBefore(POSITION pos, const E& element)
    {
        if (pos == nullptr)
            return AddHead(element);
        Node* at = NodeAt(pos);
        return Link(new Node(element), at->prev, at);
    }
    POSITION InsertAfter(POSITION pos, const E& element)
    {
        if (pos == nullptr)
            return AddTail(element);
        Node* at = NodeAt(pos);
        return Link(new Node(element), at, at->next);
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
        delete node;
    }
    void RemoveAll()
    {
        while (m_head != nullptr)
            delete std::exchange(m_head, m_head->next);
        m_tail = nullptr;
        m_count = 0;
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

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    size_t m_count = 0;
};
