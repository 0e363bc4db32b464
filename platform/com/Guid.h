// Stands in for the COM globally unique identifier: GUID, IID and CLSID, their comparison and
// their text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". The text functions take 8-bit text
// here (Windows uses OLECHAR); CLSIDFromString reads the braced form only, never a ProgID.
#pragma once

#include <cstdint>

#include "platform/win32/WinTypes.h"

struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

typedef GUID IID;
typedef GUID CLSID;
typedef CLSID* LPCLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// The text is not a class id.
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);

constexpr bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
constexpr bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}

inline BOOL IsEqualGUID(REFGUID a, REFGUID b)
{
    return a == b ? TRUE : FALSE;
}
inline BOOL IsEqualIID(REFIID a, REFIID b)
{
    return a == b ? TRUE : FALSE;
}
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b)
{
    return a == b ? TRUE : FALSE;
}

// The length of the text form, braces included, without the terminating zero.
constexpr int GUID_STRING_LENGTH = 38;

// Writes the text form with upper-case digits and a terminating zero into text. Answers the
// characters written with the zero (39), or 0 when cchMax is below 39 or text is null (nothing
// is written then).
int StringFromGUID2(REFGUID guid, LPSTR text, int cchMax);

// Reads the text form (digits in either case, braces required, nothing before or after) into
// *clsid. CO_E_CLASSSTRING for any other text, E_INVALIDARG for a null argument; *clsid is left
// as it was on failure.
HRESULT CLSIDFromString(LPCSTR text, LPCLSID clsid);
