// CSimpleArray: copies are independent, look-ups compare with operator==, and bad indexes answer
// FALSE (or throw, for operator[]) instead of touching memory.
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/atl/CSimpleArray.h"

namespace {

// Two of the three keys are equal, which tells the first match from the last. Find answers 0
// rather than 2, and Remove takes out index 0 alone, so the later elements move down and the
// second 0x02010132 ends at index 1.
TEST(CSimpleArray, AddFindRemoveAndCopies)
{
    CSimpleArray<uint32_t> keys;
    EXPECT_EQ(keys.GetSize(), 0);
    EXPECT_EQ(keys.GetData(), nullptr);
    for (uint32_t key : {0x02010132u, 0x0203u, 0x02010132u})
        EXPECT_TRUE(keys.Add(key));
    EXPECT_EQ(keys.Find(0x02010132u), 0);
    EXPECT_EQ(keys.Find(0x0203u), 1);
    EXPECT_EQ(keys.Find(7u), -1);

    // Copied before the first Remove: the copy still holding three elements afterwards shows that
    // the two arrays do not share storage.
    CSimpleArray<uint32_t> copy(keys);
    EXPECT_TRUE(keys.Remove(0x02010132u)); // the first equal element
    EXPECT_EQ(keys.GetSize(), 2);
    EXPECT_EQ(keys[0], 0x0203u);
    EXPECT_EQ(keys[1], 0x02010132u);
    EXPECT_FALSE(keys.Remove(7u));
    EXPECT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy[0], 0x02010132u);

    EXPECT_TRUE(copy.SetAtIndex(2, 5u));
    EXPECT_EQ(copy.GetData()[2], 5u);
    copy.RemoveAll();
    EXPECT_EQ(copy.GetSize(), 0);
}

TEST(CSimpleArray, BadIndexesAreRefused)
{
    CSimpleArray<int> items;
    items.Add(1);
    // With one element, -1 lies below the range, 1 equals the size and 1000 lies far past it. The
    // size and value read after the loop show that the refused calls changed nothing.
    for (int index : {-1, 1, 1000}) {
        EXPECT_FALSE(items.RemoveAt(index)) << index;
        EXPECT_FALSE(items.SetAtIndex(index, 9)) << index;
        EXPECT_THROW(items[index], std::out_of_range) << index;
    }
    EXPECT_EQ(items.GetSize(), 1);
    EXPECT_EQ(items[0], 1);
    EXPECT_TRUE(items.RemoveAt(0));
    EXPECT_EQ(items.GetSize(), 0);
}

} // namespace
