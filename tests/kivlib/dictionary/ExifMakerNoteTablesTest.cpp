// The Exif maker-note groups' tables: their order and counts, the shape of every row, the names
// with blanks, duplicates and id-like names, the rows that keep texts of their own, paths over the
// built dictionary, and every id and name against Exiv2's maker-note tag tables.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"
#include "support/kivlib/RegistryFixture.h"
#include "support/kivlib/TypeCodeOutput.h"

namespace KIVLib {
namespace {

// The groups in build order with their row counts, and the name of the Exiv2 group whose tags
// each holds (Sony maker notes come as "Sony1" with a header and "Sony2" without; both use one
// tag table).
struct GroupFigures
{
    int id;
    const char* name;
    size_t rows;
    size_t enumerated;
    const char* exiv2;
};
// clang-format off
const GroupFigures kGroups[] = {
//   id  name              rows enum exiv2
    {12, "CanonMN",         27,  1, "Canon"},
    {13, "CanonCS",         42, 23, "CanonCs"},
    {14, "CanonSI",         26,  3, "CanonSi"},
    {15, "CanonCF",         15,  0, "CanonCf"},
    {16, "CanonPI",          6,  2, "CanonPi"},
    {17, "CanonPaI",         2,  1, "CanonPa"},
    {18, "FujifilmMN",      30, 17, "Fujifilm"},
    {19, "MinoltaMN",       18,  5, "Minolta"},
    {20, "Minolta5DCS",     26, 14, "MinoltaCs5D"},
    {21, "Minolta7DCS",     24, 13, "MinoltaCs7D"},
    {22, "MinoltaOldCS",     0,  0, "MinoltaCsOld"},
    {23, "MinoltaNewCS",    50, 27, "MinoltaCsNew"},
    {24, "Nikon1MN",        16,  0, "Nikon1"},
    {25, "Nikon2MN",        12,  5, "Nikon2"},
    {26, "Nikon3MN",        86, 12, "Nikon3"},
    {27, "Nikon Preview",    0,  0, "NikonPreview"},
    {28, "OlympusMN",       86, 13, "Olympus"},
    {29, "Olympus2MN",       0,  0, "Olympus2"},
    {30, "OlympusCsMN",     42, 21, "OlympusCs"},
    {31, "OlympusEqMN",     23,  2, "OlympusEq"},
    {32, "OlympusRdMN",     14,  5, "OlympusRd"},
    {33, "OlimpusRd2MN",    23,  8, "OlympusRd2"},
    {34, "OlympusIpMN",     48,  4, "OlympusIp"},
    {35, "OlympusFiMN",     19,  4, "OlympusFi"},
    {36, "OlympusFe1MN",     1,  0, "OlympusFe1"},
    {37, "OlympusFe2MN",     0,  0, "OlympusFe2"},
    {38, "OlympusFe3MN",     0,  0, "OlympusFe3"},
    {39, "OlympusFe4MN",     0,  0, "OlympusFe4"},
    {40, "OlympusFe5MN",     0,  0, "OlympusFe5"},
    {41, "OlympusFe6MN",     0,  0, "OlympusFe6"},
    {42, "OlympusFe7MN",     0,  0, "OlympusFe7"},
    {43, "OlympusFe8MN",     0,  0, "OlympusFe8"},
    {44, "OlympusFe9MN",     0,  0, "OlympusFe9"},
    {45, "OlympusRiMN",     36,  1, "OlympusRi"},
    {46, "PanasonicMN",     50, 19, "Panasonic"},
    {47, "PanasonicRawMN",  23,  0, "PanasonicRaw"},
    {48, "PentaxMN",        73, 30, "Pentax"},
    {49, "SigmaMN",         12,  0, "Sigma"},
    {50, "SonyMN",           9,  0, "Sony1"},
};
// clang-format on
static_assert(std::size(kGroups) == kExifMakerNoteGroupCount);

// Exiv2 groups that read the same tags as one of ours.
const std::pair<const char*, const char*> kAlsoExiv2Groups[] = {{"SonyMN", "Sony2"}};

const TagGroupTable* FindGroup(const std::string& name)
{
    for (const TagGroupTable* group : kExifMakerNoteGroups) {
        if (name == group->name)
            return group;
    }
    return nullptr;
}

std::string RowPath(const TagGroupTable& group, const TagRow& row)
{
    return std::string(group.name) + "/" + row.name;
}

// Calls check(group, row) for every row of every group.
template <typename Check>
void ForEachRow(Check check)
{
    for (const TagGroupTable* group : kExifMakerNoteGroups) {
        for (size_t i = 0; i < group->rowCount; ++i)
            check(*group, group->rows[i]);
    }
}

// The rows that keep a list of their own, with the exact pairs.
struct OwnTexts
{
    const char* group;
    const char* tag;
    uint16_t id;
    std::vector<std::pair<int32_t, const char*>> pairs;
};
const OwnTexts kOwnTexts[] = {
    {"CanonCS", "LensType", 0x0016, {{37, "Canon EF 35-80mm f/4-5.6L"}}},
    {"MinoltaMN", "LensID", 0x010C, {{128, "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3"}}},
    {"MinoltaNewCS", "FlashMetering", 0x003F, {{1, "Pre-flash TTL"}}},
    {"PentaxMN",
     "ImageProcessing",
     0x0032,
     {{0, "Unprocessed"}, {4, "Digital Filter"}, {33554432, "Cropped"}, {67108864, "Color Filter"}}},
    {"Nikon3MN", "ShootingMode", 0x0089, {{4, "PC contro"}}},
    {"PentaxMN", "Size", 0x0009, {{1, "FulL"}}},
};

const OwnTexts* FindOwnTexts(const TagGroupTable& group, const TagRow& row)
{
    for (const OwnTexts& own : kOwnTexts) {
        if (std::strcmp(own.group, group.name) == 0 && own.id == row.id)
            return &own;
    }
    return nullptr;
}

TEST(ExifMakerNoteTables, GroupsComeInIdOrderWithTheirNamesAndCounts)
{
    ASSERT_EQ(kExifMakerNoteGroups.size(), std::size(kGroups));
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        const GroupFigures& expected = kGroups[i];
        const TagGroupTable* group = kExifMakerNoteGroups[i];
        SCOPED_TRACE(expected.name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->id, expected.id);
        EXPECT_STREQ(group->name, expected.name);
        EXPECT_EQ(group->rowCount, expected.rows);
        EXPECT_EQ(group->rowCount == 0, group->rows == nullptr);
        size_t groupEnumerated = 0;
        for (size_t k = 0; k < group->rowCount; ++k)
            groupEnumerated += group->rows[k].values != nullptr ? 1 : 0;
        EXPECT_EQ(groupEnumerated, expected.enumerated);
    }
}

// Every row is a plain maker-note row: no flags, counts or formatter. All rows are described but
// ten Canon ones.
TEST(ExifMakerNoteTables, RowsHaveNoFlagsCountsOrFormatterAndAllButTenCanonRowsADescription)
{
    const std::set<std::string> undescribed = {
        "CanonMN/CanonColorInfoD30", "CanonMN/LensInfo1D",       "CanonMN/FileLength",     "CanonMN/CustomFunctions",
        "CanonMN/FileInfo",          "CanonMN/LensType",         "CanonMN/CanonColorInfo", "CanonMN/WhiteBalanceTable",
        "CanonMN/ColorTemperature",  "CanonMN/PreviewImageInfo",
    };
    std::set<std::string> seenUndescribed;
    std::map<KivTypeCode, size_t> types;
    ForEachRow([&](const TagGroupTable& group, const TagRow& row) {
        const std::string path = RowPath(group, row);
        SCOPED_TRACE(path);
        ASSERT_NE(row.name, nullptr);
        EXPECT_NE(row.name[0], '\0');
        EXPECT_EQ(row.flags, 0);
        EXPECT_EQ(row.min, 0);
        EXPECT_EQ(row.max, 0);
        EXPECT_EQ(row.format, TagFormat::None);
        ++types[row.type];
        if (row.description == nullptr) {
            seenUndescribed.insert(path);
        } else {
            EXPECT_NE(row.description[0], '\0');
        }
    });
    EXPECT_EQ(seenUndescribed, undescribed);
    const std::map<KivTypeCode, size_t> expectedTypes = {
        {KivTypeUShort, 457}, {KivTypeULong, 117},    {KivTypeUndefined, 109}, {KivTypeAscii, 75},
        {KivTypeSLong, 33},   {KivTypeURational, 22}, {KivTypeSRational, 15},  {KivTypeByte, 11},
    };
    EXPECT_EQ(types, expectedTypes);
}

// An enumerated row takes its texts from Exiv2 (the shared empty list), except the six rows that
// keep their own pairs, exactly as listed.
TEST(ExifMakerNoteTables, EnumeratedRowsUseExiv2sTextsButSixKeepTheirOwnPairs)
{
    EXPECT_EQ(kTextsFromExiv2.count, 0u);
    EXPECT_EQ(kTextsFromExiv2.items, nullptr);
    std::set<const OwnTexts*> seen;
    ForEachRow([&](const TagGroupTable& group, const TagRow& row) {
        if (row.values == nullptr)
            return;
        SCOPED_TRACE(RowPath(group, row));
        const OwnTexts* own = FindOwnTexts(group, row);
        if (own == nullptr) {
            EXPECT_EQ(row.values, &kTextsFromExiv2);
            return;
        }
        seen.insert(own);
        EXPECT_STREQ(row.name, own->tag);
        ASSERT_EQ(row.values->count, own->pairs.size());
        for (size_t i = 0; i < own->pairs.size(); ++i) {
            EXPECT_EQ(row.values->items[i].value, own->pairs[i].first);
            EXPECT_STREQ(row.values->items[i].text, own->pairs[i].second);
        }
    });
    EXPECT_EQ(seen.size(), std::size(kOwnTexts));
}

// Names are path tokens: blanks belong to them, and a name written as a number is its row's id.
TEST(ExifMakerNoteTables, BlanksInNamesAndIdLikeNamesAreExactlyTheKnownOnes)
{
    const std::set<std::string> withBlanks = {
        "Nikon3MN/AutoBracketRelease ",
        "Nikon3MN/NEFCompression ",
        "Nikon3MN/HighISONoiseReduction ",
        "PentaxMN/Frame number",
    };
    std::set<std::string> seenBlanks;
    size_t idLike = 0;
    ForEachRow([&](const TagGroupTable& group, const TagRow& row) {
        SCOPED_TRACE(RowPath(group, row));
        if (std::strchr(row.name, ' ') != nullptr)
            seenBlanks.insert(RowPath(group, row));
        EXPECT_EQ(std::strpbrk(row.name, "/\t"), nullptr);
        if (std::isdigit(static_cast<unsigned char>(row.name[0]))) {
            char expected[8];
            std::snprintf(expected, sizeof expected, "0x%04x", row.id);
            EXPECT_STREQ(row.name, expected);
            ++idLike;
        }
    });
    EXPECT_EQ(seenBlanks, withBlanks);
    EXPECT_EQ(idLike, 79u);
}

// Ids and names are unique within a group but for the listed repeats, which lookups resolve to
// the later row.
TEST(ExifMakerNoteTables, OnlyTheKnownIdsAndNamesRepeatWithinAGroup)
{
    const std::set<std::string> repeatedIds = {"Nikon2MN/0x0002"};
    const std::set<std::string> repeatedNames = {"Nikon2MN/0x0002", "Minolta5DCS/FreeMemoryCardImages"};
    std::set<std::string> seenIds, seenNames;
    for (const TagGroupTable* group : kExifMakerNoteGroups) {
        std::set<uint16_t> ids;
        std::set<std::string> names;
        for (size_t i = 0; i < group->rowCount; ++i) {
            const TagRow& row = group->rows[i];
            if (!ids.insert(row.id).second)
                seenIds.insert(RowPath(*group, row));
            if (!names.insert(row.name).second)
                seenNames.insert(RowPath(*group, row));
        }
    }
    EXPECT_EQ(seenIds, repeatedIds);
    EXPECT_EQ(seenNames, repeatedNames);
}

// ---- Paths over the built dictionary ----

class ExifMakerNotePaths : public RegistryFixture
{};

TEST_F(ExifMakerNotePaths, PathsFindTheMakerNoteRowsByNameAndIdToken)
{
    struct Case
    {
        const char* path;
        TagKey key; // 0: the path names nothing
    };
    const Case cases[] = {
        {"/Exif/Nikon3MN/AutoBracketRelease ", 0x021A008A},
        {"/Exif/Nikon3MN/AutoBracketRelease", 0},
        {"/Exif/Nikon3MN/NEFCompression ", 0x021A0093},
        {"/Exif/Nikon3MN/NEFCompression", 0},
        {"/Exif/Nikon3MN/HighISONoiseReduction ", 0x021A00B1},
        {"/Exif/Nikon3MN/HighISONoiseReduction", 0},
        {"/Exif/PentaxMN/HighISONoiseReduction", 0x02300071}, // Pentax's has no blank
        {"/Exif/PentaxMN/Frame number", 0x02300029},
        {"/Exif/PentaxMN/FrameNumber", 0},
        {"/Exif/PentaxMN/Quality", 0x02300008},
        {"/Exif/OlimpusRd2MN/PictureMode", 0x0221010C},
        {"/Exif/OlympusRd2MN/PictureMode", 0},
        {"/Exif/CanonMN/0x00b5", 0x020C00B5},
        {"/Exif/CanonMN/0x00c1", 0x020C00C1},
        {"/Exif/SonyMN/0x9008", 0x02329008},
        {"/Exif/PanasonicMN/MakerNoteVersion", 0x022E8000},
        {"/Exif/PanasonicMN/0x8001", 0x022E8001},
        {"/Exif/PanasonicMN/BabyAge", 0x022E0033},
        {"/Exif/PanasonicMN/BabyAge2", 0x022E8010},
        {"/Exif/MinoltaOldCS", 0x0216},
        {"/Exif/OlympusFe9MN", 0x022C},
        {"/Exif/Nikon3MN/0x008d", 0}, // a tag without a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Registry().TagKeyFromPath(c.path), c.key);
    }
    CTagsRegNodeTag* sceneMode = Registry().FindTag("/Exif/PanasonicMN/0x8001");
    ASSERT_NE(sceneMode, nullptr);
    EXPECT_STREQ(sceneMode->GetName(), "SceneMode");
    EXPECT_TRUE(sceneMode->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)));
}

