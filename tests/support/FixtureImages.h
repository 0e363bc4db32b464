// Small pictures made by code, as JPEG (through the imaging kit's encoder), PNG (libpng) and TIFF
// (libtiff) bytes. The bytes depend only on the arguments: the same call gives the same bytes on
// every run. Every function here throws std::runtime_error when it cannot do its work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/CxImage.h"

namespace KivTest {

using Bytes = std::vector<uint8_t>;

struct Rgb
{
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

enum class Pattern {
    Solid,    // the colour everywhere
    Gradient, // red grows from left to right, green from top to bottom, blue is the colour's
    Checker,  // 8 x 8 squares of the colour and its inverse, the colour at the top left
};

// The colour of the pixel at column x, row y (row 0 at the top) of a width x height picture.
Rgb PatternColour(Pattern pattern, Rgb colour, uint32_t x, uint32_t y, uint32_t width, uint32_t height);

// A 24-bit picture of the imaging kit painted with the pattern (row 0 of the pattern at the top).
CxImage MakePicture(uint32_t width, uint32_t height, Pattern pattern = Pattern::Gradient, Rgb colour = {40, 90, 200});
// picture encoded by the imaging kit as a baseline JPEG at the given quality (1 to 100); picture
// keeps that quality.
Bytes EncodeJpeg(CxImage& picture, int quality);

// A baseline JPEG encoded by the imaging kit at the given quality (1 to 100): MakePicture's
// picture, encoded.
Bytes MakeJpeg(uint32_t width, uint32_t height, Pattern pattern = Pattern::Gradient, Rgb colour = {40, 90, 200},
               int quality = 90);
// An 8-bit RGB PNG, not interlaced, without any ancillary chunk.
Bytes MakePng(uint32_t width, uint32_t height, Pattern pattern = Pattern::Gradient, Rgb colour = {40, 90, 200});
// An 8-bit RGB TIFF, uncompressed, in one strip, little-endian.
Bytes MakeTiff(uint32_t width, uint32_t height, Pattern pattern = Pattern::Gradient, Rgb colour = {40, 90, 200});
// A TIFF laid out as a DNG is: IFD0 holds a reduced-resolution preview (NewSubfileType 1) of
// previewWidth x previewHeight and gives DNGVersion 1.4.0.0, its one SubIFD holds the full picture
// (NewSubfileType 0) of width x height; both 8-bit RGB, uncompressed, in one strip each.
Bytes MakeTiffWithPreview(uint32_t width, uint32_t height, uint32_t previewWidth, uint32_t previewHeight);

// An uncompressed 24-bit BMP of one grey: a format that Exiv2 reads but never writes metadata into.
Bytes MakeBmp(uint32_t width, uint32_t height);
// A small JPEG whose XMP packet binds one prefix to two namespaces, each with a Rating: Exiv2
// reads two Xmp.ms.Rating properties and writes only one of them back.
Bytes MakeJpegWithClashingXmpPrefixes();

Bytes ReadFileBytes(const std::string& path);
// Creates or truncates path.
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// Decodes both files with the imaging kit (format found from the bytes) and compares size and
// every pixel. Empty when they are the same picture; otherwise what differs (also when one of them
// does not decode).
std::string ComparePictures(const std::string& pathA, const std::string& pathB);

} // namespace KivTest
