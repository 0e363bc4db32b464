// The registry engine on small trees of its own: the root, the builder stack, node records,
// duplicate names and ids, aliases, exact names, key layout and the process-wide engine.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/registry/TagsRegArena.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "support/CountingMemMgr.h"
#include "support/kivlib/TypeCodeOutput.h"

namespace KIVLib {
namespace {

// Builds small trees by hand and checks how the engine adds, finds and frees nodes. New nodes go
// under the current container, which the push, pop and set calls move, and relative paths start
// there as well. Names, ids and paths are then looked up in the tree, with aliases passing a walk
// on to their targets, and keys and node paths are made from a node and its ancestors. An engine
// answers as the process-wide one from its construction, so the tests keep theirs in local scopes.
// Two tests look at where node memory comes from and when it is given back.
TEST(TagsRegistryServer, NewRegistryHoldsOnlyTheRoot)
{
    CTagsRegistryServer registry;
    CTagsRegNode* root = registry.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeContainer)));
    EXPECT_STREQ(root->GetName(), "dbroot");
    // As an unsigned 32-bit key, -1 is 0xFFFFFFFF. That keeps the root apart from 0, the key for
    // no node.
    EXPECT_EQ(root->GetId(), -1);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(root->GetDescription(), "");
    EXPECT_EQ(static_cast<CTagsRegNodeContainer*>(root)->GetChildCount(), 0u);
    EXPECT_EQ(registry.GetCurrentContainer(), root);
    EXPECT_EQ(registry.FindNode("/"), root);
    EXPECT_EQ(registry.FindNode("."), root);
    EXPECT_EQ(registry.TagKeyFromPath("/"), 0xFFFFFFFFu);
    CStringA path;
    registry.GetNodePath(path, root);
    EXPECT_EQ(path, "/dbroot");
}

// The engine built last is the one answered. There is no stack of engines behind it.
TEST(TagsRegistryServer, GetTagsRegistryAnswersTheLiveEngine)
{
    // Holds only if no engine from an earlier test is still alive in this process.
    EXPECT_EQ(GetTagsRegistry(), nullptr);
    {
        CTagsRegistryServer first;
        EXPECT_EQ(GetTagsRegistry(), &first);
        auto second = std::make_unique<CTagsRegistryServer>();
        EXPECT_EQ(GetTagsRegistry(), second.get());
        // Destroying the second engine clears the process-wide pointer. The first is still alive
        // at this point but is not put back.
        second.reset();
        EXPECT_EQ(GetTagsRegistry(), nullptr);
    }
    EXPECT_EQ(GetTagsRegistry(), nullptr);
}

// The records are compared by address, so the base links must lead to the very records of the
// parent classes. An enumerated tag has the tag class as its base, which is what lets it pass as a
// tag.
TEST(TagsRegistryServer, NodeClassesCarryTheirRecords)
{
    struct Case
    {
        const CKivRuntimeClass* record;
        const char* name;
        const CKivRuntimeClass* base;
    };
    const Case cases[] = {
        {KIV_RUNTIME_CLASS(CTagsRegNode), "KIVLib::CTagsRegNode", KIV_RUNTIME_CLASS(CKivRefCounted)},
        {KIV_RUNTIME_CLASS(CTagsRegNodeAlias), "KIVLib::CTagsRegNodeAlias", KIV_RUNTIME_CLASS(CTagsRegNode)},
        {KIV_RUNTIME_CLASS(CTagsRegNodeContainer), "KIVLib::CTagsRegNodeContainer", KIV_RUNTIME_CLASS(CTagsRegNode)},
        {KIV_RUNTIME_CLASS(CTagsRegNodeTag), "KIVLib::CTagsRegNodeTag", KIV_RUNTIME_CLASS(CTagsRegNode)},
        {KIV_RUNTIME_CLASS(CTagsRegNodeEnum), "KIVLib::CTagsRegNodeEnum", KIV_RUNTIME_CLASS(CTagsRegNodeTag)},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.record->m_pszName, c.name);
        EXPECT_EQ(c.record->m_pBaseClass, c.base) << c.name;
    }

    // The records alone say nothing about live objects, so one node of each class made by the
    // builder calls is asked for its own record.
    CTagsRegistryServer registry;
    CTagsRegNodeTag* tag = registry.AddTag(1, "Tag", KivTypeByte, 0, 0, 0, nullptr);
    CTagsRegNodeEnum* enumTag = registry.AddEnumTag(2, "Enum", KivTypeByte, 0, 0, 0, nullptr);
    CTagsRegNodeContainer* container = registry.AddContainer(3, "Container", nullptr);
    CTagsRegNodeAlias* alias = registry.AddAlias(4, "Alias", tag, nullptr);
    EXPECT_EQ(tag->GetRuntimeClass(), KIV_RUNTIME_CLASS(CTagsRegNodeTag));
    EXPECT_EQ(enumTag->GetRuntimeClass(), KIV_RUNTIME_CLASS(CTagsRegNodeEnum));
    EXPECT_EQ(container->GetRuntimeClass(), KIV_RUNTIME_CLASS(CTagsRegNodeContainer));
    EXPECT_EQ(alias->GetRuntimeClass(), KIV_RUNTIME_CLASS(CTagsRegNodeAlias));
}

