// Value type codes: the TIFF field types plus the library's own date, time and XMP codes.
#pragma once

#include <cstdint>

namespace KIVLib {

// A value's 16-bit type code, the one type every code is held in. Scoped, so that a code and a
// plain number (a table index, a count, an Exiv2 type id) meet only through a cast or through
// CKivVarType's tables. The codes with a name are the constants below; 6, 8 and 14 have none.
enum class KivTypeCode : uint16_t {};

inline constexpr KivTypeCode KivTypeInvalid{0};
inline constexpr KivTypeCode KivTypeByte{1};
inline constexpr KivTypeCode KivTypeAscii{2};
inline constexpr KivTypeCode KivTypeUShort{3};
inline constexpr KivTypeCode KivTypeULong{4};
inline constexpr KivTypeCode KivTypeURational{5};
inline constexpr KivTypeCode KivTypeUndefined{7};
inline constexpr KivTypeCode KivTypeSLong{9};
inline constexpr KivTypeCode KivTypeSRational{10};
inline constexpr KivTypeCode KivTypeIptcDate{11};
inline constexpr KivTypeCode KivTypeIptcTime{12};
inline constexpr KivTypeCode KivTypeSysDateTime{13};
inline constexpr KivTypeCode KivTypeXmpText{15};
inline constexpr KivTypeCode KivTypeXmpArray{16};

} // namespace KIVLib
