// The Sigma maker-note group.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kSigmaMNRows[] = {
//   id      name              type          flags  min  max  description                       values   format
    {0x0002, "SerialNumber",   KivTypeAscii, 0,     0,   0,   "Camera serial number",           nullptr, TagFormat::None},
    {0x0003, "DriveMode",      KivTypeAscii, 0,     0,   0,   "Drive mode",                     nullptr, TagFormat::None},
    {0x0004, "ResolutionMode", KivTypeAscii, 0,     0,   0,   "Resolution mode",                nullptr, TagFormat::None},
    {0x0005, "AutofocusMode",  KivTypeAscii, 0,     0,   0,   "Autofocus mode",                 nullptr, TagFormat::None},
    {0x0006, "FocusSetting",   KivTypeAscii, 0,     0,   0,   "Focus setting",                  nullptr, TagFormat::None},
    {0x0007, "WhiteBalance",   KivTypeAscii, 0,     0,   0,   "White balance",                  nullptr, TagFormat::None},
    {0x000A, "LensRange",      KivTypeAscii, 0,     0,   0,   "Focal length range of the lens", nullptr, TagFormat::None},
    {0x000B, "ColorSpace",     KivTypeAscii, 0,     0,   0,   "Colour space",                   nullptr, TagFormat::None},
    {0x0015, "AdjustmentMode", KivTypeAscii, 0,     0,   0,   "Adjustment mode",                nullptr, TagFormat::None},
    {0x0017, "Firmware",       KivTypeAscii, 0,     0,   0,   "Firmware version",               nullptr, TagFormat::None},
    {0x0018, "Software",       KivTypeAscii, 0,     0,   0,   "Software version",               nullptr, TagFormat::None},
    {0x0019, "AutoBracket",    KivTypeAscii, 0,     0,   0,   "Auto bracketing",                nullptr, TagFormat::None},
};
// clang-format on

} // namespace

// Id 49 falls in the range 12 to 50 that the Exif family keeps for camera makers' groups, which
// are added between its two lists of standard groups. The rows have static storage, so they last
// as long as the table.
const TagGroupTable kExifSigmaMNGroup = MakeGroupTable(49, "SigmaMN", kSigmaMNRows);

} // namespace KIVLib
