// Stands in for ATL's IAtlMemMgr: a source of memory that a container can be given instead of
// the heap. Leaves out Reallocate and GetSize, which nothing here uses.
#pragma once

#include <cstddef>

// Allocate answers at least size bytes aligned for any type, or throws std::bad_alloc; Free takes
// back what Allocate answered of the same manager.
class IAtlMemMgr
{
public:
    virtual void* Allocate(size_t size) = 0;
    virtual void Free(void* p) = 0;

protected:
    ~IAtlMemMgr() = default;
};
