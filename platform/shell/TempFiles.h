// Stands in for GetTempFileNameA: a new, uniquely named empty file in a folder.
#pragma once

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

constexpr DWORD ERROR_BUFFER_OVERFLOW = 111; // the folder's name leaves no room for the file name

// Writes the name folder/PPPuuuu.TMP into tempFileName (a buffer of MAX_PATH bytes): PPP the
// first three characters of prefix (none for null), uuuu a hexadecimal number of 16 bits; a '/'
// is put between the folder and the name unless the folder is empty (the current folder; the
// name then has no folder) or ends in one. With unique 0 the number is chosen so that no file of
// that name exists and the file is created empty and exclusively (O_CREAT | O_EXCL, mode 0600,
// so no other user can read it while it is written); the answer is the number. With unique not
// 0 its low 16 bits make the name, nothing is created and unique is the answer.
// 0 on failure, tempFileName untouched: ERROR_INVALID_PARAMETER for a null folder or buffer,
// ERROR_BUFFER_OVERFLOW when the folder is longer than MAX_PATH - 14 (the name is never cut),
// ERROR_DIRECTORY when the folder does not exist, ERROR_FILE_EXISTS when every number is taken,
// ERROR_ACCESS_DENIED when the folder may not be written, else the system's error.
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName);
