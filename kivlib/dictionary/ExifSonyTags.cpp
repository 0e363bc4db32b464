// The Sony maker-note group.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kSonyMNRows[] = {
//   id      name      type              flags  min  max  description           values   format
    {0x2000, "0x2000", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9001, "0x9001", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9002, "0x9002", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9003, "0x9003", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9004, "0x9004", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9005, "0x9005", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9006, "0x9006", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9007, "0x9007", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
    {0x9008, "0x9008", KivTypeUndefined, 0,     0,   0,   "Undocumented entry", nullptr, TagFormat::None},
};
// clang-format on

} // namespace

// Id 50 is the last of the maker-note range 12 to 50; the maker-note IFD's own group is added
// after it, although its id is 11.
const TagGroupTable kExifSonyMNGroup = MakeGroupTable(50, "SonyMN", kSonyMNRows);

} // namespace KIVLib
