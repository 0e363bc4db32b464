/*
 * Answers questions about a value's type code from constant tables. Sizes and names sit in two
 * parallel arrays indexed by the code itself, while the name and Exiv2 lookups search row by row
 * and write their output only on a match. The tables never change, so the calls need no order.
 */
#include "kivlib/values/KivVarType.h"

#include <cstring>
#include <iterator>

namespace KIVLib {

namespace {

// Element sizes and names of codes 0 to 13, by code.
constexpr int kElementSizes[] = {0, 1, 1, 2, 4, 8, 0, 1, 0, 4, 8, 8, 11, 8};
constexpr const char* kNames[] = {
    "invalid0",  "byte",     "ascii", "ushort",    "ulong",    "urational", "invalid6",
    "undefined", "invalid8", "slong", "srational", "iptcdate", "iptctime",  "sysdatetime",
};
static_assert(std::size(kElementSizes) == 14 && std::size(kNames) == std::size(kElementSizes),
              "one size and one name per code 0 to 13");

// One row of the mapping, searched in both directions; ids and codes must each stay unique, or a
// round trip could end at another row.
struct ExivTypePair
{
    uint32_t exivTypeId;
    KivTypeCode code;
};

// Exiv2's ids 1 to 10 are the TIFF field types, numbered as the codes; 0x10001 and 0x10002 its
// IPTC date and time, 0x1FFFE its invalid type.
constexpr ExivTypePair kExivTypes[] = {
    {0x1FFFE, KivTypeInvalid},  {1, KivTypeByte},      {2, KivTypeAscii},      {3, KivTypeUShort},
    {4, KivTypeULong},          {5, KivTypeURational}, {6, KivTypeCode{6}},    {7, KivTypeUndefined},
    {8, KivTypeCode{8}},        {9, KivTypeSLong},     {10, KivTypeSRational}, {0x10001, KivTypeIptcDate},
    {0x10002, KivTypeIptcTime},
};

// The code as an index into the tables above.
size_t IndexOf(KivTypeCode code)
{
    // Unsigned, so a single comparison with the table size bounds the index.
    return static_cast<size_t>(code);
}

} // namespace

bool CKivVarType::IsValid(KivTypeCode code)
{
    // The range test comes first: code 14 would read past the table.
    return IndexOf(code) < std::size(kElementSizes) && kElementSizes[IndexOf(code)] > 0;
}

int CKivVarType::GetElementSize(KivTypeCode code)
{
    return IsValid(code) ? kElementSizes[IndexOf(code)] : 0;
}

const char* CKivVarType::GetName() const
{
    // Tests the range, not IsValid, so code 6 still gives "invalid6".
    return IndexOf(m_code) < std::size(kNames) ? kNames[IndexOf(m_code)] : "";
}

bool CKivVarType::FromName(const char* name, KivTypeCode& code)
{
    if (name == nullptr)
        return false;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            // The position is the code: "ushort" is found at 3. A match does not imply a valid
            // type, as "invalid6" gives 6.
            code = static_cast<KivTypeCode>(i);
            return true;
        }
    }
    return false;
}

bool CKivVarType::FromExivTypeId(uint32_t exivTypeId, KivTypeCode& code)
{
    for (const ExivTypePair& pair : kExivTypes) {
        if (pair.exivTypeId == exivTypeId) {
            code = pair.code;
            return true;
        }
    }
    return false;
}

bool CKivVarType::ToExivTypeId(KivTypeCode code, uint32_t& exivTypeId)
{
    for (const ExivTypePair& pair : kExivTypes) {
        // Code 0 has a row too, so true does not mean that the code is valid.
        if (pair.code == code) {
            exivTypeId = pair.exivTypeId;
            return true;
        }
    }
    return false;
}

} // namespace KIVLib
