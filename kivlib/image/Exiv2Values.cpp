/*
 * Carries values between Exiv2 datums and CKivVar values as raw little-endian bytes, and settles
 * the character set in which IPTC texts are stored. Reading goes from the datum's type id and the
 * value's code to one of three routes in ReadRawValue; writing takes the value's bytes and reads
 * them into a new Exiv2 value whose type MakeExifValue or MakeIptcValue picks. HoldsRawValue joins
 * both directions to compare. For an IPTC text, the test for a needed declaration belongs before
 * IptcStoredValue, which returns a text it cannot convert unchanged. Nothing is kept between
 * calls.
 */
#include "kivlib/image/Exiv2Values.h"

#include <climits>
#include <cstring>
#include <iterator>

#include "kivlib/values/Conversions.h"
#include "kivlib/values/KivTypeCode.h"
#include "kivlib/values/KivVarTexts.h"
#include "kivlib/values/KivVarType.h"
#include "kivlib/values/ValueFactories.h"

namespace KIVLib {
namespace {

// Exiv2's IPTC string type, which CKivVarType does not pair.
constexpr uint32_t kExiv2String = 0x10000;

// How the items of an Exiv2 type read from little-endian bytes, for the conversion by number.
enum class ItemForm { Unsigned, Signed, URational, SRational };

struct NumericType
{
    // The width, in bytes, both limits how many items a datum can hold and steps through them.
    // ReadItem takes an integer width other than 1 or 2 as 4, so a new row needs a matching branch
    // there.
    uint32_t typeId;
    int width;
    ItemForm form;
};

// clang-format off
constexpr NumericType kNumericSources[] = {
//   Exiv2 type id  width  items
    { 1, 1, ItemForm::Unsigned},  // unsignedByte
    { 3, 2, ItemForm::Unsigned},  // unsignedShort
    { 4, 4, ItemForm::Unsigned},  // unsignedLong
    { 5, 8, ItemForm::URational}, // unsignedRational
    { 6, 1, ItemForm::Signed},    // signedByte
    { 8, 2, ItemForm::Signed},    // signedShort
    { 9, 4, ItemForm::Signed},    // signedLong
    {10, 8, ItemForm::SRational}, // signedRational
    {13, 4, ItemForm::Unsigned},  // tiffIfd
};
// clang-format on

const NumericType* FindNumericSource(uint32_t typeId)
{
    for (const NumericType& type : kNumericSources) {
        if (type.typeId == typeId)
            return &type;
    }
    return nullptr;
}

// The value codes that take items by number, with their raw item width.
bool IsNumericTarget(KivTypeCode code)
{
    // These cases have to agree with those of WriteItem: a code let in here but unknown there
    // fails at its first item.
    switch (code) {
    case KivTypeByte:
    case KivTypeUShort:
    case KivTypeULong:
    case KivTypeSLong:
    case KivTypeURational:
    case KivTypeSRational:
        return true;
    default:
        return false;
    }
}

bool HasOneByteItems(uint32_t typeId)
{
    // Ids 1 and 6 are also in kNumericSources, and ReadRawValue tries that route first. A signed
    // byte of -1 going by number into a KivTypeByte value is therefore refused, not taken over as
    // 255.
    return typeId == 1 || typeId == 2 || typeId == 6 || typeId == 7 || typeId == kExiv2String;
}

bool HasOneByteItemsCode(KivTypeCode code)
{
    return code == KivTypeByte || code == KivTypeAscii || code == KivTypeUndefined;
}

// One item as a fraction (integers have denominator 1).
struct Number
{
    // 64 bits hold the full unsigned and signed 32-bit ranges side by side, and leave room to
    // negate INT32_MIN.
    int64_t numerator;
    int64_t denominator;
};

Number ReadItem(const uint8_t* p, const NumericType& type)
{
    switch (type.form) {
    case ItemForm::Unsigned:
        if (type.width == 1)
            return {p[0], 1};
        if (type.width == 2)
            return {ReadUInt16(p, 1), 1};
        return {ReadUInt32(p, 1), 1};
    case ItemForm::Signed:
        if (type.width == 1)
            return {static_cast<int8_t>(p[0]), 1};
        // The cast to the signed type of the same width restores the sign before widening: the
        // bytes FE FF read as 65534 and become -2. Widened directly, they would stay 65534.
        if (type.width == 2)
            return {static_cast<int16_t>(ReadUInt16(p, 1)), 1};
        return {static_cast<int32_t>(ReadUInt32(p, 1)), 1};
    case ItemForm::URational:
        return {ReadUInt32(p, 1), ReadUInt32(p + 4, 1)};
    case ItemForm::SRational:
        return {static_cast<int32_t>(ReadUInt32(p, 1)), static_cast<int32_t>(ReadUInt32(p + 4, 1))};
    }
    return {0, 1};
}

bool InRange(int64_t v, int64_t low, int64_t high)
{
    return v >= low && v <= high;
}

// Writes n as one item of the value code at p (little-endian); false when it does not fit.
bool WriteItem(uint8_t* p, KivTypeCode code, Number n, bool fromRational)
{
    if (code == KivTypeURational || code == KivTypeSRational) {
        if (!fromRational)
            n.denominator = 1;
        if (code == KivTypeURational) {
            // A signed fraction with two minus signs is positive and fits once both are dropped:
            // -1/-2 is written as 1/2. With one negative part, as in 0/-5, the range check below
            // refuses it.
            if (n.numerator < 0 && n.denominator < 0) {
                n.numerator = -n.numerator;
                n.denominator = -n.denominator;
            }
            // Zero is within range for the denominator, so a fraction such as 0/0 passes from
            // rational to rational as it stands. Fractions are not reduced either.
            if (!InRange(n.numerator, 0, UINT32_MAX) || !InRange(n.denominator, 0, UINT32_MAX))
                return false;
        } else if (!InRange(n.numerator, INT32_MIN, INT32_MAX) || !InRange(n.denominator, INT32_MIN, INT32_MAX)) {
            return false;
        }
        WriteUInt32(p, static_cast<uint32_t>(n.numerator), 1);
        WriteUInt32(p + 4, static_cast<uint32_t>(n.denominator), 1);
        return true;
    }
    int64_t v = n.numerator;
    if (fromRational) {
        // The zero test has to come first, since a remainder by zero is undefined. 300/100 goes on
        // as 3, while 5/2 leaves a remainder of 1 and is refused rather than rounded.
        if (n.denominator == 0 || n.numerator % n.denominator != 0)
            return false;
        v = n.numerator / n.denominator;
    }
    switch (code) {
    case KivTypeByte:
        // The range is tested before the narrowing cast, which would otherwise turn 256 into 0
        // without notice.
        if (!InRange(v, 0, UINT8_MAX))
            return false;
        p[0] = static_cast<uint8_t>(v);
        return true;
    case KivTypeUShort:
        if (!InRange(v, 0, UINT16_MAX))
            return false;
        WriteUInt16(p, static_cast<uint16_t>(v), 1);
        return true;
    case KivTypeULong:
        if (!InRange(v, 0, UINT32_MAX))
            return false;
        WriteUInt32(p, static_cast<uint32_t>(v), 1);
        return true;
    case KivTypeSLong:
        if (!InRange(v, INT32_MIN, INT32_MAX))
            return false;
        WriteUInt32(p, static_cast<uint32_t>(v), 1);
        return true;
    default:
        return false;
    }
}

// The datum's items carried over by number into the raw form of the value's code, then read.
bool ReadByNumber(CKivVar& value, const NumericType& source, const Exiv2RawValue& raw)
{
    const KivTypeCode code = value.GetType();
    const int targetWidth = CKivVarType::GetElementSize(code);
    // Division drops a partial item at the end: 10 bytes of width 4 hold 2 items, so a count of 3
    // is refused before ReadItem could run past the buffer. The last test keeps the target size
    // within an int, for 8-byte items up to 268,435,455 of them.
    const size_t items = raw.size / static_cast<size_t>(source.width);
    if (raw.count < 0 || static_cast<size_t>(raw.count) > items || targetWidth <= 0 ||
        static_cast<size_t>(raw.count) > static_cast<size_t>(INT_MAX / targetWidth))
        return false;
    const bool fromRational = source.form == ItemForm::URational || source.form == ItemForm::SRational;
    // The items are gathered in a separate buffer, so one that does not fit ends the call before
    // value has been touched.
    std::vector<uint8_t> bytes(static_cast<size_t>(raw.count) * static_cast<size_t>(targetWidth));
    for (long i = 0; i < raw.count; ++i) {
        const Number n = ReadItem(raw.data + static_cast<size_t>(i) * static_cast<size_t>(source.width), source);
        if (!WriteItem(bytes.data() + static_cast<size_t>(i) * static_cast<size_t>(targetWidth), code, n, fromRational))
            return false;
    }
    return value.ReadRaw(bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(raw.count), 1);
}

bool ReadBytes(CKivVar& value, const Exiv2RawValue& raw, long count)
{
    // ReadRaw takes int sizes, so larger ones are refused here instead of being cut by the casts.
    // Whether count agrees with the size is left to ReadRaw.
    if (raw.data == nullptr || raw.size > static_cast<size_t>(INT_MAX) || count < 0 || count > INT_MAX)
        return false;
    return value.ReadRaw(raw.data, static_cast<int>(raw.size), static_cast<int>(count), 1);
}

// value's raw bytes in little-endian order; false when it writes none.
bool WriteRawBytes(const CKivVar& value, std::vector<uint8_t>& out)
{
    const int size = value.GetSize();
    // Success thus means at least one byte, which MakeExifValue relies on when it looks at the
    // last one. On this early return, out keeps what it held.
    if (size <= 0)
        return false;
    out.assign(static_cast<size_t>(size), 0);
    return value.WriteRaw(out.data(), size, 1);
}

std::unique_ptr<Exiv2::Value> ReadIntoExiv2(uint32_t typeId, const std::vector<uint8_t>& bytes)
{
    // Ownership passes from the smart pointer that Exiv2 returns to the unique_ptr, which frees
    // the value if the read below fails.
    std::unique_ptr<Exiv2::Value> out(Exiv2::Value::create(static_cast<Exiv2::TypeId>(typeId)).release());
    // The size test matters where long is narrower than size_t. Exiv2's read reports success as 0.
    if (out == nullptr || bytes.size() > static_cast<size_t>(LONG_MAX) ||
        out->read(bytes.data(), static_cast<long>(bytes.size()), Exiv2::littleEndian) != 0)
        return nullptr;
    return out;
}

} // namespace

std::vector<uint8_t> Exiv2ValueBytes(const Exiv2::Value& value)
{
    std::vector<uint8_t> bytes;
    Exiv2ValueBytes(value, bytes);
    return bytes;
}

void Exiv2ValueBytes(const Exiv2::Value& value, std::vector<uint8_t>& bytes)
{
    const long size = value.size();
    // Value::copy is not told the buffer's length, so the buffer must have its full size before
    // the call.
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (!bytes.empty())
        value.copy(bytes.data(), Exiv2::littleEndian);
}

bool KivTypeOfExiv2Type(uint32_t typeId, KivTypeCode& code)
{
    // The way back is not the inverse of this one: KivTypeAscii alone does not tell an Exif text
    // from an IPTC one, so MakeExifValue and MakeIptcValue each choose their own type id.
    if (typeId == kExiv2String) {
        code = KivTypeAscii;
        return true;
    }
    return CKivVarType::FromExivTypeId(typeId, code);
}

bool ReadRawValue(CKivVar& value, const Exiv2RawValue& raw)
{
    if (raw.data == nullptr || raw.size == 0)
        return false;
    const KivTypeCode code = value.GetType();
    KivTypeCode datumCode = KivTypeInvalid;
    // The first route that applies decides: if the value refuses the bytes here, the looser routes
    // below are not tried.
    if (KivTypeOfExiv2Type(raw.typeId, datumCode) && datumCode == code)
        return ReadBytes(value, raw, raw.count);
    const NumericType* source = FindNumericSource(raw.typeId);
    // Two unsigned shorts 01 00 02 00 read into a KivTypeULong value become 01 00 00 00 02 00 00
    // 00, with the count still 2.
    if (source != nullptr && IsNumericTarget(code))
        return ReadByNumber(value, *source, raw);
    if (HasOneByteItems(raw.typeId) && HasOneByteItemsCode(code))
        return ReadBytes(value, raw, static_cast<long>(raw.size));
    return false;
}

CKivPtr<CKivVar> ReadRawValueOwnType(const Exiv2RawValue& raw)
{
    KivTypeCode code = KivTypeInvalid;
    if (!KivTypeOfExiv2Type(raw.typeId, code))
        return nullptr;
    CKivPtr<CKivVar> value = CreateValueForType(code);
    // Unlike ReadRawValue, this passes on a datum of size 0 if its pointer is not null, and the
    // new value decides.
    if (!value || !ReadBytes(*value, raw, raw.count))
        return nullptr;
    return value;
}

bool HoldsRawValue(const CKivVar& value, const Exiv2RawValue& raw)
{
    std::vector<uint8_t> mine;
    if (!WriteRawBytes(value, mine))
        return false;
    // A value of the datum's own type that writes the datum's bytes holds it (a copy reading
    // them reads the value): the case of every entry read from the file and stored again.
    KivTypeCode datumCode = KivTypeInvalid;
    if (KivTypeOfExiv2Type(raw.typeId, datumCode) && datumCode == value.GetType() && raw.data != nullptr &&
        mine.size() == raw.size && std::memcmp(mine.data(), raw.data, raw.size) == 0)
        return true;
    // The clone has value's class and takes the bytes in its place, so value stays as it is. A
    // ulong 5 (05 00 00 00) matches an unsigned short 5 (05 00), because the clone reads it by
    // number and writes four bytes.
    CKivPtr<CKivVar> copy = value.Clone();
    std::vector<uint8_t> theirs;
    return copy && ReadRawValue(*copy, raw) && WriteRawBytes(*copy, theirs) && mine == theirs;
}

std::unique_ptr<Exiv2::Value> MakeExifValue(const CKivVar& value)
{
    std::vector<uint8_t> bytes;
    uint32_t typeId = 0;
    if (!WriteRawBytes(value, bytes) || !CKivVarType::ToExivTypeId(value.GetType(), typeId))
        return nullptr;
    // The bytes 41 42 become 41 42 00; a text that already ends in zero gets no second one.
    if (typeId == Exiv2::asciiString && bytes.back() != 0)
        bytes.push_back(0);
    // The class, not the type code, marks a user comment, so this replaces the paired type. The
    // test is for the exact class: a derived one keeps the paired type.
    if (value.IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifComment)))
        typeId = Exiv2::comment;
    return ReadIntoExiv2(typeId, bytes);
}

