#include "kivlib/image/Exiv2Verify.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "kivlib/image/Exiv2Ifd0Tags.h"
#include "kivlib/image/Exiv2Values.h"
#include "kivlib/registry/Exiv2Bridge.h"

namespace KIVLib {
namespace {

// Datums whose value is a place in the file (an offset or a pointer to another directory): a
// rebuild gives them new values, but they stay, and the data they point to, where Exiv2 holds it,
// stays the same. A null group stands for every group that is not a maker note's.
struct MovedTag
{
    const char* group;
    const char* tagName;
};

// clang-format off
constexpr MovedTag kMovedTags[] = {
//   group           tag name
    {nullptr,        "StripOffsets"},
    {nullptr,        "TileOffsets"},
    {nullptr,        "JPEGInterchangeFormat"},
    {nullptr,        "SubIFDs"},
    {nullptr,        "ExifTag"},
    {nullptr,        "GPSTag"},
    {nullptr,        "InteroperabilityTag"},
    {"Nikon3",       "Preview"},
    {"NikonPreview", "JPEGInterchangeFormat"},
    {"Minolta",      "ThumbnailOffset"},
    {"SonyMinolta",  "ThumbnailOffset"},
    {"Sony1",        "MinoltaMakerNote"},
    {"Sony2",        "MinoltaMakerNote"},
    {"Pentax",       "PreviewOffset"},
    {"PentaxDng",    "PreviewOffset"},
    {"OlympusCs",    "PreviewImageStart"},
};
// clang-format on

// The pointers among them, each to the directory whose groups begin with target. Exiv2 drops a
// pointer whose directory holds no datums: one that gave none (it points at no directory, or at
// one that Exiv2 and other readers find broken), or one whose every datum the save erased. Nothing
// that can be read is lost with it; a datum of the directory that the rebuild lost is reported
// on its own.
struct PointerTag
{
    const char* group;
    const char* tagName;
    const char* target;
};

// clang-format off
constexpr PointerTag kPointerTags[] = {
//   group     tag name               target groups
    {"Image",  "ExifTag",             "Photo"},
    {"Image",  "GPSTag",              "GPSInfo"},
    {"Photo",  "InteroperabilityTag", "Iop"},
    {"Image",  "SubIFDs",             "SubImage"},
    {"Nikon3", "Preview",             "NikonPreview"},
    {"Sony1",  "MinoltaMakerNote",    "SonyMinolta"},
    {"Sony2",  "MinoltaMakerNote",    "SonyMinolta"},
};
// clang-format on

bool IsMovedTag(const std::string& group, const std::string& tagName, bool makerGroup)
{
    if (tagName.empty())
        return false;
    for (const MovedTag& row : kMovedTags) {
        const bool groupMatches = row.group == nullptr ? !makerGroup : group == row.group;
        if (groupMatches && tagName == row.tagName)
            return true;
    }
    return false;
}

// The IFD0 datums that a rebuild of a file leaves out or makes anew (Exiv2Ifd0Tags.h).
bool IsDroppedImageTag(const std::string& group, const std::string& tagName, bool tiffBased)
{
    if (tagName.empty() || group != "Image")
        return false;
    // The XMP packet, which Exiv2 writes from the XMP container (compared on its own).
    if (tagName == kXmpPacketTag.name)
        return true;
    // A TIFF's IPTC datasets, which Exiv2 reads into the IPTC container and encodes anew from it
    // at every write (compared as IPTC datums).
    if (tiffBased)
        return tagName == kIptcNaaTag.name;
    for (const Ifd0Tag& dropped : kTiffOnlyIfd0Tags) {
        if (tagName == dropped.name)
            return true;
    }
    return false;
}

// What the check needs of the tag table of one of Exiv2's groups, read once per group that a
// file uses: the tags whose name the check looks for (the tables above, and the names it asks
// for itself; the name of any other datum is not asked for: Exiv2 makes it anew for each datum),
// and the tags that Exiv2 gives the name, and so the key, of an earlier tag of the group (a few
// maker-note groups have such).
class GroupTags
{
public:
    explicit GroupTags(int ifdId)
    {
        static const std::vector<std::string_view>* const names = [] {
            auto* made =
                new std::vector<std::string_view>{kXmpPacketTag.name, kIptcNaaTag.name, "ImageResources", "MakerNote"};
            for (const MovedTag& row : kMovedTags)
                made->push_back(row.tagName);
            for (const PointerTag& row : kPointerTags)
                made->push_back(row.tagName);
            for (const Ifd0Tag& row : kTiffOnlyIfd0Tags)
                made->push_back(row.name);
            std::sort(made->begin(), made->end());
            return made;
        }();
        try {
            for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList();
                 group != nullptr && group->tagList_ != nullptr; ++group) {
                if (group->ifdId_ != ifdId)
                    continue;
                // Exiv2 names a tag by the first row of its number.
                std::vector<bool> numbered(0x10000, false);
                std::vector<std::pair<std::string_view, uint16_t>> rows; // in table order
                for (const Exiv2::TagInfo* tag = group->tagList_(); tag != nullptr && tag->tag_ != 0xFFFF; ++tag) {
                    if (tag->name_ == nullptr || numbered[tag->tag_])
                        continue;
                    numbered[tag->tag_] = true;
                    rows.emplace_back(tag->name_, tag->tag_);
                    if (std::binary_search(names->begin(), names->end(), rows.back().first))
                        m_named.push_back(tag->tag_);
                }
                std::stable_sort(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                for (size_t first = 0, i = 1; i < rows.size(); ++i) {
                    if (rows[i].first == rows[first].first)
                        m_aliases.emplace_back(rows[i].second, rows[first].second);
                    else
                        first = i;
                }
                break;
            }
        }
        catch (...) {
            m_everyNamed = true; // no table: every name is asked for, every tag stands for itself
            m_aliases.clear();
        }
        std::sort(m_named.begin(), m_named.end());
        std::sort(m_aliases.begin(), m_aliases.end());
    }

