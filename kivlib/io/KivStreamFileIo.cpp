/*
 * Writes bytes and byte-ordered numbers straight to a file handle, with the handle itself serving
 * as the open state. The number writers lay out their bytes in a local array and pass it to Write,
 * so errors surface in one place.
 */
#include "kivlib/io/KivStreamFileIo.h"

#include "kivlib/io/KivResults.h"
#include "kivlib/values/Conversions.h"

namespace KIVLib {

CKivStreamFileIo::CKivStreamFileIo(const char* path) : m_path(path != nullptr ? path : "") {}

CKivStreamFileIo::~CKivStreamFileIo()
{
    // The result is lost here, so a writer that must know of a late failure calls Close itself.
    if (IsOpen())
        Close();
}

HRESULT CKivStreamFileIo::Open(int flags)
{
    if (IsOpen())
        return KIV_E_ALREADY_OPEN;
    // A bit test: flags 3 also means writing, and CREATE_ALWAYS empties an existing file at once.
    if (flags & 2)
        return m_file.Create(m_path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    return m_file.Create(m_path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

HRESULT CKivStreamFileIo::Close()
{
    return m_file.Close();
}

HRESULT CKivStreamFileIo::Write(const void* data, uint32_t n)
{
    if (data == nullptr && n != 0)
        return E_POINTER;
    return m_file.Write(data, n);
}

HRESULT CKivStreamFileIo::WriteByte(uint8_t value)
{
    return Write(&value, 1);
}

HRESULT CKivStreamFileIo::WriteShort(uint16_t value, int byteOrder)
{
    uint8_t bytes[2];
    WriteUInt16(bytes, value, byteOrder);
    return Write(bytes, sizeof bytes);
}

HRESULT CKivStreamFileIo::WriteLong(uint32_t value, int byteOrder)
{
    uint8_t bytes[4];
    WriteUInt32(bytes, value, byteOrder);
    return Write(bytes, sizeof bytes);
}

} // namespace KIVLib
