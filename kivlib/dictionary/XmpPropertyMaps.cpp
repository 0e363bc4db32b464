/*
 * Builds one hash map per schema from the static tables and answers index lookups from them.
 * LookupXmpSchemaIndex turns a prefix into a schema index by scanning the tables themselves; that
 * index then picks the map that LookupXmpPropertyIndex searches. The public map functions reach
 * the shared maps through Maps(), so whichever runs first pays for building them.
 */
#include "kivlib/dictionary/XmpPropertyMaps.h"

#include <unordered_map>

#include "kivlib/dictionary/XmpTables.h"

namespace KIVLib {
namespace {

// The keys point into the static schema tables, which outlive the maps.
using XmpPropertyMap = std::unordered_map<std::string_view, uint16_t>;

struct XmpPropertyMaps {
    XmpPropertyMap schemas[kXmpSchemaCount]; // schemas[i] belongs to schema index i + 1

    XmpPropertyMaps() {
        for (int i = 0; i < kXmpSchemaCount; ++i) {
            const XmpSchemaTable& table = *kXmpSchemas[i];
            XmpPropertyMap& map = schemas[i];
            map.reserve(table.propertyCount);
            // emplace keeps the first entry of a repeated key, so the lower index would win and
            // the map would be smaller than propertyCount.
            for (size_t index = 0; index < table.propertyCount; ++index)
                map.emplace(table.properties[index].key, static_cast<uint16_t>(index));
        }
    }
};

// Built on first use; the initialisation of a function-local static is thread-safe.
const XmpPropertyMaps& Maps() {
    static const XmpPropertyMaps maps;
    return maps;
}

bool IsSchemaIndex(int schemaIndex) { return schemaIndex >= 1 && schemaIndex <= kXmpSchemaCount; }

} // namespace

void BuildXmpPropertyMaps() { Maps(); }

bool LookupXmpPropertyIndex(int schemaIndex, std::string_view key, uint16_t& index) {
    if (!IsSchemaIndex(schemaIndex))
        return false;
    const XmpPropertyMap& map = Maps().schemas[schemaIndex - 1];
    const auto found = map.find(key);
    if (found == map.end())
        return false;
    index = found->second;
    return true;
}

size_t GetXmpPropertyMapSize(int schemaIndex) {
    return IsSchemaIndex(schemaIndex) ? Maps().schemas[schemaIndex - 1].size() : 0;
}

bool LookupXmpSchemaIndex(std::string_view prefix, int& schemaIndex) {
    for (int i = 0; i < kXmpSchemaCount; ++i) {
        const XmpSchemaTable& table = *kXmpSchemas[i];
        // The null test must come first: a string_view cannot be compared with a null C string.
        if (prefix == table.prefix || (table.alternatePrefix != nullptr && prefix == table.alternatePrefix)) {
            schemaIndex = i + 1;
            return true;
        }
    }
    return false;
}

} // namespace KIVLib
