#include "kivlib/values/KivVarTexts.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include <exiv2/exiv2.hpp>

#include "kivlib/values/Conversions.h"
#include "platform/atl/CStringW.h"

namespace KIVLib {

namespace {

// The first length characters of text up to its first zero; length 0 or below: up to the zero.
CStringA CharsUpToZero(const char* text, int length)
{
    // A null text gives an empty string, whatever length says.
    if (text == nullptr)
        return CStringA();
    int n = 0;
    // The length test stands before the read of text[n], so a positive length also bounds text
    // that has no zero: "abcdef" with length 3 gives "abc". With length 0 or below the zero is the
    // only end, so text must then have one.
    while ((length <= 0 || n < length) && text[n] != '\0')
        ++n;
    return CStringA(text, n);
}

// The first count bytes of data up to the first zero among them.
CStringA BytesUpToZero(const uint8_t* data, int count)
{
    // The search stays within count bytes, as a raw field need not end in a zero. The bytes 41 42
    // 00 43 with count 4 give n = 2, and without a zero all count bytes are taken.
    const void* zero = count > 0 ? std::memchr(data, 0, static_cast<size_t>(count)) : nullptr;
    const int n = zero ? static_cast<int>(static_cast<const uint8_t*>(zero) - data) : count;
    return CStringA(reinterpret_cast<const char*>(data), n);
}

// The first maxItems characters of text; all of them for maxItems 0, negative or too large.
CStringA LeadingChars(const CStringA& text, int maxItems)
{
    if (maxItems <= 0 || maxItems >= text.GetLength())
        return text;
    return text.Left(maxItems);
}

// Folds only the 26 ASCII letters, by arithmetic and not through the C locale, so the order of
// texts is the same on every system. Bytes from 0x80 up pass unchanged.
unsigned char FoldCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Byte order of texts with A to Z taken as a to z; every byte counts, a prefix sorts first.
int CompareTextsNoCase(const CStringA& a, const CStringA& b)
{
    const int n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
    const char* pa = a.GetString();
    const char* pb = b.GetString();
    for (int i = 0; i < n; ++i) {
        // The bytes are compared as unsigned: where char is signed, 0xE9 would otherwise be
        // negative and sort before every ASCII letter.
        const int ca = FoldCase(static_cast<unsigned char>(pa[i]));
        const int cb = FoldCase(static_cast<unsigned char>(pb[i]));
        if (ca != cb)
            return ca - cb;
    }
    // Reached when the first n bytes match, so the longer text is the greater: "ab" against "ABC"
    // gives 0 - 1 = -1, and equal lengths give 0.
    return (a.GetLength() > n) - (b.GetLength() > n);
}

} // namespace

// ---- CKivVarTextT

template <class Derived, KivTypeCode TypeCode>
char CKivVarTextT<Derived, TypeCode>::GetAt(int index) const
{
    // An index outside the text gives a zero character, not a failure, so a caller that must tell
    // the two apart has to check the length.
    if (index < 0 || index >= m_text.GetLength())
        return '\0';
    return m_text.GetString()[index];
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::SetAt(char value, int index)
{
    if (index < 0 || index >= m_text.GetLength())
        return false;
    m_text.SetAt(index, value);
    return true;
}

template <class Derived, KivTypeCode TypeCode>
void CKivVarTextT<Derived, TypeCode>::Fill(int count, char fill)
{
    m_text = CStringA(fill, count);
}

template <class Derived, KivTypeCode TypeCode>
void CKivVarTextT<Derived, TypeCode>::SetText(const char* text, int length)
{
    m_text = CharsUpToZero(text, length);
}

template <class Derived, KivTypeCode TypeCode>
CKivPtr<CKivVar> CKivVarTextT<Derived, TypeCode>::Clone() const
{
    // The cast hands the helper the concrete class, which this template knows only as Derived.
    return CloneThroughCopyFrom(static_cast<const Derived&>(*this));
}

template <class Derived, KivTypeCode TypeCode>
void CKivVarTextT<Derived, TypeCode>::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(static_cast<const Derived&>(*this), target);
}

template <class Derived, KivTypeCode TypeCode>
int CKivVarTextT<Derived, TypeCode>::Compare(const CKivVar* other) const
{
    // A null or a value of another class gives 0, the same result as equal texts; the integer and
    // rational arrays answer 1 for null.
    if (other == nullptr || !other->IsExactClass(KIV_RUNTIME_CLASS(Derived)))
        return 0;
    return CompareTextsNoCase(m_text, static_cast<const Derived*>(other)->GetString());
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::GetLong(int32_t* out, int index) const
{
    if (out == nullptr || index < 0 || index >= m_text.GetLength())
        return false;
    *out = static_cast<signed char>(m_text.GetString()[index]);
    return true;
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::SetLong(int32_t value, int index)
{
    // The range joins the signed and the unsigned view of a byte, so whatever GetLong returned can
    // be put back: -23 and 233 both store 0xE9, while 256 is refused.
    if (index < 0 || index >= m_text.GetLength() || value < -128 || value > 255)
        return false;
    m_text.SetAt(index, static_cast<char>(static_cast<uint8_t>(value & 0xFF)));
    return true;
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::ReadRaw(const uint8_t* data, int length, int count, int /*byteOrder*/)
{
    if (data == nullptr || count < 0 || length < count)
        return false;
    m_text = BytesUpToZero(data, count);
    return true;
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::WriteRaw(uint8_t* buffer, int length, int /*byteOrder*/) const
{
    // Tested before the copy, so a buffer that is too short is left untouched.
    if (buffer == nullptr || length < GetSize())
        return false;
    // Only the characters themselves are copied; no zero is written after them.
    if (m_text.GetLength() > 0)
        std::memcpy(buffer, m_text.GetString(), static_cast<size_t>(m_text.GetLength()));
    return true;
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::ToText(CStringA& out, int maxItems) const
{
    out = LeadingChars(m_text, maxItems);
    return true;
}

template <class Derived, KivTypeCode TypeCode>
bool CKivVarTextT<Derived, TypeCode>::FromText(const CStringA& text, int maxItems)
{
    // The text is cut by maxItems alone. Unlike SetText and ReadRaw, this does not look for a zero
    // inside it.
    m_text = LeadingChars(text, maxItems);
    return true;
}

// The member bodies stand in this file only, so other files can link against just the classes
// instantiated here. A further text class needs its own line, placed after the definitions above.
template class CKivVarTextT<CKivVarAscii, KivTypeAscii>;
template class CKivVarTextT<CKivVarXmpText, KivTypeXmpText>;

// ---- CKivVarAscii

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarAscii, CKivVar)

CKivVarAscii::CKivVarAscii() = default;
CKivVarAscii::CKivVarAscii(const CKivVarAscii& other) : CKivVarTextT(other) {}
CKivVarAscii::CKivVarAscii(int count, char fill)
{
    Fill(count, fill);
}
CKivVarAscii::CKivVarAscii(const char* text, int length)
{
    SetText(text, length);
}
CKivVarAscii::~CKivVarAscii() = default;

// ---- CKivVarXmpText

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarXmpText, CKivVar)

CKivVarXmpText::CKivVarXmpText() = default;
CKivVarXmpText::CKivVarXmpText(const CKivVarXmpText& other) : CKivVarTextT(other) {}
CKivVarXmpText::CKivVarXmpText(int count, char fill)
{
    Fill(count, fill);
}
CKivVarXmpText::CKivVarXmpText(const char* text, int length)
{
    SetText(text, length);
}
CKivVarXmpText::~CKivVarXmpText() = default;

// Replaces the template's copying version: buffer is not written, and true says only that it is
// not null and length is not negative.
bool CKivVarXmpText::WriteRaw(uint8_t* buffer, int length, int /*byteOrder*/) const
{
    return buffer != nullptr && length >= 0;
}

// ---- CKivVarExifComment

namespace {

// An Exif user comment opens with an eight-byte character code, padded with zeros, and the text
// follows it. ReadRaw accepts two spellings of the Unicode code; WriteRaw builds only the ASCII
// one.
constexpr int kCommentHeaderSize = 8;
constexpr uint8_t kAsciiHeader[kCommentHeaderSize] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
constexpr uint8_t kJisHeader[kCommentHeaderSize] = {'J', 'I', 'S', 0, 0, 0, 0, 0};
constexpr uint8_t kUnicodeHeaderUpper[kCommentHeaderSize] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
constexpr uint8_t kUnicodeHeaderMixed[kCommentHeaderSize] = {'U', 'n', 'i', 'c', 'o', 'd', 'e', 0};
// Shown as the text of a JIS comment, whose characters are not decoded. The field itself is kept,
// so it can still be written back.
constexpr const char kUnsupportedJis[] = "Unsupported JIS string";

// True when the UTF-16 characters at data are big-endian: a byte-order mark decides (and is
// skipped by pos), else byteOrder does (2 big-endian).
bool Utf16IsBigEndian(const uint8_t* data, int size, int byteOrder, int& pos)
{
    pos = 0;
    const bool mark = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
    if (mark) {
        pos = 2;
        return data[0] == 0xFE;
    }
    return byteOrder == 2;
}

// The UTF-16 characters of size bytes at data, from pos up to the first zero character; a last
// odd byte forms none.
CStringW Utf16UpToZero(const uint8_t* data, int size, int pos, bool bigEndian)
{
    std::u16string units;
    for (; pos + 1 < size; pos += 2) {
        // The bytes are put together by hand, so the byte order of the machine plays no part: 41
        // 00 in little-endian order gives hi 00, lo 41 and the unit 0x0041.
        const uint8_t hi = bigEndian ? data[pos] : data[pos + 1];
        const uint8_t lo = bigEndian ? data[pos + 1] : data[pos];
        const char16_t unit = static_cast<char16_t>((hi << 8) | lo);
        if (unit == 0)
            break;
        units += unit;
    }
    return CStringW(units.c_str(), static_cast<int>(units.size()));
}

} // namespace

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarExifComment, CKivVar)

CKivVarExifComment::CKivVarExifComment() : CKivVar(KivTypeUndefined) {}

CKivVarExifComment::CKivVarExifComment(const CKivVarExifComment& other)
    : CKivVar(KivTypeUndefined), m_text(other.m_text), m_raw(other.m_raw), m_rawForm(other.m_rawForm)
{
}

CKivVarExifComment::~CKivVarExifComment() = default;

// Keeps the text and the raw field in step: each change of text by SetText or FromText must come
// through here, or WriteRaw would go on writing the old field.
void CKivVarExifComment::ChangeText(const CStringA& text)
{
    // Setting the text already held is no change, so the raw field survives and a Unicode comment
    // is not turned into an ASCII one.
    if (text == m_text)
        return;
    m_text = text;
    m_raw.clear();
    m_rawForm = RawForm::Bytes;
}

void CKivVarExifComment::SetText(const char* text)
{
    ChangeText(CStringA(text));
}

void CKivVarExifComment::CopyFrom(const CKivVarExifComment& other)
{
    if (&other == this)
        return;
    if (!other.m_raw.empty()) {
        m_text = other.m_text;
        m_raw = other.m_raw;
        m_rawForm = other.m_rawForm;
    } else {
        ChangeText(other.m_text);
    }
}

CKivPtr<CKivVar> CKivVarExifComment::Clone() const
{
    return CloneThroughCopyFrom(*this);
}

void CKivVarExifComment::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(*this, target);
}

int CKivVarExifComment::GetCount() const
{
    // The count is in bytes, header included, not in characters. A raw field counts in full;
    // without one, the text "abc" gives 3 + 8 = 11.
    if (!m_raw.empty())
        return static_cast<int>(m_raw.size());
    return m_text.GetLength() + kCommentHeaderSize;
}

int CKivVarExifComment::Compare(const CKivVar* other) const
{
    if (other == nullptr || !other->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifComment)))
        return 0;
    // Only the texts are compared, so an ASCII and a Unicode comment that read the same are equal.
    return CompareTextsNoCase(m_text, static_cast<const CKivVarExifComment*>(other)->m_text);
}

