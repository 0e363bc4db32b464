// The dictionary as the four builders leave it in the registry: families and groups in order with
// their ids, keys and descriptions, the number of tags, enumerated tags, texts and bindings of each
// group, every node against the row it was made from, and lookups by path and ids of every node.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/dictionary/ExifMakerNoteGroupTables.h"
#include "kivlib/dictionary/ExifStandardTables.h"
#include "kivlib/dictionary/FileTables.h"
#include "kivlib/dictionary/IptcTables.h"
#include "kivlib/dictionary/XmpTables.h"
#include "kivlib/registry/TagFormatBindings.h"
#include "kivlib/support/RegistryFixture.h"

namespace KIVLib {
namespace {

// What each group holds once the dictionary is complete, in the order of creation.
struct GroupFigures {
    // The value is also the id of the family node: the tests compare it with GetParent()->GetId(),
    // and families carry ids 1 to 4 in root order.
    int family;
    const char* name;
    // Unique within one family but not across them: id 12 is CanonMN under Exif and also the group
    // "Exif" under Xmp. The rows follow creation order, not id order, so Iop (4) stands before Gps
    // (3) and MakerNote (11) after SonyMN (50).
    int id;
    // The family id in the high byte and the group id in the low byte. CanonMN is family 2, id 12,
    // hence 0x020C.
    TagKey key;
    // Null stands for no description; the tests then expect an empty string from the node.
    const char* description;
    size_t tags;       // all tag nodes
    // A tag counts here when its row has a value list, even an empty one. CanonMN has one
    // enumerated tag and no held text, so that node exists with zero values.
    size_t enumerated; // of them enumerated
    // This figure enters the compile-time sum alone. The tests compare what GetValueCount returns
    // with heldTexts, so for CanonCS they look for 1 in the tree and not for 347.
    size_t texts;      // enumerated value texts the dictionary names
    size_t heldTexts;  // of them held by the registry: the maker-note rows other than six show
                       // the text that Exiv2 prints for their values
    size_t bindings;   // tags with a formatter binding
    // Steers Expected: when true, the counts drop to zero as long as the group's table is empty;
    // when false, they are demanded unconditionally.
    bool makerNote;    // a camera maker's group: its figures hold once its table has rows
};

// clang-format off
constexpr GroupFigures kGroups[] = {
//   family          name                         id  key     description       tags enum texts  held bind maker note
    {TagFamilyFile, "Main",                       1, 0x0101, "File main info",   9,  0,   0,    0,  0, false},
    {TagFamilyExif, "Image",                      1, 0x0201, nullptr,          108,  7,  64,   64,  0, false},
    {TagFamilyExif, "Photo",                      2, 0x0202, nullptr,           57, 17, 101,  101, 10, false},
    {TagFamilyExif, "Iop",                        4, 0x0204, nullptr,            5,  0,   0,    0,  1, false},
    {TagFamilyExif, "Gps",                        3, 0x0203, nullptr,           31, 12,  26,   26,  3, false},
    {TagFamilyExif, "Thumbnail",                  5, 0x0205, nullptr,           38,  7,  64,   64,  0, false},
    {TagFamilyExif, "CanonMN",                   12, 0x020C, nullptr,           27,  1, 101,    0,  0, true },
    {TagFamilyExif, "CanonCS",                   13, 0x020D, nullptr,           42, 23, 347,    1,  0, true },
    {TagFamilyExif, "CanonSI",                   14, 0x020E, nullptr,           26,  3,  37,    0,  0, true },
    {TagFamilyExif, "CanonCF",                   15, 0x020F, nullptr,           15,  0,   0,    0,  0, true },
    {TagFamilyExif, "CanonPI",                   16, 0x0210, nullptr,            6,  2,  16,    0,  0, true },
    {TagFamilyExif, "CanonPaI",                  17, 0x0211, nullptr,            2,  1,   5,    0,  0, true },
    {TagFamilyExif, "FujifilmMN",                18, 0x0212, nullptr,           30, 17,  76,    0,  0, true },
    {TagFamilyExif, "MinoltaMN",                 19, 0x0213, nullptr,           18,  5, 149,    1,  0, true },
    {TagFamilyExif, "Minolta5DCS",               20, 0x0214, nullptr,           26, 14,  63,    0,  0, true },
    {TagFamilyExif, "Minolta7DCS",               21, 0x0215, nullptr,           24, 13,  57,    0,  0, true },
    {TagFamilyExif, "MinoltaOldCS",              22, 0x0216, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "MinoltaNewCS",              23, 0x0217, nullptr,           50, 27, 109,    1,  0, true },
    {TagFamilyExif, "Nikon1MN",                  24, 0x0218, nullptr,           16,  0,   0,    0,  0, true },
    {TagFamilyExif, "Nikon2MN",                  25, 0x0219, nullptr,           12,  5,  24,    0,  0, true },
    {TagFamilyExif, "Nikon3MN",                  26, 0x021A, nullptr,           86, 12,  82,    1,  0, true },
    {TagFamilyExif, "Nikon Preview",             27, 0x021B, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusMN",                 28, 0x021C, nullptr,           86, 13,  34,    0,  0, true },
    {TagFamilyExif, "Olympus2MN",                29, 0x021D, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusCsMN",               30, 0x021E, nullptr,           42, 21, 135,    0,  0, true },
    {TagFamilyExif, "OlympusEqMN",               31, 0x021F, nullptr,           23,  2,  11,    0,  0, true },
    {TagFamilyExif, "OlympusRdMN",               32, 0x0220, nullptr,           14,  5,  22,    0,  0, true },
    {TagFamilyExif, "OlimpusRd2MN",              33, 0x0221, nullptr,           23,  8,  27,    0,  0, true },
    {TagFamilyExif, "OlympusIpMN",               34, 0x0222, nullptr,           48,  4,   9,    0,  0, true },
    {TagFamilyExif, "OlympusFiMN",               35, 0x0223, nullptr,           19,  4,   8,    0,  0, true },
    {TagFamilyExif, "OlympusFe1MN",              36, 0x0224, nullptr,            1,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe2MN",              37, 0x0225, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe3MN",              38, 0x0226, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe4MN",              39, 0x0227, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe5MN",              40, 0x0228, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe6MN",              41, 0x0229, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe7MN",              42, 0x022A, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe8MN",              43, 0x022B, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusFe9MN",              44, 0x022C, nullptr,            0,  0,   0,    0,  0, true },
    {TagFamilyExif, "OlympusRiMN",               45, 0x022D, nullptr,           36,  1,  12,    0,  0, true },
    {TagFamilyExif, "PanasonicMN",               46, 0x022E, nullptr,           50, 19, 140,    0,  0, true },
    {TagFamilyExif, "PanasonicRawMN",            47, 0x022F, nullptr,           23,  0,   0,    0,  0, true },
    {TagFamilyExif, "PentaxMN",                  48, 0x0230, nullptr,           73, 30, 556,    5,  0, true },
    {TagFamilyExif, "SigmaMN",                   49, 0x0231, nullptr,           12,  0,   0,    0,  0, true },
    {TagFamilyExif, "SonyMN",                    50, 0x0232, nullptr,            9,  0,   0,    0,  0, true },
    {TagFamilyExif, "MakerNote",                 11, 0x020B, nullptr,            2,  0,   0,    0,  0, false},
    {TagFamilyExif, "Image2",                     6, 0x0206, nullptr,            0,  0,   0,    0,  0, false},
    {TagFamilyExif, "SubImage1",                  7, 0x0207, nullptr,            0,  0,   0,    0,  0, false},
    {TagFamilyExif, "SubImage2",                  8, 0x0208, nullptr,            0,  0,   0,    0,  0, false},
    {TagFamilyExif, "SubImage3",                  9, 0x0209, nullptr,            0,  0,   0,    0,  0, false},
    {TagFamilyExif, "SubImage4",                 10, 0x020A, nullptr,            0,  0,   0,    0,  0, false},
    {TagFamilyIptc, "Envelope",                   1, 0x0301, nullptr,           15,  0,   0,    0,  0, false},
    {TagFamilyIptc, "Application",                2, 0x0302, nullptr,           57,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Dublin Core Schema",         1, 0x0401, nullptr,           15,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Xmp",                        2, 0x0402, nullptr,           10,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Rights Management",          3, 0x0403, nullptr,            5,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Media Management",           4, 0x0404, nullptr,           16,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Job Information",            5, 0x0405, nullptr,            1,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Text Appearing",             6, 0x0406, nullptr,            5,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Adobe Dynamic Media Group",  7, 0x0407, nullptr,           57,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Adobe PDF documents",        8, 0x0408, nullptr,            3,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Adobe Photoshop",            9, 0x0409, nullptr,           14,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Camera Raw Schema",         10, 0x040A, nullptr,           41,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Tiff",                      11, 0x040B, nullptr,           25,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Exif",                      12, 0x040C, nullptr,           78,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Additional Exif Properties", 13, 0x040D, nullptr,            2,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Iptc",                      14, 0x040E, nullptr,           14,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "DigiKam Photo Management",  15, 0x040F, nullptr,            1,  0,   0,    0,  0, false},
    {TagFamilyXmp,  "Microsoft Photo",           16, 0x0410, nullptr,            9,  0,   0,    0,  0, false},
};
// clang-format on

struct Totals {
    // The root itself is left out, because the tree walk that is compared with this figure starts
    // at the root's children.
    size_t containers = 0; // below the root: families and groups
    size_t tags = 0;
    size_t enumerated = 0;
    size_t texts = 0;
    size_t heldTexts = 0;
    size_t bindings = 0;
};

// Being constexpr, the sum can be checked by the static_asserts below, so a mistyped row in
// kGroups stops the build before any test runs. The default member initializers of Totals give
// every counter its zero start.
constexpr Totals SumOfGroups()
{
    Totals totals;
    // Four family nodes plus one container per row: 4 + 69 = 73. Groups without tags count too,
    // since they exist as empty containers.
    totals.containers = 4 + std::size(kGroups);
    for (const GroupFigures& group : kGroups) {
        totals.tags += group.tags;
        totals.enumerated += group.enumerated;
        totals.texts += group.texts;
        totals.heldTexts += group.heldTexts;
        totals.bindings += group.bindings;
    }
    return totals;
}

// These totals are written out by hand on purpose of cross-checking: a change to a row of kGroups
// has to be matched here, and a change to tags, enumerated or heldTexts also in the literals at
// the end of WholeTreeCountsAddUpToTheGroupFigures.
static_assert(std::size(kGroups) == 69);
static_assert(SumOfGroups().containers == 73);
static_assert(SumOfGroups().tags == 1457);
static_assert(SumOfGroups().enumerated == 273);
static_assert(SumOfGroups().texts == 2275);
// Made up of 64 + 101 + 26 + 64 from Image, Photo, Gps and Thumbnail, plus 9 from the maker-note
// groups (CanonCS, MinoltaMN, MinoltaNewCS and Nikon3MN with 1 each, PentaxMN with 5).
static_assert(SumOfGroups().heldTexts == 264);
// Photo contributes 10, Iop 1 and Gps 3; no other group has a tag with a formatter.
static_assert(SumOfGroups().bindings == 14);

// The table a maker-note group is built from, or null.
const TagGroupTable* MakerNoteTable(int id)
{
    // The search goes by id alone, which is enough among maker-note tables but not across
    // families. Callers should therefore ask only for groups marked makerNote; id 12 from the Xmp
    // family would wrongly lead to the table with that id here.
    for (const TagGroupTable* table : kExifMakerNoteGroups) {
        if (table->id == id)
            return table;
    }
    return nullptr;
}

// The figures to expect in the tree now: a maker-note group whose table has no rows yet is an
// empty container.
GroupFigures Expected(const GroupFigures& group)
{
    // A copy is changed, so the name, id, key and family stay in force for an empty group. The
    // tests still require its container to exist in the right place with the right key.
    GroupFigures expected = group;
    if (group.makerNote) {
        const TagGroupTable* table = MakerNoteTable(group.id);
        if (table == nullptr || table->rowCount == 0)
            expected.tags = expected.enumerated = expected.texts = expected.heldTexts = expected.bindings = 0;
    }
    return expected;
}

// All group tables in the order the builders replay them.
std::vector<const TagGroupTable*> TablesInBuildOrder()
{
    // The order must match both the tree and kGroups, because EveryNodeIsMadeFromItsRowInOrder
    // pairs table g with group g by index. The maker-note tables sit between the two other Exif
    // lists, which is why MakerNote and the SubImage groups come after SonyMN.
    std::vector<const TagGroupTable*> tables{&kFileMainGroup};
    tables.insert(tables.end(), std::begin(kExifGroupsBeforeMakerNotes), std::end(kExifGroupsBeforeMakerNotes));
    tables.insert(tables.end(), std::begin(kExifMakerNoteGroups), std::end(kExifMakerNoteGroups));
    tables.insert(tables.end(), std::begin(kExifGroupsAfterMakerNotes), std::end(kExifGroupsAfterMakerNotes));
    tables.insert(tables.end(), std::begin(kIptcGroups), std::end(kIptcGroups));
    tables.insert(tables.end(), std::begin(kXmpGroups), std::end(kXmpGroups));
    return tables;
}

// Gives an empty list for null and for anything that is not exactly a container, so callers may
// pass a failed lookup or a tag without checking first. The tree walks rely on this when they ask
// a tag for its children.
std::vector<CTagsRegNode*> ChildrenOf(const CTagsRegNode* node)
{
    std::vector<CTagsRegNode*> children;
    if (node == nullptr || !node->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return children;
    // The cast is unchecked and depends on the exact class test above it.
    const auto* container = static_cast<const CTagsRegNodeContainer*>(node);
    // The loop header has no step of its own: GetNextChild returns the child at pos and moves pos
    // on, until it becomes null after the last one.
    for (POSITION pos = container->GetFirstChildPosition(); pos != nullptr;)
        children.push_back(container->GetNextChild(pos));
    return children;
}

// True as soon as one of the three callbacks is set, so a false result means that the tag has none
// at all.
bool HasCallbacks(const CTagsRegNodeTag* tag)
{
    return tag->GetEditTextCallback() != nullptr || tag->GetParseCallback() != nullptr ||
           tag->GetDisplayTextCallback() != nullptr;
}

// The groups of the tree in order, each with its family.
std::vector<CTagsRegNode*> GroupsOf(const CTagsRegistryServer& registry)
{
    // Flattens the second level of the tree: the families in root order, and within each its
    // groups in child order. This gives the same sequence as kGroups and TablesInBuildOrder, so an
    // index means the same group in all three.
    std::vector<CTagsRegNode*> groups;
    for (CTagsRegNode* family : ChildrenOf(registry.GetRoot())) {
        for (CTagsRegNode* group : ChildrenOf(family))
            groups.push_back(group);
    }
    return groups;
}

class DictionaryBuild : public RegistryFixture {};

TEST_F(DictionaryBuild, RootHoldsTheFourFamiliesInOrder)
{
    struct Family {
        int id;
        const char* name;
        const char* description;
    };
    // Listed in the order of the root's children, which is also the order of their ids.
    const Family families[] = {{1, "File", "File"}, {2, "Exif", "EXIF metadata"}, {3, "Iptc", ""}, {4, "Xmp", ""}};
    const std::vector<CTagsRegNode*> children = ChildrenOf(Registry().GetRoot());
    // An assertion rather than an expectation, because the loop below indexes families by the
    // number of children found.
    ASSERT_EQ(children.size(), std::size(families));
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(children[i]->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)));
        EXPECT_EQ(children[i]->GetId(), families[i].id);
        EXPECT_STREQ(children[i]->GetName(), families[i].name);
        EXPECT_EQ(children[i]->GetDescription(), families[i].description);
        // A family's key is just its id, without any shift: Exif gives 2, whereas its group Image
        // gives 0x0201.
        EXPECT_EQ(Registry().TagKeyFromNode(children[i]), static_cast<TagKey>(families[i].id));
    }
}

TEST_F(DictionaryBuild, GroupsComeInOrderWithTheirIdsKeysAndCounts)
{
    const std::vector<CTagsRegNode*> groups = GroupsOf(Registry());
    ASSERT_EQ(groups.size(), std::size(kGroups));
    for (size_t i = 0; i < groups.size(); ++i) {
        // Goes through Expected, so the test also holds while a maker-note table has no rows yet.
        const GroupFigures expected = Expected(kGroups[i]);
        const CTagsRegNode* group = groups[i];
        SCOPED_TRACE(expected.name);
        EXPECT_TRUE(group->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)));
        EXPECT_EQ(group->GetParent()->GetId(), expected.family);
        EXPECT_EQ(group->GetId(), expected.id);
        EXPECT_STREQ(group->GetName(), expected.name);
        EXPECT_EQ(group->GetTitle(), "");
        EXPECT_EQ(group->GetDescription(), expected.description != nullptr ? expected.description : "");
        EXPECT_EQ(Registry().TagKeyFromNode(group), expected.key);

