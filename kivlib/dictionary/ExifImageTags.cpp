// The Image group: the tags of IFD0. The rows live in ExifImageRows.h, shared with the
// Thumbnail group.
#include "kivlib/dictionary/ExifImageRows.h"
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {

const TagGroupTable kExifImageGroup = MakeGroupTable(1, "Image", ExifImage::kRows);

} // namespace KIVLib
