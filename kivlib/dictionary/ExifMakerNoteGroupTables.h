// The Exif family's maker-note groups: the IFDs of the camera makers' maker notes, ids 12 to 50,
// added between the standard groups and the MakerNote group.
#pragma once

#include <array>
#include <cstddef>

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib {

inline constexpr size_t kExifMakerNoteGroupCount = 39;

// The groups in the order the Exif family adds them (by id, 12 first).
extern const std::array<const TagGroupTable*, kExifMakerNoteGroupCount> kExifMakerNoteGroups;

} // namespace KIVLib
