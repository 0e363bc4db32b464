#include "platform/atl/CAtlList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Walk(const CAtlList<int>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

std::vector<int> WalkBack(const CAtlList<int>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.push_back(list.GetPrev(pos));
    return out;
}

TEST(CAtlListTest, PositionsStayValidWhileOtherNodesComeAndGo)
{
    CAtlList<int> list(10);
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    const POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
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
}

} // namespace