TEST(TagsRegistryServer, AddedNodesKeepTheirFieldsAndTheNamePointer)
{
    CTagsRegistryServer registry;
    // The node keeps the pointer and not the text, so a name has to live at least as long as the
    // node. A static array does.
    static const char kName[] = "Model";
    // A writable buffer, so that the text can be changed after the call to show that the node has
    // its own copy.
    char description[] = "Camera model";
    CTagsRegNodeTag* tag =
        registry.AddTag(0x110, kName, KivTypeAscii, TagFlagReadOnly | TagFlagInternal, 3, -7, description);
    std::strcpy(description, "changed");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetName(), kName);                 // kept, not copied
    EXPECT_EQ(tag->GetDescription(), "Camera model"); // copied
    EXPECT_EQ(tag->GetTitle(), "");
    EXPECT_EQ(tag->GetParent(), registry.GetRoot());
    EXPECT_EQ(tag->GetId(), 0x110);
    EXPECT_EQ(tag->GetType(), KivTypeAscii);
    EXPECT_EQ(tag->GetFlags(), 12u);
    // Minimum 3 and maximum -7 contradict each other and are stored as given: the builder does not
    // compare them.
    EXPECT_EQ(tag->GetMin(), 3);
    EXPECT_EQ(tag->GetMax(), -7);
    EXPECT_EQ(tag->GetEditTextCallback(), nullptr);
    EXPECT_EQ(tag->GetParseCallback(), nullptr);
    EXPECT_EQ(tag->GetDisplayTextCallback(), nullptr);
    // A null name turns into an empty one, so GetName can be read as text without a null check.
    // The std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(registry.AddTag(1, nullptr, KivTypeByte, 0, 0, 0, nullptr)->GetName(), std::string(""));
}

TEST(TagsRegistryServer, DuplicateNamesAndIdsStayListedAndTheLaterOneIsFound)
{
    CTagsRegistryServer registry;
    CTagsRegNodeContainer* group = registry.AddContainer(1, "Group", nullptr);
    registry.PushContainer(group);
    CTagsRegNode* firstA = registry.AddTag(1, "A", KivTypeByte, 0, 0, 0, nullptr);
    CTagsRegNode* secondA = registry.AddTag(2, "A", KivTypeByte, 0, 0, 0, nullptr);
    // Id 1 now belongs to firstA and to this node, and the name "A" to firstA and secondA. The
    // later node wins each time, so firstA is found neither by name nor by id and only the child
    // list still leads to it.
    CTagsRegNode* laterOne = registry.AddEnumTag(1, "B", KivTypeByte, 0, 0, 0, nullptr);

    ASSERT_EQ(group->GetChildCount(), 3u);
    // GetNextChild returns the child at pos and moves pos on; pos is null after the last child.
    POSITION pos = group->GetFirstChildPosition();
    EXPECT_EQ(group->GetNextChild(pos), firstA);
    EXPECT_EQ(group->GetNextChild(pos), secondA);
    EXPECT_EQ(group->GetNextChild(pos), laterOne);
    EXPECT_EQ(pos, nullptr);

    EXPECT_EQ(group->FindChild("A"), secondA);
    EXPECT_EQ(group->FindChildById(1), laterOne);
    EXPECT_EQ(group->FindChildById(2), secondA);
    EXPECT_EQ(group->FindChild("B"), laterOne);
    EXPECT_EQ(registry.FindNode("/Group/A"), secondA);
    EXPECT_EQ(registry.FindNode("/1/1"), laterOne);
}

