// The advisory lock that this system's replacements of a file take on it (flock, exclusive); not
// a Windows function. A replacement holds it from the opening of the file to the rename of its
// new file over it, so that a second replacement of the same file, in this process or another,
// waits for the first and then works on the file the first one left. Programs that take no such
// lock are not held up by it.
#pragma once

#include "platform/win32/WinTypes.h"

class CReplacementLock
{
public:
    CReplacementLock() = default;
    ~CReplacementLock() { Unlock(); }
    CReplacementLock(const CReplacementLock&) = delete;
    CReplacementLock& operator=(const CReplacementLock&) = delete;

    // Locks the file at path (not followed when it is a symbolic link), waiting up to timeoutMs
    // while a process holds it; when the holder renamed another file over it meanwhile, that file
    // is locked. ERROR_SUCCESS also when there is nothing to lock (no file, not a regular file,
    // no right to read it, a file system without locks): opening or replacing it then fails on
    // its own. ERROR_LOCK_VIOLATION when the wait ran out.
    DWORD Lock(LPCSTR path, DWORD timeoutMs);
    void Unlock();

private:
    int m_fd = -1;
};
