// The Exif groups without rows: IFD2 and the sub-image IFDs. Entries read from them are typed by
// the file and take only their group title from these containers.
#include "kivlib/dictionary/ExifStandardTables.h"

namespace KIVLib {

const TagGroupTable kExifImage2Group = {6, "Image2", nullptr, 0};
const TagGroupTable kExifSubImage1Group = {7, "SubImage1", nullptr, 0};
const TagGroupTable kExifSubImage2Group = {8, "SubImage2", nullptr, 0};
const TagGroupTable kExifSubImage3Group = {9, "SubImage3", nullptr, 0};
const TagGroupTable kExifSubImage4Group = {10, "SubImage4", nullptr, 0};

} // namespace KIVLib
