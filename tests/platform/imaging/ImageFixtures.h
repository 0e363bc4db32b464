// Small pictures and their encoded bytes, made by the tests: JPEG through our encoder or libjpeg,
// PNG through libpng, TIFF through libtiff. Each picture is two-toned: its upper half is one colour,
// its lower half another.
#pragma once

#include <cstdint>
#include <vector>

#include <png.h>
#include <tiffio.h>

#include "platform/imaging/CxImage.h"

using Bytes = std::vector<BYTE>;

struct Rgb
{
    BYTE r, g, b;
};

inline RGBQUAD Quad(Rgb c)
{
    return RGBQUAD{c.b, c.g, c.r, 0};
}

// A width x height picture, upper half top, lower half bottom.
CxImage MakeTwoTone(DWORD width, DWORD height, Rgb top, Rgb bottom);

// The picture encoded by the kit at the given quality (KivTest::EncodeJpeg: throws when it cannot).
Bytes EncodeJpeg(CxImage& picture, BYTE quality = 90);

// A JPEG written by libjpeg in a form our encoder does not write.
enum class JpegKind {
    Grey,        // top.r and bottom.r as the grey levels
    AdobeCmyk,   // inverted CMYK with an Adobe marker, half black; colours must stay below 128
    Progressive, // RGB in libjpeg's simple progression (10 scans)
};
Bytes MakeJpeg(JpegKind kind, DWORD width, DWORD height, Rgb top, Rgb bottom);

// A PNG of one colour type and depth (8 or 16); grey types take top.r and bottom.r; alpha is opaque;
// a palette holds the two colours.
struct PngKind
{
    int colorType;
    int bitDepth;
    bool interlaced;
};
Bytes MakePng(PngKind kind, DWORD width, DWORD height, Rgb top, Rgb bottom);

// A TIFF of one photometric kind; grey takes top.r and bottom.r; CMYK is written without black;
// four RGB samples carry an opaque alpha; a palette holds the two colours. Rows are stored bottom
// up for ORIENTATION_BOTLEFT.
struct TiffKind
{
    uint16_t photometric;
    uint16_t samplesPerPixel;
    uint16_t bitsPerSample;
    uint16_t planar;
    uint16_t compression;
    uint16_t orientation;
};
Bytes MakeTiff(TiffKind kind, DWORD width, DWORD height, Rgb top, Rgb bottom);

// Header patches for pictures of absurd size. Each fails the test when it cannot find its field.
void SetJpegSize(Bytes& jpeg, uint16_t width, uint16_t height); // in the first SOF0 segment
void SetPngSize(Bytes& png, uint32_t width, uint32_t height);   // in IHDR, with its CRC renewed
void SetTiffSize(Bytes& tiff, uint32_t width, uint32_t height); // little-endian files only
