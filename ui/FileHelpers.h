// Helpers of the shell extension's windows that nothing calls at present: a system error's text
// and folder paths. Paths may use "/" (this platform's separator) and "\" alike.
#pragma once

#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

// The system's text of a Win32 error code up to its first carriage return; without one, the
// module's string 140 formatted with the code (the module has none: then empty).
CStringA GetSystemErrorText(DWORD error);

// Removes one trailing "/" or "\".
void RemoveTrailingSlash(CStringA& path);
// RemoveTrailingSlash, then one "/" appended.
void AppendBackslash(CStringA& path);

// Makes every folder of the path that is missing: each leading part that ends before a separator,
// then the whole path unless namesFile (the last part is then a file's name). Answers whether the
// path's folder exists afterwards.
bool CreateDirectories(const CStringA& path, bool namesFile);
