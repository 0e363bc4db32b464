// Stands in for ATL's CAtlFile: an owned Win32 file handle with HRESULT-returning operations.
// Leaves out locking, flushing, seeking and the transacted forms. Not copyable (ATL's copy
// moves the handle; here that is the move constructor).
#pragma once

#include "platform/win32/FileApi.h"
#include "platform/win32/WinTypes.h"

class CAtlFile
{
public:
    CAtlFile() = default;
    explicit CAtlFile(HANDLE handle) : m_h(handle) {} // takes ownership
    CAtlFile(CAtlFile&& other) noexcept : m_h(other.Detach()) {}
    CAtlFile& operator=(CAtlFile&&) = delete;
    CAtlFile(const CAtlFile&) = delete;
    CAtlFile& operator=(const CAtlFile&) = delete;
    ~CAtlFile() { Close(); }

    // CreateFileA with these arguments; S_OK or the HRESULT of the last error. A handle that
    // is already held is closed first (ATL asserts there is none).
    HRESULT Create(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                   DWORD flagsAndAttributes = FILE_ATTRIBUTE_NORMAL, LPSECURITY_ATTRIBUTES securityAttributes = nullptr,
                   HANDLE templateFile = nullptr);

    // Exactly size bytes: HRESULT_FROM_WIN32(ERROR_HANDLE_EOF) when the file ends before.
    HRESULT Read(LPVOID buffer, DWORD size);
    // Up to size bytes; bytesRead gets the count (0 at the end).
    HRESULT Read(LPVOID buffer, DWORD size, DWORD& bytesRead);

    // Writes all size bytes; S_OK or the HRESULT of the write's error. Differs from ATL on
    // purpose: a write that stores fewer bytes is a failure (ERROR_WRITE_FAULT when the system
    // gave no error). bytesWritten, when given, gets the bytes that reached the file.
    HRESULT Write(LPCVOID buffer, DWORD size, DWORD* bytesWritten = nullptr);

    // The file's size in bytes; size is untouched on failure.
    HRESULT GetSize(ULONGLONG& size) const;

    // Closes the handle when there is one. Differs from ATL (which answers nothing): S_OK, or
    // the HRESULT of the error that closing reported; the handle is gone either way.
    HRESULT Close();

    void Attach(HANDLE handle); // closes the handle held first
    HANDLE Detach();            // gives up ownership; the object then holds none

    operator HANDLE() const { return m_h; } // intended implicit conversion, as in ATL

    HANDLE m_h = nullptr; // the handle, null when none is held (public, as in ATL)
};
