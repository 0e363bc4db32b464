// The Canon maker-note groups: the maker-note IFD and the camera settings, shot information,
// custom functions, picture information and panorama arrays it holds.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kCanonMNRows[] = {
//   id      name                  type              flags  min  max  description                          values            format
    {0x0000, "0x0000",             KivTypeUShort,    0,     0,   0,   "Undocumented entry",                nullptr,          TagFormat::None},
    {0x0001, "CameraSettings",     KivTypeUShort,    0,     0,   0,   "Array of camera settings",          nullptr,          TagFormat::None},
    {0x0002, "FocalLength",        KivTypeUShort,    0,     0,   0,   "Focal length and focal-plane size", nullptr,          TagFormat::None},
    {0x0003, "FlashInfo",          KivTypeUShort,    0,     0,   0,   "Flash information",                 nullptr,          TagFormat::None},
    {0x0004, "ShotInfo",           KivTypeUShort,    0,     0,   0,   "Array of shot information",         nullptr,          TagFormat::None},
    {0x0005, "Panorama",           KivTypeUShort,    0,     0,   0,   "Panorama information",              nullptr,          TagFormat::None},
    {0x0006, "ImageType",          KivTypeAscii,     0,     0,   0,   "Kind of image and camera",          nullptr,          TagFormat::None},
    {0x0007, "FirmwareVersion",    KivTypeAscii,     0,     0,   0,   "Camera firmware version",           nullptr,          TagFormat::None},
    {0x0008, "FileNumber",         KivTypeULong,     0,     0,   0,   "File number of the image",          nullptr,          TagFormat::None},
    {0x0009, "OwnerName",          KivTypeAscii,     0,     0,   0,   "Name of the camera owner",          nullptr,          TagFormat::None},
    {0x000A, "CanonColorInfoD30",  KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x000C, "SerialNumber",       KivTypeULong,     0,     0,   0,   "Camera serial number",              nullptr,          TagFormat::None},
    {0x000D, "LensInfo1D",         KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x000E, "FileLength",         KivTypeULong,     0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x000F, "CustomFunctions10D", KivTypeUShort,    0,     0,   0,   "Custom functions of the EOS 10D",   nullptr,          TagFormat::None},
    {0x00B5, "0x00b5",             KivTypeUShort,    0,     0,   0,   "Undocumented entry",                nullptr,          TagFormat::None},
    {0x00C0, "0x00c0",             KivTypeUShort,    0,     0,   0,   "Undocumented entry",                nullptr,          TagFormat::None},
    {0x00C1, "0x00c1",             KivTypeUShort,    0,     0,   0,   "Undocumented entry",                nullptr,          TagFormat::None},
    {0x0010, "ModelID",            KivTypeULong,     0,     0,   0,   "Camera model",                      &kTextsFromExiv2, TagFormat::None},
    {0x0012, "PictureInfo",        KivTypeUShort,    0,     0,   0,   "Array of picture information",      nullptr,          TagFormat::None},
    {0x0090, "CustomFunctions",    KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x0093, "FileInfo",           KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x0095, "LensType",           KivTypeUndefined, 0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x00A0, "CanonColorInfo",     KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x00A9, "WhiteBalanceTable",  KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x00AE, "ColorTemperature",   KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
    {0x00B6, "PreviewImageInfo",   KivTypeUShort,    0,     0,   0,   nullptr,                             nullptr,          TagFormat::None},
};

// LensType (0x0016)
constexpr TagEnumText kCanonCSLensTypeTexts[] = {
    {37, "Canon EF 35-80mm f/4-5.6L"},
};
// The text array has no closing sentinel and no count is passed, so the length has to come from
// the array type itself; passing a plain pointer instead would lose it. The list must be declared
// before kCanonCSRows, whose 0x0016 row takes its address in a constant expression, and it needs
// static storage for that address to be a constant. It has one entry: a stored 37 finds a text
// here, a stored 38 finds none.
constexpr TagEnumList kCanonCSLensTypeValues = MakeEnumList(kCanonCSLensTypeTexts);

