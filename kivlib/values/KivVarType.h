// A value's 16-bit type code with its constant tables: element sizes, names and the mapping to
// and from Exiv2's type ids.
#pragma once

#include <cstdint>

#include "kivlib/values/KivTypeCode.h"

namespace KIVLib {

// Valid codes: 1, 2, 3, 4, 5, 7, 9, 10, 11, 12 and 13 (a size entry above 0). Codes 0, 6 and 8
// have a name but are not valid; 14 and above (the XMP codes among them) have neither.
class CKivVarType
{
public:
    constexpr CKivVarType() : m_code(KivTypeInvalid) {}
    constexpr CKivVarType(KivTypeCode code) : m_code(code) {} // intended implicit conversion
    constexpr CKivVarType(const CKivVarType&) = default;
    CKivVarType& operator=(const CKivVarType&) = default;
    ~CKivVarType() = default;

    // The code itself: a CKivVarType stands wherever a KivTypeCode does.
    constexpr operator KivTypeCode() const { return m_code; } // intended implicit conversion
    // The code as a plain number, only on request (static_cast<unsigned short>(type)).
    constexpr explicit operator unsigned short() const { return static_cast<unsigned short>(m_code); }
    constexpr bool operator==(KivTypeCode code) const { return m_code == code; }
    constexpr bool operator!=(KivTypeCode code) const { return m_code != code; }

    bool IsValid() const { return IsValid(m_code); }
    static bool IsValid(KivTypeCode code);

    // Bytes of one item in the raw encoding; 0 for a code that is not valid.
    int GetElementSize() const { return GetElementSize(m_code); }
    static int GetElementSize(KivTypeCode code);

    // The code's name ("byte", "ushort", "invalid6", ...) for codes 0 to 13; "" for the others.
    const char* GetName() const;

    // The code whose name equals name exactly (case included). False, code untouched, when none
    // or name is null.
    static bool FromName(const char* name, KivTypeCode& code);

    // The code paired with an Exiv2 type id. False, code untouched, when the id has no pair.
    static bool FromExivTypeId(uint32_t exivTypeId, KivTypeCode& code);
    // The Exiv2 type id paired with a code. False, id untouched, for codes 13 and above.
    static bool ToExivTypeId(KivTypeCode code, uint32_t& exivTypeId);

private:
    KivTypeCode m_code;
};

} // namespace KIVLib
