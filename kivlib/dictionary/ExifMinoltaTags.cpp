// The Minolta maker-note groups: the maker-note IFD and the camera settings of the Dynax 5D,
// the Dynax 7D and the older and newer standard models.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
// LensID (0x010C)
constexpr TagEnumText kMinoltaMNLensIDTexts[] = {
    {128, "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3"},
};
// This list sits at namespace scope and ahead of the rows because the LensID row stores its
// address inside a constexpr array, which needs an object with static storage that is already
// declared. MakeEnumList is given the array alone, so a further entry above needs no count beside
// it. Value 128 maps to one string; the commas and the bar are part of that string and do not
// separate entries.
constexpr TagEnumList kMinoltaMNLensIDValues = MakeEnumList(kMinoltaMNLensIDTexts);

constexpr TagRow kMinoltaMNRows[] = {
//   id      name                      type              flags  min  max  description                                     values                   format
    {0x0000, "Version",                KivTypeUndefined, 0,     0,   0,   "Maker-note version",                           nullptr,                 TagFormat::None},
    {0x0001, "CameraSettingsStdOld",   KivTypeUndefined, 0,     0,   0,   "Camera settings of older models",              nullptr,                 TagFormat::None},
    {0x0003, "CameraSettingsStdNew",   KivTypeUndefined, 0,     0,   0,   "Camera settings of newer models",              nullptr,                 TagFormat::None},
    {0x0004, "CameraSettings7D",       KivTypeUndefined, 0,     0,   0,   "Camera settings of the Dynax 7D",              nullptr,                 TagFormat::None},
    {0x0018, "ImageStabilizationData", KivTypeUndefined, 0,     0,   0,   "Image stabilisation data",                     nullptr,                 TagFormat::None},
    {0x0040, "CompressedImageSize",    KivTypeULong,     0,     0,   0,   "Size of the compressed image",                 nullptr,                 TagFormat::None},
    {0x0081, "Thumbnail",              KivTypeUndefined, 0,     0,   0,   "Embedded thumbnail image",                     nullptr,                 TagFormat::None},
    {0x0088, "ThumbnailOffset",        KivTypeULong,     0,     0,   0,   "Offset of the thumbnail",                      nullptr,                 TagFormat::None},
    {0x0089, "ThumbnailLength",        KivTypeULong,     0,     0,   0,   "Length of the thumbnail",                      nullptr,                 TagFormat::None},
    {0x0101, "ColorMode",              KivTypeULong,     0,     0,   0,   "Colour mode",                                  &kTextsFromExiv2,        TagFormat::None},
    {0x0102, "Quality",                KivTypeULong,     0,     0,   0,   "Image quality",                                &kTextsFromExiv2,        TagFormat::None},
    {0x0107, "ImageStabilization",     KivTypeULong,     0,     0,   0,   "Image stabilisation",                          &kTextsFromExiv2,        TagFormat::None},
    {0x010A, "ZoneMatching",           KivTypeULong,     0,     0,   0,   "Zone matching",                                &kTextsFromExiv2,        TagFormat::None},
    {0x010B, "ColorTemperature",       KivTypeULong,     0,     0,   0,   "Colour temperature",                           nullptr,                 TagFormat::None},
    {0x010C, "LensID",                 KivTypeULong,     0,     0,   0,   "Lens identifier",                              &kMinoltaMNLensIDValues, TagFormat::None},
    {0x0114, "CameraSettings5D",       KivTypeUndefined, 0,     0,   0,   "Camera settings of the Dynax 5D",              nullptr,                 TagFormat::None},
    {0x0E00, "PrintIM",                KivTypeUndefined, 0,     0,   0,   "Print Image Matching data",                    nullptr,                 TagFormat::None},
    {0x0F00, "CameraSettingsZ1",       KivTypeUndefined, 0,     0,   0,   "Camera settings of the Z1 and similar models", nullptr,                 TagFormat::None},
};

