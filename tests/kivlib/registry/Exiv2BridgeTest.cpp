// The Exif group table against Exiv2's own group list and the dictionary's groups, and the
// guarded look-ups of Exiv2's texts.
#include <cstring>
#include <set>
#include <string>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/registry/Exiv2Bridge.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"

namespace KIVLib {
namespace {

// These tests hold the bridge's tables and look-ups to what the linked Exiv2 library itself
// reports. They first walk Exiv2's group list, which ends at an entry with a null tag list, and
// check names, numeric ids and IFD ids in both directions. The later tests go from a group id and
// tag to labels, descriptions and printed values, where the id has to lead to a group name first.
// Out parameters are preset to markers such as 77 or "untouched", so a look-up that finds nothing
// must also leave its output alone.
TEST(Exiv2Bridge, GroupTableCoversEveryGroupThatExiv2Lists)
{
    std::set<std::string> exiv2Names;
    for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList(); group->tagList_ != nullptr; ++group) {
        exiv2Names.insert(group->groupName_);
        int id = -1;
        EXPECT_TRUE(Exiv2GroupIdFromName(group->groupName_, id)) << group->groupName_;
    }
    // A list that was empty or ended early would let the loops pass with little checked, so a
    // plausible size is required first.
    ASSERT_GT(exiv2Names.size(), 100u);

