// A reader of Exif data through Exiv2's API in this process: faster than the exiv2 program for
// comparing every datum, and it gives each value's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/FixtureImages.h"

namespace KivTest {

// One Exif datum as Exiv2's API gives it.
struct ExifDatumInfo
{
    std::string key;       // Exiv2's key
    std::string groupName; // "Image", "Photo", "GPSInfo", "Canon", ...
    uint16_t tag = 0;
    int ifdId = 0;        // Exiv2's IFD id, the group of our Exif keys
    uint32_t typeId = 0;  // Exiv2's type id
    std::string typeName; // as exiv2 -PEkycv prints it
    long count = 0;
    long size = 0;     // bytes of the value
    std::string value; // Exiv2::Value::toString
    Bytes raw;         // the value's bytes, little-endian (Exifdatum::copy)
};

struct ExifDatums
{
    bool ok = false;   // Exiv2 opened the file and read its metadata
    std::string error; // otherwise Exiv2's message
    std::vector<ExifDatumInfo> datums;
    // What Exiv2 logged meanwhile, one line each, as the exiv2 program prints it on standard error:
    // "Warning: ..." and "Error: ...".
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

// Opens the file with Exiv2's factory and reads its metadata. Exiv2's log messages are collected
// instead of printed: its log handler is replaced for the call, so it is not for use by several
// threads at once.
ExifDatums ReadExifDatums(const std::string& path);

} // namespace KivTest
