#include "platform/shell/TempFileFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/shell/TempFiles.h"
#include "platform/win32/LastError.h"

namespace {

constexpr char kMark[] = "user.tessarel.temp";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A name GetTempFileNameA gives with prefix: the prefix, one to four upper-case hexadecimal
// digits, ".TMP".
bool IsTempFileName(std::string_view name, std::string_view prefix)
{
    constexpr char kSuffix[] = ".TMP";
    constexpr size_t kSuffixLength = sizeof kSuffix - 1;
    if (name.size() < prefix.size() + 1 + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kSuffixLength, kSuffixLength, kSuffix) != 0)
        return false;
    const size_t digits = name.size() - prefix.size() - kSuffixLength;
    if (digits > 4)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + digits; ++i) {
        if (!IsHexDigit(name[i]))
            return false;
    }
    return true;
}

// The first three characters of prefix, as GetTempFileNameA takes them.
std::string PrefixOf(LPCSTR prefix)
{
    std::string taken;
    for (int i = 0; prefix != nullptr && i < 3 && prefix[i] != '\0'; ++i)
        taken += prefix[i];
    return taken;
}

int Lock(int fd, int operation)
{
    int result;
    while ((result = ::flock(fd, operation)) != 0 && errno == EINTR) {
    }
    return result;
}

// Removes the marked regular files of the folder open as folder that are named as temporary
// files with prefix. The caller holds the folder exclusively: no process of this system is
// using any of them.
void RemoveLeftOvers(int folder, const std::string& prefix)
{
    const int listed = ::dup(folder);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (entries == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const char* name = entry->d_name;
        if (!IsTempFileName(name, prefix))
            continue;
        const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        char value[8];
        const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                          ::fgetxattr(fd, kMark, value, sizeof value) >= 0;
        // Still the file that was checked, not one put under its name meanwhile.
        struct stat now;
        if (ours && ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            ::unlinkat(folder, name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

} // namespace

CTempFileFolder::CTempFileFolder(LPCSTR folder, LPCSTR prefix, bool cleanUp)
    : m_folder(folder != nullptr ? folder : ""), m_prefix(PrefixOf(prefix))
{
    if (folder != nullptr)
        Hold(cleanUp);
}

CTempFileFolder::CTempFileFolder(LPCSTR folder, LPCSTR prefix, CTempFileCleanUps& cleanUps)
    : m_folder(folder != nullptr ? folder : ""), m_prefix(PrefixOf(prefix))
{
    if (folder != nullptr && Hold(!cleanUps.Contains(m_folder)))
        cleanUps.Add(m_folder);
}

bool CTempFileFolder::Hold(bool cleanUp)
{
    m_lock = ::open(m_folder.empty() ? "." : m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_lock < 0)
        return false;
    // Held exclusively only when no process of this system holds the folder; never waited for.
    const bool cleaned = cleanUp && !m_prefix.empty() && Lock(m_lock, LOCK_EX | LOCK_NB) == 0;
    if (cleaned)
        RemoveLeftOvers(m_lock, m_prefix);
    if (Lock(m_lock, LOCK_SH) != 0) {
        ::close(m_lock);
        m_lock = -1;
    }
    return cleaned;
}

CTempFileFolder::~CTempFileFolder()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

UINT CTempFileFolder::MakeTempFile(LPSTR name)
{
    // Marked only under the folder's lock, so that a clean-up never takes a file in use; and
    // marked before it has a name, so that a kill never leaves one of its files unmarked.
    if (m_lock >= 0) {
        if (const UINT number = MakeMarkedFile(name))
            return number;
    }
    return GetTempFileNameA(m_folder.c_str(), m_prefix.c_str(), 0, name);
}

UINT CTempFileFolder::MakeMarkedFile(LPSTR name) const
{
    const int fd = ::openat(m_lock, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    UINT number = 0;
    if (::fsetxattr(fd, kMark, "1", 1, 0) == 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        static std::atomic<UINT> next{static_cast<UINT>(std::time(nullptr)) ^ (static_cast<UINT>(::getpid()) << 5)};
        const UINT start = next.fetch_add(1);
        for (UINT tries = 0; tries < 0xFFFFu && number == 0; ++tries) {
            const UINT candidate = (start + tries) & 0xFFFFu;
            char path[MAX_PATH];
            // With a number, GetTempFileNameA only makes the name.
            if (candidate == 0 || GetTempFileNameA(m_folder.c_str(), m_prefix.c_str(), candidate, path) == 0)
                continue;
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0) {
                std::memcpy(name, path, std::strlen(path) + 1);
                number = candidate;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    ::close(fd);
    if (number != 0)
        SetLastError(ERROR_SUCCESS);
    return number;
}

bool CTempFileFolder::IsMarked(LPCSTR path)
{
    char value[8];
    return path != nullptr && ::getxattr(path, kMark, value, sizeof value) >= 0;
}

void CTempFileFolder::Unmark(LPCSTR path)
{
    if (path != nullptr)
        ::removexattr(path, kMark);
}
