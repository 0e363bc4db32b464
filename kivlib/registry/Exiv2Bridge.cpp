#include "kivlib/registry/Exiv2Bridge.h"

#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <exiv2/exiv2.hpp>

namespace KIVLib {
namespace {

// Every group of Exiv2::ExifTags::groupList() in Exiv2 0.27.6. Ids 1 to 50 follow the
// dictionary's Exif groups; the others were numbered once, in groupList() order, and keep their
// ids for good: never renumber a row, add new groups at the end.
// clang-format off
constexpr Exiv2ExifGroup kExifGroups[] = {
//   id  Exiv2 group name        dictionary group
    {  1, "Image"},               // Image
    {  2, "Photo"},               // Photo
    {  3, "GPSInfo"},             // Gps
    {  4, "Iop"},                 // Iop
    {  5, "Thumbnail"},           // Thumbnail
    {  6, "Image2"},              // Image2
    {  7, "SubImage1"},           // SubImage1
    {  8, "SubImage2"},           // SubImage2
    {  9, "SubImage3"},           // SubImage3
    { 10, "SubImage4"},           // SubImage4
    { 11, "MakerNote"},           // MakerNote
    { 12, "Canon"},               // CanonMN
    { 13, "CanonCs"},             // CanonCS
    { 14, "CanonSi"},             // CanonSI
    { 15, "CanonCf"},             // CanonCF
    { 16, "CanonPi"},             // CanonPI
    { 17, "CanonPa"},             // CanonPaI
    { 18, "Fujifilm"},            // FujifilmMN
    { 19, "Minolta"},             // MinoltaMN
    { 20, "MinoltaCs5D"},         // Minolta5DCS
    { 21, "MinoltaCs7D"},         // Minolta7DCS
    { 22, "MinoltaCsOld"},        // MinoltaOldCS
    { 23, "MinoltaCsNew"},        // MinoltaNewCS
    { 24, "Nikon1"},              // Nikon1MN
    { 25, "Nikon2"},              // Nikon2MN
    { 26, "Nikon3"},              // Nikon3MN
    { 27, "NikonPreview"},        // Nikon Preview
    { 28, "Olympus"},             // OlympusMN
    { 29, "Olympus2"},            // Olympus2MN
    { 30, "OlympusCs"},           // OlympusCsMN
    { 31, "OlympusEq"},           // OlympusEqMN
    { 32, "OlympusRd"},           // OlympusRdMN
    { 33, "OlympusRd2"},          // OlimpusRd2MN
    { 34, "OlympusIp"},           // OlympusIpMN
    { 35, "OlympusFi"},           // OlympusFiMN
    { 36, "OlympusFe1"},          // OlympusFe1MN
    { 37, "OlympusFe2"},          // OlympusFe2MN
    { 38, "OlympusFe3"},          // OlympusFe3MN
    { 39, "OlympusFe4"},          // OlympusFe4MN
    { 40, "OlympusFe5"},          // OlympusFe5MN
    { 41, "OlympusFe6"},          // OlympusFe6MN
    { 42, "OlympusFe7"},          // OlympusFe7MN
    { 43, "OlympusFe8"},          // OlympusFe8MN
    { 44, "OlympusFe9"},          // OlympusFe9MN
    { 45, "OlympusRi"},           // OlympusRiMN
    { 46, "Panasonic"},           // PanasonicMN
    { 47, "PanasonicRaw"},        // PanasonicRawMN
    { 48, "Pentax"},              // PentaxMN
    { 48, "PentaxDng"},           // PentaxMN
    { 49, "Sigma"},               // SigmaMN
    { 50, "Sony1"},               // SonyMN
    { 50, "Sony2"},               // SonyMN
    { 51, "Image3"},
    { 52, "MpfInfo"},
    { 53, "SubImage5"},
    { 54, "SubImage6"},
    { 55, "SubImage7"},
    { 56, "SubImage8"},
    { 57, "SubImage9"},
    { 58, "SubThumb1"},
    { 59, "CanonTi"},
    { 60, "CanonFi"},
    { 61, "CanonPr"},
    { 62, "Casio"},
    { 63, "Casio2"},
    { 64, "NikonVr"},
    { 65, "NikonPc"},
    { 66, "NikonWt"},
    { 67, "NikonIi"},
    { 68, "NikonAf"},
    { 69, "NikonAf2"},
    { 70, "NikonAf22"},
    { 71, "NikonAFT"},
    { 72, "NikonFi"},
    { 73, "NikonMe"},
    { 74, "NikonFl1"},
    { 75, "NikonFl2"},
    { 76, "NikonFl3"},
    { 77, "NikonSiD80"},
    { 78, "NikonSiD40"},
    { 79, "NikonSiD300a"},
    { 80, "NikonSiD300b"},
    { 81, "NikonSi02xx"},
    { 82, "NikonSi01xx"},
    { 83, "NikonCb1"},
    { 84, "NikonCb2"},
    { 85, "NikonCb2a"},
    { 86, "NikonCb2b"},
    { 87, "NikonCb3"},
    { 88, "NikonCb4"},
    { 89, "NikonLd1"},
    { 90, "NikonLd2"},
    { 91, "NikonLd3"},
    { 92, "NikonLd4"},
    { 93, "Samsung2"},
    { 94, "SamsungPreview"},
    { 95, "SamsungPictureWizard"},
    { 96, "SonyMinolta"},
    { 97, "Sony1Cs"},
    { 98, "Sony1Cs2"},
    { 99, "Sony1MltCs7D"},
    {100, "Sony1MltCsOld"},
    {101, "Sony1MltCsNew"},
    {102, "Sony1MltCsA100"},
    {103, "Sony2Cs"},
    {104, "Sony2Cs2"},
    {105, "Sony2Fp"},
    {106, "Sony2010e"},
};
// clang-format on

// The ids fit the 8-bit group part of a key, in id order, each id's rows together.
constexpr bool TableIsOrdered()
{
    for (size_t i = 0; i < std::size(kExifGroups); ++i) {
        if (kExifGroups[i].id < 1 || kExifGroups[i].id > 0xFF)
            return false;
        // Equal neighbours pass, since ids 48 and 50 have two rows each; only a falling id fails.
        if (i > 0 && kExifGroups[i].id < kExifGroups[i - 1].id)
            return false;
    }
    return true;
}
// Evaluated by the compiler, so a misplaced row or an id such as 256 stops the build.
static_assert(TableIsOrdered(), "Exif group rows must be in id order with ids 1 to 255");

bool IsSixteenBit(int id)
{
    // Must hold before the casts to uint16_t below: 0x10000 would otherwise wrap to 0 and ask for
    // a different tag.
    return id >= 0 && id <= 0xFFFF;
}

// out = text when it is not empty.
bool TakeText(const std::string& text, CStringA& out)
{
    // The upper limit keeps the cast to int from overflowing. On false, out has not been touched.
    if (text.empty() || text.size() > static_cast<size_t>(INT_MAX))
        return false;
    out = CStringA(text.data(), static_cast<int>(text.size()));
    return true;
}

std::string TextOf(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty text,
    // which TakeText then refuses.
    return text != nullptr ? std::string(text) : std::string();
}

// Runs make (which answers Exiv2's text) and takes its text; any exception is no text.
template <class Make>
bool GuardedText(Make make, CStringA& out)
{
    try {
        // make runs inside the try, so whatever it constructs, such as an ExifKey that rejects its
        // group, is covered along with the copy into out.
        return TakeText(make(), out);
    }
    catch (...) {
        return false;
    }
}

// Exiv2's IFD ids against the table's rows, from Exiv2's group list: rowOfIfd[ifdId] is the row of
// the group with that IFD id, or -1.
struct IfdTable
{
    std::vector<int> rowOfIfd;
};

const IfdTable& Ifds()
{
    static const IfdTable* const table = [] {
        auto* made = new IfdTable;
        try {
            std::unordered_map<std::string_view, int> rowOfName(std::size(kExifGroups));
            for (size_t i = std::size(kExifGroups); i-- > 0;) // the first row of a name wins
                rowOfName[kExifGroups[i].name] = static_cast<int>(i);
            for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList();
                 group != nullptr && group->tagList_ != nullptr; ++group) {
                if (group->ifdId_ < 0 || group->groupName_ == nullptr)
                    continue;
                const auto row = rowOfName.find(group->groupName_);
                if (row == rowOfName.end())
                    continue;
                if (static_cast<size_t>(group->ifdId_) >= made->rowOfIfd.size())
                    made->rowOfIfd.resize(static_cast<size_t>(group->ifdId_) + 1, -1);
                made->rowOfIfd[static_cast<size_t>(group->ifdId_)] = row->second;
            }
        }
        catch (...) {
            made->rowOfIfd.clear(); // no group is found by its IFD id; nothing is read wrongly
        }
        return made;
    }();
    return *table;
}

// The Exiv2 keys made so far, by group and tag id, each made once by Exiv2 from the group's name.
// Bounded: a file of many unknown tags cannot grow it without end.
class CExifKeyCache
{
public:
    static constexpr size_t kMaxKeys = 16384;

