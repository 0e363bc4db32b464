// The Exif family's standard groups: IFD0, the Exif, interoperability and GPS IFDs, IFD1, the
// maker-note IFD itself, and the IFDs that are listed as containers only.
#pragma once

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib {

// Groups with rows (ids are the IFD ids of the group).
extern const TagGroupTable kExifImageGroup;     // 1, IFD0
extern const TagGroupTable kExifPhotoGroup;     // 2, Exif IFD
extern const TagGroupTable kExifGpsGroup;       // 3, GPS IFD
extern const TagGroupTable kExifIopGroup;       // 4, interoperability IFD
extern const TagGroupTable kExifThumbnailGroup; // 5, IFD1: copies of Image rows
extern const TagGroupTable kExifMakerNoteGroup; // 11, the maker-note IFD

// Groups without rows: entries read from these IFDs take only their group title from them.
extern const TagGroupTable kExifImage2Group;    // 6
extern const TagGroupTable kExifSubImage1Group; // 7
extern const TagGroupTable kExifSubImage2Group; // 8
extern const TagGroupTable kExifSubImage3Group; // 9
extern const TagGroupTable kExifSubImage4Group; // 10

// The standard groups in the order the Exif family adds them. The camera makers' maker-note
// groups (ids 12 to 50) go between the two lists:
//
//   for (const TagGroupTable* group : kExifGroupsBeforeMakerNotes) add(*group);
//   ...the maker-note groups...
//   for (const TagGroupTable* group : kExifGroupsAfterMakerNotes) add(*group);
inline constexpr const TagGroupTable* kExifGroupsBeforeMakerNotes[] = {
    &kExifImageGroup, &kExifPhotoGroup, &kExifIopGroup, &kExifGpsGroup, &kExifThumbnailGroup,
};
inline constexpr const TagGroupTable* kExifGroupsAfterMakerNotes[] = {
    &kExifMakerNoteGroup, &kExifImage2Group,    &kExifSubImage1Group,
    &kExifSubImage2Group, &kExifSubImage3Group, &kExifSubImage4Group,
};

} // namespace KIVLib