    bool MayBeNamed(uint16_t tag) const
    {
        return m_everyNamed || std::binary_search(m_named.begin(), m_named.end(), tag);
    }
    // The tag whose key the tag has: the first of its name.
    uint16_t KeyTag(uint16_t tag) const
    {
        const auto found = std::lower_bound(m_aliases.begin(), m_aliases.end(), std::make_pair(tag, uint16_t(0)));
        return found != m_aliases.end() && found->first == tag ? found->second : tag;
    }

    // The table of the group of ifdId, read at its first use.
    static const GroupTags& Of(int ifdId)
    {
        // Exiv2's IFD ids are small: a table read once is found again without the lock.
        constexpr int kDirect = 256;
        static std::atomic<const GroupTags*> direct[kDirect] = {};
        const bool small = ifdId >= 0 && ifdId < kDirect;
        if (small) {
            if (const GroupTags* known = direct[ifdId].load(std::memory_order_acquire))
                return *known;
        }
        static std::mutex lock;
        static auto* const tables = new std::map<int, GroupTags>(); // its elements stay where they are
        const std::lock_guard<std::mutex> hold(lock);
        auto found = tables->find(ifdId);
        if (found == tables->end())
            found = tables->emplace(ifdId, GroupTags(ifdId)).first;
        if (small)
            direct[ifdId].store(&found->second, std::memory_order_release);
        return found->second;
    }

private:
    std::vector<uint16_t> m_named;
    std::vector<std::pair<uint16_t, uint16_t>> m_aliases;
    bool m_everyNamed = false;
};

// A datum's key without its text: its IFD id and the tag whose key it has.
using DatumId = uint32_t;

// The Exif keys that a save names, split into group and tag name ("Exif.<group>.<tag>"; neither
// name holds a dot): a datum meets them by its group, found once per group, and only in a group
// they name, by its tag name.
class ExifKeyNames
{
public:
    explicit ExifKeyNames(const std::set<std::string>& keys)
    {
        for (const std::string& key : keys) {
            const size_t dot = key.find('.', 5);
            if (key.compare(0, 5, "Exif.") == 0 && dot != std::string::npos)
                m_tags[key.substr(5, dot - 5)].push_back(key.substr(dot + 1));
        }
    }
    // The tag names of the keys of group; null for none.
    const std::vector<std::string>* TagsOf(const std::string& group) const
    {
        const auto found = m_tags.find(group);
        return found != m_tags.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, std::vector<std::string>> m_tags;
};

// The groups that the datums of an Exif container fall in, each with its name, whether it is a
// maker note's and the tag names that keys give it, by the datums' IFD ids: Exiv2's group table
// is searched once per group, not once per datum.
class ExifGroups
{
public:
    struct Group
    {
        std::string name;
        bool maker = false;
        // The groups that the check names.
        bool image = false;
        bool photo = false;
        bool thumbnail = false;
        bool makerNote = false;
        const std::vector<std::string>* keyTags = nullptr; // of the keys, when given
        const GroupTags* tags = nullptr;
    };