constexpr TagRow kCanonCSRows[] = {
//   id      name                  type           flags  min  max  description                                values                   format
    {0x0006, "0x0006",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",                      nullptr,                 TagFormat::None},
    {0x0008, "0x0008",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",                      nullptr,                 TagFormat::None},
    {0x0009, "0x0009",             KivTypeUShort, 0,     0,   0,   "Recording mode",                          nullptr,                 TagFormat::None},
    {0x0015, "0x0015",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",                      nullptr,                 TagFormat::None},
    {0x0018, "0x0018",             KivTypeUShort, 0,     0,   0,   "Short focal length of the lens",          nullptr,                 TagFormat::None},
    {0x0019, "0x0019",             KivTypeUShort, 0,     0,   0,   "Focal units per millimetre",              nullptr,                 TagFormat::None},
    {0x001E, "0x001e",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",                      nullptr,                 TagFormat::None},
    {0x001F, "0x001f",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",                      nullptr,                 TagFormat::None},
    {0x0026, "0x0026",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",                      nullptr,                 TagFormat::None},
    {0x0027, "0x0027",             KivTypeUShort, 0,     0,   0,   "Spot metering mode",                      nullptr,                 TagFormat::None},
    {0x0029, "0x0029",             KivTypeUShort, 0,     0,   0,   "Manual flash output",                     nullptr,                 TagFormat::None},
    {0x0017, "Lens",               KivTypeUShort, 0,     0,   0,   "Long and short focal length of the lens", nullptr,                 TagFormat::None},
    {0x001A, "MaxAperture",        KivTypeUShort, 0,     0,   0,   "Largest aperture of the lens",            nullptr,                 TagFormat::None},
    {0x001B, "MinAperture",        KivTypeUShort, 0,     0,   0,   "Smallest aperture of the lens",           nullptr,                 TagFormat::None},
    {0x0001, "Macro",              KivTypeUShort, 0,     0,   0,   "Macro mode",                              &kTextsFromExiv2,        TagFormat::None},
    {0x0002, "Selftimer",          KivTypeUShort, 0,     0,   0,   "Self-timer delay",                        nullptr,                 TagFormat::None},
    {0x0003, "Quality",            KivTypeUShort, 0,     0,   0,   "Image quality",                           &kTextsFromExiv2,        TagFormat::None},
    {0x0004, "FlashMode",          KivTypeUShort, 0,     0,   0,   "Flash mode",                              &kTextsFromExiv2,        TagFormat::None},
    {0x0005, "DriveMode",          KivTypeUShort, 0,     0,   0,   "Drive mode",                              &kTextsFromExiv2,        TagFormat::None},
    {0x0007, "FocusMode",          KivTypeUShort, 0,     0,   0,   "Focus mode",                              &kTextsFromExiv2,        TagFormat::None},
    {0x000A, "ImageSize",          KivTypeUShort, 0,     0,   0,   "Image size",                              &kTextsFromExiv2,        TagFormat::None},
    {0x000B, "EasyMode",           KivTypeUShort, 0,     0,   0,   "Easy shooting mode",                      &kTextsFromExiv2,        TagFormat::None},
    {0x000C, "DigitalZoom",        KivTypeUShort, 0,     0,   0,   "Digital zoom",                            &kTextsFromExiv2,        TagFormat::None},
    {0x000D, "Contrast",           KivTypeUShort, 0,     0,   0,   "Contrast setting",                        &kTextsFromExiv2,        TagFormat::None},
    {0x000E, "Saturation",         KivTypeUShort, 0,     0,   0,   "Saturation setting",                      &kTextsFromExiv2,        TagFormat::None},
    {0x000F, "Sharpness",          KivTypeUShort, 0,     0,   0,   "Sharpness setting",                       &kTextsFromExiv2,        TagFormat::None},
    {0x0010, "ISOSpeed",           KivTypeUShort, 0,     0,   0,   "ISO speed setting",                       &kTextsFromExiv2,        TagFormat::None},
    {0x0011, "MeteringMode",       KivTypeUShort, 0,     0,   0,   "Metering mode",                           &kTextsFromExiv2,        TagFormat::None},
    {0x0012, "FocusType",          KivTypeUShort, 0,     0,   0,   "Focus type",                              &kTextsFromExiv2,        TagFormat::None},
    {0x0013, "AFPoint",            KivTypeUShort, 0,     0,   0,   "Selected AF point",                       &kTextsFromExiv2,        TagFormat::None},
    {0x0014, "ExposureProgram",    KivTypeUShort, 0,     0,   0,   "Exposure program",                        &kTextsFromExiv2,        TagFormat::None},
    {0x0016, "LensType",           KivTypeUShort, 0,     0,   0,   "Lens type",                               &kCanonCSLensTypeValues, TagFormat::None},
    {0x001C, "FlashActivity",      KivTypeUShort, 0,     0,   0,   "Whether the flash fired",                 &kTextsFromExiv2,        TagFormat::None},
    {0x001D, "FlashDetails",       KivTypeUShort, 0,     0,   0,   "Flash details",                           &kTextsFromExiv2,        TagFormat::None},
    {0x0020, "FocusContinuous",    KivTypeUShort, 0,     0,   0,   "Continuous focus",                        &kTextsFromExiv2,        TagFormat::None},
    {0x0021, "AESetting",          KivTypeUShort, 0,     0,   0,   "Auto-exposure setting",                   &kTextsFromExiv2,        TagFormat::None},
    {0x0022, "ImageStabilization", KivTypeUShort, 0,     0,   0,   "Image stabilisation",                     &kTextsFromExiv2,        TagFormat::None},
    {0x0023, "DisplayAperture",    KivTypeUShort, 0,     0,   0,   "Aperture shown to the user",              nullptr,                 TagFormat::None},
    {0x0024, "ZoomSourceWidth",    KivTypeUShort, 0,     0,   0,   "Width of the zoom source image",          nullptr,                 TagFormat::None},
    {0x0025, "ZoomTargetWidth",    KivTypeUShort, 0,     0,   0,   "Width of the zoom target image",          nullptr,                 TagFormat::None},
    {0x0028, "PhotoEffect",        KivTypeUShort, 0,     0,   0,   "Photo effect",                            &kTextsFromExiv2,        TagFormat::None},
    {0x002A, "ColorTone",          KivTypeUShort, 0,     0,   0,   "Colour tone",                             nullptr,                 TagFormat::None},
};

constexpr TagRow kCanonSIRows[] = {
//   id      name                  type           flags  min  max  description                       values            format
    {0x0001, "0x0001",             KivTypeUShort, 0,     0,   0,   "Automatic ISO",                  nullptr,          TagFormat::None},
    {0x0002, "ISOSpeed",           KivTypeUShort, 0,     0,   0,   "ISO speed used",                 nullptr,          TagFormat::None},
    {0x0003, "0x0003",             KivTypeUShort, 0,     0,   0,   "Measured exposure value",        nullptr,          TagFormat::None},
    {0x0004, "TargetAperture",     KivTypeUShort, 0,     0,   0,   "Target aperture",                nullptr,          TagFormat::None},
    {0x0005, "TargetShutterSpeed", KivTypeUShort, 0,     0,   0,   "Target shutter speed",           nullptr,          TagFormat::None},
    {0x0006, "0x0006",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x0008, "0x0008",             KivTypeUShort, 0,     0,   0,   "Slow shutter setting",           nullptr,          TagFormat::None},
    {0x0009, "Sequence",           KivTypeUShort, 0,     0,   0,   "Number in a continuous burst",   nullptr,          TagFormat::None},
    {0x000A, "0x000a",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x000B, "0x000b",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x000C, "0x000c",             KivTypeUShort, 0,     0,   0,   "Camera temperature",             nullptr,          TagFormat::None},
    {0x000D, "0x000d",             KivTypeUShort, 0,     0,   0,   "Flash guide number",             nullptr,          TagFormat::None},
    {0x0010, "0x0010",             KivTypeUShort, 0,     0,   0,   "Auto-exposure bracketing",       nullptr,          TagFormat::None},
    {0x0011, "0x0011",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x0012, "0x0012",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x0013, "SubjectDistance",    KivTypeUShort, 0,     0,   0,   "Distance to the subject",        nullptr,          TagFormat::None},
    {0x0014, "0x0014",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x0015, "ApertureValue",      KivTypeUShort, 0,     0,   0,   "Aperture used",                  nullptr,          TagFormat::None},
    {0x0016, "ShutterSpeedValue",  KivTypeUShort, 0,     0,   0,   "Shutter speed used",             nullptr,          TagFormat::None},
    {0x0017, "0x0017",             KivTypeUShort, 0,     0,   0,   "Second measured exposure value", nullptr,          TagFormat::None},
    {0x0018, "0x0018",             KivTypeUShort, 0,     0,   0,   "Bulb exposure duration",         nullptr,          TagFormat::None},
    {0x0019, "0x0019",             KivTypeUShort, 0,     0,   0,   "Undocumented entry",             nullptr,          TagFormat::None},
    {0x001A, "0x001a",             KivTypeUShort, 0,     0,   0,   "Kind of camera",                 nullptr,          TagFormat::None},
    {0x0007, "WhiteBalance",       KivTypeUShort, 0,     0,   0,   "White balance",                  &kTextsFromExiv2, TagFormat::None},
    {0x000E, "AFPointUsed",        KivTypeUShort, 0,     0,   0,   "AF point used",                  &kTextsFromExiv2, TagFormat::None},
    {0x000F, "FlashBias",          KivTypeUShort, 0,     0,   0,   "Flash exposure bias",            &kTextsFromExiv2, TagFormat::None},
};

constexpr TagRow kCanonCFRows[] = {
//   id      name                       type           flags  min  max  description                            values   format
    {0x0001, "NoiseReduction",          KivTypeUShort, 0,     0,   0,   "Long-exposure noise reduction",       nullptr, TagFormat::None},
    {0x0002, "ShutterAeLock",           KivTypeUShort, 0,     0,   0,   "Shutter and AE-lock buttons",         nullptr, TagFormat::None},
    {0x0003, "MirrorLockup",            KivTypeUShort, 0,     0,   0,   "Mirror lock-up",                      nullptr, TagFormat::None},
    {0x0004, "ExposureLevelIncrements", KivTypeUShort, 0,     0,   0,   "Tv/Av and exposure level steps",      nullptr, TagFormat::None},
    {0x0005, "AFAssist",                KivTypeUShort, 0,     0,   0,   "AF-assist light",                     nullptr, TagFormat::None},
    {0x0006, "FlashSyncSpeedAv",        KivTypeUShort, 0,     0,   0,   "Flash sync speed in Av mode",         nullptr, TagFormat::None},
    {0x0007, "AEBSequence",             KivTypeUShort, 0,     0,   0,   "AEB sequence and auto cancellation",  nullptr, TagFormat::None},
    {0x0008, "ShutterCurtainSync",      KivTypeUShort, 0,     0,   0,   "Shutter curtain sync",                nullptr, TagFormat::None},
    {0x0009, "LensAFStopButton",        KivTypeUShort, 0,     0,   0,   "Function of the lens AF stop button", nullptr, TagFormat::None},
    {0x000A, "FillFlashAutoReduction",  KivTypeUShort, 0,     0,   0,   "Automatic reduction of fill flash",   nullptr, TagFormat::None},
    {0x000B, "MenuButtonReturn",        KivTypeUShort, 0,     0,   0,   "Position the menu button returns to", nullptr, TagFormat::None},
    {0x000C, "SetButtonFunction",       KivTypeUShort, 0,     0,   0,   "Function of the SET button",          nullptr, TagFormat::None},
    {0x000D, "SensorCleaning",          KivTypeUShort, 0,     0,   0,   "Sensor cleaning",                     nullptr, TagFormat::None},
    {0x000E, "SuperimposedDisplay",     KivTypeUShort, 0,     0,   0,   "Superimposed display",                nullptr, TagFormat::None},
    {0x000F, "ShutterReleaseNoCFCard",  KivTypeUShort, 0,     0,   0,   "Shutter release without a CF card",   nullptr, TagFormat::None},
};

constexpr TagRow kCanonPIRows[] = {
//   id      name                 type           flags  min  max  description                 values            format
    {0x0002, "ImageWidth",        KivTypeUShort, 0,     0,   0,   "Image width",              nullptr,          TagFormat::None},
    {0x0003, "ImageHeight",       KivTypeUShort, 0,     0,   0,   "Image height",             nullptr,          TagFormat::None},
    {0x0004, "ImageWidthAsShot",  KivTypeUShort, 0,     0,   0,   "Image width as shot",      nullptr,          TagFormat::None},
    {0x0005, "ImageHeightAsShot", KivTypeUShort, 0,     0,   0,   "Image height as shot",     nullptr,          TagFormat::None},
    {0x0016, "AFPointsUsed",      KivTypeUShort, 0,     0,   0,   "AF points used",           &kTextsFromExiv2, TagFormat::None},
    {0x001A, "AFPointsUsed20D",   KivTypeUShort, 0,     0,   0,   "AF points used (EOS 20D)", &kTextsFromExiv2, TagFormat::None},
};

constexpr TagRow kCanonPaIRows[] = {
//   id      name                 type           flags  min  max  description                   values            format
    {0x0002, "PanoramaFrame",     KivTypeUShort, 0,     0,   0,   "Frame number in a panorama", nullptr,          TagFormat::None},
    {0x0005, "PanoramaDirection", KivTypeUShort, 0,     0,   0,   "Direction of a panorama",    &kTextsFromExiv2, TagFormat::None},
};
// clang-format on

} // namespace

// The tables from here on stand outside the unnamed namespace so that other sources can use them.
// A const object at namespace scope is local to its source unless an extern declaration comes
// first, so the header included above has to declare each of them. The row arrays stay private to
// this source, yet pointers to them remain valid because they live as long as the program. This
// group takes number 12; the numbers up to 17 follow in the order of the definitions.
const TagGroupTable kExifCanonMNGroup = MakeGroupTable(12, "CanonMN", kCanonMNRows);
// These rows explain the elements of the maker-note entry 0x0001, CameraSettings. For example,
// element 0x0016 of that array is looked up here as LensType, not in CanonMN, where a different
// LensType has the id 0x0095 and the type KivTypeUndefined.
const TagGroupTable kExifCanonCSGroup = MakeGroupTable(13, "CanonCS", kCanonCSRows);
// The counterpart of the maker-note entry 0x0004, ShotInfo. The title has to stay different from
// CanonCS, because both groups hold an ISOSpeed row and the title is what separates the two for a
// reader.
const TagGroupTable kExifCanonSIGroup = MakeGroupTable(14, "CanonSI", kCanonSIRows);
// No row count is passed in any of these calls: the array goes in whole, so the table follows when
// a row is added. The figure in the static_assert is a check on the edit and isn't used to build
// the table.
const TagGroupTable kExifCanonCFGroup = MakeGroupTable(15, "CanonCF", kCanonCFRows);
// The rows belong to the maker-note entry 0x0012, PictureInfo. With number 16 it sits between two
// used numbers, so a further Canon group can't be slotted in here without renumbering the ones
// after it.
const TagGroupTable kExifCanonPIGroup = MakeGroupTable(16, "CanonPI", kCanonPIRows);
// The last Canon group, for the maker-note entry 0x0005, Panorama. The next number, 18, is already
// taken by the Fujifilm maker note, so a new group must not simply continue from 17.
const TagGroupTable kExifCanonPaIGroup = MakeGroupTable(17, "CanonPaI", kCanonPaIRows);

} // namespace KIVLib
