#include "kivlib/image/Exiv2Verify.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <unordered_map>

#include "kivlib/image/Exiv2Values.h"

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

// The IFD0 tags that Exiv2 leaves out of the Exif data of files that are not TIFF-based (JPEG,
// PNG, PSD, ...): they describe a TIFF image's strips, which such a file does not have. And the
// XMP packet, which Exiv2 writes from the XMP container (compared on its own).
constexpr const char* kDroppedImageTags[] = {
    "PhotometricInterpretation",   "StripOffsets", "RowsPerStrip", "StripByteCounts", "JPEGInterchangeFormat",
    "JPEGInterchangeFormatLength", "SubIFDs",
};

// Exiv2's TIFF-based writers (TIFF, DNG, NEF, PEF, ..., CR2, ORF, RW2) keep those tags.
constexpr int kTiffBasedTypes[] = {4, 7, 9, 16}; // Exiv2::ImageType tiff, cr2, orf, rw2

bool IsTiffBased(int imageType)
{
    for (const int type : kTiffBasedTypes) {
        if (type == imageType)
            return true;
    }
    return false;
}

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

bool IsDroppedImageTag(const std::string& group, const std::string& tagName, bool tiffBased)
{
    if (tagName.empty() || group != "Image")
        return false;
    if (tagName == "XMLPacket")
        return true;
    // A TIFF's IPTC datasets, which Exiv2 reads into the IPTC container and encodes anew from it
    // at every write (compared as IPTC datums).
    if (tiffBased)
        return tagName == "IPTCNAA";
    for (const char* name : kDroppedImageTags) {
        if (tagName == name)
            return true;
    }
    return false;
}

// The groups that the datums of an Exif container fall in, each with its name and whether it is a
// maker note's, by the datums' IFD ids: Exiv2's group table is searched once per group, not once
// per datum.
class ExifGroups
{
public:
    struct Group
    {
        std::string name;
        bool maker = false;
    };

    // exif may be null: no groups.
    explicit ExifGroups(const Exiv2::ExifData* exif)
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
        const auto added = m_byIfd.emplace(ifdId, Group());
        if (added.second) {
            Group& group = added.first->second;
            group.name = datum.groupName();
            group.maker = Exiv2::ExifTags::isMakerGroup(group.name);
            m_anyMaker = m_anyMaker || group.maker;
            m_names.insert(group.name);
        }
        m_lastIfd = ifdId;
        m_last = &added.first->second;
        return *m_last;
    }
    bool AnyMaker() const { return m_anyMaker; }
    bool AnyBeginningWith(const std::string& prefix) const
    {
        const auto found = m_names.lower_bound(prefix);
        return found != m_names.end() && found->compare(0, prefix.size(), prefix) == 0;
    }

private:
    std::unordered_map<int, Group> m_byIfd; // its elements stay where they are
    std::set<std::string> m_names;
    bool m_anyMaker = false;
    int m_lastIfd = 0;
    const Group* m_last = nullptr;
};

// Whether a tag of that number has, in some group of Exiv2's, a name that the tables above or the
// check itself look for; the name of any other datum is not asked for (Exiv2 makes it anew for
// each datum), and stands empty.
bool MayBeNamedTag(uint16_t tag)
{
    static const std::vector<bool>* const numbers = [] {
        std::set<std::string> names = {"XMLPacket", "IPTCNAA", "ImageResources", "MakerNote"};
        for (const MovedTag& row : kMovedTags)
            names.insert(row.tagName);
        for (const PointerTag& row : kPointerTags)
            names.insert(row.tagName);
        for (const char* name : kDroppedImageTags)
            names.insert(name);
        auto* made = new std::vector<bool>(0x10000, false);
        try {
            for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList();
                 group != nullptr && group->tagList_ != nullptr; ++group) {
                for (const Exiv2::TagInfo* tag = group->tagList_(); tag != nullptr && tag->tag_ != 0xFFFF; ++tag) {
                    if (tag->name_ != nullptr && names.count(tag->name_) != 0)
                        (*made)[tag->tag_] = true;
                }
            }
        }
        catch (...) {
            made->assign(0x10000, true); // every name is asked for
        }
        return made;
    }();
    return (*numbers)[tag];
}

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
// the type and count of the datum that holds it.
struct Signature
{
    bool moved = false;
    bool container = false;
    uint32_t typeId = 0;
    long count = 0;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> dataArea;
};

