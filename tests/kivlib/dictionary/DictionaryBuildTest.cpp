// The dictionary as the four builders leave it in the registry: families and groups in order with
// their ids, keys and descriptions, every node against the row it was made from and nothing
// beyond the tables' rows, and lookups by path and ids of every node. What the tables hold (their
// rows, counts and texts) is pinned by the tables' own tests.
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
#include "support/kivlib/RegistryFixture.h"
#include "support/kivlib/TypeCodeOutput.h"

namespace KIVLib {
namespace {

// A group table and the family the builders put its group in.
struct BuiltGroup
{
    int family;
    // Points at the dictionary's own table, not a copy; DescriptionOf depends on that, since it
    // recognizes the file group by its address.
    const TagGroupTable* table;
};

// All group tables in the order the builders replay them.
std::vector<BuiltGroup> GroupsInBuildOrder()
{
    // The tests pair entry i of this list with group i of the tree, so the order here has to
    // follow the builders exactly, including the maker notes between the two other Exif lists.
    std::vector<BuiltGroup> groups{{TagFamilyFile, &kFileMainGroup}};
    const auto add = [&groups](int family, const auto& tables) {
        for (const TagGroupTable* table : tables)
            groups.push_back({family, table});
    };
    add(TagFamilyExif, kExifGroupsBeforeMakerNotes);
    add(TagFamilyExif, kExifMakerNoteGroups);
    add(TagFamilyExif, kExifGroupsAfterMakerNotes);
    add(TagFamilyIptc, kIptcGroups);
    add(TagFamilyXmp, kXmpGroups);
    return groups;
}

// The one group description the builders give.
const char* DescriptionOf(const TagGroupTable& table)
{
    return &table == &kFileMainGroup ? "File main info" : "";
}

// The same four figures are taken twice, from the tables by TotalsOfTheTables and from the tree by
// a walk over its nodes, and then compared one by one.
struct Totals
{
    size_t containers = 0; // below the root: families and groups
    size_t tags = 0;
    size_t enumerated = 0;
    size_t texts = 0; // the value texts the enumerated tags hold
};

// What the tree must hold: the four families, a group per table and a tag per row.
Totals TotalsOfTheTables()
{
    Totals totals;
    // Starts with the families, which have no table of their own; the loop adds one container for
    // each group. The root is not counted on either side.
    totals.containers = 4;
    for (const BuiltGroup& group : GroupsInBuildOrder()) {
        ++totals.containers;
        totals.tags += group.table->rowCount;
        for (size_t r = 0; r < group.table->rowCount; ++r) {
            const TagEnumList* values = group.table->rows[r].values;
            // A row is enumerated as soon as it has a list, even an empty one. Such a row adds 1
            // here and 0 to the texts.
            totals.enumerated += values != nullptr ? 1 : 0;
            totals.texts += values != nullptr ? values->count : 0;
        }
    }
    return totals;
}

// A null node or one that is not a container gives an empty list, so the walks below can call this
// on tags too and simply find nothing beneath them.
std::vector<CTagsRegNode*> ChildrenOf(const CTagsRegNode* node)
{
    std::vector<CTagsRegNode*> children;
    // The exact class is what makes the static_cast below valid.
    if (node == nullptr || !node->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return children;
    const auto* container = static_cast<const CTagsRegNodeContainer*>(node);
    // GetNextChild returns the child at pos and moves pos on; a null position ends the list.
    for (POSITION pos = container->GetFirstChildPosition(); pos != nullptr;)
        children.push_back(container->GetNextChild(pos));
    return children;
}

// True if at least one of the three is set, so a false result says that the tag has no callback at
// all.
bool HasCallbacks(const CTagsRegNodeTag* tag)
{
    return tag->GetEditTextCallback() != nullptr || tag->GetParseCallback() != nullptr ||
           tag->GetDisplayTextCallback() != nullptr;
}

// The groups of the tree in order, each with its family.
std::vector<CTagsRegNode*> GroupsOf(const CTagsRegistryServer& registry)
{
    std::vector<CTagsRegNode*> groups;
    for (CTagsRegNode* family : ChildrenOf(registry.GetRoot())) {
        for (CTagsRegNode* group : ChildrenOf(family))
            groups.push_back(group);
    }
    return groups;
}

class DictionaryBuild : public RegistryFixture
{};

TEST_F(DictionaryBuild, RootHoldsTheFourFamiliesInOrder)
{
    struct Family
    {
        int id;
        const char* name;
        const char* description;
    };
    const Family families[] = {{1, "File", "File"}, {2, "Exif", "EXIF metadata"}, {3, "Iptc", ""}, {4, "Xmp", ""}};
    const std::vector<CTagsRegNode*> children = ChildrenOf(Registry().GetRoot());
    // Fatal on purpose: the loop uses the index of a child to read families, which must not run
    // past its end.
    ASSERT_EQ(children.size(), std::size(families));
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(children[i]->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)));
        EXPECT_EQ(children[i]->GetId(), families[i].id);
        EXPECT_STREQ(children[i]->GetName(), families[i].name);
        EXPECT_EQ(children[i]->GetDescription(), families[i].description);
        // A family's key is just its id, with no group or tag part.
        EXPECT_EQ(Registry().TagKeyFromNode(children[i]), static_cast<TagKey>(families[i].id));
    }
}

