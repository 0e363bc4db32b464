// A value's 16-bit type code with its constant tables: element sizes, names and the mapping to
// and from Exiv2's type ids.
#pragma once

#include <cstdint>

#include "kivlib/values/KivTypeCode.h"

namespace KIVLib {

// Valid codes: 1, 2, 3, 4, 5, 7, 9, 10, 11, 12 and 13 (a size entry above 0). Codes 0, 6 and 8
// have a name but are not valid; 14 and above (the XMP codes among them) have neither.
class CKivVarType {
public:
    constexpr CKivVarType() : m_code(KivTypeInvalid) {}
    constexpr CKivVarType(unsigned short code) : m_code(code) {} // intended implicit conversion
    constexpr CKivVarType(const CKivVarType&) = default;
    CKivVarType& operator=(const CKivVarType&) = default;
    ~CKivVarType() = default;

    constexpr operator unsigned short() const { return m_code; } // intended implicit conversion
    // int, so that a literal (t == 3) picks these over the built-in comparison.
    constexpr bool operator==(int code) const { return m_code == code; }
    constexpr bool operator!=(int code) const { return m_code != code; }

    bool IsValid() const { return IsValid(m_code); }
    static bool IsValid(unsigned short code);

    // Bytes of one item in the raw encoding; 0 for a code that is not valid.
    int GetElementSize() const { return GetElementSize(m_code); }
    static int GetElementSize(unsigned short code);

    // The code's name ("byte", "ushort", "invalid6", ...) for codes 0 to 13; "" for the others.
    const char* GetName() const;

    // The code whose name equals name exactly (case included). False, code untouched, when none
    // or name is null.
    static bool FromName(const char* name, unsigned short& code);

    // The code paired with an Exiv2 type id. False, code untouched, when the id has no pair.
    static bool FromExivTypeId(uint32_t exivTypeId, unsigned short& code);
    // The Exiv2 type id paired with a code. False, id untouched, for codes 13 and above.
    static bool ToExivTypeId(unsigned short code, uint32_t& exivTypeId);

private:
    unsigned short m_code;
};

} // namespace KIVLib