    // exif may be null: no groups.
    explicit ExifGroups(const Exiv2::ExifData* exif, const ExifKeyNames* keys = nullptr) : m_keys(keys)
    {
        if (exif == nullptr)
            return;
        for (const Exiv2::Exifdatum& datum : *exif)
            Of(datum);
    }
    // The group of a datum of the container (or of any other).
    const Group& Of(const Exiv2::Exifdatum& datum)
    {
        // The datums of a group mostly follow each other.
        const int ifdId = datum.ifdId();
        if (m_last != nullptr && ifdId == m_lastIfd)
            return *m_last;
        auto found = m_byIfd.find(ifdId);
        if (found == m_byIfd.end()) {
            found = m_byIfd.emplace(ifdId, Group()).first;
            Group& group = found->second;
            group.name = datum.groupName();
            group.maker = Exiv2::ExifTags::isMakerGroup(group.name);
            group.image = group.name == "Image";
            group.photo = group.name == "Photo";
            group.thumbnail = group.name == "Thumbnail";
            group.makerNote = group.name == "MakerNote";
            group.keyTags = m_keys != nullptr ? m_keys->TagsOf(group.name) : nullptr;
            group.tags = &GroupTags::Of(ifdId);
            // Exiv2 gives the MakerNote group (the note's offset and byte order) also for a note
            // whose directory it could not decode; only a maker note's own groups say it was.
            m_anyMaker = m_anyMaker || (group.maker && !group.makerNote);
            m_names.insert(group.name);
        }
        m_lastIfd = ifdId;
        m_last = &found->second;
        return *m_last;
    }
    bool AnyMaker() const { return m_anyMaker; }
    bool AnyBeginningWith(const std::string& prefix) const
    {
        const auto found = m_names.lower_bound(prefix);
        return found != m_names.end() && found->compare(0, prefix.size(), prefix) == 0;
    }

private:
    const ExifKeyNames* m_keys;
    std::unordered_map<int, Group> m_byIfd; // its elements stay where they are
    std::set<std::string> m_names;
    bool m_anyMaker = false;
    int m_lastIfd = 0;
    const Group* m_last = nullptr;
};

// Whether the datum is a pointer whose directory gave no datums in the container of groups.
bool IsDanglingPointer(const ExifGroups& groups, const std::string& group, const std::string& tagName)
{
    if (tagName.empty())
        return false;
    for (const PointerTag& row : kPointerTags) {
        if (group == row.group && tagName == row.tagName)
            return !groups.AnyBeginningWith(row.target);
    }
    return false;
}

// What is compared of one datum. A moved datum keeps its type and count, and its data area when
// it had one; its value is not compared. A container compares only its content (bytes), whatever
// the type and count of the datum that holds it. Any other datum compares by the bytes of its
// value, read from the datum (value) when it is an Exif one, else held.
struct Signature
{
    bool moved = false;
    bool container = false;
    uint32_t typeId = 0;
    long count = 0;
    const Exiv2::Value* value = nullptr;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> dataArea;
    DatumId id = 0;                          // of an Exif datum
    const Exiv2::Exifdatum* datum = nullptr; // the Exif datum, for its key
};

// Whether the two signatures' bytes are the same: those they hold, or their values'.
bool SameContent(const Signature& a, const Signature& b)
{
    if (a.value == nullptr && b.value == nullptr)
        return a.bytes == b.bytes;
    const auto sizeOf = [](const Signature& s) {
        return s.value != nullptr ? static_cast<size_t>(std::max(s.value->size(), 0L)) : s.bytes.size();
    };
    const size_t size = sizeOf(a);
    if (size != sizeOf(b))
        return false;
    if (size == 0)
        return true;
    const auto bytesOf = [](const Signature& s, uint8_t* buffer) -> const uint8_t* {
        if (s.value == nullptr)
            return s.bytes.data();
        s.value->copy(buffer, Exiv2::littleEndian);
        return buffer;
    };
    // Most values are short: their bytes go on the stack.
    uint8_t shortBytes[2][256];
    std::vector<uint8_t> longBytes;
    uint8_t* first = shortBytes[0];
    uint8_t* second = shortBytes[1];
    if (size > sizeof shortBytes[0]) {
        longBytes.resize(2 * size);
        first = longBytes.data();
        second = first + size;
    }
    return std::memcmp(bytesOf(a, first), bytesOf(b, second), size) == 0;
}

// Whether after stands for before.
bool Matches(const Signature& before, const Signature& after)
{
    if (before.container)
        return after.container && before.bytes == after.bytes;
    if (before.typeId != after.typeId || before.count != after.count)
        return false;
    if (before.moved)
        return before.dataArea.empty() || before.dataArea == after.dataArea;
    return SameContent(before, after);
}

using SignatureMap = std::map<std::string, std::vector<Signature>>;

std::vector<uint8_t> DataAreaOf(const Exiv2::Exifdatum& datum)
{
    if (datum.sizeDataArea() <= 0)
        return {};
    const Exiv2::DataBuf area = datum.dataArea();
    if (area.pData_ == nullptr || area.size_ <= 0)
        return {};
    return std::vector<uint8_t>(area.pData_, area.pData_ + area.size_);
}

// The Photoshop image resources of an IFD0 ImageResources datum, as a reader takes them: each
// resource's signature, id, name and data, in id order, without the IPTC-NAA resource (0x0404),
// whose datasets are compared as IPTC datums. Exiv2 rebuilds the block when it writes IPTC: it
// puts the IPTC resource first and may change the datum's type. False for bytes that are not a
// whole resource block.
bool ImageResourcesContent(const std::vector<uint8_t>& block, std::vector<uint8_t>& content)
{
    struct Resource
    {
        uint16_t id;
        std::vector<uint8_t> rest; // signature, name and data
        bool operator<(const Resource& o) const { return id != o.id ? id < o.id : rest < o.rest; }
    };
    std::vector<Resource> resources;
    size_t at = 0;
    while (at < block.size()) {
        if (block.size() - at < 7)
            return false;
        Resource resource;
        resource.id = static_cast<uint16_t>((block[at + 4] << 8) | block[at + 5]);
        const size_t nameLength = block[at + 6];
        size_t next = at + 6 + ((nameLength + 2) & ~size_t(1)); // the name, padded to even with its length
        if (next + 4 > block.size())
            return false;
        const size_t dataLength = (size_t(block[next]) << 24) | (size_t(block[next + 1]) << 16) |
                                  (size_t(block[next + 2]) << 8) | block[next + 3];
        next += 4;
        if (dataLength > block.size() - next)
            return false;
        resource.rest.assign(block.begin() + static_cast<std::ptrdiff_t>(at),
                             block.begin() + static_cast<std::ptrdiff_t>(at + 4));
        resource.rest.insert(resource.rest.end(), block.begin() + static_cast<std::ptrdiff_t>(at + 6),
                             block.begin() + static_cast<std::ptrdiff_t>(next + dataLength));
        next += dataLength + (dataLength & 1);
        if (resource.id != 0x0404)
            resources.push_back(std::move(resource));
        at = std::min(next, block.size());
    }
    std::sort(resources.begin(), resources.end());
    content.clear();
    for (const Resource& resource : resources) {
        content.push_back(uint8_t(resource.id >> 8));
        content.push_back(uint8_t(resource.id));
        const uint32_t length = static_cast<uint32_t>(resource.rest.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            content.push_back(uint8_t(length >> shift));
        content.insert(content.end(), resource.rest.begin(), resource.rest.end());
    }
    return true;
}

// Which Exif datums ExifSignatures takes.
struct ExifSelection
{
    // Those that the save did not mean to change (changed: its keys) and that Exiv2 does not
    // rebuild with the file (rebuilt: the Exif data that the rebuild holds).
    bool forBefore = false;
    const ExifKeyNames* changed = nullptr;
    const Exiv2::ExifData* rebuilt = nullptr;
    // Else only those that keys name, when given, and only those of ids (sorted), when given.
    const ExifKeyNames* keys = nullptr;
    const std::vector<DatumId>* ids = nullptr;
    bool tiffBased = false;
};

// The Exif datums to compare, in container order.
std::vector<Signature> ExifSignatures(const Exiv2::ExifData& exif, const Exiv2SaveChanges& changes,
                                      const ExifSelection& selection)
{
    static const std::string kUnnamed;
    std::vector<Signature> signatures;
    signatures.reserve(selection.ids != nullptr ? selection.ids->size() : static_cast<size_t>(exif.count()));
    ExifGroups groups(&exif, selection.forBefore ? selection.changed : selection.keys);
    const ExifGroups rebuiltGroups(selection.rebuilt);
    const bool makerNoteDecoded = groups.AnyMaker();
    std::string tagName;
    for (const Exiv2::Exifdatum& datum : exif) {
        const ExifGroups::Group& facts = groups.Of(datum);
        if (!selection.forBefore && selection.keys != nullptr && facts.keyTags == nullptr)
            continue; // no key names its group
        const uint16_t tag = datum.tag();
        const DatumId id = (DatumId(static_cast<uint16_t>(datum.ifdId())) << 16) | facts.tags->KeyTag(tag);
        if (selection.ids != nullptr && !std::binary_search(selection.ids->begin(), selection.ids->end(), id))
            continue;
        const std::string& group = facts.name;
        const bool mayBeNamed = facts.tags->MayBeNamed(tag);
        bool named = false; // by the keys of the groups
        if (facts.keyTags != nullptr || mayBeNamed)
            tagName = datum.tagName();
        if (facts.keyTags != nullptr)
            named = std::find(facts.keyTags->begin(), facts.keyTags->end(), tagName) != facts.keyTags->end();
        const std::string& ruleName = mayBeNamed ? tagName : kUnnamed;
        if (selection.forBefore) {
            if (named || facts.makerNote || (facts.thumbnail && changes.thumbnailChanged) ||
                (facts.image && IsDroppedImageTag(group, ruleName, selection.tiffBased)) ||
                (facts.photo && ruleName == "MakerNote" && makerNoteDecoded) ||
                IsDanglingPointer(groups, group, ruleName) ||
                (selection.rebuilt != nullptr && IsDanglingPointer(rebuiltGroups, group, ruleName)))
                continue;
        } else if (selection.keys != nullptr && !named) {
            continue;
        }
        Signature signature;
        signature.id = id;
        signature.datum = &datum;
        signature.typeId = datum.typeId();
        signature.count = datum.count();
        if (IsMovedTag(group, ruleName, facts.maker)) {
            signature.moved = true;
            signature.dataArea = DataAreaOf(datum);
        } else {
            signature.value = &datum.value();
            if (facts.image && ruleName == "ImageResources") {
                signature.container = ImageResourcesContent(Exiv2ValueBytes(datum.value()), signature.bytes);
                if (signature.container)
                    signature.value = nullptr;
            }
        }
        signatures.push_back(std::move(signature));
    }
    return signatures;
}

// The signatures by key, in container order.
SignatureMap ByKey(std::vector<Signature> signatures)
{
    SignatureMap map;
    for (Signature& signature : signatures)
        map[signature.datum->key()].push_back(std::move(signature));
    return map;
}

// Compares Exif signatures as Compare does, each key by its datums' id; the lines in key order.
void CompareExif(const std::vector<Signature>& before, const std::vector<Signature>& after,
                 std::vector<std::string>& problems)
{
    // By id, each id's in container order; the signatures themselves stay where they are.
    const auto byId = [](const std::vector<Signature>& signatures) {
        std::vector<const Signature*> sorted;
        sorted.reserve(signatures.size());
        for (const Signature& signature : signatures)
            sorted.push_back(&signature);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Signature* a, const Signature* b) { return a->id < b->id; });
        return sorted;
    };
    const std::vector<const Signature*> wanted = byId(before);
    const std::vector<const Signature*> read = byId(after);
    std::vector<std::string> lines;
    auto found = read.begin();
    for (auto first = wanted.begin(); first != wanted.end();) {
        const DatumId id = (*first)->id;
        const auto isOther = [id](const Signature* s) { return s->id != id; };
        const auto last = std::find_if(first, wanted.end(), isOther);
        found = std::find_if(found, read.end(), [id](const Signature* s) { return s->id >= id; });
        const auto end = std::find_if(found, read.end(), isOther);
        const auto count = last - first;
        const auto got = end - found;
        if (got < count)
            lines.push_back((*first)->datum->key() + " would be lost");
        else if (got > count)
            lines.push_back((*first)->datum->key() + " would be repeated");
        else if (!std::equal(first, last, found,
                             [](const Signature* a, const Signature* b) { return Matches(*a, *b); }))
            lines.push_back((*first)->datum->key() + " would change");
        first = last;
        found = end;
    }
    // In the order of their keys, as Compare gives them.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find(' ')) < b.substr(0, b.find(' '));
    });
    problems.insert(problems.end(), lines.begin(), lines.end());
}

