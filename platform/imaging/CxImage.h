// Stands in for the imaging kit's picture class: decodes JPEG, PNG and TIFF from memory, encodes
// JPEG at a quality, and scales with bicubic-spline interpolation. Pixels are 24-bit RGB whatever
// the source (grey, palette, CMYK, 16-bit and alpha are converted; alpha is dropped).
// Leaves out every other format, file and stream input, palettes, alpha, layers and effects.
#pragma once

#include <cstdint>

#include "platform/imaging/ImagePixels.h"
#include "platform/imaging/RGBQUAD.h"
#include "platform/win32/WinTypes.h"

// The kit's format codes.
enum ENUM_CXIMAGE_FORMATS : DWORD {
    CXIMAGE_FORMAT_UNKNOWN = 0, // Decode: find the format from the bytes
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_PNG = 4,
    CXIMAGE_FORMAT_TIF = 6,
};

class CxImage
{
public:
    // An empty picture. The image type is accepted for the original's sake and not kept.
    explicit CxImage(DWORD imagetype = 0);
    virtual ~CxImage();

    // Decodes size bytes in the given format (CXIMAGE_FORMAT_UNKNOWN: found from the bytes) into
    // this picture. False for a null or empty buffer, an unknown format, bytes of another format,
    // damaged or truncated bytes, or a picture beyond the kit's limits; the picture is then left
    // as it was. A JPEG with corrupt data that libjpeg recovers from is taken, and so is one that
    // lacks only its end marker; one whose scan data stops before the picture is complete
    // (truncated) is refused.
    // (The original takes a non-const pointer.)
    bool Decode(const BYTE* buffer, DWORD size, DWORD imagetype);

    // Encodes this picture; only CXIMAGE_FORMAT_JPG is supported (baseline, 4:2:0, at the JPEG
    // quality). buffer must be null on entry: on success it holds a block that the kit allocated,
    // size bytes long, which the caller frees with FreeMemory. False (buffer and size untouched)
    // for an empty picture, another format or a non-null buffer.
    bool Encode(BYTE*& buffer, int32_t& size, DWORD imagetype);

    // Frees a buffer that Encode allocated; null is allowed.
    static void FreeMemory(void* memblock);

    // The quality of the next JPEG encoding, 90 by default; 0 acts as 1 and above 100 as 100.
    void SetJpegQuality(BYTE q);
    BYTE GetJpegQuality() const;

    DWORD GetWidth() const;
    DWORD GetHeight() const;
    bool IsValid() const;

    // Puts this picture scaled to newx x newy into iDst; this picture is unchanged. Only mode 2,
    // bicubic spline (a cubic B-spline over 4 x 4 source pixels, edges clamped; it smooths, also
    // when enlarging), is supported: the original's modes 0 (bilinear) and 1 (nearest pixel) are
    // refused. Scaling to the same size copies the pixels. False (iDst untouched) for another mode,
    // a null iDst, an empty picture or a size that is not positive or is beyond the kit's limits.
    // (The original's iDst may be null to scale in place.)
    bool Resample(LONG newx, LONG newy, int mode, CxImage* iDst);

    // A black picture of dwWidth x dwHeight; only 24 bits per pixel. False, and the picture left as
    // it was, for another depth, an empty size or one beyond the limits. (The original answers a
    // pointer to its pixels.)
    bool Create(DWORD dwWidth, DWORD dwHeight, DWORD wBpp);

    // One pixel; x counts from the left and y, as in the original, from the bottom row. Outside the
    // picture GetPixelColor answers all zeros and SetPixelColor does nothing. rgbReserved is 0.
    RGBQUAD GetPixelColor(LONG x, LONG y) const;
    void SetPixelColor(LONG x, LONG y, RGBQUAD c);

private:
    const BYTE* PixelAt(LONG x, LONG y) const; // null outside the picture

    imaging::ImagePixels m_pixels;
    BYTE m_jpegQuality = 90;
};
