// Stands in for ATL's CSimpleArray: a small copyable array compared by operator==.
// Leaves out the equality-helper template parameter and the in-place construction helpers.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/win32/WinTypes.h"

// Indices are int, as in ATL. operator[] with an index out of range throws std::out_of_range
// (ATL asserts); the other operations answer FALSE for a bad index.
template <typename T>
class CSimpleArray
{
    static_assert(!std::is_same_v<T, bool>, "GetData needs contiguous elements");

public:
    CSimpleArray() = default;
    CSimpleArray(const CSimpleArray&) = default;
    CSimpleArray& operator=(const CSimpleArray&) = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }

    BOOL Add(const T& t)
    {
        m_items.push_back(t);
        return TRUE;
    }
    // Removes the first element equal to t; FALSE when there is none.
    BOOL Remove(const T& t)
    {
        const int index = Find(t);
        return index >= 0 ? RemoveAt(index) : FALSE;
    }
    BOOL RemoveAt(int index)
    {
        if (index < 0 || index >= GetSize())
            return FALSE;
        m_items.erase(m_items.begin() + index);
        return TRUE;
    }
    void RemoveAll() { m_items.clear(); }
    BOOL SetAtIndex(int index, const T& t)
    {
        if (index < 0 || index >= GetSize())
            return FALSE;
        m_items[static_cast<size_t>(index)] = t;
        return TRUE;
    }

    T& operator[](int index) { return m_items.at(static_cast<size_t>(index)); }
    const T& operator[](int index) const { return m_items.at(static_cast<size_t>(index)); }
    // The elements, contiguous; null when empty; valid until the size changes.
    T* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const T* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    // The index of the first element equal to t, or -1.
    int Find(const T& t) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == t)
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::vector<T> m_items;
};
