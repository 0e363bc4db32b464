// The MakerNote group: facts about the maker-note IFD itself, shown but never written back.
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kRows[] = {
//   id      name         type          flags            min max description                             values   format
    {0x0001, "Offset",    KivTypeULong, TagFlagReadOnly, 0,  0,  "Offset of the maker note in the file", nullptr, TagFormat::None},
    {0x0002, "ByteOrder", KivTypeAscii, TagFlagReadOnly, 0,  0,  "Byte order of the maker note",         nullptr, TagFormat::None},
};
// clang-format on

} // namespace

const TagGroupTable kExifMakerNoteGroup = MakeGroupTable(11, "MakerNote", kRows);

} // namespace KIVLib
