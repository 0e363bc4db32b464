// Stands in for the Win32 error codes that the file, mapping and path stand-ins set (the values
// Windows gives them). Leaves out every other code.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr DWORD NO_ERROR = 0;                       // success
constexpr DWORD ERROR_SUCCESS = 0;                  // success
constexpr DWORD ERROR_INVALID_FUNCTION = 1;         // the operation does not apply
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;           // no file of that name
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;           // a folder of the path is missing
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;      // no file descriptor left
constexpr DWORD ERROR_ACCESS_DENIED = 5;            // no right, a read-only file or a folder
constexpr DWORD ERROR_INVALID_HANDLE = 6;           // not a live handle of the right kind
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;        // no memory or address space
constexpr DWORD ERROR_OUTOFMEMORY = 14;             // out of memory
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;         // a rename across file systems
constexpr DWORD ERROR_WRITE_PROTECT = 19;           // a read-only file system
constexpr DWORD ERROR_WRITE_FAULT = 29;             // a write stored fewer bytes than asked
constexpr DWORD ERROR_GEN_FAILURE = 31;             // any other system failure
constexpr DWORD ERROR_SHARING_VIOLATION = 32;       // another handle's sharing forbids it
constexpr DWORD ERROR_LOCK_VIOLATION = 33;          // locked
constexpr DWORD ERROR_HANDLE_EOF = 38;              // fewer bytes than asked before the end
constexpr DWORD ERROR_NOT_SUPPORTED = 50;           // not supported by this stand-in
constexpr DWORD ERROR_FILE_EXISTS = 80;             // CREATE_NEW of an existing file
constexpr DWORD ERROR_INVALID_PARAMETER = 87;       // a bad argument
constexpr DWORD ERROR_BROKEN_PIPE = 109;            // the other end of a pipe is gone
constexpr DWORD ERROR_DISK_FULL = 112;              // no space left on the device
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;    // the buffer is too small
constexpr DWORD ERROR_INVALID_NAME = 123;           // a malformed name
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;          // the folder is not empty
constexpr DWORD ERROR_BUSY = 170;                   // the resource is in use
constexpr DWORD ERROR_ALREADY_EXISTS = 183;         // the object already exists
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;   // the name is too long
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;         // the file exceeds a size limit
constexpr DWORD ERROR_NO_DATA = 232;                // writing to a pipe whose reader is gone
constexpr DWORD ERROR_PIPE_NOT_CONNECTED = 233;     // a pipe without a process at its other end
constexpr DWORD ERROR_DIRECTORY = 267;              // the name is not a folder
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;       // no text for that message number
constexpr DWORD ERROR_INVALID_ADDRESS = 487;        // not the base of a view, or taken
constexpr DWORD ERROR_ARITHMETIC_OVERFLOW = 534;    // a value does not fit its type
constexpr DWORD ERROR_FILE_INVALID = 1006;          // the file cannot be mapped (empty, not regular)
constexpr DWORD ERROR_IO_DEVICE = 1117;             // an input/output error of the device
constexpr DWORD ERROR_MAPPED_ALIGNMENT = 1132;      // a view offset off the allocation granularity
constexpr DWORD ERROR_USER_MAPPED_FILE = 1224;      // truncating a file that has a mapping
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921; // too many symbolic links