constexpr TagRow kMinolta5DCSRows[] = {
//   id      name                    type           flags  min  max  description                       values            format
    {0x000A, "ExposureMode",         KivTypeUShort, 0,     0,   0,   "Exposure mode",                  &kTextsFromExiv2, TagFormat::None},
    {0x000C, "ImageSize",            KivTypeUShort, 0,     0,   0,   "Image size",                     &kTextsFromExiv2, TagFormat::None},
    {0x000D, "Quality",              KivTypeUShort, 0,     0,   0,   "Image quality",                  &kTextsFromExiv2, TagFormat::None},
    {0x000E, "WhiteBalance",         KivTypeUShort, 0,     0,   0,   "White balance",                  &kTextsFromExiv2, TagFormat::None},
    {0x001A, "FocusPosition",        KivTypeUShort, 0,     0,   0,   "Focus position",                 &kTextsFromExiv2, TagFormat::None},
    {0x001B, "FocusArea",            KivTypeUShort, 0,     0,   0,   "Focus area",                     &kTextsFromExiv2, TagFormat::None},
    {0x001F, "Flash",                KivTypeUShort, 0,     0,   0,   "Whether the flash fired",        &kTextsFromExiv2, TagFormat::None},
    {0x0025, "MeteringMode",         KivTypeUShort, 0,     0,   0,   "Metering mode",                  &kTextsFromExiv2, TagFormat::None},
    {0x0026, "ISOSpeed",             KivTypeUShort, 0,     0,   0,   "ISO speed setting",              &kTextsFromExiv2, TagFormat::None},
    {0x0030, "Sharpness",            KivTypeUShort, 0,     0,   0,   "Sharpness",                      nullptr,          TagFormat::None},
    {0x0031, "Contrast",             KivTypeUShort, 0,     0,   0,   "Contrast",                       nullptr,          TagFormat::None},
    {0x0032, "Saturation",           KivTypeUShort, 0,     0,   0,   "Saturation",                     nullptr,          TagFormat::None},
    {0x0035, "ExposureTime",         KivTypeUShort, 0,     0,   0,   "Exposure time",                  nullptr,          TagFormat::None},
    {0x0036, "FNumber",              KivTypeUShort, 0,     0,   0,   "F-number",                       nullptr,          TagFormat::None},
    {0x0037, "FreeMemoryCardImages", KivTypeUShort, 0,     0,   0,   "Images left on the memory card", nullptr,          TagFormat::None},
    {0x0038, "ExposureRevision",     KivTypeUShort, 0,     0,   0,   "Exposure revision",              nullptr,          TagFormat::None},
    {0x0048, "FocusMode",            KivTypeUShort, 0,     0,   0,   "Focus mode",                     &kTextsFromExiv2, TagFormat::None},
    {0x0049, "ColorTemperature",     KivTypeUShort, 0,     0,   0,   "Colour temperature",             nullptr,          TagFormat::None},
    {0x0050, "Rotation",             KivTypeUShort, 0,     0,   0,   "Rotation",                       &kTextsFromExiv2, TagFormat::None},
    {0x0053, "ExposureCompensation", KivTypeUShort, 0,     0,   0,   "Exposure compensation",          nullptr,          TagFormat::None},
    {0x0054, "FreeMemoryCardImages", KivTypeUShort, 0,     0,   0,   "Images left on the memory card", nullptr,          TagFormat::None},
    {0x0091, "ExposureManualBias",   KivTypeUShort, 0,     0,   0,   "Manual exposure bias",           nullptr,          TagFormat::None},
    {0x009E, "AFMode",               KivTypeUShort, 0,     0,   0,   "AF mode",                        &kTextsFromExiv2, TagFormat::None},
    {0x00AE, "ImageNumber",          KivTypeUShort, 0,     0,   0,   "Image number",                   nullptr,          TagFormat::None},
    {0x00B0, "NoiseReduction",       KivTypeUShort, 0,     0,   0,   "Noise reduction",                &kTextsFromExiv2, TagFormat::None},
    {0x00BD, "ImageStabilization",   KivTypeUShort, 0,     0,   0,   "Image stabilisation",            &kTextsFromExiv2, TagFormat::None},
};

