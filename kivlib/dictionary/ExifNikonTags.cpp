// The Nikon maker-note groups: the three maker-note formats and the preview IFD.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kNikon1MNRows[] = {
//   id      name               type              flags  min  max  description                 values   format
    {0x0001, "Version",         KivTypeUndefined, 0,     0,   0,   "Maker-note version",       nullptr, TagFormat::None},
    {0x0002, "ISOSpeed",        KivTypeUShort,    0,     0,   0,   "ISO speed setting",        nullptr, TagFormat::None},
    {0x0003, "ColorMode",       KivTypeAscii,     0,     0,   0,   "Colour mode",              nullptr, TagFormat::None},
    {0x0004, "Quality",         KivTypeAscii,     0,     0,   0,   "Image quality",            nullptr, TagFormat::None},
    {0x0005, "WhiteBalance",    KivTypeAscii,     0,     0,   0,   "White balance",            nullptr, TagFormat::None},
    {0x0006, "Sharpening",      KivTypeAscii,     0,     0,   0,   "Sharpening",               nullptr, TagFormat::None},
    {0x0007, "Focus",           KivTypeAscii,     0,     0,   0,   "Focus mode",               nullptr, TagFormat::None},
    {0x0008, "FlashSetting",    KivTypeAscii,     0,     0,   0,   "Flash setting",            nullptr, TagFormat::None},
    {0x000A, "0x000a",          KivTypeSRational, 0,     0,   0,   "Undocumented entry",       nullptr, TagFormat::None},
    {0x000F, "ISOSelection",    KivTypeAscii,     0,     0,   0,   "ISO selection",            nullptr, TagFormat::None},
    {0x0010, "DataDump",        KivTypeUndefined, 0,     0,   0,   "Data dump",                nullptr, TagFormat::None},
    {0x0080, "ImageAdjustment", KivTypeAscii,     0,     0,   0,   "Image adjustment",         nullptr, TagFormat::None},
    {0x0082, "AuxiliaryLens",   KivTypeAscii,     0,     0,   0,   "Auxiliary lens (adapter)", nullptr, TagFormat::None},
    {0x0085, "FocusDistance",   KivTypeURational, 0,     0,   0,   "Manual focus distance",    nullptr, TagFormat::None},
    {0x0086, "DigitalZoom",     KivTypeURational, 0,     0,   0,   "Digital zoom",             nullptr, TagFormat::None},
    {0x0088, "AFFocusPos",      KivTypeUndefined, 0,     0,   0,   "AF focus position",        nullptr, TagFormat::None},
};

constexpr TagRow kNikon2MNRows[] = {
//   id      name               type              flags  min  max  description                 values            format
    {0x0002, "0x0002",          KivTypeAscii,     0,     0,   0,   "Undocumented entry",       nullptr,          TagFormat::None},
    {0x0002, "0x0002",          KivTypeAscii,     0,     0,   0,   "Undocumented entry",       nullptr,          TagFormat::None},
    {0x0009, "0x0009",          KivTypeAscii,     0,     0,   0,   "Undocumented entry",       nullptr,          TagFormat::None},
    {0x000A, "DigitalZoom",     KivTypeAscii,     0,     0,   0,   "Digital zoom",             nullptr,          TagFormat::None},
    {0x0F00, "0x0f00",          KivTypeAscii,     0,     0,   0,   "Undocumented entry",       nullptr,          TagFormat::None},
    {0x0003, "Quality",         KivTypeUShort,    0,     0,   0,   "Image quality",            &kTextsFromExiv2, TagFormat::None},
    {0x0004, "ColorMode",       KivTypeUShort,    0,     0,   0,   "Colour mode",              &kTextsFromExiv2, TagFormat::None},
    {0x0005, "ImageAdjustment", KivTypeUShort,    0,     0,   0,   "Image adjustment",         &kTextsFromExiv2, TagFormat::None},
    {0x0006, "ISOSpeed",        KivTypeUShort,    0,     0,   0,   "ISO speed setting",        &kTextsFromExiv2, TagFormat::None},
    {0x0007, "WhiteBalance",    KivTypeUShort,    0,     0,   0,   "White balance",            &kTextsFromExiv2, TagFormat::None},
    {0x0008, "Focus",           KivTypeURational, 0,     0,   0,   "Focus",                    nullptr,          TagFormat::None},
    {0x000B, "AuxiliaryLens",   KivTypeUShort,    0,     0,   0,   "Auxiliary lens (adapter)", nullptr,          TagFormat::None},
};

