// The registry engine when the heap runs out while it is constructed.
#include <gtest/gtest.h>
#include <new>

#include "CountingHeap.h"
#include "kivlib/registry/TagsRegistryServer.h"

namespace KIVLib {
namespace {

using KivTest::FailHeapAllocation;
using KivTest::LiveHeapBlocks;

// Each allocation of the constructor fails in turn: the failure comes out as bad_alloc, and
// whatever the constructor had taken (its arena, the root) is given back.
TEST(TagsRegistryServerOutOfMemory, EachFailedAllocationOfTheConstructorLeavesNothingBehind)
{
    const long before = LiveHeapBlocks();
    long n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 50) << "the constructor never finished";
        const long live = LiveHeapBlocks();
        FailHeapAllocation(n);
        try {
            CTagsRegistryServer registry;
            FailHeapAllocation(0);
            EXPECT_EQ(GetTagsRegistry(), &registry);
            break; // it needed fewer than n allocations
        }
        catch (const std::bad_alloc&) {
            FailHeapAllocation(0);
            EXPECT_EQ(LiveHeapBlocks(), live) << "blocks left behind when allocation " << n << " failed";
            EXPECT_EQ(GetTagsRegistry(), nullptr);
        }
    }
    EXPECT_GT(n, 1) << "no allocation failed";
    EXPECT_EQ(LiveHeapBlocks(), before);
}

} // namespace
} // namespace KIVLib
