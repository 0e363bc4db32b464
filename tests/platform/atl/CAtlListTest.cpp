/*
 * Checks CAtlList as a doubly linked list whose POSITION values name nodes. Walk and WalkBack copy
 * the list in both directions, so a comparison of each exposes a broken forward or backward link.
 * The tests hold on to positions while other nodes are added, removed or moved to another list,
 * and then read through them again.
 */
#include "platform/atl/CAtlList.h"
#include "platform/atl/CStringA.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// GetNext returns the element at pos and then advances pos, which becomes null after the tail.
template <typename E>
std::vector<E> Walk(const CAtlList<E>& list)
{
    std::vector<E> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

// Follows the backward links, which Walk does not touch.
template <typename E>
std::vector<E> WalkBack(const CAtlList<E>& list)
{
    std::vector<E> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.push_back(list.GetPrev(pos));
    return out;
}

TEST(CAtlListTest, PositionsStayValidWhileOtherNodesComeAndGo)
{
    // With a block size of 10, the 30 extra nodes below need more than one block.
    CAtlList<int> list(10);
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    const POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    for (int i = 100; i < 130; ++i) // enough nodes for several blocks
        list.AddTail(i);
    for (int i = 0; i < 30; ++i)
        list.RemoveTailNoReturn();
    // Takes away the 1, leaving 2, 3, 4 with two and four still pointing at their nodes.
    list.RemoveHeadNoReturn();
    EXPECT_EQ(list.GetAt(two), 2);
    EXPECT_EQ(list.GetAt(four), 4);
    list.RemoveAt(list.Find(3));
    // The node freed by removing 3 may be reused for 33, which must not disturb its neighbours.
    list.InsertBefore(four, 33);
    EXPECT_EQ(list.GetAt(two), 2);
    EXPECT_EQ(list.GetAt(four), 4);
    EXPECT_EQ(Walk(list), (std::vector<int>{2, 33, 4}));
    EXPECT_EQ(WalkBack(list), (std::vector<int>{4, 33, 2}));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetHeadPosition(), two);
    EXPECT_EQ(list.GetTailPosition(), four);
}

TEST(CAtlListTest, RemovingTheElementJustPassedKeepsTheWalkGoing)
{
    CAtlList<int> list;
    for (int i = 0; i < 10; ++i)
        list.AddTail(i);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The position is saved because GetNext moves pos on. Removal comes after that step, while
        // pos already names the following node; removing first would leave nothing to advance
        // from.
        const POSITION here = pos;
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
    // Find supplies the position, so "c" goes between "b" and "d".
    list.InsertAfter(list.Find("b"), "c");
    list.InsertBefore(a, "0");
    list.AddTail();
    EXPECT_EQ(Walk(list), (std::vector<CStringA>{"0", "a", "b", "c", "d", ""}));
    EXPECT_EQ(list.GetHead(), "0");
    // GetTail returns a reference, so the assignment changes the stored element.
    list.GetTail() = "e";
    EXPECT_EQ(list.RemoveTail(), "e");
    EXPECT_EQ(list.RemoveHead(), "0");
    list.SetAt(a, "A");
    EXPECT_EQ(list.GetAt(list.FindIndex(0)), "A");
    // A, b, c, d remain, so index 3 is the last and index 4 gives null.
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
    // Passing the last hit back continues the search behind it; starting at the hit itself would
    // find it forever.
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
    // GetNext changes its argument, so it needs a variable rather than a literal null.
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
    // This position is taken from a and read through b, so the move must hand over the node itself
    // and not a copy.
    const POSITION x = a.AddTail("x");
    a.AddTail("y");
    CAtlList<CStringA> b(std::move(a));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.GetAt(x), "x");
    CAtlList<CStringA> c;
    // Move assignment must drop the target's former elements, so "old" is absent from the walk
    // below.
    c.AddTail("old");
    c = std::move(b);
    EXPECT_EQ(Walk(c), (std::vector<CStringA>{"x", "y"}));
    EXPECT_EQ(b.GetCount(), 0u);
}

} // namespace
