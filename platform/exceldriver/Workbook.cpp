#include "platform/exceldriver/Workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/exceldriver/Biff8Reader.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileReader.h"
#include "platform/exceldriver/CompoundFileWriter.h"
#include "platform/exceldriver/AnsiText.h"

namespace exceldriver {

size_t Sheet::ColumnCount() const
{
    size_t count = 0;
    for (const auto& row : rows) {
        for (size_t c = row.size(); c > count; --c) {
            if (!row[c - 1].Empty()) {
                count = c;
                break;
            }
        }
    }
    return count;
}

std::vector<std::string> Sheet::ColumnNames() const
{
    std::vector<std::string> names(ColumnCount());
    for (size_t c = 0; c < names.size(); ++c) {
        if (!rows.empty() && c < rows[0].size() && !rows[0][c].Empty())
            names[c] = rows[0][c].text;
        else
            names[c] = "F" + std::to_string(c + 1);
    }
    return names;
}

Sheet* Workbook::FindSheet(const std::string& name)
{
    for (Sheet& s : sheets) {
        if (EqualNoCase(s.name, name))
            return &s;
    }
    return nullptr;
}

bool CheckSheetName(const std::string& name, DriverError& error)
{
    bool ok = !name.empty() && Utf16Length(name) <= kMaxSheetNameChars && name.front() != '\'' && name.back() != '\'' &&
              name.find_first_of(std::string(":\\/?*[]\0", 8)) == std::string::npos;
    if (!ok) {
        error = {"42000", "'" + name + "' is not a valid sheet name (1 to 31 characters, none of : \\ / ? * [ ])"};
    }
    return ok;
}

bool CheckCellText(const std::string& text, DriverError& error)
{
    // A text has at most as many UTF-16 units as bytes.
    if (text.size() <= kMaxCellChars)
        return true;
    const size_t length = Utf16Length(text);
    if (length <= kMaxCellChars)
        return true;
    error = {"22001", "A text of " + std::to_string(length) + " characters does not fit in a cell (at most 32767)"};
    return false;
}

namespace {

std::string SystemError(const std::string& what, const std::string& path)
{
    return what + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, const Bytes& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether this process can give a file without a name (O_TMPFILE) a name: linkat takes it
// through /proc (by its descriptor alone only with CAP_DAC_READ_SEARCH).
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Gives the workbook's temporary file a free name beside target ("<target>.~<pid>-<n>") and
// returns its descriptor: a new file (unnamed < 0), or the file without a name open as
// unnamed, linked there. -1 with errno set, and temp empty, when no name could be taken.
int CreateTempFile(const std::string& target, int unnamed, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (unnamed < 0) {
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0)
                return fd;
            if (errno != EEXIST)
                break;
            continue;
        }
        int linked = ::linkat(unnamed, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH);
        if (linked != 0 && (errno == EPERM || errno == ENOENT)) {
            const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
            linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
        }
        if (linked == 0)
            return unnamed;
        if (errno != EEXIST)
            break;
    }
    temp.clear();
    return -1;
}

} // namespace

bool LoadWorkbook(const std::string& path, Workbook& out, bool& exists, DriverError& error)
{
    out = Workbook();
    exists = false;
    // Without O_NONBLOCK, opening a pipe that nobody writes waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        error = {"08001", SystemError("Cannot open the workbook", path)};
        return false;
    }
    exists = true;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = {"08001", "'" + path + "' is not a workbook file"};
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        error = {"08001", "The workbook '" + path + "' is larger than the driver reads (512 MiB)"};
        return false;
    }
    Bytes file(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < file.size()) {
        ssize_t n = ::read(fd, file.data() + done, file.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    file.resize(done);

    CompoundFileContents contents;
    std::string why;
    if (!ReadCompoundFile(file.data(), file.size(), contents, why) ||
        !ParseWorkbookStream(contents.workbook, out, why)) {
        out = Workbook();
        error = {"08001", "The file '" + path + "' cannot be read as an Excel 97-2003 workbook: " + why};
        return false;
    }
    if (contents.hasOtherParts)
        out.MarkReadOnly("it holds parts (macros, pivot caches, ...) the driver cannot keep");
    return true;
}

bool SaveWorkbook(const std::string& path, const Workbook& workbook, DriverError& error)
{
    // An existing file is replaced where it really lives (through a symbolic link, too), keeping
    // its permissions; a file that may not be written stays as it is.
    std::string target = path;
    mode_t mode = 0;
    bool exists = false;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        exists = true;
        mode = st.st_mode & 07777;
        if (::access(path.c_str(), W_OK) != 0) {
            error = {"HY000", SystemError("Cannot write the workbook", path)};
            return false;
        }
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real))
            target = real;
    }

    Bytes file = BuildCompoundFile(BuildWorkbookStream(workbook));
    // The bytes go into a file without a name where the file system has such files, so that a
    // process killed while it writes leaves nothing beside the workbook; it is named only when
    // whole. Elsewhere they go into the temporary file itself.
    std::string temp;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    int fd = CanNameUnnamedFiles() ? ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666) : -1;
    const bool unnamed = fd >= 0;
    if (!unnamed)
        fd = CreateTempFile(target, -1, temp);
    if (fd < 0) {
        error = {"HY000", SystemError("Cannot write the workbook", path)};
        return false;
    }
    bool ok = (!exists || ::fchmod(fd, mode) == 0) && WriteAll(fd, file) && ::fsync(fd) == 0;
    if (ok && unnamed)
        ok = CreateTempFile(target, fd, temp) == fd;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        error = {"HY000", SystemError("Cannot write the workbook", path)};
        if (!temp.empty())
            ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace exceldriver
