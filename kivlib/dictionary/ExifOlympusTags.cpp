// The Olympus maker-note groups: the maker-note IFD, its second format, and the sub-IFDs of
// equipment, camera settings, raw development, image processing, focus and raw information.
#include <iterator>

#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kOlympusMNRows[] = {
//   id      name                    type              flags  min  max  description                                 values            format
    {0x0100, "ThumbnailImage",       KivTypeUndefined, 0,     0,   0,   "Embedded thumbnail image",                 nullptr,          TagFormat::None},
    {0x0200, "SpecialMode",          KivTypeULong,     0,     0,   0,   "Picture-taking mode",                      nullptr,          TagFormat::None},
    {0x0201, "Quality",              KivTypeUShort,    0,     0,   0,   "Image quality",                            &kTextsFromExiv2, TagFormat::None},
    {0x0202, "Macro",                KivTypeUShort,    0,     0,   0,   "Macro mode",                               &kTextsFromExiv2, TagFormat::None},
    {0x0203, "BWMode",               KivTypeUShort,    0,     0,   0,   "Black-and-white mode",                     &kTextsFromExiv2, TagFormat::None},
    {0x0204, "DigitalZoom",          KivTypeURational, 0,     0,   0,   "Digital zoom ratio",                       nullptr,          TagFormat::None},
    {0x0205, "FocalPlaneDiagonal",   KivTypeURational, 0,     0,   0,   "Diagonal of the focal plane",              nullptr,          TagFormat::None},
    {0x0206, "LensDistortionParams", KivTypeSLong,     0,     0,   0,   "Lens distortion parameters",               nullptr,          TagFormat::None},
    {0x0207, "FirmwareVersion",      KivTypeAscii,     0,     0,   0,   "Firmware version",                         nullptr,          TagFormat::None},
    {0x0208, "PictureInfo",          KivTypeAscii,     0,     0,   0,   "Picture information text",                 nullptr,          TagFormat::None},
    {0x0209, "CameraID",             KivTypeUndefined, 0,     0,   0,   "Camera identifier",                        nullptr,          TagFormat::None},
    {0x0300, "PreCaptureFrames",     KivTypeUShort,    0,     0,   0,   "Pre-capture frames",                       nullptr,          TagFormat::None},
    {0x0301, "0x0301",               KivTypeURational, 0,     0,   0,   "White board",                              nullptr,          TagFormat::None},
    {0x0302, "OneTouchWB",           KivTypeUShort,    0,     0,   0,   "One-touch white balance",                  &kTextsFromExiv2, TagFormat::None},
    {0x0303, "0x0303",               KivTypeUShort,    0,     0,   0,   "White balance bracket",                    nullptr,          TagFormat::None},
    {0x0304, "0x0304",               KivTypeUShort,    0,     0,   0,   "White balance bias",                       nullptr,          TagFormat::None},
    {0x0404, "SerialNumber",         KivTypeAscii,     0,     0,   0,   "Camera serial number",                     nullptr,          TagFormat::None},
    {0x0E00, "PrintIM",              KivTypeUndefined, 0,     0,   0,   "Print Image Matching data",                nullptr,          TagFormat::None},
    {0x0F00, "DataDump1",            KivTypeUndefined, 0,     0,   0,   "First data dump",                          nullptr,          TagFormat::None},
    {0x0F01, "DataDump2",            KivTypeUndefined, 0,     0,   0,   "Second data dump",                         nullptr,          TagFormat::None},
    {0x1000, "ShutterSpeed",         KivTypeSRational, 0,     0,   0,   "Shutter speed",                            nullptr,          TagFormat::None},
    {0x1001, "ISOSpeed",             KivTypeSRational, 0,     0,   0,   "ISO speed",                                nullptr,          TagFormat::None},
    {0x1002, "ApertureValue",        KivTypeSRational, 0,     0,   0,   "Aperture",                                 nullptr,          TagFormat::None},
    {0x1003, "Brightness",           KivTypeSRational, 0,     0,   0,   "Brightness",                               nullptr,          TagFormat::None},
    {0x1004, "FlashMode",            KivTypeUShort,    0,     0,   0,   "Flash mode",                               &kTextsFromExiv2, TagFormat::None},
    {0x1005, "FlashDevice",          KivTypeUShort,    0,     0,   0,   "Flash device",                             &kTextsFromExiv2, TagFormat::None},
    {0x1006, "Bracket",              KivTypeSRational, 0,     0,   0,   "Bracketing",                               nullptr,          TagFormat::None},
    {0x1007, "SensorTemperature",    KivTypeUShort,    0,     0,   0,   "Sensor temperature",                       nullptr,          TagFormat::None},
    {0x1008, "LensTemperature",      KivTypeUShort,    0,     0,   0,   "Lens temperature",                         nullptr,          TagFormat::None},
    {0x1009, "0x1009",               KivTypeUShort,    0,     0,   0,   "Light condition",                          nullptr,          TagFormat::None},
    {0x100A, "0x100a",               KivTypeUShort,    0,     0,   0,   "Focus range",                              nullptr,          TagFormat::None},
    {0x100B, "FocusMode",            KivTypeUShort,    0,     0,   0,   "Focus mode",                               &kTextsFromExiv2, TagFormat::None},
    {0x100C, "FocusDistance",        KivTypeURational, 0,     0,   0,   "Manual focus distance",                    nullptr,          TagFormat::None},
    {0x100D, "Zoom",                 KivTypeUShort,    0,     0,   0,   "Zoom step",                                nullptr,          TagFormat::None},
    {0x100E, "MacroFocus",           KivTypeUShort,    0,     0,   0,   "Macro focus step",                         nullptr,          TagFormat::None},
    {0x100F, "SharpnessFactor",      KivTypeUShort,    0,     0,   0,   "Sharpness factor",                         &kTextsFromExiv2, TagFormat::None},
    {0x1010, "FlashChargeLevel",     KivTypeUShort,    0,     0,   0,   "Flash charge level",                       nullptr,          TagFormat::None},
    {0x1011, "ColorMatrix",          KivTypeUShort,    0,     0,   0,   "Colour matrix",                            nullptr,          TagFormat::None},
    {0x1012, "BlackLevel",           KivTypeUShort,    0,     0,   0,   "Black level",                              nullptr,          TagFormat::None},
    {0x1013, "0x1013",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1014, "0x1014",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1015, "WhiteBalance",         KivTypeUShort,    0,     0,   0,   "White balance",                            nullptr,          TagFormat::None},
    {0x1016, "0x1016",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1017, "RedBalance",           KivTypeUShort,    0,     0,   0,   "Red balance",                              nullptr,          TagFormat::None},
    {0x1018, "BlueBalance",          KivTypeUShort,    0,     0,   0,   "Blue balance",                             nullptr,          TagFormat::None},
    {0x1019, "0x1019",               KivTypeUShort,    0,     0,   0,   "Colour matrix number",                     nullptr,          TagFormat::None},
    {0x101A, "SerialNumber2",        KivTypeAscii,     0,     0,   0,   "Second serial number",                     nullptr,          TagFormat::None},
    {0x101B, "0x101b",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x101C, "0x101c",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x101D, "0x101d",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x101E, "0x101e",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x101F, "0x101f",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1020, "0x1020",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1021, "0x1021",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1022, "0x1022",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1023, "FlashBias",            KivTypeSRational, 0,     0,   0,   "Flash exposure bias",                      nullptr,          TagFormat::None},
    {0x1024, "0x1024",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1025, "0x1025",               KivTypeSRational, 0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1026, "ExternalFlashBounce",  KivTypeUShort,    0,     0,   0,   "External flash bounce",                    &kTextsFromExiv2, TagFormat::None},
    {0x1027, "ExternalFlashZoom",    KivTypeUShort,    0,     0,   0,   "External flash zoom",                      nullptr,          TagFormat::None},
    {0x1028, "ExternalFlashMode",    KivTypeUShort,    0,     0,   0,   "External flash mode",                      nullptr,          TagFormat::None},
    {0x1029, "Contrast",             KivTypeUShort,    0,     0,   0,   "Contrast",                                 &kTextsFromExiv2, TagFormat::None},
    {0x1030, "0x1030",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1031, "0x1031",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1032, "0x1032",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x1033, "0x1033",               KivTypeULong,     0,     0,   0,   "Undocumented entry",                       nullptr,          TagFormat::None},
    {0x102B, "ColorControl",         KivTypeUShort,    0,     0,   0,   "Colour control",                           nullptr,          TagFormat::None},
    {0x102C, "ValidBits",            KivTypeUShort,    0,     0,   0,   "Valid bits per pixel",                     nullptr,          TagFormat::None},
    {0x102D, "CoringFilter",         KivTypeUShort,    0,     0,   0,   "Coring filter",                            nullptr,          TagFormat::None},
    {0x102E, "ImageWidth",           KivTypeULong,     0,     0,   0,   "Image width",                              nullptr,          TagFormat::None},
    {0x102F, "ImageHeight",          KivTypeULong,     0,     0,   0,   "Image height",                             nullptr,          TagFormat::None},
    {0x1034, "CompressionRatio",     KivTypeURational, 0,     0,   0,   "Compression ratio",                        nullptr,          TagFormat::None},
    {0x1035, "Thumbnail",            KivTypeULong,     0,     0,   0,   "Whether a preview image is embedded",      &kTextsFromExiv2, TagFormat::None},
    {0x1036, "ThumbnailOffset",      KivTypeULong,     0,     0,   0,   "Offset of the preview image",              nullptr,          TagFormat::None},
    {0x1037, "ThumbnailLength",      KivTypeULong,     0,     0,   0,   "Length of the preview image",              nullptr,          TagFormat::None},
    {0x1039, "CCDScanMode",          KivTypeUShort,    0,     0,   0,   "CCD scan mode",                            &kTextsFromExiv2, TagFormat::None},
    {0x103A, "NoiseReduction",       KivTypeUShort,    0,     0,   0,   "Noise reduction",                          &kTextsFromExiv2, TagFormat::None},
    {0x103B, "InfinityLensStep",     KivTypeUShort,    0,     0,   0,   "Lens step at infinity",                    nullptr,          TagFormat::None},
    {0x103C, "NearLensStep",         KivTypeUShort,    0,     0,   0,   "Lens step at the near limit",              nullptr,          TagFormat::None},
    {0x2010, "Equipment",            KivTypeULong,     0,     0,   0,   "Offset of the equipment IFD",              nullptr,          TagFormat::None},
    {0x2020, "CameraSettings",       KivTypeULong,     0,     0,   0,   "Offset of the camera settings IFD",        nullptr,          TagFormat::None},
    {0x2030, "RawDevelopment",       KivTypeULong,     0,     0,   0,   "Offset of the raw development IFD",        nullptr,          TagFormat::None},
    {0x2031, "RawDevelopment2",      KivTypeULong,     0,     0,   0,   "Offset of the second raw development IFD", nullptr,          TagFormat::None},
    {0x2040, "ImageProcessing",      KivTypeULong,     0,     0,   0,   "Offset of the image processing IFD",       nullptr,          TagFormat::None},
    {0x2050, "FocusInfo",            KivTypeULong,     0,     0,   0,   "Offset of the focus information IFD",      nullptr,          TagFormat::None},
    {0x3000, "RawInfo",              KivTypeULong,     0,     0,   0,   "Offset of the raw information IFD",        nullptr,          TagFormat::None},
};
// std::size takes the row count from the type of the array, so this test runs while compiling and
// costs nothing at run time. A row added or lost by accident stops the build: with one extra row
// the test reads 87 == 86. It sees the number of rows and nothing more, so replacing one row by
// another, or giving two rows the same id, still passes. Change the number in the same edit that
// adds or removes a row.
static_assert(std::size(kOlympusMNRows) == 86);

