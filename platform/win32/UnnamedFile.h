// Files that get their name only once they are complete, for writers that must never leave a
// partial file behind (Linux's O_TMPFILE and linkat); not Windows functions. A process that
// dies before the file is named leaves nothing: the system frees an unnamed file when its last
// handle closes.
#pragma once

#include "platform/win32/HandleApi.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

// A new empty file without a name on the file system of folder ("" is the current folder),
// open for writing (as CreateFileA's GENERIC_WRITE, not shared) with the mode 0666 less the
// umask. INVALID_HANDLE_VALUE when it cannot be made: ERROR_NOT_SUPPORTED where the file
// system (or the system) has no unnamed files, or the process could not name one later;
// ERROR_PATH_NOT_FOUND for a missing folder, ERROR_ACCESS_DENIED for one that may not be
// written, else the system's error. Written with WriteFile and closed with CloseHandle.
HANDLE CreateUnnamedFileA(LPCSTR folder);

// Gives the open unnamed file the name newName, on the file system it was made for, never
// replacing anything: FALSE with ERROR_ALREADY_EXISTS when something is at newName or the file
// has a name already (it was named before, or is no unnamed file); ERROR_INVALID_HANDLE for a
// handle of no open file; ERROR_PATH_NOT_FOUND for a missing folder; ERROR_NOT_SAME_DEVICE for
// a name on another file system; else the system's error. The handle stays open either way.
BOOL NameUnnamedFileA(HANDLE file, LPCSTR newName);