        // Value-initialised to zeros; just the three counters compared below are filled, and the
        // remaining fields stay unused.
        GroupFigures counted{};
        for (const CTagsRegNode* child : ChildrenOf(group)) {
            // FromNode takes a pointer to non-const and gives null for a node that is not a tag.
            // The const_cast serves that signature; the result is held as const again.
            const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(const_cast<CTagsRegNode*>(child));
            ASSERT_NE(tag, nullptr) << child->GetName();
            ++counted.tags;
            // Enumerated tags are a subset of the tags, so the node has already been counted above
            // and is counted here a second time in its own column.
            if (tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum))) {
                ++counted.enumerated;
                counted.texts += static_cast<const CTagsRegNodeEnum*>(tag)->GetValueCount();
            }
        }
        EXPECT_EQ(counted.tags, expected.tags);
        EXPECT_EQ(counted.enumerated, expected.enumerated);
        // Compared with heldTexts and not with texts, since GetValueCount reports what the
        // registry stores and not what the dictionary could name.
        EXPECT_EQ(counted.texts, expected.heldTexts);
    }
}

TEST_F(DictionaryBuild, WholeTreeCountsAddUpToTheGroupFigures)
{
    Totals expected;
    // Stays true while no group has lost tags to an empty table. A group whose figure is zero
    // anyway, such as MinoltaOldCS, does not clear it, because 0 equals 0.
    bool complete = true;
    for (const GroupFigures& group : kGroups) {
        const GroupFigures figures = Expected(group);
        complete = complete && figures.tags == group.tags;
        expected.tags += figures.tags;
        expected.enumerated += figures.enumerated;
        expected.heldTexts += figures.heldTexts;
        expected.bindings += figures.bindings;
    }
    // Taken from the full sum and not from Expected, because a group without rows still has its
    // container; the number is 73 in either case.
    expected.containers = SumOfGroups().containers;

    Totals counted;
    // An explicit stack replaces recursion. Nodes come off the back, so siblings are visited in
    // reverse, which does not matter for counting.
    std::vector<CTagsRegNode*> pending = ChildrenOf(Registry().GetRoot());
    while (!pending.empty()) {
        CTagsRegNode* node = pending.back();
        pending.pop_back();
        if (node->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer))) {
            ++counted.containers;
            const std::vector<CTagsRegNode*> children = ChildrenOf(node);
            pending.insert(pending.end(), children.begin(), children.end());
        } else if (const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(node)) {
            ++counted.tags;
            if (tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum))) {
                ++counted.enumerated;
                counted.texts += static_cast<const CTagsRegNodeEnum*>(tag)->GetValueCount();
            }
        } else {
            // Records a failure without ending the test, so the walk goes on and names each node
            // of an unforeseen class.
            ADD_FAILURE() << "neither container nor tag: " << node->GetName();
        }
    }
    EXPECT_EQ(counted.containers, expected.containers);
    EXPECT_EQ(counted.tags, expected.tags);
    EXPECT_EQ(counted.enumerated, expected.enumerated);
    EXPECT_EQ(counted.texts, expected.heldTexts);
    // The fixed totals apply only when every maker-note table with expected tags has rows.
    // Otherwise the comparison with the reduced figures above is the whole check.
    if (complete) {
        EXPECT_EQ(counted.tags, 1457u);
        EXPECT_EQ(counted.enumerated, 273u);
        EXPECT_EQ(counted.texts, 264u);
    }
}