TEST_F(DictionaryBuild, GroupsComeInBuildOrderWithTheirFamiliesIdsKeysAndDescriptions)
{
    const std::vector<CTagsRegNode*> groups = GroupsOf(Registry());
    const std::vector<BuiltGroup> built = GroupsInBuildOrder();
    ASSERT_EQ(groups.size(), built.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        const TagGroupTable& table = *built[i].table;
        const CTagsRegNode* group = groups[i];
        SCOPED_TRACE(table.name);
        EXPECT_TRUE(group->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)));
        EXPECT_EQ(group->GetParent()->GetId(), built[i].family);
        EXPECT_EQ(group->GetId(), table.id);
        EXPECT_EQ(group->GetName(), table.name); // the same text, not a copy
        EXPECT_EQ(group->GetTitle(), "");
        EXPECT_EQ(group->GetDescription(), DescriptionOf(table));
        // A group's key holds the family above the low byte and the group's id in it: family 2 and
        // group 9 give 0x0209.
        EXPECT_EQ(Registry().TagKeyFromNode(group), static_cast<TagKey>(built[i].family << 8 | table.id));
    }
}

TEST_F(DictionaryBuild, WholeTreeHoldsTheTablesRowsAndNothingElse)
{
    Totals counted;
    // The walk keeps its own stack of nodes still to visit. It starts with the root's children,
    // which leaves the root out of the count, and the order of visits does not matter because only
    // totals are taken.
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
            // Enumerated tags are counted among the tags as well, just as TotalsOfTheTables counts
            // every row first and its list second.
            if (tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum))) {
                ++counted.enumerated;
                counted.texts += static_cast<const CTagsRegNodeEnum*>(tag)->GetValueCount();
            }
        } else {
            ADD_FAILURE() << "neither container nor tag: " << node->GetName();
        }
    }
    const Totals expected = TotalsOfTheTables();
    EXPECT_EQ(counted.containers, expected.containers);
    EXPECT_EQ(counted.tags, expected.tags);
    EXPECT_EQ(counted.enumerated, expected.enumerated);
    EXPECT_EQ(counted.texts, expected.texts);
}

