// Stands in for the lock count of ATL's module object (its Lock, Unlock and GetLockCount): one
// count per process. Every live object and class object of the server, and every LockServer(TRUE),
// holds one lock; DllCanUnloadNow answers S_OK only at zero. Safe from any thread.
#pragma once

#include <atomic>

#include "platform/win32/WinTypes.h"

namespace ComModuleDetail {
inline std::atomic<LONG> g_lockCount{0};
}

// Takes a lock; answers the new count.
inline LONG ComModuleLock()
{
    return ++ComModuleDetail::g_lockCount;
}

// Gives a lock back; answers the new count. An unlock without a lock leaves the count at 0.
inline LONG ComModuleUnlock()
{
    LONG count = ComModuleDetail::g_lockCount.load();
    while (count > 0 && !ComModuleDetail::g_lockCount.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? count - 1 : 0;
}

inline LONG ComModuleGetLockCount()
{
    return ComModuleDetail::g_lockCount.load();
}
