/*
 * Drives an array of numbers and strings through growing, inserting, removing, appending and
 * moving, and compares its elements with a plain vector after most steps. Several cases pass the
 * array, or a reference into it, as the source of its own change, where storage may move under the
 * value being read. Out-of-range calls must throw and a refused size must leave the array as it
 * was.
 */
#include "platform/atl/CAtlArray.h"
#include "platform/atl/CStringA.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

template <typename E>
std::vector<E> Items(const CAtlArray<E>& a)
{
    return std::vector<E>(a.GetData(), a.GetData() + a.GetCount());
}

TEST(CAtlArrayTest, SetCountGrowsWithZerosAndShrinks)
{
    CAtlArray<uint32_t> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add(5), 0u);
    ASSERT_TRUE(a.SetCount(3));
    EXPECT_EQ(Items(a), (std::vector<uint32_t>{5, 0, 0}));
    ASSERT_TRUE(a.SetCount(1));
    EXPECT_EQ(Items(a), (std::vector<uint32_t>{5}));
    EXPECT_FALSE(a.SetCount(SIZE_MAX)); // cannot be had: false, unchanged
    EXPECT_EQ(a.GetCount(), 1u);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0u);
}

TEST(CAtlArrayTest, InsertAndRemoveShiftTheElements)
{
    CAtlArray<CStringA> a;
    a.Add("b");
    a.Add("d");
    a.InsertAt(0, "a");
    a.InsertAt(2, "c", 2);
    EXPECT_EQ(Items(a), (std::vector<CStringA>{"a", "b", "c", "c", "d"}));
    a.InsertAt(0, a[4]); // an element of the array itself
    // Six elements are held here, so index 6 becomes an empty string and "z" lands at 7.
    a.InsertAt(7, "z");  // past the end: grows with empty elements first
    EXPECT_EQ(Items(a), (std::vector<CStringA>{"d", "a", "b", "c", "c", "d", "", "z"}));
    a.RemoveAt(3, 2);
    a.RemoveAt(0);
    EXPECT_EQ(Items(a), (std::vector<CStringA>{"a", "b", "d", "", "z"}));
    // With five elements left, 4 + 2 = 6 reaches past the end, and the throw must come before
    // anything is removed.
    EXPECT_THROW(a.RemoveAt(4, 2), std::out_of_range);
    EXPECT_THROW(a.RemoveAt(6), std::out_of_range);
    a.RemoveAt(5, 0); // removing nothing at the end is fine
    EXPECT_EQ(a.GetCount(), 5u);
}

TEST(CAtlArrayTest, IndicesOutOfRangeThrow)
{
    CAtlArray<int> a;
    a.Add(1);
    EXPECT_EQ(a.GetAt(0), 1);
    a[0] = 2;
    a.SetAt(0, a[0] + 1);
    EXPECT_EQ(a[0], 3);
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a[1], std::out_of_range);
    EXPECT_THROW(a.SetAt(1, 0), std::out_of_range);
    a.SetAtGrow(3, a[0]);
    EXPECT_EQ(Items(a), (std::vector<int>{3, 0, 0, 3}));
}

TEST(CAtlArrayTest, AppendAndCopyTakeAnotherArraysElements)
{
    CAtlArray<int> a, b;
    a.Add(1);
    a.Add(2);
    b.Add(9);
    // Append answers the index of the first element added, which is the old count.
    EXPECT_EQ(b.Append(a), 1u);
    EXPECT_EQ(Items(b), (std::vector<int>{9, 1, 2}));
    EXPECT_EQ(b.Append(b), 3u); // itself
    EXPECT_EQ(Items(b), (std::vector<int>{9, 1, 2, 9, 1, 2}));
    b.Copy(a);
    EXPECT_EQ(Items(b), (std::vector<int>{1, 2}));
    b.Copy(b);
    EXPECT_EQ(Items(b), (std::vector<int>{1, 2}));
    CAtlArray<int> c(std::move(b));
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2}));
}

} // namespace
