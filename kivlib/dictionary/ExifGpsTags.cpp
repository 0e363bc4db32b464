// The Gps group: the tags of the GPS IFD. The values of the reference tags are the
// character codes of their first character.
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {
namespace {

// clang-format off
// LatitudeRef (0x0001)
constexpr TagEnumText kLatitudeRefTexts[] = {
    {'N', "North latitude"},
    {'S', "South latitude"},
};
// The keys are the letters' codes, 78 for N and 83 for S. A value "N" in the file is two bytes
// long with its closing NUL, and only the 78 takes part in the match. A lower-case n is 110 and
// has no entry.
constexpr TagEnumList kLatitudeRefValues = MakeEnumList(kLatitudeRefTexts);

// LongitudeRef (0x0003)
constexpr TagEnumText kLongitudeRefTexts[] = {
    {'E', "East longitude"},
    {'W', "West longitude"},
};
// E is 69 and W is 87. The coordinate itself is an unsigned rational, so the hemisphere is known
// only from this tag: a longitude of 70 degrees west is stored as 70 with W, never as -70.
constexpr TagEnumList kLongitudeRefValues = MakeEnumList(kLongitudeRefTexts);

// AltitudeRef (0x0005)
constexpr TagEnumText kAltitudeRefTexts[] = {
    {0, "Above sea level"},
    {1, "Below sea level"},
};
// The one list here keyed on plain numbers, because the tag is a byte and not ASCII: the key is 0
// and not the character '0', which is 48. The altitude is unsigned, so 1 is what marks a depth
// below the sea.
constexpr TagEnumList kAltitudeRefValues = MakeEnumList(kAltitudeRefTexts);

// Status (0x0009)
constexpr TagEnumText kStatusTexts[] = {
    {'A', "Measurement in progress"},
    {'V', "Measurement Interoperability"},
};
// The codes are 65 for A and 86 for V.
constexpr TagEnumList kStatusValues = MakeEnumList(kStatusTexts);

// MeasureMode (0x000A)
constexpr TagEnumText kMeasureModeTexts[] = {
    {'2', "2-dimensional measurement"},
    {'3', "3-dimensional measurement"},
};
// The quotes matter: the tag is ASCII, so a three-dimensional fix is stored as the character '3',
// code 51. A key of plain 3 would never match it.
constexpr TagEnumList kMeasureModeValues = MakeEnumList(kMeasureModeTexts);

// SpeedRef (0x000C)
constexpr TagEnumText kSpeedRefTexts[] = {
    {'K', "Kilometers per hour"},
    {'M', "Miles per hour"},
    {'N', "Knots"},
};
// The letters have a meaning only within their tag. M, code 77, is miles per hour here but
// magnetic direction in the next list, and N is knots here but north in the latitude list, so the
// lists can't be merged into one.
constexpr TagEnumList kSpeedRefValues = MakeEnumList(kSpeedRefTexts);

// TrackRef (0x000E)
constexpr TagEnumText kTrackRefTexts[] = {
    {'T', "True direction"},
    {'M', "Magnetic direction"},
};
// T is 84 and M is 77.
constexpr TagEnumList kTrackRefValues = MakeEnumList(kTrackRefTexts);

// ImgDirectionRef (0x0010)
constexpr TagEnumText kImgDirectionRefTexts[] = {
    {'T', "True direction"},
    {'M', "Magnetic direction"},
};
// The same pair of texts as for the track, in a list of its own, so the wording of one tag can
// change without touching the other.
constexpr TagEnumList kImgDirectionRefValues = MakeEnumList(kImgDirectionRefTexts);

// DestLatitudeRef (0x0013)
constexpr TagEnumText kDestLatitudeRefTexts[] = {
    {'N', "North latitude"},
    {'S', "South latitude"},
};
// Serves the destination's latitude, which is unsigned like the camera's own and needs the letter
// for its sign.
constexpr TagEnumList kDestLatitudeRefValues = MakeEnumList(kDestLatitudeRefTexts);

// DestLongitudeRef (0x0015)
constexpr TagEnumText kDestLongitudeRefTexts[] = {
    {'E', "East longitude"},
    {'W', "West longitude"},
};
// With W, a destination at 70 degrees is 70 west; the number alone would leave it open.
constexpr TagEnumList kDestLongitudeRefValues = MakeEnumList(kDestLongitudeRefTexts);

// DestBearingRef (0x0017)
constexpr TagEnumText kDestBearingRefTexts[] = {
    {'T', "True direction"},
    {'M', "Magnetic direction"},
};
// The third true or magnetic pair, for the bearing in 0x0018.
constexpr TagEnumList kDestBearingRefValues = MakeEnumList(kDestBearingRefTexts);

// DestDistanceRef (0x0019)
constexpr TagEnumText kDestDistanceRefTexts[] = {
    {'K', "Kilometers"},
    {'M', "Miles"},
    {'N', "Knots"},
};
// Keyed on the same three letters as the speed, but with texts for lengths, so the two must stay
// apart.
constexpr TagEnumList kDestDistanceRefValues = MakeEnumList(kDestDistanceRefTexts);

// The min and max columns count values, not bytes or magnitudes. A letter tag with 2 is one letter
// and its NUL, a coordinate with 3 is degrees, minutes and seconds as three rationals, and the
// date's 11 is the ten characters of YYYY:MM:DD and a NUL. Rows with 0 in both name no count. A
// row has a value list or a format, never both: the version, the altitude and the time have
// formats, while the twelve rows with lists have TagFormat::None.
constexpr TagRow kRows[] = {
//   id      name                type              flags min max description                                    values                    format
    {0x0000, "VersionID",        KivTypeByte,      0,    4,  4,  "Version of the GPS IFD",                      nullptr,                  TagFormat::GpsVersionId},
    {0x0001, "LatitudeRef",      KivTypeAscii,     0,    2,  2,  "North or south latitude",                     &kLatitudeRefValues,      TagFormat::None},
    {0x0002, "Latitude",         KivTypeURational, 0,    3,  3,  "Latitude in degrees, minutes and seconds",    nullptr,                  TagFormat::None},
    {0x0003, "LongitudeRef",     KivTypeAscii,     0,    2,  2,  "East or west longitude",                      &kLongitudeRefValues,     TagFormat::None},
    {0x0004, "Longitude",        KivTypeURational, 0,    3,  3,  "Longitude in degrees, minutes and seconds",   nullptr,                  TagFormat::None},
    {0x0005, "AltitudeRef",      KivTypeByte,      0,    1,  1,  "Altitude above or below sea level",           &kAltitudeRefValues,      TagFormat::None},
    {0x0006, "Altitude",         KivTypeURational, 0,    1,  1,  "Altitude in metres",                          nullptr,                  TagFormat::GpsAltitude},
    {0x0007, "TimeStamp",        KivTypeURational, 0,    3,  3,  "UTC time of the fix",                         nullptr,                  TagFormat::GpsTimeStamp},
    {0x0008, "Satellites",       KivTypeAscii,     0,    0,  0,  "Satellites used for the measurement",         nullptr,                  TagFormat::None},
    {0x0009, "Status",           KivTypeAscii,     0,    0,  0,  "Status of the receiver",                      &kStatusValues,           TagFormat::None},
    {0x000A, "MeasureMode",      KivTypeAscii,     0,    0,  0,  "Measurement mode",                            &kMeasureModeValues,      TagFormat::None},
    {0x000B, "DOP",              KivTypeURational, 0,    0,  0,  "Dilution of precision",                       nullptr,                  TagFormat::None},
    {0x000C, "SpeedRef",         KivTypeAscii,     0,    0,  0,  "Unit of the speed",                           &kSpeedRefValues,         TagFormat::None},
    {0x000D, "Speed",            KivTypeURational, 0,    0,  0,  "Speed of the receiver",                       nullptr,                  TagFormat::None},
    {0x000E, "TrackRef",         KivTypeAscii,     0,    0,  0,  "Reference of the direction of movement",      &kTrackRefValues,         TagFormat::None},
    {0x000F, "Track",            KivTypeURational, 0,    0,  0,  "Direction of movement",                       nullptr,                  TagFormat::None},
    {0x0010, "ImgDirectionRef",  KivTypeAscii,     0,    0,  0,  "Reference of the image direction",            &kImgDirectionRefValues,  TagFormat::None},
    {0x0011, "ImgDirection",     KivTypeURational, 0,    0,  0,  "Direction of the image",                      nullptr,                  TagFormat::None},
    {0x0012, "MapDatum",         KivTypeAscii,     0,    0,  0,  "Geodetic survey data used",                   nullptr,                  TagFormat::None},
    {0x0013, "DestLatitudeRef",  KivTypeAscii,     0,    0,  0,  "North or south latitude of the destination",  &kDestLatitudeRefValues,  TagFormat::None},
    {0x0014, "DestLatitude",     KivTypeURational, 0,    3,  3,  "Latitude of the destination",                 nullptr,                  TagFormat::None},
    {0x0015, "DestLongitudeRef", KivTypeAscii,     0,    0,  0,  "East or west longitude of the destination",   &kDestLongitudeRefValues, TagFormat::None},
    {0x0016, "DestLongitude",    KivTypeURational, 0,    3,  3,  "Longitude of the destination",                nullptr,                  TagFormat::None},
    {0x0017, "DestBearingRef",   KivTypeAscii,     0,    0,  0,  "Reference of the bearing to the destination", &kDestBearingRefValues,   TagFormat::None},
    {0x0018, "DestBearing",      KivTypeURational, 0,    0,  0,  "Bearing to the destination",                  nullptr,                  TagFormat::None},
    {0x0019, "DestDistanceRef",  KivTypeAscii,     0,    0,  0,  "Unit of the distance to the destination",     &kDestDistanceRefValues,  TagFormat::None},
    {0x001A, "DestDistance",     KivTypeURational, 0,    0,  0,  "Distance to the destination",                 nullptr,                  TagFormat::None},
    {0x001B, "ProcessingMethod", KivTypeUndefined, 0,    0,  0,  "Name of the location finding method",         nullptr,                  TagFormat::None},
    {0x001C, "AreaInformation",  KivTypeUndefined, 0,    0,  0,  "Name of the GPS area",                        nullptr,                  TagFormat::None},
    {0x001D, "DateStamp",        KivTypeAscii,     0,    11, 11, "UTC date of the fix",                         nullptr,                  TagFormat::None},
    {0x001E, "Differential",     KivTypeUShort,    0,    1,  1,  "Whether differential correction was applied", nullptr,                  TagFormat::None},
};
// clang-format on

} // namespace

// The ids 0x0000 to 0x001E are complete and in order, which makes the 31 rows tested above: 0x1E
// is 30, plus one for id zero. The short name kRows can't clash with a table elsewhere because it
// is in the unnamed namespace; only this group table is meant for other sources.
const TagGroupTable kExifGpsGroup = MakeGroupTable(3, "Gps", kRows);

} // namespace KIVLib
