// The Main group of the File family.
#include "kivlib/dictionary/FileTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kRows[] = {
//   id  name              type                flags            min max description values   format
    {1,  "FilePath",       KivTypeAscii,       TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // full path
    {2,  "FileName",       KivTypeAscii,       TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None},
    {3,  "FileLocation",   KivTypeAscii,       TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // folder
    {4,  "FileExtension",  KivTypeAscii,       TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // without the dot
    {5,  "FileSize",       KivTypeULong,       TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // bytes
    {6,  "DateCreation",   KivTypeSysDateTime, TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // local time
    {7,  "DateLastAccess", KivTypeSysDateTime, TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // local time
    {8,  "DateLastWrite",  KivTypeSysDateTime, TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // local time
    {9,  "FileOSType",     KivTypeAscii,       TagFlagReadOnly, 0,  0,  nullptr,    nullptr, TagFormat::None}, // not filled
};
// clang-format on

} // namespace

constexpr TagGroupTable kFileMainGroup = MakeGroupTable(1, "Main", kRows);

} // namespace KIVLib
