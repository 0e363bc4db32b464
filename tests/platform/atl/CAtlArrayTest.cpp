#include "platform/atl/CAtlArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CAtlArrayTest, GrowsWithZerosAndCopies)
{
    CAtlArray<int> a;
    a.Add(5);
    ASSERT_TRUE(a.SetCount(3));
    EXPECT_EQ(a[0], 5);
    EXPECT_EQ(a[2], 0);
    CAtlArray<int> b;
    b.Copy(a);
    EXPECT_EQ(b.GetCount(), 3u);
    EXPECT_THROW(b.GetAt(3), std::out_of_range);
}

} // namespace
