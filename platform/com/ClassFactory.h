// Stands in for IClassFactory, the class object through which a COM server creates instances.
#pragma once

#include "platform/com/Unknwn.h"

// {00000001-0000-0000-C000-000000000046}
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The class does not support aggregation (CreateInstance with an outer object).
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
// The server has no class object for the class id (DllGetClassObject).
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

struct IClassFactory : IUnknown
{
    // A new object, its interface riid in *object (null on failure). CLASS_E_NOAGGREGATION
    // when outer is not null and the class cannot be aggregated.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
    // TRUE takes a lock on the server (it stays loaded), FALSE gives one back.
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
