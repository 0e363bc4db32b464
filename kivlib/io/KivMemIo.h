// A byte range in memory, not owned, with a position and byte-order-aware readers and writers.
#pragma once

#include <cstdint>

#include "kivlib/io/KivBaseIo.h"

namespace KIVLib {

// Positions and lengths are 32-bit; every range check is computed in 64 bits, so no sum wraps
// around. Reads, writes and pointer requests check the range first (CanAccess) and, when it
// does not fit, answer KIV_E_OUT_OF_RANGE (null for GetPointer) and move nothing. Byte orders
// are Exiv2's: 2 is big-endian, any other value little-endian. Null out or data pointers with a
// nonzero count give E_POINTER. The range is used whether or not the IO is open; Close empties it.
class CKivMemIo : public CKivBaseIo
{
public:
    // Seek and CanAccess origins; any other origin means position 0, whatever the offset.
    static constexpr int SeekStart = 0;
    static constexpr int SeekCurrent = 1;
    static constexpr int SeekEnd = 2;
    // OpenSubRange: the offset meaning "the position" and the length meaning "the rest".
    static constexpr uint32_t UsePosition = 0xFFFFFFFFu;
    static constexpr uint32_t UseRest = 0xFFFFFFFFu;

    // Closed, position 0, flags 0.
    explicit CKivMemIo(uint8_t* data = nullptr, uint32_t size = 0);
    ~CKivMemIo() override;

    // KIV_E_ALREADY_OPEN when open; KIV_E_NO_DATA when data is null or size 0; else keeps the
    // flags, position 0, open.
    HRESULT Open(int flags) override;
    // Data null, size 0, position 0, closed; the flags are kept.
    HRESULT Close() override;
    bool IsOpen() const override { return m_open != 0; }

    uint8_t* GetData() const { return m_data; }
    uint32_t GetSize() const { return m_size; }
    uint32_t Tell() const { return m_position; }

    // KIV_E_OUT_OF_RANGE when offset is above the size.
    HRESULT SetPosition(uint32_t offset);
    // New position = offset from the start, the position or the end (a negative offset moves
    // backwards); KIV_E_OUT_OF_RANGE, position unchanged, when it falls below 0 or above size.
    HRESULT Seek(int32_t offset, int origin);
    // Whether n bytes from the origin's point (start, position, end) end within the range.
    bool CanAccess(uint32_t n, int origin) const;

    HRESULT ReadByte(uint8_t* value, bool advance);
    HRESULT ReadShort(uint16_t* value, int byteOrder, bool advance);
    HRESULT ReadLong(uint32_t* value, int byteOrder, bool advance);
    HRESULT ReadBytes(void* destination, uint32_t n, bool advance);

    HRESULT WriteByte(uint8_t value, bool advance);
    HRESULT WriteShort(uint16_t value, int byteOrder, bool advance);
    HRESULT WriteLong(uint32_t value, int byteOrder, bool advance);
    HRESULT WriteBytes(const void* source, uint32_t n, bool advance);

    // The address of the n bytes after the position; null when they do not all lie in the range
    // or there is no data. The position moves by n when advance is set.
    uint8_t* GetPointer(uint32_t n, bool advance);

    // Lays target (closed) over length bytes from offset (UsePosition: the position; UseRest:
    // all bytes after offset) and opens it with this IO's flags, answering its Open.
    // KIV_E_OUT_OF_RANGE when offset is not below the size or the bytes reach past the end;
    // KIV_E_ALREADY_OPEN, target untouched, when target is open (this IO included).
    HRESULT OpenSubRange(CKivMemIo* target, uint32_t offset, uint32_t length);

protected:
    // Points the IO at another range, for derived IOs; position 0.
    void SetRange(uint8_t* data, uint32_t size);

private:
    // Checks that n bytes after the position fit, gives their address (null when there is no
    // data and n is 0), and with advance moves past them. KIV_E_OUT_OF_RANGE, nothing moved,
    // when they do not fit.
    HRESULT Access(uint32_t n, bool advance, uint8_t*& at);

    uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
    int m_flags = 0;
    int m_open = 0;
};

} // namespace KIVLib
