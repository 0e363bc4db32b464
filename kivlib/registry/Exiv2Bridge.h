// The one place that knows Exiv2 0.27 by name: the table between our Exif group ids and Exiv2's
// group names, the silencing of Exiv2's log, and guarded look-ups of Exiv2's tag and dataset
// texts and value printing. No exception of Exiv2 (nor of the run-time inside it) leaves these
// functions: a caught one counts as "no text".
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/atl/CStringA.h"

namespace KIVLib {

// One row of the Exif group table: our group id (the group part of an Exif TagKey) and an Exiv2
// group name (Exiv2::ExifKey::groupName, "Image", "Photo", "GPSInfo", "Canon", ...). Ids 1 to 50
// are the dictionary's groups; every other group that Exiv2 decodes has a fixed id from 51 up.
// An id may have two names (Sony1 and Sony2 are both 50, Pentax and PentaxDng both 48): its
// first row gives the name that the id stands for, the later one is read as the same group.
struct Exiv2ExifGroup
{
    int id;
    const char* name;
};

// The whole table, in id order; count receives the number of rows.
const Exiv2ExifGroup* GetExiv2ExifGroups(size_t& count);

// The Exiv2 group name of an Exif group id; null when the table has no row for the id (such an
// id is never passed to Exiv2).
const char* Exiv2GroupNameFromId(int groupId);

// The Exif group id of an Exiv2 group name, compared exactly. False, groupId untouched, when
// groupName is null or not in the table.
bool Exiv2GroupIdFromName(const char* groupName, int& groupId);

// The Exif group of an Exiv2 IFD id (Exiv2::Exifdatum::ifdId): its group id and the Exiv2 group
// name that the id has (of an id with two names, the one of that IFD). Found in a table built once
// per process from Exiv2's group list, so a datum's group is had without comparing names. False,
// both untouched, for an IFD id that no group of the table has.
bool Exiv2GroupOfIfdId(int ifdId, int& groupId, const char*& groupName);

// Mutes Exiv2's log (its warnings would go to stderr). Runs its work once per process; any
// number of threads may call it.
void SilenceExiv2Log();

// Initialises Exiv2's XMP parser (Exiv2::XmpParser::initialize), which must happen once before
// any thread parses or writes XMP, with a lock for the namespaces that Exiv2 registers on the
// way. Runs its work once per process; answers whether the parser is ready. The registry's first
// construction calls it.
bool InitializeExiv2Xmp();

// The same lock, held while it lives. Exiv2 parses and writes XMP in the toolkit's shared tables
// without a lock of its own: each Exiv2 call that decodes or encodes XMP (readMetadata,
// writeMetadata, XmpParser::decode) runs under it. It may be taken again on the thread that
// holds it.
std::unique_lock<std::recursive_mutex> LockExiv2Xmp();

// The look-ups below answer true with a non-empty text in out, or false with out untouched when
// Exiv2 has no text for the ids, when an id is out of range (tags and datasets 0 to 0xFFFF, a
// group without a name in the table) or when Exiv2 throws. The Exif look-ups and the printing
// make the Exiv2 key of a group and tag once and keep it for the process (up to a bound, past
// which a key is made for each call), so that Exiv2's search of its group names runs once per
// key, not once per call.

// Exiv2's title (ExifKey::tagLabel) and description (ExifKey::tagDesc) of an Exif tag.
bool Exiv2ExifTagLabel(int groupId, int tagId, CStringA& out);
bool Exiv2ExifTagDescription(int groupId, int tagId, CStringA& out);

// Exiv2's name, title and description of an IPTC dataset of a record. For a dataset that Exiv2
// does not know, the name is "0x" and four hexadecimal digits and the title and description
// are Exiv2's "Unknown dataset".
bool Exiv2IptcDataSetName(int record, int dataSet, CStringA& out);
bool Exiv2IptcDataSetTitle(int record, int dataSet, CStringA& out);
bool Exiv2IptcDataSetDescription(int record, int dataSet, CStringA& out);

// Exiv2's printed text (Exifdatum::print, without Exif data) of a value of the Exif tag, made
// from size raw little-endian bytes of the Exiv2 type exivTypeId. False also when the value
// cannot be created or the bytes do not read.
bool Exiv2PrintExifValue(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size, CStringA& out);
// The same, but an empty text is Exiv2's answer too (it prints some values as nothing, such as a
// bit mask without a bit set): true with the text, empty or not.
bool Exiv2PrintExifValueText(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size,
                             CStringA& out);

} // namespace KIVLib