bool CKivVarExifComment::GetLong(int32_t* /*out*/, int /*index*/) const
{
    return false;
}

bool CKivVarExifComment::SetLong(int32_t /*value*/, int /*index*/)
{
    return false;
}

bool CKivVarExifComment::ReadRaw(const uint8_t* data, int length, int count, int byteOrder)
{
    if (data == nullptr || count < kCommentHeaderSize || length < count)
        return false;
    const uint8_t* body = data + kCommentHeaderSize;
    const int bodySize = count - kCommentHeaderSize;

    if (std::memcmp(data, kAsciiHeader, 5) == 0) {
        m_text = BytesUpToZero(body, bodySize);
        m_raw.clear();
        m_rawForm = RawForm::Bytes;
        return true;
    }
    RawForm form = RawForm::Bytes;
    if (std::memcmp(data, kJisHeader, kCommentHeaderSize) == 0) {
        m_text = kUnsupportedJis;
    } else if (std::memcmp(data, kUnicodeHeaderUpper, kCommentHeaderSize) == 0 ||
               std::memcmp(data, kUnicodeHeaderMixed, kCommentHeaderSize) == 0) {
        int pos = 0;
        const bool bigEndian = Utf16IsBigEndian(body, bodySize, byteOrder, pos);
        form = bigEndian ? RawForm::Utf16Big : RawForm::Utf16Little;
        CStringA ansi;
        if (WideToAnsi(Utf16UpToZero(body, bodySize, pos, bigEndian), ansi))
            m_text = CharsUpToZero(ansi.GetString(), ansi.GetLength());
    } else {
        return false;
    }
    m_raw.assign(data, data + count);
    m_rawForm = form;
    return true;
}