constexpr TagRow kOlympusCsMNRows[] = {
//   id      name                       type              flags  min  max  description                            values            format
    {0x0000, "CameraSettingsVersion",   KivTypeUndefined, 0,     0,   0,   "Camera settings version",             nullptr,          TagFormat::None},
    {0x0100, "PreviewImageValid",       KivTypeULong,     0,     0,   0,   "Whether the preview image is valid",  &kTextsFromExiv2, TagFormat::None},
    {0x0101, "PreviewImageStart",       KivTypeULong,     0,     0,   0,   "Start of the preview image",          nullptr,          TagFormat::None},
    {0x0102, "PreviewImageLength",      KivTypeULong,     0,     0,   0,   "Length of the preview image",         nullptr,          TagFormat::None},
    {0x0200, "ExposureMode",            KivTypeUShort,    0,     0,   0,   "Exposure mode",                       &kTextsFromExiv2, TagFormat::None},
    {0x0201, "AELock",                  KivTypeUShort,    0,     0,   0,   "Auto-exposure lock",                  &kTextsFromExiv2, TagFormat::None},
    {0x0202, "MeteringMode",            KivTypeUShort,    0,     0,   0,   "Metering mode",                       &kTextsFromExiv2, TagFormat::None},
    {0x0300, "MacroMode",               KivTypeUShort,    0,     0,   0,   "Macro mode",                          &kTextsFromExiv2, TagFormat::None},
    {0x0301, "FocusMode",               KivTypeUShort,    0,     0,   0,   "Focus mode",                          &kTextsFromExiv2, TagFormat::None},
    {0x0302, "FocusProcess",            KivTypeUShort,    0,     0,   0,   "Focus process",                       &kTextsFromExiv2, TagFormat::None},
    {0x0303, "AFSearch",                KivTypeUShort,    0,     0,   0,   "AF search",                           &kTextsFromExiv2, TagFormat::None},
    {0x0304, "AFAreas",                 KivTypeULong,     0,     0,   0,   "AF areas",                            nullptr,          TagFormat::None},
    {0x0400, "FlashMode",               KivTypeUShort,    0,     0,   0,   "Flash mode",                          &kTextsFromExiv2, TagFormat::None},
    {0x0401, "FlashExposureComp",       KivTypeSRational, 0,     0,   0,   "Flash exposure compensation",         nullptr,          TagFormat::None},
    {0x0500, "WhiteBalance",            KivTypeUShort,    0,     0,   0,   "White balance",                       &kTextsFromExiv2, TagFormat::None},
    {0x0501, "WhiteBalanceTemperature", KivTypeUShort,    0,     0,   0,   "White balance temperature",           nullptr,          TagFormat::None},
    {0x0502, "WhiteBalanceBracket",     KivTypeSLong,     0,     0,   0,   "White balance bracket",               nullptr,          TagFormat::None},
    {0x0503, "CustomSaturation",        KivTypeSLong,     0,     0,   0,   "Custom saturation",                   nullptr,          TagFormat::None},
    {0x0504, "ModifiedSaturation",      KivTypeUShort,    0,     0,   0,   "Modified saturation",                 &kTextsFromExiv2, TagFormat::None},
    {0x0505, "ContrastSetting",         KivTypeUShort,    0,     0,   0,   "Contrast setting",                    nullptr,          TagFormat::None},
    {0x0506, "SharpnessSetting",        KivTypeUShort,    0,     0,   0,   "Sharpness setting",                   nullptr,          TagFormat::None},
    {0x0507, "ColorSpace",              KivTypeUShort,    0,     0,   0,   "Colour space",                        &kTextsFromExiv2, TagFormat::None},
    {0x0509, "SceneMode",               KivTypeUShort,    0,     0,   0,   "Scene mode",                          &kTextsFromExiv2, TagFormat::None},
    {0x050A, "NoiseReduction",          KivTypeUShort,    0,     0,   0,   "Noise reduction",                     &kTextsFromExiv2, TagFormat::None},
    {0x050B, "DistortionCorrection",    KivTypeUShort,    0,     0,   0,   "Distortion correction",               &kTextsFromExiv2, TagFormat::None},
    {0x050C, "ShadingCompensation",     KivTypeUShort,    0,     0,   0,   "Shading compensation",                &kTextsFromExiv2, TagFormat::None},
    {0x050D, "CompressionFactor",       KivTypeURational, 0,     0,   0,   "Compression factor",                  nullptr,          TagFormat::None},
    {0x050F, "Gradation",               KivTypeUShort,    0,     0,   0,   "Gradation",                           nullptr,          TagFormat::None},
    {0x0520, "PictureMode",             KivTypeUShort,    0,     0,   0,   "Picture mode",                        &kTextsFromExiv2, TagFormat::None},
    {0x0521, "PictureModeSaturation",   KivTypeUShort,    0,     0,   0,   "Picture mode saturation",             nullptr,          TagFormat::None},
    {0x0522, "PictureModeHue",          KivTypeUShort,    0,     0,   0,   "Picture mode hue",                    nullptr,          TagFormat::None},
    {0x0523, "PictureModeContrast",     KivTypeUShort,    0,     0,   0,   "Picture mode contrast",               nullptr,          TagFormat::None},
    {0x0524, "PictureModeSharpness",    KivTypeUShort,    0,     0,   0,   "Picture mode sharpness",              nullptr,          TagFormat::None},
    {0x0525, "PictureModeBWFilter",     KivTypeUShort,    0,     0,   0,   "Picture mode black-and-white filter", &kTextsFromExiv2, TagFormat::None},
    {0x0526, "PictureModeTone",         KivTypeUShort,    0,     0,   0,   "Picture mode tone",                   &kTextsFromExiv2, TagFormat::None},
    {0x0527, "NoiseFilter",             KivTypeSLong,     0,     0,   0,   "Noise filter",                        nullptr,          TagFormat::None},
    {0x0600, "DriveMode",               KivTypeUShort,    0,     0,   0,   "Drive mode",                          nullptr,          TagFormat::None},
    {0x0601, "PanoramaMode",            KivTypeUShort,    0,     0,   0,   "Panorama mode",                       nullptr,          TagFormat::None},
    {0x0603, "Quality",                 KivTypeUShort,    0,     0,   0,   "Image quality",                       &kTextsFromExiv2, TagFormat::None},
    {0x0900, "ManometerPressure",       KivTypeUShort,    0,     0,   0,   "Manometer pressure",                  nullptr,          TagFormat::None},
    {0x0901, "ManometerReading",        KivTypeUShort,    0,     0,   0,   "Manometer reading",                   nullptr,          TagFormat::None},
    {0x0902, "ExtendedWBDetect",        KivTypeUShort,    0,     0,   0,   "Extended white-balance detection",    &kTextsFromExiv2, TagFormat::None},
};
// The total can be recounted by the high byte of the id: 1 row in 0x00, 3 in 0x01, 3 in 0x02, 5 in
// 0x03, 2 in 0x04, 22 in 0x05, 3 in 0x06 and 3 in 0x09, which makes 42. Ids have gaps, for example
// there is no 0x0508, 0x050E or 0x0602, so an id cannot be turned into an array index by
// subtraction; the rows have to be searched.
static_assert(std::size(kOlympusCsMNRows) == 42);

