// The Panasonic groups: the maker-note IFD and the IFD0 of Panasonic raw files.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kPanasonicMNRows[] = {
//   id      name                    type              flags  min  max  description                               values            format
    {0x0001, "Quality",              KivTypeUShort,    0,     0,   0,   "Image quality",                          &kTextsFromExiv2, TagFormat::None},
    {0x0004, "0x0004",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                     nullptr,          TagFormat::None},
    {0x000F, "AFMode",               KivTypeByte,      0,     0,   0,   "AF mode",                                nullptr,          TagFormat::None},
    {0x0022, "0x0022",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                     nullptr,          TagFormat::None},
    {0x0023, "WhiteBalanceBias",     KivTypeUShort,    0,     0,   0,   "White balance bias",                     nullptr,          TagFormat::None},
    {0x0026, "ExifVersion",          KivTypeUndefined, 0,     0,   0,   "Exif version",                           nullptr,          TagFormat::None},
    {0x0027, "0x0027",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                     nullptr,          TagFormat::None},
    {0x002F, "0x002f",               KivTypeUShort,    0,     0,   0,   "Undocumented entry",                     nullptr,          TagFormat::None},
    {0x0031, "0x0031",               KivTypeUShort,    0,     0,   0,   "AF-assist lamp",                         nullptr,          TagFormat::None},
    {0x4449, "0x4449",               KivTypeUndefined, 0,     0,   0,   "Undocumented entry",                     nullptr,          TagFormat::None},
    {0x0002, "FirmwareVersion",      KivTypeUndefined, 0,     0,   0,   "Firmware version",                       nullptr,          TagFormat::None},
    {0x0003, "WhiteBalance",         KivTypeUShort,    0,     0,   0,   "White balance",                          &kTextsFromExiv2, TagFormat::None},
    {0x0007, "FocusMode",            KivTypeUShort,    0,     0,   0,   "Focus mode",                             &kTextsFromExiv2, TagFormat::None},
    {0x001A, "ImageStabilization",   KivTypeUShort,    0,     0,   0,   "Image stabilisation",                    &kTextsFromExiv2, TagFormat::None},
    {0x001C, "Macro",                KivTypeUShort,    0,     0,   0,   "Macro mode",                             &kTextsFromExiv2, TagFormat::None},
    {0x001F, "ShootingMode",         KivTypeUShort,    0,     0,   0,   "Shooting mode",                          &kTextsFromExiv2, TagFormat::None},
    {0x0020, "Audio",                KivTypeUShort,    0,     0,   0,   "Audio recording",                        &kTextsFromExiv2, TagFormat::None},
    {0x0021, "DataDump",             KivTypeUndefined, 0,     0,   0,   "Data dump",                              nullptr,          TagFormat::None},
    {0x0024, "FlashBias",            KivTypeSLong,     0,     0,   0,   "Flash bias",                             nullptr,          TagFormat::None},
    {0x0025, "InternalSerialNumber", KivTypeUndefined, 0,     0,   0,   "Internal serial number",                 nullptr,          TagFormat::None},
    {0x0028, "ColorEffect",          KivTypeUShort,    0,     0,   0,   "Colour effect",                          &kTextsFromExiv2, TagFormat::None},
    {0x0029, "TimeSincePowerOn",     KivTypeULong,     0,     0,   0,   "Time since the camera was switched on",  nullptr,          TagFormat::None},
    {0x002A, "BurstMode",            KivTypeUShort,    0,     0,   0,   "Burst mode",                             &kTextsFromExiv2, TagFormat::None},
    {0x002B, "SequenceNumber",       KivTypeULong,     0,     0,   0,   "Number in a sequence",                   nullptr,          TagFormat::None},
    {0x002C, "Contrast",             KivTypeUShort,    0,     0,   0,   "Contrast",                               &kTextsFromExiv2, TagFormat::None},
    {0x002D, "NoiseReduction",       KivTypeUShort,    0,     0,   0,   "Noise reduction",                        &kTextsFromExiv2, TagFormat::None},
    {0x002E, "SelfTimer",            KivTypeUShort,    0,     0,   0,   "Self-timer",                             &kTextsFromExiv2, TagFormat::None},
    {0x0030, "Rotation",             KivTypeUShort,    0,     0,   0,   "Rotation",                               &kTextsFromExiv2, TagFormat::None},
    {0x0032, "ColorMode",            KivTypeUShort,    0,     0,   0,   "Colour mode",                            &kTextsFromExiv2, TagFormat::None},
    {0x0033, "BabyAge",              KivTypeAscii,     0,     0,   0,   "Age of the baby or pet",                 nullptr,          TagFormat::None},
    {0x0034, "OpticalZoomMode",      KivTypeUShort,    0,     0,   0,   "Optical zoom mode",                      &kTextsFromExiv2, TagFormat::None},
    {0x0035, "ConversionLens",       KivTypeUShort,    0,     0,   0,   "Conversion lens",                        &kTextsFromExiv2, TagFormat::None},
    {0x0036, "TravelDay",            KivTypeUShort,    0,     0,   0,   "Day of the trip",                        nullptr,          TagFormat::None},
    {0x003A, "WorldTimeLocation",    KivTypeUShort,    0,     0,   0,   "World time location",                    &kTextsFromExiv2, TagFormat::None},
    {0x003C, "ProgramISO",           KivTypeUShort,    0,     0,   0,   "Program ISO",                            nullptr,          TagFormat::None},
    {0x0040, "Saturation",           KivTypeUShort,    0,     0,   0,   "Saturation",                             nullptr,          TagFormat::None},
    {0x0041, "Sharpness",            KivTypeUShort,    0,     0,   0,   "Sharpness",                              nullptr,          TagFormat::None},
    {0x0042, "FilmMode",             KivTypeUShort,    0,     0,   0,   "Film mode",                              &kTextsFromExiv2, TagFormat::None},
    {0x0046, "WBAdjustAB",           KivTypeUShort,    0,     0,   0,   "White balance adjustment amber-blue",    nullptr,          TagFormat::None},
    {0x0047, "WBAdjustGM",           KivTypeUShort,    0,     0,   0,   "White balance adjustment green-magenta", nullptr,          TagFormat::None},
    {0x0051, "LensType",             KivTypeAscii,     0,     0,   0,   "Lens type",                              nullptr,          TagFormat::None},
    {0x0052, "LensSerialNumber",     KivTypeAscii,     0,     0,   0,   "Lens serial number",                     nullptr,          TagFormat::None},
    {0x0053, "AccessoryType",        KivTypeAscii,     0,     0,   0,   "Accessory type",                         nullptr,          TagFormat::None},
    {0x0E00, "PrintIM",              KivTypeUndefined, 0,     0,   0,   "Print Image Matching data",              nullptr,          TagFormat::None},
    {0x8000, "MakerNoteVersion",     KivTypeUndefined, 0,     0,   0,   "Maker-note version",                     nullptr,          TagFormat::None},
    {0x8001, "SceneMode",            KivTypeUShort,    0,     0,   0,   "Scene mode",                             &kTextsFromExiv2, TagFormat::None},
    {0x8004, "WBRedLevel",           KivTypeUShort,    0,     0,   0,   "Red white-balance level",                nullptr,          TagFormat::None},
    {0x8005, "WBGreenLevel",         KivTypeUShort,    0,     0,   0,   "Green white-balance level",              nullptr,          TagFormat::None},
    {0x8006, "WBBlueLevel",          KivTypeUShort,    0,     0,   0,   "Blue white-balance level",               nullptr,          TagFormat::None},
    {0x8010, "BabyAge2",             KivTypeAscii,     0,     0,   0,   "Second age of the baby or pet",          nullptr,          TagFormat::None},
};