bool CKivVarExifComment::WriteRaw(uint8_t* buffer, int length, int byteOrder) const
{
    if (buffer == nullptr || length < GetSize())
        return false;
    if (!m_raw.empty()) {
        std::memcpy(buffer, m_raw.data(), m_raw.size());
        // UTF-16 goes out in the order asked for, its mark (if any) swapped with it.
        const bool bigEndian = byteOrder == 2;
        if (m_rawForm != RawForm::Bytes && bigEndian != (m_rawForm == RawForm::Utf16Big)) {
            for (size_t i = kCommentHeaderSize; i + 1 < m_raw.size(); i += 2)
                std::swap(buffer[i], buffer[i + 1]);
        }
        return true;
    }
    std::memcpy(buffer, kAsciiHeader, kCommentHeaderSize);
    if (m_text.GetLength() > 0)
        std::memcpy(buffer + kCommentHeaderSize, m_text.GetString(), static_cast<size_t>(m_text.GetLength()));
    return true;
}

bool CKivVarExifComment::ToText(CStringA& out, int maxItems) const
{
    out = LeadingChars(m_text, maxItems);
    return true;
}

bool CKivVarExifComment::FromText(const CStringA& text, int maxItems)
{
    // Passing back an uncut text from ToText keeps the raw field. A limit that cuts the text is a
    // change and drops it: "abcdef" with maxItems 3 leaves "abc" and an ASCII form.
    ChangeText(LeadingChars(text, maxItems));
    return true;
}