// Whether after stands for before.
bool Matches(const Signature& before, const Signature& after)
{
    if (before.container)
        return after.container && before.bytes == after.bytes;
    if (before.typeId != after.typeId || before.count != after.count)
        return false;
    if (before.moved)
        return before.dataArea.empty() || before.dataArea == after.dataArea;
    return before.bytes == after.bytes;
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

// Whether the map or the set holds key; a null one holds every key.
bool Holds(const SignatureMap* map, const std::set<std::string>* keys, const std::string& key)
{
    return (map == nullptr || map->find(key) != map->end()) && (keys == nullptr || keys->count(key) != 0);
}

// The Exif datums to compare, by key: those of before that the save did not mean to change
// (rebuilt: the Exif data that the rebuild holds), or those of exif whose keys wanted and keys
// hold.
SignatureMap ExifSignatures(const Exiv2::ExifData& exif, const Exiv2SaveChanges& changes, bool forBefore,
                            bool tiffBased, const SignatureMap* wanted, const Exiv2::ExifData* rebuilt = nullptr,
                            const std::set<std::string>* keys = nullptr)
{
    SignatureMap map;
    ExifGroups groups(&exif);
    const ExifGroups rebuiltGroups(rebuilt);
    const bool makerNoteDecoded = groups.AnyMaker();
    for (const Exiv2::Exifdatum& datum : exif) {
        const std::string key = datum.key();
        if (!Holds(wanted, keys, key))
            continue;
        const ExifGroups::Group& facts = groups.Of(datum);
        const std::string& group = facts.name;
        const std::string tagName = MayBeNamedTag(datum.tag()) ? datum.tagName() : std::string();
        const bool makerGroup = facts.maker;
        if (forBefore) {
            if (changes.exifKeys.count(key) != 0 || group == "MakerNote" ||
                (group == "Thumbnail" && changes.thumbnailChanged) || IsDroppedImageTag(group, tagName, tiffBased) ||
                (group == "Photo" && tagName == "MakerNote" && makerNoteDecoded) ||
                IsDanglingPointer(groups, group, tagName) ||
                (rebuilt != nullptr && IsDanglingPointer(rebuiltGroups, group, tagName)))
                continue;
        }
        Signature signature;
        signature.typeId = datum.typeId();
        signature.count = datum.count();
        if (IsMovedTag(group, tagName, makerGroup)) {
            signature.moved = true;
            signature.dataArea = DataAreaOf(datum);
        } else {
            signature.bytes = Exiv2ValueBytes(datum.value());
            if (group == "Image" && tagName == "ImageResources")
                signature.container = ImageResourcesContent(Exiv2ValueBytes(datum.value()), signature.bytes);
        }
        map[key].push_back(std::move(signature));
    }
    return map;
}

// The IPTC datums of before that the save did not mean to change, or those of iptc whose keys
// keys holds.
SignatureMap IptcSignatures(const Exiv2::IptcData& iptc, const Exiv2SaveChanges& changes, bool forBefore,
                            const std::set<std::string>* keys = nullptr)
{
    SignatureMap map;
    for (const Exiv2::Iptcdatum& datum : iptc) {
        const std::string key = datum.key();
        if ((forBefore && changes.iptcKeys.count(key) != 0) || !Holds(nullptr, keys, key))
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

bool HoldsWrittenDatums(Exiv2::Image& after, const Exiv2SaveChanges& changes, std::vector<std::string>& problems)
{
    const size_t known = problems.size();
    if (changes.exifWritten != nullptr && !changes.exifCleared && !changes.exifKeys.empty()) {
        std::set<std::string> keys;
        for (const std::string& key : changes.exifKeys) {
            if (key.compare(0, 15, "Exif.MakerNote.") != 0)
                keys.insert(key);
        }
        const bool tiffBased = IsTiffBased(after.imageType());
        const SignatureMap written =
            ExifSignatures(*changes.exifWritten, changes, false, tiffBased, nullptr, nullptr, &keys);
        const SignatureMap read = ExifSignatures(after.exifData(), changes, false, tiffBased, nullptr, nullptr, &keys);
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

bool KeepsUnchangedDatums(const Exiv2Containers& before, Exiv2::Image& after, const Exiv2SaveChanges& changes,
                          std::vector<std::string>& problems)
{
    const size_t known = problems.size();
    if (!changes.exifCleared) {
        const bool tiffBased = IsTiffBased(after.imageType());
        const SignatureMap wanted = ExifSignatures(before.exif, changes, true, tiffBased, nullptr, &after.exifData());
        Compare(wanted, ExifSignatures(after.exifData(), changes, false, tiffBased, &wanted), problems);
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

bool VerifyRebuiltImage(const Exiv2Containers& before, const Exiv2::byte* data, long size,
                        const Exiv2SaveChanges& changes, std::vector<std::string>& problems)
{
    try {
        auto image = Exiv2::ImageFactory::open(data, size);
        if (image.get() == nullptr) {
            problems.push_back("the rebuilt image does not open");
            return false;
        }
        image->readMetadata();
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
