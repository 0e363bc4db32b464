// The class object of CTessarelShlExt: a new object for each CreateInstance. It holds a module
// lock while it lives.
#pragma once

#include <atomic>

#include "platform/com/ClassFactory.h"

class CTessarelClassFactory final : public IClassFactory
{
public:
    CTessarelClassFactory();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Aggregation is refused (CLASS_E_NOAGGREGATION); E_OUTOFMEMORY when the object cannot be
    // made; E_NOINTERFACE (nothing made) when it lacks riid.
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ~CTessarelClassFactory();

    std::atomic<ULONG> m_refCount{0};
};