// ---- CKivVarXmpArray

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarXmpArray, CKivVar)

CKivVarXmpArray::CKivVarXmpArray() : CKivVar(KivTypeXmpArray) {}

CKivVarXmpArray::CKivVarXmpArray(const CKivVarXmpArray& other) : CKivVar(KivTypeXmpArray)
{
    m_items.Copy(other.m_items);
}

CKivVarXmpArray::~CKivVarXmpArray() = default;

void CKivVarXmpArray::GetAt(CStringA& out, int index) const
{
    // An index outside the list empties out, which looks the same as an empty item.
    if (index < 0 || index >= GetCount())
        out.Empty();
    else
        out = m_items[static_cast<size_t>(index)];
}

bool CKivVarXmpArray::SetAt(CStringA value, int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_items[static_cast<size_t>(index)] = std::move(value);
    return true;
}

void CKivVarXmpArray::CopyFrom(const CKivVarXmpArray& other)
{
    m_items.Copy(other.m_items);
}

CKivPtr<CKivVar> CKivVarXmpArray::Clone() const
{
    return CloneThroughCopyFrom(*this);
}

void CKivVarXmpArray::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(*this, target);
}

// Lists have no order: the result is 0 for every argument, so it does not show that two lists are
// equal.
int CKivVarXmpArray::Compare(const CKivVar* /*other*/) const
{
    return 0;
}