TEST_F(ExifMakerNotePaths, ARepeatedIdOrNameFindsTheLaterRow)
{
    struct Case
    {
        const char* group;
        const char* token;
        size_t laterIndex; // position of the later row among the group's rows
    };
    const Case cases[] = {
        {"Nikon2MN", "0x0002", 1},
        {"Nikon2MN", "2", 1},
        {"Minolta5DCS", "FreeMemoryCardImages", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.token);
        const TagGroupTable* table = FindGroup(c.group);
        ASSERT_NE(table, nullptr);
        ASSERT_LT(c.laterIndex, table->rowCount);
        CTagsRegNode* group = Registry().FindNode((std::string("/Exif/") + c.group).c_str());
        ASSERT_NE(group, nullptr);
        auto* container = static_cast<CTagsRegNodeContainer*>(group);
        std::vector<CTagsRegNode*> children;
        for (POSITION pos = container->GetFirstChildPosition(); pos != nullptr;)
            children.push_back(container->GetNextChild(pos));
        ASSERT_EQ(children.size(), table->rowCount);
        CTagsRegNode* found = Registry().FindNode((std::string("/Exif/") + c.group + "/" + c.token).c_str());
        EXPECT_EQ(found, children[c.laterIndex]);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetId(), table->rows[c.laterIndex].id);
    }
}

