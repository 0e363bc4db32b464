#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kivlib/image/Exiv2MakerNoteOffsets.h"
#include "kivlib/image/Exiv2Values.h"
#include "kivlib/image/Exiv2Verify.h"
#include "kivlib/image/KivImage.h"
#include "kivlib/io/KivResults.h"
#include "kivlib/io/KivStreamFileIo.h"
#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegNodeTag.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarTexts.h"
#include "platform/atl/AtlHresult.h"
#include "platform/atl/CAtlArray.h"
#include "platform/shell/MoveFile.h"
#include "platform/shell/TempFileFolder.h"
#include "platform/win32/FileApi.h"

namespace KIVLib {
namespace {

static_assert(Exiv2::kerWritingImageFormatUnsupported == 31, "Exiv2's code for a format it cannot write");

// The file's datums of a container by key, in container order, so that the n-th entry of a key
// meets the n-th datum of that key. Datums that the save adds are not taken in: they stand for no
// datum of the file, so no later entry may erase them. Exif datums are held by iterator (a list:
// adding and erasing others moves nothing), IPTC datums by index (a vector: adding appends, erasing
// goes last and backwards).
class ExifIndex
{
public:
    // A datum is taken in under the key of our group of its IFD and its tag, when groupName (of
    // a group id) names that group as the datum's key does: the key an entry's Exiv2 key would
    // find.
    template <class GroupName>
    ExifIndex(Exiv2::ExifData& exif, GroupName groupName)
    {
        m_datums.reserve(exif.count());
        for (auto it = exif.begin(); it != exif.end(); ++it) {
            int groupId = 0;
            const char* name = nullptr;
            if (!Exiv2GroupOfIfdId(it->ifdId(), groupId, name))
                continue;
            const char* used = groupName(groupId);
            if (used == nullptr || std::strcmp(used, name) != 0)
                continue;
            m_datums.push_back({it->tag() | (static_cast<TagKey>((groupId & 0xFF) | 0x200) << 16), it});
        }
        std::stable_sort(m_datums.begin(), m_datums.end(),
                         [](const Datum& a, const Datum& b) { return a.key < b.key; });
    }
    // The occurrence-th datum of key, or null.
    Exiv2::ExifData::iterator* Find(TagKey key, size_t occurrence)
    {
        const auto first = std::lower_bound(m_datums.begin(), m_datums.end(), key,
                                            [](const Datum& datum, TagKey k) { return datum.key < k; });
        if (static_cast<size_t>(m_datums.end() - first) <= occurrence || first[occurrence].key != key)
            return nullptr;
        return &first[occurrence].datum;
    }

private:
    struct Datum
    {
        TagKey key;
        Exiv2::ExifData::iterator datum;
    };
    std::vector<Datum> m_datums; // by key, each key's in container order
};

// How many entries of each key a walk over the entries of a family has met so far.
class Occurrences
{
public:
    Occurrences(const CKivMetadata& metadata, TagGroupSelector family)
    {
        for (POSITION pos = metadata.FirstOfFamily(family); pos != nullptr; metadata.NextOfFamily(pos, family))
            m_keys.push_back(metadata.GetAt(pos).GetKey());
        std::sort(m_keys.begin(), m_keys.end());
        m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
        m_counts.assign(m_keys.size(), 0);
    }
    // The number of entries of key met before this one, which counts.
    size_t Next(TagKey key)
    {
        const size_t at = static_cast<size_t>(std::lower_bound(m_keys.begin(), m_keys.end(), key) - m_keys.begin());
        return m_counts[at]++;
    }

private:
    std::vector<TagKey> m_keys;
    std::vector<size_t> m_counts;
};

// The places of the datums that are entries' places, by key: the n-th entry of a key stands for the
// n-th datum of the key that isEntry takes (the reader makes no entry of some datums).
class IptcIndex
{
public:
    template <typename IsEntry>
    IptcIndex(const Exiv2::IptcData& iptc, IsEntry isEntry)
    {
        size_t i = 0;
        for (auto it = iptc.begin(); it != iptc.end(); ++it, ++i) {
            if (isEntry(*it))
                m_byKey[it->key()].push_back(i);
        }
    }
    const size_t* Find(const std::string& key, size_t occurrence) const
    {
        auto found = m_byKey.find(key);
        if (found == m_byKey.end() || occurrence >= found->second.size())
            return nullptr;
        return &found->second[occurrence];
    }

private:
    std::map<std::string, std::vector<size_t>> m_byKey;
};

// Whether value holds what datum holds, as the reader would read it.
bool HoldsDatum(const CKivVar& value, const Exiv2::Metadatum& datum)
{
    const std::vector<uint8_t> bytes = Exiv2ValueBytes(datum.value());
    const Exiv2RawValue raw{static_cast<uint32_t>(datum.typeId()), bytes.data(), bytes.size(), datum.count()};
    return HoldsRawValue(value, raw);
}

// The Exiv2 key of an IPTC entry: its dataset and record.
Exiv2::IptcKey IptcKeyOf(const CKivMetadataEntry& entry)
{
    return Exiv2::IptcKey(static_cast<uint16_t>(entry.GetKey() & 0xFFFF),
                          static_cast<uint16_t>(entry.GetGroupSelector() & 0xFF));
}

// ids as the keys they stand for (key of an id), sorted.
template <class Key>
std::vector<uint32_t> SortedKeys(std::vector<uint32_t> ids, Key key)
{
    for (uint32_t& id : ids)
        id = key(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Removes the datums of a family without entries that the document read (read, skipped: sorted
// keys of idOf); the others stay.
template <class Container, class IdOf>
void EraseReadDatums(Container& container, const std::vector<uint32_t>& read, const std::vector<uint32_t>& skipped,
                     IdOf idOf, std::set<std::string>& erased)
{
    for (auto it = container.begin(); it != container.end();) {
        const uint32_t id = idOf(*it);
        if (std::binary_search(read.begin(), read.end(), id) &&
            !std::binary_search(skipped.begin(), skipped.end(), id)) {
            erased.insert(it->key());
            it = container.erase(it);
        } else {
            ++it;
        }
    }
}

HRESULT ErrnoResult(int error)
{
    return AtlHresultFromWin32(Win32ErrorFromErrno(error));
}

// The permission bits that a file created now gets: 0666 less the process's umask, read without
// changing it.
mode_t ModeOfNewFile()
{
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[128];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// The file that a save writes, and the temporary file beside it that takes the rebuilt image
// first. Only Commit puts anything at the target: the temporary file, renamed over it in one step
// with the target's permission bits. Otherwise the temporary file goes with the object. A target
// that is itself the caller's temporary file takes the rebuilt image straight; on failure it is
// emptied again, as the caller made it.
// Permission bits, links and file types have no Win32 stand-in: they are POSIX calls here.
class SaveTarget
{
public:
    SaveTarget() = default;
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;
    ~SaveTarget()
    {
        if (m_written.empty() || m_committed)
            return;
        if (m_direct) {
            ::truncate(m_written.c_str(), 0);
        } else {
            ::chmod(m_written.c_str(), S_IRUSR | S_IWUSR);
            DeleteFileA(m_written.c_str());
        }
    }

    // The target is path, or the file that path links to. An existing target must be a regular
    // file that this process may open for writing (an open document's own file is refused with
    // ERROR_SHARING_VIOLATION, a read-only one and a folder with ERROR_ACCESS_DENIED); a missing
    // one needs its folder (ERROR_PATH_NOT_FOUND), as opening path for writing does. Then the
    // temporary file is made in the target's folder.
    HRESULT Prepare(const char* path)
    {
        if (path == nullptr || *path == '\0')
            return AtlHresultFromWin32(ERROR_PATH_NOT_FOUND);
        m_target = path;
        struct stat st;
        if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
            char* resolved = ::realpath(path, nullptr);
            if (resolved == nullptr)
                return ErrnoResult(errno);
            m_target = resolved;
            std::free(resolved);
        }
        const size_t slash = m_target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
        if (::stat(m_target.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                return AtlHresultFromWin32(ERROR_ACCESS_DENIED);
            if (!S_ISREG(st.st_mode))
                return AtlHresultFromWin32(ERROR_FILE_INVALID);
            const HRESULT hr = CanWrite(m_target);
            if (FAILED(hr))
                return hr;
            m_mode = st.st_mode & 0777;
        } else if (errno == ENOENT) {
            if (!folder.empty() && (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
                return AtlHresultFromWin32(ERROR_PATH_NOT_FOUND);
            m_mode = ModeOfNewFile();
        } else {
            return ErrnoResult(errno);
        }
        m_temps.emplace(folder.c_str(), "KIV", false);
        char temp[MAX_PATH] = "";
        if (m_temps->MakeTempFile(temp) == 0)
            return AtlHresultFromLastError();
        m_written = temp;
        return S_OK;
    }

    // The target is path itself, the caller's temporary file: a regular file (not a link) that
    // this process may open for writing.
    HRESULT PrepareDirect(const char* path)
    {
        if (path == nullptr || *path == '\0')
            return AtlHresultFromWin32(ERROR_PATH_NOT_FOUND);
        struct stat st;
        if (::lstat(path, &st) != 0)
            return ErrnoResult(errno);
        if (!S_ISREG(st.st_mode))
            return AtlHresultFromWin32(ERROR_FILE_INVALID);
        const HRESULT hr = CanWrite(path);
        if (FAILED(hr))
            return hr;
        m_target = path;
        m_written = path;
        m_direct = true;
        return S_OK;
    }

    // Where the rebuilt image is written.
    const char* WrittenPath() const { return m_written.c_str(); }

    HRESULT Commit()
    {
        if (!m_direct) {
            if (::chmod(m_written.c_str(), m_mode) != 0)
                return ErrnoResult(errno);
            // The target keeps being what it was: one of this system's temporary files or not.
            const bool intoTemp = CTempFileFolder::IsMarked(m_target.c_str());
            if (!MoveFileExA(m_written.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING))
                return AtlHresultFromLastError();
            if (!intoTemp)
                CTempFileFolder::Unmark(m_target.c_str());
        }
        m_committed = true;
        return S_OK;
    }

private:
    static HRESULT CanWrite(const std::string& path)
    {
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return AtlHresultFromLastError();
        CloseHandle(file);
        return S_OK;
    }

    std::string m_target;
    std::string m_written;                  // the temporary file, or the target written straight
    std::optional<CTempFileFolder> m_temps; // holds the folder while the temporary file lives
    mode_t m_mode = 0600;
    bool m_direct = false;
    bool m_committed = false;
};

// Where a JPEG's scan begins: just after the SOS marker of a file whose segments, from SOI on,
// follow each other without junk between them (fill bytes allowed) and all lie in the file; 0 for
// anything else, or when the scan would be empty.
size_t JpegScanStart(const uint8_t* data, size_t size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 0;
    size_t at = 2;
    while (at < size && data[at] == 0xFF) {
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return 0;
        const uint8_t marker = data[at++];
        if (marker == 0xDA)
            return at < size ? at : 0;
        // Markers without a length (SOI, EOI, RSTn, TEM) do not come before a scan.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9) || size - at < 2)
            return 0;
        const size_t length = (size_t(data[at]) << 8) | data[at + 1];
        if (length < 2 || length > size - at)
            return 0;
        at += length;
    }
    return 0;
}

// What a format that Exiv2 cannot write is called for the user: the format's name from Exiv2's
// "Writing to RAF images is not supported", else the MIME type.
std::string UnwritableFormatText(const std::string& message, const std::string& mimeType)
{
    static const std::string kBefore = "Writing to ";
    static const std::string kAfter = " images is not supported";
    std::string format = mimeType;
    if (message.size() > kBefore.size() + kAfter.size() && message.compare(0, kBefore.size(), kBefore) == 0 &&
        message.compare(message.size() - kAfter.size(), kAfter.size(), kAfter) == 0)
        format = message.substr(kBefore.size(), message.size() - kBefore.size() - kAfter.size());
    return format + " images cannot be written";
}

// The image's XMP packet when the file holds one that Exiv2 cannot decode (it gave no properties):
// Exiv2 writes XMP from the properties, so a save would write the file without it. Null when the
// packet decodes or there is none. A TIFF-based image holds its packet in its XMP container.
const std::string* UndecodedXmpPacket(Exiv2::Image& image)
{
    if (!image.xmpData().empty())
        return nullptr;
    const std::string& packet = !image.xmpPacket().empty() ? image.xmpPacket() : image.xmpData().xmpPacket();
    if (packet.empty())
        return nullptr;
    Exiv2::XmpData decoded;
    return Exiv2::XmpParser::decode(decoded, packet) != 0 ? &packet : nullptr;
}

} // namespace

const char* CKivImage::ExifGroupName(int groupId) const
{
    const auto used = m_exifGroupNames.find(groupId);
    if (used != m_exifGroupNames.end())
        return used->second.c_str();
    return Exiv2GroupNameFromId(groupId);
}

Exiv2::ExifKey CKivImage::MakeExifKey(const CKivMetadataEntry* entry) const
{
    const char* group = entry != nullptr ? ExifGroupName(TagKeyGroup(entry->GetKey())) : nullptr;
    if (group == nullptr)
        throw Exiv2::Error(Exiv2::kerInvalidIfdId);
    return Exiv2::ExifKey(static_cast<uint16_t>(entry->GetKey() & 0xFFFF), group);
}

bool CKivImage::IsWritableEntry(const CKivMetadataEntry& entry, int family) const
{
    if (!entry.IsModified() || !entry.GetValue()->IsValid())
        return false;
    CTagsRegistryServer* registry = GetTagsRegistry();
    if (registry == nullptr)
        return false;
    const TagKey key = entry.GetKey();
    const CTagsRegNodeTag* tag =
        CTagsRegNodeTag::FromNode(registry->FindNodeByIds(3, family, TagKeyGroup(key), TagKeyTag(key)));
    return tag != nullptr && (tag->GetFlags() & (TagFlagInternal | TagFlagReadOnly)) == 0;
}

void CKivImage::AddGpsDefaults()
{
    constexpr TagGroupSelector kGpsGroup = 0x0203;
    if (!m_pMetadata)
        return;
    // Only GPS entries that hold a value are written: a looked-up key or an erased tag gives the
    // file no GPS data for the defaults to describe.
    POSITION gps = m_pMetadata->FirstOfFamily(kGpsGroup);
    while (gps != nullptr && !m_pMetadata->GetAt(gps).HasValue())
        m_pMetadata->NextOfFamily(gps, kGpsGroup);
    if (gps == nullptr)
        return;
    const uint8_t version[] = {2, 2, 0, 0};
    struct Default
    {
        const char* path;
        CKivPtr<CKivVar> value;
    };
    const Default defaults[] = {
        {"/Exif/Gps/VersionID", new CKivVarByte(version, 4)},
        {"/Exif/Gps/MapDatum", new CKivVarAscii("WGS-84", 6)},
    };
    for (const Default& item : defaults) {
        const TagKey key = KeyOfPath(item.path);
        if (key != 0 && m_pMetadata->Find(key) == nullptr)
            m_pMetadata->AddValueCopy(key, item.value);
    }
}

void CKivImage::ApplyExif(Exiv2::Image& image, Exiv2SaveChanges& changes)
{
    Exiv2::ExifData& exif = image.exifData();
    if (m_pMetadata->GetCount(TagFamilyExif) == 0) {
        if (m_exifRead.complete) {
            image.clearExifData();
            changes.exifCleared = true;
            changes.thumbnailChanged = true;
        } else {
            // A tag may have the key of an earlier tag of its group: the ids go by their keys.
            const auto key = [](uint32_t id) {
                return ExifDatumId(static_cast<int>(id >> 16), static_cast<uint16_t>(id & 0xFFFF));
            };
            EraseReadDatums(
                exif, SortedKeys(m_exifRead.read, key), SortedKeys(m_exifRead.skipped, key),
                [](const Exiv2::Exifdatum& datum) { return ExifDatumId(datum.ifdId(), datum.tag()); },
                changes.exifKeys);
        }
        // A thumbnail the document was given (one made for a file without Exif data) is written
        // all the same.
        if (m_bThumbnailSet)
            ApplyThumbnail(exif, changes);
        return;
    }
    ExifIndex index(exif, [this](int groupId) { return ExifGroupName(groupId); });
    Occurrences occurrences(*m_pMetadata, TagFamilyExif); // one Exiv2 key per TagKey within a file
    std::vector<std::pair<TagKey, size_t>> erasureKeys;
    for (POSITION pos = m_pMetadata->FirstOfFamily(TagFamilyExif); pos != nullptr;
         m_pMetadata->NextOfFamily(pos, TagFamilyExif)) {
        const CKivMetadataEntry& entry = m_pMetadata->GetAt(pos);
        if (entry.GetKey() == 0 || ExifGroupName(TagKeyGroup(entry.GetKey())) == nullptr)
            continue; // no datum can have its key
        const size_t occurrence = occurrences.Next(entry.GetKey());
        if (!entry.IsModified())
            continue;
        if (!entry.HasValue()) {
            erasureKeys.emplace_back(entry.GetKey(), occurrence);
            continue;
        }
        // An entry that holds its datum's value writes nothing: an import marks every entry.
        const CKivPtr<CKivVar> value = entry.GetValue();
        Exiv2::ExifData::iterator* datum = index.Find(entry.GetKey(), occurrence);
        if (datum != nullptr && HoldsDatum(*value, **datum))
            continue;
        if (!IsWritableEntry(entry, TagFamilyExif))
            continue;
        const auto exivValue = MakeExifValue(*value);
        if (exivValue.get() == nullptr)
            continue;
        const Exiv2::ExifKey key = MakeExifKey(&entry);
        if (datum != nullptr)
            (*datum)->setValue(exivValue.get());
        else
            exif.add(key, exivValue.get());
        changes.exifKeys.insert(key.key());
    }
    std::vector<Exiv2::ExifData::iterator> erasures;
    for (const auto& [key, occurrence] : erasureKeys) {
        if (Exiv2::ExifData::iterator* datum = index.Find(key, occurrence)) {
            erasures.push_back(*datum);
            changes.exifKeys.insert((*datum)->key());
        }
    }
    for (const Exiv2::ExifData::iterator& datum : erasures)
        exif.erase(datum);
    ApplyThumbnail(exif, changes);
}

void CKivImage::ApplyThumbnail(Exiv2::ExifData& exif, Exiv2SaveChanges& changes)
{
    Exiv2::ExifThumb thumb(exif);
    DecodeReadThumbnail();
    if (m_pThumbnail) {
        CAtlArray<BYTE> bytes;
        if (m_pThumbnail->Encode(bytes) && bytes.GetCount() > 0 && bytes.GetCount() <= static_cast<size_t>(LONG_MAX)) {
            thumb.setJpegThumbnail(bytes.GetData(), static_cast<long>(bytes.GetCount()));
            changes.thumbnailChanged = true;
        }
    } else if (m_bThumbnailHeld) {
        // The document held a thumbnail and it was removed; a file thumbnail that never decoded
        // stays.
        thumb.erase();
        changes.thumbnailChanged = true;
    }
}

void CKivImage::ApplyIptc(Exiv2::Image& image, Exiv2SaveChanges& changes)
{
    Exiv2::IptcData& iptc = image.iptcData();
    if (m_pMetadata->GetCount(TagFamilyIptc) == 0) {
        if (m_iptcRead.complete) {
            image.clearIptcData();
            changes.iptcCleared = true;
        } else {
            const auto same = [](uint32_t id) { return id; };
            EraseReadDatums(iptc, SortedKeys(m_iptcRead.read, same), SortedKeys(m_iptcRead.skipped, same), IptcDatumId,
                            changes.iptcKeys);
        }
        return;
    }
    std::vector<uint8_t> bytes;
    const IptcIndex index(iptc, [&bytes](const Exiv2::Iptcdatum& datum) {
        TagKey key = 0;
        return static_cast<bool>(IptcDatumValue(datum, bytes, key));
    });
    // Edited texts go in the character set that the record declares. Without a declaration they
    // go in Windows-1252, which readers then assume, unless one holds a character that 1252
    // lacks: then the record is declared UTF-8, and its other texts are converted with it.
    const auto editedTextNeedsUtf8 = [&] {
        std::map<TagKey, size_t> seen;
        for (POSITION pos = m_pMetadata->FirstOfFamily(TagFamilyIptc); pos != nullptr;
             m_pMetadata->NextOfFamily(pos, TagFamilyIptc)) {
            const CKivMetadataEntry& entry = m_pMetadata->GetAt(pos);
            if (entry.GetKey() == 0)
                continue;
            const size_t occurrence = seen[entry.GetKey()]++;
            if (!entry.HasValue() || !IsWritableEntry(entry, TagFamilyIptc))
                continue;
            const size_t* datum = index.Find(IptcKeyOf(entry).key(), occurrence);
            if ((datum == nullptr || !IptcSameText(*entry.GetValue(), iptc.begin()[*datum])) &&
                !FitsIptcWithoutDeclaration(*entry.GetValue()))
                return true;
        }
        return false;
    };
    bool utf8 = IptcDeclaresUtf8(iptc);
    if (!utf8 && editedTextNeedsUtf8()) {
        DeclareIptcUtf8(iptc, changes.iptcKeys);
        utf8 = true;
    }
    std::map<TagKey, size_t> occurrences;
    std::vector<std::pair<std::string, size_t>> erasureKeys;
    for (POSITION pos = m_pMetadata->FirstOfFamily(TagFamilyIptc); pos != nullptr;
         m_pMetadata->NextOfFamily(pos, TagFamilyIptc)) {
        const CKivMetadataEntry& entry = m_pMetadata->GetAt(pos);
        if (entry.GetKey() == 0)
            continue;
        const size_t occurrence = occurrences[entry.GetKey()]++;
        if (!entry.IsModified())
            continue;
        const Exiv2::IptcKey key = IptcKeyOf(entry);
        const std::string keyText = key.key();
        if (entry.HasValue()) {
            if (!IsWritableEntry(entry, TagFamilyIptc))
                continue;
            const CKivPtr<CKivVar> value = IptcStoredValue(entry.GetValue(), utf8);
            const auto exivValue = MakeIptcValue(*value);
            if (exivValue.get() == nullptr)
                continue;
            if (const size_t* datum = index.Find(keyText, occurrence)) {
                // A text of the same characters keeps the bytes the file holds.
                if (HoldsDatum(*value, iptc.begin()[*datum]) || IptcSameText(*entry.GetValue(), iptc.begin()[*datum]))
                    continue;
                iptc.begin()[*datum].setValue(exivValue.get());
            } else {
                if (iptc.add(key, exivValue.get()) != 0)
                    continue; // a dataset that may not repeat
            }
            changes.iptcKeys.insert(keyText);
        } else {
            erasureKeys.emplace_back(keyText, occurrence);
        }
    }
    std::vector<size_t> erasures;
    for (const auto& [keyText, occurrence] : erasureKeys) {
        if (const size_t* datum = index.Find(keyText, occurrence)) {
            erasures.push_back(*datum);
            changes.iptcKeys.insert(keyText);
        }
    }
    std::sort(erasures.rbegin(), erasures.rend());
    for (const size_t datum : erasures)
        iptc.erase(iptc.begin() + static_cast<std::ptrdiff_t>(datum));
}

HRESULT CKivImage::Save(const char* path)
{
    return SaveTo(path, false);
}

HRESULT CKivImage::SaveIntoTempFile(const char* path)
{
    return SaveTo(path, true);
}

HRESULT CKivImage::SaveTo(const char* path, bool direct)
{
    m_saveProblems.clear();
    m_saveFailure.clear();
    try {
        if (m_pImage.get() == nullptr || !m_fileIo.IsOpen())
            return KIV_E_IMAGE_NOT_OPEN;
        SaveTarget target;
        HRESULT hr = direct ? target.PrepareDirect(path) : target.Prepare(path);
        if (FAILED(hr))
            return hr;
        Exiv2Containers copies;
        bool copied = false;
        Exiv2SaveChanges changes;
        std::unique_ptr<Exiv2::Image> head;
        size_t scan = 0;
        hr = RebuildImage(copies, copied, changes, head, scan);
        if (SUCCEEDED(hr))
            hr = WriteRebuiltImage(target.WrittenPath(), head.get(), scan);
        if (SUCCEEDED(hr)) {
            const Exiv2ContainersRef before =
                copied ? Exiv2ContainersRef(copies)
                       : Exiv2ContainersRef(m_pImage->exifData(), m_pImage->iptcData(), m_pImage->xmpData());
            hr = CheckSavedImage(target.WrittenPath(), before, changes);
        }
        KeepAppliedContainers(head.get());
        if (SUCCEEDED(hr))
            hr = target.Commit();
        return hr;
    }
    catch (...) {
        return KIV_E_WRITE_FAILED;
    }
}

void CKivImage::KeepAppliedContainers(Exiv2::Image* head)
{
    // A JPEG's metadata was applied to the head's copies, which the check has compared against
    // the containers as read. The document keeps what was applied, as for the other formats (and
    // after a failure part-way): moving the head's containers in costs nothing.
    if (head == nullptr || !m_pMetadata)
        return;
    std::swap(m_pImage->exifData(), head->exifData());
    std::swap(m_pImage->iptcData(), head->iptcData());
    m_bContainersApplied = true;
}

HRESULT CKivImage::RebuildImage(Exiv2Containers& copies, bool& copied, Exiv2SaveChanges& changes,
                                std::unique_ptr<Exiv2::Image>& head, size_t& scan)
{
    try {
        // Exiv2 decodes and encodes XMP all through the rebuild.
        const auto xmpLock = LockExiv2Xmp();
        // Exiv2 0.27.6's EPS writer follows the offsets of a broken DOS EPS header out of the
        // buffer and crashes; the system never writes EPS.
        if (Exiv2::ImageFactory::getType(m_fileIo.GetData(), static_cast<long>(m_fileIo.GetSize())) ==
            Exiv2::ImageType::eps) {
            m_saveFailure = "EPS images cannot be written";
            return KIV_E_WRITE_NOT_SUPPORTED;
        }
        // A save that applied the metadata to the Exiv2 image's own containers leaves it there
        // with, but for a JPEG, the rebuilt image in its bytes: a later save starts again from the
        // file, so that it applies, and checks, every change against the file's own datums.
        if (m_bContainersApplied) {
            const long size = static_cast<long>(m_fileIo.GetSize());
            m_pImage.reset(Exiv2::ImageFactory::open(m_fileIo.GetData(), size).release());
            m_bContainersRead = false;
            m_bContainersApplied = false;
        }
        // Containers that were never filled would write a file without its metadata.
        if (!m_bContainersRead) {
            m_pImage->readMetadata();
            m_bContainersRead = true;
        }
        // Such a packet goes back as the file holds it.
        changes.keptXmpPacket = UndecodedXmpPacket(*m_pImage);
        const Exiv2::byte* data = m_fileIo.GetData();
        scan = m_pImage->imageType() == Exiv2::ImageType::jpeg ? JpegScanStart(data, m_fileIo.GetSize()) : 0;
        Exiv2::Image* rebuilt = m_pImage.get();
        if (scan != 0) {
            // Exiv2 copies a JPEG's scan unchanged after the segments it rewrites: it rebuilds
            // only the segments, over the bytes before the scan, from copies of the containers
            // with the document's metadata applied; the Exiv2 image's own stay as read until the check.
            head.reset(Exiv2::ImageFactory::open(data, static_cast<long>(scan)).release());
            head->setByteOrder(m_pImage->byteOrder());
            head->setExifData(m_pImage->exifData());
            head->setIptcData(m_pImage->iptcData());
            head->setXmpData(m_pImage->xmpData());
            if (changes.keptXmpPacket != nullptr) {
                head->xmpPacket() = *changes.keptXmpPacket;
                head->writeXmpFromPacket(true);
            }
            head->setComment(m_pImage->comment());
            if (m_pImage->iccProfileDefined()) {
                Exiv2::DataBuf icc(m_pImage->iccProfile()->pData_, m_pImage->iccProfile()->size_);
                head->setIccProfile(icc, false);
            }
            rebuilt = head.get();
        } else {
            // Exiv2 rebuilds the whole image from its own containers; the check needs them as
            // they were.
            copies.exif = m_pImage->exifData();
            copies.iptc = m_pImage->iptcData();
            copies.xmp = m_pImage->xmpData();
            copied = true;
            m_pImage->writeXmpFromPacket(changes.keptXmpPacket != nullptr);
        }
        if (m_pMetadata) {
            m_bContainersApplied = rebuilt == m_pImage.get();
            AddGpsDefaults();
            ApplyExif(*rebuilt, changes);
            ApplyIptc(*rebuilt, changes);
            changes.exifWritten = &rebuilt->exifData();
            changes.iptcWritten = &rebuilt->iptcData();
        }
        rebuilt->writeMetadata();
        if (rebuilt->imageType() == Exiv2::ImageType::jpeg) {
            MovePositionedBlocks(*rebuilt, changes);
            RestoreNoteFields(*rebuilt, rebuilt == head.get() ? scan : 0);
        }
        return S_OK;
    }
    catch (const Exiv2::AnyError& e) {
        if (e.code() == Exiv2::kerWritingImageFormatUnsupported) {
            m_saveFailure = UnwritableFormatText(e.what(), m_pImage->mimeType());
            return KIV_E_WRITE_NOT_SUPPORTED;
        }
        m_saveFailure = std::string("Exiv2 cannot rewrite the file: ") + e.what();
        return KIV_E_WRITE_FAILED;
    }
}

void CKivImage::MovePositionedBlocks(Exiv2::Image& rebuilt, Exiv2SaveChanges& changes)
{
    size_t begin = 0;
    size_t length = 0;
    if (!FindJpegExifData(m_fileIo.GetData(), m_fileIo.GetSize(), begin, length))
        return;
    const uint8_t* original = m_fileIo.GetData() + begin;
    const std::vector<PositionedBlock> blocks = FindPositionedBlocks(original, length, rebuilt.exifData());
    if (blocks.empty())
        return;
    struct Moved
    {
        const PositionedBlock* block;
        uint32_t offset; // where the rebuild put it
        std::vector<uint8_t> bytes;
    };
    // Where the last rebuild put a block, and its bytes there.
    const auto rebuiltAt = [&rebuilt](const PositionedBlock& block, uint32_t& offset, const uint8_t*& bytes) {
        Exiv2::BasicIo& io = rebuilt.io();
        const uint8_t* data = io.mmap(false);
        size_t at = 0;
        size_t size = 0;
        if (data == nullptr || !FindJpegExifData(data, io.size(), at, size) ||
            !LocatePositionedBlock(data + at, size, block, offset))
            return false;
        bytes = data + at + offset;
        return true;
    };
    std::vector<Moved> moved;
    for (const PositionedBlock& block : blocks) {
        uint32_t offset = 0;
        const uint8_t* bytes = nullptr;
        if (rebuiltAt(block, offset, bytes) && offset != block.offset)
            moved.push_back({&block, offset, MovePositionedBlock(original + block.offset, block, offset)});
    }
    if (moved.empty())
        return;
    const auto setBytes = [&rebuilt](const std::string& key, const uint8_t* bytes, size_t size) {
        const Exiv2::DataValue value(bytes, static_cast<long>(size));
        rebuilt.exifData().findKey(Exiv2::ExifKey(key))->setValue(&value);
    };
    for (const Moved& block : moved)
        setBytes(block.block->key, block.bytes.data(), block.bytes.size());
    rebuilt.writeMetadata();
    // The same datums of the same sizes are laid out as before; should they not be, it is rebuilt
    // as it was.
    bool placed = true;
    for (const Moved& block : moved) {
        uint32_t offset = 0;
        const uint8_t* bytes = nullptr;
        placed = placed && rebuiltAt(*block.block, offset, bytes) && offset == block.offset &&
                 std::memcmp(bytes, block.bytes.data(), block.bytes.size()) == 0;
    }
    if (!placed) {
        for (const Moved& block : moved)
            setBytes(block.block->key, original + block.block->offset, block.block->length);
        rebuilt.writeMetadata();
        return;
    }
    for (const Moved& block : moved)
        changes.exifKeys.insert(block.block->key);
}

void CKivImage::RestoreNoteFields(Exiv2::Image& rebuilt, size_t scan)
{
    const uint8_t* file = m_fileIo.GetData();
    size_t begin = 0;
    size_t length = 0;
    Exiv2::BasicIo& io = rebuilt.io();
    uint8_t* data = io.mmap(true);
    size_t at = 0;
    size_t size = 0;
    if (!FindJpegExifData(file, m_fileIo.GetSize(), begin, length) || data == nullptr ||
        !FindJpegExifData(data, io.size(), at, size))
        return;
    RestoreOlympusNoteVersion(file + begin, length, data + at, size);
    if (scan != 0)
        RestoreSonyPreviewPointer(file, m_fileIo.GetSize(), begin, length, scan, data, io.size(), at, size);
}

HRESULT CKivImage::WriteRebuiltImage(const char* tempPath, Exiv2::Image* head, size_t scan)
{
    Exiv2::BasicIo& io = head != nullptr ? head->io() : m_pImage->io();
    const Exiv2::byte* rebuilt = io.mmap(false);
    const long length = static_cast<long>(io.size());
    if (rebuilt == nullptr || length <= 0 || static_cast<unsigned long>(length) > UINT32_MAX) {
        m_saveFailure = "Exiv2 rebuilt no image";
        return KIV_E_WRITE_FAILED;
    }
    CKivStreamFileIo stream(tempPath);
    HRESULT hr = stream.Open(2);
    if (FAILED(hr))
        return hr;
    hr = stream.Write(rebuilt, static_cast<uint32_t>(length));
    // The scan goes from the document's own mapping straight to the file.
    if (SUCCEEDED(hr) && head != nullptr)
        hr = stream.Write(m_fileIo.GetData() + scan, static_cast<uint32_t>(m_fileIo.GetSize() - scan));
    const HRESULT closed = stream.Close();
    return FAILED(hr) ? hr : closed;
}

HRESULT CKivImage::CheckSavedImage(const char* tempPath, const Exiv2ContainersRef& before,
                                   const Exiv2SaveChanges& changes)
{
    CKivMemFileIo saved(tempPath);
    const HRESULT hr = saved.Open(1);
    if (FAILED(hr))
        return hr;
    const bool kept =
        VerifyRebuiltImage(before, saved.GetData(), static_cast<long>(saved.GetSize()), changes, m_saveProblems);
    saved.Close();
    if (kept)
        return S_OK;
    m_saveFailure = m_saveProblems.empty() ? "the rebuilt image does not read back" : m_saveProblems.front();
    return KIV_E_WRITE_FAILED;
}

void CKivImage::ClearMetadata()
{
    if (!m_pMetadata || m_pImage.get() == nullptr)
        return;
    try {
        m_pImage->clearExifData();
        m_pImage->clearIptcData();
        m_pImage->clearXmpData();
        // A packet that did not decode stays in the raw packets, which a save must not write back.
        m_pImage->xmpPacket().clear();
        m_pImage->xmpData().setPacket(std::string());
        // The emptied containers are what a save writes; a save must not fill them from the file.
        m_bContainersRead = true;
        m_bContainersApplied = false;
    }
    catch (...) {
        // Clearing a container only empties a list; nothing is left to report.
    }
}

} // namespace KIVLib
