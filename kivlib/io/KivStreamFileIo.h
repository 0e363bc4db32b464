// A file written (or opened for reading) through a file handle, at the file position.
#pragma once

#include <cstdint>

#include "kivlib/io/KivBaseIo.h"
#include "platform/atl/CAtlFile.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

class CKivStreamFileIo : public CKivBaseIo
{
public:
    // Stores the path unchanged; null counts as empty.
    explicit CKivStreamFileIo(const char* path);
    ~CKivStreamFileIo() override;

    // flags & 2: creates the file for writing, not shared, replacing (emptying) an existing
    // one; otherwise opens an existing file for reading, shared for reading. S_OK or the
    // HRESULT of the Win32 error. A file that this process holds open or mapped without sharing
    // writes (an open image document's file) is refused with ERROR_SHARING_VIOLATION and left
    // as it is. KIV_E_ALREADY_OPEN when open.
    HRESULT Open(int flags) override;
    // Closes the handle when there is one: S_OK, or the HRESULT of the error that closing
    // reported (the last chance for a written file to report a failure).
    HRESULT Close() override;
    bool IsOpen() const override { return m_file.m_h != nullptr; }

    // Writes all n bytes at the file position: S_OK, or the HRESULT of the error that stopped
    // the write (ERROR_DISK_FULL when the device is full, ERROR_INVALID_HANDLE when not open);
    // a partial write is always a failure. E_POINTER for null data with n above 0.
    HRESULT Write(const void* data, uint32_t n);
    HRESULT WriteByte(uint8_t value);
    // The value's 2 or 4 bytes, big-endian when byteOrder is 2, else little-endian.
    HRESULT WriteShort(uint16_t value, int byteOrder);
    HRESULT WriteLong(uint32_t value, int byteOrder);

private:
    CStringA m_path;
    CAtlFile m_file;
};

} // namespace KIVLib
