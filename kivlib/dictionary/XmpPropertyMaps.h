// The 16 process-wide XMP property maps, one per schema index: property key (the XMP property
// name without prefix, exact and case-sensitive) -> property index, made at compile time from
// the schema tables of XmpTables.h. Lookups only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace KIVLib {

// The XMP builder's first step: runs the map function of each schema, in schema order. The maps
// are complete before any code runs, so none of them has anything left to do.
void BuildXmpPropertyMaps();
void BuildXmpPropertyMapDc();
void BuildXmpPropertyMapXmp();
void BuildXmpPropertyMapXmpRights();
void BuildXmpPropertyMapXmpMM();
void BuildXmpPropertyMapXmpBJ();
void BuildXmpPropertyMapXmpTPg();
void BuildXmpPropertyMapXmpDM();
void BuildXmpPropertyMapPdf();
void BuildXmpPropertyMapPhotoshop();
void BuildXmpPropertyMapCrs();
void BuildXmpPropertyMapTiff();
void BuildXmpPropertyMapExif();
void BuildXmpPropertyMapAux();
void BuildXmpPropertyMapIptc();
void BuildXmpPropertyMapDigiKam();
void BuildXmpPropertyMapMicrosoftPhoto();

// The index of key in the map of schemaIndex (1 to 16). Returns false, leaving index untouched,
// when schemaIndex is out of range or the map has no such key; the map never grows by a lookup.
bool LookupXmpPropertyIndex(int schemaIndex, std::string_view key, uint16_t& index);

// Number of keys in the map of schemaIndex; 0 when schemaIndex is out of range.
size_t GetXmpPropertyMapSize(int schemaIndex);

// The schema index (1 to 16) of a namespace prefix as Exiv2 reports it (Exiv2::Xmpdatum::groupName),
// compared exactly with the prefixes in index order. Schema 16 answers to "MicrosoftPhoto_1_" and to
// "MicrosoftPhoto" (the prefix of Exiv2 0.27). Returns false, leaving schemaIndex untouched, for any
// other prefix.
bool LookupXmpSchemaIndex(std::string_view prefix, int& schemaIndex);

} // namespace KIVLib