// A row whose texts come from Exiv2 is an enumerated tag with no pairs; a row with its own pairs
// answers them.
TEST_F(ExifMakerNotePaths, EnumeratedRowsStayEnumeratedAndOwnPairsAreLookedUp)
{
    for (const char* path : {"/Exif/CanonCS/Macro", "/Exif/CanonMN/ModelID", "/Exif/PentaxMN/LensType"}) {
        SCOPED_TRACE(path);
        CTagsRegNodeTag* tag = Registry().FindTag(path);
        ASSERT_NE(tag, nullptr);
        ASSERT_TRUE(tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)));
        EXPECT_EQ(static_cast<CTagsRegNodeEnum*>(tag)->GetValueCount(), 0u);
    }
    for (const OwnTexts& own : kOwnTexts) {
        const std::string path = std::string("/Exif/") + own.group + "/" + own.tag;
        SCOPED_TRACE(path);
        CTagsRegNodeTag* tag = Registry().FindTag(path.c_str());
        ASSERT_NE(tag, nullptr);
        ASSERT_TRUE(tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)));
        auto* enumTag = static_cast<CTagsRegNodeEnum*>(tag);
        EXPECT_EQ(enumTag->GetValueCount(), own.pairs.size());
        for (const auto& pair : own.pairs) {
            CStringA text;
            ASSERT_TRUE(enumTag->LookupText(pair.first, text)) << pair.first;
            EXPECT_STREQ(text.GetString(), pair.second);
        }
        CStringA unlisted("unchanged");
        EXPECT_FALSE(enumTag->LookupText(2, unlisted));
        EXPECT_STREQ(unlisted.GetString(), "unchanged");
    }
}

