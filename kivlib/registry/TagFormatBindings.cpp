/*
 * Maps a TagFormat to its callbacks through a constant table in which an entry's position equals
 * its enumerator's value. Two compile-time checks hold the table to that rule, so the lookup can
 * index directly instead of searching. Formats that can be edited use one function for both edit
 * and display text; the others replace the display text at most and leave parsing and full text to
 * the value itself.
 */
#include "kivlib/registry/TagFormatBindings.h"

#include <cstddef>
#include <iterator>

#include "kivlib/registry/ValueFormatters.h"

namespace KIVLib {
namespace {

// One entry per TagFormat, in the enumeration's order.
// clang-format off
constexpr TagFormatBinding kBindings[] = {
//   format                              edit text            parse              display text
    {TagFormat::None,                    nullptr,             nullptr,           nullptr},
    {TagFormat::ExposureTime,            nullptr,             nullptr,           FormatExposureTime},
    {TagFormat::FNumber,                 nullptr,             nullptr,           FormatFNumber},
    {TagFormat::VersionBytes,            FormatVersionBytes,  ParseVersionBytes, FormatVersionBytes},
    {TagFormat::ComponentsConfiguration, nullptr,             nullptr,           FormatComponentsConfiguration},
    {TagFormat::ShutterSpeedApex,        nullptr,             nullptr,           FormatShutterSpeedApex},
    {TagFormat::ApertureApex,            nullptr,             nullptr,           FormatApertureApex},
    {TagFormat::ExposureBias,            nullptr,             nullptr,           FormatExposureBias},
    {TagFormat::FocalLength,             nullptr,             nullptr,           FormatFocalLength},
    {TagFormat::GpsVersionId,            FormatGpsVersionId,  ParseGpsVersionId, FormatGpsVersionId},
    {TagFormat::GpsAltitude,             FormatGpsAltitude,   ParseGpsAltitude,  FormatGpsAltitude},
    {TagFormat::GpsTimeStamp,            FormatGpsTimeStamp,  ParseGpsTimeStamp, FormatGpsTimeStamp},
};
// clang-format on

constexpr bool EntriesFollowTheEnumeration()
{
    // Evaluated by the static_assert below, so two swapped rows stop the build.
    for (size_t i = 0; i < std::size(kBindings); ++i) {
        if (static_cast<size_t>(kBindings[i].format) != i)
            return false;
    }
    return true;
}

// This takes GpsTimeStamp as the last enumerator; a format added after it needs both a row and a
// new name here.
static_assert(std::size(kBindings) == static_cast<size_t>(TagFormat::GpsTimeStamp) + 1, "one entry per TagFormat");
static_assert(EntriesFollowTheEnumeration(), "entries in the order of TagFormat");

} // namespace

const TagFormatBinding& GetTagFormatBinding(TagFormat format)
{
    // As an unsigned index, a negative value would become huge, so the one upper bound catches it
    // too and gives the row of None.
    const size_t index = static_cast<size_t>(format);
    return index < std::size(kBindings) ? kBindings[index] : kBindings[0];
}

} // namespace KIVLib