TEST_F(DictionaryBuild, EveryNodeIsMadeFromItsRowInOrder)
{
    const std::vector<CTagsRegNode*> groups = GroupsOf(Registry());
    const std::vector<BuiltGroup> built = GroupsInBuildOrder();
    ASSERT_EQ(groups.size(), built.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const TagGroupTable& table = *built[g].table;
        SCOPED_TRACE(table.name);
        const std::vector<CTagsRegNode*> nodes = ChildrenOf(groups[g]);
        // Fatal, since row r is matched with node r below; one node too few would make the loop
        // read past the end of nodes.
        ASSERT_EQ(nodes.size(), table.rowCount);
        for (size_t r = 0; r < table.rowCount; ++r) {
            const TagRow& row = table.rows[r];
            SCOPED_TRACE(row.name);
            const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(nodes[r]);
            ASSERT_NE(tag, nullptr);
            // The presence of a list decides the class, not its length: a row with an empty list
            // must still become an enumerated node.
            EXPECT_TRUE(tag->IsExactClass(row.values != nullptr ? KIV_RUNTIME_CLASS(CTagsRegNodeEnum)
                                                                : KIV_RUNTIME_CLASS(CTagsRegNodeTag)));
            EXPECT_EQ(tag->GetId(), row.id);
            EXPECT_EQ(tag->GetName(), row.name);
            EXPECT_EQ(tag->GetType(), row.type);
            EXPECT_EQ(tag->GetFlags(), static_cast<uint32_t>(row.flags));
            EXPECT_EQ(tag->GetMin(), row.min);
            EXPECT_EQ(tag->GetMax(), row.max);
            // A row may have a null description; the node then answers with an empty text.
            EXPECT_EQ(tag->GetDescription(), row.description != nullptr ? row.description : "");

            const TagFormatBinding& binding = GetTagFormatBinding(row.format);
            EXPECT_EQ(tag->GetEditTextCallback(), binding.editText);
            EXPECT_EQ(tag->GetParseCallback(), binding.parse);
            EXPECT_EQ(tag->GetDisplayTextCallback(), binding.displayText);
            if (row.format == TagFormat::None) {
                // The three comparisons above would also hold if the binding of None itself
                // carried a callback, so its absence is checked separately.
                EXPECT_FALSE(HasCallbacks(tag));
            }

            if (row.values == nullptr)
                continue;
            // The pairs in the listed order, and each value's text the one listed last for it.
            const auto* enumTag = static_cast<const CTagsRegNodeEnum*>(tag);
            // The counts must agree before the loop, which calls GetNextValue once for each listed
            // pair and does not test pos.
            ASSERT_EQ(enumTag->GetValueCount(), row.values->count);
            POSITION pos = enumTag->GetFirstValuePosition();
            for (size_t v = 0; v < row.values->count; ++v) {
                const TagEnumText& listed = row.values->items[v];
                const CTagsRegNodeEnum::ValuePair& pair = enumTag->GetNextValue(pos);
                EXPECT_EQ(pair.value, listed.value);
                EXPECT_EQ(pair.text, listed.text);
                // For the pairs 1 "A", 2 "B", 1 "C" the enumeration still gives "A" at the first
                // position, but a lookup of 1 must give "C". The inner loop therefore runs to the
                // end and keeps the last match.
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
        const std::vector<CTagsRegNode*> children = ChildrenOf(node);
        pending.insert(pending.end(), children.begin(), children.end());

        // The node is among its own siblings, so both searches find at least the node itself.
        const std::vector<CTagsRegNode*> siblings = ChildrenOf(node->GetParent());
        const CTagsRegNode* byName = nullptr;
        const CTagsRegNode* byId = nullptr;
        // No early exit, so the last match wins. Nikon2MN has two rows with the id and name
        // 0x0002: for both of them the second row is the expected result.
        for (const CTagsRegNode* sibling : siblings) {
            if (std::strcmp(sibling->GetName(), node->GetName()) == 0)
                byName = sibling;
            if (sibling->GetId() == node->GetId())
                byId = sibling;
        }
        SCOPED_TRACE(node->GetName());
        CStringA path;
        registry.GetNodePath(path, node);
        // A slash separates the parts of a path, so a name that contains one cannot be found as a
        // single part. Such a node is still checked by its ids below.
        if (std::strchr(node->GetName(), '/') == nullptr) {
            EXPECT_EQ(registry.FindNode(path), byName);
        }

        const TagKey key = registry.TagKeyFromNode(node);
        // The size of the key tells the node's depth, and the first argument is the number of ids
        // that follow: 0x02 is a family, 0x0209 the group 9 in it, and 0x021A008A the tag 0x008A
        // of group 0x1A in family 2.
        const CTagsRegNode* found = key > 0xFFFF
                                        ? registry.FindNodeByIds(3, TagKeyFamily(key), TagKeyGroup(key), TagKeyTag(key))
                                    : key > 0xFF ? registry.FindNodeByIds(2, TagKeyFamily(key), TagKeyGroup(key))
                                                 : registry.FindNodeByIds(1, TagKeyFamily(key));
        EXPECT_EQ(found, byId);
        ++checked;
    }
    // Shows that the walk reached the whole tree; without it, a tree with missing branches would
    // pass with fewer comparisons.
    EXPECT_EQ(checked, TotalsOfTheTables().containers + TotalsOfTheTables().tags);
}

TEST_F(DictionaryBuild, FileFactsAreReadOnlyTagsWithoutDescriptions)
{
    struct Fact
    {
        int id;
        const char* name;
        KivTypeCode type;
    };
    // clang-format off
    const Fact facts[] = {
        {1, "FilePath", KivTypeAscii},          {2, "FileName", KivTypeAscii},
        {3, "FileLocation", KivTypeAscii},      {4, "FileExtension", KivTypeAscii},
        {5, "FileSize", KivTypeULong},          {6, "DateCreation", KivTypeSysDateTime},
        {7, "DateLastAccess", KivTypeSysDateTime}, {8, "DateLastWrite", KivTypeSysDateTime},
        {9, "FileOSType", KivTypeAscii},
    };
    // clang-format on
    const std::vector<CTagsRegNode*> nodes = ChildrenOf(Registry().FindNode("/File/Main"));
    // Fatal, because facts is read with the index of the node.
    ASSERT_EQ(nodes.size(), std::size(facts));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(nodes[i]);
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeTag)));
        EXPECT_EQ(tag->GetId(), facts[i].id);
        EXPECT_STREQ(tag->GetName(), facts[i].name);
        EXPECT_EQ(tag->GetType(), facts[i].type);
        // Equality, not a bit test: read-only has to be the only flag set.
        EXPECT_EQ(tag->GetFlags(), static_cast<uint32_t>(TagFlagReadOnly));
        EXPECT_EQ(tag->GetMin(), 0);
        EXPECT_EQ(tag->GetMax(), 0);
        EXPECT_EQ(tag->GetDescription(), "");
        EXPECT_FALSE(HasCallbacks(tag));
    }
    // A tag's key has the family in the top byte, the group in the next and the tag's id in the
    // low 16 bits, so family 1, group 1 and tag 9 give 0x01010009.
    EXPECT_EQ(Registry().TagKeyFromPath("/File/Main/FilePath"), 0x01010001u);
    EXPECT_EQ(Registry().TagKeyFromPath("/File/Main/FileOSType"), 0x01010009u);
}

