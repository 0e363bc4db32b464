// Stands in for HtmlHelpA of htmlhelp.h: there is no help viewer here, so the file is handed to
// the desktop's opener ("xdg-open", found on PATH), started detached with the path as its one
// argument (never through a shell) and never waited for. Only HH_DISPLAY_INDEX is carried out;
// its data (a keyword to look up in the index) is not passed on.
#pragma once

#include "platform/win32/WinTypes.h"

// HtmlHelpA commands.
constexpr UINT HH_DISPLAY_TOPIC = 0x0000; // a topic of the file (not carried out here)
constexpr UINT HH_DISPLAY_TOC = 0x0001;   // the contents (not carried out here)
constexpr UINT HH_DISPLAY_INDEX = 0x0002; // the index: opens the file

// Opens file (a regular file that can be read) with the desktop's opener and answers a non-null
// handle standing for the viewer's window, which belongs to another program: it names no window
// of this process (IsWindow answers FALSE for it). Null, with the last error set, when file is
// null or empty (ERROR_INVALID_PARAMETER), missing (ERROR_FILE_NOT_FOUND), not a regular file
// (ERROR_DIRECTORY for a folder, else ERROR_FILE_INVALID) or not readable (ERROR_ACCESS_DENIED),
// when the opener cannot be started (ERROR_FILE_NOT_FOUND when there is none on PATH), and for
// another command (ERROR_NOT_SUPPORTED). The caller window is not used.
HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
