/*
 * Exercises a linked list that takes its nodes from blocks, watching element lifetimes, block
 * counts and positions. A position names a node and must stay usable while other nodes are added
 * or removed, and after the list is moved. Removed nodes leave their rooms for reuse, and the
 * blocks go back to the memory manager when the list empties. Walks in both directions compare the
 * contents, so a wrong link either way shows up.
 */
#include "platform/atl/CAtlList.h"
#include "platform/atl/CStringA.h"

#include "support/CountingMemMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// GetNext returns the element at the position and then moves the position on; it becomes null
// after the tail, which ends the loop.
template <typename E>
std::vector<E> Walk(const CAtlList<E>& list)
{
    std::vector<E> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

// Follows the backward links, which a forward walk would not test.
template <typename E>
std::vector<E> WalkBack(const CAtlList<E>& list)
{
    std::vector<E> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.push_back(list.GetPrev(pos));
    return out;
}

// Counts the live copies; a copy of a value marked to fail throws.
struct Tracked
{
    static int live;
    int value;
    explicit Tracked(int v) : value(v) { ++live; }
    Tracked(const Tracked& other) : value(other.value)
    {
        // Throws before counting: no destructor runs for an object whose constructor threw, so
        // counting first would leave the total one too high.
        if (other.value < 0)
            throw std::runtime_error("copy refused");
        ++live;
    }
    ~Tracked() { --live; }
};
int Tracked::live = 0;

TEST(CAtlListTest, ElementsLiveExactlyAsLongAsTheirNodes)
{
    // The counter is static and would otherwise carry over from an earlier run in the same
    // process.
    Tracked::live = 0;
    {
        CAtlList<Tracked> list(10);
        std::vector<POSITION> kept;
        for (int i = 0; i < 25; ++i) // three blocks
            kept.push_back(list.AddTail(Tracked(i)));
        // Removes the even indices 0 to 24, 13 elements, and leaves 12.
        for (int i = 0; i < 25; i += 2)
            list.RemoveAt(kept[i]);
        // Three blocks of ten have 5 unused rooms and 13 freed ones, 18 in all, so the last two of
        // these 20 elements need a fourth block. The list then holds 12 + 20 = 32.
        for (int i = 100; i < 120; ++i) // the freed rooms first, then a new block
            list.AddHead(Tracked(i));
        EXPECT_EQ(Tracked::live, 32);
        EXPECT_EQ(list.GetAt(kept[1]).value, 1);
        EXPECT_EQ(list.GetHead().value, 119);

        const Tracked refused(-1);
        // The copy throws while the node is being made; the node must not stay linked or counted,
        // and the neighbours must keep their places.
        EXPECT_THROW(list.AddTail(refused), std::runtime_error);
        EXPECT_THROW(list.InsertBefore(kept[1], refused), std::runtime_error);
        EXPECT_EQ(list.GetCount(), 32u);
        // The 32 elements and the local value that refuses to be copied.
        EXPECT_EQ(Tracked::live, 33);
        // 24 was removed above with the even ones, so 23 is last.
        EXPECT_EQ(list.GetTail().value, 23);

        list.RemoveAll();
        EXPECT_EQ(Tracked::live, 1);
        list.AddTail(Tracked(7)); // a list emptied takes nodes again
        EXPECT_EQ(list.GetHead().value, 7);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(CAtlListTest, AnElementCanBeMovedIn)
{
    CAtlList<std::unique_ptr<int>> list;
    // A unique_ptr cannot be copied, so this compiles only if AddTail moves its argument into the
    // node.
    const POSITION pos = list.AddTail(std::make_unique<int>(5));
    EXPECT_EQ(*list.GetAt(pos), 5);
}

TEST(CAtlListTest, PositionsStayValidWhileOtherNodesComeAndGo)
{
    CAtlList<int> list(10);
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    const POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    // The nodes added and removed here lie beyond the two kept positions, which must not be
    // disturbed by blocks coming or by rooms being freed.
    for (int i = 100; i < 130; ++i) // enough nodes for several blocks
        list.AddTail(i);
    for (int i = 0; i < 30; ++i)
        list.RemoveTailNoReturn();
    list.RemoveHeadNoReturn();
    EXPECT_EQ(list.GetAt(two), 2);
    EXPECT_EQ(list.GetAt(four), 4);
    list.RemoveAt(list.Find(3));
    list.InsertBefore(four, 33);
    EXPECT_EQ(list.GetAt(two), 2);
    EXPECT_EQ(list.GetAt(four), 4);
    EXPECT_EQ(Walk(list), (std::vector<int>{2, 33, 4}));
    EXPECT_EQ(WalkBack(list), (std::vector<int>{4, 33, 2}));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetHeadPosition(), two);
    EXPECT_EQ(list.GetTailPosition(), four);
}

TEST(CAtlListTest, BlocksComeFromAGivenMemoryManagerAndGoBackToIt)
{
    // Declared outside the block so that it outlives the lists, which give their memory back to it
    // when destroyed.
    KivTest::CountingMemMgr memory;
    {
        CAtlList<CStringA> list(10, &memory);
        for (int i = 0; i < 25; ++i)
            list.AddTail(CStringA('x', 40 + i));
        // 25 nodes at ten a block make three; the strings' own buffers are not counted here.
        EXPECT_EQ(memory.Live(), 3u);
        CAtlList<CStringA> moved(std::move(list)); // the blocks and their manager go along
        while (moved.GetCount() > 1)
            moved.RemoveHeadNoReturn();
        // The last string added had 40 + 24 = 64 characters.
        EXPECT_EQ(moved.GetHead(), CStringA('x', 64));
        EXPECT_EQ(memory.Live(), 3u); // rooms are kept until the list empties
        moved.RemoveHeadNoReturn();
        EXPECT_EQ(memory.Live(), 0u);
        // The emptied list must fetch a new block from the same manager, and its destructor must
        // return it.
        moved.AddTail("again");
    }
    EXPECT_EQ(memory.Live(), 0u);
}

TEST(CAtlListTest, RemovingTheElementJustPassedKeepsTheWalkGoing)
{
    CAtlList<int> list;
    for (int i = 0; i < 10; ++i)
        list.AddTail(i);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        // GetNext has already moved the position past the node when it is removed; removing first
        // would leave the walk reading a node that is gone.
        if (list.GetNext(pos) % 2 == 0)
            list.RemoveAt(here);
    }
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(WalkBack(list), (std::vector<int>{9, 7, 5, 3, 1}));
}

TEST(CAtlListTest, InsertsAtBothEndsAndAroundPositions)
{
    CAtlList<CStringA> list;
    EXPECT_TRUE(list.IsEmpty());
    list.InsertBefore(nullptr, "b"); // null: at the head
    list.InsertAfter(nullptr, "d");  // null: at the tail
    const POSITION a = list.AddHead("a");
    list.InsertAfter(list.Find("b"), "c");
    list.InsertBefore(a, "0");
    // Without an argument a default element is added, here an empty string.
    list.AddTail();
    EXPECT_EQ(Walk(list), (std::vector<CStringA>{"0", "a", "b", "c", "d", ""}));
    EXPECT_EQ(list.GetHead(), "0");
    // GetTail gives a reference, so the assignment changes the element in the list.
    list.GetTail() = "e";
    EXPECT_EQ(list.RemoveTail(), "e");
    EXPECT_EQ(list.RemoveHead(), "0");
    list.SetAt(a, "A");
    EXPECT_EQ(list.GetAt(list.FindIndex(0)), "A");
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), "d");
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.GetCount(), 4u);
}