TEST_F(DictionaryBuild, EveryNodeIsMadeFromItsRowInOrder)
{
    const std::vector<CTagsRegNode*> groups = GroupsOf(Registry());
    const std::vector<const TagGroupTable*> tables = TablesInBuildOrder();
    // Both lists are indexed with g below, so a different length has to end the test here.
    ASSERT_EQ(groups.size(), tables.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const TagGroupTable& table = *tables[g];
        SCOPED_TRACE(table.name);
        EXPECT_EQ(groups[g]->GetName(), table.name); // the same text, not a copy
        EXPECT_EQ(groups[g]->GetId(), table.id);
        const std::vector<CTagsRegNode*> nodes = ChildrenOf(groups[g]);
        // Guards nodes[r]: exactly one node per row, with nothing dropped, merged or added by the
        // builders.
        ASSERT_EQ(nodes.size(), table.rowCount);
        // Counted from the formats of the rows and compared with the group's figure after the
        // loop, which ties the tables to kGroups.
        size_t bindings = 0;
        for (size_t r = 0; r < table.rowCount; ++r) {
            const TagRow& row = table.rows[r];
            SCOPED_TRACE(row.name);
            const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(nodes[r]);
            ASSERT_NE(tag, nullptr);
            // The presence of a value list decides the class, not its length: a row whose list has
            // count 0 still has to become a CTagsRegNodeEnum.
            EXPECT_TRUE(tag->IsExactClass(row.values != nullptr ? KIV_RUNTIME_CLASS(CTagsRegNodeEnum)
                                                                : KIV_RUNTIME_CLASS(CTagsRegNodeTag)));
            EXPECT_EQ(tag->GetId(), row.id);
            // Like the group name above, this compares pointers: the node has to refer to the
            // row's own text, so the tables must outlive the registry's use of them.
            EXPECT_EQ(tag->GetName(), row.name);
            EXPECT_EQ(tag->GetType(), static_cast<uint32_t>(row.type));
            EXPECT_EQ(tag->GetFlags(), static_cast<uint32_t>(row.flags));
            EXPECT_EQ(tag->GetMin(), row.min);
            EXPECT_EQ(tag->GetMax(), row.max);
            EXPECT_EQ(tag->GetDescription(), row.description != nullptr ? row.description : "");

            // The row stores a format code, and the three callbacks are looked up from it. For
            // TagFormat::None the check below requires that all three are null.
            const TagFormatBinding& binding = GetTagFormatBinding(row.format);
            EXPECT_EQ(tag->GetEditTextCallback(), binding.editText);
            EXPECT_EQ(tag->GetParseCallback(), binding.parse);
            EXPECT_EQ(tag->GetDisplayTextCallback(), binding.displayText);
            if (row.format != TagFormat::None) {
                ++bindings;
            } else {
                EXPECT_FALSE(HasCallbacks(tag));
            }

            if (row.values == nullptr)
                continue;
            // The pairs in the listed order, and each value's text the one listed last for it.
            const auto* enumTag = static_cast<const CTagsRegNodeEnum*>(tag);
            // Duplicate values are not merged, so the count equals the length of the list. The
            // assertion also keeps GetNextValue from being called past the end.
            ASSERT_EQ(enumTag->GetValueCount(), row.values->count);
            POSITION pos = enumTag->GetFirstValuePosition();
            for (size_t v = 0; v < row.values->count; ++v) {
                const TagEnumText& listed = row.values->items[v];
                // Advances pos as well as returning the pair, so it must be called exactly once
                // per pass.
                const CTagsRegNodeEnum::ValuePair& pair = enumTag->GetNextValue(pos);
                EXPECT_EQ(pair.value, listed.value);
                EXPECT_EQ(pair.text, listed.text);
                // Starts with the text of this pair and is replaced by each later pair with the
                // same value. If a list held 1 "a", 2 "b", 1 "c", looking up 1 would have to give
                // "c" on both the first and the third pass, while the stored pairs keep "a" and
                // "c".
                const char* last = listed.text;
                for (size_t w = v + 1; w < row.values->count; ++w) {
                    if (row.values->items[w].value == listed.value)
                        last = row.values->items[w].text;
                }
                CStringA text;
                EXPECT_TRUE(enumTag->LookupText(listed.value, text));
                EXPECT_EQ(text, last);
            }
        }
        // Id and name are compared together because ids repeat between families: id 1 alone would
        // fit Main, Image, Envelope and Dublin Core Schema.
        const GroupFigures* figures = nullptr;
        for (const GroupFigures& group : kGroups) {
            if (group.id == table.id && std::strcmp(group.name, table.name) == 0)
                figures = &group;
        }
        ASSERT_NE(figures, nullptr);
        EXPECT_EQ(bindings, Expected(*figures).bindings);
    }
}