// Names are compared as they stand, with no trimming and no folding of case, so "Name", "Name "
// and "Name" with a tab are three separate children.
TEST(TagsRegistryServer, ChildNamesMatchExactly)
{
    CTagsRegistryServer registry;
    CTagsRegNodeContainer* root = static_cast<CTagsRegNodeContainer*>(registry.GetRoot());
    CTagsRegNode* plain = registry.AddContainer(1, "Name", nullptr);
    CTagsRegNode* blank = registry.AddContainer(2, "Name ", nullptr);
    CTagsRegNode* tab = registry.AddContainer(3, "Name\t", nullptr);
    CTagsRegNode* slash = registry.AddContainer(4, "A/B", nullptr);
    EXPECT_EQ(root->FindChild("Name"), plain);
    EXPECT_EQ(root->FindChild("Name "), blank);
    EXPECT_EQ(root->FindChild("Name\t"), tab);
    EXPECT_EQ(root->FindChild("name"), nullptr);
    EXPECT_EQ(root->FindChild("Name  "), nullptr);
    // "." names the container itself, while ".." has nothing to name above the root.
    EXPECT_EQ(root->FindChild("."), root);
    EXPECT_EQ(root->FindChild(".."), nullptr);
    EXPECT_EQ(registry.FindNode("/Name "), blank);
    EXPECT_EQ(registry.FindNode("/Name\t"), tab);
    // A "/" in a name splits the path: the node is reached by its id only.
    EXPECT_EQ(root->FindChild("A/B"), slash);
    EXPECT_EQ(registry.FindNode("/A/B"), nullptr);
    EXPECT_EQ(registry.FindNode("/4"), slash);
}

TEST(TagsRegistryServer, BuilderStackMovesTheCurrentContainer)
{
    CTagsRegistryServer registry;
    CTagsRegNode* root = registry.GetRoot();
    CTagsRegNodeContainer* family = registry.AddContainer(2, "Family", "a family");
    registry.PushContainer(family);
    EXPECT_EQ(registry.GetCurrentContainer(), family);
    CTagsRegNodeContainer* group = registry.AddContainer(3, "Group", nullptr);
    EXPECT_EQ(group->GetParent(), family);
    registry.PushContainer(group);
    CTagsRegNodeTag* tag = registry.AddTag(7, "Tag", KivTypeUShort, 0, 1, 1, nullptr);
    EXPECT_EQ(tag->GetParent(), group);
    // Relative paths start at the current container.
    EXPECT_EQ(registry.FindNode("Tag"), tag);
    // The group is current, so ".." climbs to the family and the rest of the path comes down again
    // to the same tag.
    EXPECT_EQ(registry.FindNode("../Group/Tag"), tag);
    EXPECT_EQ(registry.FindNode("/Family/Group/Tag"), tag);

    // Pop returns the container being left and makes the one beneath it current.
    EXPECT_EQ(registry.PopContainer(), group);
    EXPECT_EQ(registry.PopContainer(), family);
    EXPECT_EQ(registry.GetCurrentContainer(), root);
    // The root stays at the bottom of the stack.
    EXPECT_EQ(registry.PopContainer(), nullptr);
    EXPECT_EQ(registry.GetCurrentContainer(), root);

    // Pushing null is ignored. An add call that was refused returns null, so its result can be
    // pushed without losing the current container.
    registry.PushContainer(nullptr);
    EXPECT_EQ(registry.GetCurrentContainer(), root);
    // This replaces the current container without adding a stack entry, so the pop below finds
    // only the root's entry and returns null.
    registry.SetCurrentContainer(group);
    EXPECT_EQ(registry.GetCurrentContainer(), group);
    EXPECT_EQ(registry.PopContainer(), nullptr); // the stack still holds one entry
    // An absolute path reaches the root whichever container is current.
    registry.SetCurrentContainer(registry.FindNode("/"));
    EXPECT_EQ(registry.GetCurrentContainer(), root);
}

