// Test helpers for the ATL layer: a module made the resource instance for a test.
#pragma once

#include "platform/atl/AtlBaseModule.h"
#include "platform/ui/Resources.h"

namespace KivTest {

// The module is the resource instance while the object lives; at its end the resources
// registered under the module are gone and the instance before is back.
class ScopedResourceInstance
{
public:
    explicit ScopedResourceInstance(HINSTANCE module)
        : m_module(module), m_previous(_AtlBaseModule.SetResourceInstance(module))
    {
    }
    ~ScopedResourceInstance()
    {
        UnregisterModuleResources(m_module);
        _AtlBaseModule.SetResourceInstance(m_previous);
    }
    ScopedResourceInstance(const ScopedResourceInstance&) = delete;
    ScopedResourceInstance& operator=(const ScopedResourceInstance&) = delete;

private:
    HINSTANCE m_module;
    HINSTANCE m_previous;
};

} // namespace KivTest
