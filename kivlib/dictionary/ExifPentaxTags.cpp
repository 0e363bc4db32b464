// The Pentax maker-note group.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
// Size (0x0009)
constexpr TagEnumText kPentaxMNSizeTexts[] = {
    {1, "FulL"},
};
// The constexpr here forces MakeEnumList to run at compile time, and the result has static
// storage, so the Size row further down can hold its address as a constant. That fixes the order
// of the file: text array first, then the list built from it, then the rows that point to the
// list. The array has a single entry, so 1 is the one value with a text, and a file that stores 0
// or 2 finds no match in this list. A new size needs just another entry in the array, since the
// call names no count.
constexpr TagEnumList kPentaxMNSizeValues = MakeEnumList(kPentaxMNSizeTexts);

// ImageProcessing (0x0032)
constexpr TagEnumText kPentaxMNImageProcessingTexts[] = {
    {0, "Unprocessed"},
    {4, "Digital Filter"},
    {33554432, "Cropped"},
    {67108864, "Color Filter"},
};
// The two large keys are single high bits of a four-byte number: 33554432 is 0x02000000 and
// 67108864 is 0x04000000. They do not fit in 16 bits, so the value field of TagEnumText has to
// stay wider than that; with a 16-bit field these braces would be a narrowing error and would not
// compile. The keys are whole values, not masks to be combined: a stored 0x06000000 has both bits
// set but equals no entry. The row that uses this list has type KivTypeUndefined, so its data is
// declared as raw bytes and not as an integer.
constexpr TagEnumList kPentaxMNImageProcessingValues = MakeEnumList(kPentaxMNImageProcessingTexts);

