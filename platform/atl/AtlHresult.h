// Stands in for ATL's conversions of Win32 errors to HRESULTs.
#pragma once

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

inline HRESULT AtlHresultFromWin32(DWORD error)
{
    return HRESULT_FROM_WIN32(error);
}

// The thread's last Win32 error as an HRESULT. Differs from ATL on purpose: a last error of 0
// gives E_FAIL, not S_OK, so a failure whose error was not set is never taken for success.
inline HRESULT AtlHresultFromLastError()
{
    const DWORD error = ::GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}
