/*
 * Matches the rows of an exchange file, each a tag path with a text, to the entries of an image's
 * metadata, and decides what may be stored. Going out, a key is turned into a path and its text
 * into UTF-8; coming in, a text is compared with what the export would have written, and parsed
 * only when it differs. Repeated tags are paired by position, either by walking the metadata or
 * through CEntryIndex, which remembers the positions. CMakerNoteGroups and CImageTagRules each
 * scan the metadata once when constructed and then answer, per key, with a reason for refusal or
 * null. Those reasons are the words that SkipRow puts into the report.
 */
#include "exchange/ExchangeTag.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "exchange/ExchangeReport.h"
#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"

#include "kivlib/dictionary/TagTable.h"
#include "kivlib/image/Exiv2Ifd0Tags.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/image/KivMetadataEntry.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/Conversions.h"
#include "kivlib/values/ValueFactories.h"

namespace KIVLib {

CStringA ExportedText(const CStringA& text)
{
    // The overload below may return a reference to this local; returning by value copies the text
    // before the local is gone.
    CStringA converted;
    return ExportedText(text, converted);
}

// Returns text itself when it is already valid UTF-8 without a zero byte, so the common case
// copies nothing; otherwise the result is in converted. The reference is therefore good only as
// long as both arguments live and stay unchanged.
const CStringA& ExportedText(const CStringA& text, CStringA& converted)
{
    const auto length = static_cast<size_t>(text.GetLength());
    if (std::memchr(text.GetString(), '\0', length) == nullptr && IsUtf8(text.GetString(), length))
        return text;
    // When the conversion fails, the text goes out as it was rather than being lost.
    return AnsiToUtf8(text, converted) ? converted : text;
}

// Returns null, with path untouched, when there is no registry, the key is not a listed tag, or
// the tag is internal.
CTagsRegNodeTag* FindExportTag(TagKey key, CStringA& path)
{
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    const CTagsRegistryServer* engine = GetTagsRegistry();
    if (registry == nullptr || engine == nullptr)
        return nullptr;
    CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(registry->FindNodeByKey(key));
    if (tag == nullptr || (tag->GetFlags() & TagFlagInternal) != 0)
        return nullptr;
    engine->GetNodePath(path, tag);
    return tag;
}

// Builds a path for an XMP property that the registry does not list, from the entry's own name. A
// name "abc:Title" whose group is unlisted gives "/Xmp/abc/abc:Title"; with a listed group, that
// group's name replaces the first "abc". A key that is listed returns false, so it is left to
// FindExportTag.
bool FindUnlistedXmpPath(const CKivMetadataEntry& entry, CStringA& path)
{
    const TagKey key = entry.GetKey();
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    if (registry == nullptr || TagKeyFamily(key) != TagFamilyXmp || entry.GetName().IsEmpty() ||
        registry->FindNodeByKey(key) != nullptr)
        return false;
    const CStringA& name = entry.GetName();
    const int colon = name.Find(':');
    // Rejects both a name without a colon (-1) and one with nothing before it (0), since either
    // would leave the group part of the path empty.
    if (colon <= 0)
        return false;
    // The upper 16 bits of a tag's key are the key of its group: 0x0201010F belongs to group
    // 0x0201.
    const CTagsRegNode* group = registry->FindNodeByKey(key >> 16);
    path = "/Xmp/";
    if (group != nullptr)
        path += group->GetName();
    else
        path.Append(name.GetString(), colon);
    path += '/';
    path += name;
    return true;
}

bool IsRepeatableTag(const CTagsRegNodeTag* tag)
{
    return tag != nullptr && (tag->GetFlags() & TagFlagRepeatable) != 0;
}

// Counts n from 0 among the entries with this key and returns null past the last one. Each call
// walks from the first match, so many rows of one tag are better served by CEntryIndex.
POSITION FindNthEntry(const CKivMetadata& metadata, TagKey key, int n)
{
    POSITION pos = metadata.Find(key);
    for (int i = 0; i < n && pos != nullptr; ++i)
        pos = metadata.Find(key, pos);
    return pos;
}

// A key counts as positional even when its tag is not marked repeatable, as soon as the image
// holds a second entry of it (n = 1).
bool IsPositionalKey(const CKivMetadata& metadata, const CTagsRegNodeTag* tag, TagKey key)
{
    return IsRepeatableTag(tag) || FindNthEntry(metadata, key, 1) != nullptr;
}

// Unchanged means the row holds what the export would write for current, and value is then left
// alone. The comparison comes before any parsing, so a text that does not parse back exactly still
// leaves the entry as it was. When value is to be used, the result must be Parsed.
ImportedText ParseImportedText(CTagsRegNodeTag* tag, const CKivPtr<CKivVar>& current, const CStringA& text,
                               CKivPtr<CKivVar>& value, void (*asWritten)(CStringA& text))
{
    if (tag == nullptr)
        return ImportedText::Refused;
    CStringA exported;
    if (current && tag->ValueToText(current, exported) != 0) {
        // The current text must pass through the same steps as on export, first the UTF-8
        // conversion and then the caller's asWritten, or an unedited row would look edited.
        exported = ExportedText(exported);
        if (asWritten != nullptr)
            asWritten(exported);
        if (exported == text)
            return ImportedText::Unchanged;
    }
    // A value of another class than the tag's own was read with its own type because it did not
    // fit the row: an edited text of it keeps that type.
    const CTagsRegistryServer* engine = GetTagsRegistry();
    // This value is made only to learn which class the tag's own values have; it is never filled
    // or returned.
    const CKivPtr<CKivVar> made =
        current && engine != nullptr ? CreateValueForTag(engine->TagKeyFromNode(tag)) : CKivPtr<CKivVar>();
    if (made && current->GetRuntimeClass() != made->GetRuntimeClass()) {
        value = CreateValueForType(current->GetType());
        return value && value->FromText(text, 0) ? ImportedText::Parsed : ImportedText::Refused;
    }
    return tag->ParseText(value, text) != 0 && value ? ImportedText::Parsed : ImportedText::Refused;
}

// A null pointer is not an empty value here: it gives false, so callers have to test for null
// separately.
bool IsEmptyValue(const CKivPtr<CKivVar>& value)
{
    return value && value->GetSize() <= 0;
}

// The type of current is accepted beside the tag's own because ParseImportedText keeps the type of
// an entry that was read with a different one.
bool IsImportedType(const CTagsRegNodeTag* tag, const CKivPtr<CKivVar>& current, const CKivPtr<CKivVar>& value)
{
    if (tag == nullptr || !value)
        return false;
    const CKivVarType type = value->GetType();
    return type == tag->GetType() || (current && type == current->GetType());
}

CKivPtr<CKivVar> NthEntryValue(const CKivMetadata& metadata, TagKey key, int n)
{
    const POSITION pos = FindNthEntry(metadata, key, n);
    return pos != nullptr ? metadata.GetAt(pos).GetValue() : CKivPtr<CKivVar>();
}

// Beyond the last entry the value is added, whatever n is: with two entries of the key, n = 2 and
// n = 5 both add a third. Rows should therefore be stored in rising order.
void StoreNthEntry(CKivMetadata& metadata, TagKey key, int n, CKivPtr<CKivVar> value)
{
    if (POSITION pos = FindNthEntry(metadata, key, n))
        metadata.GetAt(pos).SetValue(value);
    else
        metadata.AddEntry(key, value);
}

// Records the positions of the entries by key, in metadata order, so that the nth entry is a
// lookup instead of a walk. The index keeps a reference to metadata and raw positions in it:
// metadata must outlive it, and no indexed entry may be removed while it is in use.
CEntryIndex::CEntryIndex(CKivMetadata& metadata) : m_metadata(metadata)
{
    for (POSITION pos = metadata.FirstOfFamily(0); pos != nullptr; metadata.NextOfFamily(pos, 0))
        m_positions[metadata.GetAt(pos).GetKey()].push_back(pos);
}

POSITION CEntryIndex::FindNthEntry(TagKey key, int n) const
{
    const auto found = m_positions.find(key);
    if (n < 0 || found == m_positions.end() || static_cast<size_t>(n) >= found->second.size())
        return nullptr;
    return found->second[static_cast<size_t>(n)];
}

bool CEntryIndex::IsPositionalKey(const CTagsRegNodeTag* tag, TagKey key) const
{
    return IsRepeatableTag(tag) || FindNthEntry(key, 1) != nullptr;
}

CKivPtr<CKivVar> CEntryIndex::NthEntryValue(TagKey key, int n) const
{
    const POSITION pos = FindNthEntry(key, n);
    return pos != nullptr ? m_metadata.GetAt(pos).GetValue() : CKivPtr<CKivVar>();
}

void CEntryIndex::StoreNthEntry(TagKey key, int n, CKivPtr<CKivVar> value)
{
    if (POSITION pos = FindNthEntry(key, n)) {
        m_metadata.GetAt(pos).SetValue(value);
    } else {
        m_metadata.AddEntry(key, value);
        // Without this the new entry would be unknown to the index, and the next row of the same
        // key would be added again instead of finding it.
        Appended(key);
    }
}

// Catches the index up after entries of key were added, by searching on from the last position it
// knows. With two known and one added, only the third is looked for. This relies on new entries
// standing behind the older ones of their key.
void CEntryIndex::Appended(TagKey key)
{
    std::vector<POSITION>& positions = m_positions[key];
    for (POSITION pos = m_metadata.Find(key, positions.empty() ? nullptr : positions.back()); pos != nullptr;
         pos = m_metadata.Find(key, pos))
        positions.push_back(pos);
}

// Clears the values of a repeatable tag that the source no longer has rows for: with 2 rows and 4
// entries, those at index 2 and 3 lose their values. The entries themselves stay, which keeps the
// stored positions usable. Keys without any row are not touched.
void CEntryIndex::ClearBeyondRows(const std::map<TagKey, int>& rowsOfKey)
{
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    if (registry == nullptr)
        return;
    for (const auto& [key, rows] : rowsOfKey) {
        CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(registry->FindNodeByKey(key));
        const auto found = m_positions.find(key);
        if (!IsRepeatableTag(tag) || rows <= 0 || found == m_positions.end())
            continue;
        for (size_t i = static_cast<size_t>(rows); i < found->second.size(); ++i) {
            CKivMetadataEntry& entry = m_metadata.GetAt(found->second[i]);
            CStringA text;
            const CKivPtr<CKivVar> value = entry.GetValue();
            // A value that has no text form is kept, since its absence from the rows does not mean
            // that it was deleted.
            if (value && tag->ValueToText(value, text) != 0)
                entry.SetValue(CKivPtr<CKivVar>());
        }
    }
}

// Key 0 stands for a path that led to no tag. Such a row is reported unless its path begins with
// "/Xmp/", in line with the report's count of Exif and IPTC rows only.
bool IsReportedRow(TagKey key, const CStringA& path)
{
    if (key == 0)
        return path.Find("/Xmp/") != 0;
    const int family = TagKeyFamily(key);
    return family == TagFamilyExif || family == TagFamilyIptc;
}

void CountAppliedRow(ExchangeReport* report)
{
    if (report != nullptr)
        ++report->applied;
}

void SkipRow(ExchangeReport* report, const CStringA& path, const CStringA& why)
{
    if (report != nullptr)
        report->Skip(path, why);
}

// The reasons are arrays with static storage, so the functions below can return plain pointers to
// them that stay good after the rule objects are gone.
const char kRowUnknownTag[] = "unknown tag";
const char kRowReadOnlyTag[] = "read-only tag";
const char kRowInternalTag[] = "internal tag";
const char kRowNoTypeOrCount[] = "no valid type and count";
const char kRowMakerNoteMissing[] = "maker-note group not in this image";
const char kRowMakeOfMakerNote[] = "the image's maker note is read by its make, which is kept";
const char kRowEmptyValue[] = "empty value";
const char kRowImageDataLayout[] = "describes the image data of this IFD, which is kept";
const char kRowTiffOnlyTag[] = "a TIFF tag that the Exif data of this file type does not keep";
const char kRowXmpPacket[] = "holds the XMP packet, which is written from the image's XMP data";
const char kRowIptcNaa[] = "holds the IPTC datasets, which are written from the image's IPTC data";

CStringA UnparsedValueReason(const CStringA& text)
{
    constexpr int kShown = 40;
    CStringA reason("\"");
    // A text of 40 bytes is shown whole; one of 41 is cut to 37 and three dots, which makes 40
    // again.
    reason += text.GetLength() > kShown ? text.Left(kShown - 3) + "..." : text;
    reason += "\" does not parse as this tag's value";
    return reason;
}

// A null result means that the flags give no reason against writing, and a null tag also yields
// that. For a tag with both flags the internal one is named.
const char* UnwritableTagReason(const CTagsRegNodeTag* tag)
{
    if (tag == nullptr)
        return nullptr;
    if ((tag->GetFlags() & TagFlagInternal) != 0)
        return kRowInternalTag;
    return (tag->GetFlags() & TagFlagReadOnly) != 0 ? kRowReadOnlyTag : nullptr;
}

namespace {

// The camera makers' maker-note groups of the Exif family: ids 12 to 50.
constexpr int kFirstMakerNoteGroup = 12;
constexpr int kLastMakerNoteGroup = kFirstMakerNoteGroup + static_cast<int>(kExifMakerNoteGroupCount) - 1;
// Stops the build when the number of maker-note tables changes, so that the range 12 to 50 is
// looked at again: 12 + 39 - 1 = 50.
static_assert(kLastMakerNoteGroup == 50);

// "/Exif/Image/Make".
constexpr TagKey kMakeKey = 0x0201010F;
// The group of the facts that Exiv2 adds for every maker note it decodes ("/Exif/MakerNote/Offset"),
// also of makers that the dictionary has no group of.
constexpr int kMakerNoteFactsGroup = 11;

// The IFDs whose tags are the TIFF fields: IFD0 and IFD1.
constexpr int kIfd0Group = 1;
constexpr int kImageGroups[] = {kIfd0Group, 5};
constexpr uint16_t kNewSubfileTypeTag = 0x00FE;

// The fields that locate the strips or tiles of an IFD and say how their bytes make the picture,
// and which picture of the file it is (Exiv2 finds a TIFF's primary image by NewSubfileType).
constexpr uint16_t kImageDataLayoutTags[] = {
    0x00FE, // NewSubfileType
    0x0100, // ImageWidth
    0x0101, // ImageLength
    0x0102, // BitsPerSample
    0x0103, // Compression
    0x0106, // PhotometricInterpretation
    0x010A, // FillOrder
    0x0111, // StripOffsets
    0x0115, // SamplesPerPixel
    0x0116, // RowsPerStrip
    0x0117, // StripByteCounts
    0x011C, // PlanarConfiguration
    0x0142, // TileWidth
    0x0143, // TileLength
    0x0144, // TileOffsets
    0x0145, // TileByteCounts
    0x0212, // YCbCrSubSampling
};
constexpr uint16_t kStripOffsetsTag = 0x0111;
constexpr uint16_t kTileOffsetsTag = 0x0144;

bool IsImageGroupKey(TagKey key)
{
    return TagKeyFamily(key) == TagFamilyExif &&
           std::find(std::begin(kImageGroups), std::end(kImageGroups), TagKeyGroup(key)) != std::end(kImageGroups);
}

// Looks at the tag number alone; the caller must already know that the key belongs to IFD0 or
// IFD1, as the same number can mean something else in another group.
bool IsImageDataLayoutTag(TagKey key)
{
    return std::find(std::begin(kImageDataLayoutTags), std::end(kImageDataLayoutTags), TagKeyTag(key)) !=
           std::end(kImageDataLayoutTags);
}

// An integer item as the number it stands for: only KivTypeSLong items are signed.
int64_t ItemNumber(const CKivVar& value, int32_t item)
{
    // GetLong hands out 32 signed bits for every type. An unsigned 4294967295 arrives as -1 and is
    // widened back here, so it does not equal a true -1 of KivTypeSLong.
    return value.GetType() == KivTypeSLong ? item : static_cast<int64_t>(static_cast<uint32_t>(item));
}

// Whether the save takes value for what current holds: two integer values (of any integer type,
// as a file may store a tag in another one than the tag's own) with the same numbers, or two
// values of one type with the same raw bytes.
bool SameValue(const CKivVar& current, const CKivVar& value)
{
    const int count = current.GetCount();
    if (count != value.GetCount())
        return false;
    int32_t x = 0;
    int32_t y = 0;
    // The first item of each decides the way of comparing: if both read as integers, numbers are
    // compared and the types may differ, so a 3 stored in two integer types is the same value.
    // Otherwise type and bytes must agree.
    if (count > 0 && current.GetLong(&x, 0) && value.GetLong(&y, 0)) {
        for (int i = 0; i < count; ++i) {
            if (!current.GetLong(&x, i) || !value.GetLong(&y, i) || ItemNumber(current, x) != ItemNumber(value, y))
                return false;
        }
        return true;
    }
    const int size = current.GetSize();
    if (current.GetType() != value.GetType() || size != value.GetSize())
        return false;
    if (size == 0)
        return true;
    std::vector<uint8_t> mine(static_cast<size_t>(size));
    std::vector<uint8_t> theirs(static_cast<size_t>(size));
    return current.WriteRaw(mine.data(), size, 1) && value.WriteRaw(theirs.data(), size, 1) && mine == theirs;
}

bool IsTiffOnlyIfd0Tag(uint16_t tag)
{
    return std::any_of(std::begin(kTiffOnlyIfd0Tags), std::end(kTiffOnlyIfd0Tags),
                       [tag](const Ifd0Tag& row) { return row.tag == tag; });
}

bool IsMakerNoteGroupKey(TagKey key)
{
    const int group = TagKeyGroup(key);
    return TagKeyFamily(key) == TagFamilyExif && group >= kFirstMakerNoteGroup && group <= kLastMakerNoteGroup;
}

} // namespace

// Takes a snapshot: entries added or cleared later do not change the answers. Entries without a
// value do not count as held.
CMakerNoteGroups::CMakerNoteGroups(const CKivMetadata& metadata)
{
    for (POSITION pos = metadata.FirstOfFamily(TagFamilyExif); pos != nullptr;
         metadata.NextOfFamily(pos, TagFamilyExif)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        if (!entry.HasValue())
            continue;
        // The facts group sets only m_any: it shows that a maker note was decoded, which protects
        // Make, but it makes no maker's group writable.
        if (IsMakerNoteGroupKey(entry.GetKey()))
            m_held[TagKeyGroup(entry.GetKey()) & 0xFF] = m_any = true;
        else if (TagKeyGroup(entry.GetKey()) == kMakerNoteFactsGroup)
            m_any = true;
    }
}

// A row for a group that the image lacks is refused whether or not it changes anything, while Make
// is refused only when changed is true, so an unedited export can be read back.
const char* CMakerNoteGroups::Refuses(TagKey key, bool changed) const
{
    if (IsMakerNoteGroupKey(key) && !m_held[TagKeyGroup(key) & 0xFF])
        return kRowMakerNoteMissing;
    return changed && m_any && key == kMakeKey ? kRowMakeOfMakerNote : nullptr;
}

CImageTagRules::CImageTagRules(const CKivMetadata& metadata, int imageType)
    : m_typeKnown(imageType != 0), m_tiffBased(IsTiffBasedImageType(imageType))
{
    for (POSITION pos = metadata.FirstOfFamily(TagFamilyExif); pos != nullptr;
         metadata.NextOfFamily(pos, TagFamilyExif)) {
        const CKivMetadataEntry& entry = metadata.GetAt(pos);
        const TagKey key = entry.GetKey();
        if (!entry.HasValue() || !IsImageGroupKey(key))
            continue;
        // Strip or tile offsets mean that this IFD has image data, and the flag is kept per group,
        // so IFD1 can be protected while IFD0 is not.
        if (TagKeyTag(key) == kStripOffsetsTag || TagKeyTag(key) == kTileOffsetsTag)
            m_holdsData[TagKeyGroup(key) & 0xFF] = true;
        // Exiv2 takes an IFD whose one NewSubfileType is even for the primary image; IFD0 is it
        // also without one, and is not when it says it holds a reduced image (a DNG's preview).
        int32_t kind = 0;
        const CKivPtr<CKivVar> value = entry.GetValue();
        // Bit 0 marks a reduced image: a single value of 1 clears the flag, while 0 or 2 leaves
        // it.
        if (TagKeyGroup(key) == kIfd0Group && TagKeyTag(key) == kNewSubfileTypeTag && value->GetCount() == 1 &&
            value->GetLong(&kind, 0) && (kind & 1) != 0)
            m_ifd0Primary = false;
    }
}

const char* CImageTagRules::Refuses(TagKey key, const CKivPtr<CKivVar>& current, const CKivPtr<CKivVar>& value) const
{
    if (!IsImageGroupKey(key))
        return nullptr;
    const uint16_t tag = TagKeyTag(key);
    const bool ifd0 = TagKeyGroup(key) == kIfd0Group;
    const char* why = nullptr;
    // The first rule that matches names the reason. Only this one covers both image groups; the
    // others concern IFD0, and the TIFF-only rule also needs a known file type, so an unknown one
    // is not refused on that ground.
    if (m_holdsData[TagKeyGroup(key) & 0xFF] && IsImageDataLayoutTag(key))
        why = kRowImageDataLayout;
    else if (ifd0 && tag == kXmpPacketTag.tag)
        why = kRowXmpPacket;
    else if (ifd0 && tag == kIptcNaaTag.tag)
        why = kRowIptcNaa;
    else if (ifd0 && m_typeKnown && !m_tiffBased && IsTiffOnlyIfd0Tag(tag))
        why = kRowTiffOnlyTag;
    else if (ifd0 && m_tiffBased && m_ifd0Primary && IsPrimaryImageIfd0Tag(tag))
        why = kRowImageDataLayout;
    if (why == nullptr)
        return nullptr;
    // A protected tag may still be given the value it already has, so rows that an import leaves
    // unedited pass. If either value is null there is nothing to compare, and the reason stands.
    return current && value && SameValue(*current, *value) ? nullptr : why;
}

} // namespace KIVLib