TEST(CAtlListTest, FindStartsAfterTheGivenPosition)
{
    CAtlList<int> list;
    const POSITION first = list.AddTail(7);
    list.AddTail(1);
    const POSITION second = list.AddTail(7);
    EXPECT_EQ(list.Find(7), first);
    // The search begins behind the given position; starting at it would find the same element
    // again and a find-next loop would never end.
    EXPECT_EQ(list.Find(7, first), second);
    EXPECT_EQ(list.Find(7, second), nullptr);
    EXPECT_EQ(list.Find(2), nullptr);
}

TEST(CAtlListTest, EmptyListsAndNullPositionsThrowInsteadOfCrashing)
{
    CAtlList<int> list;
    EXPECT_THROW(list.GetHead(), std::out_of_range);
    EXPECT_THROW(list.RemoveTail(), std::out_of_range);
    EXPECT_THROW(list.RemoveHeadNoReturn(), std::out_of_range);
    EXPECT_THROW(list.GetAt(nullptr), std::out_of_range);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(pos, nullptr);
    EXPECT_THROW(list.GetNext(pos), std::out_of_range);
    list.AddTail(1);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CAtlListTest, MovingHandsTheNodesAndPositionsOver)
{
    CAtlList<CStringA> a;
    const POSITION x = a.AddTail("x");
    a.AddTail("y");
    CAtlList<CStringA> b(std::move(a));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.GetAt(x), "x");
    CAtlList<CStringA> c;
    c.AddTail("old");
    // The target's old element is dropped, and the nodes arrive in their order.
    c = std::move(b);
    EXPECT_EQ(Walk(c), (std::vector<CStringA>{"x", "y"}));
    EXPECT_EQ(b.GetCount(), 0u);
}

} // namespace
