/*
 * Takes an exclusive flock on a file by path and makes sure the locked inode is still the one the
 * path names. Lock opens the file, checks its type, polls for the lock and compares inodes,
 * starting over when the file was swapped. The open descriptor is the lock itself, so Unlock,
 * which Lock and the destructor also run, releases it by closing m_fd.
 */
#include "platform/shell/ReplacementLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/win32/WinError.h"

DWORD CReplacementLock::Lock(LPCSTR path, DWORD timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    Unlock();
    if (path == nullptr)
        return ERROR_SUCCESS;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // O_NONBLOCK keeps the open from hanging on a FIFO without a writer.
        const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return ERROR_SUCCESS;
        struct stat locked;
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(fd);
            return ERROR_SUCCESS;
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            const bool held = error == EWOULDBLOCK;
            // With timeoutMs 0 the deadline has passed at the first conflict, so the lock is tried
            // once.
            if (!held || Clock::now() >= deadline) {
                ::close(fd);
                return held ? ERROR_LOCK_VIOLATION : ERROR_SUCCESS;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The holder renames its new file over the one it locked: that one is the file now.
        struct stat now;
        if (::lstat(path, &now) == 0 && now.st_dev == locked.st_dev && now.st_ino == locked.st_ino) {
            m_fd = fd;
            return ERROR_SUCCESS;
        }
        ::close(fd);
    }
}

void CReplacementLock::Unlock()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