    size_t count = 0;
    const Exiv2ExifGroup* rows = GetExiv2ExifGroups(count);
    // Equal counts, together with the checks below that each row's name is known to Exiv2 and
    // occurs once, make the table match Exiv2's list one to one.
    EXPECT_EQ(count, exiv2Names.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(exiv2Names.count(rows[i].name), 1u);
        EXPECT_TRUE(seen.insert(rows[i].name).second);
        int id = -1;
        ASSERT_TRUE(Exiv2GroupIdFromName(rows[i].name, id));
        EXPECT_EQ(id, rows[i].id);
        // The id stands for its first row's name.
        const char* primary = Exiv2GroupNameFromId(rows[i].id);
        ASSERT_NE(primary, nullptr);
        int primaryId = -1;
        // The round trip starts from the id because names can share one: PentaxDng gives 48, 48
        // gives Pentax, and Pentax gives 48 again. Going from name to id to name would fail for
        // PentaxDng.
        EXPECT_TRUE(Exiv2GroupIdFromName(primary, primaryId));
        EXPECT_EQ(primaryId, rows[i].id);
    }
}

// The expected ids are written out as literals. A consistent renumbering of the table would pass
// the coverage test above and fail only against fixed numbers.
TEST(Exiv2Bridge, GroupIdsAreFixed)
{
    struct Case
    {
        int id;
        const char* name;
    };
    // The dictionary's groups, the names read as the same group, and a sample of the ids from 51
    // up, which must never move.
    const Case cases[] = {
        {1, "Image"},       {2, "Photo"},      {3, "GPSInfo"},       {4, "Iop"},           {5, "Thumbnail"},
        {6, "Image2"},      {10, "SubImage4"}, {11, "MakerNote"},    {12, "Canon"},        {13, "CanonCs"},
        {17, "CanonPa"},    {18, "Fujifilm"},  {22, "MinoltaCsOld"}, {27, "NikonPreview"}, {33, "OlympusRd2"},
        {44, "OlympusFe9"}, {46, "Panasonic"}, {47, "PanasonicRaw"}, {48, "Pentax"},       {48, "PentaxDng"},
        {49, "Sigma"},      {50, "Sony1"},     {50, "Sony2"},        {51, "Image3"},       {52, "MpfInfo"},
        {58, "SubThumb1"},  {62, "Casio"},     {64, "NikonVr"},      {93, "Samsung2"},     {96, "SonyMinolta"},
        {106, "Sony2010e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int id = -1;
        ASSERT_TRUE(Exiv2GroupIdFromName(c.name, id));
        EXPECT_EQ(id, c.id);
    }
    // Where two names share an id, the reverse look-up must settle on one of them: Pentax rather
    // than PentaxDng, Sony1 rather than Sony2.
    EXPECT_STREQ(Exiv2GroupNameFromId(48), "Pentax");
    EXPECT_STREQ(Exiv2GroupNameFromId(50), "Sony1");
}

TEST(Exiv2Bridge, EveryExifGroupOfTheDictionaryHasAnExiv2Name)
{
    CTagsRegistry registry;
    // The cast is unchecked and relies on a family key leading to a container node. A null result
    // stays null through it, so the assertion that follows still catches a missing family.
    const auto* exif = static_cast<const CTagsRegNodeContainer*>(registry.FindNodeByKey(TagFamilyExif));
    ASSERT_NE(exif, nullptr);
    size_t groups = 0;
    // GetNextChild moves pos forward, which leaves the loop's last clause free to count the
    // groups.
    for (POSITION pos = exif->GetFirstChildPosition(); pos != nullptr; ++groups) {
        const CTagsRegNode* group = exif->GetNextChild(pos);
        EXPECT_NE(Exiv2GroupNameFromId(group->GetId()), nullptr) << group->GetName();
    }
    EXPECT_EQ(groups, 50u);
}

TEST(Exiv2Bridge, NamesAndIdsOutsideTheTableFindNothing)
{
    // 0 and 107 lie directly beside 1 and 106, ids that the fixed-id test finds, so a range check
    // that is off by one shows here.
    for (int id : {-1, 0, 107, 200, 255, 256})
        EXPECT_EQ(Exiv2GroupNameFromId(id), nullptr) << id;
    // Names must match exactly: "image" differs from the valid "Image" in case alone, and "Gps" is
    // the dictionary's path name for what Exiv2 calls "GPSInfo".
    for (const char* name : {"Gps", "image", "CanonMN", "", "(Last IFD item)"}) {
        int id = 77;
        EXPECT_FALSE(Exiv2GroupIdFromName(name, id)) << name;
        EXPECT_EQ(id, 77);
    }
    int id = 77;
    EXPECT_FALSE(Exiv2GroupIdFromName(nullptr, id));
    EXPECT_EQ(id, 77);
}

TEST(Exiv2Bridge, IfdIdsFindTheGroupAndNameOfTheirDatums)
{
    size_t groups = 0;
    for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList(); group->tagList_ != nullptr; ++group) {
        SCOPED_TRACE(group->groupName_);
        int byName = -1;
        ASSERT_TRUE(Exiv2GroupIdFromName(group->groupName_, byName));
        // The IFD id that a datum of the group carries, as Exiv2 makes it from the name.
        const int ifdId = Exiv2::Exifdatum(Exiv2::ExifKey(0x0001, group->groupName_)).ifdId();
        // The id in the list entry and the one carried by a real datum must agree, since the
        // look-up is meant to be fed from datums.
        EXPECT_EQ(ifdId, group->ifdId_);
        int id = -1;
        const char* name = nullptr;
        ASSERT_TRUE(Exiv2GroupOfIfdId(ifdId, id, name));
        EXPECT_EQ(id, byName);
        EXPECT_STREQ(name, group->groupName_); // PentaxDng stays PentaxDng, though its id is Pentax's
        ++groups;
    }
    EXPECT_GT(groups, 100u);
    for (int ifdId : {-1, 0, 100000}) {
        int id = 77;
        const char* name = "untouched";
        EXPECT_FALSE(Exiv2GroupOfIfdId(ifdId, id, name)) << ifdId;
        EXPECT_EQ(id, 77);
        EXPECT_STREQ(name, "untouched");
    }
}

// The Exif look-ups keep the keys they make: the answers are a fresh key's, the first time, the
// second time, and past the number of keys kept.
TEST(Exiv2Bridge, KeptExifKeysAnswerAsFreshKeys)
{
    // A new key is built on each call, so the expected label never comes from the bridge's kept
    // keys. The group id must be one from the table, because a null name cannot be made into a
    // key.
    auto freshLabel = [](int groupId, int tag) {
        return Exiv2::ExifKey(static_cast<uint16_t>(tag), Exiv2GroupNameFromId(groupId)).tagLabel();
    };
    // An empty label counts as no text: the look-up must then return false and leave the output as
    // it was.
    auto expectLabel = [&](int groupId, int tag) {
        const std::string fresh = freshLabel(groupId, tag);
        CStringA out = "untouched";
        EXPECT_EQ(Exiv2ExifTagLabel(groupId, tag, out), !fresh.empty()) << groupId << " " << tag;
        EXPECT_EQ(std::string(out.GetString()), fresh.empty() ? "untouched" : fresh) << groupId << " " << tag;
    };
    size_t count = 0;
    const Exiv2ExifGroup* rows = GetExiv2ExifGroups(count);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < count; ++i) {
            // The null test only covers a group without a tag list, as incrementing never makes
            // the pointer null. The walk ends at the 0xFFFF entry, which is itself checked before
            // the break.
            for (const Exiv2::TagInfo* tag = Exiv2::ExifTags::tagList(rows[i].name); tag != nullptr; ++tag) {
                expectLabel(rows[i].id, tag->tag_);
                if (tag->tag_ == 0xFFFF)
                    break;
            }
            expectLabel(rows[i].id, 0xFFFE);
        }
    }
    // Every tag id of one group: more keys than are kept.
    const uint8_t three[] = {3, 0};
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int tag = 0; tag <= 0xFFFF; ++tag) {
        CStringA out;
        if (Exiv2ExifTagLabel(3, tag, out)) {
            EXPECT_EQ(std::string(out.GetString()), freshLabel(3, tag)) << tag;
        }
    }
    // These ids come from the start and the end of the sweep. Whether a key is still kept or has
    // to be made again, its label and printed value must be the same.
    for (int tag : {0x0000, 0x0001, 0x0005, 0xFFFD, 0xFFFE}) {
        expectLabel(3, tag);
        Exiv2::UShortValue value;
        value.read(three, sizeof three, Exiv2::littleEndian);
        const Exiv2::ExifKey key(static_cast<uint16_t>(tag), "GPSInfo");
        CStringA printed;
        EXPECT_TRUE(Exiv2PrintExifValue(3, tag, Exiv2::unsignedShort, three, sizeof three, printed)) << tag;
        EXPECT_EQ(std::string(printed.GetString()), Exiv2::Exifdatum(key, &value).print()) << tag;
    }
}

