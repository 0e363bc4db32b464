// A memory manager for tests: heap memory, with the blocks handed out and not yet freed counted.
#pragma once

#include "platform/atl/AtlMemMgr.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace KivTest {

// Freeing a block it did not hand out (or twice) fails the test, and so does a block still live
// when the manager goes.
class CountingMemMgr : public IAtlMemMgr
{
public:
    CountingMemMgr() = default;
    CountingMemMgr(const CountingMemMgr&) = delete;
    CountingMemMgr& operator=(const CountingMemMgr&) = delete;
    ~CountingMemMgr() { EXPECT_TRUE(m_live.empty()) << m_live.size() << " blocks not freed"; }

    void* Allocate(size_t size) override
    {
        void* p = std::malloc(size > 0 ? size : 1);
        m_live.insert(p);
        ++m_allocations;
        return p;
    }
    void Free(void* p) override
    {
        EXPECT_EQ(m_live.erase(p), 1u) << "a block freed that is not live";
        std::free(p);
    }

    size_t Live() const { return m_live.size(); }
    size_t Allocations() const { return m_allocations; }

private:
    std::set<void*> m_live;
    size_t m_allocations = 0;
};

} // namespace KivTest
