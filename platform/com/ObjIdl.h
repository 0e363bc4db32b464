// Stands in for IDataObject, the COM interface through which the shell hands over a selection,
// with FORMATETC, STGMEDIUM and ReleaseStgMedium. Only global memory (TYMED_HGLOBAL) is carried;
// the other media, target devices and advise sinks are named in the signatures but left out.
#pragma once

#include "platform/com/HGlobal.h"
#include "platform/com/Unknwn.h"
#include "platform/win32/WinTypes.h"

// {0000010E-0000-0000-C000-000000000046}
inline constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

typedef WORD CLIPFORMAT;

constexpr CLIPFORMAT CF_HDROP = 15; // a drop list: DROPFILES in global memory (Drop.h)

// Media (FORMATETC::tymed, STGMEDIUM::tymed).
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;

constexpr DWORD DVASPECT_CONTENT = 1;

// The data object has no data in that format.
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
// The index (FORMATETC::lindex) is not valid for the data; only -1 is.
constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068u);
// None of the media asked for is offered.
constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
// The aspect asked for is not offered.
constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006Bu);
// The data object takes no advise sinks.
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);

struct DVTARGETDEVICE; // left out: always null here
struct IEnumFORMATETC; // left out
struct IAdviseSink;    // left out
struct IEnumSTATDATA;  // left out

struct FORMATETC
{
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd; // the target device; null for none
    DWORD dwAspect;      // DVASPECT_*
    LONG lindex;         // -1: all of the data
    DWORD tymed;         // the TYMED_* media the caller takes, or-ed
};

struct STGMEDIUM
{
    DWORD tymed; // the TYMED_* medium held
    union {
        HBITMAP hBitmap; // TYMED_GDI (not produced here)
        HGLOBAL hGlobal; // TYMED_HGLOBAL
    };
    // Released instead of freeing the medium, when given; null: the receiver frees it.
    IUnknown* pUnkForRelease;
};

struct IDataObject : IUnknown
{
    // The data in the format and medium of *format into *medium, which the caller then owns and
    // releases with ReleaseStgMedium.
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    // S_OK when GetData with that format would succeed; otherwise its failure code.
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) = 0;
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
    virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT DUnadvise(DWORD connection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** advises) = 0;

protected:
    ~IDataObject() = default;
};

// Releases what the medium holds: pUnkForRelease->Release() when it is given, else the global
// memory of a TYMED_HGLOBAL medium is freed. The medium is left empty (TYMED_NULL, nulls).
// A null medium is ignored.
void ReleaseStgMedium(STGMEDIUM* medium);
