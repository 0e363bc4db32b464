// The Fujifilm maker-note group.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kFujifilmMNRows[] = {
//   id      name                       type              flags  min  max  description                                      values            format
    {0x0000, "Version",                 KivTypeUndefined, 0,     0,   0,   "Maker-note version",                            nullptr,          TagFormat::None},
    {0x0010, "SerialNumber",            KivTypeAscii,     0,     0,   0,   "Camera serial number",                          nullptr,          TagFormat::None},
    {0x1000, "Quality",                 KivTypeAscii,     0,     0,   0,   "Image quality",                                 nullptr,          TagFormat::None},
    {0x1001, "Sharpness",               KivTypeUShort,    0,     0,   0,   "Sharpness setting",                             &kTextsFromExiv2, TagFormat::None},
    {0x1002, "WhiteBalance",            KivTypeUShort,    0,     0,   0,   "White balance",                                 &kTextsFromExiv2, TagFormat::None},
    {0x1003, "Color",                   KivTypeUShort,    0,     0,   0,   "Colour saturation setting",                     &kTextsFromExiv2, TagFormat::None},
    {0x1004, "Tone",                    KivTypeUShort,    0,     0,   0,   "Tone (contrast) setting",                       &kTextsFromExiv2, TagFormat::None},
    {0x1010, "FlashMode",               KivTypeUShort,    0,     0,   0,   "Flash mode",                                    &kTextsFromExiv2, TagFormat::None},
    {0x1011, "FlashStrength",           KivTypeSRational, 0,     0,   0,   "Flash strength compensation",                   nullptr,          TagFormat::None},
    {0x1020, "Macro",                   KivTypeUShort,    0,     0,   0,   "Macro mode",                                    &kTextsFromExiv2, TagFormat::None},
    {0x1021, "FocusMode",               KivTypeUShort,    0,     0,   0,   "Focus mode",                                    &kTextsFromExiv2, TagFormat::None},
    {0x1030, "SlowSync",                KivTypeUShort,    0,     0,   0,   "Slow sync",                                     &kTextsFromExiv2, TagFormat::None},
    {0x1031, "PictureMode",             KivTypeUShort,    0,     0,   0,   "Picture mode",                                  &kTextsFromExiv2, TagFormat::None},
    {0x1100, "Continuous",              KivTypeUShort,    0,     0,   0,   "Continuous shooting or bracketing",             &kTextsFromExiv2, TagFormat::None},
    {0x1101, "SequenceNumber",          KivTypeUShort,    0,     0,   0,   "Number in a sequence",                          nullptr,          TagFormat::None},
    {0x1210, "FinePixColor",            KivTypeUShort,    0,     0,   0,   "FinePix colour setting",                        &kTextsFromExiv2, TagFormat::None},
    {0x1300, "BlurWarning",             KivTypeUShort,    0,     0,   0,   "Blur warning",                                  &kTextsFromExiv2, TagFormat::None},
    {0x1301, "FocusWarning",            KivTypeUShort,    0,     0,   0,   "Focus warning",                                 &kTextsFromExiv2, TagFormat::None},
    {0x1302, "ExposureWarning",         KivTypeUShort,    0,     0,   0,   "Exposure warning",                              &kTextsFromExiv2, TagFormat::None},
    {0x1400, "DynamicRange",            KivTypeUShort,    0,     0,   0,   "Dynamic range",                                 &kTextsFromExiv2, TagFormat::None},
    {0x1401, "FilmMode",                KivTypeUShort,    0,     0,   0,   "Film mode",                                     &kTextsFromExiv2, TagFormat::None},
    {0x1402, "DynamicRangeSetting",     KivTypeUShort,    0,     0,   0,   "Dynamic range setting",                         &kTextsFromExiv2, TagFormat::None},
    {0x1403, "DevelopmentDynamicRange", KivTypeUShort,    0,     0,   0,   "Dynamic range of development",                  nullptr,          TagFormat::None},
    {0x1404, "MinFocalLength",          KivTypeURational, 0,     0,   0,   "Shortest focal length of the lens",             nullptr,          TagFormat::None},
    {0x1405, "MaxFocalLength",          KivTypeURational, 0,     0,   0,   "Longest focal length of the lens",              nullptr,          TagFormat::None},
    {0x1406, "MaxApertureAtMinFocal",   KivTypeURational, 0,     0,   0,   "Largest aperture at the shortest focal length", nullptr,          TagFormat::None},
    {0x1407, "MaxApertureAtMaxFocal",   KivTypeURational, 0,     0,   0,   "Largest aperture at the longest focal length",  nullptr,          TagFormat::None},
    {0x8000, "FileSource",              KivTypeAscii,     0,     0,   0,   "Source of the file",                            nullptr,          TagFormat::None},
    {0x8002, "OrderNumber",             KivTypeULong,     0,     0,   0,   "Order number",                                  nullptr,          TagFormat::None},
    {0x8003, "FrameNumber",             KivTypeUShort,    0,     0,   0,   "Frame number",                                  nullptr,          TagFormat::None},
};
// clang-format on

} // namespace

// Unlike the Canon maker note, this one has a single group: its settings are entries of their own
// instead of elements packed in arrays, so one table is enough and the ids need no second level.
// The lens entries have to be read in pairs, 0x1406 with 0x1404 and 0x1407 with 0x1405, as each
// aperture holds for one end of the focal range. The number 18 follows the last Canon group. The
// definition relies on an extern declaration in the included header, without which a const table
// would be visible in this source alone.
const TagGroupTable kExifFujifilmMNGroup = MakeGroupTable(18, "FujifilmMN", kFujifilmMNRows);

} // namespace KIVLib
