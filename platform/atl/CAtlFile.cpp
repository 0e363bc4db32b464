/*
 * Wraps one Win32 file handle, with null in m_h meaning none, and reports failures as HRESULTs.
 * Create and Attach close the handle held before they take another.
 */
#include "platform/atl/CAtlFile.h"

#include "platform/atl/AtlHresult.h"

HRESULT CAtlFile::Create(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                         DWORD flagsAndAttributes, LPSECURITY_ATTRIBUTES securityAttributes, HANDLE templateFile)
{
    // Closing first means that a failed Create leaves no file open.
    Close();
    HANDLE handle = ::CreateFileA(fileName, desiredAccess, shareMode, securityAttributes, creationDisposition,
                                  flagsAndAttributes, templateFile);
    // CreateFileA signals failure with this value, not null, so it must not reach m_h.
    if (handle == INVALID_HANDLE_VALUE)
        return AtlHresultFromLastError();
    m_h = handle;
    return S_OK;
}

HRESULT CAtlFile::Read(LPVOID buffer, DWORD size)
{
    DWORD bytesRead = 0;
    const HRESULT hr = Read(buffer, size, bytesRead);
    if (FAILED(hr))
        return hr;
    // ReadFile succeeds at the end of a file: asking for 100 bytes with 40 left fills 40 and fails
    // here.
    return bytesRead == size ? S_OK : HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
}

HRESULT CAtlFile::Read(LPVOID buffer, DWORD size, DWORD& bytesRead)
{
    DWORD count = 0;
    if (!::ReadFile(m_h, buffer, size, &count, nullptr))
        return AtlHresultFromLastError();
    bytesRead = count;
    return S_OK;
}

HRESULT CAtlFile::Write(LPCVOID buffer, DWORD size, DWORD* bytesWritten)
{
    DWORD count = 0;
    const BOOL ok = ::WriteFile(m_h, buffer, size, &count, nullptr);
    // Set even on failure.
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    if (!ok)
        return AtlHresultFromLastError();
    return count == size ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}

HRESULT CAtlFile::GetSize(ULONGLONG& size) const
{
    DWORD high = 0;
    const DWORD low = ::GetFileSize(m_h, &high);
    // 0xFFFFFFFF is also a possible low half of a real size, so the last error decides.
    if (low == INVALID_FILE_SIZE && ::GetLastError() != ERROR_SUCCESS)
        return AtlHresultFromLastError();
    size = (static_cast<ULONGLONG>(high) << 32) | low;
    return S_OK;
}

HRESULT CAtlFile::Close()
{
    if (m_h == nullptr)
        return S_OK;
    HANDLE handle = m_h;
    // Cleared before closing, so a second Close does nothing even if this one fails.
    m_h = nullptr;
    return ::CloseHandle(handle) ? S_OK : AtlHresultFromLastError();
}

void CAtlFile::Attach(HANDLE handle)
{
    Close();
    m_h = handle;
}

HANDLE CAtlFile::Detach()
{
    // The caller now has to close the handle.
    HANDLE handle = m_h;
    m_h = nullptr;
    return handle;
}
