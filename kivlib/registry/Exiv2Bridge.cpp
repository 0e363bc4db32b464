/*
 * Turns the library's Exif group ids and IPTC numbers into Exiv2 calls and hands back the texts. A
 * look-up first checks that its numbers fit 16 bits and, for Exif, that the table names the group;
 * it then calls Exiv2 inside a try block and sets the caller's string only once it has an answer.
 * The tag and dataset look-ups go through GuardedText, while the two printing functions share
 * PrintExifValue and differ only in how they treat an empty text. The two set-up functions each do
 * their work under a process-wide once flag.
 */
#include "kivlib/registry/Exiv2Bridge.h"

#include <climits>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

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

void SilenceExiv2Log()
{
    static std::once_flag once;
    // The level is one setting for the whole process, so this also mutes messages from Exiv2 calls
    // made elsewhere in it.
    std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

bool InitializeExiv2Xmp()
{
    static std::once_flag once;
    // Written only inside call_once. Every caller returns from call_once after that write is
    // complete, so the read below needs no lock.
    static bool ready = false;
    std::call_once(once, [] {
        // An exception that left the lambda would keep the once flag unset, and the next caller
        // would run the work again. Caught here, a failure is final and later calls answer false.
        try {
            ready = Exiv2::XmpParser::initialize();
        }
        catch (...) {
            ready = false;
        }
    });
    return ready;
}

bool Exiv2ExifTagLabel(int groupId, int tagId, CStringA& out)
{
    const char* group = Exiv2GroupNameFromId(groupId);
    if (group == nullptr || !IsSixteenBit(tagId))
        return false;
    // The key is built within the lambda, not before it, because its constructor can throw.
    return GuardedText([&] { return Exiv2::ExifKey(static_cast<uint16_t>(tagId), group).tagLabel(); }, out);
}

bool Exiv2ExifTagDescription(int groupId, int tagId, CStringA& out)
{
    const char* group = Exiv2GroupNameFromId(groupId);
    if (group == nullptr || !IsSixteenBit(tagId))
        return false;
    return GuardedText([&] { return Exiv2::ExifKey(static_cast<uint16_t>(tagId), group).tagDesc(); }, out);
}

bool Exiv2IptcDataSetName(int record, int dataSet, CStringA& out)
{
    if (!IsSixteenBit(record) || !IsSixteenBit(dataSet))
        return false;
    return GuardedText(
        [&] {
            // Exiv2 takes the dataset first and the record second, the reverse of this function's
            // parameters. Both are uint16_t, so the compiler would not notice a swap.
            return Exiv2::IptcDataSets::dataSetName(static_cast<uint16_t>(dataSet), static_cast<uint16_t>(record));
        },
        out);
}

bool Exiv2IptcDataSetTitle(int record, int dataSet, CStringA& out)
{
    if (!IsSixteenBit(record) || !IsSixteenBit(dataSet))
        return false;
    return GuardedText(
        [&] {
            // The title comes as a C string, hence TextOf; the name above is already a
            // std::string.
            return TextOf(Exiv2::IptcDataSets::dataSetTitle(static_cast<uint16_t>(dataSet), static_cast<uint16_t>(record)));
        },
        out);
}

bool Exiv2IptcDataSetDescription(int record, int dataSet, CStringA& out)
{
    if (!IsSixteenBit(record) || !IsSixteenBit(dataSet))
        return false;
    return GuardedText(
        [&] {
            return TextOf(Exiv2::IptcDataSets::dataSetDesc(static_cast<uint16_t>(dataSet), static_cast<uint16_t>(record)));
        },
        out);
}

namespace {

// Exiv2's printed text of the value into printed; false when it cannot be made.
bool PrintExifValue(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size,
                    std::string& printed)
{
    const char* group = Exiv2GroupNameFromId(groupId);
    // Exiv2 takes the length as a long, which has 32 bits on Windows even where size_t has 64, so
    // a larger size is refused before the cast.
    if (group == nullptr || !IsSixteenBit(tagId) || data == nullptr || size == 0 ||
        size > static_cast<size_t>(LONG_MAX))
        return false;
    try {
        const Exiv2::ExifKey key(static_cast<uint16_t>(tagId), group);
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(exivTypeId));
        // read answers nonzero when it cannot take the bytes. They are always read as
        // little-endian, so 2A 00 as an unsigned short is 42, whatever byte order the image file
        // uses.
        if (value.get() == nullptr || value->read(data, static_cast<long>(size), Exiv2::littleEndian) != 0)
            return false;
        // The Exifdatum clones the value, so the AutoPtr still owns and frees its own. The
        // temporary is gone after this line, but printed holds its own copy of the text.
        printed = Exiv2::Exifdatum(key, value.get()).print();
        // Keeps the later casts of the length to int in range. printed is already set when this
        // fails, which does no harm as both callers pass a local.
        return printed.size() <= static_cast<size_t>(INT_MAX);
    }
    catch (...) {
        return false;
    }
}

} // namespace

bool Exiv2PrintExifValue(int groupId, int tagId, uint32_t exivTypeId, const uint8_t* data, size_t size,
                         CStringA& out)
{
    std::string printed;
    // TakeText runs only after a successful print and turns an empty text into false, leaving out
    // as it was.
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