bool CKivVarXmpArray::GetLong(int32_t* /*out*/, int /*index*/) const
{
    return false;
}

bool CKivVarXmpArray::SetLong(int32_t /*value*/, int /*index*/)
{
    return false;
}

namespace {

// The size is passed on, so the string is not cut at a zero byte inside it.
CStringA FromStdString(const std::string& s)
{
    return CStringA(s.data(), static_cast<int>(s.size()));
}

// The items of an Exiv2 XMP value, in order (see CKivVarXmpArray::ReadRaw). May throw.
void CollectXmpItems(const Exiv2::Value& value, CAtlArray<CStringA>& items)
{
    if (const auto* langAlt = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
        // The map sorts its languages by its own rule; "x-default" comes first here.
        const auto def = langAlt->value_.find("x-default");
        // Only the texts are collected, not their language tags, so the first place is what marks
        // the default. Entries for de-DE, fr-FR and x-default come out as x-default, de-DE, fr-FR.
        if (def != langAlt->value_.end())
            items.Add(FromStdString(def->second));
        for (auto it = langAlt->value_.begin(); it != langAlt->value_.end(); ++it) {
            // Skips the default that was added above. Without one, def is the end iterator, which
            // the loop never reaches, so every entry is added.
            if (it != def)
                items.Add(FromStdString(it->second));
        }
        return;
    }
    if (const auto* array = dynamic_cast<const Exiv2::XmpArrayValue*>(&value)) {
        const long n = array->count();
        for (long i = 0; i < n; ++i)
            items.Add(FromStdString(array->toString(i)));
        return;
    }
    const std::string text = value.toString();
    // An empty simple value gives an empty list, not a list with one empty item.
    if (!text.empty())
        items.Add(FromStdString(text));
}

} // namespace

bool CKivVarXmpArray::ReadRaw(const uint8_t* data, int /*length*/, int /*count*/, int /*byteOrder*/)
{
    if (data == nullptr)
        return false;
    // Here data is no byte buffer but the address of a live Exiv2::Value, which is why length,
    // count and byteOrder are ignored. The caller must pass a pointer to exactly that base class;
    // real field bytes would be undefined behaviour.
    const auto* value = reinterpret_cast<const Exiv2::Value*>(data);
    // Collected into a local list first, so an exception halfway leaves the items held before as
    // they were.
    CAtlArray<CStringA> items;
    try {
        CollectXmpItems(*value, items);
    }
    catch (const std::exception&) {
        return false;
    }
    m_items = std::move(items);
    return true;
}

bool CKivVarXmpArray::WriteRaw(uint8_t* /*buffer*/, int /*length*/, int /*byteOrder*/) const
{
    return false;
}

// Joins the items with "; ", so "a" and "b" give "a; b" and an empty list gives an empty text.
// maxItems has no effect. An item that itself contains "; " cannot be told from two items.
bool CKivVarXmpArray::ToText(CStringA& out, int /*maxItems*/) const
{
    CStringA text;
    for (size_t i = 0; i < m_items.GetCount(); ++i) {
        if (i > 0)
            text += "; ";
        text += m_items[i];
    }
    out = text;
    return true;
}

// The joined text is not split into items again: the argument is ignored and the list stays as it
// is.
bool CKivVarXmpArray::FromText(const CStringA& /*text*/, int /*maxItems*/)
{
    return true;
}

} // namespace KIVLib
