// Stands in for ATL's CStringA: 8-bit text that carries its length (zero bytes may stand inside).
// Leaves out resources, code-page conversions and locale-aware case mapping. ATL's string manager
// is a memory manager here.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/atl/AtlMemMgr.h"

// Indices and lengths are int, as in ATL; arguments out of range are clamped (Left, Mid, Insert,
// Delete, ...), except in GetAt, SetAt and operator[], which throw std::out_of_range as ATL throws.
// A null const char* reads as the empty text everywhere (as ATL treats it); a literal nullptr does
// not compile. Format prints numbers as the C locale does, whatever locale the process or thread has.
class CStringA
{
public:
    CStringA() = default;
    CStringA(const char* text);                 // implicit, as in ATL; null gives the empty text
    CStringA(const char* text, int length);     // length bytes, zeros included; null or length <= 0: empty
    explicit CStringA(char ch, int repeat = 1); // repeat <= 0: empty
    // The text kept in memory's blocks (null: the heap), where ATL's CStringT takes an
    // IAtlStringMgr. The string's later growth comes from memory too. A copy of the string, and
    // the text that an assignment or a move assignment gives another string, live where that
    // string's text lives (the heap for a copy); a moved string keeps its memory.
    CStringA(const char* text, IAtlMemMgr* memory);
    CStringA(std::nullptr_t) = delete;
    CStringA(const CStringA&) = default;
    CStringA(CStringA&&) noexcept = default;
    CStringA& operator=(const CStringA&) = default;
    CStringA& operator=(CStringA&& other) noexcept
    {
        m_text = std::move(other.m_text); // copies when the two texts live apart
        return *this;
    }
    CStringA& operator=(const char* text);
    CStringA& operator=(char ch);
    CStringA& operator=(std::nullptr_t) = delete;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The text with a terminating zero after its last byte; valid until the string changes.
    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); } // intended implicit conversion, as in ATL

    // GetAt and operator[] accept 0 to GetLength() (the terminating zero); SetAt 0 to GetLength() - 1.
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    char operator[](Index index) const // a template, so that any integer index beats the pointer's
    {
        return GetAt(CheckIndex(static_cast<long long>(index), true));
    }

    // A writable buffer of at least minLength bytes (the current text first, zeros after it) with a
    // terminating zero after it. Until ReleaseBuffer, GetLength() gives the buffer's size.
    char* GetBuffer() { return &m_text[0]; }
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length); // a buffer of exactly length bytes
    // Ends buffer access: the length becomes newLength (clamped to the buffer), or with -1 the
    // number of bytes before the first zero in the buffer.
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength < 0 ? 0 : newLength); }

    CStringA& operator+=(const CStringA& other);
    CStringA& operator+=(const char* text);
    CStringA& operator+=(char ch);
    void Append(const char* text, int length); // length bytes, zeros included
    void AppendChar(char ch) { m_text += ch; }

    // <0, 0 or >0 as the text sorts before, with or after the other, byte by byte (unsigned), a
    // shorter text first. CompareNoCase folds ASCII letters only.
    int Compare(const CStringA& other) const;
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    CStringA Left(int count) const;
    CStringA Right(int count) const;
    CStringA Mid(int first) const;
    CStringA Mid(int first, int count) const;

    // Searches answer the index found, or -1; a start outside 0..GetLength() finds nothing, and an
    // empty substring is found at the start.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const; // first byte that occurs in set

    int Replace(char oldCh, char newCh);                   // number of bytes replaced
    int Replace(const char* oldText, const char* newText); // occurrences replaced; empty oldText: 0
    int Remove(char ch);                                   // number of bytes removed
    int Insert(int index, char ch);                        // the new length
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // Without an argument these trim ASCII white space (blank, \t, \n, \v, \f, \r).
    CStringA& Trim();
    CStringA& Trim(char ch);
    CStringA& Trim(const char* set);
    CStringA& TrimLeft();
    CStringA& TrimLeft(char ch);
    CStringA& TrimLeft(const char* set);
    CStringA& TrimRight();
    CStringA& TrimRight(char ch);
    CStringA& TrimRight(const char* set);
    CStringA& MakeUpper(); // ASCII letters only
    CStringA& MakeLower(); // ASCII letters only

    // The next token from start: skips bytes of tokens, returns the run up to the next one and
    // moves start past it. At the end it returns empty and sets start to -1. With no tokens (null or
    // empty) it returns the rest and moves start to the end (ATL leaves start as it was, so a loop
    // would never stop). A negative start ends the walk too.
    CStringA Tokenize(const char* tokens, int& start) const;

    // printf formatting (vsnprintf). An invalid format leaves the text empty (Format) or unchanged
    // (AppendFormat).
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);