// The IPTC datums of before that the save did not mean to change, or those of iptc whose keys
// keys holds.
SignatureMap IptcSignatures(const Exiv2::IptcData& iptc, const Exiv2SaveChanges& changes, bool forBefore,
                            const std::set<std::string>* keys = nullptr)
{
    SignatureMap map;
    for (const Exiv2::Iptcdatum& datum : iptc) {
        const std::string key = datum.key();
        if ((forBefore && changes.iptcKeys.count(key) != 0) || (keys != nullptr && keys->count(key) == 0))
            continue;
        Signature signature;
        signature.typeId = datum.typeId();
        signature.count = datum.count();
        signature.bytes = Exiv2ValueBytes(datum.value());
        map[key].push_back(std::move(signature));
    }
    return map;
}

// An XMP value that holds no text: Exiv2 writes no property for it.
bool IsEmptyXmpValue(const Exiv2::Value& value)
{
    if (const auto* langAlt = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
        for (const auto& text : langAlt->value_) {
            if (!text.second.empty())
                return false;
        }
        return true;
    }
    if (dynamic_cast<const Exiv2::XmpArrayValue*>(&value) != nullptr)
        return value.count() == 0;
    return value.toString().empty() && value.typeId() == Exiv2::xmpText;
}

SignatureMap XmpSignatures(const Exiv2::XmpData& xmp, bool forBefore)
{
    SignatureMap map;
    for (const Exiv2::Xmpdatum& datum : xmp) {
        if (forBefore && IsEmptyXmpValue(datum.value()))
            continue;
        Signature signature;
        signature.typeId = datum.typeId();
        const std::string text = datum.value().toString();
        signature.bytes.assign(text.begin(), text.end());
        map[datum.key()].push_back(std::move(signature));
    }
    return map;
}