TEST(Exiv2Bridge, TextLookUpsAnswerExiv2TextsOrNoText)
{
    // Exiv2's log level is one setting for the whole process, so it stays muted for tests that run
    // after this one.
    SilenceExiv2Log();
    EXPECT_EQ(Exiv2::LogMsg::level(), Exiv2::LogMsg::mute);

    struct Case
    {
        const char* name;
        // All the look-ups share this signature, so one table can drive them; for the IPTC ones,
        // group is the record number and id the dataset number.
        bool (*lookUp)(int, int, CStringA&);
        int group;
        int id;
        const char* text; // null: no text
    };
    // Unknown Exif tags have no text, but unknown IPTC datasets get Exiv2's substitute, such as
    // "0x03e7" for 999. The oversized numbers guard against cutting to 16 bits: 0x10132 would
    // become 0x0132 and answer "Date and Time", and record 0x10002 would become record 2.
    const Case cases[] = {
        {"Exif title", Exiv2ExifTagLabel, 1, 0x0132, "Date and Time"},
        {"Exif title in an alias group", Exiv2ExifTagLabel, 6, 0x0132, "Date and Time"},
        {"Exif title in a maker-note group", Exiv2ExifTagLabel, 13, 0x0001, "Macro"},
        {"Exif title of an unknown tag", Exiv2ExifTagLabel, 1, 0x9999, nullptr},
        {"Exif title in a group without name", Exiv2ExifTagLabel, 200, 0x0132, nullptr},
        {"Exif title of a tag id beyond 16 bits", Exiv2ExifTagLabel, 1, 0x10132, nullptr},
        {"Exif title of no tag", Exiv2ExifTagLabel, 1, -1, nullptr},
        {"Exif description", Exiv2ExifTagDescription, 1, 0x0132,
         "The date and time of image creation. In Exif standard, it is the date and time the file was changed."},
        {"Exif description of an unknown tag", Exiv2ExifTagDescription, 1, 0x9999, nullptr},
        {"dataset name", Exiv2IptcDataSetName, 2, 5, "ObjectName"},
        {"dataset name of an unknown dataset", Exiv2IptcDataSetName, 2, 999, "0x03e7"},
        {"dataset name in an unknown record", Exiv2IptcDataSetName, 9, 5, "0x0005"},
        {"dataset name of a record beyond 16 bits", Exiv2IptcDataSetName, 0x10002, 5, nullptr},
        {"dataset title", Exiv2IptcDataSetTitle, 2, 80, "By-line"},
        {"dataset title of an unknown dataset", Exiv2IptcDataSetTitle, 2, 999, "Unknown dataset"},
        {"dataset description", Exiv2IptcDataSetDescription, 1, 5,
         "This DataSet is to accommodate some providers who require routing information above the appropriate "
         "OSI layers."},
        {"dataset description of no dataset", Exiv2IptcDataSetDescription, 2, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringA out = "untouched";
        EXPECT_EQ(c.lookUp(c.group, c.id, out), c.text != nullptr);
        EXPECT_STREQ(out.GetString(), c.text != nullptr ? c.text : "untouched");
    }
}

TEST(Exiv2Bridge, PrintsExifValuesFromLittleEndianBytes)
{
    const uint8_t three[] = {3, 0};
    // Two little-endian 32-bit numbers, 28 and 10, make the fraction 28/10, hence "F2.8". Read in
    // the other byte order, neither number would come out right.
    const uint8_t fNumber[] = {28, 0, 0, 0, 10, 0, 0, 0};
    struct Case
    {
        const char* name;
        int group;
        int tag;
        uint32_t type;
        const uint8_t* data;
        size_t size;
        const char* text; // null: no text
    };
    // An unknown tag still prints its plain number, while a group id without a name gives no text.
    // A null pointer with size 2 and a valid pointer with size 0 are separate cases, so both the
    // pointer and the size have to be checked.
    const Case cases[] = {
        {"enumerated tag", 1, 0x0112, Exiv2::unsignedShort, three, sizeof three, "bottom, right"},
        {"the same tag in another group of its list", 6, 0x0112, Exiv2::unsignedShort, three, sizeof three,
         "bottom, right"},
        {"tag with a print function", 2, 0x829D, Exiv2::unsignedRational, fNumber, sizeof fNumber, "F2.8"},
        {"unknown tag", 1, 0x9999, Exiv2::unsignedShort, three, sizeof three, "3"},
        {"group without name", 200, 0x0112, Exiv2::unsignedShort, three, sizeof three, nullptr},
        {"no bytes", 1, 0x0112, Exiv2::unsignedShort, nullptr, 2, nullptr},
        {"empty", 1, 0x0112, Exiv2::unsignedShort, three, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringA out = "untouched";
        EXPECT_EQ(Exiv2PrintExifValue(c.group, c.tag, c.type, c.data, c.size, out), c.text != nullptr);
        EXPECT_STREQ(out.GetString(), c.text != nullptr ? c.text : "untouched");
    }
}

TEST(Exiv2Bridge, PreparesTheXmpParser)
{
    // The second call must report success too, so callers may ask for the parser repeatedly
    // without tracking whether it is already prepared.
    EXPECT_TRUE(InitializeExiv2Xmp());
    EXPECT_TRUE(InitializeExiv2Xmp());
}

} // namespace
} // namespace KIVLib