// Every node is found again by its path and by its ids, unless a later sibling has the same name
// (or id), which the index then leads to, or its name holds a "/".
TEST_F(DictionaryBuild, EveryNodeIsFoundByItsPathAndItsIds)
{
    CTagsRegistryServer& registry = Registry();
    size_t checked = 0;
    std::vector<CTagsRegNode*> pending = ChildrenOf(registry.GetRoot());
    while (!pending.empty()) {
        CTagsRegNode* node = pending.back();
        pending.pop_back();
        // Children are queued before the node is checked, so a failed expectation on a parent does
        // not hide its descendants. For a tag the list is empty and the branch ends.
        const std::vector<CTagsRegNode*> children = ChildrenOf(node);
        pending.insert(pending.end(), children.begin(), children.end());

        // Includes the node itself, so byName and byId are both set once the loop below has
        // finished.
        const std::vector<CTagsRegNode*> siblings = ChildrenOf(node->GetParent());
        const CTagsRegNode* byName = nullptr;
        const CTagsRegNode* byId = nullptr;
        // There is no early exit, so the last match wins. With two siblings of the same id, the
        // lookup for either of them has to lead to the second.
        for (const CTagsRegNode* sibling : siblings) {
            if (std::strcmp(sibling->GetName(), node->GetName()) == 0)
                byName = sibling;
            if (sibling->GetId() == node->GetId())
                byId = sibling;
        }
        SCOPED_TRACE(node->GetName());
        CStringA path;
        registry.GetNodePath(path, node);
        // A slash inside a name would be read as a separator between path steps, so such nodes
        // skip the path lookup. Their lookup by ids is still checked below.
        if (std::strchr(node->GetName(), '/') == nullptr) {
            EXPECT_EQ(registry.FindNode(path), byName);
        }

        const TagKey key = registry.TagKeyFromNode(node);
        // The size of the key tells the level, and the first argument of FindNodeByIds is the
        // number of ids that follow. Key 2 asks for (1, 2), 0x0209 for (2, 2, 9) and 0x01010001
        // for (3, 1, 1, 1). A tag with id 0 is still recognised as a tag, because its family and
        // group ids fill the upper half: the smallest such key is 0x01010000.
        const CTagsRegNode* found = key > 0xFFFF
                                        ? registry.FindNodeByIds(3, TagKeyFamily(key), TagKeyGroup(key), TagKeyTag(key))
                                    : key > 0xFF ? registry.FindNodeByIds(2, TagKeyFamily(key), TagKeyGroup(key))
                                                 : registry.FindNodeByIds(1, TagKeyFamily(key));
        EXPECT_EQ(found, byId);
        ++checked;
    }
    // Shows that the walk reached the whole tree, as an early end would otherwise pass unnoticed.
    // With all tables filled the sum is 73 + 1457 = 1530.
    EXPECT_EQ(checked, SumOfGroups().containers + [] {
        size_t tags = 0;
        for (const GroupFigures& group : kGroups)
            tags += Expected(group).tags;
        return tags;
    }());
}