// LensType and Extender are typed KivTypeByte, the two rows in these tables that use that type,
// while the matching serial numbers are text and the firmware versions are KivTypeULong. Aperture
// and focal length limits are KivTypeUShort, a whole-number type, so a reader of these rows gets
// an integer and not a fraction. FocalPlaneDiagonal repeats the name and the KivTypeURational type
// of 0x0205 in kOlympusMNRows under a different id, 0x0103. FlashType and FlashModel alone have a
// values pointer here.
constexpr TagRow kOlympusEqMNRows[] = {
//   id      name                         type              flags  min  max  description                                      values            format
    {0x0000, "EquipmentVersion",          KivTypeUndefined, 0,     0,   0,   "Equipment version",                             nullptr,          TagFormat::None},
    {0x0100, "CameraType",                KivTypeAscii,     0,     0,   0,   "Kind of camera",                                nullptr,          TagFormat::None},
    {0x0101, "SerialNumber",              KivTypeAscii,     0,     0,   0,   "Camera serial number",                          nullptr,          TagFormat::None},
    {0x0102, "InternalSerialNumber",      KivTypeAscii,     0,     0,   0,   "Internal serial number",                        nullptr,          TagFormat::None},
    {0x0103, "FocalPlaneDiagonal",        KivTypeURational, 0,     0,   0,   "Diagonal of the focal plane",                   nullptr,          TagFormat::None},
    {0x0104, "BodyFirmwareVersion",       KivTypeULong,     0,     0,   0,   "Body firmware version",                         nullptr,          TagFormat::None},
    {0x0201, "LensType",                  KivTypeByte,      0,     0,   0,   "Lens type",                                     nullptr,          TagFormat::None},
    {0x0202, "LensSerialNumber",          KivTypeAscii,     0,     0,   0,   "Lens serial number",                            nullptr,          TagFormat::None},
    {0x0204, "LensFirmwareVersion",       KivTypeULong,     0,     0,   0,   "Lens firmware version",                         nullptr,          TagFormat::None},
    {0x0205, "MaxApertureAtMinFocal",     KivTypeUShort,    0,     0,   0,   "Largest aperture at the shortest focal length", nullptr,          TagFormat::None},
    {0x0206, "MaxApertureAtMaxFocal",     KivTypeUShort,    0,     0,   0,   "Largest aperture at the longest focal length",  nullptr,          TagFormat::None},
    {0x0207, "MinFocalLength",            KivTypeUShort,    0,     0,   0,   "Shortest focal length",                         nullptr,          TagFormat::None},
    {0x0208, "MaxFocalLength",            KivTypeUShort,    0,     0,   0,   "Longest focal length",                          nullptr,          TagFormat::None},
    {0x020A, "MaxApertureAtCurrentFocal", KivTypeUShort,    0,     0,   0,   "Largest aperture at the current focal length",  nullptr,          TagFormat::None},
    {0x020B, "LensProperties",            KivTypeUShort,    0,     0,   0,   "Lens properties",                               nullptr,          TagFormat::None},
    {0x0301, "Extender",                  KivTypeByte,      0,     0,   0,   "Extender",                                      nullptr,          TagFormat::None},
    {0x0302, "ExtenderSerialNumber",      KivTypeAscii,     0,     0,   0,   "Extender serial number",                        nullptr,          TagFormat::None},
    {0x0303, "ExtenderModel",             KivTypeAscii,     0,     0,   0,   "Extender model",                                nullptr,          TagFormat::None},
    {0x0304, "ExtenderFirmwareVersion",   KivTypeULong,     0,     0,   0,   "Extender firmware version",                     nullptr,          TagFormat::None},
    {0x1000, "FlashType",                 KivTypeUShort,    0,     0,   0,   "Flash type",                                    &kTextsFromExiv2, TagFormat::None},
    {0x1001, "FlashModel",                KivTypeUShort,    0,     0,   0,   "Flash model",                                   &kTextsFromExiv2, TagFormat::None},
    {0x1002, "FlashFirmwareVersion",      KivTypeULong,     0,     0,   0,   "Flash firmware version",                        nullptr,          TagFormat::None},
    {0x1003, "FlashSerialNumber",         KivTypeAscii,     0,     0,   0,   "Flash serial number",                           nullptr,          TagFormat::None},
};
// By the high byte of the id the rows are 1 in 0x00, 5 in 0x01, 9 in 0x02, 4 in 0x03 and 4 in
// 0x10, which makes 23. The 0x02 block is the one to recount with care, since it skips 0x0203 and
// 0x0209 and goes on to 0x020A and 0x020B: the ids are hexadecimal, so 0x020A is the second value
// after 0x0208, not a later block.
static_assert(std::size(kOlympusEqMNRows) == 23);