// A tag or an alias may become current, but each add call then returns null. The alias stands for
// the root, which is a container, and is refused all the same: adding does not go through to the
// target.
TEST(TagsRegistryServer, NothingIsAddedUnderANodeThatIsNoContainer)
{
    CTagsRegistryServer registry;
    CTagsRegNodeTag* tag = registry.AddTag(1, "Tag", KivTypeByte, 0, 0, 0, nullptr);
    CTagsRegNodeAlias* alias = registry.AddAlias(2, "Alias", registry.GetRoot(), nullptr);
    for (CTagsRegNode* current : {static_cast<CTagsRegNode*>(tag), static_cast<CTagsRegNode*>(alias)}) {
        registry.PushContainer(current);
        EXPECT_EQ(registry.AddContainer(5, "C", nullptr), nullptr);
        EXPECT_EQ(registry.AddTag(5, "T", KivTypeByte, 0, 0, 0, nullptr), nullptr);
        EXPECT_EQ(registry.AddEnumTag(5, "E", KivTypeByte, 0, 0, 0, nullptr), nullptr);
        EXPECT_EQ(registry.AddAlias(5, "A", tag, nullptr), nullptr);
        // The refused calls leave the stack as it was, so the pop gives back the node pushed in
        // this round.
        EXPECT_EQ(registry.PopContainer(), current);
    }
    // Only the tag and the alias are there; none of the eight refused nodes was attached to the
    // root.
    EXPECT_EQ(static_cast<CTagsRegNodeContainer*>(registry.GetRoot())->GetChildCount(), 2u);
}

TEST(TagsRegistryServer, WalksGoOnAtAnAliasTarget)
{
    CTagsRegistryServer registry;
    CTagsRegNodeContainer* family = registry.AddContainer(2, "Family", nullptr);
    registry.PushContainer(family);
    CTagsRegNodeContainer* group = registry.AddContainer(3, "Group", nullptr);
    registry.PushContainer(group);
    CTagsRegNodeTag* tag = registry.AddTag(7, "Tag", KivTypeByte, 0, 0, 0, nullptr);
    CTagsRegNodeAlias* tagAlias = registry.AddAlias(8, "TagAlias", tag, nullptr);
    // An alias may lack a target. It is found like any other child, but a walk that wants to go
    // past it gives null.
    CTagsRegNodeAlias* emptyAlias = registry.AddAlias(9, "Empty", nullptr, nullptr);
    // Two pops lead back to the root, so the next alias becomes a sibling of Family.
    registry.PopContainer();
    registry.PopContainer();
    CTagsRegNodeAlias* familyAlias = registry.AddAlias(5, "Other", family, "stands for Family");
    EXPECT_EQ(familyAlias->GetTarget(), family);
    EXPECT_EQ(familyAlias->GetDescription(), "stands for Family");

    // "Other" leads to the alias, and as more tokens follow, the walk goes on among Family's
    // children. Ids take the same route: 5 is the alias, 3 the group and 7 the tag.
    EXPECT_EQ(registry.FindNode("/Other/Group/Tag"), tag);
    EXPECT_EQ(registry.FindNode("/5/3/7"), tag);
    EXPECT_EQ(registry.FindNodeByIds(3, 5, 3, 7), tag);
    // A path that ends at an alias names the alias itself; a further token goes to the target.
    EXPECT_EQ(registry.FindNode("/Other"), familyAlias);
    EXPECT_EQ(registry.FindNode("/Family/Group/TagAlias"), tagAlias);
    // "more" moves the walk from the alias to its target. The target is a tag, so the token itself
    // is then ignored like any extra token after a tag.
    EXPECT_EQ(registry.FindNode("/Family/Group/TagAlias/more"), tag);
    EXPECT_EQ(registry.FindNodeByIds(3, 2, 3, 8), tagAlias);
    EXPECT_EQ(registry.FindNodeByIds(4, 2, 3, 8, 1), tag);
    EXPECT_EQ(registry.FindNode("/Family/Group/Empty"), emptyAlias);
    EXPECT_EQ(registry.FindNode("/Family/Group/Empty/x"), nullptr);
    EXPECT_EQ(registry.FindNodeByIds(4, 2, 3, 9, 1), nullptr);
    // An alias is no tag, whatever it stands for.
    EXPECT_EQ(registry.FindTag("/Family/Group/TagAlias"), nullptr);
    EXPECT_EQ(registry.FindTag("/Family/Group/Tag"), tag);
    // FromNode gives null for a node of another class and for null, so its result needs a check
    // before use.
    EXPECT_EQ(CTagsRegNodeTag::FromNode(tagAlias), nullptr);
    EXPECT_EQ(CTagsRegNodeTag::FromNode(family), nullptr);
    EXPECT_EQ(CTagsRegNodeTag::FromNode(nullptr), nullptr);
}

