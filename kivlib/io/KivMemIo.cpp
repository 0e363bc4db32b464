/*
 * Reads and writes numbers and blocks in a byte range that belongs to someone else. Typed readers
 * and writers go through Access, which checks the range, gives the address and moves the position,
 * so a refused request changes nothing. OpenSubRange lays another IO over part of the same bytes
 * without copying, so those bytes must outlive both IOs.
 */
#include "kivlib/io/KivMemIo.h"

#include <cstring>

#include "kivlib/io/KivResults.h"
#include "kivlib/values/Conversions.h"

namespace KIVLib {

namespace {

// The point of the range that an origin counts from (Seek and CanAccess); 0 for an unknown one.
int64_t OriginPoint(int origin, uint32_t position, uint32_t size)
{
    switch (origin) {
    case CKivMemIo::SeekStart:
        return 0;
    case CKivMemIo::SeekCurrent:
        return position;
    case CKivMemIo::SeekEnd:
        return size;
    default:
        // No real point is negative, so -1 marks an unknown origin; Seek and CanAccess both turn
        // it into 0.
        return -1;
    }
}

} // namespace

CKivMemIo::CKivMemIo(uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}

CKivMemIo::~CKivMemIo()
{
    // The qualified call states that only this class's Close can run here, the derived part being
    // gone already.
    if (IsOpen())
        CKivMemIo::Close();
}

HRESULT CKivMemIo::Open(int flags)
{
    if (IsOpen())
        return KIV_E_ALREADY_OPEN;
    if (m_data == nullptr || m_size == 0)
        return KIV_E_NO_DATA;
    m_flags = flags;
    m_position = 0;
    m_open = 1;
    return S_OK;
}

HRESULT CKivMemIo::Close()
{
    // Close forgets the range as well, so a plain Open afterwards answers KIV_E_NO_DATA until a
    // new range is set.
    m_data = nullptr;
    m_size = 0;
    m_position = 0;
    m_open = 0;
    return S_OK;
}

HRESULT CKivMemIo::SetPosition(uint32_t offset)
{
    // An offset equal to the size is allowed: it is the end position, where no further byte can be
    // read.
    if (offset > m_size)
        return KIV_E_OUT_OF_RANGE;
    m_position = offset;
    return S_OK;
}

HRESULT CKivMemIo::Seek(int32_t offset, int origin)
{
    const int64_t point = OriginPoint(origin, m_position, m_size);
    if (point < 0) {
        m_position = 0;
        return S_OK;
    }
    // Summed in 64 bits with sign: from position 10, offset -4 gives 6, while -11 gives -1 and is
    // refused.
    const int64_t target = point + offset;
    if (target < 0 || target > m_size)
        return KIV_E_OUT_OF_RANGE;
    m_position = static_cast<uint32_t>(target);
    return S_OK;
}

bool CKivMemIo::CanAccess(uint32_t n, int origin) const
{
    const int64_t point = OriginPoint(origin, m_position, m_size);
    // With size 8 and position 6, two bytes end at 8 and fit; three end at 9 and do not.
    const int64_t end = point < 0 ? 0 : point + n;
    return end <= m_size;
}

HRESULT CKivMemIo::Access(uint32_t n, bool advance, uint8_t*& at)
{
    if (!CanAccess(n, SeekCurrent) || (n != 0 && m_data == nullptr))
        return KIV_E_OUT_OF_RANGE;
    // The address is taken before the position moves, so callers get the start of their bytes. It
    // is set only on success.
    at = m_data == nullptr ? nullptr : m_data + m_position;
    if (advance)
        m_position += n;
    return S_OK;
}

HRESULT CKivMemIo::ReadByte(uint8_t* value, bool advance)
{
    if (value == nullptr)
        return E_POINTER;
    uint8_t* at = nullptr;
    const HRESULT hr = Access(1, advance, at);
    if (SUCCEEDED(hr))
        *value = *at;
    return hr;
}

HRESULT CKivMemIo::ReadShort(uint16_t* value, int byteOrder, bool advance)
{
    if (value == nullptr)
        return E_POINTER;
    uint8_t* at = nullptr;
    const HRESULT hr = Access(2, advance, at);
    // The bytes 12 34 (hex) read as 0x1234 with byte order 2 and as 0x3412 with any other.
    if (SUCCEEDED(hr))
        *value = ReadUInt16(at, byteOrder);
    return hr;
}

HRESULT CKivMemIo::ReadLong(uint32_t* value, int byteOrder, bool advance)
{
    if (value == nullptr)
        return E_POINTER;
    uint8_t* at = nullptr;
    const HRESULT hr = Access(4, advance, at);
    if (SUCCEEDED(hr))
        *value = ReadUInt32(at, byteOrder);
    return hr;
}

HRESULT CKivMemIo::ReadBytes(void* destination, uint32_t n, bool advance)
{
    if (destination == nullptr && n != 0)
        return E_POINTER;
    uint8_t* at = nullptr;
    const HRESULT hr = Access(n, advance, at);
    // With n 0 either pointer may be null, and memcpy must not be given null even for no bytes.
    if (SUCCEEDED(hr) && n != 0)
        std::memcpy(destination, at, n);
    return hr;
}

HRESULT CKivMemIo::WriteByte(uint8_t value, bool advance)
{
    uint8_t* at = nullptr;
    const HRESULT hr = Access(1, advance, at);
    if (SUCCEEDED(hr))
        *at = value;
    return hr;
}

HRESULT CKivMemIo::WriteShort(uint16_t value, int byteOrder, bool advance)
{
    uint8_t* at = nullptr;
    const HRESULT hr = Access(2, advance, at);
    if (SUCCEEDED(hr))
        WriteUInt16(at, value, byteOrder);
    return hr;
}

HRESULT CKivMemIo::WriteLong(uint32_t value, int byteOrder, bool advance)
{
    uint8_t* at = nullptr;
    const HRESULT hr = Access(4, advance, at);
    if (SUCCEEDED(hr))
        WriteUInt32(at, value, byteOrder);
    return hr;
}

HRESULT CKivMemIo::WriteBytes(const void* source, uint32_t n, bool advance)
{
    if (source == nullptr && n != 0)
        return E_POINTER;
    uint8_t* at = nullptr;
    const HRESULT hr = Access(n, advance, at);
    // Unlike memcpy, memmove allows source to lie inside this same range and overlap the target
    // bytes.
    if (SUCCEEDED(hr) && n != 0)
        std::memmove(at, source, n);
    return hr;
}

uint8_t* CKivMemIo::GetPointer(uint32_t n, bool advance)
{
    uint8_t* at = nullptr;
    // The data test matters for n 0, which Access accepts even without data.
    return m_data != nullptr && SUCCEEDED(Access(n, advance, at)) ? at : nullptr;
}

HRESULT CKivMemIo::OpenSubRange(CKivMemIo* target, uint32_t offset, uint32_t length)
{
    if (target == nullptr)
        return E_POINTER;
    if (target->IsOpen())
        return KIV_E_ALREADY_OPEN;
    // With size 100 and position 40, UsePosition and UseRest give first 40 and count 60; an
    // explicit length of 61 would end at 101 and is refused.
    const uint64_t first = offset == UsePosition ? m_position : offset;
    if (first >= m_size)
        return KIV_E_OUT_OF_RANGE;
    const uint64_t count = length == UseRest ? m_size - first : length;
    if (first + count > m_size)
        return KIV_E_OUT_OF_RANGE;
    // A length of 0 passes the checks above, but the Open below then answers KIV_E_NO_DATA with
    // the target's range already replaced.
    target->SetRange(m_data != nullptr ? m_data + first : nullptr, static_cast<uint32_t>(count));
    // The memory IO's own Open: a derived target shows these bytes, not its own source.
    return target->CKivMemIo::Open(m_flags);
}

void CKivMemIo::SetRange(uint8_t* data, uint32_t size)
{
    // Neither the open state nor the flags change here; callers follow up with Open.
    m_data = data;
    m_size = size;
    m_position = 0;
}

} // namespace KIVLib
