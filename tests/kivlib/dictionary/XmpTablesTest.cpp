// The Xmp family's tables and the XMP property maps: their shape, the row ids taken from the maps,
// the odd names, the lookups, and a check of every property key against Exiv2's XMP tables.
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/dictionary/XmpPropertyMaps.h"
#include "kivlib/dictionary/XmpTables.h"
#include "support/kivlib/TypeCodeOutput.h"

namespace KIVLib {
namespace {

// Follows a property from its schema prefix to a schema index, from there with its key to a
// property index, and on to the row whose id is that index. XmpKeyOf joins the two numbers, with
// 0x400 combined with the schema index in the high 16 bits. Schema indices start at 1 while the
// schema array starts at 0, hence the steps of one between them. The property maps are shared by
// the whole suite and filled once before its first test; tests that build them again depend on a
// rebuild leaving the same content.
uint32_t XmpKeyOf(int schemaIndex, uint16_t id)
{
    return static_cast<uint32_t>(id) | static_cast<uint32_t>(0x400 | schemaIndex) << 16;
}

// Compares the complete name, including blanks and a trailing tab, and returns null if no row has
// it.
const TagRow* FindRow(const TagGroupTable& group, const std::string& name)
{
    for (size_t i = 0; i < group.rowCount; ++i) {
        if (name == group.rows[i].name)
            return &group.rows[i];
    }
    return nullptr;
}

class XmpTables : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the suite's first test. Tests that look up keys need the
    // fixture, since the maps are filled here.
    static void SetUpTestSuite() { BuildXmpPropertyMaps(); }
};

TEST_F(XmpTables, SchemasComeInIndexOrderWithTheirPrefixesGroupsRowsAndKeys)
{
    struct Expected
    {
        const char* prefix;
        const char* group;
        // Rows and keys are counted apart because a key can exist without a row: Xmp has 11 keys
        // but 10 rows.
        size_t rows;
        size_t keys;
    };
    // The position in this list is significant: entry i describes the schema with index i + 1.
    const Expected schemas[] = {
        {"dc", "Dublin Core Schema", 15, 15},
        {"xmp", "Xmp", 10, 11},
        {"xmpRights", "Rights Management", 5, 5},
        {"xmpMM", "Media Management", 16, 16},
        {"xmpBJ", "Job Information", 1, 1},
        {"xmpTPg", "Text Appearing", 5, 5},
        {"xmpDM", "Adobe Dynamic Media Group", 57, 57},
        {"pdf", "Adobe PDF documents", 3, 3},
        {"photoshop", "Adobe Photoshop", 14, 14},
        {"crs", "Camera Raw Schema", 41, 41},
        {"tiff", "Tiff", 25, 25},
        {"exif", "Exif", 78, 78},
        {"aux", "Additional Exif Properties", 2, 2},
        {"iptc", "Iptc", 14, 14},
        {"digiKam", "DigiKam Photo Management", 1, 1},
        {"MicrosoftPhoto_1_", "Microsoft Photo", 9, 9},
    };
    // The loop below indexes the list up to kXmpSchemaCount, so a new schema without a case must
    // not compile.
    static_assert(std::size(schemas) == kXmpSchemaCount, "one case per schema");
    // Summed over all schemas. The row counts above add up to 296, so 33 arrays leave 263 texts.
    size_t arrays = 0;
    for (int i = 0; i < kXmpSchemaCount; ++i) {
        const Expected& e = schemas[i];
        const XmpSchemaTable& schema = *kXmpSchemas[i];
        SCOPED_TRACE(e.group);
        EXPECT_STREQ(schema.prefix, e.prefix);
        // Both lists must run in step, and the group must be the very object inside the schema,
        // hence the comparison of addresses.
        EXPECT_EQ(kXmpGroups[i], &schema.group);
        EXPECT_EQ(schema.group.id, i + 1);
        EXPECT_STREQ(schema.group.name, e.group);
        EXPECT_EQ(schema.group.rowCount, e.rows);
        EXPECT_EQ(schema.propertyCount, e.keys);
        // The map built at run time must hold as many keys as the constant table lists.
        EXPECT_EQ(GetXmpPropertyMapSize(i + 1), schema.propertyCount);
        for (size_t r = 0; r < schema.group.rowCount; ++r)
            arrays += schema.group.rows[r].type == KivTypeXmpArray;
    }
    // Every other row is an XMP text.
    EXPECT_EQ(arrays, 33u);
}

// A row's id is its key's index in the schema's map, rows stand in index order, and every row is
// a described XMP text or array with no flags, limits, values or formatter.
TEST_F(XmpTables, EveryRowTakesItsIdFromTheMapAndIsWellFormed)
{
    for (const XmpSchemaTable* schema : kXmpSchemas) {
        SCOPED_TRACE(schema->group.name);
        std::set<std::string> keys, names;
        // Advances only for properties that have a row, so it can fall behind index. In Xmp it
        // stops at 10 while index goes on to the eleventh key, and 10 is the row count expected
        // after the loop.
        size_t row = 0;
        for (size_t index = 0; index < schema->propertyCount; ++index) {
            const XmpPropertyRow& property = schema->properties[index];
            SCOPED_TRACE(property.key);
            EXPECT_TRUE(keys.insert(property.key).second);
            // Starts at a value that no index here reaches, the largest schema having 78 keys.
            uint16_t found = 0xFFFF;
            ASSERT_TRUE(LookupXmpPropertyIndex(schema->group.id, property.key, found));
            EXPECT_EQ(found, index);
            // A null name marks a key without a row. Its map entry has been checked by now, and
            // there is no row to compare.
            if (property.name == nullptr)
                continue;
            // Guards the access on the next line against more named properties than rows.
            ASSERT_LT(row, schema->group.rowCount);
            const TagRow& tag = schema->group.rows[row++];
            EXPECT_EQ(tag.id, found);
            // Compares pointers, not text: the row has to carry the property's own string. The
            // same holds for the description below.
            EXPECT_EQ(tag.name, property.name);
            EXPECT_TRUE(names.insert(tag.name).second);
            EXPECT_TRUE(tag.type == KivTypeXmpText || tag.type == KivTypeXmpArray);
            EXPECT_EQ(tag.type, property.type);
            EXPECT_EQ(tag.flags, 0);
            EXPECT_EQ(tag.min, 0);
            EXPECT_EQ(tag.max, 0);
            EXPECT_TRUE(tag.description != nullptr && tag.description[0] != '\0');
            EXPECT_EQ(tag.description, property.description);
            EXPECT_EQ(tag.values, nullptr);
            EXPECT_EQ(tag.format, TagFormat::None);
        }
        // Catches surplus rows at the end of the group that no property accounts for.
        EXPECT_EQ(row, schema->group.rowCount);
    }
}

// Names are path tokens: blanks, the tab, the "/" and the spellings must stay as they are.
TEST_F(XmpTables, SampleRowsKeepTheirExactNamesTypesAndKeys)
{
    struct Sample
    {
        // The schema index, counted from 1 as in the keys.
        int schema;
        const char* name;
        KivTypeCode type;
        uint32_t key;
    };
    // The index is the key's low half. For "Video Pixel Depth" in schema 7, 0x0407 stands above
    // 0x0038, which is index 56; for schema 16 the high half becomes 0x0410.
    const Sample cases[] = {
        {1, "Contributor", KivTypeXmpArray, 0x04010000},
        {1, "Identifier", KivTypeXmpText, 0x04010006},
        {2, "Rating", KivTypeXmpText, 0x04020009},
        {3, "Web Statement", KivTypeXmpText, 0x04030004},
        {5, "Job Reference", KivTypeXmpText, 0x04050000},
        {7, "Audio Channel Type\t", KivTypeXmpText, 0x04070005},
        {7, "Alternative Time code", KivTypeXmpText, 0x04070003},
        {7, "introTime", KivTypeXmpText, 0x04070013},
        {7, "Video Pixel Depth", KivTypeXmpText, 0x04070038},
        {10, "Crop Top", KivTypeXmpText, 0x040A000C},
        {11, "YCbCr Sub Sampling", KivTypeXmpArray, 0x040B0017},
        {12, "GPS Destination Distance Refefrence", KivTypeXmpText, 0x040C0023},
        {12, "ISOSpeedRatings", KivTypeXmpArray, 0x040C0037},
        {12, "White Balance", KivTypeXmpText, 0x040C004D},
        {14, "Contact Info-State/Province", KivTypeXmpText, 0x040E0004},
        {14, "Creator's Contact Info", KivTypeXmpText, 0x040E0009},
        {14, "IPTC SubjectCode", KivTypeXmpText, 0x040E000D},
        {15, "TagsList", KivTypeXmpArray, 0x040F0000},
        {16, "Rating Percent", KivTypeXmpText, 0x04100008},
    };
    for (const Sample& c : cases) {
        SCOPED_TRACE(c.name);
        // The array counts from 0, so schema 16 is element 15.
        const TagGroupTable& group = kXmpSchemas[c.schema - 1]->group;
        const TagRow* row = FindRow(group, c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(XmpKeyOf(group.id, row->id), c.key);
    }
    // The tab belongs to the name: without it the row is not found.
    EXPECT_EQ(FindRow(kXmpDynamicMediaSchema.group, "Audio Channel Type"), nullptr);
}

TEST_F(XmpTables, ThumbnailsHasAnIndexButNoRow)
{
    uint16_t index = 0;
    ASSERT_TRUE(LookupXmpPropertyIndex(2, "Thumbnails", index));
    EXPECT_EQ(index, 10);
    // The missing row does not keep a key from being formed: index 10 is 0x0A in the low half.
    EXPECT_EQ(XmpKeyOf(2, index), 0x0402000Au);
    for (size_t i = 0; i < kXmpBasicSchema.group.rowCount; ++i)
        EXPECT_NE(kXmpBasicSchema.group.rows[i].id, 10);
}

// A failed lookup leaves the index untouched and the map as it was.
TEST_F(XmpTables, LookupsOfUnknownKeysOrSchemasFailWithoutChangingAnything)
{
    struct Case
    {
        int schema;
        // A std::string, so that a case can contain a NUL. The one built with length 6 ends in a
        // NUL, and a lookup that stopped there would mistake it for "title".
        std::string key;
    };
    // The last three cases lie outside the valid schema indices 1 to 16: just below, just above
    // and negative.
    const Case cases[] = {
        {1, "foo"},
        {1, "Title"},  // keys are case-sensitive
        {1, "title "}, // and exact
        {1, std::string("title\0", 6)},
        {1, ""},
        {2, "Rating Percent"}, // a row name is not a key
        {3, "Thumbnails"},     // a key of another schema
        {0, "title"},
        {17, "title"},
        {-1, "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.schema) + ":" + c.key);
        // A recognizable start value; if it survives, the failed lookup did not write to its
        // output.
        uint16_t index = 0xBEEF;
        EXPECT_FALSE(LookupXmpPropertyIndex(c.schema, c.key, index));
        EXPECT_EQ(index, 0xBEEF);
    }
    // A lookup that inserted the key it was asked for would raise these sizes. Schema indices out
    // of range have size 0 and are not an error.
    EXPECT_EQ(GetXmpPropertyMapSize(1), 15u);
    EXPECT_EQ(GetXmpPropertyMapSize(2), 11u);
    EXPECT_EQ(GetXmpPropertyMapSize(0), 0u);
    EXPECT_EQ(GetXmpPropertyMapSize(17), 0u);
}

TEST_F(XmpTables, BuildingTheMapsAgainChangesNothing)
{
    // The fixture has already built the maps, so these are repeated builds. One that appended or
    // renumbered would change a size or move WebStatement from index 4.
    BuildXmpPropertyMaps();
    BuildXmpPropertyMaps();
    for (int schema = 1; schema <= kXmpSchemaCount; ++schema)
        EXPECT_EQ(GetXmpPropertyMapSize(schema), kXmpSchemas[schema - 1]->propertyCount) << schema;
    uint16_t index = 0;
    ASSERT_TRUE(LookupXmpPropertyIndex(3, "WebStatement", index));
    EXPECT_EQ(index, 4);
}

TEST_F(XmpTables, EachSchemasMapFunctionLeavesItsMapCompleteUpToItsLastKey)
{
    struct Case
    {
        // Each schema has its own build function, called here through a pointer so that one loop
        // serves them all.
        void (*build)();
        int schema;
        const char* lastKey;
        uint16_t lastIndex;
    };
    // Indices count from 0, so the last one is the number of keys less one: Exif has 78 keys and
    // ends at 77.
    const Case cases[] = {
        {BuildXmpPropertyMapDc, 1, "type", 14},
        {BuildXmpPropertyMapXmp, 2, "Thumbnails", 10},
        {BuildXmpPropertyMapXmpRights, 3, "WebStatement", 4},
        {BuildXmpPropertyMapXmpMM, 4, "Versions", 15},
        {BuildXmpPropertyMapXmpBJ, 5, "JobRef", 0},
        {BuildXmpPropertyMapXmpTPg, 6, "PlateNames", 4},
        {BuildXmpPropertyMapXmpDM, 7, "videoPixelDepth", 56},
        {BuildXmpPropertyMapPdf, 8, "Producer", 2},
        {BuildXmpPropertyMapPhotoshop, 9, "Urgency", 13},
        {BuildXmpPropertyMapCrs, 10, "WhiteBalance", 40},
        {BuildXmpPropertyMapTiff, 11, "YResolution", 24},
        {BuildXmpPropertyMapExif, 12, "WhiteBalance", 77},
        {BuildXmpPropertyMapAux, 13, "SerialNumber", 1},
        {BuildXmpPropertyMapIptc, 14, "SubjectCode", 13},
        {BuildXmpPropertyMapDigiKam, 15, "TagsList", 0},
        {BuildXmpPropertyMapMicrosoftPhoto, 16, "Rating", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        // Runs on a map the fixture has filled, so the function must cope with existing entries
        // and leave them with the same indices.
        c.build();
        uint16_t index = 0xBEEF;
        EXPECT_TRUE(LookupXmpPropertyIndex(c.schema, c.lastKey, index));
        EXPECT_EQ(index, c.lastIndex);
        // Together with the last key's index this shows that nothing was added behind it. The
        // unsigned 1u keeps both sides of the comparison unsigned.
        EXPECT_EQ(GetXmpPropertyMapSize(c.schema), c.lastIndex + 1u);
    }
}

TEST_F(XmpTables, PrefixesGiveTheirSchemaIndexAndBothMicrosoftPhotoPrefixesGiveSixteen)
{
    for (int i = 0; i < kXmpSchemaCount; ++i) {
        // Reset for each prefix, so that a result left from the previous one cannot pass.
        int schema = 0;
        EXPECT_TRUE(LookupXmpSchemaIndex(kXmpSchemas[i]->prefix, schema)) << kXmpSchemas[i]->prefix;
        EXPECT_EQ(schema, i + 1);
    }
    struct Case
    {
        const char* prefix;
        bool found;
        // Used only where found is true; for the other cases the column is a filler.
        int schema;
    };
    // clang-format off
    const Case cases[] = {
        {"MicrosoftPhoto_1_", true, 16}, {"MicrosoftPhoto", true, 16}, {"xmpDM", true, 7},
        {"MicrosoftPhoto_1", false, 0},  {"microsoftphoto", false, 0}, {"DC", false, 0},
        {"dc ", false, 0},               {"", false, 0},               {"xmpNote", false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // No schema index is negative, so -5 still standing afterwards shows that a failed lookup
        // left the output alone.
        int schema = -5;
        EXPECT_EQ(LookupXmpSchemaIndex(c.prefix, schema), c.found);
        EXPECT_EQ(schema, c.found ? c.schema : -5);
    }
}

// The reader's road for a Microsoft Photo property as Exiv2 0.27 reports it.
TEST_F(XmpTables, AMicrosoftPhotoPropertyUnderEitherPrefixFindsItsRow)
{
    // Either prefix has to end at the same key, 0x04100007: schema 16 and index 7.
    for (const char* prefix : {"MicrosoftPhoto", "MicrosoftPhoto_1_"}) {
        SCOPED_TRACE(prefix);
        int schema = 0;
        uint16_t index = 0;
        ASSERT_TRUE(LookupXmpSchemaIndex(prefix, schema));
        ASSERT_TRUE(LookupXmpPropertyIndex(schema, "LensModel", index));
        EXPECT_EQ(XmpKeyOf(schema, index), 0x04100007u);
        // The row's name has a blank that the property key lacks, so the row is found by its own
        // name and then tied to the key through the index.
        const TagRow* row = FindRow(kXmpSchemas[schema - 1]->group, "Lens Model");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, index);
    }
}

// Every key is a property that Exiv2 lists for the schema's namespace. Exiv2 0.27 knows schema 16
// only by its alternate prefix. No key is excepted.
TEST_F(XmpTables, EveryPropertyKeyIsInExiv2sPropertyListOfItsSchema)
{
    // Applies to the whole process and stays in force after this test.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    try {
        // Placed inside the outer try, so that a failure to initialize is reported with Exiv2's
        // text.
        Exiv2::XmpParser::initialize();
        for (const XmpSchemaTable* schema : kXmpSchemas) {
            SCOPED_TRACE(schema->prefix);
            // Stays null if the call below throws, and that leads on to the alternate prefix.
            const Exiv2::XmpPropertyInfo* list = nullptr;
            try {
                list = Exiv2::XmpProperties::propertyList(schema->prefix);
            }
            catch (const Exiv2::AnyError&) {
                // An unknown prefix is acceptable only if there is an alternate to try; otherwise
                // the assertion ends the test here.
                ASSERT_NE(schema->alternatePrefix, nullptr) << "Exiv2 does not know the prefix";
            }
            // Reached after an exception as well as after a null result. If Exiv2 throws for the
            // alternate prefix too, the outer handler reports it.
            if (list == nullptr && schema->alternatePrefix != nullptr)
                list = Exiv2::XmpProperties::propertyList(schema->alternatePrefix);
            ASSERT_NE(list, nullptr);
            // Exiv2's list ends with an entry whose name is null. Its names are copied into a set,
            // so that each of our keys needs a single lookup.
            std::set<std::string> exiv2Keys;
            for (const Exiv2::XmpPropertyInfo* p = list; p->name_ != nullptr; ++p)
                exiv2Keys.insert(p->name_);
            // Checks one direction only: a property that Exiv2 lists and our table lacks does not
            // fail, unlike in the Iptc comparison.
            for (size_t i = 0; i < schema->propertyCount; ++i)
                EXPECT_EQ(exiv2Keys.count(schema->properties[i].key), 1u) << schema->properties[i].key;
        }
    }
    catch (const Exiv2::AnyError& e) {
        // Ends the test with the exception's text, leaving the remaining schemas unchecked in that
        // run.
        FAIL() << "Exiv2: " << e.what();
    }
}

} // namespace
} // namespace KIVLib
