// Stands in for ATL's CStringW: UTF-16 text (char16_t) that carries its length.
// Holds only what the code-page conversions need: no search, formatting or case mapping.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A null const char16_t* reads as the empty text; a literal nullptr does not compile.
class CStringW
{
public:
    CStringW() = default;
    CStringW(const char16_t* text) // implicit, as in ATL; null gives the empty text
    {
        if (text != nullptr)
            m_text.assign(text);
    }
    CStringW(const char16_t* text, int length) // length units, zeros included; null or <= 0: empty
    {
        if (text != nullptr && length > 0)
            m_text.assign(text, static_cast<size_t>(length));
    }
    CStringW(std::nullptr_t) = delete;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The text with a terminating zero after its last unit; valid until the string changes.
    const char16_t* GetString() const { return m_text.c_str(); }
    // The unit at index 0 to GetLength() (the terminating zero); throws std::out_of_range beyond.
    char16_t GetAt(int index) const
    {
        if (index < 0 || index > GetLength())
            throw std::out_of_range("CStringW index out of range");
        return m_text.c_str()[index];
    }

    // As CStringA's: a writable buffer of at least minLength units plus a terminating zero; until
    // ReleaseBuffer, GetLength() gives the buffer's size.
    char16_t* GetBuffer(int minLength)
    {
        if (minLength > GetLength())
            m_text.resize(static_cast<size_t>(minLength));
        return &m_text[0];
    }
    char16_t* GetBufferSetLength(int length)
    {
        m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
        return &m_text[0];
    }
    // The length becomes newLength (clamped to the buffer), or with -1 the units before the first zero.
    void ReleaseBuffer(int newLength = -1)
    {
        const size_t n =
            newLength < 0 ? std::char_traits<char16_t>::length(m_text.c_str()) : static_cast<size_t>(newLength);
        if (n < m_text.size())
            m_text.resize(n);
    }

    CStringW& operator+=(const CStringW& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CStringW& operator+=(char16_t ch)
    {
        m_text += ch;
        return *this;
    }

    friend bool operator==(const CStringW& a, const CStringW& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const CStringW& a, const CStringW& b) { return a.m_text != b.m_text; }

private:
    std::u16string m_text;
};