constexpr TagRow kMinolta7DCSRows[] = {
//   id      name                    type           flags  min  max  description                       values            format
    {0x0000, "ExposureMode",         KivTypeUShort, 0,     0,   0,   "Exposure mode",                  &kTextsFromExiv2, TagFormat::None},
    {0x0002, "ImageSize",            KivTypeUShort, 0,     0,   0,   "Image size",                     &kTextsFromExiv2, TagFormat::None},
    {0x0003, "Quality",              KivTypeUShort, 0,     0,   0,   "Image quality",                  &kTextsFromExiv2, TagFormat::None},
    {0x0004, "WhiteBalance",         KivTypeUShort, 0,     0,   0,   "White balance",                  &kTextsFromExiv2, TagFormat::None},
    {0x000E, "FocusMode",            KivTypeUShort, 0,     0,   0,   "Focus mode",                     &kTextsFromExiv2, TagFormat::None},
    {0x0010, "AFPoints",             KivTypeUShort, 0,     0,   0,   "AF points",                      &kTextsFromExiv2, TagFormat::None},
    {0x0015, "Flash",                KivTypeUShort, 0,     0,   0,   "Whether the flash fired",        &kTextsFromExiv2, TagFormat::None},
    {0x0016, "FlashMode",            KivTypeUShort, 0,     0,   0,   "Flash mode",                     nullptr,          TagFormat::None},
    {0x001C, "ISOSpeed",             KivTypeUShort, 0,     0,   0,   "ISO speed setting",              &kTextsFromExiv2, TagFormat::None},
    {0x001E, "ExposureCompensation", KivTypeUShort, 0,     0,   0,   "Exposure compensation",          nullptr,          TagFormat::None},
    {0x0025, "ColorSpace",           KivTypeUShort, 0,     0,   0,   "Colour space",                   &kTextsFromExiv2, TagFormat::None},
    {0x0026, "Sharpness",            KivTypeUShort, 0,     0,   0,   "Sharpness",                      nullptr,          TagFormat::None},
    {0x0027, "Contrast",             KivTypeUShort, 0,     0,   0,   "Contrast",                       nullptr,          TagFormat::None},
    {0x0028, "Saturation",           KivTypeUShort, 0,     0,   0,   "Saturation",                     nullptr,          TagFormat::None},
    {0x002D, "FreeMemoryCardImages", KivTypeUShort, 0,     0,   0,   "Images left on the memory card", nullptr,          TagFormat::None},
    {0x003F, "ColorTemperature",     KivTypeUShort, 0,     0,   0,   "Colour temperature",             nullptr,          TagFormat::None},
    {0x0040, "Hue",                  KivTypeUShort, 0,     0,   0,   "Hue",                            nullptr,          TagFormat::None},
    {0x0046, "Rotation",             KivTypeUShort, 0,     0,   0,   "Rotation",                       &kTextsFromExiv2, TagFormat::None},
    {0x0047, "FNumber",              KivTypeUShort, 0,     0,   0,   "F-number",                       nullptr,          TagFormat::None},
    {0x0048, "ExposureTime",         KivTypeUShort, 0,     0,   0,   "Exposure time",                  nullptr,          TagFormat::None},
    {0x005E, "ImageNumber",          KivTypeUShort, 0,     0,   0,   "Image number",                   nullptr,          TagFormat::None},
    {0x0060, "NoiseReduction",       KivTypeUShort, 0,     0,   0,   "Noise reduction",                &kTextsFromExiv2, TagFormat::None},
    {0x0071, "ImageStabilization",   KivTypeUShort, 0,     0,   0,   "Image stabilisation",            &kTextsFromExiv2, TagFormat::None},
    {0x0075, "ZoneMatchingOn",       KivTypeUShort, 0,     0,   0,   "Zone matching",                  &kTextsFromExiv2, TagFormat::None},
};

// FlashMetering (0x003F)
constexpr TagEnumText kMinoltaNewCSFlashMeteringTexts[] = {
    {1, "Pre-flash TTL"},
};
// A list of its own changes the text for the FlashMetering row alone, here for value 1. The text
// could not go into kTextsFromExiv2 instead, because that one object is shared: in this file 4 +
// 14 + 13 + 26 = 57 rows point at it, and an entry added there would reach each of them, whatever
// value 1 means for the row.
constexpr TagEnumList kMinoltaNewCSFlashMeteringValues = MakeEnumList(kMinoltaNewCSFlashMeteringTexts);

