// The order in which the Exif family adds the maker-note groups; their rows are in the makers' files.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

#include <iterator>
#include <utility>

namespace KIVLib {
namespace {

constexpr const TagGroupTable* kGroups[] = {
    &kExifCanonMNGroup,      &kExifCanonCSGroup,      &kExifCanonSIGroup,      &kExifCanonCFGroup,
    &kExifCanonPIGroup,      &kExifCanonPaIGroup,     &kExifFujifilmMNGroup,   &kExifMinoltaMNGroup,
    &kExifMinolta5DCSGroup,  &kExifMinolta7DCSGroup,  &kExifMinoltaOldCSGroup, &kExifMinoltaNewCSGroup,
    &kExifNikon1MNGroup,     &kExifNikon2MNGroup,     &kExifNikon3MNGroup,     &kExifNikonPreviewGroup,
    &kExifOlympusMNGroup,    &kExifOlympus2MNGroup,   &kExifOlympusCsMNGroup,  &kExifOlympusEqMNGroup,
    &kExifOlympusRdMNGroup,  &kExifOlimpusRd2MNGroup, &kExifOlympusIpMNGroup,  &kExifOlympusFiMNGroup,
    &kExifOlympusFe1MNGroup, &kExifOlympusFe2MNGroup, &kExifOlympusFe3MNGroup, &kExifOlympusFe4MNGroup,
    &kExifOlympusFe5MNGroup, &kExifOlympusFe6MNGroup, &kExifOlympusFe7MNGroup, &kExifOlympusFe8MNGroup,
    &kExifOlympusFe9MNGroup, &kExifOlympusRiMNGroup,  &kExifPanasonicMNGroup,  &kExifPanasonicRawMNGroup,
    &kExifPentaxMNGroup,     &kExifSigmaMNGroup,      &kExifSonyMNGroup,
};
// The array takes its size from its entries, so this check ties it to the declared count. Without
// it, surplus entries would be dropped silently, because the copy below stops at the count.
static_assert(std::size(kGroups) == kExifMakerNoteGroupCount, "one table per maker-note group");

template <size_t... I>
constexpr std::array<const TagGroupTable*, sizeof...(I)> PointersTo(std::index_sequence<I...>)
{
    // For the indices 0, 1, 2 this expands to {kGroups[0], kGroups[1], kGroups[2]}, which keeps
    // the order.
    return {kGroups[I]...};
}

} // namespace

// Being constexpr, the pointers are in place before any dynamic initialiser runs, so start-up code
// in other source files can read them.
constexpr std::array<const TagGroupTable*, kExifMakerNoteGroupCount> kExifMakerNoteGroups =
    PointersTo(std::make_index_sequence<kExifMakerNoteGroupCount>());

} // namespace KIVLib
