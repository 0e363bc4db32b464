// The pixels of a kit picture: 24-bit RGB, rows top to bottom, no padding. Internal to the kit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/WinTypes.h"

namespace imaging {

// Pictures larger than this are refused, whatever their bytes claim, so that hostile headers
// cannot make the kit allocate absurd amounts: at most 65535 pixels a side and 2^27 pixels
// (384 MiB of RGB; 512 MiB for the RGBA raster of a TIFF decode).
constexpr DWORD kMaxSide = 65535;
constexpr uint64_t kMaxPixels = uint64_t(1) << 27;

inline bool FitsLimits(uint64_t width, uint64_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

struct ImagePixels
{
    DWORD width = 0;
    DWORD height = 0;
    std::vector<BYTE> rgb;

    // Makes a black picture of width x height; false (and nothing changed) when it is empty,
    // beyond the limits or cannot be allocated.
    bool Allocate(uint64_t newWidth, uint64_t newHeight);

    BYTE* Row(DWORD y) { return rgb.data() + size_t(y) * width * 3; }
    const BYTE* Row(DWORD y) const { return rgb.data() + size_t(y) * width * 3; }
};

} // namespace imaging