TEST_F(DictionaryBuild, BuildersLeaveTheRootCurrent)
{
    CTagsRegistryServer& registry = Registry();
    EXPECT_EQ(registry.GetCurrentContainer(), registry.GetRoot());
    EXPECT_EQ(registry.PopContainer(), nullptr); // nothing above the root was left pushed
    // A path without a leading slash starts at the current container, so it matches the absolute
    // path only while the root is current.
    EXPECT_EQ(registry.FindNode("Exif/Image/Model"), registry.FindNode("/Exif/Image/Model"));
    // The comparison above would also hold if both lookups found nothing; this rules that out.
    EXPECT_NE(registry.FindTag("Exif/Image/Model"), nullptr);
}

TEST_F(DictionaryBuild, GroupsWithoutRowsAreEmptyContainers)
{
    const CTagsRegNode* subImage3 = Registry().FindNode("/Exif/SubImage3");
    ASSERT_NE(subImage3, nullptr);
    // ChildrenOf also gives an empty list for a tag, so the key of two bytes checked next is what
    // shows that this is a group.
    EXPECT_TRUE(ChildrenOf(subImage3).empty());
    EXPECT_EQ(Registry().TagKeyFromNode(subImage3), 0x0209u);
    // The first argument is the number of ids: family 4, then group 1 in it.
    const CTagsRegNode* dublinCore = Registry().FindNodeByIds(2, 4, 1);
    ASSERT_NE(dublinCore, nullptr);
    EXPECT_STREQ(dublinCore->GetName(), "Dublin Core Schema");
}

TEST_F(DictionaryBuild, BuildersWithoutARegistryDoNothing)
{
    CTagsRegistryServer* live = GetTagsRegistry();
    // The test needs the fixture's engine to be the live one at first, so that the null found
    // below is the work of the second engine.
    ASSERT_EQ(live, &Registry());
    {
        // A second engine, destroyed before the builders run: none is live then.
        CTagsRegistryServer other;
    }
    // Constructing the second engine made it the live one, and its destructor does not bring the
    // fixture's engine back. Registry() still exists but is no longer what the builders get from
    // GetTagsRegistry.
    ASSERT_EQ(GetTagsRegistry(), nullptr);
    BuildFileTags();
    BuildExifTags();
    BuildIptcTags();
    BuildXmpTags();
    // The fixture's tree still has its four families, so the builders neither failed without an
    // engine nor added anything to this one.
    EXPECT_EQ(ChildrenOf(Registry().GetRoot()).size(), 4u);
}

} // namespace
} // namespace KIVLib
