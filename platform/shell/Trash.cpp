#include "platform/shell/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/shell/MoveFile.h"
#include "platform/win32/KernelObjects.h"

namespace {

constexpr size_t kNameMax = 255; // bytes of one name on the file systems here
constexpr char kInfoSuffix[] = ".trashinfo";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

// Makes the folder and those above it; an existing one may be a link to a folder (a home that
// is a link, say).
bool MakeFolder(const std::string& folder)
{
    struct stat st;
    // stat, not lstat, so that a link to a folder passes as a folder.
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const size_t slash = folder.rfind('/');
    // Parents come first, since mkdir makes one level only. The slash > 0 test ends the recursion
    // below the root: "/a" goes straight to mkdir.
    if (slash != std::string::npos && slash > 0 && !MakeFolder(folder.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may make the folder between the stat and
    // the mkdir.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string CurrentFolder()
{
    std::string buffer(4096, '\0');
    // The buffer doubles while getcwd reports ERANGE (4096, 8192, ...); another error gives an
    // empty string.
    while (::getcwd(&buffer[0], buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.c_str();
}

std::string FullPath(const std::string& path)
{
    if (path[0] == '/')
        return path;
    const std::string folder = CurrentFolder();
    // The root already ends in a slash, so "a" becomes "/a" there, not "//a".
    return folder == "/" ? "/" + path : folder + "/" + path;
}

// RFC 2396 escaping of a path: unreserved characters and '/' stay, every other byte is %HH.
std::string PercentEncode(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        // The byte is made unsigned before it is shifted: a char of 0xC3 may be negative and would
        // give a negative index into hex. As 195 it gives 12 and 3, so "%C3".
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::strchr("-_.!~*'()/", c) != nullptr) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    struct tm local;
    char text[32] = "";
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so data and size move on by what was written
        // until nothing is left. A signal before the first byte only repeats the call.
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// The trash names to try for a file named base: base, then base.2, base.3, ... with the number
// before the extension (IMG.2.jpg), each short enough for its info file's name.
std::string Candidate(const std::string& base, unsigned number)
{
    std::string stem = base;
    std::string extension;
    const size_t dot = base.rfind('.');
    // With dot > 0 a leading dot does not start an extension: ".profile" becomes ".profile.2",
    // while "IMG.jpg" becomes "IMG.2.jpg".
    if (number > 1 && dot != std::string::npos && dot > 0) {
        stem = base.substr(0, dot);
        extension = base.substr(dot);
    }
    const std::string suffix = number > 1 ? "." + std::to_string(number) : "";
    // 255 less the 10 bytes of the suffix leaves 245 for the name. A 250-byte name ending in .jpg,
    // at number 2, keeps 239 bytes of its stem, then ".2" and ".jpg".
    const size_t room = kNameMax - (sizeof kInfoSuffix - 1);
    if (stem.size() + suffix.size() + extension.size() > room) {
        if (extension.size() > room / 2)
            extension.clear();
        stem.resize(room - suffix.size() - extension.size());
    }
    return stem + suffix + extension;
}

// A reserved place in the trash: an empty info file made exclusively, the name free in files/.
// The info names the file only once the file lies whole in files/ (Commit).
class TrashEntry
{
public:
    ~TrashEntry()
    {
        if (m_infoFd >= 0)
            ::close(m_infoFd);
        if (!m_kept && !m_infoPath.empty())
            ::unlink(m_infoPath.c_str());
    }

    // Reserves a name for the file whose original path is fullPath; a Win32 error on failure.
    DWORD Reserve(const std::string& fullPath)
    {
        const std::string trash = HomeTrashFolder();
        if (trash.empty())
            return ERROR_PATH_NOT_FOUND;
        if (!MakeFolder(trash + "/files") || !MakeFolder(trash + "/info"))
            return ERROR_PATH_NOT_FOUND;
        const std::string base = fullPath.substr(fullPath.rfind('/') + 1);
        m_info = "[Trash Info]\nPath=" + PercentEncode(fullPath) + "\nDeletionDate=" + LocalTimeNow() + "\n";
        for (unsigned number = 1; number < 100000; ++number) {
            const std::string name = Candidate(base, number);
            const std::string infoPath = trash + "/info/" + name + kInfoSuffix;
            const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST)
                continue;
            if (fd < 0)
                return Win32ErrorFromErrno(errno);
            const std::string filePath = trash + "/files/" + name;
            struct stat st;
            if (::lstat(filePath.c_str(), &st) == 0) { // left by another program
                ::close(fd);
                ::unlink(infoPath.c_str());
                continue;
            }
            m_infoFd = fd;
            m_infoPath = infoPath;
            m_filesFolder = trash + "/files";
            m_filePath = filePath;
            return ERROR_SUCCESS;
        }
        return ERROR_FILE_EXISTS;
    }

    const std::string& FilesFolder() const { return m_filesFolder; }
    const std::string& FilePath() const { return m_filePath; }
    const std::string& InfoPath() const { return m_infoPath; }

    // Takes the file out of the entry's place again; the info goes with the entry.
    void Drop()
    {
        ::unlink(m_filePath.c_str());
        m_kept = false;
    }

    // Writes the info, in one write, once the file is in place; kept from then on.
    DWORD Commit()
    {
        if (!WriteAll(m_infoFd, m_info.data(), m_info.size()) || ::fsync(m_infoFd) != 0)
            return Win32ErrorFromErrno(errno == 0 ? EIO : errno);
        const int closed = ::close(m_infoFd);
        m_infoFd = -1;
        if (closed != 0)
            return Win32ErrorFromErrno(errno);
        m_kept = true;
        return ERROR_SUCCESS;
    }

private:
    std::string m_info;
    int m_infoFd = -1;
    std::string m_infoPath;
    std::string m_filesFolder;
    std::string m_filePath;
    bool m_kept = false;
};

// Copies the content, permission bits and times of the regular file open as in, of status st,
// into out, flushed. 0 or an errno value.
int CopyContent(int in, const struct stat& st, int out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (!WriteAll(out, buffer, static_cast<size_t>(got)))
            return errno == 0 ? EIO : errno;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0 || ::fsync(out) != 0)
        return errno;
    return 0;
}

// Flushes the folder's names to disk. 0 or an errno value.
// Gives the unnamed file open as fd (O_TMPFILE) the name to, which must be free.
int LinkUnnamedFile(int fd, const std::string& to)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    // No /proc: the descriptor itself, which needs more rights.
    return ::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Copies the regular file at from into the entry's place in files/. The copy is made where the
// Trash lists nothing (an unnamed file in files/, or a hidden one beside files/ and info/ where
// unnamed files are not supported) and takes its name there only when it is whole, so that a
// kill part way never leaves a torn file under the entry's name. The name is flushed too, so
// that the original cannot go (a rename over it, an unlink) while the copy's name is still
// unwritten: on some file systems (btrfs) the info file's flush carries no other name.
// 0 or an errno value.
int CopyRegularFile(const char* from, const TrashEntry& entry)
{
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    int error = ::fstat(in, &st) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(st.st_mode))
        error = EACCES;
    if (error != 0) {
        ::close(in);
        return error;
    }
    const std::string& to = entry.FilePath();
    int out = ::open(entry.FilesFolder().c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    std::string partial;
    if (out < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        partial = entry.FilesFolder().substr(0, entry.FilesFolder().rfind('/')) + "/.partial-XXXXXX";
        out = ::mkostemp(&partial[0], O_CLOEXEC);
        if (out < 0)
            partial.clear();
    }
    if (out < 0) {
        error = errno;
        ::close(in);
        return error;
    }
    error = CopyContent(in, st, out);
    ::close(in);
    if (error == 0) {
        if (partial.empty())
            error = LinkUnnamedFile(out, to);
        else if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
            error = errno;
    }
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0 && !partial.empty())
        ::unlink(partial.c_str());
    if (error == 0 && (error = FlushFolder(entry.FilesFolder().c_str())) != 0)
        ::unlink(to.c_str());
    return error;
}

// Checks the path and reserves its trash entry; the lstat of the file in *st.
DWORD Prepare(LPCSTR path, TrashEntry& entry, struct stat* st)
{
    if (path == nullptr || *path == '\0')
        return ERROR_INVALID_PARAMETER;
    // lstat looks at a symbolic link itself, so the link is trashed and not the file it points to.
    if (::lstat(path, st) != 0)
        return Win32ErrorFromErrno(errno);
    // Refused before Reserve, so a folder leaves no trace in the trash.
    if (S_ISDIR(st->st_mode))
        return ERROR_ACCESS_DENIED;
    return entry.Reserve(FullPath(path));
}

// Prepare, for a regular file only: anything else is ERROR_ACCESS_DENIED.
DWORD PrepareRegular(LPCSTR path, TrashEntry& entry, struct stat* st)
{
    const DWORD error = Prepare(path, entry, st);
    return error == ERROR_SUCCESS && !S_ISREG(st->st_mode) ? ERROR_ACCESS_DENIED : error;
}

BOOL Answer(DWORD error)
{
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}

} // namespace

std::string HomeTrashFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored and the default under the home folder is used instead.
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::string(dataHome) + "/Trash";
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share/Trash";
}

BOOL MoveFileToTrash(LPCSTR path)
{
    TrashEntry entry;
    struct stat st;
    DWORD error = Prepare(path, entry, &st);
    if (error != ERROR_SUCCESS)
        return Answer(error);
    std::unique_lock<std::mutex> lock = Win32Kernel::LockTable();
    if (Win32Kernel::DeleteConflictLocked(st.st_dev, st.st_ino))
        return Answer(ERROR_SHARING_VIOLATION);
    const char* target = entry.FilePath().c_str();
    int failure = ::renameat2(AT_FDCWD, path, AT_FDCWD, target, RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (failure == EINVAL || failure == ENOSYS || failure == EOPNOTSUPP) // no renameat2 there
        failure = ::rename(path, target) == 0 ? 0 : errno;
    if (failure == 0) {
        error = entry.Commit();
        if (error != ERROR_SUCCESS)
            ::renameat2(AT_FDCWD, target, AT_FDCWD, path, RENAME_NOREPLACE);
        return Answer(error);
    }
    if (failure != EXDEV || !S_ISREG(st.st_mode))
        return Answer(Win32ErrorFromErrno(failure));
    // Another file system: a whole copy goes into the Trash, and then the file goes.
    failure = CopyRegularFile(path, entry);
    if (failure != 0)
        return Answer(Win32ErrorFromErrno(failure));
    error = entry.Commit();
    if (error == ERROR_SUCCESS && ::unlink(path) != 0)
        error = Win32ErrorFromErrno(errno);
    if (error != ERROR_SUCCESS)
        entry.Drop();
    return Answer(error);
}

BOOL CopyFileToTrash(LPCSTR path)
{
    TrashEntry entry;
    struct stat st;
    DWORD error = PrepareRegular(path, entry, &st);
    if (error != ERROR_SUCCESS)
        return Answer(error);
    const int failure = CopyRegularFile(path, entry);
    if (failure != 0)
        return Answer(Win32ErrorFromErrno(failure));
    error = entry.Commit();
    if (error != ERROR_SUCCESS)
        entry.Drop();
    return Answer(error);
}

CTrashedOriginal::~CTrashedOriginal()
{
    if (m_kept || m_filePath.empty())
        return;
    // The file first: a kill in between leaves an info that names no file, never a listed
    // second name of the image.
    ::unlink(m_filePath.c_str());
    ::unlink(m_infoPath.c_str());
}

BOOL CTrashedOriginal::Put(LPCSTR path)
{
    if (!m_filePath.empty())
        return Answer(ERROR_INVALID_PARAMETER);
    TrashEntry entry;
    struct stat st;
    DWORD error = PrepareRegular(path, entry, &st);
    if (error != ERROR_SUCCESS)
        return Answer(error);
    // A file with other names stays live under them: its trash entry gets a copy of its own.
    // Without a link (another file system, no hard links there, not this user's file to link)
    // the entry is a copy.
    const bool linked = st.st_nlink == 1 && ::link(path, entry.FilePath().c_str()) == 0;
    if (!linked) {
        const int failure = CopyRegularFile(path, entry);
        if (failure != 0)
            return Answer(Win32ErrorFromErrno(failure));
    }
    error = entry.Commit();
    if (error != ERROR_SUCCESS) {
        entry.Drop();
        return Answer(error);
    }
    m_filePath = entry.FilePath();
    m_infoPath = entry.InfoPath();
    // The link's name reaches the disk before the rename can take the image's (where the info's
    // flush has not taken it there already); a copy's has (CopyRegularFile).
    const int failure = linked ? FlushFolder(entry.FilesFolder().c_str()) : 0;
    if (failure != 0)
        return Answer(Win32ErrorFromErrno(failure)); // the entry goes with the object
    m_linked = linked;
    return Answer(ERROR_SUCCESS);
}
