// Stands in for the imaging kit's memory file, as a read-only view over bytes that it never owns.
// Leaves out writing, growing and owning a buffer, and the character and line reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/WinTypes.h"

class CxMemFile
{
public:
    // A file over size bytes at pBuffer; the bytes are not copied and must outlive the file.
    // Without a buffer the file is empty and in error. (The original takes a non-const pointer.)
    CxMemFile(const BYTE* pBuffer = nullptr, DWORD size = 0);

    // True when the file has no buffer.
    bool Error() const;

    // Copies up to count items of size bytes from the position on and moves past them; answers the
    // number of whole items read (fewer at the end of the file, 0 in error).
    size_t Read(void* buffer, size_t size, size_t count);

    // Moves the position to offset from SEEK_SET, SEEK_CUR or SEEK_END. A position outside
    // 0..Size() is refused (false) and the position stays. (The original's offset is 32 bits.)
    bool Seek(int64_t offset, int origin);

    DWORD Tell() const;
    DWORD Size() const;

private:
    const BYTE* m_pBuffer;
    DWORD m_size;
    DWORD m_position;
};