    // Runs use(key) with the key of the group's tag; what use answers, or false when the group
    // has no name or Exiv2 refuses the key (any exception of Exiv2 or of use counts as that).
    template <class Use>
    bool With(int groupId, int tagId, Use use)
    {
        const char* group = Exiv2GroupNameFromId(groupId);
        if (group == nullptr || !IsSixteenBit(tagId))
            return false;
        const uint32_t id = static_cast<uint32_t>(groupId) << 16 | static_cast<uint32_t>(tagId);
        try {
            const Exiv2::ExifKey* key = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                auto found = m_keys.find(id);
                if (found != m_keys.end()) {
                    key = found->second.get();
                } else if (m_keys.size() < kMaxKeys) {
                    auto made = std::make_unique<Exiv2::ExifKey>(static_cast<uint16_t>(tagId), group);
                    key = made.get();
                    m_keys.emplace(id, std::move(made));
                }
            }
            // A kept key is never changed nor dropped, so it is read without the lock.
            if (key != nullptr)
                return use(*key);
            const Exiv2::ExifKey made(static_cast<uint16_t>(tagId), group);
            return use(made);
        }
        catch (...) {
            return false;
        }
    }

private:
    std::mutex m_lock;
    std::unordered_map<uint32_t, std::unique_ptr<const Exiv2::ExifKey>> m_keys;
};

