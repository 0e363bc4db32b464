// Stands in for SHFileOperationA, for the one operation the system uses: FO_DELETE of files,
// permanently or (FOF_ALLOWUNDO) to the user's Trash (Trash.h). Leaves out moving, copying and
// renaming (ERROR_NOT_SUPPORTED), folders (refused with ERROR_ACCESS_DENIED), wildcards (a name
// is taken as it is), progress windows, name mappings and the DE_* result codes (the result is a
// Win32 error code). Confirmations and error reports go through MessageBoxA.
#pragma once

#include "platform/win32/WinTypes.h"

typedef WORD FILEOP_FLAGS;

constexpr UINT FO_MOVE = 0x1;
constexpr UINT FO_COPY = 0x2;
constexpr UINT FO_DELETE = 0x3;
constexpr UINT FO_RENAME = 0x4;

constexpr FILEOP_FLAGS FOF_MULTIDESTFILES = 0x0001;
constexpr FILEOP_FLAGS FOF_CONFIRMMOUSE = 0x0002;
constexpr FILEOP_FLAGS FOF_SILENT = 0x0004; // no progress (there is none here anyway)
constexpr FILEOP_FLAGS FOF_RENAMEONCOLLISION = 0x0008;
constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010; // no "delete?" question; the answer is yes
constexpr FILEOP_FLAGS FOF_WANTMAPPINGHANDLE = 0x0020;
constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040; // to the Trash instead of deleting
constexpr FILEOP_FLAGS FOF_FILESONLY = 0x0080;
constexpr FILEOP_FLAGS FOF_SIMPLEPROGRESS = 0x0100;
constexpr FILEOP_FLAGS FOF_NOCONFIRMMKDIR = 0x0200;
constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400; // no message box when a file fails
constexpr FILEOP_FLAGS FOF_NOCOPYSECURITYATTRIBS = 0x0800;
constexpr FILEOP_FLAGS FOF_NORECURSION = 0x1000;

constexpr DWORD ERROR_CANCELLED = 1223; // the user answered no to the confirmation

struct SHFILEOPSTRUCTA
{
    HWND hwnd;                  // owner of the confirmation and error boxes
    UINT wFunc;                 // FO_DELETE
    LPCSTR pFrom;               // the files: each name ends in a zero, the list in a second zero
    LPCSTR pTo;                 // unused by FO_DELETE
    FILEOP_FLAGS fFlags;        // FOF_*
    BOOL fAnyOperationsAborted; // out: TRUE when the user declined
    LPVOID hNameMappings;       // left out: set to null
    LPCSTR lpszProgressTitle;   // unused
};
typedef SHFILEOPSTRUCTA* LPSHFILEOPSTRUCTA;

// Deletes every file of pFrom, in order. Without FOF_NOCONFIRMATION the user is asked first
// (MessageBoxA, yes/no): any answer but IDYES deletes nothing, sets fAnyOperationsAborted and
// answers ERROR_CANCELLED. A read-only file is deleted too (its write permission is given back
// for the deletion, and restored when that fails), as the shell does without confirmation.
// The first file that fails stops the operation (the files before it stay deleted); without
// FOF_NOERRORUI a message box tells which. Answers 0 when every file was deleted, else the Win32
// error of the file that failed (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_SHARING_VIOLATION while this process holds it open without FILE_SHARE_DELETE or maps
// it, ...), ERROR_INVALID_PARAMETER for a null operation, a null or empty list, and
// ERROR_NOT_SUPPORTED for an operation other than FO_DELETE.
int SHFileOperationA(LPSHFILEOPSTRUCTA operation);
