// The Exif family's maker-note groups: the IFDs of the camera makers' maker notes, ids 12 to 50,
// added between the standard groups and the MakerNote group. One file per camera maker holds them.
#pragma once

#include <array>
#include <cstddef>

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib {

// The value list of an enumerated maker-note row whose texts are not listed here: the row stays
// enumerated, and the text of a value is the one Exiv2 prints for the datum. A row with a list of
// its own uses the listed texts for the listed values.
inline constexpr TagEnumList kTextsFromExiv2 = {nullptr, 0};

// The groups by maker; the number is the group id. Groups without rows are containers only.
extern const TagGroupTable kExifCanonMNGroup;        // 12
extern const TagGroupTable kExifCanonCSGroup;        // 13
extern const TagGroupTable kExifCanonSIGroup;        // 14
extern const TagGroupTable kExifCanonCFGroup;        // 15
extern const TagGroupTable kExifCanonPIGroup;        // 16
extern const TagGroupTable kExifCanonPaIGroup;       // 17
extern const TagGroupTable kExifFujifilmMNGroup;     // 18
extern const TagGroupTable kExifMinoltaMNGroup;      // 19
extern const TagGroupTable kExifMinolta5DCSGroup;    // 20
extern const TagGroupTable kExifMinolta7DCSGroup;    // 21
extern const TagGroupTable kExifMinoltaOldCSGroup;   // 22, no rows
extern const TagGroupTable kExifMinoltaNewCSGroup;   // 23
extern const TagGroupTable kExifNikon1MNGroup;       // 24
extern const TagGroupTable kExifNikon2MNGroup;       // 25
extern const TagGroupTable kExifNikon3MNGroup;       // 26
extern const TagGroupTable kExifNikonPreviewGroup;   // 27, no rows
extern const TagGroupTable kExifOlympusMNGroup;      // 28
extern const TagGroupTable kExifOlympus2MNGroup;     // 29, no rows
extern const TagGroupTable kExifOlympusCsMNGroup;    // 30
extern const TagGroupTable kExifOlympusEqMNGroup;    // 31
extern const TagGroupTable kExifOlympusRdMNGroup;    // 32
extern const TagGroupTable kExifOlimpusRd2MNGroup;   // 33
extern const TagGroupTable kExifOlympusIpMNGroup;    // 34
extern const TagGroupTable kExifOlympusFiMNGroup;    // 35
extern const TagGroupTable kExifOlympusFe1MNGroup;   // 36
extern const TagGroupTable kExifOlympusFe2MNGroup;   // 37, no rows
extern const TagGroupTable kExifOlympusFe3MNGroup;   // 38, no rows
extern const TagGroupTable kExifOlympusFe4MNGroup;   // 39, no rows
extern const TagGroupTable kExifOlympusFe5MNGroup;   // 40, no rows
extern const TagGroupTable kExifOlympusFe6MNGroup;   // 41, no rows
extern const TagGroupTable kExifOlympusFe7MNGroup;   // 42, no rows
extern const TagGroupTable kExifOlympusFe8MNGroup;   // 43, no rows
extern const TagGroupTable kExifOlympusFe9MNGroup;   // 44, no rows
extern const TagGroupTable kExifOlympusRiMNGroup;    // 45
extern const TagGroupTable kExifPanasonicMNGroup;    // 46
extern const TagGroupTable kExifPanasonicRawMNGroup; // 47
extern const TagGroupTable kExifPentaxMNGroup;       // 48
extern const TagGroupTable kExifSigmaMNGroup;        // 49
extern const TagGroupTable kExifSonyMNGroup;         // 50

inline constexpr size_t kExifMakerNoteGroupCount = 39;

// The groups in the order the Exif family adds them (by id, 12 first).
extern const std::array<const TagGroupTable*, kExifMakerNoteGroupCount> kExifMakerNoteGroups;

} // namespace KIVLib