CExifKeyCache& ExifKeys()
{
    static CExifKeyCache* const keys = new CExifKeyCache;
    return *keys;
}

} // namespace

const Exiv2ExifGroup* GetExiv2ExifGroups(size_t& count)
{
    count = std::size(kExifGroups);
    return kExifGroups;
}

const char* Exiv2GroupNameFromId(int groupId)
{
    // The first row with the id wins, so row order matters for shared ids: 48 gives "Pentax", not
    // "PentaxDng", and 50 gives "Sony1".
    for (const Exiv2ExifGroup& row : kExifGroups) {
        if (row.id == groupId)
            return row.name;
    }
    return nullptr;
}

bool Exiv2GroupIdFromName(const char* groupName, int& groupId)
{
    if (groupName == nullptr)
        return false;
    for (const Exiv2ExifGroup& row : kExifGroups) {
        // The case must match too. Both names of a shared id are found, so a name may not survive
        // the round trip: "Sony2" gives 50, which Exiv2GroupNameFromId turns into "Sony1".
        if (std::strcmp(row.name, groupName) == 0) {
            groupId = row.id;
            return true;
        }
    }
    return false;
}

bool Exiv2GroupOfIfdId(int ifdId, int& groupId, const char*& groupName)
{
    const std::vector<int>& rows = Ifds().rowOfIfd;
    if (ifdId < 0 || static_cast<size_t>(ifdId) >= rows.size() || rows[static_cast<size_t>(ifdId)] < 0)
        return false;
    const Exiv2ExifGroup& row = kExifGroups[rows[static_cast<size_t>(ifdId)]];
    groupId = row.id;
    groupName = row.name;
    return true;
}