constexpr TagRow kPentaxMNRows[] = {
//   id      name                         type              flags  min  max  description                                           values                           format
    {0x0000, "Version",                   KivTypeUndefined, 0,     0,   0,   "Maker-note version",                                 nullptr,                         TagFormat::None},
    {0x0001, "Mode",                      KivTypeUShort,    0,     0,   0,   "Shooting mode",                                      &kTextsFromExiv2,                TagFormat::None},
    {0x0002, "PreviewResolution",         KivTypeUndefined, 0,     0,   0,   "Resolution of the preview image",                    nullptr,                         TagFormat::None},
    {0x0003, "PreviewLength",             KivTypeUndefined, 0,     0,   0,   "Length of the preview image",                        nullptr,                         TagFormat::None},
    {0x0004, "PreviewOffset",             KivTypeUndefined, 0,     0,   0,   "Offset of the preview image",                        nullptr,                         TagFormat::None},
    {0x0005, "ModelID",                   KivTypeUShort,    0,     0,   0,   "Camera model",                                       &kTextsFromExiv2,                TagFormat::None},
    {0x0006, "Date",                      KivTypeUndefined, 0,     0,   0,   "Date of the shot",                                   nullptr,                         TagFormat::None},
    {0x0007, "Time",                      KivTypeUndefined, 0,     0,   0,   "Time of the shot",                                   nullptr,                         TagFormat::None},
    {0x0008, "Quality",                   KivTypeUShort,    0,     0,   0,   "Image quality",                                      &kTextsFromExiv2,                TagFormat::None},
    {0x0009, "Size",                      KivTypeUShort,    0,     0,   0,   "Image size",                                         &kPentaxMNSizeValues,            TagFormat::None},
    {0x000C, "Flash",                     KivTypeUShort,    0,     0,   0,   "Flash mode",                                         &kTextsFromExiv2,                TagFormat::None},
    {0x000D, "Focus",                     KivTypeUShort,    0,     0,   0,   "Focus mode",                                         &kTextsFromExiv2,                TagFormat::None},
    {0x000E, "AFPoint",                   KivTypeUShort,    0,     0,   0,   "Selected AF point",                                  &kTextsFromExiv2,                TagFormat::None},
    {0x0012, "ExposureTime",              KivTypeULong,     0,     0,   0,   "Exposure time",                                      nullptr,                         TagFormat::None},
    {0x0013, "FNumber",                   KivTypeULong,     0,     0,   0,   "F-number",                                           nullptr,                         TagFormat::None},
    {0x0014, "ISO",                       KivTypeUShort,    0,     0,   0,   "ISO speed",                                          &kTextsFromExiv2,                TagFormat::None},
    {0x0016, "ExposureCompensation",      KivTypeULong,     0,     0,   0,   "Exposure compensation",                              nullptr,                         TagFormat::None},
    {0x0017, "MeteringMode",              KivTypeUShort,    0,     0,   0,   "Metering mode",                                      &kTextsFromExiv2,                TagFormat::None},
    {0x0018, "AutoBracketing",            KivTypeUndefined, 0,     0,   0,   "Auto bracketing",                                    nullptr,                         TagFormat::None},
    {0x0019, "WhiteBallance",             KivTypeUShort,    0,     0,   0,   "White balance",                                      &kTextsFromExiv2,                TagFormat::None},
    {0x001A, "WhiteBallanceMode",         KivTypeUShort,    0,     0,   0,   "White balance mode",                                 &kTextsFromExiv2,                TagFormat::None},
    {0x001D, "FocalLength",               KivTypeUndefined, 0,     0,   0,   "Focal length",                                       nullptr,                         TagFormat::None},
    {0x001F, "Saturation",                KivTypeUShort,    0,     0,   0,   "Saturation",                                         &kTextsFromExiv2,                TagFormat::None},
    {0x0020, "Contrast",                  KivTypeUShort,    0,     0,   0,   "Contrast",                                           &kTextsFromExiv2,                TagFormat::None},
    {0x0021, "Sharpness",                 KivTypeUShort,    0,     0,   0,   "Sharpness",                                          &kTextsFromExiv2,                TagFormat::None},
    {0x0022, "Location",                  KivTypeUShort,    0,     0,   0,   "Home town or destination",                           &kTextsFromExiv2,                TagFormat::None},
    {0x0023, "Hometown",                  KivTypeUShort,    0,     0,   0,   "Home town",                                          &kTextsFromExiv2,                TagFormat::None},
    {0x0024, "Destination",               KivTypeUShort,    0,     0,   0,   "Destination",                                        &kTextsFromExiv2,                TagFormat::None},
    {0x0025, "HometownDST",               KivTypeUShort,    0,     0,   0,   "Daylight saving time at home",                       &kTextsFromExiv2,                TagFormat::None},
    {0x0026, "DestinationDST",            KivTypeUShort,    0,     0,   0,   "Daylight saving time at the destination",            &kTextsFromExiv2,                TagFormat::None},
    {0x0027, "DSPFirmwareVersion",        KivTypeByte,      0,     0,   0,   "DSP firmware version",                               nullptr,                         TagFormat::None},
    {0x0028, "CPUFirmwareVersion",        KivTypeByte,      0,     0,   0,   "CPU firmware version",                               nullptr,                         TagFormat::None},
    {0x0029, "Frame number",              KivTypeUndefined, 0,     0,   0,   "Frame number",                                       nullptr,                         TagFormat::None},
    {0x002D, "EffectiveLV",               KivTypeUShort,    0,     0,   0,   "Effective light value",                              nullptr,                         TagFormat::None},
    {0x0033, "PictureMode",               KivTypeUndefined, 0,     0,   0,   "Picture mode",                                       &kTextsFromExiv2,                TagFormat::None},
    {0x0034, "DriveMode",                 KivTypeUndefined, 0,     0,   0,   "Drive mode",                                         &kTextsFromExiv2,                TagFormat::None},
    {0x0032, "ImageProcessing",           KivTypeUndefined, 0,     0,   0,   "Image processing",                                   &kPentaxMNImageProcessingValues, TagFormat::None},
    {0x0037, "ColorSpace",                KivTypeUShort,    0,     0,   0,   "Colour space",                                       &kTextsFromExiv2,                TagFormat::None},
    {0x003E, "PreviewImageBorders",       KivTypeByte,      0,     0,   0,   "Borders of the preview image",                       nullptr,                         TagFormat::None},
    {0x003F, "LensType",                  KivTypeByte,      0,     0,   0,   "Lens type",                                          &kTextsFromExiv2,                TagFormat::None},
    {0x0040, "SensitivityAdjust",         KivTypeULong,     0,     0,   0,   "Sensitivity adjustment",                             nullptr,                         TagFormat::None},
    {0x0041, "DigitalFilter",             KivTypeUShort,    0,     0,   0,   "Digital filter",                                     &kTextsFromExiv2,                TagFormat::None},
    {0x0047, "Temperature",               KivTypeSLong,     0,     0,   0,   "Camera temperature",                                 nullptr,                         TagFormat::None},
    {0x0048, "AELock",                    KivTypeUShort,    0,     0,   0,   "Auto-exposure lock",                                 &kTextsFromExiv2,                TagFormat::None},
    {0x0049, "NoiseReduction",            KivTypeUShort,    0,     0,   0,   "Noise reduction",                                    &kTextsFromExiv2,                TagFormat::None},
    {0x004D, "FlashExposureCompensation", KivTypeULong,     0,     0,   0,   "Flash exposure compensation",                        nullptr,                         TagFormat::None},
    {0x004F, "ImageTone",                 KivTypeUShort,    0,     0,   0,   "Image tone",                                         &kTextsFromExiv2,                TagFormat::None},
    {0x0050, "ColorTemperature",          KivTypeUShort,    0,     0,   0,   "Colour temperature",                                 nullptr,                         TagFormat::None},
    {0x005C, "ShakeReduction",            KivTypeUndefined, 0,     0,   0,   "Shake reduction",                                    nullptr,                         TagFormat::None},
    {0x005D, "ShutterCount",              KivTypeSLong,     0,     0,   0,   "Number of shutter releases",                         nullptr,                         TagFormat::None},
    {0x0069, "DynamicRangeExpansion",     KivTypeUndefined, 0,     0,   0,   "Dynamic range expansion",                            &kTextsFromExiv2,                TagFormat::None},
    {0x0071, "HighISONoiseReduction",     KivTypeUShort,    0,     0,   0,   "High-ISO noise reduction",                           &kTextsFromExiv2,                TagFormat::None},
    {0x0200, "BlackPoint",                KivTypeUndefined, 0,     0,   0,   "Black point",                                        nullptr,                         TagFormat::None},
    {0x0201, "WhitePoint",                KivTypeUndefined, 0,     0,   0,   "White point",                                        nullptr,                         TagFormat::None},
    {0x0205, "ShotInfo",                  KivTypeUndefined, 0,     0,   0,   "Shot information",                                   nullptr,                         TagFormat::None},
    {0x0206, "AEInfo",                    KivTypeUndefined, 0,     0,   0,   "Auto-exposure information",                          nullptr,                         TagFormat::None},
    {0x0207, "LensInfo",                  KivTypeUndefined, 0,     0,   0,   "Lens information",                                   nullptr,                         TagFormat::None},
    {0x0208, "FlashInfo",                 KivTypeUndefined, 0,     0,   0,   "Flash information",                                  nullptr,                         TagFormat::None},
    {0x0209, "AEMeteringSegments",        KivTypeUndefined, 0,     0,   0,   "Auto-exposure metering segments",                    nullptr,                         TagFormat::None},
    {0x020A, "FlashADump",                KivTypeUndefined, 0,     0,   0,   "First flash data dump",                              nullptr,                         TagFormat::None},
    {0x020B, "FlashBDump",                KivTypeUndefined, 0,     0,   0,   "Second flash data dump",                             nullptr,                         TagFormat::None},
    {0x020D, "WB_RGGBLevelsDaylight",     KivTypeUndefined, 0,     0,   0,   "White-balance levels for daylight",                  nullptr,                         TagFormat::None},
    {0x020E, "WB_RGGBLevelsShade",        KivTypeUndefined, 0,     0,   0,   "White-balance levels for shade",                     nullptr,                         TagFormat::None},
    {0x020F, "WB_RGGBLevelsCloudy",       KivTypeUndefined, 0,     0,   0,   "White-balance levels for cloudy light",              nullptr,                         TagFormat::None},
    {0x0210, "WB_RGGBLevelsTungsten",     KivTypeUndefined, 0,     0,   0,   "White-balance levels for tungsten light",            nullptr,                         TagFormat::None},
    {0x0211, "WB_RGGBLevelsFluorescentD", KivTypeUndefined, 0,     0,   0,   "White-balance levels for daylight fluorescent",      nullptr,                         TagFormat::None},
    {0x0212, "WB_RGGBLevelsFluorescentN", KivTypeUndefined, 0,     0,   0,   "White-balance levels for neutral white fluorescent", nullptr,                         TagFormat::None},
    {0x0213, "WB_RGGBLevelsFluorescentW", KivTypeUndefined, 0,     0,   0,   "White-balance levels for white fluorescent",         nullptr,                         TagFormat::None},
    {0x0214, "WB_RGGBLevelsFlash",        KivTypeUndefined, 0,     0,   0,   "White-balance levels for flash",                     nullptr,                         TagFormat::None},
    {0x0215, "CameraInfo",                KivTypeUndefined, 0,     0,   0,   "Camera information",                                 nullptr,                         TagFormat::None},
    {0x0216, "BatteryInfo",               KivTypeUndefined, 0,     0,   0,   "Battery information",                                nullptr,                         TagFormat::None},
    {0x021F, "AFInfo",                    KivTypeUndefined, 0,     0,   0,   "AF information",                                     nullptr,                         TagFormat::None},
    {0x0222, "ColorInfo",                 KivTypeUndefined, 0,     0,   0,   "Colour information",                                 nullptr,                         TagFormat::None},
};
// clang-format on

} // namespace

// The rows and lists above sit in an unnamed namespace and have internal linkage, so other source
// files reach them through this object and not by name. A const object at namespace scope is
// internal as well unless an earlier declaration makes it extern, so the declaration seen before
// this line decides whether others can link to it. The whole array is passed with no separate
// count, so new rows need no change here. Tag names are not unique across groups: FNumber is
// 0x0013 with type KivTypeULong here but 0x829D with KivTypeURational in the Photo group, so a
// name needs its group beside it.
const TagGroupTable kExifPentaxMNGroup = MakeGroupTable(48, "PentaxMN", kPentaxMNRows);

} // namespace KIVLib
