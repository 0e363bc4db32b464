// The abstract IO: open, close and the open test. IO objects are plain (not reference-counted)
// and owned by whoever constructs them; one thread uses an IO at a time.
#pragma once

#include "kivlib/io/KivResults.h" // the codes the IOs answer
#include "platform/win32/WinTypes.h"

namespace KIVLib {

class CKivBaseIo
{
public:
    CKivBaseIo() = default;
    CKivBaseIo(const CKivBaseIo&) = delete;
    CKivBaseIo& operator=(const CKivBaseIo&) = delete;
    virtual ~CKivBaseIo() = default;

    // flags: 2 means writing, any other value reading.
    virtual HRESULT Open(int flags) = 0;
    // Closing a closed IO does nothing and answers S_OK. Answers the error of releasing what
    // the IO held (a file writer's close can report one); the IO is closed either way.
    virtual HRESULT Close() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace KIVLib