constexpr TagRow kMinoltaNewCSRows[] = {
//   id      name                    type          flags  min  max  description                    values                             format
    {0x0001, "ExposureMode",         KivTypeULong, 0,     0,   0,   "Exposure mode",               &kTextsFromExiv2,                  TagFormat::None},
    {0x0002, "FlashMode",            KivTypeULong, 0,     0,   0,   "Flash mode",                  &kTextsFromExiv2,                  TagFormat::None},
    {0x0003, "WhiteBalance",         KivTypeULong, 0,     0,   0,   "White balance",               &kTextsFromExiv2,                  TagFormat::None},
    {0x0004, "ImageSize",            KivTypeULong, 0,     0,   0,   "Image size",                  &kTextsFromExiv2,                  TagFormat::None},
    {0x0005, "Quality",              KivTypeULong, 0,     0,   0,   "Image quality",               &kTextsFromExiv2,                  TagFormat::None},
    {0x0006, "DriveMode",            KivTypeULong, 0,     0,   0,   "Drive mode",                  &kTextsFromExiv2,                  TagFormat::None},
    {0x0007, "MeteringMode",         KivTypeULong, 0,     0,   0,   "Metering mode",               &kTextsFromExiv2,                  TagFormat::None},
    {0x0008, "ExposureSpeed",        KivTypeULong, 0,     0,   0,   "Exposure speed (ISO)",        nullptr,                           TagFormat::None},
    {0x0009, "ExposureTime",         KivTypeULong, 0,     0,   0,   "Exposure time",               nullptr,                           TagFormat::None},
    {0x000A, "FNumber",              KivTypeULong, 0,     0,   0,   "F-number",                    nullptr,                           TagFormat::None},
    {0x000B, "MacroMode",            KivTypeULong, 0,     0,   0,   "Macro mode",                  &kTextsFromExiv2,                  TagFormat::None},
    {0x000C, "DigitalZoom",          KivTypeULong, 0,     0,   0,   "Digital zoom",                &kTextsFromExiv2,                  TagFormat::None},
    {0x000D, "ExposureCompensation", KivTypeULong, 0,     0,   0,   "Exposure compensation",       nullptr,                           TagFormat::None},
    {0x000E, "BracketStep",          KivTypeULong, 0,     0,   0,   "Bracketing step",             &kTextsFromExiv2,                  TagFormat::None},
    {0x0010, "IntervalLength",       KivTypeULong, 0,     0,   0,   "Interval length",             nullptr,                           TagFormat::None},
    {0x0011, "IntervalNumber",       KivTypeULong, 0,     0,   0,   "Number of intervals",         nullptr,                           TagFormat::None},
    {0x0012, "FocalLength",          KivTypeULong, 0,     0,   0,   "Focal length",                nullptr,                           TagFormat::None},
    {0x0013, "FocusDistance",        KivTypeULong, 0,     0,   0,   "Focus distance",              nullptr,                           TagFormat::None},
    {0x0014, "Flash",                KivTypeULong, 0,     0,   0,   "Whether the flash fired",     &kTextsFromExiv2,                  TagFormat::None},
    {0x0015, "MinoltaDate",          KivTypeULong, 0,     0,   0,   "Date of the shot",            nullptr,                           TagFormat::None},
    {0x0016, "MinoltaTime",          KivTypeULong, 0,     0,   0,   "Time of the shot",            nullptr,                           TagFormat::None},
    {0x0017, "MaxAperture",          KivTypeULong, 0,     0,   0,   "Largest aperture",            nullptr,                           TagFormat::None},
    {0x001A, "FileNumberMemory",     KivTypeULong, 0,     0,   0,   "File number memory",          &kTextsFromExiv2,                  TagFormat::None},
    {0x001B, "ImageNumber",          KivTypeULong, 0,     0,   0,   "Image number",                nullptr,                           TagFormat::None},
    {0x001C, "ColorBalanceRed",      KivTypeULong, 0,     0,   0,   "Red colour balance",          nullptr,                           TagFormat::None},
    {0x001D, "ColorBalanceGreen",    KivTypeULong, 0,     0,   0,   "Green colour balance",        nullptr,                           TagFormat::None},
    {0x001E, "ColorBalanceBlue",     KivTypeULong, 0,     0,   0,   "Blue colour balance",         nullptr,                           TagFormat::None},
    {0x001F, "Saturation",           KivTypeULong, 0,     0,   0,   "Saturation",                  nullptr,                           TagFormat::None},
    {0x0020, "Contrast",             KivTypeULong, 0,     0,   0,   "Contrast",                    nullptr,                           TagFormat::None},
    {0x0021, "Sharpness",            KivTypeULong, 0,     0,   0,   "Sharpness",                   &kTextsFromExiv2,                  TagFormat::None},
    {0x0022, "SubjectProgram",       KivTypeULong, 0,     0,   0,   "Subject program",             &kTextsFromExiv2,                  TagFormat::None},
    {0x0023, "FlashExposureComp",    KivTypeULong, 0,     0,   0,   "Flash exposure compensation", nullptr,                           TagFormat::None},
    {0x0024, "ISOSpeed",             KivTypeULong, 0,     0,   0,   "ISO speed setting",           &kTextsFromExiv2,                  TagFormat::None},
    {0x0025, "MinoltaModel",         KivTypeULong, 0,     0,   0,   "Camera model",                &kTextsFromExiv2,                  TagFormat::None},
    {0x0026, "IntervalMode",         KivTypeULong, 0,     0,   0,   "Interval mode",               &kTextsFromExiv2,                  TagFormat::None},
    {0x0027, "FolderName",           KivTypeULong, 0,     0,   0,   "Folder name",                 &kTextsFromExiv2,                  TagFormat::None},
    {0x0028, "ColorMode",            KivTypeULong, 0,     0,   0,   "Colour mode",                 &kTextsFromExiv2,                  TagFormat::None},
    {0x0029, "ColorFilter",          KivTypeULong, 0,     0,   0,   "Colour filter",               nullptr,                           TagFormat::None},
    {0x002A, "BWFilter",             KivTypeULong, 0,     0,   0,   "Black-and-white filter",      nullptr,                           TagFormat::None},
    {0x002B, "InternalFlash",        KivTypeULong, 0,     0,   0,   "Internal flash",              &kTextsFromExiv2,                  TagFormat::None},
    {0x002C, "Brightness",           KivTypeULong, 0,     0,   0,   "Brightness",                  nullptr,                           TagFormat::None},
    {0x002D, "SpotFocusPointX",      KivTypeULong, 0,     0,   0,   "Horizontal spot focus point", nullptr,                           TagFormat::None},
    {0x002E, "SpotFocusPointY",      KivTypeULong, 0,     0,   0,   "Vertical spot focus point",   nullptr,                           TagFormat::None},
    {0x002F, "WideFocusZone",        KivTypeULong, 0,     0,   0,   "Wide focus zone",             &kTextsFromExiv2,                  TagFormat::None},
    {0x0030, "FocusMode",            KivTypeULong, 0,     0,   0,   "Focus mode",                  &kTextsFromExiv2,                  TagFormat::None},
    {0x0031, "FocusArea",            KivTypeULong, 0,     0,   0,   "Focus area",                  &kTextsFromExiv2,                  TagFormat::None},
    {0x0032, "DECPosition",          KivTypeULong, 0,     0,   0,   "DEC switch position",         &kTextsFromExiv2,                  TagFormat::None},
    {0x0033, "ColorProfile",         KivTypeULong, 0,     0,   0,   "Colour profile",              &kTextsFromExiv2,                  TagFormat::None},
    {0x0034, "DataImprint",          KivTypeULong, 0,     0,   0,   "Data imprint",                &kTextsFromExiv2,                  TagFormat::None},
    {0x003F, "FlashMetering",        KivTypeULong, 0,     0,   0,   "Flash metering",              &kMinoltaNewCSFlashMeteringValues, TagFormat::None},
};
// clang-format on

} // namespace

