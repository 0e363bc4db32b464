// The text values: Exif ASCII and IPTC texts (CKivVarAscii), XMP texts (CKivVarXmpText) and
// arrays (CKivVarXmpArray), and the Exif user comment (CKivVarExifComment).
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/values/KivVar.h"
#include "platform/atl/CAtlArray.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// The body shared by CKivVarAscii and CKivVarXmpText: one 8-bit text, taken as given (no code
// page is applied). Its items are its characters, one byte each; zero characters may stand
// inside (Fill with 0, SetLong, FromText), while raw bytes and C strings end at their first zero.
// Each of the two classes keeps its own run-time class record; this template has none.
template <class Derived, KivTypeCode TypeCode>
class CKivVarTextT : public CKivVar
{
public:
    // The character at index; 0 when index is not within the text.
    char GetAt(int index) const;
    // Replaces the character at index; false, nothing changed, when index is not within the text.
    bool SetAt(char value, int index);
    // The characters of the text (its length counts zero characters inside).
    const CStringA& GetString() const { return m_text; }
    void CopyFrom(const Derived& other) { m_text = other.m_text; }
    // text = count copies of fill; empty when count is 0 or below.
    void Fill(int count, char fill);
    // text = the first length characters of text, ending early at a zero character; length 0 or
    // below takes text up to its zero. A null text gives the empty text.
    void SetText(const char* text, int length);

    // At least one character.
    bool IsValid() const override { return m_text.GetLength() > 0; }
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    int GetCount() const override { return m_text.GetLength(); }
    int GetSize() const override { return m_text.GetLength(); }
    // 0 when other is null or not exactly of this class; otherwise the texts compared byte by byte
    // (all bytes, zeros included) with A to Z taken as a to z, a text that is a prefix of the other
    // first.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    // The character as a signed 8-bit number (0x80 and above come out negative).
    bool GetLong(int32_t* out, int index) const override;
    // The character becomes value, which must lie in -128 to 255 (a signed or an unsigned byte);
    // false, nothing changed, for another value or an index outside the text. Never grows.
    bool SetLong(int32_t value, int index) override;
    // text = the count bytes at data, ending at the first zero byte among them (the terminating
    // zero of a TIFF ASCII value, and whatever follows an embedded zero, is dropped). The byte
    // order is ignored. False, text unchanged, when data is null, count is negative or length is
    // below count.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    // The characters without a terminator; false when buffer is null or length is below GetSize().
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // out = the first maxItems characters (all of them when maxItems is 0, negative or at least the
    // length), with nothing appended; always true, also for an empty text.
    bool ToText(CStringA& out, int maxItems) const override;
    // text = the first maxItems characters of text (all with maxItems 0 or below); nothing is
    // split, scanned or refused: always true.
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override { return ToText(out, 0); }

protected:
    CKivVarTextT() : CKivVar(TypeCode) {}
    CKivVarTextT(const CKivVarTextT& other) : CKivVar(TypeCode), m_text(other.m_text) {}
    CKivVarTextT& operator=(const CKivVarTextT&) = delete;
    ~CKivVarTextT() override = default;

    CStringA m_text;
};

// An Exif ASCII text (KivTypeAscii), an IPTC text dataset or a text file fact.
class CKivVarAscii : public CKivVarTextT<CKivVarAscii, KivTypeAscii>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarAscii)

    CKivVarAscii();
    CKivVarAscii(const CKivVarAscii& other);
    // count copies of fill (count zero characters with fill 0); empty for count 0 or below.
    CKivVarAscii(int count, char fill);
    // The same for an int fill, so that (0, 0) is not taken for a null text.
    CKivVarAscii(int count, int fill) : CKivVarAscii(count, static_cast<char>(fill)) {}
    // As SetText(text, length).
    CKivVarAscii(const char* text, int length);
    ~CKivVarAscii() override;
};

// An XMP text (KivTypeXmpText): the UTF-8 text that Exiv2 delivers, unconverted. The XMP code has
// no element size, so the value is never valid and writes no raw bytes.
class CKivVarXmpText : public CKivVarTextT<CKivVarXmpText, KivTypeXmpText>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarXmpText)

    CKivVarXmpText();
    CKivVarXmpText(const CKivVarXmpText& other);
    CKivVarXmpText(int count, char fill);
    CKivVarXmpText(int count, int fill) : CKivVarXmpText(count, static_cast<char>(fill)) {}
    CKivVarXmpText(const char* text, int length);
    ~CKivVarXmpText() override;

    // Always false.
    bool IsValid() const override { return false; }
    // Always 0.
    int GetSize() const override { return 0; }
    // Writes nothing: true for a non-null buffer and a length of 0 or more.
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
};

// Defined in KivVarTexts.cpp for the two classes.
extern template class CKivVarTextT<CKivVarAscii, KivTypeAscii>;
extern template class CKivVarTextT<CKivVarXmpText, KivTypeXmpText>;

