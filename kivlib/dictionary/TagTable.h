// The shape of the dictionary's data: one row per tag, one {value, text} pair per enumerated
// value. The builders replay these tables into the registry's builder operations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivlib/values/KivTypeCode.h"

namespace KIVLib {

// Tag flags (TagFlags).
enum TagFlags : int {
    TagFlagMandatory = 1,  // IPTC: the dataset must be present
    TagFlagRepeatable = 2, // IPTC: the dataset may occur more than once
    TagFlagReadOnly = 4,   // never written back
    TagFlagInternal = 8,   // structural Exif tag: hidden, never exported or written
};

// One enumerated value and its display text.
struct TagEnumText
{
    int32_t value;
    const char* text;
};

// The values of one enumerated tag. An empty list still makes the row enumerated.
struct TagEnumList
{
    const TagEnumText* items;
    size_t count;
};

template <size_t N>
constexpr TagEnumList MakeEnumList(const TagEnumText (&items)[N])
{
    return {items, N};
}

// The special formatters a tag can be bound to; the registry maps each to its callbacks.
enum class TagFormat : uint8_t {
    None,
    ExposureTime,
    FNumber,
    VersionBytes,
    ComponentsConfiguration,
    ShutterSpeedApex,
    ApertureApex,
    ExposureBias,
    FocalLength,
    GpsVersionId,
    GpsAltitude,
    GpsTimeStamp,
};

// One tag. values is null for a plain tag and points to the list of an enumerated one.
struct TagRow
{
    uint16_t id;
    const char* name;
    KivTypeCode type;
    int flags;
    int min;
    int max;
    const char* description;
    const TagEnumList* values;
    TagFormat format;
};

// One group: its id and name, and its rows in the order they are added.
struct TagGroupTable
{
    int id;
    const char* name;
    const TagRow* rows;
    size_t rowCount;
};

template <size_t N>
constexpr TagGroupTable MakeGroupTable(int id, const char* name, const TagRow (&rows)[N])
{
    return {id, name, rows, N};
}

} // namespace KIVLib
