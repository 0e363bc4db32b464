// Stands in for IDispatch, the automation interface that dual interfaces derive from. There is
// no automation here: VARIANT, DISPPARAMS, EXCEPINFO and ITypeInfo are named in the signatures
// only, and no type information can be handed out.
#pragma once

#include "platform/com/Unknwn.h"
#include "platform/win32/WinTypes.h"

// {00020400-0000-0000-C000-000000000046}
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

typedef LONG DISPID;
typedef DWORD LCID;
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;

struct ITypeInfo;  // left out
struct VARIANT;    // left out
struct DISPPARAMS; // left out
struct EXCEPINFO;  // left out

constexpr DISPID DISPID_UNKNOWN = -1;

// riid of GetIDsOfNames or Invoke is not IID_NULL.
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
// Invoke of a member the object does not have.
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
// GetIDsOfNames of a name the object does not know.
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
// GetTypeInfo of an index beyond GetTypeInfoCount.
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);

struct IDispatch : IUnknown
{
    // The number of type-information interfaces the object gives (0 or 1).
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    // The dispatch ids of a member name and its argument names (DISPID_UNKNOWN for each one
    // that is not known).
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};
