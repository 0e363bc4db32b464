/*
 * Reads and seeks over bytes in memory that belong to the caller. Read and Seek share one position
 * and keep it between 0 and the size, which is why Read can subtract the two without wrapping.
 */
#include "platform/imaging/CxMemFile.h"

#include <cstdio>
#include <cstring>

CxMemFile::CxMemFile(const BYTE* pBuffer, DWORD size)
    : m_pBuffer(pBuffer), m_size(pBuffer != nullptr ? size : 0), m_position(0)
{
}

bool CxMemFile::Error() const
{
    return m_pBuffer == nullptr;
}

size_t CxMemFile::Read(void* buffer, size_t size, size_t count)
{
    if (m_pBuffer == nullptr || buffer == nullptr || size == 0)
        return 0;
    const size_t left = m_size - m_position;
    // Dividing the bytes left avoids a product of count and size that could overflow. With 10
    // bytes left, 5 items of 4 bytes give 2 items; the position moves by 8 and the last 2 bytes
    // stay unread.
    const size_t items = count < left / size ? count : left / size;
    std::memcpy(buffer, m_pBuffer + m_position, items * size);
    m_position += static_cast<DWORD>(items * size);
    return items;
}

bool CxMemFile::Seek(int64_t offset, int origin)
{
    int64_t base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = m_position;
        break;
    case SEEK_END:
        base = m_size;
        break;
    default:
        return false;
    }
    // base is at most 2^32, so only an offset outside +-2^33 could overflow the sum.
    if (offset < -(int64_t(1) << 33) || offset > (int64_t(1) << 33))
        return false;
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(m_size))
        return false;
    m_position = static_cast<DWORD>(target);
    return true;
}

DWORD CxMemFile::Tell() const
{
    return m_position;
}

DWORD CxMemFile::Size() const
{
    return m_size;
}
