// The IFD0 tags that Exiv2 0.27's writers do not write into a file as a save gives them, by the
// kind of file: the save's read-back check lets them go where a save may rebuild them, and the
// imports do not set them to another value than the file's own.
#pragma once

#include <cstdint>

namespace KIVLib {

// Exiv2's image types (Exiv2::ImageType) whose writer is the TIFF one: tiff (TIFF, DNG, NEF, PEF,
// ...), cr2, orf, rw2. Their IFD0 is the file's own first directory; every other writer keeps the
// Exif data in a block of its own (JPEG, PNG, PSD, ...).
inline constexpr int kTiffBasedImageTypes[] = {4, 7, 9, 16};

inline bool IsTiffBasedImageType(int imageType)
{
    for (const int type : kTiffBasedImageTypes) {
        if (type == imageType)
            return true;
    }
    return false;
}

struct Ifd0Tag
{
    uint16_t tag;
    const char* name; // Exiv2's tag name
};

// Left out of the Exif data of files that are not TIFF-based: they describe a TIFF image's
// strips, its sub-images and its thumbnail's place, which such a file does not have.
inline constexpr Ifd0Tag kTiffOnlyIfd0Tags[] = {
    {0x0106, "PhotometricInterpretation"},
    {0x0111, "StripOffsets"},
    {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"},
    {0x014A, "SubIFDs"},
    {0x0201, "JPEGInterchangeFormat"},
    {0x0202, "JPEGInterchangeFormatLength"},
};

// Written from the image's XMP data and from its IPTC data, whatever the Exif datum holds (a
// TIFF-based file keeps its packet and datasets there; any other leaves the datum out).
inline constexpr Ifd0Tag kXmpPacketTag = {0x02BC, "XMLPacket"};
inline constexpr Ifd0Tag kIptcNaaTag = {0x83BB, "IPTCNAA"};

// The fields that describe the primary image of a TIFF-based file. Where IFD0 holds that image
// (a TIFF's picture, a CR2's first image: its NewSubfileType is absent or even), Exiv2 writes
// them as the file has them: a new value is not written, and a field the file lacks is not added.
inline constexpr uint16_t kPrimaryImageIfd0Tags[] = {
    0x00FE, // NewSubfileType
    0x00FF, // SubfileType
    0x0100, // ImageWidth
    0x0101, // ImageLength
    0x0102, // BitsPerSample
    0x0103, // Compression
    0x0106, // PhotometricInterpretation
    0x010A, // FillOrder
    0x0111, // StripOffsets
    0x0115, // SamplesPerPixel
    0x0116, // RowsPerStrip
    0x0117, // StripByteCounts
    0x011A, // XResolution
    0x011B, // YResolution
    0x011C, // PlanarConfiguration
    0x0122, // GrayResponseUnit
    0x0123, // GrayResponseCurve
    0x0124, // T4Options
    0x0125, // T6Options
    0x0128, // ResolutionUnit
    0x0129, // PageNumber
    0x012D, // TransferFunction
    0x013D, // Predictor
    0x013E, // WhitePoint
    0x013F, // PrimaryChromaticities
    0x0140, // ColorMap
    0x0141, // HalftoneHints
    0x0142, // TileWidth
    0x0143, // TileLength
    0x0144, // TileOffsets
    0x0145, // TileByteCounts
    0x014A, // SubIFDs
    0x014C, // InkSet
    0x014D, // InkNames
    0x014E, // NumberOfInks
    0x0150, // DotRange
    0x0151, // TargetPrinter
    0x0152, // ExtraSamples
    0x0153, // SampleFormat
    0x0154, // SMinSampleValue
    0x0155, // SMaxSampleValue
    0x0156, // TransferRange
    0x0157, // ClipPath
    0x0158, // XClipPathUnits
    0x0159, // YClipPathUnits
    0x015A, // Indexed
    0x015B, // JPEGTables
    0x0200, // JPEGProc
    0x0201, // JPEGInterchangeFormat
    0x0202, // JPEGInterchangeFormatLength
    0x0203, // JPEGRestartInterval
    0x0205, // JPEGLosslessPredictors
    0x0206, // JPEGPointTransforms
    0x0207, // JPEGQTables
    0x0208, // JPEGDCTables
    0x0209, // JPEGACTables
    0x0211, // YCbCrCoefficients
    0x0212, // YCbCrSubSampling
    0x0213, // YCbCrPositioning
    0x0214, // ReferenceBlackWhite
    0x828D, // CFARepeatPatternDim
    0x828E, // CFAPattern
    0x8824, // SpectralSensitivity
    0x8828, // OECF
    0x9102, // CompressedBitsPerPixel
    0x9217, // SensingMethod
};

inline bool IsPrimaryImageIfd0Tag(uint16_t tag)
{
    for (const uint16_t primary : kPrimaryImageIfd0Tags) {
        if (primary == tag)
            return true;
    }
    return false;
}

} // namespace KIVLib