// ---- Against Exiv2's own maker-note tag tables ----

// Our names that differ from the names Exiv2 gives the same group and id.
struct Rename
{
    const char* group;
    uint16_t id;
    const char* ours;
    const char* exiv2;
};
// clang-format off
const Rename kRenames[] = {
    // The blank at the end belongs to our name.
    {"Nikon3MN",     0x008A, "AutoBracketRelease ",    "AutoBracketRelease"},
    {"Nikon3MN",     0x0093, "NEFCompression ",        "NEFCompression"},
    {"Nikon3MN",     0x00B1, "HighISONoiseReduction ", "HighISONoiseReduction"},
    // Our row is named by its id; Exiv2 has since named the tag.
    {"CanonCS",      0x0009, "0x0009",                 "RecordMode"},
    {"CanonCS",      0x0018, "0x0018",                 "ShortFocal"},
    {"CanonCS",      0x0019, "0x0019",                 "FocalUnits"},
    {"CanonCS",      0x0027, "0x0027",                 "SpotMeteringMode"},
    {"CanonCS",      0x0029, "0x0029",                 "ManualFlashOutput"},
    {"CanonSI",      0x0001, "0x0001",                 "AutoISO"},
    {"CanonSI",      0x0003, "0x0003",                 "MeasuredEV"},
    {"CanonSI",      0x0008, "0x0008",                 "SlowShutter"},
    {"CanonSI",      0x000C, "0x000c",                 "CameraTemperature"},
    {"CanonSI",      0x000D, "0x000d",                 "FlashGuideNumber"},
    {"CanonSI",      0x0010, "0x0010",                 "AutoExposureBracketing"},
    {"CanonSI",      0x0017, "0x0017",                 "MeasuredEV2"},
    {"CanonSI",      0x0018, "0x0018",                 "BulbDuration"},
    {"CanonSI",      0x001A, "0x001a",                 "CameraType"},
    {"Nikon3MN",     0x0017, "0x0017",                 "FlashExposureComp"},
    {"OlympusMN",    0x0301, "0x0301",                 "WhiteBoard"},
    {"OlympusMN",    0x0303, "0x0303",                 "WhiteBalanceBracket"},
    {"OlympusMN",    0x0304, "0x0304",                 "WhiteBalanceBias"},
    {"OlympusMN",    0x1009, "0x1009",                 "LightCondition"},
    {"OlympusMN",    0x100A, "0x100a",                 "FocusRange"},
    {"OlympusMN",    0x1019, "0x1019",                 "ColorMatrixNumber"},
    {"PanasonicMN",  0x0031, "0x0031",                 "AFAssistLamp"},
    // Tags that Exiv2 no longer lists: it names them by their id.
    {"CanonMN",      0x0003, "FlashInfo",              "0x0003"},
    {"CanonMN",      0x000A, "CanonColorInfoD30",      "0x000a"},
    {"CanonMN",      0x0090, "CustomFunctions",        "0x0090"},
    // Names that Exiv2 has changed; ours stay, since exchange files use them as path tokens.
    {"CanonMN",      0x000D, "LensInfo1D",             "CameraInfo"},
    {"CanonMN",      0x000F, "CustomFunctions10D",     "CustomFunctions"},
    {"CanonMN",      0x0093, "FileInfo",               "CanonFileInfo"},
    {"CanonMN",      0x0095, "LensType",               "LensModel"},
    {"CanonMN",      0x00A0, "CanonColorInfo",         "ProcessingInfo"},
    {"CanonMN",      0x00A9, "WhiteBalanceTable",      "ColorBalance"},
    {"Minolta5DCS",  0x001F, "Flash",                  "FlashFired"},
    {"Minolta7DCS",  0x0015, "Flash",                  "FlashFired"},
    {"MinoltaNewCS", 0x0008, "ExposureSpeed",          "ISO"},
    {"MinoltaNewCS", 0x0014, "Flash",                  "FlashFired"},
    {"MinoltaNewCS", 0x001B, "ImageNumber",            "LastFileNumber"},
    {"MinoltaNewCS", 0x0024, "ISOSpeed",               "ISOSetting"},
    {"MinoltaNewCS", 0x002B, "InternalFlash",          "Internal Flash"},
    {"Nikon3MN",     0x000C, "ColorBalance1",          "WB_RBLevels"},
    {"Nikon3MN",     0x0088, "AFFocusPos",             "AFInfo"},
    {"Nikon3MN",     0x008C, "ToneCurve",              "ContrastCurve"},
    {"Nikon3MN",     0x0096, "CompressionCurve",       "LinearizationTable"},
    {"Nikon3MN",     0x0097, "ColorBalance2",          "ColorBalance"},
    {"Nikon3MN",     0x00A6, "DeleteImageCount",       "DeletedImageCount"},
    {"Nikon3MN",     0x00B7, "AFInfo",                 "AFInfo2"},
    {"Nikon3MN",     0x0E1D, "CCProfile",              "ICCProfile"},
    {"OlympusMN",    0x0207, "FirmwareVersion",        "CameraType"},
    {"OlympusMN",    0x0404, "SerialNumber",           "Firmware"},
    {"PanasonicMN",  0x0033, "BabyAge",                "BabyAge1"},
    {"PentaxMN",     0x0019, "WhiteBallance",          "WhiteBalance"},
    {"PentaxMN",     0x001A, "WhiteBallanceMode",      "WhiteBalanceMode"},
    {"PentaxMN",     0x0029, "Frame number",           "FrameNumber"},
};
// clang-format on