// ShootingMode (0x0089)
constexpr TagEnumText kNikon3MNShootingModeTexts[] = {
    {4, "PC contro"},
};
// ShootingMode takes the address of this list, so the list must come before kNikon3MNRows and stay
// a namespace-scope constant; the address of a local variable could not be used in a constexpr
// initialiser. It serves that one row, 0x0089, while eleven other rows of the same table share
// kTextsFromExiv2. Value 4 is the one listed here. A text for a further value goes into the array
// above as another pair, with no length to adjust, because MakeEnumList is given the array itself.
// The row is enumerated although its type is KivTypeUndefined.
constexpr TagEnumList kNikon3MNShootingModeValues = MakeEnumList(kNikon3MNShootingModeTexts);

constexpr TagRow kNikon3MNRows[] = {
//   id      name                      type              flags  min  max  description                                    values                        format
    {0x0001, "Version",                KivTypeUndefined, 0,     0,   0,   "Maker-note version",                          nullptr,                      TagFormat::None},
    {0x0002, "ISOSpeed",               KivTypeUShort,    0,     0,   0,   "ISO speed setting",                           nullptr,                      TagFormat::None},
    {0x0003, "ColorMode",              KivTypeAscii,     0,     0,   0,   "Colour mode",                                 nullptr,                      TagFormat::None},
    {0x0004, "Quality",                KivTypeAscii,     0,     0,   0,   "Image quality",                               nullptr,                      TagFormat::None},
    {0x0005, "WhiteBalance",           KivTypeAscii,     0,     0,   0,   "White balance",                               nullptr,                      TagFormat::None},
    {0x0006, "Sharpening",             KivTypeAscii,     0,     0,   0,   "Sharpening",                                  nullptr,                      TagFormat::None},
    {0x0007, "Focus",                  KivTypeAscii,     0,     0,   0,   "Focus mode",                                  nullptr,                      TagFormat::None},
    {0x0008, "FlashSetting",           KivTypeAscii,     0,     0,   0,   "Flash setting",                               nullptr,                      TagFormat::None},
    {0x0009, "FlashDevice",            KivTypeAscii,     0,     0,   0,   "Flash device",                                nullptr,                      TagFormat::None},
    {0x000A, "0x000a",                 KivTypeURational, 0,     0,   0,   "Undocumented entry",                          nullptr,                      TagFormat::None},
    {0x000B, "WhiteBalanceBias",       KivTypeSLong,     0,     0,   0,   "White balance bias",                          nullptr,                      TagFormat::None},
    {0x000C, "ColorBalance1",          KivTypeURational, 0,     0,   0,   "Red and blue white-balance levels",           nullptr,                      TagFormat::None},
    {0x000D, "ProgramShift",           KivTypeUndefined, 0,     0,   0,   "Program shift",                               nullptr,                      TagFormat::None},
    {0x000E, "ExposureDiff",           KivTypeUndefined, 0,     0,   0,   "Exposure difference",                         nullptr,                      TagFormat::None},
    {0x000F, "ISOSelection",           KivTypeAscii,     0,     0,   0,   "ISO selection",                               nullptr,                      TagFormat::None},
    {0x0010, "DataDump",               KivTypeUndefined, 0,     0,   0,   "Data dump",                                   nullptr,                      TagFormat::None},
    {0x0011, "Preview",                KivTypeUndefined, 0,     0,   0,   "Offset of the preview IFD",                   nullptr,                      TagFormat::None},
    {0x0012, "FlashComp",              KivTypeUndefined, 0,     0,   0,   "Flash compensation",                          &kTextsFromExiv2,             TagFormat::None},
    {0x0013, "ISOSettings",            KivTypeUShort,    0,     0,   0,   "ISO settings",                                nullptr,                      TagFormat::None},
    {0x0016, "ImageBoundary",          KivTypeUShort,    0,     0,   0,   "Image boundary",                              nullptr,                      TagFormat::None},
    {0x0017, "0x0017",                 KivTypeUndefined, 0,     0,   0,   "Flash exposure compensation",                 nullptr,                      TagFormat::None},
    {0x0018, "FlashBracketComp",       KivTypeUndefined, 0,     0,   0,   "Flash bracket compensation",                  &kTextsFromExiv2,             TagFormat::None},
    {0x0019, "ExposureBracketComp",    KivTypeSRational, 0,     0,   0,   "Exposure bracket compensation",               nullptr,                      TagFormat::None},
    {0x001A, "ImageProcessing",        KivTypeAscii,     0,     0,   0,   "Image processing",                            nullptr,                      TagFormat::None},
    {0x001B, "CropHiSpeed",            KivTypeUShort,    0,     0,   0,   "Crop high speed",                             nullptr,                      TagFormat::None},
    {0x001D, "SerialNumber",           KivTypeAscii,     0,     0,   0,   "Camera serial number",                        nullptr,                      TagFormat::None},
    {0x001E, "ColorSpace",             KivTypeUShort,    0,     0,   0,   "Colour space",                                &kTextsFromExiv2,             TagFormat::None},
    {0x001F, "VRInfo",                 KivTypeUndefined, 0,     0,   0,   "Vibration reduction information",             nullptr,                      TagFormat::None},
    {0x0020, "ImageAuthentication",    KivTypeByte,      0,     0,   0,   "Image authentication",                        &kTextsFromExiv2,             TagFormat::None},
    {0x0022, "ActiveDLighting",        KivTypeUShort,    0,     0,   0,   "Active D-Lighting",                           &kTextsFromExiv2,             TagFormat::None},
    {0x0023, "PictureControl",         KivTypeUndefined, 0,     0,   0,   "Picture control",                             nullptr,                      TagFormat::None},
    {0x0024, "WorldTime",              KivTypeUndefined, 0,     0,   0,   "World time",                                  nullptr,                      TagFormat::None},
    {0x0025, "ISOInfo",                KivTypeUndefined, 0,     0,   0,   "ISO information",                             nullptr,                      TagFormat::None},
    {0x002A, "VignetteControl",        KivTypeUShort,    0,     0,   0,   "Vignette control",                            &kTextsFromExiv2,             TagFormat::None},
    {0x0080, "ImageAdjustment",        KivTypeAscii,     0,     0,   0,   "Image adjustment",                            nullptr,                      TagFormat::None},
    {0x0081, "ToneComp",               KivTypeAscii,     0,     0,   0,   "Tone compensation",                           nullptr,                      TagFormat::None},
    {0x0082, "AuxiliaryLens",          KivTypeAscii,     0,     0,   0,   "Auxiliary lens (adapter)",                    nullptr,                      TagFormat::None},
    {0x0083, "LensType",               KivTypeByte,      0,     0,   0,   "Lens type",                                   nullptr,                      TagFormat::None},
    {0x0084, "Lens",                   KivTypeURational, 0,     0,   0,   "Focal length and aperture range of the lens", nullptr,                      TagFormat::None},
    {0x0085, "FocusDistance",          KivTypeURational, 0,     0,   0,   "Manual focus distance",                       nullptr,                      TagFormat::None},
    {0x0086, "DigitalZoom",            KivTypeURational, 0,     0,   0,   "Digital zoom",                                nullptr,                      TagFormat::None},
    {0x0087, "FlashMode",              KivTypeByte,      0,     0,   0,   "Flash mode",                                  &kTextsFromExiv2,             TagFormat::None},
    {0x0088, "AFFocusPos",             KivTypeUndefined, 0,     0,   0,   "AF focus position",                           nullptr,                      TagFormat::None},
    {0x0089, "ShootingMode",           KivTypeUndefined, 0,     0,   0,   "Shooting mode",                               &kNikon3MNShootingModeValues, TagFormat::None},
    {0x008A, "AutoBracketRelease ",    KivTypeUShort,    0,     0,   0,   "Auto bracket release",                        &kTextsFromExiv2,             TagFormat::None},
    {0x008B, "LensFStops",             KivTypeUndefined, 0,     0,   0,   "Lens f-stops",                                nullptr,                      TagFormat::None},
    {0x008C, "ToneCurve",              KivTypeUndefined, 0,     0,   0,   "Tone curve",                                  nullptr,                      TagFormat::None},
    {0x008F, "SceneMode",              KivTypeAscii,     0,     0,   0,   "Scene mode",                                  nullptr,                      TagFormat::None},
    {0x0090, "LightSource",            KivTypeAscii,     0,     0,   0,   "Light source",                                nullptr,                      TagFormat::None},
    {0x0091, "ShotInfo",               KivTypeUndefined, 0,     0,   0,   "Shot information",                            nullptr,                      TagFormat::None},
    {0x0092, "HueAdjustment",          KivTypeUShort,    0,     0,   0,   "Hue adjustment",                              nullptr,                      TagFormat::None},
    {0x0093, "NEFCompression ",        KivTypeUShort,    0,     0,   0,   "NEF compression",                             &kTextsFromExiv2,             TagFormat::None},
    {0x0094, "Saturation",             KivTypeUShort,    0,     0,   0,   "Saturation",                                  nullptr,                      TagFormat::None},
    {0x0095, "NoiseReduction",         KivTypeAscii,     0,     0,   0,   "Noise reduction",                             nullptr,                      TagFormat::None},
    {0x0096, "CompressionCurve",       KivTypeUndefined, 0,     0,   0,   "Compression curve",                           nullptr,                      TagFormat::None},
    {0x0097, "ColorBalance2",          KivTypeUndefined, 0,     0,   0,   "Colour balance",                              nullptr,                      TagFormat::None},
    {0x0098, "LensData",               KivTypeUndefined, 0,     0,   0,   "Lens data",                                   nullptr,                      TagFormat::None},
    {0x0099, "RawImageCenter",         KivTypeUShort,    0,     0,   0,   "Centre of the raw image",                     nullptr,                      TagFormat::None},
    {0x009A, "SensorPixelSize",        KivTypeURational, 0,     0,   0,   "Size of a sensor pixel",                      nullptr,                      TagFormat::None},
    {0x009B, "0x009b",                 KivTypeUShort,    0,     0,   0,   "Undocumented entry",                          nullptr,                      TagFormat::None},
    {0x009C, "SceneAssist",            KivTypeAscii,     0,     0,   0,   "Scene assist",                                nullptr,                      TagFormat::None},
    {0x009E, "RetouchHistory",         KivTypeUShort,    0,     0,   0,   "Retouch history",                             &kTextsFromExiv2,             TagFormat::None},
    {0x009F, "0x009f",                 KivTypeSRational, 0,     0,   0,   "Undocumented entry",                          nullptr,                      TagFormat::None},
    {0x00A0, "SerialNO",               KivTypeAscii,     0,     0,   0,   "Camera serial number",                        nullptr,                      TagFormat::None},
    {0x00A2, "ImageDataSize",          KivTypeULong,     0,     0,   0,   "Size of the image data",                      nullptr,                      TagFormat::None},
    {0x00A3, "0x00a3",                 KivTypeByte,      0,     0,   0,   "Undocumented entry",                          nullptr,                      TagFormat::None},
    {0x00A5, "ImageCount",             KivTypeULong,     0,     0,   0,   "Number of images taken",                      nullptr,                      TagFormat::None},
    {0x00A6, "DeleteImageCount",       KivTypeULong,     0,     0,   0,   "Number of images deleted",                    nullptr,                      TagFormat::None},
    {0x00A7, "ShutterCount",           KivTypeULong,     0,     0,   0,   "Number of shutter releases",                  nullptr,                      TagFormat::None},
    {0x00A8, "FlashInfo",              KivTypeUndefined, 0,     0,   0,   "Flash information",                           nullptr,                      TagFormat::None},
    {0x00A9, "ImageOptimization",      KivTypeAscii,     0,     0,   0,   "Image optimisation",                          nullptr,                      TagFormat::None},
    {0x00AB, "VariProgram",            KivTypeAscii,     0,     0,   0,   "Program variation",                           nullptr,                      TagFormat::None},
    {0x00AC, "ImageStabilization",     KivTypeAscii,     0,     0,   0,   "Image stabilisation",                         nullptr,                      TagFormat::None},
    {0x00AD, "AFResponse",             KivTypeAscii,     0,     0,   0,   "AF response",                                 nullptr,                      TagFormat::None},
    {0x00B0, "MultiExposure",          KivTypeUndefined, 0,     0,   0,   "Multiple exposure",                           nullptr,                      TagFormat::None},
    {0x00B1, "HighISONoiseReduction ", KivTypeUShort,    0,     0,   0,   "High-ISO noise reduction",                    &kTextsFromExiv2,             TagFormat::None},
    {0x00B3, "ToningEffect",           KivTypeAscii,     0,     0,   0,   "Toning effect",                               nullptr,                      TagFormat::None},
    {0x00B7, "AFInfo",                 KivTypeUndefined, 0,     0,   0,   "AF information",                              nullptr,                      TagFormat::None},
    {0x00B8, "FileInfo",               KivTypeUndefined, 0,     0,   0,   "File information",                            nullptr,                      TagFormat::None},
    {0x0E00, "PrintIM",                KivTypeUndefined, 0,     0,   0,   "Print Image Matching data",                   nullptr,                      TagFormat::None},
    {0x0E01, "CaptureData",            KivTypeUndefined, 0,     0,   0,   "Capture data",                                nullptr,                      TagFormat::None},
    {0x0E09, "CaptureVersion",         KivTypeAscii,     0,     0,   0,   "Capture version",                             nullptr,                      TagFormat::None},
    {0x0E0E, "CaptureOffsets",         KivTypeUndefined, 0,     0,   0,   "Capture offsets",                             nullptr,                      TagFormat::None},
    {0x0E10, "ScanIFD",                KivTypeUndefined, 0,     0,   0,   "Scan IFD",                                    nullptr,                      TagFormat::None},
    {0x0E1D, "CCProfile",              KivTypeUndefined, 0,     0,   0,   "Colour profile",                              nullptr,                      TagFormat::None},
    {0x0E1E, "CaptureOutput",          KivTypeUndefined, 0,     0,   0,   "Capture output",                              nullptr,                      TagFormat::None},
};
// clang-format on

} // namespace

