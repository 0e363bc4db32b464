// A data object that offers a drop list of fixed paths (CF_HDROP in global memory), as the shell
// hands one to a shell extension; not a Windows class. For hosts and tests.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/com/ObjIdl.h"

class CDropDataObject final : public IDataObject
{
public:
    // A new object holding one reference in *object, answering S_OK. E_INVALIDARG when a path
    // cannot stand in a drop list (empty, or holding a zero byte) or object is null,
    // E_OUTOFMEMORY when memory runs out.
    static HRESULT Create(const std::vector<std::string>& paths, IDataObject** object);

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // CF_HDROP, aspect DVASPECT_CONTENT, index -1, a medium set that includes TYMED_HGLOBAL:
    // a new drop list of the paths in a TYMED_HGLOBAL medium without pUnkForRelease (the caller
    // frees it with ReleaseStgMedium). Else DV_E_FORMATETC, DV_E_DVASPECT, DV_E_LINDEX or
    // DV_E_TYMED; E_INVALIDARG for a null argument.
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override; // E_NOTIMPL
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override; // E_NOTIMPL
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;    // E_NOTIMPL
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;       // E_NOTIMPL
    // The three advise methods answer OLE_E_ADVISENOTSUPPORTED.
    HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT DUnadvise(DWORD connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA** advises) override;

private:
    explicit CDropDataObject(std::vector<std::string> paths);
    ~CDropDataObject() = default;

    std::atomic<ULONG> m_refCount{1};
    std::vector<std::string> m_paths;
};