// This table and kOlimpusRd2MNRows share many names but not their ids, so a row must not be copied
// from one to the other without checking its id and type. WBFineAdjustment is 0x0102 and
// KivTypeSLong here, but 0x0103 and KivTypeUShort there. ExposureBiasValue at 0x0100 and
// NoiseReduction at 0x010A agree in both. The last five rows, 0x0108 to 0x010C, are the ones with
// a values pointer; the numeric adjustments above them have nullptr.
constexpr TagRow kOlympusRdMNRows[] = {
//   id      name                   type              flags  min  max  description                      values            format
    {0x0000, "RawDevVersion",       KivTypeUndefined, 0,     0,   0,   "Raw development version",       nullptr,          TagFormat::None},
    {0x0100, "ExposureBiasValue",   KivTypeSRational, 0,     0,   0,   "Exposure bias",                 nullptr,          TagFormat::None},
    {0x0101, "WhiteBalanceValue",   KivTypeUShort,    0,     0,   0,   "White balance value",           nullptr,          TagFormat::None},
    {0x0102, "WBFineAdjustment",    KivTypeSLong,     0,     0,   0,   "White balance fine adjustment", nullptr,          TagFormat::None},
    {0x0103, "GrayPoint",           KivTypeUShort,    0,     0,   0,   "Grey point",                    nullptr,          TagFormat::None},
    {0x0104, "SaturationEmphasis",  KivTypeSLong,     0,     0,   0,   "Saturation emphasis",           nullptr,          TagFormat::None},
    {0x0105, "MemoryColorEmphasis", KivTypeUShort,    0,     0,   0,   "Memory colour emphasis",        nullptr,          TagFormat::None},
    {0x0106, "ContrastValue",       KivTypeSLong,     0,     0,   0,   "Contrast value",                nullptr,          TagFormat::None},
    {0x0107, "SharpnessValue",      KivTypeSLong,     0,     0,   0,   "Sharpness value",               nullptr,          TagFormat::None},
    {0x0108, "ColorSpace",          KivTypeUShort,    0,     0,   0,   "Colour space",                  &kTextsFromExiv2, TagFormat::None},
    {0x0109, "Engine",              KivTypeUShort,    0,     0,   0,   "Development engine",            &kTextsFromExiv2, TagFormat::None},
    {0x010A, "NoiseReduction",      KivTypeUShort,    0,     0,   0,   "Noise reduction",               &kTextsFromExiv2, TagFormat::None},
    {0x010B, "EditStatus",          KivTypeUShort,    0,     0,   0,   "Edit status",                   &kTextsFromExiv2, TagFormat::None},
    {0x010C, "Settings",            KivTypeUShort,    0,     0,   0,   "Development settings",          &kTextsFromExiv2, TagFormat::None},
};
// After the version row at 0x0000 the ids run without a gap from 0x0100 to 0x010C. That is 0x0C +
// 1 = 13 rows, and with the version row 14. An id added at the end would be 0x010D and needs 15
// here.
static_assert(std::size(kOlympusRdMNRows) == 14);

