#include "platform/atl/CAtlMap.h"
#include "platform/atl/CStringA.h"

#include <gtest/gtest.h>

namespace {

TEST(CAtlMapTest, SetAtOverwritesTheValueOfAKey)
{
    CAtlMap<CStringA, int> map(17, 0.75f, 0.25f, 2.25f, 10);
    map.SetAt("a", 1);
    map.SetAt("b", 2);
    map.SetAt("a", 3);
    int v = 0;
    EXPECT_EQ(map.GetCount(), 2u);
    ASSERT_TRUE(map.Lookup("a", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(map.Lookup("c", v));
    EXPECT_EQ(v, 3);
}

} // namespace
