/*
 * Turns an atomic counter into handles: 1 gives 0x10010, 2 gives 0x10020.
 */
#include "platform/ui/UserHandles.h"

#include <atomic>

namespace {

std::atomic<uintptr_t> g_nextHandle{1};

} // namespace

uintptr_t AllocateUserHandle()
{
    return 0x10000 + (g_nextHandle.fetch_add(1, std::memory_order_relaxed) << 4);
}
