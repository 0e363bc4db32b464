/*
 * Converts single array items between raw bytes, text and a 32-bit integer, and gives the two byte
 * arrays their own bulk copy and text routines. The codecs are stateless static functions passed
 * to CKivVarIntegerArray as a template argument, so its GetLong, SetLong and Compare reach the
 * items through ToLong and FromLong. Byte text is produced in two places, the codec's Append and
 * HexBytesText, and the two must keep the same column layout.
 */
#include "kivlib/values/KivVarIntegers.h"

#include <climits>
#include <cstring>
#include <utility>

#include "kivlib/values/Conversions.h"

namespace KIVLib {

// ---- CKivHexByteCodec

uint8_t CKivHexByteCodec::Read(const uint8_t* p, int /*byteOrder*/)
{
    // A single byte has no order; the parameter only keeps the signature equal to that of the
    // wider codecs.
    return *p;
}
void CKivHexByteCodec::Write(uint8_t* p, const Item& item, int /*byteOrder*/)
{
    *p = item;
}
void CKivHexByteCodec::Append(CStringA& text, const Item& item)
{
    text.AppendFormat("%2X", unsigned{item});
}
bool CKivHexByteCodec::Scan(std::string_view token, Item& item)
{
    return ScanHexByte(token, item);
}
int32_t CKivHexByteCodec::ToLong(const Item& item)
{
    return item;
}

bool CKivHexByteCodec::FromLong(int32_t value, Item& item)
{
    // Tested before the cast, which would otherwise turn 256 into 0 and -1 into 255.
    if (value < 0 || value > 0xFF)
        return false;
    item = static_cast<Item>(value);
    return true;
}

// ---- CKivUInt16Codec

uint16_t CKivUInt16Codec::Read(const uint8_t* p, int byteOrder)
{
    return ReadUInt16(p, byteOrder);
}
void CKivUInt16Codec::Write(uint8_t* p, const Item& item, int byteOrder)
{
    WriteUInt16(p, item, byteOrder);
}
void CKivUInt16Codec::Append(CStringA& text, const Item& item)
{
    text.AppendFormat("%u", unsigned{item});
}
int32_t CKivUInt16Codec::ToLong(const Item& item)
{
    return item;
}

bool CKivUInt16Codec::Scan(std::string_view token, Item& item)
{
    // Scanned at 32 bits so that 65536 is refused and not wrapped to 0; item is written only once
    // the range is known to fit.
    uint32_t value = 0;
    if (!ScanUnsigned32(token, value) || value > 0xFFFF)
        return false;
    item = static_cast<Item>(value);
    return true;
}

bool CKivUInt16Codec::FromLong(int32_t value, Item& item)
{
    if (value < 0 || value > 0xFFFF)
        return false;
    item = static_cast<Item>(value);
    return true;
}

// ---- CKivUInt32Codec

uint32_t CKivUInt32Codec::Read(const uint8_t* p, int byteOrder)
{
    return ReadUInt32(p, byteOrder);
}
void CKivUInt32Codec::Write(uint8_t* p, const Item& item, int byteOrder)
{
    WriteUInt32(p, item, byteOrder);
}
void CKivUInt32Codec::Append(CStringA& text, const Item& item)
{
    text.AppendFormat("%u", item);
}
bool CKivUInt32Codec::Scan(std::string_view token, Item& item)
{
    return ScanUnsigned32(token, item);
}
int32_t CKivUInt32Codec::ToLong(const Item& item)
{
    return static_cast<int32_t>(item);
}

bool CKivUInt32Codec::FromLong(int32_t value, Item& item)
{
    // No value is refused: -1 is stored as 4294967295 and ToLong gives -1 back, so SetLong on this
    // type can fail only on the index.
    item = static_cast<Item>(value);
    return true;
}

// ---- CKivInt32Codec

int32_t CKivInt32Codec::Read(const uint8_t* p, int byteOrder)
{
    return static_cast<int32_t>(ReadUInt32(p, byteOrder));
}
void CKivInt32Codec::Write(uint8_t* p, const Item& item, int byteOrder)
{
    WriteUInt32(p, static_cast<uint32_t>(item), byteOrder);
}
void CKivInt32Codec::Append(CStringA& text, const Item& item)
{
    text.AppendFormat("%i", item);
}
bool CKivInt32Codec::Scan(std::string_view token, Item& item)
{
    return ScanInteger32(token, item);
}
int32_t CKivInt32Codec::ToLong(const Item& item)
{
    return item;
}

bool CKivInt32Codec::FromLong(int32_t value, Item& item)
{
    item = value;
    return true;
}

// ---- The classes

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarByte, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarShort, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarLong, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarSLong, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarUndefined, CKivVar)

