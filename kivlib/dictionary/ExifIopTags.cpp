// The Iop group: the tags of the interoperability IFD.
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {
namespace {

// clang-format off
constexpr TagRow kRows[] = {
//   id      name                       type              flags min max description                              values   format
    {0x0001, "InteroperabilityIndex",   KivTypeAscii,     0,    0,  0,  "Interoperability rule set",             nullptr, TagFormat::None},
    {0x0002, "InteroperabilityVersion", KivTypeUndefined, 0,    0,  0,  "Version of the interoperability rules", nullptr, TagFormat::VersionBytes},
    {0x1000, "RelatedImageFileFormat",  KivTypeAscii,     0,    0,  0,  "File format of the related image",      nullptr, TagFormat::None},
    {0x1001, "RelatedImageWidth",       KivTypeULong,     0,    0,  0,  "Width of the related image",            nullptr, TagFormat::None},
    {0x1002, "RelatedImageLength",      KivTypeULong,     0,    0,  0,  "Height of the related image",           nullptr, TagFormat::None},
};
// clang-format on

} // namespace

const TagGroupTable kExifIopGroup = MakeGroupTable(4, "Iop", kRows);

} // namespace KIVLib
