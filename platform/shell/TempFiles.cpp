/*
 * Builds temporary file names from a folder, up to three prefix characters and a 16-bit number in
 * hexadecimal. GetTempFileNameA either formats the caller's number or walks through numbers from
 * NextStart until an exclusive create succeeds. The create itself is the test for a free name, so
 * two callers cannot both get the same new file.
 */
#include "platform/shell/TempFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

std::string TempName(const std::string& folder, const std::string& prefix, UINT number)
{
    char digits[8];
    // 0x12345 gives 2345, and 0xA gives A without leading zeros.
    std::snprintf(digits, sizeof digits, "%X", number & 0xFFFFu);
    return folder + prefix + digits + ".TMP";
}

// The first number to try: differs between processes and between calls.
UINT NextStart()
{
    static std::atomic<UINT> counter{static_cast<UINT>(std::time(nullptr)) ^ (static_cast<UINT>(::getpid()) << 5)};
    return counter.fetch_add(1) & 0xFFFFu;
}

} // namespace

UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName)
{
    if (pathName == nullptr || tempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folder = pathName;
    // Leaves room for the slash, 3 prefix characters, 4 digits, .TMP and the final zero: 13 bytes
    // at most.
    if (folder.size() > MAX_PATH - 14) {
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return 0;
    }
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::string pre;
    for (int i = 0; prefix != nullptr && i < 3 && prefix[i] != '\0'; ++i)
        pre += prefix[i];

    if (unique != 0) {
        const std::string name = TempName(folder, pre, unique);
        std::memcpy(tempFileName, name.c_str(), name.size() + 1);
        return unique;
    }
    UINT number = NextStart();
    for (UINT tries = 0; tries < 0xFFFFu; ++tries, number = (number + 1) & 0xFFFFu) {
        // 0 is the failure answer, so the walk goes from 0xFFFF on to 1; its 65535 tries meet each
        // other number once.
        if (number == 0)
            number = 1;
        const std::string name = TempName(folder, pre, number);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            const int error = errno;
            SetLastError(error == ENOENT || error == ENOTDIR ? ERROR_DIRECTORY : Win32ErrorFromErrno(error));
            return 0;
        }
        ::close(fd);
        std::memcpy(tempFileName, name.c_str(), name.size() + 1);
        return number;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
