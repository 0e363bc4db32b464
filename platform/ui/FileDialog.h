// Stands in for the common open dialog (GetOpenFileNameA with OPENFILENAMEA, and
// CommDlgExtendedError). There is no window system: the dialog goes to a handler that the host
// installs (a terminal host takes the answer from its command line, a test scripts it). Without
// one, every dialog is cancelled. Leaves out the save dialog, hooks, templates, custom filters,
// multiple selection, and the change of the current folder (the folder never changes here).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/WinTypes.h"

constexpr DWORD OFN_READONLY = 0x00000001;        // out: the read-only box was ticked (never here)
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002; // save dialogs only; no effect on open
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800; // the chosen file's folder must exist
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000; // the chosen file must exist (implies the above)
constexpr DWORD OFN_EXPLORER = 0x00080000;

// CommDlgExtendedError codes.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;     // lStructSize is not sizeof(OPENFILENAMEA)
constexpr DWORD CDERR_INITIALIZATION = 0x0002; // no file buffer (lpstrFile, nMaxFile)
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003; // the chosen path does not fit lpstrFile

struct OPENFILENAMEA
{
    DWORD lStructSize; // sizeof(OPENFILENAMEA)
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;      // pairs of description and pattern, each ending in a zero, then a zero
    LPSTR lpstrCustomFilter; // left out
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;   // the pair shown first, from 1
    LPSTR lpstrFile;      // in: the initial name; out: the full path chosen
    DWORD nMaxFile;       // lpstrFile's size in bytes
    LPSTR lpstrFileTitle; // out, when given: the chosen file's name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;   // the dialog's title; null for the default
    DWORD Flags;         // OFN_*
    WORD nFileOffset;    // out: where the name starts in lpstrFile
    WORD nFileExtension; // out: where the extension starts (after its dot); at the end if none
    LPCSTR lpstrDefExt;  // appended (its first three characters) to a name without extension
    LPARAM lCustData;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// Answers an open dialog: true with the path the user confirmed in path, false for cancel.
// The dialog as the caller set it up is in dialog.
typedef std::function<bool(const OPENFILENAMEA& dialog, std::string& path)> OpenFileNameHandler;

// Installs the handler for every thread of the process (an empty one restores the default,
// which cancels) and answers the one it replaces.
OpenFileNameHandler SetOpenFileNameHandler(OpenFileNameHandler handler);

// Runs the dialog through the handler. On confirmation: a relative answer is taken from the
// current folder; a name without extension gets lpstrDefExt; the full path is copied whole into
// lpstrFile (never cut: a path that does not fit fails with FNERR_BUFFERTOOSMALL, the size
// needed in lpstrFile's first two bytes, as on Windows), nFileOffset, nFileExtension and
// lpstrFileTitle (left empty when too small) are set, and the answer is TRUE. With
// OFN_FILEMUSTEXIST (or OFN_PATHMUSTEXIST) an answer naming no file (or no folder) shows
// "File not found." through MessageBoxA and counts as cancelled. Cancelled: FALSE with
// CommDlgExtendedError 0. Other failures: FALSE with a nonzero CommDlgExtendedError.
BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog);

// The error of the calling thread's last dialog; 0 when it was confirmed or cancelled.
DWORD CommDlgExtendedError();

// Not a Windows function: path as the dialog takes it, with the first three characters of
// lpstrDefExt added when its name has no extension. For handlers that check an answer.
std::string FileDialogWithDefaultExtension(const OPENFILENAMEA& dialog, const std::string& path);

// Not a Windows function: the (description, pattern) pairs of a filter list; a description
// without its pattern at the end is dropped. For handlers and tests.
std::vector<std::pair<std::string, std::string>> FileDialogFilterPairs(LPCSTR filter);