void SilenceExiv2Log()
{
    static std::once_flag once;
    // The level is one setting for the whole process, so this also mutes messages from Exiv2 calls
    // made elsewhere in it.
    std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

namespace {

// Exiv2 registers the namespaces of the XMP it writes in the XMP toolkit's one table and guards
// that only with the lock given to XmpParser::initialize: documents may be saved on several
// threads. Never destroyed, so that a save during static destruction still finds it.
std::recursive_mutex& XmpToolkitLock()
{
    static std::recursive_mutex* const lock = new std::recursive_mutex;
    return *lock;
}

void LockXmpNamespaces(void* mutex, bool lock)
{
    if (lock)
        static_cast<std::recursive_mutex*>(mutex)->lock();
    else
        static_cast<std::recursive_mutex*>(mutex)->unlock();
}

} // namespace

bool InitializeExiv2Xmp()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        try {
            ready = Exiv2::XmpParser::initialize(LockXmpNamespaces, &XmpToolkitLock());
        }
        catch (...) {
            ready = false;
        }
    });
    return ready;
}

std::unique_lock<std::recursive_mutex> LockExiv2Xmp()
{
    return std::unique_lock<std::recursive_mutex>(XmpToolkitLock());
}

bool Exiv2ExifTagLabel(int groupId, int tagId, CStringA& out)
{
    return ExifKeys().With(groupId, tagId, [&](const Exiv2::ExifKey& key) { return TakeText(key.tagLabel(), out); });
}

bool Exiv2ExifTagDescription(int groupId, int tagId, CStringA& out)
{
    return ExifKeys().With(groupId, tagId, [&](const Exiv2::ExifKey& key) { return TakeText(key.tagDesc(), out); });
}

bool Exiv2IptcDataSetName(int record, int dataSet, CStringA& out)
{
    if (!IsSixteenBit(record) || !IsSixteenBit(dataSet))
        return false;
    return GuardedText(
        [&] { return Exiv2::IptcDataSets::dataSetName(static_cast<uint16_t>(dataSet), static_cast<uint16_t>(record)); },
        out);
}

bool Exiv2IptcDataSetTitle(int record, int dataSet, CStringA& out)
{
    if (!IsSixteenBit(record) || !IsSixteenBit(dataSet))
        return false;
    return GuardedText(
        [&] {
            return TextOf(
                Exiv2::IptcDataSets::dataSetTitle(static_cast<uint16_t>(dataSet), static_cast<uint16_t>(record)));
        },
        out);
}

bool Exiv2IptcDataSetDescription(int record, int dataSet, CStringA& out)
{
    if (!IsSixteenBit(record) || !IsSixteenBit(dataSet))
        return false;
    return GuardedText(
        [&] {
            return TextOf(
                Exiv2::IptcDataSets::dataSetDesc(static_cast<uint16_t>(dataSet), static_cast<uint16_t>(record)));
        },
        out);
}

namespace {

// Exiv2's printing of some tags (lens names) reads its configuration file, which it finds with
// getpwuid, whose answer is one record for the whole process: one print at a time. Never
// destroyed, so that a print during static destruction still finds it.
std::mutex& PrintLock()
{
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

// Exiv2's printed text of the value into printed; false when it cannot be made.
bool PrintExifValue(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size, std::string& printed)
{
    if (data == nullptr || size == 0 || size > static_cast<size_t>(LONG_MAX))
        return false;
    return ExifKeys().With(groupId, tagId, [&](const Exiv2::ExifKey& key) {
        const std::lock_guard<std::mutex> lock(PrintLock());
        auto value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(exivTypeId));
        if (value.get() == nullptr || value->read(data, static_cast<long>(size), Exiv2::littleEndian) != 0)
            return false;
        printed = Exiv2::Exifdatum(key, value.get()).print();
        return printed.size() <= static_cast<size_t>(INT_MAX);
    });
}

} // namespace

bool Exiv2PrintExifValue(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size, CStringA& out)
{
    std::string printed;
    return PrintExifValue(groupId, tagId, exivTypeId, data, size, printed) && TakeText(printed, out);
}

bool Exiv2PrintExifValueText(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size,
                             CStringA& out)
{
    std::string printed;
    if (!PrintExifValue(groupId, tagId, exivTypeId, data, size, printed))
        return false;
    // Skips TakeText on purpose, since that would refuse an empty text; here an empty print clears
    // out and counts as success.
    out = CStringA(printed.data(), static_cast<int>(printed.size()));
    return true;
}

} // namespace KIVLib
