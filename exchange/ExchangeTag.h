// What the XML, text and Excel exchange formats share: the registry tag of an entry that an
// export writes, the rule and the stores of the imports, and the roles of the collection's four
// working texts.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagKey.h"
#include "kivlib/registry/TagsRegNodeTag.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"
#include "platform/atl/Position.h"

namespace KIVLib {

// The index of each working text of CKivMetadata while an exchange operation runs.
enum ExchangeWorkText : int {
    WorkTextPath = 0,  // the tag's registry path
    WorkTextType = 1,  // the name of the tag's type code
    WorkTextCount = 2, // the value's item count
    WorkTextValue = 3, // the tag's text of the value
};

// The tag node of key when the exports may write it: the live registry has a node for key
// (CTagsRegistry::FindNodeByKey), the node is a tag, and its flags lack TagFlagInternal.
// Read-only tags pass. On success path gets the node's path ("/Exif/Image/Make"); otherwise
// the result is null and path is left as it was (also when no registry lives).
CTagsRegNodeTag* FindExportTag(TagKey key, CStringA& path);

class CKivMetadataEntry;

// The path under which the text and Excel exports write an XMP entry that the dictionary lists no
// row for: its own name with its schema's prefix, in its schema's group or, for a schema outside
// the dictionary, under the prefix:
//   "/Xmp/Exif/exif:NativeDigest", "/Xmp/Exif/exif:Flash/exif:Fired", "/Xmp/lr/lr:hierarchicalSubject"
// No row's name holds a ":", so an import never takes such a path for a listed tag. False, path
// unchanged, for any other entry and for an entry without a prefixed name.
bool FindUnlistedXmpPath(const CKivMetadataEntry& entry, CStringA& path);

// text as the export files carry it: its characters (AnsiToWide: UTF-8, and each byte outside a
// UTF-8 sequence as its Windows-1252 character) in well-formed UTF-8, so that a Latin-1 text read
// from an older file is exported as the characters it stands for. text itself when it does not
// convert.
CStringA ExportedText(const CStringA& text);
// The same without a copy: text itself when it is its own exported text (well-formed UTF-8
// without a zero byte, as most texts are), else converted, which this fills.
const CStringA& ExportedText(const CStringA& text, CStringA& converted);

class CKivMetadata;
struct ExchangeReport;

// A repeatable tag (TagFlagRepeatable: IPTC datasets such as the keywords) is exported as one
// line or Property per entry; the imports give the n-th of them to the n-th entry of the key,
// so that every dataset comes back in its place, and the entries beyond the rows of the key lose
// their values (CEntryIndex::ClearBeyondRows): the rows are the list the file holds afterwards.
// Every other tag keeps one value: each line or Property of it stores into the first entry of
// its key, and the last one wins.
bool IsRepeatableTag(const CTagsRegNodeTag* tag);

// Whether the imports give the n-th line, Property or row of key to the n-th entry of key in
// metadata: for a repeatable tag, and for a key that metadata already holds more than once (a
// file may repeat a tag, as Canon maker notes repeat their tag 0), so that each of those entries
// gets its own text back instead of the first one taking the last.
bool IsPositionalKey(const CKivMetadata& metadata, const CTagsRegNodeTag* tag, TagKey key);

// The n-th entry (0 is the first) of key in metadata; null when it holds fewer.
POSITION FindNthEntry(const CKivMetadata& metadata, TagKey key, int n);

// What an import makes of the text that a file gives an entry.
enum class ImportedText {
    Unchanged, // the text is the one the exports write for the entry's value: keep that value
    Parsed,    // another text, which the tag parsed into a new value
    Refused,   // another text, which the tag cannot parse
};

// The one rule of the imports: a text that equals the text the exports write for current (the
// tag's ValueToText as ExportedText gives it, which every export writes) leaves current as it
// is, Unchanged, so that a file
// exported and imported unchanged gives every value back whole, also those whose text does not
// parse back to the same items (an undefined value, one of another type than the tag's, a
// rounded rational). asWritten, when not null, makes the exported text what the format's file
// carries of it (the text format writes line breaks as blanks). Any other text, or any text when
// current is null, is parsed with the tag's ParseText (a new value of the tag) into value:
// Parsed, or Refused (value then undefined). When current is of another class than the values
// the tag makes (CreateValueForTag), the text is parsed into a new value of current's type
// instead (CreateValueForType, FromText), so an edited value keeps its type. A null tag refuses.
ImportedText ParseImportedText(CTagsRegNodeTag* tag, const CKivPtr<CKivVar>& current, const CStringA& text,
                               CKivPtr<CKivVar>& value, void (*asWritten)(CStringA& text) = nullptr);

// Whether value holds no bytes, as an empty text does: the save neither writes nor removes an
// entry holding it, so a row that stores it is reported as skipped (kRowEmptyValue).
bool IsEmptyValue(const CKivPtr<CKivVar>& value);

// Whether an import stores value, which ParseImportedText parsed for an entry holding current:
// value is of the tag's type, or of current's type (an edited value that keeps its type). False
// for a null tag or value.
bool IsImportedType(const CTagsRegNodeTag* tag, const CKivPtr<CKivVar>& current, const CKivPtr<CKivVar>& value);

// The value of the n-th entry of key in metadata; null when there is no such entry or it has no
// value.
CKivPtr<CKivVar> NthEntryValue(const CKivMetadata& metadata, TagKey key, int n);

// The n-th entry of key takes value (CKivMetadataEntry::SetValue, marked modified); when
// metadata holds fewer entries of key, value is appended instead (CKivMetadata::AddEntry, which
// shares it).
void StoreNthEntry(CKivMetadata& metadata, TagKey key, int n, CKivPtr<CKivVar> value);

// The positions of a collection's entries by key, in the collection's order, for the length of
// one import: the n-th entry of a key without a walk from the first entry for every row (a file of
// many rows of one repeated tag took time in the square of their number). Its operations do what
// the free functions of the same names do. Entries that the import appends by other means are
// found with Appended; the collection must lose no entry while the index is used.
class CEntryIndex
{
public:
    explicit CEntryIndex(CKivMetadata& metadata);

