/*
 * Answers questions about type codes from constant tables and keeps no state. Sizes and names are
 * arrays indexed by the code itself, so a lookup is a bounds test and one read, while Exiv2 ids
 * are matched by walking a list of pairs that serves both directions. Having a name or an Exiv2 id
 * does not make a code valid; a size above 0 does.
 */
#include "kivlib/values/KivVarType.h"

#include <cstring>
#include <iterator>

namespace KIVLib {

namespace {

// Element sizes and names of codes 0 to 13, by code.
constexpr int kElementSizes[] = {0, 1, 1, 2, 4, 8, 0, 1, 0, 4, 8, 8, 11, 8};
constexpr const char* kNames[] = {
    "invalid0", "byte",      "ascii",     "ushort", "ulong",    "urational", "invalid6",
    "undefined", "invalid8", "slong",     "srational", "iptcdate", "iptctime", "sysdatetime",
};
static_assert(std::size(kElementSizes) == 14 && std::size(kNames) == std::size(kElementSizes),
              "one size and one name per code 0 to 13");

struct ExivTypePair {
    uint32_t exivTypeId;
    unsigned short code;
};

// Exiv2's ids 1 to 10 are the TIFF field types; 0x10001 and 0x10002 its IPTC date and time,
// 0x1FFFE its invalid type.
constexpr ExivTypePair kExivTypes[] = {
    {0x1FFFE, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},  {5, 5},         {6, 6},
    {7, 7},       {8, 8}, {9, 9}, {10, 10}, {0x10001, 11}, {0x10002, 12},
};

} // namespace

bool CKivVarType::IsValid(unsigned short code)
{
    // The bounds test must come first, or a code such as 14 would read past the table.
    return code < std::size(kElementSizes) && kElementSizes[code] > 0;
}

int CKivVarType::GetElementSize(unsigned short code)
{
    return IsValid(code) ? kElementSizes[code] : 0;
}

const char* CKivVarType::GetName() const
{
    return m_code < std::size(kNames) ? kNames[m_code] : "";
}

bool CKivVarType::FromName(const char* name, unsigned short& code)
{
    if (name == nullptr)
        return false;
    // The placeholder names match too: "invalid6" gives code 6 and true, so success does not imply
    // IsValid.
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            code = static_cast<unsigned short>(i);
            return true;
        }
    }
    return false;
}

bool CKivVarType::FromExivTypeId(uint32_t exivTypeId, unsigned short& code)
{
    // Success does not imply a valid code here either: 0x1FFFE gives code 0.
    for (const ExivTypePair& pair : kExivTypes) {
        if (pair.exivTypeId == exivTypeId) {
            code = pair.code;
            return true;
        }
    }
    return false;
}

bool CKivVarType::ToExivTypeId(unsigned short code, uint32_t& exivTypeId)
{
    for (const ExivTypePair& pair : kExivTypes) {
        if (pair.code == code) {
            exivTypeId = pair.exivTypeId;
            return true;
        }
    }
    return false;
}

} // namespace KIVLib
