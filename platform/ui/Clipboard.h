// Stands in for the clipboard of WinUser.h, for text: one clipboard for the whole process (the
// edits' cut, copy and paste go through it; a test puts text on it to paste). Data is global
// memory (platform/com/HGlobal.h) that the clipboard owns once it is set, freed when the
// clipboard is emptied. CF_TEXT (the system code page) and CF_UNICODETEXT (UTF-16) are each
// made from the other when only one was set, as Windows does. The clipboard is opened by one
// thread at a time. Leaves out other formats, delayed rendering (a null handle), clipboard
// viewers and the clipboard of other processes.
#pragma once

#include "platform/com/HGlobal.h"
#include "platform/ui/Window.h"

constexpr UINT CF_TEXT = 1;         // zero-terminated text in the system code page
constexpr UINT CF_UNICODETEXT = 13; // zero-terminated UTF-16 text

constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418; // the calling thread has not opened it

// Opens the clipboard for the calling thread, the window (may be null) its new owner once it is
// emptied. FALSE with ERROR_ACCESS_DENIED while another thread has it open, or for a window that
// is not live (ERROR_INVALID_WINDOW_HANDLE). Opening it again on the same thread succeeds.
BOOL OpenClipboard(HWND newOwner);
// Closes it; FALSE with ERROR_CLIPBOARD_NOT_OPEN when the calling thread has not opened it.
BOOL CloseClipboard();
// Frees every format on it and makes the opener's window its owner; needs it open.
BOOL EmptyClipboard();
// Puts the global memory block on the clipboard as that format, replacing what the format held;
// the clipboard owns the block from then on. Answers the block; null with
// ERROR_CLIPBOARD_NOT_OPEN, or ERROR_INVALID_PARAMETER for a format other than the two or a null
// block, or ERROR_INVALID_HANDLE for a block that is not live.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The block of that format (the clipboard's: do not free it), made from the other text format
// when needed; null when neither is there, with ERROR_CLIPBOARD_NOT_OPEN when it is not open.
HANDLE GetClipboardData(UINT format);
// Whether the format can be had (without opening the clipboard).
BOOL IsClipboardFormatAvailable(UINT format);
// The window that emptied it last (null for none, or after that window was destroyed).
HWND GetClipboardOwner();
// The number of formats set (a made one is not counted).
int CountClipboardFormats();