    POSITION FindNthEntry(TagKey key, int n) const;
    bool IsPositionalKey(const CTagsRegNodeTag* tag, TagKey key) const;
    CKivPtr<CKivVar> NthEntryValue(TagKey key, int n) const;
    void StoreNthEntry(TagKey key, int n, CKivPtr<CKivVar> value);
    // Takes in the entries of key that the collection gained since the last one known.
    void Appended(TagKey key);
    // After an import's rows, rowsOfKey holding how many rows each positional key had (a row
    // that was skipped counts too: its entry keeps its value): every entry of a repeatable tag
    // beyond its rows loses its value, marked modified, so that the save removes its dataset. An
    // entry whose tag gives no text for its value is kept, since no export gives it a row.
    void ClearBeyondRows(const std::map<TagKey, int>& rowsOfKey);

private:
    CKivMetadata& m_metadata;
    std::unordered_map<TagKey, std::vector<POSITION>> m_positions;
};

// Whether an import's report tells of a row of path, whose key is key: Exif and IPTC rows, and
// rows of paths the registry does not know other than XMP ones ("/Xmp/..."), whose rows change
// the collection only, or are not read at all.
bool IsReportedRow(TagKey key, const CStringA& path);

// The rows an import skips and counts, for its report (null: nothing is kept).
void CountAppliedRow(ExchangeReport* report);
void SkipRow(ExchangeReport* report, const CStringA& path, const CStringA& why);

// Why a row was skipped, in the words the import's report gives.
extern const char kRowUnknownTag[];       // the registry has no tag of the path
extern const char kRowReadOnlyTag[];      // a read-only tag, with another text than the entry's own
extern const char kRowInternalTag[];      // an internal tag, with another text than the entry's own
extern const char kRowNoTypeOrCount[];    // an XML Property without a valid type and count
extern const char kRowMakerNoteMissing[]; // a maker-note group that the image does not hold
extern const char kRowMakeOfMakerNote[];  // another make for an image that holds a maker note
extern const char kRowImageDataLayout[];  // another layout for the image data that the tag's IFD holds
extern const char kRowTiffOnlyTag[];      // an IFD0 tag that the Exif data of the file's type does not keep
extern const char kRowXmpPacket[];        // the Exif XMP packet, which the save writes from the XMP data
extern const char kRowIptcNaa[];          // the Exif IPTC datasets, which the save writes from the IPTC data
extern const char kRowEmptyValue[];       // an empty text that the tag refuses
// A text that the tag refuses: the text, cut to 40 characters, in double quotes.
CStringA UnparsedValueReason(const CStringA& text);
// kRowInternalTag or kRowReadOnlyTag for a tag with either flag; null for another tag.
const char* UnwritableTagReason(const CTagsRegNodeTag* tag);

// The Exif maker-note groups (the camera makers' IFDs) that a collection holds a value of, taken
// when it is made. Exiv2 cannot write a tag of another maker-note group into the file, and it
// reads and writes a maker note as its make says: the imports skip the rows of other groups, and
// a row that gives an image with a maker note another make (the export of another camera).
class CMakerNoteGroups
{
public:
    explicit CMakerNoteGroups(const CKivMetadata& metadata);
    // Why a row of key is skipped when the import would store another text than the entry's own
    // (changed true) or the entry's own: kRowMakerNoteMissing for a tag of a maker-note group
    // that the collection held no value of, kRowMakeOfMakerNote for another make of a collection
    // that held one; null for a row that may be applied.
    const char* Refuses(TagKey key, bool changed) const;

private:
    bool m_held[256] = {};
    bool m_any = false;
};

// What the save of an import's target writes of the tags of its Image and Thumbnail groups (IFD0
// and IFD1) as a row gives them, taken from the collection and the target's Exiv2 image type
// (0: not known, only the rules of every type apply) when it is made. The data stays as it is,
// and Exiv2 writes some tags from it or from the file's kind; a row that would give such a tag
// another value is skipped, since the save would not read back as written:
//   - a tag that lays out the strips or tiles of an IFD that holds some (a TIFF's picture, the
//     preview in a DNG's or a raw file's IFD0): another file's dimensions, compression or strip
//     layout would misdescribe them (kRowImageDataLayout);
//   - in a TIFF-based file whose IFD0 is its primary image (a TIFF, a CR2), the tags that
//     describe that image, which Exiv2 writes as the file has them (kRowImageDataLayout);
//   - in a file that is not TIFF-based (JPEG, PNG, PSD, ...), the IFD0 tags of TIFF strips that
//     Exiv2 leaves out of its Exif data (kRowTiffOnlyTag);
//   - in any file, the XMP packet and the IPTC datasets of IFD0 (kRowXmpPacket, kRowIptcNaa).
class CImageTagRules
{
public:
    CImageTagRules(const CKivMetadata& metadata, int imageType);
    // Why a row that gives an entry of key holding current (null for none) value is skipped;
    // null for a row that may be applied, a value equal to current among them.
    const char* Refuses(TagKey key, const CKivPtr<CKivVar>& current, const CKivPtr<CKivVar>& value) const;

private:
    bool m_holdsData[256] = {};
    bool m_typeKnown = false;
    bool m_tiffBased = false;
    bool m_ifd0Primary = true;
};

} // namespace KIVLib