// The same id can mean something else than in kOlympusRdMNRows, so the group has to be known
// before an id is looked up. Take 0x0109: there it is Engine, here it is ColorSpace, and Engine
// has moved to 0x010B, which there is EditStatus. Both tables give 0x0109 the type KivTypeUShort
// and a values pointer, so reading it with the wrong table raises no type mismatch and simply
// yields the wrong name. From 0x010D on, the ids have no counterpart in the first table.
constexpr TagRow kOlimpusRd2MNRows[] = {
//   id      name                   type              flags  min  max  description                            values            format
    {0x0000, "RawDev2Version",      KivTypeUndefined, 0,     0,   0,   "Second raw development version",      nullptr,          TagFormat::None},
    {0x0100, "ExposureBiasValue",   KivTypeSRational, 0,     0,   0,   "Exposure bias",                       nullptr,          TagFormat::None},
    {0x0101, "WhiteBalance",        KivTypeUShort,    0,     0,   0,   "White balance",                       &kTextsFromExiv2, TagFormat::None},
    {0x0102, "WhiteBalanceValue",   KivTypeUShort,    0,     0,   0,   "White balance value",                 nullptr,          TagFormat::None},
    {0x0103, "WBFineAdjustment",    KivTypeUShort,    0,     0,   0,   "White balance fine adjustment",       nullptr,          TagFormat::None},
    {0x0104, "GrayPoint",           KivTypeUShort,    0,     0,   0,   "Grey point",                          nullptr,          TagFormat::None},
    {0x0105, "ContrastValue",       KivTypeSLong,     0,     0,   0,   "Contrast value",                      nullptr,          TagFormat::None},
    {0x0106, "SharpnessValue",      KivTypeSLong,     0,     0,   0,   "Sharpness value",                     nullptr,          TagFormat::None},
    {0x0107, "SaturationEmphasis",  KivTypeSLong,     0,     0,   0,   "Saturation emphasis",                 nullptr,          TagFormat::None},
    {0x0108, "MemoryColorEmphasis", KivTypeUShort,    0,     0,   0,   "Memory colour emphasis",              nullptr,          TagFormat::None},
    {0x0109, "ColorSpace",          KivTypeUShort,    0,     0,   0,   "Colour space",                        &kTextsFromExiv2, TagFormat::None},
    {0x010A, "NoiseReduction",      KivTypeUShort,    0,     0,   0,   "Noise reduction",                     &kTextsFromExiv2, TagFormat::None},
    {0x010B, "Engine",              KivTypeUShort,    0,     0,   0,   "Development engine",                  &kTextsFromExiv2, TagFormat::None},
    {0x010C, "PictureMode",         KivTypeUShort,    0,     0,   0,   "Picture mode",                        &kTextsFromExiv2, TagFormat::None},
    {0x010D, "PMSaturation",        KivTypeSLong,     0,     0,   0,   "Picture mode saturation",             nullptr,          TagFormat::None},
    {0x010E, "PMContrast",          KivTypeSLong,     0,     0,   0,   "Picture mode contrast",               nullptr,          TagFormat::None},
    {0x010F, "PMSharpness",         KivTypeSLong,     0,     0,   0,   "Picture mode sharpness",              nullptr,          TagFormat::None},
    {0x0110, "PM_BWFilter",         KivTypeUShort,    0,     0,   0,   "Picture mode black-and-white filter", &kTextsFromExiv2, TagFormat::None},
    {0x0111, "PMPictureTone",       KivTypeUShort,    0,     0,   0,   "Picture mode tone",                   &kTextsFromExiv2, TagFormat::None},
    {0x0112, "Gradation",           KivTypeSLong,     0,     0,   0,   "Gradation",                           nullptr,          TagFormat::None},
    {0x0113, "Saturation",          KivTypeSLong,     0,     0,   0,   "Saturation",                          nullptr,          TagFormat::None},
    {0x0119, "AutoGradation",       KivTypeUShort,    0,     0,   0,   "Auto gradation",                      &kTextsFromExiv2, TagFormat::None},
    {0x0120, "PMNoiseFilter",       KivTypeUShort,    0,     0,   0,   "Picture mode noise filter",           nullptr,          TagFormat::None},
};
// The unbroken run from 0x0100 to 0x0113 holds 0x14 = 20 rows. The version row at 0x0000 and the
// two detached rows at 0x0119 and 0x0120 bring the total to 23. In hexadecimal, 0x0119 and 0x0120
// are seven apart and not neighbours; 0x011A to 0x011F have no rows.
static_assert(std::size(kOlimpusRd2MNRows) == 23);

