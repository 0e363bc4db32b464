// Stands in for the two path tests of the shell's light-weight utility library that the system
// calls: PathFileExistsA and PathIsDirectoryA. Symbolic links are followed.
#pragma once

#include "platform/win32/WinTypes.h"

// TRUE when a file or folder exists at path; FALSE for null, empty or missing.
BOOL PathFileExistsA(LPCSTR path);

// FILE_ATTRIBUTE_DIRECTORY (a nonzero BOOL, as on Windows) when path names a folder, else FALSE.
BOOL PathIsDirectoryA(LPCSTR path);