private:
    // Takes the text's buffers from a memory manager, or from the heap without one.
    class TextAllocator
    {
    public:
        using value_type = char;
        using propagate_on_container_copy_assignment = std::false_type;
        using propagate_on_container_move_assignment = std::false_type;
        using propagate_on_container_swap = std::false_type;
        using is_always_equal = std::false_type;
        template <typename U>
        struct rebind
        {
            using other = TextAllocator;
        };

        TextAllocator() = default;
        explicit TextAllocator(IAtlMemMgr* memory) : m_memory(memory) {}

        char* allocate(size_t n)
        {
            return static_cast<char*>(m_memory != nullptr ? m_memory->Allocate(n) : ::operator new(n));
        }
        void deallocate(char* p, size_t) noexcept
        {
            if (m_memory != nullptr)
                m_memory->Free(p);
            else
                ::operator delete(p);
        }
        TextAllocator select_on_container_copy_construction() const { return TextAllocator(); }

        bool operator==(const TextAllocator& other) const { return m_memory == other.m_memory; }
        bool operator!=(const TextAllocator& other) const { return m_memory != other.m_memory; }

    private:
        IAtlMemMgr* m_memory = nullptr;
    };
    using Text = std::basic_string<char, std::char_traits<char>, TextAllocator>;

    // The index as an int when it lies in 0..GetLength() - 1 (or GetLength() with allowEnd); throws.
    int CheckIndex(long long index, bool allowEnd) const;

    Text m_text;
};

CStringA operator+(const CStringA& a, const CStringA& b);
CStringA operator+(const CStringA& a, const char* b);
CStringA operator+(const char* a, const CStringA& b);
CStringA operator+(const CStringA& a, char b);
CStringA operator+(char a, const CStringA& b);

inline bool operator==(const CStringA& a, const CStringA& b)
{
    return a.Compare(b) == 0;
}
inline bool operator!=(const CStringA& a, const CStringA& b)
{
    return a.Compare(b) != 0;
}
inline bool operator<(const CStringA& a, const CStringA& b)
{
    return a.Compare(b) < 0;
}
inline bool operator>(const CStringA& a, const CStringA& b)
{
    return a.Compare(b) > 0;
}
inline bool operator<=(const CStringA& a, const CStringA& b)
{
    return a.Compare(b) <= 0;
}
inline bool operator>=(const CStringA& a, const CStringA& b)
{
    return a.Compare(b) >= 0;
}
inline bool operator==(const CStringA& a, const char* b)
{
    return a.Compare(b) == 0;
}
inline bool operator!=(const CStringA& a, const char* b)
{
    return a.Compare(b) != 0;
}
inline bool operator<(const CStringA& a, const char* b)
{
    return a.Compare(b) < 0;
}
inline bool operator>(const CStringA& a, const char* b)
{
    return a.Compare(b) > 0;
}
inline bool operator<=(const CStringA& a, const char* b)
{
    return a.Compare(b) <= 0;
}
inline bool operator>=(const CStringA& a, const char* b)
{
    return a.Compare(b) >= 0;
}
inline bool operator==(const char* a, const CStringA& b)
{
    return b.Compare(a) == 0;
}
inline bool operator!=(const char* a, const CStringA& b)
{
    return b.Compare(a) != 0;
}
inline bool operator<(const char* a, const CStringA& b)
{
    return b.Compare(a) > 0;
}
inline bool operator>(const char* a, const CStringA& b)
{
    return b.Compare(a) < 0;
}
inline bool operator<=(const char* a, const CStringA& b)
{
    return b.Compare(a) >= 0;
}
inline bool operator>=(const char* a, const CStringA& b)
{
    return b.Compare(a) <= 0;
}

// Lets CAtlMap and the standard containers key on CStringA; all bytes count.
namespace std {
template <>
struct hash<CStringA>
{
    size_t operator()(const CStringA& s) const noexcept
    {
        return hash<string_view>()(string_view(s.GetString(), static_cast<size_t>(s.GetLength())));
    }
};
} // namespace std
