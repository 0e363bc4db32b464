// Stands in for ATL's CAtlArray: a growable array stored contiguously.
// Leaves out element traits and the grow-by tuning (accepted, ignored); copies go through Copy().
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Indices are size_t, as in ATL. An index out of range throws std::out_of_range (ATL throws too);
// running out of memory throws std::bad_alloc, except in SetCount, which answers false.
template <typename E>
class CAtlArray
{
    static_assert(!std::is_same_v<E, bool>, "GetData needs contiguous elements");

public:
    CAtlArray() = default;
    CAtlArray(const CAtlArray&) = delete; // as in ATL: use Copy()
    CAtlArray& operator=(const CAtlArray&) = delete;
    CAtlArray(CAtlArray&&) noexcept = default;
    CAtlArray& operator=(CAtlArray&&) noexcept = default;

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    // Grows with value-initialised elements (zeros for numbers) or shrinks to count elements;
    // false, with the array unchanged, when the memory cannot be had.
    bool SetCount(size_t count, int growBy = -1)
    {
        (void)growBy;
        try {
            m_items.resize(count);
        }
        catch (const std::bad_alloc&) {
            return false;
        }
        catch (const std::length_error&) {
            return false;
        }
        return true;
    }
    void RemoveAll() { m_items.clear(); }
    void FreeExtra() { m_items.shrink_to_fit(); }

    const E& GetAt(size_t index) const { return m_items.at(index); }
    E& GetAt(size_t index) { return m_items.at(index); }
    void SetAt(size_t index, const E& element) { m_items.at(index) = element; }
    // Sets the element at index, first growing the array to index + 1 elements when needed.
    void SetAtGrow(size_t index, const E& element)
    {
        if (index >= m_items.size()) {
            E copy(element); // element may live in the array
            m_items.resize(index + 1);
            m_items[index] = std::move(copy);
        } else {
            m_items[index] = element;
        }
    }
    const E& operator[](size_t index) const { return m_items.at(index); }
    E& operator[](size_t index) { return m_items.at(index); }

    // The elements, contiguous; valid until the count changes.
    E* GetData() { return m_items.data(); }
    const E* GetData() const { return m_items.data(); }

    // Each answers the index of the element added.
    size_t Add()
    {
        m_items.emplace_back();
        return m_items.size() - 1;
    }
    size_t Add(const E& element)
    {
        m_items.push_back(element);
        return m_items.size() - 1;
    }

    // Appends a copy of src's elements (src may be this array); answers the former count.
    size_t Append(const CAtlArray& src)
    {
        const size_t old = m_items.size();
        if (&src == this) {
            m_items.reserve(old * 2);
            for (size_t i = 0; i < old; ++i)
                m_items.push_back(m_items[i]);
        } else {
            m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
        }
        return old;
    }
    void Copy(const CAtlArray& src)
    {
        if (&src != this)
            m_items = src.m_items;
    }

    // Inserts count copies of element before index; an index at or past the end first grows the
    // array to index elements, as ATL does.
    void InsertAt(size_t index, const E& element, size_t count = 1)
    {
        E copy(element); // element may live in the array
        if (index > m_items.size())
            m_items.resize(index);
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), count, copy);
    }
    // Removes count elements from index; throws std::out_of_range when they are not all there.
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index > m_items.size() || count > m_items.size() - index)
            throw std::out_of_range("CAtlArray::RemoveAt out of range");
        const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(index);
        m_items.erase(first, first + static_cast<std::ptrdiff_t>(count));
    }

private:
    std::vector<E> m_items;
};
