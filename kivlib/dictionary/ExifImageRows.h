// The rows of the Image group (IFD0) and their value lists. The Thumbnail group copies some of
// these rows, list pointers included, so both groups see the same lists.
#pragma once

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib::ExifImage {

// clang-format off
// Compression (0x0103)
inline constexpr TagEnumText kCompressionTexts[] = {
    {1, "Uncompressed"},
    {2, "CCITT 1D"},
    {3, "T4/Group 3 Fax"},
    {4, "T6/Group 4 Fax"},
    {5, "LZW"},
    {6, "JPEG (old-style)"},
    {7, "JPEG"},
    {8, "Adobe Deflate"},
    {9, "JBIG B&W"},
    {10, "JBIG Color"},
    {32766, "Next"},
    {32771, "CCIRLEW"},
    {32773, "PackBits"},
    {32809, "Thunderscan"},
    {32895, "IT8CTPAD"},
    {32896, "IT8LW"},
    {32897, "IT8MP"},
    {32898, "IT8BL"},
    {32908, "PixarFilm"},
    {32909, "PixarLog"},
    {32946, "Deflate"},
    {32947, "DCS"},
    {34661, "JBIG"},
    {34676, "SGILog"},
    {34677, "SGILog24"},
    {34712, "JPEG 2000"},
    {34713, "Nikon NEF Compressed"},
};
// Compression numbers are sparse, so they are keys and not positions: after 10 the list jumps to
// 32766, and 32773 (PackBits) sits at array index 12. A new scheme can therefore be added without
// filler entries. The highest number, 34713, fits the unsigned 16-bit type of the Compression row
// but would turn negative in a signed 16-bit variable. Close names are still separate values: 6 is
// the old-style JPEG and 7 the current one, while Deflate appears both as 8 and as 32946. Merging
// such entries would leave one of the stored numbers without a text.
inline constexpr TagEnumList kCompressionValues = MakeEnumList(kCompressionTexts);

// PhotometricInterpretation (0x0106)
inline constexpr TagEnumText kPhotometricInterpretationTexts[] = {
    {0, "WhiteIsZero"},
    {1, "BlackIsZero"},
    {2, "RGB"},
    {3, "RGB Palette"},
    {4, "Transparency Mask"},
    {5, "CMYK"},
    {6, "YCbCr"},
    {8, "CIELab"},
    {9, "ICCLab"},
    {10, "ITULab"},
    {32803, "Color Filter Array"},
    {32844, "Pixar LogL"},
    {32845, "Pixar LogLuv"},
    {34892, "Linear Raw"},
};
// Zero is a real value here: it reads as WhiteIsZero, so code that treats 0 as "not set" would
// lose it. The values 0 and 1 are opposites; an 8-bit sample of 0 is white under the first and
// black under the second, and mixing them up gives a negative. Number and array index agree only
// up to 6, because 7 has no entry: 8 (CIELab) is at index 7 and 32803 (Color Filter Array) at
// index 10. With 32803 a pixel holds one filtered colour, and the CFARepeatPatternDim and
// CFAPattern rows describe the pattern needed to rebuild full colour.
inline constexpr TagEnumList kPhotometricInterpretationValues = MakeEnumList(kPhotometricInterpretationTexts);

// Orientation (0x0112)
inline constexpr TagEnumText kOrientationTexts[] = {
    {1, "Horizontal (normal)"},
    {2, "Mirror horizontal"},
    {3, "Rotate 180"},
    {4, "Mirror vertical"},
    {5, "Mirror horizontal and rotate 270 CW"},
    {6, "Rotate 90 CW"},
    {7, "Mirror horizontal and rotate 90 CW"},
    {8, "Rotate 270 CW"},
};
// The values run from 1 to 8 without a gap and 0 has no text. Each text names the change that
// turns the stored pixels upright. In 5 and 7 the order of the two steps matters: mirroring and
// then rotating by 270 CW moves the pixel at row r, column c to row c, column r, but rotating
// first and mirroring afterwards gives the result of 7 instead. The values 5 to 8 also swap the
// sides, so an image stored as 6000 by 4000 with value 6 is shown as 4000 by 6000. Reworded texts
// must keep both the order and the direction.
inline constexpr TagEnumList kOrientationValues = MakeEnumList(kOrientationTexts);

// PlanarConfiguration (0x011C)
inline constexpr TagEnumText kPlanarConfigurationTexts[] = {
    {1, "chunky"},
    {2, "planar"},
};
// The two values tell how the components of a pixel lie in the file. For RGB, chunky data runs R G
// B R G B, while planar data holds all of R, then all of G, then all of B. With 8-bit samples,
// component c of pixel n is at byte 3n + c of chunky data, but at byte n of plane c in planar
// data. The choice also changes how many strips there are: 100 rows at 10 rows per strip make 10
// strips when chunky and 30 when planar with three components. Numbering starts at 1, so 0 has no
// text.
inline constexpr TagEnumList kPlanarConfigurationValues = MakeEnumList(kPlanarConfigurationTexts);

// ResolutionUnit (0x0128)
inline constexpr TagEnumText kResolutionUnitTexts[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};
inline constexpr TagEnumList kResolutionUnitValues = MakeEnumList(kResolutionUnitTexts);

// YCbCrSubSampling (0x0212)
inline constexpr TagEnumText kYCbCrSubSamplingTexts[] = {
    {257, "YCbCr4:4:4"},
    {258, "YCbCr4:4:0"},
    {513, "YCbCr4:2:2"},
    {514, "YCbCr4:2:0"},
    {1025, "YCbCr4:1:1"},
    {1026, "YCbCr4:1:0"},
};
// Each key packs two sampling factors into one number: horizontal factor times 256 plus vertical
// factor. For 4:2:2 the factors are 2 and 1, so the key is 2 * 256 + 1 = 513; for 4:2:0 they are 2
// and 2, which gives 514, and 4:1:0 is 4 * 256 + 2 = 1026. The order matters, because 1 and 2 give
// 258, which is 4:4:0 and not 4:2:2. A single factor such as 2 matches no entry. Under 514 a 4000
// by 3000 image has chroma planes of 2000 by 1500. A new ratio needs its key built the same way.
inline constexpr TagEnumList kYCbCrSubSamplingValues = MakeEnumList(kYCbCrSubSamplingTexts);

// YCbCrPositioning (0x0213)
inline constexpr TagEnumText kYCbCrPositioningTexts[] = {
    {1, "centered"},
    {2, "co-sited"},
};
// This value matters only where chroma has fewer samples than luma. With two luma columns per
// chroma sample, at positions 0 and 1, a centered sample lies at 0.5 and a co-sited one at 0.
// Taking one for the other shifts the colour by half a luma pixel against the brightness, which
// shows as fringes on sharp edges. At 4:4:4, key 257 in the subsampling list, each chroma sample
// has its own luma sample and both positions coincide. There is no entry for 0, and TIFF takes 1
// as the default when a file lacks the tag.
inline constexpr TagEnumList kYCbCrPositioningValues = MakeEnumList(kYCbCrPositioningTexts);

// The value lists stand above the table because its rows take their addresses. Being inline, each
// list is one object across all source files, so its address is the same everywhere. Seven rows
// have a list; the others hold nullptr, which a reader must check before following the pointer.
// The rows are not strictly sorted by id: 0x013C comes before 0x013B and 0xC4A5 before 0x9216, so
// a binary search over this array could miss tags. Adding or removing a row also means changing
// the count of 108 asserted in ExifImageTags.cpp, or the build stops.
inline constexpr TagRow kRows[] = {
//   id      name                           type              flags            min max description                                           values                             format
    {0x000B, "ProcessingSoftware",          KivTypeAscii,     0,               0,  0,  "Software that processed the raw data",               nullptr,                           TagFormat::None},
    {0x00FE, "NewSubfileType",              KivTypeUShort,    0,               0,  0,  "Kind of data in this subfile",                       nullptr,                           TagFormat::None},
    {0x0100, "ImageWidth",                  KivTypeULong,     0,               0,  0,  "Number of columns of image data",                    nullptr,                           TagFormat::None},
    {0x0101, "ImageLength",                 KivTypeULong,     0,               0,  0,  "Number of rows of image data",                       nullptr,                           TagFormat::None},
    {0x0102, "BitsPerSample",               KivTypeUShort,    0,               0,  0,  "Bits per image component",                           nullptr,                           TagFormat::None},
    {0x0103, "Compression",                 KivTypeUShort,    0,               0,  0,  "Compression scheme of the image data",               &kCompressionValues,               TagFormat::None},
    {0x0106, "PhotometricInterpretation",   KivTypeUShort,    0,               0,  0,  "Colour space of the pixels",                         &kPhotometricInterpretationValues, TagFormat::None},
    {0x010A, "FillOrder",                   KivTypeUShort,    0,               0,  0,  "Logical order of bits within a byte",                nullptr,                           TagFormat::None},
    {0x010D, "DocumentName",                KivTypeAscii,     0,               0,  0,  "Name of the scanned document",                       nullptr,                           TagFormat::None},
    {0x010E, "Description",                 KivTypeAscii,     0,               0,  0,  "Title of the image",                                 nullptr,                           TagFormat::None},
    {0x010F, "Make",                        KivTypeAscii,     0,               0,  0,  "Manufacturer of the camera",                         nullptr,                           TagFormat::None},
    {0x0110, "Model",                       KivTypeAscii,     0,               0,  0,  "Model of the camera",                                nullptr,                           TagFormat::None},
    {0x0111, "StripOffsets",                KivTypeULong,     TagFlagInternal, 0,  0,  "Byte offset of each strip",                          nullptr,                           TagFormat::None},
    {0x0112, "Orientation",                 KivTypeUShort,    0,               0,  0,  "Orientation of the image in rows and columns",       &kOrientationValues,               TagFormat::None},
    {0x0115, "SamplesPerPixel",             KivTypeUShort,    TagFlagReadOnly, 0,  0,  "Number of components per pixel",                     nullptr,                           TagFormat::None},
    // A value created for RowsPerStrip holds the one item that files store.
    {0x0116, "RowsPerStrip",                KivTypeULong,     0,               1,  0,  "Number of rows per strip",                           nullptr,                           TagFormat::None},
    {0x0117, "StripByteCounts",             KivTypeULong,     TagFlagInternal, 0,  0,  "Bytes in each strip after compression",              nullptr,                           TagFormat::None},
    {0x011A, "XResolution",                 KivTypeURational, 0,               0,  0,  "Pixels per resolution unit across the width",        nullptr,                           TagFormat::None},
    {0x011B, "YResolution",                 KivTypeURational, 0,               0,  0,  "Pixels per resolution unit along the length",        nullptr,                           TagFormat::None},
    {0x011C, "PlanarConfiguration",         KivTypeUShort,    0,               0,  0,  "Storage of the pixel components",                    &kPlanarConfigurationValues,       TagFormat::None},
    {0x0128, "ResolutionUnit",              KivTypeUShort,    0,               0,  0,  "Unit of the X and Y resolutions",                    &kResolutionUnitValues,            TagFormat::None},
    {0x012D, "TransferFunction",            KivTypeUShort,    0,               0,  0,  "Transfer function of the image",                     nullptr,                           TagFormat::None},
    {0x0131, "Software",                    KivTypeAscii,     0,               0,  0,  "Software that created the image",                    nullptr,                           TagFormat::None},
    {0x0132, "DateTime",                    KivTypeAscii,     0,               0,  0,  "Date and time the file was changed",                 nullptr,                           TagFormat::None},
    {0x013C, "HostComputer",                KivTypeAscii,     0,               0,  0,  "Computer that created the image",                    nullptr,                           TagFormat::None},
    {0x013B, "Artist",                      KivTypeAscii,     0,               0,  0,  "Person who created the image",                       nullptr,                           TagFormat::None},
    {0x013E, "WhitePoint",                  KivTypeURational, 0,               0,  0,  "Chromaticity of the white point",                    nullptr,                           TagFormat::None},
    {0x013F, "PrimaryChromaticities",       KivTypeURational, 0,               0,  0,  "Chromaticities of the primary colours",              nullptr,                           TagFormat::None},
    {0x0142, "TileWidth",                   KivTypeUShort,    0,               0,  0,  "Columns in each tile",                               nullptr,                           TagFormat::None},
    {0x0143, "TileLength",                  KivTypeUShort,    0,               0,  0,  "Rows in each tile",                                  nullptr,                           TagFormat::None},
    {0x0144, "TileOffsets",                 KivTypeUShort,    0,               0,  0,  "Byte offset of each tile",                           nullptr,                           TagFormat::None},
    {0x0145, "TileByteCounts",              KivTypeUShort,    0,               0,  0,  "Bytes in each tile after compression",               nullptr,                           TagFormat::None},
    {0x014A, "SubIFD",                      KivTypeULong,     TagFlagInternal, 0,  0,  "Offsets of the child IFDs",                          nullptr,                           TagFormat::None},
    {0x0156, "TransferRange",               KivTypeUShort,    0,               0,  0,  "Range extension of the transfer function",           nullptr,                           TagFormat::None},
    {0x0200, "JPEGProc",                    KivTypeULong,     0,               0,  0,  "JPEG process used",                                  nullptr,                           TagFormat::None},
    {0x0201, "JPEGInterchangeFormat",       KivTypeULong,     TagFlagInternal, 0,  0,  "Offset of the JPEG stream",                          nullptr,                           TagFormat::None},
    {0x0202, "JPEGInterchangeFormatLength", KivTypeULong,     TagFlagInternal, 0,  0,  "Bytes of the JPEG stream",                           nullptr,                           TagFormat::None},
    {0x0211, "YCbCrCoefficients",           KivTypeURational, 0,               0,  0,  "Matrix coefficients from RGB to YCbCr",              nullptr,                           TagFormat::None},
    {0x0212, "YCbCrSubSampling",            KivTypeUShort,    0,               0,  0,  "Sampling ratio of the chrominance components",       &kYCbCrSubSamplingValues,          TagFormat::None},
    {0x0213, "YCbCrPositioning",            KivTypeUShort,    0,               0,  0,  "Position of the chrominance samples",                &kYCbCrPositioningValues,          TagFormat::None},
    {0x0214, "ReferenceBlackWhite",         KivTypeURational, 0,               0,  0,  "Reference black and white values",                   nullptr,                           TagFormat::None},
    {0x02BC, "XMLPacket",                   KivTypeByte,      0,               0,  0,  "Embedded XMP packet",                                nullptr,                           TagFormat::None},
    {0x4746, "Rating",                      KivTypeUShort,    0,               0,  0,  "Rating of the image",                                nullptr,                           TagFormat::None},
    {0x4749, "RatingPercent",               KivTypeUShort,    0,               0,  0,  "Rating of the image in percent",                     nullptr,                           TagFormat::None},
    {0x828D, "CFARepeatPatternDim",         KivTypeUShort,    0,               0,  0,  "Size of the repeating colour filter pattern",        nullptr,                           TagFormat::None},
    {0x828E, "CFAPattern",                  KivTypeByte,      0,               0,  0,  "Colour filter array pattern",                        nullptr,                           TagFormat::None},
    {0x828F, "BatteryLevel",                KivTypeURational, 0,               0,  0,  "Battery level at capture",                           nullptr,                           TagFormat::None},
    {0x8298, "Copyright",                   KivTypeAscii,     0,               0,  0,  "Copyright holder of the image",                      nullptr,                           TagFormat::None},
    {0x83BB, "IPTC-NAA",                    KivTypeUndefined, 0,               0,  0,  "Embedded IPTC-NAA record",                           nullptr,                           TagFormat::None},
    {0x8649, "PhotoshopSettings",           KivTypeUndefined, 0,               0,  0,  "Embedded Photoshop image resources",                 nullptr,                           TagFormat::None},
    {0x8769, "ExifIFD",                     KivTypeULong,     TagFlagInternal, 0,  0,  "Offset of the Exif IFD",                             nullptr,                           TagFormat::None},
    {0x8773, "ICC_Profile",                 KivTypeUndefined, 0,               0,  0,  "Embedded ICC colour profile",                        nullptr,                           TagFormat::None},
    {0x8825, "GpsIFD",                      KivTypeULong,     TagFlagInternal, 0,  0,  "Offset of the GPS IFD",                              nullptr,                           TagFormat::None},
    {0xC4A5, "PrintIM",                     KivTypeUndefined, TagFlagInternal, 0,  0,  "Print Image Matching data",                          nullptr,                           TagFormat::None},
    {0x9216, "TIFFEPStandardID",            KivTypeByte,      0,               0,  0,  "Version of the TIFF/EP standard",                    nullptr,                           TagFormat::None},
    {0x9C9B, "WindowTitle",                 KivTypeByte,      0,               0,  0,  "Title set by Windows",                               nullptr,                           TagFormat::None},
    {0x9C9C, "WindowsComment",              KivTypeByte,      0,               0,  0,  "Comment set by Windows",                             nullptr,                           TagFormat::None},
    {0x9C9D, "WindowsAuthor",               KivTypeByte,      0,               0,  0,  "Author set by Windows",                              nullptr,                           TagFormat::None},
    {0x9C9E, "WindowsKeywords",             KivTypeByte,      0,               0,  0,  "Keywords set by Windows",                            nullptr,                           TagFormat::None},
    {0x9C9F, "WindowsSubject",              KivTypeByte,      0,               0,  0,  "Subject set by Windows",                             nullptr,                           TagFormat::None},
    {0xC612, "DNGVersion",                  KivTypeByte,      0,               0,  0,  "Version of the DNG specification",                   nullptr,                           TagFormat::None},
    {0xC613, "DNGBackwardVersion",          KivTypeByte,      0,               0,  0,  "Oldest DNG version that can read the file",          nullptr,                           TagFormat::None},
    {0xC614, "UniqueCameraModel",           KivTypeAscii,     0,               0,  0,  "Unique name of the camera model",                    nullptr,                           TagFormat::None},
    {0xC615, "LocalizedCameraModel",        KivTypeByte,      0,               0,  0,  "Localised name of the camera model",                 nullptr,                           TagFormat::None},
    {0xC616, "CFAPlaneColor",               KivTypeByte,      0,               0,  0,  "Colour of each plane of the colour filter array",    nullptr,                           TagFormat::None},
    {0xC617, "CFALayout",                   KivTypeUShort,    0,               0,  0,  "Spatial layout of the colour filter array",          nullptr,                           TagFormat::None},
    {0xC618, "LinearizationTable",          KivTypeUShort,    0,               0,  0,  "Table that linearises the raw values",               nullptr,                           TagFormat::None},
    {0xC619, "BlackLevelRepeatDim",         KivTypeUShort,    0,               0,  0,  "Size of the repeating black level pattern",          nullptr,                           TagFormat::None},
    {0xC61A, "BlackLevel",                  KivTypeURational, 0,               0,  0,  "Zero light encoding level",                          nullptr,                           TagFormat::None},
    // The black level deltas are signed: a negative delta must not read as a huge positive one.
    {0xC61B, "BlackLevelDeltaH",            KivTypeSRational, 0,               0,  0,  "Black level change per column",                      nullptr,                           TagFormat::None},
    {0xC61C, "BlackLevelDeltaV",            KivTypeSRational, 0,               0,  0,  "Black level change per row",                         nullptr,                           TagFormat::None},
    {0xC61D, "WhiteLevel",                  KivTypeUShort,    0,               0,  0,  "Fully saturated encoding level",                     nullptr,                           TagFormat::None},
    {0xC61E, "DefaultScale",                KivTypeURational, 0,               0,  0,  "Default scale of the raw pixels",                    nullptr,                           TagFormat::None},
    {0xC61F, "DefaultCropOrigin",           KivTypeUShort,    0,               0,  0,  "Origin of the final image area",                     nullptr,                           TagFormat::None},
    {0xC620, "DefaultCropSize",             KivTypeUShort,    0,               0,  0,  "Size of the final image area",                       nullptr,                           TagFormat::None},
    {0xC621, "ColorMatrix1",                KivTypeSRational, 0,               0,  0,  "XYZ to camera colour matrix, first illuminant",      nullptr,                           TagFormat::None},
    {0xC622, "ColorMatrix2",                KivTypeSRational, 0,               0,  0,  "XYZ to camera colour matrix, second illuminant",     nullptr,                           TagFormat::None},
    {0xC624, "CameraCalibration2",          KivTypeSRational, 0,               0,  0,  "Camera calibration matrix, second illuminant",       nullptr,                           TagFormat::None},
    {0xC623, "CameraCalibration1",          KivTypeSRational, 0,               0,  0,  "Camera calibration matrix, first illuminant",        nullptr,                           TagFormat::None},
    {0xC625, "ReductionMatrix1",            KivTypeSRational, 0,               0,  0,  "Dimensionality reduction matrix, first illuminant",  nullptr,                           TagFormat::None},
    {0xC626, "ReductionMatrix2",            KivTypeSRational, 0,               0,  0,  "Dimensionality reduction matrix, second illuminant", nullptr,                           TagFormat::None},
    {0xC627, "AnalogBalance",               KivTypeURational, 0,               0,  0,  "Gain applied to the stored raw values",              nullptr,                           TagFormat::None},
    {0xC628, "AsShotNeutral",               KivTypeUShort,    0,               0,  0,  "Neutral white balance as shot",                      nullptr,                           TagFormat::None},
    {0xC629, "AsShotWhiteXY",               KivTypeURational, 0,               0,  0,  "White balance as shot, as x-y chromaticity",         nullptr,                           TagFormat::None},
    {0xC62A, "BaselineExposure",            KivTypeSRational, 0,               0,  0,  "Exposure correction of the zero point",              nullptr,                           TagFormat::None},
    {0xC62B, "BaselineNoise",               KivTypeURational, 0,               0,  0,  "Relative noise level of the camera",                 nullptr,                           TagFormat::None},
    {0xC62C, "BaselineSharpness",           KivTypeURational, 0,               0,  0,  "Relative sharpness of the camera",                   nullptr,                           TagFormat::None},
    {0xC62D, "BayerGreenSplit",             KivTypeULong,     0,               0,  0,  "Tracking of the two green channels",                 nullptr,                           TagFormat::None},
    {0xC62E, "LinearResponseLimit",         KivTypeURational, 0,               0,  0,  "Level up to which the response is linear",           nullptr,                           TagFormat::None},
    {0xC62F, "CameraSerialNumber",          KivTypeAscii,     0,               0,  0,  "Serial number of the camera",                        nullptr,                           TagFormat::None},
    {0xC630, "LensInfo",                    KivTypeURational, 0,               0,  0,  "Focal lengths and f-numbers of the lens",            nullptr,                           TagFormat::None},
    {0xC631, "ChromaBlurRadius",            KivTypeURational, 0,               0,  0,  "Chroma blur radius for demosaicing",                 nullptr,                           TagFormat::None},
    {0xC632, "AntiAliasStrength",           KivTypeURational, 0,               0,  0,  "Strength of the anti-alias filter",                  nullptr,                           TagFormat::None},
    {0xC633, "ShadowScale",                 KivTypeSRational, 0,               0,  0,  "Scale of the shadow tones",                          nullptr,                           TagFormat::None},
    {0xC634, "DNGPrivateData",              KivTypeByte,      0,               0,  0,  "Private data of the DNG writer",                     nullptr,                           TagFormat::None},
    {0xC635, "MakerNoteSafety",             KivTypeUShort,    0,               0,  0,  "Whether the maker note can be copied safely",        nullptr,                           TagFormat::None},
    {0xC65A, "CalibrationIlluminant1",      KivTypeUShort,    0,               0,  0,  "Illuminant of the first calibration",                nullptr,                           TagFormat::None},
    {0xC65B, "CalibrationIlluminant2",      KivTypeUShort,    0,               0,  0,  "Illuminant of the second calibration",               nullptr,                           TagFormat::None},
    {0xC65C, "BestQualityScale",            KivTypeURational, 0,               0,  0,  "Scale for the best quality image",                   nullptr,                           TagFormat::None},
    {0xC65D, "RawDataUniqueID",             KivTypeByte,      0,               0,  0,  "Unique id of the raw data",                          nullptr,                           TagFormat::None},
    {0xC68B, "OriginalRawFileName",         KivTypeByte,      0,               0,  0,  "Name of the original raw file",                      nullptr,                           TagFormat::None},
    {0xC68C, "OriginalRawFileData",         KivTypeUndefined, 0,               0,  0,  "Data of the original raw file",                      nullptr,                           TagFormat::None},
    {0xC68D, "ActiveArea",                  KivTypeUShort,    0,               0,  0,  "Rectangle of the active sensor area",                nullptr,                           TagFormat::None},
    {0xC68E, "MaskedAreas",                 KivTypeUShort,    0,               0,  0,  "Rectangles of the masked sensor areas",              nullptr,                           TagFormat::None},
    {0xC68F, "AsShotICCProfile",            KivTypeUndefined, 0,               0,  0,  "ICC profile for the as-shot rendering",              nullptr,                           TagFormat::None},
    {0xC690, "AsShotPreProfileMatrix",      KivTypeSRational, 0,               0,  0,  "Matrix applied before the as-shot profile",          nullptr,                           TagFormat::None},
    {0xC691, "CurrentICCProfile",           KivTypeUndefined, 0,               0,  0,  "ICC profile for the current rendering",              nullptr,                           TagFormat::None},
    {0xC692, "CurrentPreProfileMatrix",     KivTypeSRational, 0,               0,  0,  "Matrix applied before the current profile",          nullptr,                           TagFormat::None},
};
// clang-format on

} // namespace KIVLib::ExifImage
