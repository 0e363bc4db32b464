// Stands in for MoveFileA and MoveFileExA: renaming a file (or folder) within one file system.
// Leaves out moves across file systems (Windows copies a file then; here they fail with
// ERROR_NOT_SAME_DEVICE), MOVEFILE_DELAY_UNTIL_REBOOT and the other MOVEFILE_* options.
#pragma once

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1; // an existing file at the new name is replaced
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;     // accepted; moves never copy here
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;    // the folders are flushed before the answer

// Renames existing to newName when nothing is at newName, atomically (nothing that appears at
// newName meanwhile is ever replaced): FALSE with ERROR_ALREADY_EXISTS when something is there.
// As MoveFileExA otherwise.
BOOL MoveFileA(LPCSTR existing, LPCSTR newName);

// With MOVEFILE_REPLACE_EXISTING, rename(2): an existing file at newName is replaced in one step,
// so newName names the old file or the new one at every moment. A read-only file (its owner has
// no write permission, FILE_ATTRIBUTE_READONLY) and a folder at newName are never replaced
// (ERROR_ACCESS_DENIED), as on Windows. Without the flag, as MoveFileA.
// FALSE with ERROR_SHARING_VIOLATION while a handle of this process without FILE_SHARE_DELETE
// (or a mapping made of it) holds existing or the file at newName, as on Windows; with
// ERROR_INVALID_PARAMETER for a null name, ERROR_PATH_NOT_FOUND for an empty one; with
// ERROR_NOT_SAME_DEVICE across file systems; ERROR_FILE_NOT_FOUND for a missing existing,
// ERROR_PATH_NOT_FOUND for a missing folder of newName; else the system's error.
// With MOVEFILE_WRITE_THROUGH, FALSE with the flush's error when a folder of the rename could not
// be flushed: the file is renamed then, but the rename may not survive a system crash.
BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags);

// Flushes the names in a folder to disk, as MOVEFILE_WRITE_THROUGH does for the folders of a
// rename: 0, or the errno of the open or of the fsync; 0 also where the file system cannot flush a
// folder (EINVAL). Not a Windows function.
int FlushFolder(const char* folder);
