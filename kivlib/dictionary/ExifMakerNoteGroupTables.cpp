// The maker-note groups, without rows for now: each is a container only.
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

#include <iterator>
#include <utility>

namespace KIVLib {
namespace {

// clang-format off
constexpr TagGroupTable kGroups[] = {
    {12, "CanonMN",      nullptr, 0}, {13, "CanonCS",      nullptr, 0}, {14, "CanonSI",        nullptr, 0},
    {15, "CanonCF",      nullptr, 0}, {16, "CanonPI",      nullptr, 0}, {17, "CanonPaI",       nullptr, 0},
    {18, "FujifilmMN",   nullptr, 0}, {19, "MinoltaMN",    nullptr, 0}, {20, "Minolta5DCS",    nullptr, 0},
    {21, "Minolta7DCS",  nullptr, 0}, {22, "MinoltaOldCS", nullptr, 0}, {23, "MinoltaNewCS",   nullptr, 0},
    {24, "Nikon1MN",     nullptr, 0}, {25, "Nikon2MN",     nullptr, 0}, {26, "Nikon3MN",       nullptr, 0},
    {27, "Nikon Preview", nullptr, 0}, {28, "OlympusMN",   nullptr, 0}, {29, "Olympus2MN",     nullptr, 0},
    {30, "OlympusCsMN",  nullptr, 0}, {31, "OlympusEqMN",  nullptr, 0}, {32, "OlympusRdMN",    nullptr, 0},
    {33, "OlimpusRd2MN", nullptr, 0}, {34, "OlympusIpMN",  nullptr, 0}, {35, "OlympusFiMN",    nullptr, 0},
    {36, "OlympusFe1MN", nullptr, 0}, {37, "OlympusFe2MN", nullptr, 0}, {38, "OlympusFe3MN",   nullptr, 0},
    {39, "OlympusFe4MN", nullptr, 0}, {40, "OlympusFe5MN", nullptr, 0}, {41, "OlympusFe6MN",   nullptr, 0},
    {42, "OlympusFe7MN", nullptr, 0}, {43, "OlympusFe8MN", nullptr, 0}, {44, "OlympusFe9MN",   nullptr, 0},
    {45, "OlympusRiMN",  nullptr, 0}, {46, "PanasonicMN",  nullptr, 0}, {47, "PanasonicRawMN", nullptr, 0},
    {48, "PentaxMN",     nullptr, 0}, {49, "SigmaMN",      nullptr, 0}, {50, "SonyMN",         nullptr, 0},
};
// clang-format on
static_assert(std::size(kGroups) == kExifMakerNoteGroupCount, "one table per maker-note group");

template <size_t... I>
constexpr std::array<const TagGroupTable*, sizeof...(I)> PointersTo(std::index_sequence<I...>)
{
    return {&kGroups[I]...};
}

} // namespace

constexpr std::array<const TagGroupTable*, kExifMakerNoteGroupCount> kExifMakerNoteGroups =
    PointersTo(std::make_index_sequence<kExifMakerNoteGroupCount>());

} // namespace KIVLib
