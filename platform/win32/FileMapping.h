// Stands in for the Win32 file mappings: CreateFileMappingA, MapViewOfFileEx and
// UnmapViewOfFile, for mappings of regular files. Leaves out mappings backed by the page file,
// named mappings and growing a file through a mapping larger than it.
#pragma once

#include "platform/win32/HandleApi.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SecurityAttributes.h"
#include "platform/win32/WinTypes.h"

// Page protections of a mapping.
constexpr DWORD PAGE_READONLY = 0x02;  // views may read (FILE_MAP_READ) or copy (FILE_MAP_COPY)
constexpr DWORD PAGE_READWRITE = 0x04; // views may also write through to the file
constexpr DWORD PAGE_WRITECOPY = 0x08; // views read or copy

// Access of a view.
constexpr DWORD FILE_MAP_COPY = 0x0001;  // copy-on-write: writes stay in this process's view
constexpr DWORD FILE_MAP_WRITE = 0x0002; // writes reach the file
constexpr DWORD FILE_MAP_READ = 0x0004;  // read only
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Views start at multiples of this many bytes of the file, as on Windows.
constexpr DWORD ALLOCATION_GRANULARITY = 65536;

// A mapping of the first maximumSizeHigh:maximumSizeLow bytes of the open file (0: all of it).
// Null (not INVALID_HANDLE_VALUE) on failure: ERROR_INVALID_HANDLE for a handle that is not an
// open file; ERROR_ACCESS_DENIED when the file was not opened for the protection's access
// (GENERIC_READ, and GENERIC_WRITE too for PAGE_READWRITE); ERROR_FILE_INVALID for an empty
// file mapped whole and for anything but a regular file; ERROR_NOT_ENOUGH_MEMORY for a size
// above the file's; ERROR_NOT_SUPPORTED for a name. The mapping keeps the file open (and its
// sharing in force) until the mapping handle and all its views are gone.
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protection, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name);

// Maps bytesToMap bytes (0: up to the end of the mapping) from the offset, a multiple of
// ALLOCATION_GRANULARITY (else ERROR_MAPPED_ALIGNMENT). With a baseAddress the view is placed
// exactly there or not at all (ERROR_INVALID_ADDRESS). Null on failure: ERROR_ACCESS_DENIED for
// a range beyond the mapping or FILE_MAP_WRITE of a mapping that is not PAGE_READWRITE,
// ERROR_FILE_INVALID when the file has meanwhile become shorter than the range. The view stays
// valid after the mapping and file handles are closed, until UnmapViewOfFile.
LPVOID MapViewOfFileEx(HANDLE fileMapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                       SIZE_T bytesToMap, LPVOID baseAddress);

// Unmaps the view that begins at baseAddress; FALSE with ERROR_INVALID_ADDRESS for any other
// address.
BOOL UnmapViewOfFile(LPCVOID baseAddress);
