// Scope helper: puts a memory IO's position back when the scope ends.
#pragma once

#include <cstdint>

#include "kivlib/io/KivMemIo.h"

namespace KIVLib {

// Remembers the position of io (which may be null, and must outlive the saver) and restores
// it with SetPosition on destruction.
class CKivIoStateSaver
{
public:
    explicit CKivIoStateSaver(CKivMemIo* io) : m_io(io), m_position(io != nullptr ? io->Tell() : 0) {}
    CKivIoStateSaver(const CKivIoStateSaver&) = delete;
    CKivIoStateSaver& operator=(const CKivIoStateSaver&) = delete;
    virtual ~CKivIoStateSaver()
    {
        if (m_io != nullptr)
            m_io->SetPosition(m_position);
    }

private:
    CKivMemIo* m_io;
    uint32_t m_position;
};

} // namespace KIVLib