CKivVarByte::~CKivVarByte() = default;
CKivVarShort::~CKivVarShort() = default;
CKivVarLong::~CKivVarLong() = default;
CKivVarSLong::~CKivVarSLong() = default;
CKivVarUndefined::~CKivVarUndefined() = default;

namespace {

// The new array is filled completely before it replaces items, so data may point into the bytes
// that items holds now.
void SetBytes(CAtlArray<uint8_t>& items, const uint8_t* data, int count)
{
    // A negative count must become 0 here, as the bare cast would make it a huge size.
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    CAtlArray<uint8_t> bytes;
    // Index 0, fill 0, n copies: the zero fill is what remains when data is null.
    bytes.InsertAt(0, 0, n);
    if (data != nullptr && n > 0)
        std::memcpy(bytes.GetData(), data, n);
    items = std::move(bytes);
}

// The text that the item loop of every array writes with "%2X" per byte, built in one pass into
// a buffer of its final size: m bytes of two columns each (a blank before a single digit), a
// blank after each but the last of all n, and " ..." when m is below n.
bool HexBytesText(const CAtlArray<uint8_t>& items, int maxItems, CStringA& out)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const size_t n = items.GetCount();
    if (n == 0)
        return false;
    // The sign is tested before the cast, so 0 and negative limits mean all bytes.
    const size_t m = maxItems <= 0 || static_cast<size_t>(maxItems) >= n ? n : static_cast<size_t>(maxItems);
    // Three bytes in full take 3 * 3 - 1 = 8 characters. Cut to two they take 2 * 3 + 4 = 10,
    // because the second byte keeps its blank and " ..." brings another. The loop and the copy
    // after it must write exactly this many.
    const size_t length = m * 3 - (m == n ? 1 : 0) + (m < n ? 4 : 0);
    if (length > static_cast<size_t>(INT_MAX))
        return false;
    CStringA text;
    char* p = text.GetBufferSetLength(static_cast<int>(length));
    const uint8_t* bytes = items.GetData();
    for (size_t i = 0; i < m; ++i) {
        const uint8_t b = bytes[i];
        *p++ = b < 0x10 ? ' ' : kDigits[b >> 4];
        *p++ = kDigits[b & 0x0F];
        if (i + 1 < n)
            *p++ = ' ';
    }
    if (m < n)
        std::memcpy(p, " ...", 4);
    text.ReleaseBufferSetLength(static_cast<int>(length));
    out = std::move(text);
    return true;
}

} // namespace

bool CKivVarByte::ToText(CStringA& out, int maxItems) const
{
    return HexBytesText(m_items, maxItems, out);
}
bool CKivVarUndefined::ToText(CStringA& out, int maxItems) const
{
    return HexBytesText(m_items, maxItems, out);
}

void CKivVarByte::SetData(const uint8_t* data, int count)
{
    SetBytes(m_items, data, count);
}
void CKivVarUndefined::SetData(const uint8_t* data, int count)
{
    SetBytes(m_items, data, count);
}

bool CKivVarUndefined::FromText(const CStringA& text, int maxItems)
{
    // Taken before the reading, which can append and so raise the count.
    const int held = GetCount();
    CKivVarIntegerArray::FromText(text, maxItems);
    // The base result is dropped. With 4 bytes held, a limit of 2 answers false even though bytes
    // may have been overwritten, while 0 or 4 answers true.
    return maxItems <= 0 || maxItems >= held;
}

} // namespace KIVLib
