// Faults made beneath the code under test, each switched on by a variable of the environment:
// - KIV_FAIL_FLUSH_OF=<folder>: the flush to disk (fsync) of that folder fails with EIO, or with
//   the errno number in KIV_FAIL_FLUSH_ERRNO (FolderFlushFault.cpp);
// - KIV_KEEP_SIGXFSZ=1: the file-size limit's signal stays fatal, whatever the program asks
//   (FatalSizeLimit.cpp).
// A test program that links kiv_flush_fault_objects has the first (ScopedFailingFlush); a program
// that a test runs under PreloadFaults has both.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace KivTest {

constexpr char kFailFlushVariable[] = "KIV_FAIL_FLUSH_OF";
constexpr char kFailFlushErrnoVariable[] = "KIV_FAIL_FLUSH_ERRNO";
constexpr char kKeepSizeLimitFatal[] = "KIV_KEEP_SIGXFSZ=1";

// The folder's flushes fail in this process while the object lives (with EIO, or error).
class ScopedFailingFlush
{
public:
    explicit ScopedFailingFlush(const std::string& folder, int error = 0)
    {
        ::setenv(kFailFlushVariable, folder.c_str(), 1);
        if (error != 0)
            ::setenv(kFailFlushErrnoVariable, std::to_string(error).c_str(), 1);
    }
    ~ScopedFailingFlush()
    {
        ::unsetenv(kFailFlushVariable);
        ::unsetenv(kFailFlushErrnoVariable);
    }
    ScopedFailingFlush(const ScopedFailingFlush&) = delete;
    ScopedFailingFlush& operator=(const ScopedFailingFlush&) = delete;
};

// The setting that makes the folder's flushes fail, for PreloadFaults.
inline std::string FailingFlushOf(const std::string& folder)
{
    return std::string(kFailFlushVariable) + "=" + folder;
}

// What goes before a program so that it runs with the faults' library (kiv_faults) preloaded and
// the faults of the settings ("NAME=value") switched on.
inline std::vector<std::string> PreloadFaults(const std::string& library, const std::vector<std::string>& settings)
{
    std::vector<std::string> prefix = {"/usr/bin/env", "LD_PRELOAD=" + library};
    prefix.insert(prefix.end(), settings.begin(), settings.end());
    return prefix;
}

} // namespace KivTest