TEST_F(DictionaryBuild, FileFactsAreReadOnlyTagsWithoutDescriptions)
{
    struct Fact {
        int id;
        const char* name;
        KivTypeCode type;
    };
    const Fact facts[] = {
        {1, "FilePath", KivTypeAscii},          {2, "FileName", KivTypeAscii},
        {3, "FileLocation", KivTypeAscii},      {4, "FileExtension", KivTypeAscii},
        {5, "FileSize", KivTypeULong},          {6, "DateCreation", KivTypeSysDateTime},
        {7, "DateLastAccess", KivTypeSysDateTime}, {8, "DateLastWrite", KivTypeSysDateTime},
        {9, "FileOSType", KivTypeAscii},
    };
    // If the path is not found, ChildrenOf returns an empty list and the size assertion below
    // fails, instead of a null pointer being followed.
    const std::vector<CTagsRegNode*> nodes = ChildrenOf(Registry().FindNode("/File/Main"));
    ASSERT_EQ(nodes.size(), std::size(facts));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(nodes[i]);
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeTag)));
        EXPECT_EQ(tag->GetId(), facts[i].id);
        EXPECT_STREQ(tag->GetName(), facts[i].name);
        EXPECT_EQ(tag->GetType(), static_cast<uint32_t>(facts[i].type));
        EXPECT_EQ(tag->GetFlags(), static_cast<uint32_t>(TagFlagReadOnly));
        // Minimum and maximum are both zero for all nine facts, including the numeric FileSize.
        EXPECT_EQ(tag->GetMin(), 0);
        EXPECT_EQ(tag->GetMax(), 0);
        EXPECT_EQ(tag->GetDescription(), "");
        EXPECT_FALSE(HasCallbacks(tag));
    }
    // The key is built from the family in the top byte, the group in the next and the tag id in
    // the low 16 bits: 1, 1 and 1 give 0x01010001.
    EXPECT_EQ(Registry().TagKeyFromPath("/File/Main/FilePath"), 0x01010001u);
    EXPECT_EQ(Registry().TagKeyFromPath("/File/Main/FileOSType"), 0x01010009u);
}

