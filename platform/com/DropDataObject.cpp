#include "platform/com/DropDataObject.h"

#include <new>

#include "platform/com/Drop.h"

HRESULT CDropDataObject::Create(const std::vector<std::string>& paths, IDataObject** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    for (const std::string& path : paths) {
        if (path.empty() || path.find('\0') != std::string::npos)
            return E_INVALIDARG;
    }
    try {
        *object = new CDropDataObject(paths);
    }
    catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

CDropDataObject::CDropDataObject(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

HRESULT CDropDataObject::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CDropDataObject::AddRef()
{
    return ++m_refCount;
}

ULONG CDropDataObject::Release()
{
    // The new count is kept in a local, since the member is gone once the object deletes itself.
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CDropDataObject::QueryGetData(FORMATETC* format)
{
    if (format == nullptr)
        return E_INVALIDARG;
    if (format->cfFormat != CF_HDROP)
        return DV_E_FORMATETC;
    if (format->dwAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (format->lindex != -1)
        return DV_E_LINDEX;
    // tymed is a set of bits: TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5) passes, TYMED_ISTREAM
    // alone does not.
    if ((format->tymed & TYMED_HGLOBAL) == 0)
        return DV_E_TYMED;
    return S_OK;
}

HRESULT CDropDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (medium == nullptr)
        return E_INVALIDARG;
    const HRESULT offered = QueryGetData(format);
    if (FAILED(offered))
        return offered;
    HGLOBAL list = CreateDropFiles(m_paths);
    // Create has already refused the paths that CreateDropFiles rejects, so null here means memory
    // ran out.
    if (list == nullptr)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = list;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT CDropDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT CDropDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*)
{
    return E_NOTIMPL;
}

HRESULT CDropDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT CDropDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC**)
{
    return E_NOTIMPL;
}

HRESULT CDropDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CDropDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CDropDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
