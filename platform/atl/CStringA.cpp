/*
 * Implements a byte string over m_text, with int positions and lengths, null text read as empty
 * and letter case handled for ASCII alone. Pointers from callers mostly pass through View, and
 * many positions are clamped to the text, while GetAt and SetAt go through CheckIndex, which
 * throws. The text form of Replace and both formatting paths build their result aside before
 * changing m_text, because their arguments may point into it. A caller that writes through
 * GetBuffer follows with ReleaseBuffer to settle the length.
 */
#include "platform/atl/CStringA.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <stdexcept>

namespace {

// A null pointer reads as the empty text.
std::string_view View(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

int Clamp(long long value, int lo, int hi)
{
    return value < lo ? lo : value > hi ? hi : static_cast<int>(value);
}

char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A view of a literal leaves out its terminator, so a '\0' in the text is not trimmed as white
// space.
constexpr std::string_view kWhiteSpace(" \t\n\v\f\r");

// Puts the C locale in force on this thread for its lifetime, whatever locale the process has.
class CLocaleScope
{
public:
    CLocaleScope()
    {
        // Made once, shared by all threads and kept for the life of the process. If newlocale
        // fails, formatting runs in the thread's current locale.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (c != static_cast<locale_t>(0))
            m_previous = uselocale(c);
    }
    ~CLocaleScope()
    {
        // Puts back what uselocale returned, which may be the marker for the process locale. Zero
        // means the switch did not take place.
        if (m_previous != static_cast<locale_t>(0))
            uselocale(m_previous);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous = static_cast<locale_t>(0);
};

// Appends the printf formatting of format and args to out in the C locale; false on a format error.
template <typename Text>
bool AppendFormatted(Text& out, const char* format, va_list args)
{
    if (format == nullptr)
        return false;
    const CLocaleScope cLocale;
    char small[256];
    // vsnprintf uses up the list it is given, so the first pass works on a copy and args stays
    // fresh for a second one.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return false;
    // n leaves out the terminator: 255 characters fit in small, 256 take the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return true;
    }
    const size_t old = out.size();
    // One extra char gives vsnprintf room for its terminator, and the last resize cuts it off:
    // adding 300 characters to 10 takes the size from 10 to 311, then 310.
    out.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(&out[old], static_cast<size_t>(n) + 1, format, args);
    out.resize(old + static_cast<size_t>(n));
    return true;
}

} // namespace

CStringA::CStringA(const char* text) : m_text(View(text)) {}

CStringA::CStringA(const char* text, IAtlMemMgr* memory) : m_text(View(text), TextAllocator(memory)) {}

CStringA::CStringA(const char* text, int length)
{
    if (text != nullptr && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CStringA::CStringA(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CStringA& CStringA::operator=(const char* text)
{
    m_text = View(text); // assign copes with text pointing into m_text
    return *this;
}

CStringA& CStringA::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

int CStringA::CheckIndex(long long index, bool allowEnd) const
{
    // With an empty text and allowEnd false, end is -1 and every index throws.
    const long long end = allowEnd ? GetLength() : GetLength() - 1;
    if (index < 0 || index > end)
        throw std::out_of_range("CStringA index out of range");
    return static_cast<int>(index);
}

char CStringA::GetAt(int index) const
{
    // index may equal the length, which reads the terminator '\0'.
    return m_text.c_str()[CheckIndex(index, true)];
}

void CStringA::SetAt(int index, char ch)
{
    m_text[static_cast<size_t>(CheckIndex(index, false))] = ch;
}

// Only grows the text, filling with '\0', and the length counts the added chars until
// ReleaseBuffer: "abc" has length 100 after GetBuffer(100), and ReleaseBuffer(-1) brings it back
// to 3 if nothing was written.
char* CStringA::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

char* CStringA::GetBufferSetLength(int length)
{
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return &m_text[0];
}

void CStringA::ReleaseBuffer(int newLength)
{
    size_t n = newLength < 0 ? std::strlen(m_text.c_str()) // stops at the buffer's own terminator
                             : static_cast<size_t>(newLength);
    // Only shortens; a newLength beyond the current size changes nothing.
    if (n < m_text.size())
        m_text.resize(n);
}

CStringA& CStringA::operator+=(const CStringA& other)
{
    m_text += other.m_text;
    return *this;
}

CStringA& CStringA::operator+=(const char* text)
{
    m_text += View(text);
    return *this;
}

CStringA& CStringA::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

void CStringA::Append(const char* text, int length)
{
    if (text != nullptr && length > 0)
        m_text.append(text, static_cast<size_t>(length));
}

int CStringA::Compare(const CStringA& other) const
{
    return m_text.compare(other.m_text); // char_traits<char> compares bytes as unsigned
}

int CStringA::Compare(const char* text) const
{
    return std::string_view(m_text).compare(View(text));
}

int CStringA::CompareNoCase(const char* text) const
{
    const std::string_view other = View(text);
    const size_t n = std::min(m_text.size(), other.size());
    for (size_t i = 0; i < n; ++i) {
        // Folding to lower case decides the order of the characters between 'Z' and 'a': '_' (95)
        // comes before 'A', folded to 97. Unsigned bytes put 128 and up after ASCII.
        const auto a = static_cast<unsigned char>(ToLowerAscii(m_text[i]));
        const auto b = static_cast<unsigned char>(ToLowerAscii(other[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return m_text.size() < other.size() ? -1 : m_text.size() > other.size() ? 1 : 0;
}

CStringA CStringA::Left(int count) const
{
    return CStringA(m_text.data(), Clamp(count, 0, GetLength()));
}

CStringA CStringA::Right(int count) const
{
    const int n = Clamp(count, 0, GetLength());
    return CStringA(m_text.data() + (GetLength() - n), n);
}

CStringA CStringA::Mid(int first) const
{
    return Mid(first, GetLength());
}

CStringA CStringA::Mid(int first, int count) const
{
    const int from = Clamp(first, 0, GetLength());
    // from is clamped first, so the room left is never negative: Mid(3, 10) on "abcde" gets n = 2
    // and gives "de".
    const int n = Clamp(count, 0, GetLength() - from);
    return CStringA(m_text.data() + from, n);
}

int CStringA::Find(char ch, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CStringA::Find(const char* sub, int start) const
{
    // start may equal the length: an empty or null sub is found there, as at any other allowed
    // start.
    if (start < 0 || start > GetLength())
        return -1;
    const size_t at = m_text.find(View(sub), static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CStringA::ReverseFind(char ch) const
{
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CStringA::FindOneOf(const char* set) const
{
    const std::string_view chars = View(set);
    if (chars.empty())
        return -1;
    const size_t at = m_text.find_first_of(chars);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CStringA::Replace(char oldCh, char newCh)
{
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (char& c : m_text) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CStringA::Replace(const char* oldText, const char* newText)
{
    const std::string oldPart(View(oldText)); // copies: either may point into m_text
    const std::string newPart(View(newText));
    // An empty match would never move from forward, so the loop below would not end.
    if (oldPart.empty())
        return 0;
    // Takes the allocator of m_text so that the swap below is between strings with equal
    // allocators.
    Text out(m_text.get_allocator());
    int count = 0;
    size_t from = 0;
    // The search goes on behind the match in the old text, so inserted text is not searched again:
    // replacing "aa" with "a" turns "aaaa" into "aa" with count 2.
    for (size_t at; (at = m_text.find(oldPart, from)) != std::string::npos; from = at + oldPart.size()) {
        out.append(m_text, from, at - from);
        out += newPart;
        ++count;
    }
    if (count > 0) {
        out.append(m_text, from, std::string::npos);
        m_text.swap(out);
    }
    return count;
}

int CStringA::Remove(char ch)
{
    const size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CStringA::Insert(int index, char ch)
{
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CStringA::Insert(int index, const char* text)
{
    // Copied because text may point into m_text, which the insertion can move. A negative index
    // inserts at the front, one too large at the end.
    const std::string part(View(text));
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), part);
    return GetLength();
}

int CStringA::Delete(int index, int count)
{
    const int from = Clamp(index, 0, GetLength());
    const int n = Clamp(count, 0, GetLength() - from);
    m_text.erase(static_cast<size_t>(from), static_cast<size_t>(n));
    return GetLength();
}

CStringA& CStringA::Trim()
{
    return TrimRight().TrimLeft();
}

CStringA& CStringA::Trim(char ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CStringA& CStringA::Trim(const char* set)
{
    return TrimRight(set).TrimLeft(set);
}

CStringA& CStringA::TrimLeft()
{
    // A text of white space alone gives npos, which min turns into the full length, so everything
    // goes.
    m_text.erase(0, std::min(m_text.find_first_not_of(kWhiteSpace), m_text.size()));
    return *this;
}

CStringA& CStringA::TrimLeft(char ch)
{
    m_text.erase(0, std::min(m_text.find_first_not_of(ch), m_text.size()));
    return *this;
}

CStringA& CStringA::TrimLeft(const char* set)
{
    const std::string chars(View(set));
    if (!chars.empty())
        m_text.erase(0, std::min(m_text.find_first_not_of(chars), m_text.size()));
    return *this;
}

CStringA& CStringA::TrimRight()
{
    const size_t last = m_text.find_last_not_of(kWhiteSpace);
    // "ab  " gives last = 1 and is cut from 2; npos means there is nothing to keep, so the cut is
    // at 0.
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CStringA& CStringA::TrimRight(char ch)
{
    const size_t last = m_text.find_last_not_of(ch);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CStringA& CStringA::TrimRight(const char* set)
{
    const std::string chars(View(set));
    if (chars.empty())
        return *this;
    const size_t last = m_text.find_last_not_of(chars);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CStringA& CStringA::MakeUpper()
{
    for (char& c : m_text)
        c = ToUpperAscii(c);
    return *this;
}

CStringA& CStringA::MakeLower()
{
    for (char& c : m_text)
        c = ToLowerAscii(c);
    return *this;
}

// Called in a loop, with start at 0 first and then passed back unchanged, until start is -1. With
// "a,b" and ",", the first call gives "a" and start 2, the second "b" and start 4, the third ""
// and -1. Leading separators are skipped, so "a,,b" gives no empty token. An empty or null set
// gives the whole rest as one token.
CStringA CStringA::Tokenize(const char* tokens, int& start) const
{
    if (start >= 0 && start < GetLength()) {
        const std::string_view set = View(tokens);
        if (set.empty()) {
            CStringA rest = Mid(start);
            start = GetLength();
            return rest;
        }
        const size_t from = m_text.find_first_not_of(set, static_cast<size_t>(start));
        if (from != std::string::npos) {
            const size_t to = std::min(m_text.find_first_of(set, from), m_text.size());
            start = static_cast<int>(to) + 1;
            return CStringA(m_text.data() + from, static_cast<int>(to - from));
        }
    }
    start = -1;
    return CStringA();
}

void CStringA::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CStringA::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CStringA::FormatV(const char* format, va_list args)
{
    Text out(m_text.get_allocator()); // built aside: an argument may point into m_text
    // A null format or a formatting error leaves the string empty, whereas AppendFormatV then
    // leaves it as it was.
    if (!AppendFormatted(out, format, args))
        out.clear();
    m_text.swap(out);
}

void CStringA::AppendFormatV(const char* format, va_list args)
{
    std::string out;
    if (AppendFormatted(out, format, args))
        m_text += out;
}

// The left operand is copied and the copy extended, so neither operand changes.
CStringA operator+(const CStringA& a, const CStringA& b)
{
    CStringA r(a);
    r += b;
    return r;
}

CStringA operator+(const CStringA& a, const char* b)
{
    CStringA r(a);
    r += b;
    return r;
}

CStringA operator+(const char* a, const CStringA& b)
{
    CStringA r(a);
    r += b;
    return r;
}

CStringA operator+(const CStringA& a, char b)
{
    CStringA r(a);
    r += b;
    return r;
}

CStringA operator+(char a, const CStringA& b)
{
    CStringA r(a);
    r += b;
    return r;
}
