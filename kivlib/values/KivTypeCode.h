// Value type codes: the TIFF field types plus the library's own date, time and XMP codes.
#pragma once

#include <cstdint>

namespace KIVLib {

enum KivTypeCode : uint16_t {
    KivTypeInvalid = 0,
    KivTypeByte = 1,
    KivTypeAscii = 2,
    KivTypeUShort = 3,
    KivTypeULong = 4,
    KivTypeURational = 5,
    KivTypeUndefined = 7,
    KivTypeSLong = 9,
    KivTypeSRational = 10,
    KivTypeIptcDate = 11,
    KivTypeIptcTime = 12,
    KivTypeSysDateTime = 13,
    KivTypeXmpText = 15,
    KivTypeXmpArray = 16,
};

} // namespace KIVLib