void Compare(const SignatureMap& before, const SignatureMap& after, std::vector<std::string>& problems)
{
    for (const auto& [key, signatures] : before) {
        const auto found = after.find(key);
        if (found == after.end() || found->second.size() < signatures.size())
            problems.push_back(key + " would be lost");
        else if (found->second.size() > signatures.size())
            problems.push_back(key + " would be repeated");
        else if (!std::equal(signatures.begin(), signatures.end(), found->second.begin(), Matches))
            problems.push_back(key + " would change");
    }
}

// Appends a line for each of keys whose datums in after are not those in written; why, called
// only then, gives what follows the line of a datum that was lost or changed.
template <class Why>
void CompareWritten(const std::set<std::string>& keys, const SignatureMap& written, const SignatureMap& after, Why why,
                    std::vector<std::string>& problems)
{
    static const std::vector<Signature> kNone;
    for (const std::string& key : keys) {
        const auto w = written.find(key);
        const auto a = after.find(key);
        const std::vector<Signature>& want = w != written.end() ? w->second : kNone;
        const std::vector<Signature>& got = a != after.end() ? a->second : kNone;
        if (want.size() == got.size() && std::equal(want.begin(), want.end(), got.begin(), Matches))
            continue;
        if (want.empty())
            problems.push_back(key + " could not be erased");
        else
            problems.push_back(key + " could not be written" + why());
    }
}