const Rename* FindRename(const TagGroupTable& group, const TagRow& row)
{
    for (const Rename& r : kRenames) {
        if (std::strcmp(r.group, group.name) == 0 && r.id == row.id)
            return &r;
    }
    return nullptr;
}

// The Exiv2 groups that read the tags of one of our groups.
std::vector<const char*> Exiv2GroupsOf(const TagGroupTable& group)
{
    std::vector<const char*> names;
    for (const GroupFigures& figures : kGroups) {
        if (std::strcmp(figures.name, group.name) == 0)
            names.push_back(figures.exiv2);
    }
    for (const auto& also : kAlsoExiv2Groups) {
        if (std::strcmp(also.first, group.name) == 0)
            names.push_back(also.second);
    }
    return names;
}

class ExifMakerNoteTablesExiv2 : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }
};

TEST_F(ExifMakerNoteTablesExiv2, EveryGroupNamesAMakerNoteGroupOfExiv2)
{
    std::map<std::string, std::string> exiv2Groups; // group name -> IFD name
    // The list ends with an entry that has no tag list.
    for (const Exiv2::GroupInfo* info = Exiv2::ExifTags::groupList(); info->tagList_ != nullptr; ++info)
        exiv2Groups[info->groupName_] = info->ifdName_;
    for (const TagGroupTable* group : kExifMakerNoteGroups) {
        const std::vector<const char*> names = Exiv2GroupsOf(*group);
        ASSERT_FALSE(names.empty()) << group->name;
        for (const char* name : names) {
            SCOPED_TRACE(std::string(group->name) + " -> " + name);
            const auto it = exiv2Groups.find(name);
            ASSERT_NE(it, exiv2Groups.end());
            // Panasonic raw files carry their tags in IFD0; every other group is a maker note's.
            EXPECT_EQ(it->second, std::strcmp(name, "PanasonicRaw") == 0 ? "PanaRaw" : "Makernote");
            EXPECT_TRUE(Exiv2::ExifTags::isMakerGroup(name) || std::strcmp(name, "PanasonicRaw") == 0);
        }
    }
}

