// Moving values between Exiv2's Exif and IPTC datums and the library's CKivVar values: the raw
// bytes of a datum, reading them into a value of the tag's class, and the Exiv2 value that
// writes a value back. The functions that take Exiv2 objects may throw what Exiv2 throws; the
// image document calls them inside its guarded blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "kivlib/object/KivPtr.h"
#include "kivlib/values/KivVar.h"

namespace KIVLib {

// One datum's value as the walks see it: its Exiv2 type id, its raw bytes in little-endian order
// (Exiv2::Value::copy with byte order 1) and its item count.
struct Exiv2RawValue
{
    uint32_t typeId = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
    long count = 0;
};

// The value's raw bytes in little-endian order, sized to Value::size; empty for a value of size 0.
std::vector<uint8_t> Exiv2ValueBytes(const Exiv2::Value& value);
// The same into bytes, which keeps its room for the next value.
void Exiv2ValueBytes(const Exiv2::Value& value, std::vector<uint8_t>& bytes);

// The type code that stands for an Exiv2 type id when a datum is read: CKivVarType's pairs, and
// Exiv2's IPTC string (0x10000) as KivTypeAscii. False, code untouched, for any other id.
bool KivTypeOfExiv2Type(uint32_t typeId, KivTypeCode& code);

// Reads raw into value, a value made for the datum's tag:
//   the datum's type is the value's type: its bytes and count, as they are;
//   both are integer or rational types (the value's: byte, ushort, ulong, slong, rational,
//   srational; the datum's also sbyte, sshort and IFD): item by item by number, when every item
//   fits the value's type exactly (a rational only as a whole number into an integer type);
//   both types have one-byte items (byte, ASCII, undefined, sbyte, IPTC string): its bytes, one
//   item per byte.
// False, value unchanged, when none of these applies or the value refuses the items.
bool ReadRawValue(CKivVar& value, const Exiv2RawValue& raw);

// A new value of the datum's own type (KivTypeOfExiv2Type, CreateValueForType) holding its bytes;
// null when the type has no value class or the value refuses the bytes.
CKivPtr<CKivVar> ReadRawValueOwnType(const Exiv2RawValue& raw);

// Whether value holds what the datum holds: a copy of value that reads raw (ReadRawValue) writes
// the same raw bytes as value. False when either cannot be read or written.
bool HoldsRawValue(const CKivVar& value, const Exiv2RawValue& raw);

// The Exiv2 value that writes value into an Exif datum: the value's raw bytes in little-endian
// order read into a new Exiv2 value of the type that CKivVarType::ToExivTypeId pairs with the
// value's code. An ASCII value gets its terminating zero, as Exif stores it; a user comment is
// made an Exiv2 comment value, which writes kept Unicode bytes in the file's byte order. Null when
// the value writes no raw bytes, its code has no Exiv2 type or the Exiv2 value refuses the bytes.
std::unique_ptr<Exiv2::Value> MakeExifValue(const CKivVar& value);

// The same for an IPTC dataset, by the IPTC type mapping: KivTypeAscii as Exiv2's string,
// KivTypeIptcDate as its date and KivTypeIptcTime as its time; null for any other code.
std::unique_ptr<Exiv2::Value> MakeIptcValue(const CKivVar& value);

// IPTC texts and their character set. The datasets of a container are read as their bytes; the
// save writes an edited text in the set that the container declares with its CodedCharacterSet
// (1:90): UTF-8 for ESC % G. Without that declaration IPTC readers take Windows-1252.

// Whether the container's CodedCharacterSet is ESC % G.
bool IptcDeclaresUtf8(const Exiv2::IptcData& iptc);

// Whether a text value and the bytes of a text datum hold the same characters (AnsiToWide reads
// both); false for any other value or datum.
bool IptcSameText(const CKivVar& value, const Exiv2::Iptcdatum& datum);

// Whether a text can be written without a declaration: every character has a Windows-1252 byte.
bool FitsIptcWithoutDeclaration(const CKivVar& value);

// A text value as an IPTC dataset of the container stores it: in UTF-8 when utf8, else in
// Windows-1252 (the value itself when a character has no byte there). Any other value as it is.
CKivPtr<CKivVar> IptcStoredValue(const CKivPtr<CKivVar>& value, bool utf8);

// Declares the container UTF-8 (CodedCharacterSet ESC % G, set or added) and converts every other
// text dataset to UTF-8 (AnsiToUtf8: UTF-8 stays, other bytes as their Windows-1252 characters), so
// that no reader misreads a text written before. Adds the key of every dataset it changes to keys.
void DeclareIptcUtf8(Exiv2::IptcData& iptc, std::set<std::string>& keys);

} // namespace KIVLib