TEST_F(DictionaryBuild, BuildersLeaveTheRootCurrent)
{
    CTagsRegistryServer& registry = Registry();
    // Each builder has to pop as many containers as it pushes; one missing pop would leave a
    // family or group current here.
    EXPECT_EQ(registry.GetCurrentContainer(), registry.GetRoot());
    EXPECT_EQ(registry.PopContainer(), nullptr); // nothing above the root was left pushed
    // A path without a leading slash has to reach the same node as the absolute one while the root
    // is current. Two failed lookups would compare equal as well, so the next line makes sure that
    // the tag really exists.
    EXPECT_EQ(registry.FindNode("Exif/Image/Model"), registry.FindNode("/Exif/Image/Model"));
    EXPECT_NE(registry.FindTag("Exif/Image/Model"), nullptr);
}

TEST_F(DictionaryBuild, GroupsWithoutRowsAreEmptyContainers)
{
    // SubImage3 has no tags in kGroups and is not a maker-note group, so it is expected to stay
    // empty whatever the maker-note tables hold.
    const CTagsRegNode* subImage3 = Registry().FindNode("/Exif/SubImage3");
    ASSERT_NE(subImage3, nullptr);
    EXPECT_TRUE(ChildrenOf(subImage3).empty());
    EXPECT_EQ(Registry().TagKeyFromNode(subImage3), 0x0209u);
    // Two ids address a group: family 4 is Xmp and group 1 its first child.
    const CTagsRegNode* dublinCore = Registry().FindNodeByIds(2, 4, 1);
    ASSERT_NE(dublinCore, nullptr);
    EXPECT_STREQ(dublinCore->GetName(), "Dublin Core Schema");
}

TEST_F(DictionaryBuild, BuildersWithoutARegistryDoNothing)
{
    // Confirms first that the fixture's registry is the live one, so that the null found further
    // down can be put down to the second engine.
    CTagsRegistryServer* live = GetTagsRegistry();
    ASSERT_EQ(live, &Registry());
    {
        // A second engine, destroyed before the builders run: none is live then.
        CTagsRegistryServer other;
    }
    // The fixture's registry still exists at this point but is no longer reachable through
    // GetTagsRegistry. That is why the last check goes through Registry().
    ASSERT_EQ(GetTagsRegistry(), nullptr);
    BuildFileTags();
    BuildExifTags();
    BuildIptcTags();
    BuildXmpTags();
    // Still four families: a builder that had reached this registry again would have added to the
    // root's children.
    EXPECT_EQ(ChildrenOf(Registry().GetRoot()).size(), 4u);
}

} // namespace
} // namespace KIVLib