TEST(TagsRegistryServer, DestructionFreesTheTreeEvenWithAnAliasToAnAncestor)
{
    // Declared outside the block so that it outlives the registry. Its count drops from 2 to 1
    // only if the family has really been destroyed, which makes this tag the witness for the whole
    // tree.
    CKivPtr<CTagsRegNode> tag;
    {
        CTagsRegistryServer registry;
        CTagsRegNodeContainer* family = registry.AddContainer(2, "Family", nullptr);
        registry.PushContainer(family);
        tag = registry.AddTag(1, "Tag", KivTypeByte, 0, 0, 0, nullptr);
        // This alias points back up the tree. A counted reference to the target would close a ring
        // from root to family to alias to root, which could keep all of them alive.
        registry.AddAlias(3, "Up", registry.GetRoot(), nullptr);
        registry.AddAlias(4, "Self", family, nullptr);
        EXPECT_EQ(tag->GetRefCount(), 2); // ours and the family's
    }
    // The family, and so the root, is gone: only our reference is left.
    EXPECT_EQ(tag->GetRefCount(), 1);
}

// Nodes of either origin, with their lists and indexes, freed where they came from (a mix-up shows
// as a failed count here or as a sanitizer error).
TEST(TagsRegistryServer, NodesComeFromTheHeapOrAMemoryManagerAndGoBackThere)
{
    // Declared outside the block because the nodes give their memory back to it, and its count is
    // read after they are gone.
    KivTest::CountingMemMgr memory;
    {
        CKivPtr<CTagsRegNodeContainer> heapGroup = new CTagsRegNodeContainer(nullptr, 1, "Group", "a group");
        // The manager is named twice: placement new takes the node's own memory from it, and the
        // constructor is told of it as well. The heap group gets neither.
        CKivPtr<CTagsRegNodeContainer> group =
            new (&memory) CTagsRegNodeContainer(nullptr, 2, "Group", "a group", &memory);
        // Each parent gets one child from the manager and one from the heap, so all four pairings
        // of parent and child are freed at the end of the block.
        for (CTagsRegNodeContainer* parent : {heapGroup.Get(), group.Get()}) {
            CTagsRegNodeEnum* enumTag =
                new (&memory) CTagsRegNodeEnum(parent, 7, "Mode", KivTypeUShort, 0, 1, 1, "a mode", &memory);
            parent->AddChild(enumTag);
            enumTag->AddValue(1, CStringA("one"));
            parent->AddChild(new CTagsRegNodeTag(parent, 8, "Plain", KivTypeByte, 0, 0, 0, "from the heap"));
            CStringA text;
            EXPECT_TRUE(static_cast<CTagsRegNodeEnum*>(parent->FindChildById(7))->LookupText(1, text));
            EXPECT_EQ(text, "one");
            EXPECT_EQ(parent->FindChild("Plain")->GetDescription(), "from the heap");
        }
        // The manager supplied three nodes at least: this group and the two enumerated tags.
        EXPECT_GT(memory.Live(), 2u);
    }
    EXPECT_EQ(memory.Live(), 0u);
}

