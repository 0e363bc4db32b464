// The Photo group: the tags of the Exif IFD.
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {
namespace {

// clang-format off
// ExposureProgram (0x8822)
constexpr TagEnumText kExposureProgramTexts[] = {
    {0, "Not defined"},
    {1, "Manual"},
    {2, "Normal program"},
    {3, "Aperture priority"},
    {4, "Shutter priority"},
    {5, "Creative (Slow speed)"},
    {6, "Action (High speed)"},
    {7, "Portrait"},
    {8, "Landscape"},
};
// The keys run from 0 to 8 without a gap, so here an entry's position happens to equal its value.
// That does not hold for several lists below, so code that works on these lists has to compare the
// value field and not use the value as an index. Zero is a real entry with its own text and is not
// the same as a missing tag.
constexpr TagEnumList kExposureProgramValues = MakeEnumList(kExposureProgramTexts);

// MeteringMode (0x9207)
constexpr TagEnumText kMeteringModeTexts[] = {
    {1, "Average"},
    {2, "CenterWeightedAverage"},
    {3, "Spot"},
    {4, "Multispot"},
    {5, "Multi-segment"},
    {6, "Partial"},
    {255, "Other"},
};
// The keys start at 1 and jump from 6 to 255, so position and value differ: 1 is at index 0 and
// 255 is at index 6 of seven entries. Using a stored 255 as an index would read far past the end
// of the array. A stored 0 has no entry and so finds no text here, unlike in the exposure program
// list.
constexpr TagEnumList kMeteringModeValues = MakeEnumList(kMeteringModeTexts);

// LightSource (0x9208)
constexpr TagEnumText kLightSourceTexts[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Fluorescent"},
    {3, "Tungsten (incandescent light)"},
    {4, "Flash"},
    {9, "Fine weather"},
    {10, "Cloudy weather"},
    {11, "Shade"},
    {12, "Daylight fluorescent (D 5700 - 7100K)"},
    {13, "Day white fluorescent (N 4600 - 5400K)"},
    {14, "Cool white fluorescent (W 3900 - 4500K)"},
    {15, "White fluorescent (WW 3200 - 3700K)"},
    {17, "Standard light A"},
    {18, "Standard light B"},
    {19, "Standard light C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO studio tungsten"},
    {255, "other light source"},
};
// The numbering has holes at 5 to 8, at 16 and from 25 to 254, and a value in a hole matches
// nothing. The holes also shift the positions: 9 is at index 5 and 17 is at index 12. The letters
// and kelvin ranges in entries 12 to 15 are part of the displayed text, not data that is parsed.
constexpr TagEnumList kLightSourceValues = MakeEnumList(kLightSourceTexts);

// Flash (0x9209)
constexpr TagEnumText kFlashTexts[] = {
    {0, "No Flash"},
    {1, "Fired"},
    {5, "Fired, Return not detected"},
    {7, "Fired, Return detected"},
    {9, "On"},
    {13, "On, Return not detected"},
    {15, "On, Return detected"},
    {16, "Off"},
    {24, "Auto, Did not fire"},
    {25, "Auto, Fired"},
    {29, "Auto, Fired, Return not detected"},
    {31, "Auto, Fired, Return detected"},
    {32, "No flash function"},
    {65, "Fired, Red-eye reduction"},
    {69, "Fired, Red-eye reduction, Return not detected"},
    {71, "Fired, Red-eye reduction, Return detected"},
    {73, "On, Red-eye reduction"},
    {77, "On, Red-eye reduction, Return not detected"},
    {79, "On, Red-eye reduction, Return detected"},
    {89, "Auto, Fired, Red-eye reduction"},
    {93, "Auto, Fired, Red-eye reduction, Return not detected"},
    {95, "Auto, Fired, Red-eye reduction, Return detected"},
};
// The Exif standard packs several facts into this number: bit 0 says the flash fired, bits 1 and 2
// give the return light, bits 3 and 4 the mode, bit 5 that there is no flash function and bit 6
// red-eye reduction. The list spells out whole combinations and does not test bits. For example,
// 95 is 64 + 24 + 6 + 1, which gives red-eye reduction, auto mode, return detected and fired. A
// combination without an entry, such as 88 (64 + 24, auto with red-eye reduction but not fired),
// has no text even though its bits can be read.
constexpr TagEnumList kFlashValues = MakeEnumList(kFlashTexts);

// ColorSpace (0xA001)
constexpr TagEnumText kColorSpaceTexts[] = {
    {1, "sRGB"},
    {2, "Adobe RGB"},
    {65535, "Uncalibrated"},
};
// The key 65535 is the largest value of an unsigned 16-bit number, which fits the KivTypeUShort of
// the row. The stored value has to be widened as unsigned before it is compared: the same bits
// read as a signed short give -1, which matches no entry. Zero has no entry either.
constexpr TagEnumList kColorSpaceValues = MakeEnumList(kColorSpaceTexts);

// FocalPlaneResolutionUnit (0xA210)
constexpr TagEnumText kFocalPlaneResolutionUnitTexts[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};
// The two focal plane resolutions count pixels per unit, so they mean nothing in absolute terms
// until this value is known. A resolution of 2000 with unit 3 is 2000 pixels per cm, or 200 per
// mm, and 5080 with unit 2 is also 200 per mm because an inch is 25.4 mm. With unit 1 no such
// conversion is possible.
constexpr TagEnumList kFocalPlaneResolutionUnitValues = MakeEnumList(kFocalPlaneResolutionUnitTexts);

// SensingMethod (0xA217)
constexpr TagEnumText kSensingMethodTexts[] = {
    {1, "Not defined"},
    {2, "One-chip color area sensor"},
    {3, "Two-chip color area sensor"},
    {4, "Three-chip color area sensor"},
    {5, "Color sequential area sensor"},
    {7, "Trilinear sensor"},
    {8, "Color sequential linear sensor"},
};
// Here "Not defined" is 1, while in the exposure program list it is 0, so the two cannot share a
// test for an undefined value. The number 6 is unused, which puts 7 at index 5 and 8 at index 6.
constexpr TagEnumList kSensingMethodValues = MakeEnumList(kSensingMethodTexts);

// FileSource (0xA300)
constexpr TagEnumText kFileSourceTexts[] = {
    {3, "DSC"},
};
// The row that uses this list has type KivTypeUndefined, so the tag's content is declared as raw
// bytes. The key is the number 3, not the character: an ASCII '3' is the byte 51 and would not
// match.
constexpr TagEnumList kFileSourceValues = MakeEnumList(kFileSourceTexts);

// SceneType (0xA301)
constexpr TagEnumText kSceneTypeTexts[] = {
    {1, "Directly photographed"},
};
// This tag is also stored as KivTypeUndefined, and the key is the byte value 1. The texts stay in
// an array even with a single entry, so the list is built by the same call as the longer ones and
// can grow without a change to this line.
constexpr TagEnumList kSceneTypeValues = MakeEnumList(kSceneTypeTexts);

// CustomRendered (0xA401)
constexpr TagEnumText kCustomRenderedTexts[] = {
    {0, "Normal process"},
    {1, "Custom process"},
};
// Zero means normal processing and has its own text, so a stored 0 must not be treated as if the
// tag were absent.
constexpr TagEnumList kCustomRenderedValues = MakeEnumList(kCustomRenderedTexts);

// ExposureMode (0xA402)
constexpr TagEnumText kExposureModeTexts[] = {
    {0, "Auto exposure"},
    {1, "Manual exposure"},
    {2, "Auto bracket"},
};
// These numbers must not be mixed up with those of the exposure program, a separate tag with its
// own list. A stored 2 means auto bracketing here but the normal program there, so attaching the
// wrong list would still compile and would show a plausible but false text.
constexpr TagEnumList kExposureModeValues = MakeEnumList(kExposureModeTexts);

// WhiteBalance (0xA403)
constexpr TagEnumText kWhiteBalanceTexts[] = {
    {0, "Auto"},
    {1, "Manual"},
};
// This list tells just whether the balance was automatic. The kind of light is a separate tag with
// different numbering: 1 is "Manual" here and "Daylight" in the light source list.
constexpr TagEnumList kWhiteBalanceValues = MakeEnumList(kWhiteBalanceTexts);

// SceneCaptureType (0xA406)
constexpr TagEnumText kSceneCaptureTypeTexts[] = {
    {0, "Standard"},
    {1, "Landscape"},
    {2, "Portrait"},
    {3, "Night scene"},
};
// Landscape is 1 and portrait is 2, the reverse of their order in the exposure program list, where
// portrait is 7 and landscape is 8. Neither list can be derived from the other by adding an
// offset.
constexpr TagEnumList kSceneCaptureTypeValues = MakeEnumList(kSceneCaptureTypeTexts);

// GainControl (0xA407)
constexpr TagEnumText kGainControlTexts[] = {
    {0, "None"},
    {1, "Low gain up"},
    {2, "High gain up"},
    {3, "Low gain down"},
    {4, "High gain down"},
};
// The number joins strength and direction: 1 and 2 raise the gain, 3 and 4 lower it, and in each
// pair the first is the low step. A larger number is therefore not a larger gain: 3 lowers it
// slightly while 2 raises it strongly.
constexpr TagEnumList kGainControlValues = MakeEnumList(kGainControlTexts);

// Contrast (0xA408)
constexpr TagEnumText kContrastTexts[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};
// The numbers are codes and not a scale: normal is 0, the softer setting is 1 and the harder one
// is 2. Sorting by the stored value would put normal before soft instead of between soft and hard.
constexpr TagEnumList kContrastValues = MakeEnumList(kContrastTexts);

// Saturation (0xA409)
constexpr TagEnumText kSaturationTexts[] = {
    {0, "Normal"},
    {1, "Low"},
    {2, "High"},
};
// The codes follow the contrast list, with normal at 0 and the weaker setting at 1, but the words
// are "Low" and "High" in place of "Soft" and "Hard". Pointing this tag at the contrast list would
// therefore change the displayed text.
constexpr TagEnumList kSaturationValues = MakeEnumList(kSaturationTexts);

// Sharpness (0xA40A)
constexpr TagEnumText kSharpnessTexts[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};
// The entries equal those of contrast, yet the sharpness row points to this list, so a changed
// text in one leaves the other as it is. An edit meant for both tags has to be made twice.
constexpr TagEnumList kSharpnessValues = MakeEnumList(kSharpnessTexts);

// No row sets both a value list and a format other than None, so a tag gets its text from one or
// the other, or from neither. The format must suit how the number is stored: f/8 is 8 in FNumber
// but 6 in Aperture, because an APEX aperture A means an f-number of 2 to the power A/2. Min and
// max are 1 from 0xA401 to 0xA40A and 0 elsewhere. They are not limits on the tag's value, since
// ExposureMode has texts for 0 and 2. TagFlagInternal marks MakerNote and IopIFD. Ids rise
// strictly, so a new row belongs at its id's place.
constexpr TagRow kRows[] = {
//   id      name                        type              flags            min max description                                       values                            format
    {0x829A, "ExposureTime",             KivTypeURational, 0,               0,  0,  "Exposure time in seconds",                       nullptr,                          TagFormat::ExposureTime},
    {0x829D, "FNumber",                  KivTypeURational, 0,               0,  0,  "F-number of the exposure",                       nullptr,                          TagFormat::FNumber},
    {0x8822, "ExposureProgram",          KivTypeUShort,    0,               0,  0,  "Program used to set the exposure",               &kExposureProgramValues,          TagFormat::None},
    {0x8824, "SpectralSensitivity",      KivTypeAscii,     0,               0,  0,  "Spectral sensitivity of each channel",           nullptr,                          TagFormat::None},
    {0x8827, "ISOSpeedRatings",          KivTypeUShort,    0,               0,  0,  "ISO speed of the exposure",                      nullptr,                          TagFormat::None},
    {0x8828, "OECF",                     KivTypeUndefined, 0,               0,  0,  "Opto-electronic conversion function",            nullptr,                          TagFormat::None},
    {0x9000, "ExifVersion",              KivTypeUndefined, 0,               0,  0,  "Version of the Exif standard",                   nullptr,                          TagFormat::VersionBytes},
    {0x9003, "DateTimeOriginal",         KivTypeAscii,     0,               0,  0,  "Date and time the picture was taken",            nullptr,                          TagFormat::None},
    {0x9004, "DateTimeDigitized",        KivTypeAscii,     0,               0,  0,  "Date and time the image was digitised",          nullptr,                          TagFormat::None},
    {0x9101, "ComponentsConfiguration",  KivTypeUndefined, 0,               0,  0,  "Order of the components",                        nullptr,                          TagFormat::ComponentsConfiguration},
    {0x9102, "CompressedBitsPerPixel",   KivTypeURational, 0,               0,  0,  "Compressed bits per pixel",                      nullptr,                          TagFormat::None},
    {0x9201, "ShutterSpeed",             KivTypeSRational, 0,               0,  0,  "Shutter speed as an APEX value",                 nullptr,                          TagFormat::ShutterSpeedApex},
    {0x9202, "Aperture",                 KivTypeURational, 0,               0,  0,  "Aperture as an APEX value",                      nullptr,                          TagFormat::ApertureApex},
    {0x9203, "Brightness",               KivTypeSRational, 0,               0,  0,  "Brightness as an APEX value",                    nullptr,                          TagFormat::None},
    {0x9204, "ExposureBias",             KivTypeSRational, 0,               0,  0,  "Exposure bias as an APEX value",                 nullptr,                          TagFormat::ExposureBias},
    {0x9205, "MaxAperture",              KivTypeURational, 0,               0,  0,  "Smallest f-number of the lens as an APEX value", nullptr,                          TagFormat::ApertureApex},
    {0x9206, "SubjectDistance",          KivTypeURational, 0,               0,  0,  "Distance to the subject in metres",              nullptr,                          TagFormat::None},
    {0x9207, "MeteringMode",             KivTypeUShort,    0,               0,  0,  "Metering mode",                                  &kMeteringModeValues,             TagFormat::None},
    {0x9208, "LightSource",              KivTypeUShort,    0,               0,  0,  "Kind of light source",                           &kLightSourceValues,              TagFormat::None},
    {0x9209, "Flash",                    KivTypeUShort,    0,               0,  0,  "Flash status",                                   &kFlashValues,                    TagFormat::None},
    {0x920A, "FocalLength",              KivTypeURational, 0,               0,  0,  "Focal length of the lens in millimetres",        nullptr,                          TagFormat::FocalLength},
    {0x9214, "SubjectArea",              KivTypeUShort,    0,               0,  0,  "Location and area of the main subject",          nullptr,                          TagFormat::None},
    {0x927C, "MakerNote",                KivTypeUndefined, TagFlagInternal, 0,  0,  "Camera maker's own data",                        nullptr,                          TagFormat::None},
    {0x9286, "UserComment",              KivTypeUndefined, 0,               0,  0,  "Comment of the user",                            nullptr,                          TagFormat::None},
    {0x9290, "SubSecTime",               KivTypeAscii,     0,               0,  0,  "Fractions of a second of DateTime",              nullptr,                          TagFormat::None},
    {0x9291, "SubSecTimeOriginal",       KivTypeAscii,     0,               0,  0,  "Fractions of a second of DateTimeOriginal",      nullptr,                          TagFormat::None},
    {0x9292, "SubSecTimeDigitized",      KivTypeAscii,     0,               0,  0,  "Fractions of a second of DateTimeDigitized",     nullptr,                          TagFormat::None},
    {0xA000, "FlashpixVersion",          KivTypeUndefined, 0,               0,  0,  "Version of the Flashpix format",                 nullptr,                          TagFormat::VersionBytes},
    {0xA001, "ColorSpace",               KivTypeUShort,    0,               0,  0,  "Colour space of the image",                      &kColorSpaceValues,               TagFormat::None},
    {0xA002, "PixelXDimension",          KivTypeULong,     0,               0,  0,  "Valid width of the image",                       nullptr,                          TagFormat::None},
    {0xA003, "PixelYDimension",          KivTypeULong,     0,               0,  0,  "Valid height of the image",                      nullptr,                          TagFormat::None},
    {0xA004, "RelatedSoundFile",         KivTypeAscii,     0,               0,  0,  "Name of the related audio file",                 nullptr,                          TagFormat::None},
    {0xA005, "IopIFD",                   KivTypeULong,     TagFlagInternal, 0,  0,  "Offset of the interoperability IFD",             nullptr,                          TagFormat::None},
    {0xA20B, "FlashEnergy",              KivTypeURational, 0,               0,  0,  "Flash energy in BCPS",                           nullptr,                          TagFormat::None},
    {0xA20C, "SpatialFrequencyResponse", KivTypeUndefined, 0,               0,  0,  "Spatial frequency response table",               nullptr,                          TagFormat::None},
    {0xA20E, "FocalPlaneXResolution",    KivTypeURational, 0,               0,  0,  "Pixels per unit across the focal plane width",   nullptr,                          TagFormat::None},
    {0xA20F, "FocalPlaneYResolution",    KivTypeURational, 0,               0,  0,  "Pixels per unit along the focal plane height",   nullptr,                          TagFormat::None},
    {0xA210, "FocalPlaneResolutionUnit", KivTypeUShort,    0,               0,  0,  "Unit of the focal plane resolutions",            &kFocalPlaneResolutionUnitValues, TagFormat::None},
    {0xA214, "SubjectLocation",          KivTypeUShort,    0,               0,  0,  "Location of the main subject",                   nullptr,                          TagFormat::None},
    {0xA215, "ExposureIndex",            KivTypeURational, 0,               0,  0,  "Exposure index of the exposure",                 nullptr,                          TagFormat::None},
    {0xA217, "SensingMethod",            KivTypeUShort,    0,               0,  0,  "Kind of image sensor",                           &kSensingMethodValues,            TagFormat::None},
    {0xA300, "FileSource",               KivTypeUndefined, 0,               0,  0,  "Source of the image",                            &kFileSourceValues,               TagFormat::None},
    {0xA301, "SceneType",                KivTypeUndefined, 0,               0,  0,  "Kind of scene",                                  &kSceneTypeValues,                TagFormat::None},
    {0xA302, "CFAPattern",               KivTypeUndefined, 0,               0,  0,  "Colour filter array pattern",                    nullptr,                          TagFormat::None},
    {0xA401, "CustomRendered",           KivTypeUShort,    0,               1,  1,  "Special processing of the image",                &kCustomRenderedValues,           TagFormat::None},
    {0xA402, "ExposureMode",             KivTypeUShort,    0,               1,  1,  "Exposure mode",                                  &kExposureModeValues,             TagFormat::None},
    {0xA403, "WhiteBalance",             KivTypeUShort,    0,               1,  1,  "White balance mode",                             &kWhiteBalanceValues,             TagFormat::None},
    {0xA404, "DigitalZoomRatio",         KivTypeURational, 0,               1,  1,  "Digital zoom ratio",                             nullptr,                          TagFormat::None},
    {0xA405, "FocalLengthIn35mmFilm",    KivTypeUShort,    0,               1,  1,  "Focal length equivalent on 35 mm film",          nullptr,                          TagFormat::None},
    {0xA406, "SceneCaptureType",         KivTypeUShort,    0,               1,  1,  "Kind of scene captured",                         &kSceneCaptureTypeValues,         TagFormat::None},
    {0xA407, "GainControl",              KivTypeUShort,    0,               1,  1,  "Overall gain adjustment",                        &kGainControlValues,              TagFormat::None},
    {0xA408, "Contrast",                 KivTypeUShort,    0,               1,  1,  "Contrast processing",                            &kContrastValues,                 TagFormat::None},
    {0xA409, "Saturation",               KivTypeUShort,    0,               1,  1,  "Saturation processing",                          &kSaturationValues,               TagFormat::None},
    {0xA40A, "Sharpness",                KivTypeUShort,    0,               1,  1,  "Sharpness processing",                           &kSharpnessValues,                TagFormat::None},
    {0xA40B, "DeviceSettingDescription", KivTypeUndefined, 0,               0,  0,  "Picture-taking conditions of the camera",        nullptr,                          TagFormat::None},
    {0xA40C, "SubjectDistanceRange",     KivTypeUShort,    0,               0,  0,  "Range of the subject distance",                  nullptr,                          TagFormat::None},
    {0xA420, "ImageUniqueID",            KivTypeAscii,     0,               0,  0,  "Unique id of the image",                         nullptr,                          TagFormat::None},
};
// clang-format on

} // namespace

// This object is defined outside the unnamed namespace and is the way other source files get at
// the private rows above. It is const and not constexpr, so the language does not insist that it
// is built at compile time, and a static initialiser elsewhere that reads it should not count on
// it being ready. The call takes the array without a count, so a new row needs no change here, but
// the asserted total of 57 has to follow or the build stops.
const TagGroupTable kExifPhotoGroup = MakeGroupTable(2, "Photo", kRows);

} // namespace KIVLib
