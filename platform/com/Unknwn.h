// Stands in for IUnknown, the base of every COM interface: reference counting and the query for
// other interfaces. No apartments, marshalling or aggregation support beyond the signatures.
#pragma once

#include "platform/com/Guid.h"
#include "platform/win32/WinTypes.h"

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown
{
    // S_OK with an added reference in *object when the object has the interface riid;
    // E_NOINTERFACE with *object null when not; E_POINTER when object is null.
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    // Both answer the new reference count (for information only); the last Release destroys
    // the object.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Objects are destroyed by their last Release, never deleted through an interface.
    ~IUnknown() = default;
};
