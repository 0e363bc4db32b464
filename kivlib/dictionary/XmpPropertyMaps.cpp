/*
 * Answers XMP lookups from constant tables, so nothing here holds or changes state and the
 * builders need not run first. A namespace prefix becomes a schema index by a linear scan; that
 * index and a property key then lead, through a hash probe, to the property index. Schema indexes
 * start at 1 and the table array at 0, hence the shifts by one.
 */
#include "kivlib/dictionary/XmpPropertyMaps.h"

#include "kivlib/dictionary/XmpTables.h"

namespace KIVLib {
namespace {

bool IsSchemaIndex(int schemaIndex)
{
    return schemaIndex >= 1 && schemaIndex <= kXmpSchemaCount;
}

} // namespace

// The maps are the schema tables' key slots, made at compile time: there is nothing to fill.
void BuildXmpPropertyMapDc() {}
void BuildXmpPropertyMapXmp() {}
void BuildXmpPropertyMapXmpRights() {}
void BuildXmpPropertyMapXmpMM() {}
void BuildXmpPropertyMapXmpBJ() {}
void BuildXmpPropertyMapXmpTPg() {}
void BuildXmpPropertyMapXmpDM() {}
void BuildXmpPropertyMapPdf() {}
void BuildXmpPropertyMapPhotoshop() {}
void BuildXmpPropertyMapCrs() {}
void BuildXmpPropertyMapTiff() {}
void BuildXmpPropertyMapExif() {}
void BuildXmpPropertyMapAux() {}
void BuildXmpPropertyMapIptc() {}
void BuildXmpPropertyMapDigiKam() {}
void BuildXmpPropertyMapMicrosoftPhoto() {}

void BuildXmpPropertyMaps()
{
    BuildXmpPropertyMapDc();
    BuildXmpPropertyMapXmp();
    BuildXmpPropertyMapXmpRights();
    BuildXmpPropertyMapXmpMM();
    BuildXmpPropertyMapXmpBJ();
    BuildXmpPropertyMapXmpTPg();
    BuildXmpPropertyMapXmpDM();
    BuildXmpPropertyMapPdf();
    BuildXmpPropertyMapPhotoshop();
    BuildXmpPropertyMapCrs();
    BuildXmpPropertyMapTiff();
    BuildXmpPropertyMapExif();
    BuildXmpPropertyMapAux();
    BuildXmpPropertyMapIptc();
    BuildXmpPropertyMapDigiKam();
    BuildXmpPropertyMapMicrosoftPhoto();
}

bool LookupXmpPropertyIndex(int schemaIndex, std::string_view key, uint16_t& index)
{
    if (!IsSchemaIndex(schemaIndex))
        return false;
    const XmpSchemaTable& table = *kXmpSchemas[schemaIndex - 1];
    const size_t mask = table.keys.count - 1;
    // Wraps at the end of the slots: with 32 slots the mask is 31, and slot 31 is followed by slot
    // 0. Start and step must match MakeXmpKeySlots, or keys that collided there would be missed.
    for (size_t at = XmpKeyHash(key) & mask;; at = (at + 1) & mask) {
        const uint16_t slot = table.keys.slots[at];
        // The key would have been placed here at the latest, so it is absent.
        if (slot == 0)
            return false;
        if (key == table.properties[slot - 1].key) {
            index = static_cast<uint16_t>(slot - 1);
            return true;
        }
    }
}

size_t GetXmpPropertyMapSize(int schemaIndex)
{
    return IsSchemaIndex(schemaIndex) ? kXmpSchemas[schemaIndex - 1]->propertyCount : 0;
}

bool LookupXmpSchemaIndex(std::string_view prefix, int& schemaIndex)
{
    for (int i = 0; i < kXmpSchemaCount; ++i) {
        const XmpSchemaTable& table = *kXmpSchemas[i];
        // The null test comes first because a string_view must not be made from a null pointer.
        if (prefix == table.prefix || (table.alternatePrefix != nullptr && prefix == table.alternatePrefix)) {
            schemaIndex = i + 1;
            return true;
        }
    }
    return false;
}

} // namespace KIVLib
