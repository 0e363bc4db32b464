// The integer-array values, one class per integer field type of TIFF and Exif: bytes, unsigned
// 16- and 32-bit numbers, signed 32-bit numbers and undefined bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "kivlib/values/KivVarArray.h"

namespace KIVLib {

// ---- Item codecs: raw form, text form and the integer view of one item

// One byte, byte order ignored; text "%2X" (" A", "FF"), read back as one or two hexadecimal
// digits. Integer view 0 to 255.
struct CKivHexByteCodec
{
    using Item = uint8_t;
    static constexpr int kWidth = 1;
    static Item Read(const uint8_t* p, int byteOrder);
    static void Write(uint8_t* p, const Item& item, int byteOrder);
    static void Append(CStringA& text, const Item& item);
    static bool Scan(std::string_view token, Item& item);
    static int32_t ToLong(const Item& item);
    static bool FromLong(int32_t value, Item& item);
};

// Unsigned 16 bits in the byte order; text "%u", read back 0 to 65535. Integer view 0 to 65535.
struct CKivUInt16Codec
{
    using Item = uint16_t;
    static constexpr int kWidth = 2;
    static Item Read(const uint8_t* p, int byteOrder);
    static void Write(uint8_t* p, const Item& item, int byteOrder);
    static void Append(CStringA& text, const Item& item);
    static bool Scan(std::string_view token, Item& item);
    static int32_t ToLong(const Item& item);
    static bool FromLong(int32_t value, Item& item);
};

// Unsigned 32 bits in the byte order; text "%u", read back 0 to 4294967295. The integer view
// is the item's 32 bits (2^31 and above come out negative, and go back in as they came out).
struct CKivUInt32Codec
{
    using Item = uint32_t;
    static constexpr int kWidth = 4;
    static Item Read(const uint8_t* p, int byteOrder);
    static void Write(uint8_t* p, const Item& item, int byteOrder);
    static void Append(CStringA& text, const Item& item);
    static bool Scan(std::string_view token, Item& item);
    static int32_t ToLong(const Item& item);
    static bool FromLong(int32_t value, Item& item);
};

// Signed 32 bits in the byte order; text "%i", read back as "%i" reads (0x hexadecimal,
// leading 0 octal). The integer view is the item.
struct CKivInt32Codec
{
    using Item = int32_t;
    static constexpr int kWidth = 4;
    static Item Read(const uint8_t* p, int byteOrder);
    static void Write(uint8_t* p, const Item& item, int byteOrder);
    static void Append(CStringA& text, const Item& item);
    static bool Scan(std::string_view token, Item& item);
    static int32_t ToLong(const Item& item);
    static bool FromLong(int32_t value, Item& item);
};

// ---- The integer view shared by the five classes

template <class Derived, class Codec, KivTypeCode Code>
class CKivVarIntegerArray : public CKivVarArray<Derived, Codec, Code>
{
public:
    // Item 0 minus the other's item 0 (its GetLong), as a 32-bit difference that wraps. 1 when
    // either has no item 0, when other is null, and for CKivVarSLong when other's code is not
    // KivTypeSLong.
    int Compare(const CKivVar* other) const override
    {
        int32_t theirs = 0;
        if (other == nullptr || (Code == KivTypeSLong && other->GetType() != KivTypeSLong) || this->m_items.IsEmpty() ||
            !other->GetLong(&theirs, 0))
            return 1;
        const uint32_t mine = static_cast<uint32_t>(Codec::ToLong(this->m_items[0]));
        return static_cast<int32_t>(mine - static_cast<uint32_t>(theirs));
    }

    using CKivVar::GetLong;
    bool GetLong(int32_t* out, int index) const override
    {
        if (out == nullptr || index < 0 || index >= this->GetCount())
            return false;
        *out = Codec::ToLong(this->m_items[index]);
        return true;
    }