// Every row's id read in its Exiv2 group gives our name, but for the listed renames; an enumerated
// row is a tag that Exiv2 knows, so Exiv2 has a text for its values.
TEST_F(ExifMakerNoteTablesExiv2, EveryRowHasExiv2sNameForItsIdButTheListedRenames)
{
    std::set<const Rename*> used;
    ForEachRow([&](const TagGroupTable& group, const TagRow& row) {
        const Rename* rename = FindRename(group, row);
        if (rename != nullptr) {
            used.insert(rename);
            EXPECT_STREQ(row.name, rename->ours);
        }
        for (const char* exiv2Group : Exiv2GroupsOf(group)) {
            SCOPED_TRACE(RowPath(group, row) + " in " + exiv2Group);
            try {
                const Exiv2::ExifKey key(row.id, exiv2Group);
                EXPECT_EQ(key.tag(), row.id);
                EXPECT_EQ(key.tagName(), rename != nullptr ? rename->exiv2 : row.name);
                if (row.values != nullptr) {
                    EXPECT_NE(key.tagName().compare(0, 2, "0x"), 0);
                }
            }
            catch (const std::exception& e) {
                ADD_FAILURE() << "Exiv2 refused the key: " << e.what();
            }
        }
    });
    EXPECT_EQ(used.size(), std::size(kRenames));
}

} // namespace
} // namespace KIVLib
