// A translation unit of its own, so that no new-expression is compiled beside the free() below.
#include "CountingHeap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> s_live{0};
std::atomic<long> s_failIn{0};

} // namespace

namespace KivTest {

long LiveHeapBlocks()
{
    return s_live.load();
}

void FailHeapAllocation(long n)
{
    s_failIn.store(n);
}

} // namespace KivTest

void* operator new(std::size_t size)
{
    if (s_failIn.load() > 0 && s_failIn.fetch_sub(1) == 1)
        throw std::bad_alloc();
    void* p = std::malloc(size > 0 ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    ++s_live;
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        --s_live;
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