    // False, nothing changed, when index is not within the count or value is outside the item's
    // range (a byte takes 0 to 255, a 16-bit item 0 to 65535).
    bool SetLong(int32_t value, int index) override
    {
        typename Codec::Item item{};
        if (index < 0 || index >= this->GetCount() || !Codec::FromLong(value, item))
            return false;
        this->m_items[index] = item;
        return true;
    }

protected:
    CKivVarIntegerArray() = default;
    CKivVarIntegerArray(const CKivVarIntegerArray&) = default;
};

// ---- The classes

// Unsigned bytes (KivTypeByte).
class CKivVarByte : public CKivVarIntegerArray<CKivVarByte, CKivHexByteCodec, KivTypeByte>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarByte)

    CKivVarByte() = default;
    CKivVarByte(const CKivVarByte& other) = default;
    // count copies of fill; empty when count is 0 or below.
    CKivVarByte(int count, uint8_t fill) { Fill(count, fill); }
    // The same for a fill of another integer type, so that (0, 0) is a count and a fill and not
    // a null data pointer.
    template <class Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
    CKivVarByte(int count, Integer fill) : CKivVarByte(count, static_cast<uint8_t>(fill))
    {
    }
    // count bytes copied from data, or count zero bytes when data is null.
    CKivVarByte(const uint8_t* data, int count) { SetData(data, count); }
    ~CKivVarByte() override;

    // The bytes as "%2X" texts (" A FF  5"), cut as every array's text is cut.
    bool ToText(CStringA& out, int maxItems) const override;

    // The first byte of the items (null when empty); valid until the array next changes.
    uint8_t* GetData() { return m_items.GetData(); }
    const uint8_t* GetData() const { return m_items.GetData(); }
    // Resizes to count bytes (0 when count is below 0), copied from data or zeroed when data is
    // null.
    void SetData(const uint8_t* data, int count);
};

// Unsigned 16-bit numbers (KivTypeUShort).
class CKivVarShort : public CKivVarIntegerArray<CKivVarShort, CKivUInt16Codec, KivTypeUShort>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarShort)

    CKivVarShort() = default;
    CKivVarShort(const CKivVarShort& other) = default;
    CKivVarShort(int count, uint16_t fill) { Fill(count, fill); }
    ~CKivVarShort() override;
};

// Unsigned 32-bit numbers (KivTypeULong).
class CKivVarLong : public CKivVarIntegerArray<CKivVarLong, CKivUInt32Codec, KivTypeULong>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarLong)

    CKivVarLong() = default;
    CKivVarLong(const CKivVarLong& other) = default;
    CKivVarLong(int count, uint32_t fill) { Fill(count, fill); }
    ~CKivVarLong() override;
};

// Signed 32-bit numbers (KivTypeSLong).
class CKivVarSLong : public CKivVarIntegerArray<CKivVarSLong, CKivInt32Codec, KivTypeSLong>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarSLong)

    CKivVarSLong() = default;
    CKivVarSLong(const CKivVarSLong& other) = default;
    CKivVarSLong(int count, int32_t fill) { Fill(count, fill); }
    ~CKivVarSLong() override;
};

// Undefined bytes (KivTypeUndefined). Its text is hexadecimal bytes.
class CKivVarUndefined : public CKivVarIntegerArray<CKivVarUndefined, CKivHexByteCodec, KivTypeUndefined>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarUndefined)

    CKivVarUndefined() = default;
    CKivVarUndefined(const CKivVarUndefined& other) = default;
    CKivVarUndefined(int count, uint8_t fill) { Fill(count, fill); }
    ~CKivVarUndefined() override;

    // Reads hexadecimal tokens into bytes 0, 1, ... (overwriting, or appending after the bytes
    // held, so that a new value reads a text whole), at most maxItems of them when it is above 0,
    // up to the first token that does not scan; never shrinks the array. True exactly when the
    // reading could cover every byte held before, that is when maxItems is 0 or not below that
    // count, whatever the tokens were.
    bool FromText(const CStringA& text, int maxItems) override;
    // The bytes as "%2X" texts, as CKivVarByte writes them.
    bool ToText(CStringA& out, int maxItems) const override;

    uint8_t* GetData() { return m_items.GetData(); }
    const uint8_t* GetData() const { return m_items.GetData(); }
    void SetData(const uint8_t* data, int count);
};

} // namespace KIVLib
