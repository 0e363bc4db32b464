/*
 * Gives a picture a zeroed RGB buffer of checked size.
 */
#include "platform/imaging/ImagePixels.h"

#include <new>

namespace imaging {

bool ImagePixels::Allocate(uint64_t newWidth, uint64_t newHeight)
{
    if (!FitsLimits(newWidth, newHeight))
        return false;
    try {
        std::vector<BYTE> pixels(newWidth * newHeight * 3);
        // The old pixels go only after the new block exists, so a bad_alloc leaves them intact.
        rgb.swap(pixels);
    }
    catch (const std::bad_alloc&) {
        return false;
    }
    width = static_cast<DWORD>(newWidth);
    height = static_cast<DWORD>(newHeight);
    return true;
}

} // namespace imaging
