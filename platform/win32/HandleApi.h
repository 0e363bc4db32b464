// Stands in for the Win32 handle basics: INVALID_HANDLE_VALUE and CloseHandle, for the handles
// of files (CreateFileA) and file mappings (CreateFileMappingA), the only kernel objects here.
#pragma once

#include "platform/win32/WinTypes.h"

// What CreateFileA answers on failure. CreateFileMappingA answers a null handle instead.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// Closes a file or mapping handle. FALSE with ERROR_INVALID_HANDLE for a handle that is not
// open (null, INVALID_HANDLE_VALUE, closed already); FALSE with the error of closing the file
// when the system reports one (the handle is closed all the same). A file stays open while a
// mapping of it or a view of that mapping lives, as on Windows.
BOOL CloseHandle(HANDLE handle);