// The Exif user comment (KivTypeUndefined): a text stored behind an 8-byte character-set header.
//
// A comment read with a Unicode or a JIS header keeps the bytes it was read from, header
// included, and writes them back unchanged, so that saving a file whose comment was not edited
// never replaces it with an ASCII-headed copy of its text or with "Unsupported JIS string". The kept bytes are
// dropped once the text is set: by FromText or SetText with a text other than the one held, or by
// CopyFrom (CopyTo) from a comment that keeps no bytes and holds another text. A comment copied
// from one that keeps bytes keeps the same bytes; every successful ReadRaw starts afresh.
class CKivVarExifComment : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarExifComment)

    CKivVarExifComment();
    CKivVarExifComment(const CKivVarExifComment& other);
    CKivVarExifComment& operator=(const CKivVarExifComment&) = delete;
    ~CKivVarExifComment() override;

    // The text, without the header.
    const CStringA& GetString() const { return m_text; }
    // Replaces the text (a null text gives the empty text); see the class comment for the kept
    // bytes.
    void SetText(const char* text);
    void CopyFrom(const CKivVarExifComment& other);

    // Always true (the header alone is an item count of 8).
    bool IsValid() const override { return true; }
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    // The text length plus the 8 header bytes; the number of kept bytes while they are kept.
    int GetCount() const override;
    int GetSize() const override { return GetCount(); }
    // 0 when other is null or not exactly a CKivVarExifComment; otherwise the texts compared as
    // CKivVarAscii compares them.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    // Always false: a comment has no integer items.
    bool GetLong(int32_t* out, int index) const override;
    bool SetLong(int32_t value, int index) override;
    // Reads count bytes: the header, then the comment. False, value unchanged, when data is null,
    // count is below 8 or length below count, or the header is none of these:
    //   "ASCII" (the 3 bytes after it not looked at): the bytes after the header, ending at the
    //     first zero byte, become the text;
    //   "JIS" and five zero bytes: the text becomes "Unsupported JIS string";
    //   "UNICODE" or "Unicode" and one zero byte: the UTF-16 characters after the header, up to the
    //     first zero character (a last odd byte forms none), converted to the system ANSI code
    //     page. A byte-order mark decides their order and is dropped; without one they are
    //     big-endian for byteOrder 2 and little-endian otherwise. When the conversion fails the
    //     text stays as it was.
    // The undefined header (eight zero bytes) is refused. After a JIS or Unicode header the bytes
    // are kept for WriteRaw.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    // The kept bytes while they are kept: unchanged in the byte order they were read in (JIS
    // bytes in any order; Unicode characters swapped for the other order, as Exif stores them in
    // the file's order). Otherwise the header "ASCII" and three zero bytes, then the text without
    // a terminator. False when buffer is null or length is below GetSize(). Little-endian bytes
    // read into an Exiv2 comment value (Exiv2::comment) reach a big-endian file in its order.
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // On the text alone, as CKivVarAscii.
    bool ToText(CStringA& out, int maxItems) const override;
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override { return ToText(out, 0); }

private:
    // The text changes to text; kept bytes go unless the text stays the same.
    void ChangeText(const CStringA& text);

    // How kept bytes are written in another byte order: bytes as they are, or UTF-16 units in
    // the order they were read in, swapped for the other order.
    enum class RawForm { Bytes, Utf16Little, Utf16Big };

    CStringA m_text;
    std::vector<uint8_t> m_raw; // the bytes read, header included, while kept; else empty
    RawForm m_rawForm = RawForm::Bytes;
};

// An XMP array (KivTypeXmpArray): an ordered list of 8-bit texts (Exiv2's UTF-8, unconverted).
// Never valid, never compared, never written back raw, never parsed from text.
class CKivVarXmpArray : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarXmpArray)

    CKivVarXmpArray();
    CKivVarXmpArray(const CKivVarXmpArray& other);
    CKivVarXmpArray& operator=(const CKivVarXmpArray&) = delete;
    ~CKivVarXmpArray() override;

    // out = the text at index, or empty when index is outside the list.
    void GetAt(CStringA& out, int index) const;
    // Replaces the text at index; false, nothing changed, when index is outside the list.
    bool SetAt(CStringA value, int index);
    void CopyFrom(const CKivVarXmpArray& other);

    // Always false.
    bool IsValid() const override { return false; }
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    // The number of texts.
    int GetCount() const override { return static_cast<int>(m_items.GetCount()); }
    // 4 bytes per text.
    int GetSize() const override { return 4 * GetCount(); }
    // Always 0.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    // Always false.
    bool GetLong(int32_t* out, int index) const override;
    bool SetLong(int32_t value, int index) override;
    // data is not bytes but an Exiv2 value (const Exiv2::Value*, cast to const uint8_t*) whose
    // items become the list, in order, replacing what it held. length, count and byteOrder are
    // not used: the value's own items decide. An XmpArrayValue (bag, seq, alt) gives its items; a
    // LangAltValue the text of each language, "x-default" first; any other value (an XmpTextValue)
    // one item of its text, or none when that text is empty. False, list unchanged, when data is
    // null or Exiv2 throws.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    // Always false: XMP values are not written back raw.
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // out = the texts joined by "; " (empty for an empty list); maxItems is not used; true.
    bool ToText(CStringA& out, int maxItems) const override;
    // Changes nothing; true.
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override { return ToText(out, 0); }

private:
    CAtlArray<CStringA> m_items;
};

} // namespace KIVLib
