// Scope helper: closes an IO when the scope ends.
#pragma once

#include "kivlib/io/KivBaseIo.h"

namespace KIVLib {

// Closes io (which may be null, and must outlive the closer) on destruction when it is open;
// the result of the close is dropped.
class CKivIoCloser
{
public:
    explicit CKivIoCloser(CKivBaseIo* io) : m_io(io) {}
    CKivIoCloser(const CKivIoCloser&) = delete;
    CKivIoCloser& operator=(const CKivIoCloser&) = delete;
    virtual ~CKivIoCloser()
    {
        if (m_io != nullptr && m_io->IsOpen())
            m_io->Close();
    }

private:
    CKivBaseIo* m_io;
};

} // namespace KIVLib
