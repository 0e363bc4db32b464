/*
 * Makes shell extension objects for COM and counts its own references, deleting itself when the
 * last one is released. The constructor and destructor take and give back a module lock, and
 * LockServer moves the same count, so a host must balance its lock and unlock calls before the
 * module can report that it may be unloaded.
 */
#include "shellext/TessarelClassFactory.h"

#include <new>

#include "shellext/TessarelModule.h"
#include "shellext/TessarelShlExt.h"

CTessarelClassFactory::CTessarelClassFactory()
{
    CTessarelModule::Get().Lock();
}

CTessarelClassFactory::~CTessarelClassFactory()
{
    CTessarelModule::Get().Unlock();
}

HRESULT CTessarelClassFactory::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CTessarelClassFactory::AddRef()
{
    return ++m_refCount;
}

ULONG CTessarelClassFactory::Release()
{
    // The count is kept in a local because m_refCount is gone once the object has deleted itself.
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CTessarelClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    CTessarelShlExt* instance = nullptr;
    try {
        instance = new CTessarelShlExt();
    }
    catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    catch (...) {
        return E_UNEXPECTED;
    }
    // The new object starts with no references. This temporary one makes Release delete it when
    // QueryInterface refuses riid; on success the caller's reference remains.
    instance->AddRef();
    const HRESULT hr = instance->QueryInterface(riid, object);
    instance->Release();
    return hr;
}

HRESULT CTessarelClassFactory::LockServer(BOOL lock)
{
    if (lock)
        CTessarelModule::Get().Lock();
    else
        CTessarelModule::Get().Unlock();
    return S_OK;
}