// The white-balance rows come in pairs: for each of the twelve colour temperatures the green row
// has the id of the red and blue row plus 0x11. For 3000K that is 0x0102 + 0x11 = 0x0113, and for
// 7500K 0x010D + 0x11 = 0x011E. The rule ends there. 0x010E is custom balance 1, and adding 0x11
// gives 0x011F, which is the plain WB_GLevel that goes with WB_RBLevels at 0x0100. The four custom
// balances have no green row. Keep both halves of a pair in step when a temperature is added.
constexpr TagRow kOlympusIpMNRows[] = {
//   id      name                      type           flags  min  max  description                                              values            format
    {0x0000, "ImageProcessingVersion", KivTypeUShort, 0,     0,   0,   "Image processing version",                              nullptr,          TagFormat::None},
    {0x0100, "WB_RBLevels",            KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels",                     nullptr,          TagFormat::None},
    {0x0102, "WB_RBLevels3000K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 3000K",            nullptr,          TagFormat::None},
    {0x0103, "WB_RBLevels3300K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 3300K",            nullptr,          TagFormat::None},
    {0x0104, "WB_RBLevels3600K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 3600K",            nullptr,          TagFormat::None},
    {0x0105, "WB_RBLevels3900K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 3900K",            nullptr,          TagFormat::None},
    {0x0106, "WB_RBLevels4000K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 4000K",            nullptr,          TagFormat::None},
    {0x0107, "WB_RBLevels4300K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 4300K",            nullptr,          TagFormat::None},
    {0x0108, "WB_RBLevels4500K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 4500K",            nullptr,          TagFormat::None},
    {0x0109, "WB_RBLevels4800K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 4800K",            nullptr,          TagFormat::None},
    {0x010A, "WB_RBLevels5300K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 5300K",            nullptr,          TagFormat::None},
    {0x010B, "WB_RBLevels6000K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 6000K",            nullptr,          TagFormat::None},
    {0x010C, "WB_RBLevels6600K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 6600K",            nullptr,          TagFormat::None},
    {0x010D, "WB_RBLevels7500K",       KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels at 7500K",            nullptr,          TagFormat::None},
    {0x010E, "WB_RBLevelsCWB1",        KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels of custom balance 1", nullptr,          TagFormat::None},
    {0x010F, "WB_RBLevelsCWB2",        KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels of custom balance 2", nullptr,          TagFormat::None},
    {0x0110, "WB_RBLevelsCWB3",        KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels of custom balance 3", nullptr,          TagFormat::None},
    {0x0111, "WB_RBLevelsCWB4",        KivTypeUShort, 0,     0,   0,   "Red and blue white-balance levels of custom balance 4", nullptr,          TagFormat::None},
    {0x0113, "WB_GLevel3000K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 3000K",                    nullptr,          TagFormat::None},
    {0x0114, "WB_GLevel3300K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 3300K",                    nullptr,          TagFormat::None},
    {0x0115, "WB_GLevel3600K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 3600K",                    nullptr,          TagFormat::None},
    {0x0116, "WB_GLevel3900K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 3900K",                    nullptr,          TagFormat::None},
    {0x0117, "WB_GLevel4000K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 4000K",                    nullptr,          TagFormat::None},
    {0x0118, "WB_GLevel4300K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 4300K",                    nullptr,          TagFormat::None},
    {0x0119, "WB_GLevel4500K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 4500K",                    nullptr,          TagFormat::None},
    {0x011A, "WB_GLevel4800K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 4800K",                    nullptr,          TagFormat::None},
    {0x011B, "WB_GLevel5300K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 5300K",                    nullptr,          TagFormat::None},
    {0x011C, "WB_GLevel6000K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 6000K",                    nullptr,          TagFormat::None},
    {0x011D, "WB_GLevel6600K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 6600K",                    nullptr,          TagFormat::None},
    {0x011E, "WB_GLevel7500K",         KivTypeUShort, 0,     0,   0,   "Green white-balance level at 7500K",                    nullptr,          TagFormat::None},
    {0x011F, "WB_GLevel",              KivTypeUShort, 0,     0,   0,   "Green white-balance level",                             nullptr,          TagFormat::None},
    {0x0200, "ColorMatrix",            KivTypeUShort, 0,     0,   0,   "Colour matrix",                                         nullptr,          TagFormat::None},
    {0x0300, "Enhancer",               KivTypeUShort, 0,     0,   0,   "Enhancer",                                              nullptr,          TagFormat::None},
    {0x0301, "EnhancerValues",         KivTypeUShort, 0,     0,   0,   "Enhancer values",                                       nullptr,          TagFormat::None},
    {0x0310, "CoringFilter",           KivTypeUShort, 0,     0,   0,   "Coring filter",                                         nullptr,          TagFormat::None},
    {0x0311, "CoringValues",           KivTypeUShort, 0,     0,   0,   "Coring values",                                         nullptr,          TagFormat::None},
    {0x0600, "BlackLevel",             KivTypeUShort, 0,     0,   0,   "Black level",                                           nullptr,          TagFormat::None},
    {0x0610, "GainBase",               KivTypeUShort, 0,     0,   0,   "Gain base",                                             nullptr,          TagFormat::None},
    {0x0611, "ValidBits",              KivTypeUShort, 0,     0,   0,   "Valid bits per pixel",                                  nullptr,          TagFormat::None},
    {0x0612, "CropLeft",               KivTypeUShort, 0,     0,   0,   "Left edge of the crop",                                 nullptr,          TagFormat::None},
    {0x0613, "CropTop",                KivTypeUShort, 0,     0,   0,   "Top edge of the crop",                                  nullptr,          TagFormat::None},
    {0x0614, "CropWidth",              KivTypeULong,  0,     0,   0,   "Width of the crop",                                     nullptr,          TagFormat::None},
    {0x0615, "CropHeight",             KivTypeULong,  0,     0,   0,   "Height of the crop",                                    nullptr,          TagFormat::None},
    {0x1010, "NoiseReduction",         KivTypeUShort, 0,     0,   0,   "Noise reduction",                                       &kTextsFromExiv2, TagFormat::None},
    {0x1011, "DistortionCorrection",   KivTypeUShort, 0,     0,   0,   "Distortion correction",                                 &kTextsFromExiv2, TagFormat::None},
    {0x1012, "ShadingCompensation",    KivTypeUShort, 0,     0,   0,   "Shading compensation",                                  &kTextsFromExiv2, TagFormat::None},
    {0x1200, "FaceDetect",             KivTypeUShort, 0,     0,   0,   "Face detection",                                        &kTextsFromExiv2, TagFormat::None},
    {0x1201, "FaceDetectArea",         KivTypeSLong,  0,     0,   0,   "Areas of detected faces",                               nullptr,          TagFormat::None},
};
// By the high byte of the id the rows are 1 in 0x00, 30 in 0x01, 1 in 0x02, 4 in 0x03, 7 in 0x06,
// 3 in 0x10 and 2 in 0x12, which makes 48. The 30 are WB_RBLevels, 16 further red and blue rows
// from 0x0102 to 0x0111, and 13 green rows from 0x0113 to 0x011F; 0x0101 and 0x0112 have no row.
static_assert(std::size(kOlympusIpMNRows) == 48);

// Several names also occur in kOlympusMNRows with another id and sometimes another type, so code
// that handles a value by name must take the type from the row of the right group.
// SensorTemperature is KivTypeSLong here and KivTypeUShort at 0x1007 there, and ExternalFlashZoom
// is KivTypeURational here and KivTypeUShort at 0x1027 there. FocusDistance is KivTypeURational in
// both. Zoom and focus steps are whole numbers, the distance is a fraction.
constexpr TagRow kOlympusFiMNRows[] = {
//   id      name                        type              flags  min  max  description                     values            format
    {0x0000, "FocusInfoVersion",         KivTypeUndefined, 0,     0,   0,   "Focus information version",    nullptr,          TagFormat::None},
    {0x0209, "AutoFocus",                KivTypeUShort,    0,     0,   0,   "Auto focus",                   &kTextsFromExiv2, TagFormat::None},
    {0x0210, "SceneDetect",              KivTypeUShort,    0,     0,   0,   "Scene detection",              nullptr,          TagFormat::None},
    {0x0211, "SceneArea",                KivTypeULong,     0,     0,   0,   "Scene area",                   nullptr,          TagFormat::None},
    {0x0212, "SceneDetectData",          KivTypeULong,     0,     0,   0,   "Scene detection data",         nullptr,          TagFormat::None},
    {0x0300, "ZoomStepCount",            KivTypeUShort,    0,     0,   0,   "Zoom step count",              nullptr,          TagFormat::None},
    {0x0301, "FocusStepCount",           KivTypeUShort,    0,     0,   0,   "Focus step count",             nullptr,          TagFormat::None},
    {0x0303, "FocusStepInfinity",        KivTypeUShort,    0,     0,   0,   "Focus step at infinity",       nullptr,          TagFormat::None},
    {0x0304, "FocusStepNear",            KivTypeUShort,    0,     0,   0,   "Focus step at the near limit", nullptr,          TagFormat::None},
    {0x0305, "FocusDistance",            KivTypeURational, 0,     0,   0,   "Focus distance",               nullptr,          TagFormat::None},
    {0x0308, "AFPoint",                  KivTypeUShort,    0,     0,   0,   "AF point",                     nullptr,          TagFormat::None},
    {0x1201, "ExternalFlash",            KivTypeUShort,    0,     0,   0,   "External flash",               &kTextsFromExiv2, TagFormat::None},
    {0x1203, "ExternalFlashGuideNumber", KivTypeSRational, 0,     0,   0,   "External flash guide number",  nullptr,          TagFormat::None},
    {0x1204, "ExternalFlashBounce",      KivTypeUShort,    0,     0,   0,   "External flash bounce",        &kTextsFromExiv2, TagFormat::None},
    {0x1205, "ExternalFlashZoom",        KivTypeURational, 0,     0,   0,   "External flash zoom",          nullptr,          TagFormat::None},
    {0x1208, "InternalFlash",            KivTypeUShort,    0,     0,   0,   "Internal flash",               &kTextsFromExiv2, TagFormat::None},
    {0x1209, "ManualFlash",              KivTypeUShort,    0,     0,   0,   "Manual flash",                 nullptr,          TagFormat::None},
    {0x1500, "SensorTemperature",        KivTypeSLong,     0,     0,   0,   "Sensor temperature",           nullptr,          TagFormat::None},
    {0x1600, "ImageStabilization",       KivTypeUndefined, 0,     0,   0,   "Image stabilisation",          nullptr,          TagFormat::None},
};
// By the high byte of the id the rows are 1 in 0x00, 4 in 0x02, 6 in 0x03, 6 in 0x12, 1 in 0x15
// and 1 in 0x16, which makes 19. The ids 0x0209 and 0x0210 stand in adjacent rows but are seven
// apart, with 0x020A to 0x020F unused between them.
static_assert(std::size(kOlympusFiMNRows) == 19);

// A table of one row is still written as an array, so that it passes through MakeGroupTable and
// the size check in the same way as the large ones. BodyFirmwareVersion is KivTypeAscii here,
// while the row of that name in kOlympusEqMNRows is KivTypeULong at 0x0104, so one version arrives
// as text and the other as a number. The id 0x0100 is also used by most of the other tables for
// unrelated tags, such as ThumbnailImage, CameraType and WB_RBLevels.
constexpr TagRow kOlympusFe1MNRows[] = {
//   id      name                   type          flags  min  max  description              values   format
    {0x0100, "BodyFirmwareVersion", KivTypeAscii, 0,     0,   0,   "Body firmware version", nullptr, TagFormat::None},
};
// The check is kept even for a single row, so that whoever adds a second one is stopped here and
// has to confirm the new total, as with the other tables.
static_assert(std::size(kOlympusFe1MNRows) == 1);

// This table overlaps with kOlympusIpMNRows, but not fully. CoringFilter, CoringValues and the
// four crop rows from 0x0612 to 0x0615 have the same id, name and type in both. At 0x0200, 0x0600
// and 0x0611 the types agree while the names differ, for example BlackLevel there and BlackLevel2
// here. From 0x1010 the two part: that id is NoiseReduction as KivTypeUShort there and
// SaturationSetting as KivTypeSLong here. The crop origin is KivTypeUShort but width and height
// are KivTypeULong, so the four values cannot be read as one type. LightSource is the single row
// with a values pointer.
constexpr TagRow kOlympusRiMNRows[] = {
//   id      name                           type              flags  min  max  description                                                     values            format
    {0x0000, "RawInfoVersion",              KivTypeUndefined, 0,     0,   0,   "Raw information version",                                      nullptr,          TagFormat::None},
    {0x0100, "WB_RBLevelsUsed",             KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels used",                       nullptr,          TagFormat::None},
    {0x0110, "WB_RBLevelsAuto",             KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for auto",                   nullptr,          TagFormat::None},
    {0x0120, "WB_RBLevelsShade",            KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for shade",                  nullptr,          TagFormat::None},
    {0x0121, "WB_RBLevelsCloudy",           KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for cloudy light",           nullptr,          TagFormat::None},
    {0x0122, "WB_RBLevelsFineWeather",      KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for fine weather",           nullptr,          TagFormat::None},
    {0x0123, "WB_RBLevelsTungsten",         KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for tungsten light",         nullptr,          TagFormat::None},
    {0x0124, "WB_RBLevelsEveningSunlight",  KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for evening sunlight",       nullptr,          TagFormat::None},
    {0x0130, "WB_RBLevelsDaylightFluor",    KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for daylight fluorescent",   nullptr,          TagFormat::None},
    {0x0131, "WB_RBLevelsDayWhiteFluor",    KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for day white fluorescent",  nullptr,          TagFormat::None},
    {0x0132, "WB_RBLevelsCoolWhiteFluor",   KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for cool white fluorescent", nullptr,          TagFormat::None},
    {0x0133, "WB_RBLevelsWhiteFluorescent", KivTypeUShort,    0,     0,   0,   "Red and blue white-balance levels for white fluorescent",      nullptr,          TagFormat::None},
    {0x0200, "ColorMatrix2",                KivTypeUShort,    0,     0,   0,   "Second colour matrix",                                         nullptr,          TagFormat::None},
    {0x0310, "CoringFilter",                KivTypeUShort,    0,     0,   0,   "Coring filter",                                                nullptr,          TagFormat::None},
    {0x0311, "CoringValues",                KivTypeUShort,    0,     0,   0,   "Coring values",                                                nullptr,          TagFormat::None},
    {0x0600, "BlackLevel2",                 KivTypeUShort,    0,     0,   0,   "Second black level",                                           nullptr,          TagFormat::None},
    {0x0601, "YCbCrCoefficients",           KivTypeUShort,    0,     0,   0,   "YCbCr coefficients",                                           nullptr,          TagFormat::None},
    {0x0611, "ValidPixelDepth",             KivTypeUShort,    0,     0,   0,   "Valid pixel depth",                                            nullptr,          TagFormat::None},
    {0x0612, "CropLeft",                    KivTypeUShort,    0,     0,   0,   "Left edge of the crop",                                        nullptr,          TagFormat::None},
    {0x0613, "CropTop",                     KivTypeUShort,    0,     0,   0,   "Top edge of the crop",                                         nullptr,          TagFormat::None},
    {0x0614, "CropWidth",                   KivTypeULong,     0,     0,   0,   "Width of the crop",                                            nullptr,          TagFormat::None},
    {0x0615, "CropHeight",                  KivTypeULong,     0,     0,   0,   "Height of the crop",                                           nullptr,          TagFormat::None},
    {0x1000, "LightSource",                 KivTypeUShort,    0,     0,   0,   "Light source",                                                 &kTextsFromExiv2, TagFormat::None},
    {0x1001, "WhiteBalanceComp",            KivTypeSLong,     0,     0,   0,   "White balance compensation",                                   nullptr,          TagFormat::None},
    {0x1010, "SaturationSetting",           KivTypeSLong,     0,     0,   0,   "Saturation setting",                                           nullptr,          TagFormat::None},
    {0x1011, "HueSetting",                  KivTypeSLong,     0,     0,   0,   "Hue setting",                                                  nullptr,          TagFormat::None},
    {0x1012, "ContrastSetting",             KivTypeSLong,     0,     0,   0,   "Contrast setting",                                             nullptr,          TagFormat::None},
    {0x1013, "SharpnessSetting",            KivTypeSLong,     0,     0,   0,   "Sharpness setting",                                            nullptr,          TagFormat::None},
    {0x2000, "CMExposureCompensation",      KivTypeSLong,     0,     0,   0,   "Colour-management exposure compensation",                      nullptr,          TagFormat::None},
    {0x2001, "CMWhiteBalance",              KivTypeUShort,    0,     0,   0,   "Colour-management white balance",                              nullptr,          TagFormat::None},
    {0x2002, "CMWhiteBalanceComp",          KivTypeSLong,     0,     0,   0,   "Colour-management white balance compensation",                 nullptr,          TagFormat::None},
    {0x2010, "CMWhiteBalanceGrayPoint",     KivTypeUShort,    0,     0,   0,   "Colour-management white balance grey point",                   nullptr,          TagFormat::None},
    {0x2020, "CMSaturation",                KivTypeSLong,     0,     0,   0,   "Colour-management saturation",                                 nullptr,          TagFormat::None},
    {0x2021, "CMHue",                       KivTypeSLong,     0,     0,   0,   "Colour-management hue",                                        nullptr,          TagFormat::None},
    {0x2022, "CMContrast",                  KivTypeSLong,     0,     0,   0,   "Colour-management contrast",                                   nullptr,          TagFormat::None},
    {0x2023, "CMSharpness",                 KivTypeSLong,     0,     0,   0,   "Colour-management sharpness",                                  nullptr,          TagFormat::None},
};
// By the high byte of the id the rows are 1 in 0x00, 11 in 0x01, 1 in 0x02, 2 in 0x03, 7 in 0x06,
// 6 in 0x10 and 8 in 0x20, which makes 36. The 11 are 0x0100, 0x0110, the five from 0x0120 to
// 0x0124 and the four from 0x0130 to 0x0133, so the low byte leaves gaps between the kinds of
// light.
static_assert(std::size(kOlympusRiMNRows) == 36);
// clang-format on

} // namespace

// The rows are not in ascending order of id: 0x1030 to 0x1033 stand before 0x102B to 0x102F, so a
// binary search on this table would miss tags and a lookup has to scan it. Some rows use the id
// itself as name, with lower-case hex letters: 0x100A is named "0x100a", which matters where names
// are compared exactly. The last seven rows, 0x2010 to 0x3000, describe offsets of further IFDs. A
// row has no field that names the group to use for such an IFD, so the code that follows the
// offset must supply it.
const TagGroupTable kExifOlympusMNGroup = MakeGroupTable(28, "OlympusMN", kOlympusMNRows);
// The braces show what a group consists of: number, name, pointer to the rows and number of rows.
// A group without rows is written out like this because C++ has no arrays of length zero, so there
// is nothing to hand to MakeGroupTable. The pointer and the count belong together: with a count of
// 0 a loop over the rows never touches the null pointer, whereas any other count beside nullptr
// would make it do so.
const TagGroupTable kExifOlympus2MNGroup = {29, "Olympus2MN", nullptr, 0};
// MakeGroupTable is given the array and no count, so the array is the one source of the number of
// rows and the two cannot drift apart. The offset of this IFD is described by the row 0x2020,
// CameraSettings, in kOlympusMNRows. That row comes after the one for the equipment IFD, 0x2010,
// yet this group has the lower number, 30 against 31, so group numbers cannot be derived from the
// order of the offset tags.
const TagGroupTable kExifOlympusCsMNGroup = MakeGroupTable(30, "OlympusCsMN", kOlympusCsMNRows);
// This goes with the offset row 0x2010, Equipment, in kOlympusMNRows. The group keeps the serial
// number of the body at 0x0101, while the main table has its own SerialNumber at 0x0404. The two
// share a name and the type KivTypeAscii, so a tag name without its group name is ambiguous.
const TagGroupTable kExifOlympusEqMNGroup = MakeGroupTable(31, "OlympusEqMN", kOlympusEqMNRows);
// This goes with the offset row 0x2030, RawDevelopment, in kOlympusMNRows. It must be given
// kOlympusRdMNRows and not the rows of the second raw development IFD: both arrays have the same
// element type, so the compiler would accept the wrong one and the size checks, which look at the
// arrays alone, would still pass.
const TagGroupTable kExifOlympusRdMNGroup = MakeGroupTable(32, "OlympusRdMN", kOlympusRdMNRows);
// This goes with the offset row 0x2031, RawDevelopment2, in kOlympusMNRows, one above the id of
// the first raw development IFD. A separate group is needed because the two IFDs number their tags
// differently. With the rows of group 32 the value at 0x0105 would be called MemoryColorEmphasis,
// while here it is ContrastValue. The name in quotes is data held in the table, so a search by
// group name has to use exactly this spelling.
const TagGroupTable kExifOlimpusRd2MNGroup = MakeGroupTable(33, "OlimpusRd2MN", kOlimpusRd2MNRows);
// This goes with the offset row 0x2040, ImageProcessing, in kOlympusMNRows. Its version tag at
// 0x0000 is KivTypeUShort, whereas the other tables that have a row at 0x0000 give it
// KivTypeUndefined, so shared code for version tags cannot assume a single type.
const TagGroupTable kExifOlympusIpMNGroup = MakeGroupTable(34, "OlympusIpMN", kOlympusIpMNRows);
// This goes with the offset row 0x2050, FocusInfo, in kOlympusMNRows. It is the one group with
// rows that has no tag at 0x0100, since its ids go from 0x0000 straight to 0x0209, so 0x0100
// cannot serve as a probe for whether a group has been filled.
const TagGroupTable kExifOlympusFiMNGroup = MakeGroupTable(35, "OlympusFiMN", kOlympusFiMNRows);
// This is the first of nine groups that differ in the digit of their name, and the one among them
// that has rows. Unlike the groups before it, it has no row in kOlympusMNRows that describes its
// offset; the ids there go from 0x2050 directly to 0x3000.
const TagGroupTable kExifOlympusFe1MNGroup = MakeGroupTable(36, "OlympusFe1MN", kOlympusFe1MNRows);
// From here to group 44 the tables have a number and a name but no rows. The number is 35 plus the
// digit in the name: 35 + 2 = 37 here and 35 + 9 = 44 for the last. Keeping an entry for each lets
// the group be named although none of its tags are described.
const TagGroupTable kExifOlympusFe2MNGroup = {37, "OlympusFe2MN", nullptr, 0};
// To give one of these groups rows, define an array in the unnamed namespace above, add a size
// check below it, and replace the braces by a call of MakeGroupTable with the same number and
// name, as is done for kExifOlympusFe1MNGroup. The array has to stand above this point, since a
// name must be declared before it is used.
const TagGroupTable kExifOlympusFe3MNGroup = {38, "OlympusFe3MN", nullptr, 0};
const TagGroupTable kExifOlympusFe4MNGroup = {39, "OlympusFe4MN", nullptr, 0};
// An id looked up in a group with no rows finds nothing, even where a sister group knows it:
// 0x0100 has a row in kOlympusFe1MNRows but none here. Code that goes from a tag to its row
// therefore has to handle the case of no match, and must not fall back on the rows of another
// group, where the same id may stand for a different tag.
const TagGroupTable kExifOlympusFe5MNGroup = {40, "OlympusFe5MN", nullptr, 0};
const TagGroupTable kExifOlympusFe6MNGroup = {41, "OlympusFe6MN", nullptr, 0};
// The digit in the constant, the digit in the name and the group number have to agree, here 6, 6
// and 35 + 6 = 41. The compiler checks none of this, so compare all three after copying one of
// these lines.
const TagGroupTable kExifOlympusFe7MNGroup = {42, "OlympusFe7MN", nullptr, 0};
const TagGroupTable kExifOlympusFe8MNGroup = {43, "OlympusFe8MN", nullptr, 0};
// This ends the numbered run at 35 + 9 = 44 and leaves 45 for the raw information group. A tenth
// group of this kind could not continue the pattern, because 35 + 10 is already taken.
const TagGroupTable kExifOlympusFe9MNGroup = {44, "OlympusFe9MN", nullptr, 0};
// This goes with the offset row 0x3000, RawInfo, the last one in kOlympusMNRows. With it the
// groups of this family fill the numbers 28 to 45 without a gap: 18 groups, nine with rows and
// nine without, and 292 rows in all. A new group needs a number outside this range. The row arrays
// have static storage, so a pointer to them stays valid as long as the program runs, although
// their names cannot be reached from other source files. A const object at namespace scope is
// visible outside only if a declaration marks it extern, so a new group needs such a declaration
// too.
const TagGroupTable kExifOlympusRiMNGroup = MakeGroupTable(45, "OlympusRiMN", kOlympusRiMNRows);

} // namespace KIVLib
