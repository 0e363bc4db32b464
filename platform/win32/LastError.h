// Stands in for the thread's last Win32 error (GetLastError, SetLastError) and maps the errno
// values of the POSIX calls underneath the stand-ins to Win32 error codes.
#pragma once

#include "platform/win32/WinError.h"
#include "platform/win32/WinTypes.h"

// The calling thread's last error; each thread starts with ERROR_SUCCESS.
DWORD GetLastError();
void SetLastError(DWORD error);

// Not a Windows function: the Win32 error code closest to an errno value, for the stand-ins.
// 0 gives ERROR_SUCCESS; an errno value without a closer match gives ERROR_GEN_FAILURE.
DWORD Win32ErrorFromErrno(int errnoValue);
