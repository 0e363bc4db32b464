// The Xmp family's data, one table per XMP schema. A schema's properties are listed once, in
// index order: the keys make the schema's property map (XmpPropertyMaps.h), a key's index is
// its place in the list, and each named property becomes a row whose id is that index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "kivlib/dictionary/TagTable.h"

namespace KIVLib {

// Number of schemas; a schema index runs from 1 to kXmpSchemaCount.
inline constexpr int kXmpSchemaCount = 16;

// One property of a schema. key is the XMP property name without prefix (exact, case-sensitive);
// name is the row's name, or null for a key that has a map index and no row (type and
// description are then unused).
struct XmpPropertyRow
{
    const char* key;
    const char* name;
    KivTypeCode type; // KivTypeXmpText or KivTypeXmpArray
    const char* description;
};

// The hash of a property key (FNV-1a), the same at compile time and at run time.
constexpr uint32_t XmpKeyHash(std::string_view key)
{
    uint32_t hash = 2166136261u;
    for (const char ch : key) {
        hash ^= static_cast<uint8_t>(ch);
        hash *= 16777619u;
    }
    return hash;
}

// A schema's property map as an open-addressing hash table (linear probing) made at compile time:
// a slot holds the index + 1 of the key it places there, or 0 when empty. count is a power of two
// at least twice the number of keys, so every probe ends at an empty slot.
struct XmpKeySlots
{
    const uint16_t* slots;
    size_t count;
};

template <size_t N>
constexpr size_t XmpKeySlotCount()
{
    size_t count = 1;
    while (count < 2 * N)
        count *= 2;
    return count;
}

// The slots of a property list; a key listed twice does not compile.
// Use: constexpr auto kKeySlots = MakeXmpKeySlots(kProperties);
template <size_t N>
constexpr std::array<uint16_t, XmpKeySlotCount<N>()> MakeXmpKeySlots(const XmpPropertyRow (&properties)[N])
{
    static_assert(N < 0xFFFF, "slots hold 16-bit indexes + 1");
    std::array<uint16_t, XmpKeySlotCount<N>()> slots{};
    const size_t mask = slots.size() - 1;
    for (size_t index = 0; index < N; ++index) {
        const std::string_view key(properties[index].key);
        size_t at = XmpKeyHash(key) & mask;
        for (; slots[at] != 0; at = (at + 1) & mask) {
            if (std::string_view(properties[slots[at] - 1].key) == key)
                throw "a property key is listed twice";
        }
        slots[at] = static_cast<uint16_t>(index + 1);
    }
    return slots;
}

// One schema.
struct XmpSchemaTable
{
    const char* prefix;               // namespace prefix that Exiv2 reports for the schema
    const char* alternatePrefix;      // another prefix some Exiv2 versions report for it, or null
    const XmpPropertyRow* properties; // the map keys in index order
    size_t propertyCount;
    TagGroupTable group; // id = schema index; rows = the named properties
    XmpKeySlots keys;    // the property map over properties
};

// Rows a property list yields (its named properties).
template <size_t N>
constexpr size_t CountXmpRows(const XmpPropertyRow (&properties)[N])
{
    size_t count = 0;
    for (const XmpPropertyRow& property : properties)
        count += property.name != nullptr ? 1 : 0;
    return count;
}

// The rows of a property list: one per named property, id = the property's index.
// Use: constexpr auto kRows = MakeXmpRows<CountXmpRows(kProperties)>(kProperties);
template <size_t RowCount, size_t N>
constexpr std::array<TagRow, RowCount> MakeXmpRows(const XmpPropertyRow (&properties)[N])
{
    static_assert(N <= 0x10000, "property indexes are 16-bit");
    static_assert(RowCount <= N, "more rows than properties");
    std::array<TagRow, RowCount> rows{};
    size_t row = 0;
    for (size_t index = 0; index < N; ++index) {
        const XmpPropertyRow& property = properties[index];
        if (property.name == nullptr)
            continue;
        rows[row++] = TagRow{static_cast<uint16_t>(index), property.name, property.type,  0, 0, 0,
                             property.description,         nullptr,       TagFormat::None};
    }
    return rows;
}

// The schema tables, by schema index.
extern const XmpSchemaTable kXmpDublinCoreSchema;      // 1  dc
extern const XmpSchemaTable kXmpBasicSchema;           // 2  xmp
extern const XmpSchemaTable kXmpRightsSchema;          // 3  xmpRights
extern const XmpSchemaTable kXmpMediaManagementSchema; // 4  xmpMM
extern const XmpSchemaTable kXmpJobTicketSchema;       // 5  xmpBJ
extern const XmpSchemaTable kXmpPagedTextSchema;       // 6  xmpTPg
extern const XmpSchemaTable kXmpDynamicMediaSchema;    // 7  xmpDM
extern const XmpSchemaTable kXmpPdfSchema;             // 8  pdf
extern const XmpSchemaTable kXmpPhotoshopSchema;       // 9  photoshop
extern const XmpSchemaTable kXmpCameraRawSchema;       // 10 crs
extern const XmpSchemaTable kXmpTiffSchema;            // 11 tiff
extern const XmpSchemaTable kXmpExifSchema;            // 12 exif
extern const XmpSchemaTable kXmpExifAuxSchema;         // 13 aux
extern const XmpSchemaTable kXmpIptcCoreSchema;        // 14 iptc
extern const XmpSchemaTable kXmpDigiKamSchema;         // 15 digiKam
extern const XmpSchemaTable kXmpMicrosoftPhotoSchema;  // 16 MicrosoftPhoto_1_

// All schemas in index order: kXmpSchemas[i] is schema i + 1.
inline const XmpSchemaTable* const kXmpSchemas[] = {
    &kXmpDublinCoreSchema, &kXmpBasicSchema,     &kXmpRightsSchema,       &kXmpMediaManagementSchema,
    &kXmpJobTicketSchema,  &kXmpPagedTextSchema, &kXmpDynamicMediaSchema, &kXmpPdfSchema,
    &kXmpPhotoshopSchema,  &kXmpCameraRawSchema, &kXmpTiffSchema,         &kXmpExifSchema,
    &kXmpExifAuxSchema,    &kXmpIptcCoreSchema,  &kXmpDigiKamSchema,      &kXmpMicrosoftPhotoSchema,
};
static_assert(std::size(kXmpSchemas) == kXmpSchemaCount, "one table per schema index");

// The groups of the Xmp family in the order they are created (schema index order).
inline const TagGroupTable* const kXmpGroups[] = {
    &kXmpDublinCoreSchema.group,      &kXmpBasicSchema.group,     &kXmpRightsSchema.group,
    &kXmpMediaManagementSchema.group, &kXmpJobTicketSchema.group, &kXmpPagedTextSchema.group,
    &kXmpDynamicMediaSchema.group,    &kXmpPdfSchema.group,       &kXmpPhotoshopSchema.group,
    &kXmpCameraRawSchema.group,       &kXmpTiffSchema.group,      &kXmpExifSchema.group,
    &kXmpExifAuxSchema.group,         &kXmpIptcCoreSchema.group,  &kXmpDigiKamSchema.group,
    &kXmpMicrosoftPhotoSchema.group,
};
static_assert(std::size(kXmpGroups) == kXmpSchemaCount, "one group per schema index");

} // namespace KIVLib