// Whether the Exif data, encoded, would exceed the 65,527 bytes that a JPEG segment (and the
// like in other formats) holds after its header; false when it does not encode.
bool ExceedsExifSegment(const Exiv2::ExifData& exif)
{
    try {
        Exiv2::MemIo io;
        Exiv2::TiffParser::encode(io, nullptr, 0, Exiv2::littleEndian, exif, Exiv2::IptcData(), Exiv2::XmpData());
        return io.size() > 65527;
    }
    catch (const Exiv2::AnyError&) {
        return false;
    }
}

} // namespace

uint32_t ExifDatumId(int ifdId, uint16_t tag)
{
    return (DatumId(static_cast<uint16_t>(ifdId)) << 16) | GroupTags::Of(ifdId).KeyTag(tag);
}

bool HoldsWrittenDatums(Exiv2::Image& after, const Exiv2SaveChanges& changes, std::vector<std::string>& problems)
{
    const size_t known = problems.size();
    if (changes.exifWritten != nullptr && !changes.exifCleared && !changes.exifKeys.empty()) {
        std::set<std::string> keys;
        for (const std::string& key : changes.exifKeys) {
            if (key.compare(0, 15, "Exif.MakerNote.") != 0)
                keys.insert(key);
        }
        const ExifKeyNames names(keys);
        ExifSelection selection;
        selection.keys = &names;
        selection.tiffBased = IsTiffBasedImageType(after.imageType());
        const bool tiffBased = selection.tiffBased;
        const SignatureMap written = ByKey(ExifSignatures(*changes.exifWritten, changes, selection));
        const SignatureMap read = ByKey(ExifSignatures(after.exifData(), changes, selection));
        std::string why;
        bool asked = false;
        CompareWritten(
            keys, written, read,
            [&]() {
                if (!asked && !tiffBased && ExceedsExifSegment(*changes.exifWritten))
                    why = ": the Exif data would exceed 64 KB";
                asked = true;
                return why;
            },
            problems);
    }
    if (changes.iptcWritten != nullptr && !changes.iptcCleared && !changes.iptcKeys.empty())
        CompareWritten(
            changes.iptcKeys, IptcSignatures(*changes.iptcWritten, changes, false, &changes.iptcKeys),
            IptcSignatures(after.iptcData(), changes, false, &changes.iptcKeys), []() { return std::string(); },
            problems);
    return problems.size() == known;
}

