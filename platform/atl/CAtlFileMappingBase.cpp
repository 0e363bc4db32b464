#include "platform/atl/CAtlFileMappingBase.h"

#include "platform/atl/AtlHresult.h"
#include "platform/win32/FileApi.h"

HRESULT CAtlFileMappingBase::MapFile(HANDLE file, SIZE_T mappingSize, ULONGLONG offset, DWORD mappingProtection,
                                     DWORD viewDesiredAccess)
{
    if (m_pData != nullptr || m_hMapping != nullptr)
        return E_UNEXPECTED;
    DWORD high = 0;
    const DWORD low = ::GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && ::GetLastError() != ERROR_SUCCESS)
        return AtlHresultFromLastError();
    const ULONGLONG fileSize = (static_cast<ULONGLONG>(high) << 32) | low;
    if (mappingSize == 0 && offset > fileSize)
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    if (mappingSize != 0 && offset > ~ULONGLONG(0) - mappingSize)
        return HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW);
    // The mapping covers the whole file, or more when the view reaches past its end (which
    // CreateFileMappingA then refuses).
    ULONGLONG objectSize = fileSize;
    if (mappingSize != 0 && offset + mappingSize > objectSize)
        objectSize = offset + mappingSize;
    HANDLE mapping = ::CreateFileMappingA(file, nullptr, mappingProtection, static_cast<DWORD>(objectSize >> 32),
                                          static_cast<DWORD>(objectSize & 0xFFFFFFFFu), nullptr);
    if (mapping == nullptr)
        return AtlHresultFromLastError();
    const ULONGLONG viewSize = mappingSize != 0 ? mappingSize : fileSize - offset;
    void* data = ::MapViewOfFileEx(mapping, viewDesiredAccess, static_cast<DWORD>(offset >> 32),
                                   static_cast<DWORD>(offset & 0xFFFFFFFFu), static_cast<SIZE_T>(viewSize), nullptr);
    if (data == nullptr) {
        const HRESULT hr = AtlHresultFromLastError();
        ::CloseHandle(mapping);
        return hr;
    }
    m_hMapping = mapping;
    m_pData = data;
    m_nMappingSize = static_cast<SIZE_T>(viewSize);
    m_nOffset = offset;
    m_dwViewDesiredAccess = viewDesiredAccess;
    return S_OK;
}

HRESULT CAtlFileMappingBase::Unmap()
{
    HRESULT hr = S_OK;
    if (m_pData != nullptr) {
        if (!::UnmapViewOfFile(m_pData))
            hr = AtlHresultFromLastError();
        m_pData = nullptr;
    }
    if (m_hMapping != nullptr) {
        // A failure to close is reported only if unmapping succeeded, so the first error is kept.
        if (!::CloseHandle(m_hMapping) && SUCCEEDED(hr))
            hr = AtlHresultFromLastError();
        m_hMapping = nullptr;
    }
    m_nMappingSize = 0;
    m_nOffset = 0;
    m_dwViewDesiredAccess = 0;
    return hr;
}
