#include "kivlib/registry/TagFormatBindings.h"

#include <cstddef>
#include <iterator>

#include "kivlib/registry/ValueFormatters.h"

namespace KIVLib {
namespace {

// One entry per TagFormat, in the enumeration's order. The formatters of ValueFormatters.h are
// not in yet: each entry names in its comment the edit-text, parse and display-text callbacks
// it is to hold.
// clang-format off
constexpr TagFormatBinding kBindings[] = {
//   format                              edit text  parse    display text
    {TagFormat::None,                    nullptr,   nullptr, nullptr},
    {TagFormat::ExposureTime,            nullptr,   nullptr, nullptr}, // -, -, FormatExposureTime
    {TagFormat::FNumber,                 nullptr,   nullptr, nullptr}, // -, -, FormatFNumber
    {TagFormat::VersionBytes,            nullptr,   nullptr, nullptr}, // FormatVersionBytes, ParseVersionBytes, FormatVersionBytes
    {TagFormat::ComponentsConfiguration, nullptr,   nullptr, nullptr}, // -, -, FormatComponentsConfiguration
    {TagFormat::ShutterSpeedApex,        nullptr,   nullptr, nullptr}, // -, -, FormatShutterSpeedApex
    {TagFormat::ApertureApex,            nullptr,   nullptr, nullptr}, // -, -, FormatApertureApex
    {TagFormat::ExposureBias,            nullptr,   nullptr, nullptr}, // -, -, FormatExposureBias
    {TagFormat::FocalLength,             nullptr,   nullptr, nullptr}, // -, -, FormatFocalLength
    {TagFormat::GpsVersionId,            nullptr,   nullptr, nullptr}, // FormatGpsVersionId, ParseGpsVersionId, FormatGpsVersionId
    {TagFormat::GpsAltitude,             nullptr,   nullptr, nullptr}, // FormatGpsAltitude, ParseGpsAltitude, FormatGpsAltitude
    {TagFormat::GpsTimeStamp,            nullptr,   nullptr, nullptr}, // FormatGpsTimeStamp, ParseGpsTimeStamp, FormatGpsTimeStamp
};
// clang-format on

constexpr bool EntriesFollowTheEnumeration()
{
    for (size_t i = 0; i < std::size(kBindings); ++i) {
        if (static_cast<size_t>(kBindings[i].format) != i)
            return false;
    }
    return true;
}

static_assert(std::size(kBindings) == static_cast<size_t>(TagFormat::GpsTimeStamp) + 1, "one entry per TagFormat");
static_assert(EntriesFollowTheEnumeration(), "entries in the order of TagFormat");

} // namespace

const TagFormatBinding& GetTagFormatBinding(TagFormat format)
{
    const size_t index = static_cast<size_t>(format);
    return index < std::size(kBindings) ? kBindings[index] : kBindings[0];
}

} // namespace KIVLib