constexpr TagRow kPanasonicRawMNRows[] = {
//   id      name                type              flags  min  max  description                        values   format
    {0x0001, "Version",          KivTypeUndefined, 0,     0,   0,   "Raw format version",              nullptr, TagFormat::None},
    {0x0002, "SensorWidth",      KivTypeUShort,    0,     0,   0,   "Sensor width",                    nullptr, TagFormat::None},
    {0x0003, "SensorHeight",     KivTypeUShort,    0,     0,   0,   "Sensor height",                   nullptr, TagFormat::None},
    {0x0004, "SensorTopBorder",  KivTypeUShort,    0,     0,   0,   "Top border of the sensor",        nullptr, TagFormat::None},
    {0x0005, "SensorLeftBorder", KivTypeUShort,    0,     0,   0,   "Left border of the sensor",       nullptr, TagFormat::None},
    {0x0006, "ImageHeight",      KivTypeUShort,    0,     0,   0,   "Image height",                    nullptr, TagFormat::None},
    {0x0007, "ImageWidth",       KivTypeUShort,    0,     0,   0,   "Image width",                     nullptr, TagFormat::None},
    {0x0011, "RedBalance",       KivTypeUShort,    0,     0,   0,   "Red balance",                     nullptr, TagFormat::None},
    {0x0012, "BlueBalance",      KivTypeUShort,    0,     0,   0,   "Blue balance",                    nullptr, TagFormat::None},
    {0x0017, "ISOSpeed",         KivTypeUShort,    0,     0,   0,   "ISO speed",                       nullptr, TagFormat::None},
    {0x0024, "WBRedLevel",       KivTypeUShort,    0,     0,   0,   "Red white-balance level",         nullptr, TagFormat::None},
    {0x0025, "WBGreenLevel",     KivTypeUShort,    0,     0,   0,   "Green white-balance level",       nullptr, TagFormat::None},
    {0x0026, "WBBlueLevel",      KivTypeUShort,    0,     0,   0,   "Blue white-balance level",        nullptr, TagFormat::None},
    {0x002E, "PreviewImage",     KivTypeUndefined, 0,     0,   0,   "Embedded preview image",          nullptr, TagFormat::None},
    {0x010F, "Make",             KivTypeAscii,     0,     0,   0,   "Maker of the camera",             nullptr, TagFormat::None},
    {0x0110, "Model",            KivTypeAscii,     0,     0,   0,   "Camera model",                    nullptr, TagFormat::None},
    {0x0111, "StripOffsets",     KivTypeULong,     0,     0,   0,   "Offsets of the image strips",     nullptr, TagFormat::None},
    {0x0112, "Orientation",      KivTypeUShort,    0,     0,   0,   "Orientation of the image",        nullptr, TagFormat::None},
    {0x0116, "RowsPerStrip",     KivTypeUShort,    0,     0,   0,   "Rows per strip",                  nullptr, TagFormat::None},
    {0x0117, "StripByteCounts",  KivTypeULong,     0,     0,   0,   "Byte counts of the image strips", nullptr, TagFormat::None},
    {0x0118, "RawDataOffset",    KivTypeULong,     0,     0,   0,   "Offset of the raw data",          nullptr, TagFormat::None},
    {0x8769, "ExifTag",          KivTypeULong,     0,     0,   0,   "Offset of the Exif IFD",          nullptr, TagFormat::None},
    {0x8825, "GPSTag",           KivTypeULong,     0,     0,   0,   "Offset of the GPS IFD",           nullptr, TagFormat::None},
};
// clang-format on

} // namespace

// The row array is private to this source file through the unnamed namespace, so other code gets
// at the rows through this group object. The rows have static storage, which keeps pointers into
// them valid for the whole run. The object itself is const but not constexpr, and const alone does
// not promise that it is built at compile time; a static initialiser in another source file should
// not rely on it being ready. A const at namespace scope also has internal linkage unless an
// extern declaration comes before it, so other files can link to this name only with such a
// declaration in view here.
const TagGroupTable kExifPanasonicMNGroup = MakeGroupTable(46, "PanasonicMN", kPanasonicMNRows);
// The number, the name and the row array are tied together only by this call. Both arrays have the
// same element type and MakeGroupTable takes either length, so passing kPanasonicMNRows here would
// still compile, and the two size checks would still pass because they look at the arrays and not
// at the calls. The result would be wrong labels: 0x0002 would come out as FirmwareVersion with an
// undefined type instead of SensorWidth as an unsigned short. When a group is copied to make a new
// one, change all three arguments along with the object's name.
const TagGroupTable kExifPanasonicRawMNGroup = MakeGroupTable(47, "PanasonicRawMN", kPanasonicRawMNRows);

} // namespace KIVLib