bool KeepsUnchangedDatums(const Exiv2ContainersRef& before, Exiv2::Image& after, const Exiv2SaveChanges& changes,
                          std::vector<std::string>& problems)
{
    const size_t known = problems.size();
    if (!changes.exifCleared) {
        const ExifKeyNames changed(changes.exifKeys);
        ExifSelection forBefore;
        forBefore.forBefore = true;
        forBefore.changed = &changed;
        forBefore.rebuilt = &after.exifData();
        forBefore.tiffBased = IsTiffBasedImageType(after.imageType());
        std::vector<Signature> wanted = ExifSignatures(before.exif, changes, forBefore);
        std::vector<DatumId> ids;
        ids.reserve(wanted.size());
        for (const Signature& signature : wanted)
            ids.push_back(signature.id);
        std::sort(ids.begin(), ids.end());
        ExifSelection forAfter;
        forAfter.ids = &ids;
        forAfter.tiffBased = forBefore.tiffBased;
        std::vector<Signature> read = ExifSignatures(after.exifData(), changes, forAfter);
        CompareExif(wanted, read, problems);
    }
    if (!changes.iptcCleared)
        Compare(IptcSignatures(before.iptc, changes, true), IptcSignatures(after.iptcData(), changes, false), problems);
    Compare(XmpSignatures(before.xmp, true), XmpSignatures(after.xmpData(), false), problems);
    return problems.size() == known;
}

bool KeepsXmpPacket(Exiv2::Image& after, const Exiv2SaveChanges& changes, std::vector<std::string>& problems)
{
    if (changes.keptXmpPacket == nullptr)
        return true;
    const std::string& packet = !after.xmpPacket().empty() ? after.xmpPacket() : after.xmpData().xmpPacket();
    if (packet == *changes.keptXmpPacket)
        return true;
    problems.push_back(packet.empty() ? "the XMP packet would be lost" : "the XMP packet would change");
    return false;
}

bool VerifyRebuiltImage(const Exiv2ContainersRef& before, const Exiv2::byte* data, long size,
                        const Exiv2SaveChanges& changes, std::vector<std::string>& problems)
{
    try {
        auto image = Exiv2::ImageFactory::open(data, size);
        if (image.get() == nullptr) {
            problems.push_back("the rebuilt image does not open");
            return false;
        }
        {
            const auto xmpLock = LockExiv2Xmp();
            image->readMetadata();
        }
        const bool written = HoldsWrittenDatums(*image, changes, problems);
        const bool kept = KeepsUnchangedDatums(before, *image, changes, problems);
        return KeepsXmpPacket(*image, changes, problems) && kept && written;
    }
    catch (const std::exception& e) {
        problems.push_back(std::string("the rebuilt image does not read: ") + e.what());
    }
    catch (...) {
        problems.push_back("the rebuilt image does not read");
    }
    return false;
}

} // namespace KIVLib
