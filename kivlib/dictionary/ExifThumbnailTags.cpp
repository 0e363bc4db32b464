// The Thumbnail group: the tags of IFD1. Each row is a copy of the Image row of the same name,
// value list included, without the description. The copies are made at compile time.
#include <cstddef>
#include <iterator>

#include "kivlib/dictionary/ExifImageRows.h"
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {
namespace {

constexpr bool SameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Index of the Image row called name; a name that no Image row has stops the compilation.
constexpr size_t ImageRowIndex(const char* name)
{
    for (size_t i = 0; i < std::size(ExifImage::kRows); ++i) {
        if (SameName(ExifImage::kRows[i].name, name))
            return i;
    }
    throw "not a row of the Image group";
}

constexpr TagRow ThumbnailRow(const char* name)
{
    TagRow row = ExifImage::kRows[ImageRowIndex(name)];
    row.description = nullptr;
    return row;
}

// The Image rows that IFD1 uses, in the Image group's order.
constexpr TagRow kRows[] = {
    ThumbnailRow("NewSubfileType"),
    ThumbnailRow("ImageWidth"),
    ThumbnailRow("ImageLength"),
    ThumbnailRow("BitsPerSample"),
    ThumbnailRow("Compression"),
    ThumbnailRow("PhotometricInterpretation"),
    ThumbnailRow("Description"),
    ThumbnailRow("Make"),
    ThumbnailRow("Model"),
    ThumbnailRow("StripOffsets"),
    ThumbnailRow("Orientation"),
    ThumbnailRow("SamplesPerPixel"),
    ThumbnailRow("RowsPerStrip"),
    ThumbnailRow("StripByteCounts"),
    ThumbnailRow("XResolution"),
    ThumbnailRow("YResolution"),
    ThumbnailRow("PlanarConfiguration"),
    ThumbnailRow("ResolutionUnit"),
    ThumbnailRow("TransferFunction"),
    ThumbnailRow("Software"),
    ThumbnailRow("DateTime"),
    ThumbnailRow("Artist"),
    ThumbnailRow("WhitePoint"),
    ThumbnailRow("PrimaryChromaticities"),
    ThumbnailRow("SubIFD"),
    ThumbnailRow("JPEGInterchangeFormat"),
    ThumbnailRow("JPEGInterchangeFormatLength"),
    ThumbnailRow("YCbCrCoefficients"),
    ThumbnailRow("YCbCrSubSampling"),
    ThumbnailRow("YCbCrPositioning"),
    ThumbnailRow("ReferenceBlackWhite"),
    ThumbnailRow("Copyright"),
    ThumbnailRow("IPTC-NAA"),
    ThumbnailRow("PhotoshopSettings"),
    ThumbnailRow("ExifIFD"),
    ThumbnailRow("ICC_Profile"),
    ThumbnailRow("GpsIFD"),
    ThumbnailRow("PrintIM"),
};

constexpr bool InImageOrder()
{
    for (size_t i = 1; i < std::size(kRows); ++i) {
        if (ImageRowIndex(kRows[i].name) <= ImageRowIndex(kRows[i - 1].name))
            return false;
    }
    return true;
}

static_assert(InImageOrder());

} // namespace

const TagGroupTable kExifThumbnailGroup = MakeGroupTable(5, "Thumbnail", kRows);

} // namespace KIVLib