// MakeGroupTable is passed the array without a length, so there is no second number on this line
// that could drift away from the rows. Id 24 follows the last Minolta group, 23, and by the rule
// that kExifMakerNoteGroups runs by id from 12 this group belongs at index 24 - 12 = 12. The
// string is the name of the group and is independent of the C++ identifier: renaming the variable
// leaves the name as it is, while editing the string changes it for code that looks at the group's
// name.
const TagGroupTable kExifNikon1MNGroup = MakeGroupTable(24, "Nikon1MN", kNikon1MNRows);
// The three formats need separate groups because their ids overlap with different meanings, and a
// lookup in the wrong group would still find a row. Entry 0x0006 is ISOSpeed here, a KivTypeUShort
// with the texts from Exiv2, but Sharpening, a KivTypeAscii, in the groups with ids 24 and 26.
// 0x000B is AuxiliaryLens here and WhiteBalanceBias in group 26. An entry is therefore identified
// by the group id and the entry id together, and merging this table with one of the others would
// make such ids ambiguous.
const TagGroupTable kExifNikon2MNGroup = MakeGroupTable(25, "Nikon2MN", kNikon2MNRows);
// The row array is constexpr, so it is in place before dynamic initialisation starts and can be
// used here at whatever point this line is evaluated. It also lives until the program ends, which
// the group needs because it refers to its rows through a pointer, as the null in the next group
// shows. Row 0x0011 of this table, Preview, is described as the offset of the preview IFD; that
// IFD has a group of its own, the next one with id 27, so its entries do not belong among the rows
// of this group.
const TagGroupTable kExifNikon3MNGroup = MakeGroupTable(26, "Nikon3MN", kNikon3MNRows);
// This group gives the preview IFD an id and a name but no rows, so a search by entry id finds
// nothing in it. The pointer and the count must agree: a count above 0 with the null pointer would
// send a loop into invalid memory. To describe entries, define a row array with its assert in the
// unnamed namespace and build the group with MakeGroupTable under the same id, 27. The id must
// stay in use even without rows, because the groups after it, 28 to 50, have their places in
// kExifMakerNoteGroups by id.
const TagGroupTable kExifNikonPreviewGroup = {27, "Nikon Preview", nullptr, 0};

} // namespace KIVLib
