// Stands in for FormatMessageA, for the system's texts of the error codes of WinError.h
// (FORMAT_MESSAGE_FROM_SYSTEM): one sentence each, ending in "\r\n" as the system's texts do.
// Leaves out message tables of modules, inserts (the texts have none), allocated buffers and
// languages (every language gets the one text).
#pragma once

#include <cstdarg>

#include "platform/win32/WinError.h"
#include "platform/win32/WinTypes.h"

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// With FORMAT_MESSAGE_FROM_SYSTEM, copies the text of the error code messageId into buffer (size
// bytes, the terminating zero included) and answers its length. 0 with ERROR_MR_MID_NOT_FOUND
// for a code without a text, ERROR_INSUFFICIENT_BUFFER when it does not fit, and
// ERROR_NOT_SUPPORTED without FORMAT_MESSAGE_FROM_SYSTEM. source, languageId and arguments are
// not used.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                     va_list* arguments);