TEST(TagsRegistryServer, ArenaMemoryIsAlignedAndLastsUntilTheLastFree)
{
    // Nothing here deletes the arena. Detach gives up the creator's hold, and the arena then ends
    // with the last Free.
    CTagsRegArena* arena = CTagsRegArena::Create();
    // Small and large requests, one past a quarter of a heap block, one past a whole one and one
    // past the first block; then enough small ones to fill the first block and go on in the heap's.
    std::vector<size_t> sizes = {1, 24, 100, 16400, 70000, 3u << 20, 8};
    // These 300 rooms add 3,000,000 bytes to the seven sizes above.
    sizes.insert(sizes.end(), 300, 10000);
    std::vector<unsigned char*> rooms;
    for (size_t size : sizes) {
        auto* room = static_cast<unsigned char*>(arena->Allocate(size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(room) % alignof(std::max_align_t), 0u) << size;
        // Each room is filled to its full size with its own number, cut to a byte: room 2 holds 2,
        // and so does room 258. Rooms that overlap spoil each other's bytes.
        std::memset(room, static_cast<int>(rooms.size() & 0xff), size);
        rooms.push_back(room);
    }
    // Checked only after the last Allocate, since a later room is what could overwrite an earlier
    // one. The first and the last byte are enough to catch a neighbour running in from either
    // side.
    for (size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i][0], i & 0xff) << "room " << i << " overwritten by a later room";
        EXPECT_EQ(rooms[i][sizes[i] - 1], i & 0xff) << "room " << i << " overwritten by a later room";
    }
    // Starts at 1 to keep room 0 in use, so that the arena is detached while one room is still
    // out.
    for (size_t i = 1; i < rooms.size(); ++i)
        arena->Free(rooms[i]);
    arena->Detach();
    rooms[0][0] = 42; // still live: the sanitizers would object after the arena's end
    arena->Free(rooms[0]);
}

TEST(TagsRegistryServer, KeysTakeTheLowBitsOfEachLevel)
{
    CTagsRegistryServer registry;
    // The ids are wider than their places in a key, which shows the bits that are kept. The
    // family's own key holds 0x1102 whole, but in the keys of its group and tag only the low byte
    // 02 remains.
    CTagsRegNodeContainer* family = registry.AddContainer(0x1102, "Family", nullptr);
    registry.PushContainer(family);
    CTagsRegNodeContainer* group = registry.AddContainer(0x1203, "Group", nullptr);
    registry.PushContainer(group);
    CTagsRegNodeTag* tag = registry.AddTag(0x12345, "Tag", KivTypeByte, 0, 0, 0, nullptr);
    CTagsRegNodeContainer* deep = registry.AddContainer(4, "Deep", nullptr);
    registry.PushContainer(deep);
    CTagsRegNodeTag* deeper = registry.AddTag(6, "Deeper", KivTypeByte, 0, 0, 0, nullptr);

    EXPECT_EQ(registry.TagKeyFromNode(family), 0x1102u);
    EXPECT_EQ(registry.TagKeyFromNode(group), 0x0203u);
    // 0x02 from the family, 0x03 from the group and 0x2345 from the tag. Bits of a tag id above
    // the low 16 are lost, so 0x12345 and 0x2345 in one group would share this key.
    EXPECT_EQ(registry.TagKeyFromNode(tag), 0x02032345u);
    // Below the third level the key takes the node and its two nearest ancestors.
    EXPECT_EQ(registry.TagKeyFromNode(deeper), 0x03040006u);
    EXPECT_EQ(registry.TagKeyFromNode(registry.GetRoot()), 0xFFFFFFFFu);
    EXPECT_EQ(registry.TagKeyFromNode(nullptr), 0u);

    CStringA path;
    // Family is left out of the text just as it is left out of the key, so this path does not lead
    // from the root back to the node.
    registry.GetNodePath(path, deeper);
    EXPECT_EQ(path, "/Group/Deep/Deeper"); // three levels at most
}

} // namespace
} // namespace KIVLib
