// Stands in for ATL's CAtlFileMappingBase: one view of an open file, with the mapping handle
// it is made from, both owned. Leaves out shared memory, named mappings and CopyFrom.
#pragma once

#include "platform/win32/FileMapping.h"
#include "platform/win32/WinTypes.h"

class CAtlFileMappingBase
{
public:
    CAtlFileMappingBase() = default;
    CAtlFileMappingBase(const CAtlFileMappingBase&) = delete;
    CAtlFileMappingBase& operator=(const CAtlFileMappingBase&) = delete;
    ~CAtlFileMappingBase() { Unmap(); }

    // Maps mappingSize bytes of the file from offset (0: up to the end of the file) with the
    // mapping's protection and the view's access. S_OK, or the HRESULT of the failing call
    // with nothing held: an empty file mapped whole gives ERROR_FILE_INVALID, as on Windows.
    // E_UNEXPECTED while a view is held (ATL asserts).
    HRESULT MapFile(HANDLE file, SIZE_T mappingSize = 0, ULONGLONG offset = 0, DWORD mappingProtection = PAGE_READONLY,
                    DWORD viewDesiredAccess = FILE_MAP_READ);

    // Unmaps the view and closes the mapping handle; S_OK also when nothing is held, else the
    // HRESULT of the first failing call (both are released all the same).
    HRESULT Unmap();

    void* GetData() const { return m_pData; }
    HANDLE GetHandle() const { return m_hMapping; }
    SIZE_T GetMappingSize() const { return m_nMappingSize; }

private:
    void* m_pData = nullptr;
    SIZE_T m_nMappingSize = 0;
    HANDLE m_hMapping = nullptr;
    ULONGLONG m_nOffset = 0;
    DWORD m_dwViewDesiredAccess = 0;
};