// A const object at namespace scope has internal linkage unless it was declared extern before. The
// declarations in ExifMakerNoteGroupTables.h give these five definitions external linkage; without
// them the definitions would be private to this file and a use elsewhere would not link. The row
// arrays stay private in the unnamed namespace, so other files reach them through the group
// objects.
const TagGroupTable kExifMinoltaMNGroup = MakeGroupTable(19, "MinoltaMN", kMinoltaMNRows);
// The first argument is the group id and has to agree with the number beside the declaration in
// the header. kExifMakerNoteGroups runs by id and starts at 12, so a group belongs at index id -
// 12: this one at 20 - 12 = 8, straight after MinoltaMN at 7.
const TagGroupTable kExifMinolta5DCSGroup = MakeGroupTable(20, "Minolta5DCS", kMinolta5DCSRows);
// Id, name and rows must be kept together by hand. The settings tables share the element type
// TagRow, so passing kMinolta5DCSRows here would compile and the asserts above would still hold,
// but entry 0x000E of a 7D file would then be looked up as WhiteBalance instead of FocusMode.
const TagGroupTable kExifMinolta7DCSGroup = MakeGroupTable(21, "Minolta7DCS", kMinolta7DCSRows);
// The fields are filled in directly because there is no row array to hand to MakeGroupTable, and
// C++ does not allow an array of length zero. They are the id, the name, the pointer to the rows
// and the row count. With a null pointer and a count of 0, a loop bounded by the count does
// nothing; code that reads a first row without looking at the count would dereference null.
const TagGroupTable kExifMinoltaOldCSGroup = {22, "MinoltaOldCS", nullptr, 0};
// Id 23 relies on the empty group 22 keeping its place. If that group were dropped from
// kExifMakerNoteGroups, this one would move from index 11 to 10, and the array, still declared
// with 39 elements, would be filled by 38 pointers; std::array sets an element without an
// initialiser to null, so the last entry would be a null pointer.
const TagGroupTable kExifMinoltaNewCSGroup = MakeGroupTable(23, "MinoltaNewCS", kMinoltaNewCSRows);

} // namespace KIVLib