std::unique_ptr<Exiv2::Value> MakeIptcValue(const CKivVar& value)
{
    // clang-format off
    struct IptcType { KivTypeCode code; uint32_t typeId; };
    static constexpr IptcType kIptcTypes[] = {
    //   value code        Exiv2 type
        {KivTypeAscii,     Exiv2::string},
        {KivTypeIptcDate,  Exiv2::date},
        {KivTypeIptcTime,  Exiv2::time},
    };
    // clang-format on
    std::vector<uint8_t> bytes;
    if (!WriteRawBytes(value, bytes))
        return nullptr;
    // The bytes go in as the value wrote them; no terminating zero is added as for Exif.
    for (const IptcType& type : kIptcTypes) {
        if (type.code == value.GetType())
            return ReadIntoExiv2(type.typeId, bytes);
    }
    return nullptr;
}

namespace {

constexpr uint16_t kEnvelopeRecord = 1;
constexpr uint16_t kCodedCharacterSet = 90;
// The hex escape ends at the percent sign, which is no hex digit, so the text is three bytes: 1B
// 25 47.
const char kUtf8Declaration[] = "\x1B%G";

CStringA DatumText(const Exiv2::Iptcdatum& datum)
{
    const std::vector<uint8_t> bytes = Exiv2ValueBytes(datum.value());
    // The length is passed along because the bytes of a datum need not end in a zero.
    return CStringA(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

bool IsCodedCharacterSet(const Exiv2::Iptcdatum& datum)
{
    // Both numbers are needed, since dataset numbers repeat between records: 2:90 is the city.
    return datum.record() == kEnvelopeRecord && datum.tag() == kCodedCharacterSet;
}

CStringA TextOf(const CKivVar& value)
{
    CStringA text;
    value.ToText(text, 0);
    return text;
}

} // namespace

bool IptcDeclaresUtf8(const Exiv2::IptcData& iptc)
{
    // IptcKey takes the dataset number first and the record second; swapped, the search would be
    // for another dataset.
    const auto datum = iptc.findKey(Exiv2::IptcKey(kCodedCharacterSet, kEnvelopeRecord));
    return datum != iptc.end() && DatumText(*datum) == kUtf8Declaration;
}

bool IptcSameText(const CKivVar& value, const Exiv2::Iptcdatum& datum)
{
    CStringW mine, theirs;
    // The comparison is made on wide characters, so the same text can match although its bytes
    // differ by encoding. A conversion that fails counts as a difference.
    return value.GetType() == KivTypeAscii && datum.typeId() == Exiv2::string && AnsiToWide(TextOf(value), mine) &&
           AnsiToWide(DatumText(datum), theirs) && mine == theirs;
}

bool FitsIptcWithoutDeclaration(const CKivVar& value)
{
    CStringA bytes;
    // The converted bytes are dropped; only the success of the conversion counts. Values other
    // than text need no declaration and pass.
    return value.GetType() != KivTypeAscii || AnsiToCp1252(TextOf(value), bytes);
}

CKivPtr<CKivVar> IptcStoredValue(const CKivPtr<CKivVar>& value, bool utf8)
{
    if (!value || value->GetType() != KivTypeAscii)
        return value;
    CStringA stored;
    // A failed conversion hands back the original pointer, which the caller cannot tell from a
    // value that needed none. FitsIptcWithoutDeclaration answers that question beforehand.
    if (!(utf8 ? AnsiToUtf8(TextOf(*value), stored) : AnsiToCp1252(TextOf(*value), stored)))
        return value;
    return new CKivVarAscii(stored.GetString(), stored.GetLength());
}

void DeclareIptcUtf8(Exiv2::IptcData& iptc, std::set<std::string>& keys)
{
    for (Exiv2::Iptcdatum& datum : iptc) {
        if (datum.typeId() != Exiv2::string || IsCodedCharacterSet(datum))
            continue;
        const CStringA text = DatumText(datum);
        CStringA utf8;
        // Texts that are already the same in UTF-8, plain ASCII among them, are neither rewritten
        // nor reported. A lone byte E9 becomes C3 A9 and its key is added. A text that fails to
        // convert stays as it is.
        if (!AnsiToUtf8(text, utf8) || utf8 == text)
            continue;
        datum.setValue(std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength())));
        keys.insert(datum.key());
    }
    // The declaration is handled after the loop, as adding a dataset could invalidate the loop's
    // iterators.
    const Exiv2::IptcKey key(kCodedCharacterSet, kEnvelopeRecord);
    const auto datum = iptc.findKey(key);
    if (datum != iptc.end()) {
        datum->setValue(kUtf8Declaration);
    } else {
        Exiv2::StringValue declaration(kUtf8Declaration);
        iptc.add(key, &declaration);
    }
    // This key is reported even if the container was already declared UTF-8, so keys is never
    // empty afterwards.
    keys.insert(key.key());
}

} // namespace KIVLib
