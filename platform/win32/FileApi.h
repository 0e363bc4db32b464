// Stands in for the Win32 file functions the system calls: CreateFileA, ReadFile, WriteFile,
// DeleteFileA, CreateDirectoryA, GetFileAttributesA, GetFileSize and GetFileTime (CloseHandle:
// HandleApi.h).
// Leaves out asynchronous input and output, security descriptors, template files and the
// FILE_FLAG_* options (accepted, ignored). Every failure sets the thread's last error.
//
// Sharing is enforced among the handles of this process, as Windows does: an open whose access
// another live handle (or a mapping made of it) does not share, or that does not share the
// access of such a handle, fails with ERROR_SHARING_VIOLATION. Other processes are not bound by
// it. A file counts as read-only (FILE_ATTRIBUTE_READONLY) when its owner has no write
// permission; opening such a file for writing and deleting it fail with ERROR_ACCESS_DENIED
// whoever the caller is, as on Windows.
#pragma once

#include "platform/win32/FileTime.h"
#include "platform/win32/HandleApi.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Overlapped.h"
#include "platform/win32/SecurityAttributes.h"
#include "platform/win32/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

// Creation dispositions.
constexpr DWORD CREATE_NEW = 1;        // create; fails with ERROR_FILE_EXISTS when it exists
constexpr DWORD CREATE_ALWAYS = 2;     // create or empty an existing file
constexpr DWORD OPEN_EXISTING = 3;     // open; fails when it does not exist
constexpr DWORD OPEN_ALWAYS = 4;       // open, creating it when it does not exist
constexpr DWORD TRUNCATE_EXISTING = 5; // open and empty; fails when it does not exist

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// Opens or creates the file at fileName; INVALID_HANDLE_VALUE on failure. desiredAccess needs
// GENERIC_READ, GENERIC_WRITE or both (Windows also allows neither, for queries; not here);
// CREATE_ALWAYS and TRUNCATE_EXISTING need GENERIC_WRITE. A folder cannot be opened
// (ERROR_ACCESS_DENIED). Opening never blocks: a FIFO opens at once for reading, and for writing
// only while it has a reader (else ERROR_PIPE_NOT_CONNECTED); later reads and writes wait as
// usual. An existing file is emptied only after the sharing checks have passed, and not at all
// while this process maps it (ERROR_USER_MAPPED_FILE, as Windows). New files get the mode 0666
// less the umask; the attributes argument is ignored. On success the last error is
// ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS found the file there, else ERROR_SUCCESS.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to bytesToRead bytes at the file position into buffer; *bytesRead gets the count,
// which is below bytesToRead only at the end of the file (for a pipe: what one read gave), 0 at
// the end. bytesRead is required and overlapped must be null (else ERROR_INVALID_PARAMETER).
// A handle opened without GENERIC_READ gives ERROR_ACCESS_DENIED.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);

// Writes all bytesToWrite bytes at the file position, writing again after a partial write.
// TRUE only when every byte was written; otherwise FALSE with the error that stopped it
// (ERROR_DISK_FULL when the device is full, ERROR_NO_DATA for a pipe without a reader, which
// raises no SIGPIPE), and *bytesWritten the bytes that did reach the file. bytesWritten is
// required and overlapped must be null (else ERROR_INVALID_PARAMETER).
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped);

// Deletes the file (a symbolic link itself, not its target). Fails with ERROR_ACCESS_DENIED for
// a folder or a read-only file, and with ERROR_SHARING_VIOLATION while a handle of this process
// without FILE_SHARE_DELETE (or a mapping made of it) holds the file.
BOOL DeleteFileA(LPCSTR fileName);
// Makes the folder (mode 0777 less the umask; the attributes are ignored). FALSE with
// ERROR_ALREADY_EXISTS when something of that name exists, ERROR_PATH_NOT_FOUND when its parent
// folder does not.
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES attributes);

// FILE_ATTRIBUTE_DIRECTORY for a folder; FILE_ATTRIBUTE_READONLY for a read-only file;
// FILE_ATTRIBUTE_NORMAL for any other file. INVALID_FILE_ATTRIBUTES on failure.
DWORD GetFileAttributesA(LPCSTR fileName);

// The low 32 bits of the file's size, the high ones in *fileSizeHigh when it is given.
// INVALID_FILE_SIZE on failure; since that is also a valid low part, the last error tells
// (ERROR_SUCCESS after every success).
DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);

// The file's creation, last access and last write times (UTC); any pointer may be null. The
// creation time is zero when the file system does not record it, and so is a time before 1601.
BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime);
