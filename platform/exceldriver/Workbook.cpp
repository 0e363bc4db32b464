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

size_t Sheet::ColumnCount() const {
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

std::vector<std::string> Sheet::ColumnNames() const {
  std::vector<std::string> names(ColumnCount());
  for (size_t c = 0; c < names.size(); ++c) {
    if (!rows.empty() && c < rows[0].size() && !rows[0][c].Empty()) names[c] = rows[0][c].text;
    else names[c] = "F" + std::to_string(c + 1);
  }
  return names;
}

Sheet* Workbook::FindSheet(const std::string& name) {
  for (Sheet& s : sheets) {
    if (EqualNoCase(s.name, name)) return &s;
  }
  return nullptr;
}

bool CheckSheetName(const std::string& name, DriverError& error) {
  bool ok = !name.empty() && Utf16Length(name) <= kMaxSheetNameChars && name.front() != '\'' &&
            name.back() != '\'' && name.find_first_of(std::string(":\\/?*[]\0", 8)) == std::string::npos;
  if (!ok) {
    error = {"42000",
             "'" + name + "' is not a valid sheet name (1 to 31 characters, none of : \\ / ? * [ ])"};
  }
  return ok;
}

bool CheckCellText(const std::string& text, DriverError& error) {
  const size_t length = Utf16Length(text);
  if (length <= kMaxCellChars) return true;
  error = {"22001", "A text of " + std::to_string(length) +
                        " characters does not fit in a cell (at most 32767)"};
  return false;
}

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, const Bytes& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool LoadWorkbook(const std::string& path, Workbook& out, bool& exists, DriverError& error) {
  out = Workbook();
  exists = false;
  // Without O_NONBLOCK, opening a pipe that nobody writes waits for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return true;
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
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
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
  if (contents.hasOtherParts) out.MarkReadOnly("it holds parts (macros, pivot caches, ...) the driver cannot keep");
  return true;
}

bool SaveWorkbook(const std::string& path, const Workbook& workbook, DriverError& error) {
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
    if (::realpath(path.c_str(), real)) target = real;
  }

  Bytes file = BuildCompoundFile(BuildWorkbookStream(workbook));
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = {"HY000", SystemError("Cannot write the workbook", path)};
    return false;
  }
  bool ok = (!exists || ::fchmod(fd, mode) == 0) && WriteAll(fd, file) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
    error = {"HY000", SystemError("Cannot write the workbook", path)};
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace exceldriver
