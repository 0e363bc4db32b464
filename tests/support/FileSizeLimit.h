// A lowered file-size limit for tests of partial writes: SIGXFSZ is ignored meanwhile, so that a
// write past the limit stores what fits and then fails instead of ending the process. The limit
// and the signal's handling are put back by Restore, or at the end of the scope.
#pragma once

#include <signal.h>
#include <sys/resource.h>

class ScopedFileSizeLimit
{
public:
    ScopedFileSizeLimit() = default;
    ~ScopedFileSizeLimit() { Restore(); }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    // Limits files to bytes; false, nothing changed, when the system refuses.
    bool Lower(rlim_t bytes)
    {
        if (m_lowered || ::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
            return false;
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        if (::sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0)
            return false;
        struct rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
            return false;
        }
        m_lowered = true;
        return true;
    }

    void Restore()
    {
        if (!m_lowered)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
        m_lowered = false;
    }

private:
    bool m_lowered = false;
    struct rlimit m_previous = {};
    struct sigaction m_previousAction = {};
};
