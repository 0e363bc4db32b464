#include "shellext/ImageReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/shell/MoveFile.h"
#include "platform/shell/ReplacementLock.h"
#include "platform/shell/TempFileFolder.h"
#include "platform/shell/Trash.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/LastError.h"
#include "shellext/ShellExtResults.h"

using KIVLib::CKivImage;
using KIVLib::CKivPtr;

namespace {

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

HRESULT ErrnoResult(int error)
{
    return HRESULT_FROM_WIN32(Win32ErrorFromErrno(error));
}

// The new file, given its permission bits, flushed to disk: the flush starts at once and is
// waited for right before the rename, while the document's release and the Trash entry go on.
// Permission bits and the flush have no Win32 stand-in: they are POSIX calls here.
class CNewFileFlush
{
public:
    CNewFileFlush() = default;
    CNewFileFlush(const CNewFileFlush&) = delete;
    CNewFileFlush& operator=(const CNewFileFlush&) = delete;
    ~CNewFileFlush()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    HRESULT Start(const char* path, mode_t permissions)
    {
        if (::chmod(path, permissions) != 0)
            return ErrnoResult(errno);
        m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return ErrnoResult(errno);
        // Only a start: the fsync of Finish is what makes the file durable.
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        return S_OK;
    }

    HRESULT Finish()
    {
        const int flushed = ::fsync(m_fd);
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        return flushed == 0 ? S_OK : ErrnoResult(error);
    }

private:
    int m_fd = -1;
};

// Removes the temporary file, which may have been given read-only permission bits already.
void RemoveTempFile(const char* path)
{
    ::chmod(path, S_IRUSR | S_IWUSR);
    DeleteFileA(path);
}

} // namespace

bool CImageFileStamp::Take(const char* path)
{
    struct stat st;
    m_taken = path != nullptr && ::stat(path, &st) == 0;
    if (!m_taken)
        return false;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_size = st.st_size;
    m_modified = st.st_mtim;
    m_changed = st.st_ctim;
    // Never the set-id and sticky bits: the new file may belong to another user than the old.
    m_permissions = st.st_mode & 0777;
    return true;
}

bool CImageFileStamp::Matches(const char* path) const
{
    // Not followed: a link put in the file's place is a change.
    struct stat st;
    if (!m_taken || path == nullptr || ::lstat(path, &st) != 0)
        return false;
    return st.st_dev == m_device && st.st_ino == m_inode && st.st_size == m_size && SameTime(st.st_mtim, m_modified) &&
           SameTime(st.st_ctim, m_changed);
}

bool CImageFileStamp::ChangedInPlace(const char* path) const
{
    struct stat st;
    if (!m_taken || path == nullptr || ::lstat(path, &st) != 0)
        return false;
    return st.st_dev == m_device && st.st_ino == m_inode && (st.st_size != m_size || !SameTime(st.st_mtim, m_modified));
}

bool CImageFileStamp::TakeLinkChange(const char* linkPath)
{
    struct stat st;
    const bool same = m_taken && linkPath != nullptr && ::lstat(linkPath, &st) == 0 && st.st_dev == m_device &&
                      st.st_ino == m_inode && st.st_size == m_size && SameTime(st.st_mtim, m_modified);
    if (same)
        m_changed = st.st_ctim;
    else
        m_taken = false;
    return same;
}

CStringA GetDirectoryOfPath(const char* path)
{
    const CStringA text(path);
    const int slash = text.ReverseFind('/');
    return slash < 0 ? CStringA() : text.Left(slash + 1);
}

void CReplacementRun::Renamed(const CStringA& folder, const CStringA& imagePath)
{
    const std::string name = folder.IsEmpty() ? std::string(".") : std::string(folder.GetString());
    const auto found = std::find(m_folders.begin(), m_folders.end(), name);
    const size_t index = static_cast<size_t>(found - m_folders.begin());
    if (found == m_folders.end())
        m_folders.push_back(name);
    m_renames.push_back({index, imagePath});
}

std::vector<UnflushedImage> CReplacementRun::Finish()
{
    std::vector<int> errors;
    for (const std::string& folder : m_folders)
        errors.push_back(FlushFolder(folder.c_str()));
    std::vector<UnflushedImage> unflushed;
    for (const Rename& rename : m_renames) {
        if (errors[rename.folder] != 0)
            unflushed.push_back({rename.image, ErrnoResult(errors[rename.folder])});
    }
    m_folders.clear();
    m_renames.clear();
    return unflushed;
}

HRESULT ReplaceImageFile(CKivPtr<CKivImage>& image, const char* imagePath, const CImageFileStamp& stamp, bool allowUndo,
                         CReplacementRun& run, bool* trashFailed)
{
    if (trashFailed != nullptr)
        *trashFailed = false;
    if (!image || imagePath == nullptr)
        return E_INVALIDARG;
    // The rename would put the new file in the link's place and leave the file it points to as
    // it was; neither is what was asked.
    struct stat st;
    if (::lstat(imagePath, &st) == 0 && S_ISLNK(st.st_mode))
        return SHX_E_SYMBOLIC_LINK;
    // The rename over a read-only file is refused, as on Windows: nothing is written and no copy
    // goes to the Trash.
    const DWORD attributes = GetFileAttributesA(imagePath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return SHX_E_READ_ONLY;
    const CStringA folder = GetDirectoryOfPath(imagePath);
    CTempFileFolder temps(folder, "KIV", run.CleanUps());
    char tempName[MAX_PATH] = "";
    if (temps.MakeTempFile(tempName) == 0)
        return LastErrorResult();

    // The rebuilt image goes straight into the temporary file, the one file written, and the save
    // reads it back from there before it answers.
    HRESULT hr = image->SaveIntoTempFile(tempName);
    CNewFileFlush flush;
    if (SUCCEEDED(hr))
        hr = flush.Start(tempName, stamp.GetPermissions());
    if (FAILED(hr)) {
        RemoveTempFile(tempName);
        return hr;
    }

    // Closes the document's mapping of the old file, which would refuse the rename otherwise.
    image = nullptr;
    // The old file is still there, whole, until the rename; a change another program made to it
    // meanwhile is kept rather than overwritten.
    if (!stamp.Matches(imagePath)) {
        RemoveTempFile(tempName);
        return SHX_E_FILE_CHANGED;
    }
    CTrashedOriginal trashed;
    if (allowUndo && !trashed.Put(imagePath)) {
        hr = LastErrorResult();
        RemoveTempFile(tempName);
        if (trashFailed != nullptr)
            *trashFailed = true;
        return hr;
    }
    // The new file is whole on disk before its name can be the image's.
    hr = flush.Finish();
    if (FAILED(hr)) {
        RemoveTempFile(tempName);
        return hr;
    }
    // Once more right before the rename, which the Trash copy may have long delayed; a link
    // changed the file's change time.
    CImageFileStamp current = stamp;
    if ((trashed.IsLink() && !current.TakeLinkChange(trashed.EntryPath().c_str())) || !current.Matches(imagePath)) {
        RemoveTempFile(tempName);
        return SHX_E_FILE_CHANGED;
    }
    // The new file is held from before it takes the path until its mark is off: another
    // replacement that finds it there waits, and then stamps it as it stays.
    CReplacementLock newFile;
    newFile.Lock(tempName, 0);
    if (!MoveFileExA(tempName, imagePath, MOVEFILE_REPLACE_EXISTING)) {
        hr = LastErrorResult();
        RemoveTempFile(tempName);
        return hr;
    }
    trashed.Keep();
    CTempFileFolder::Unmark(imagePath);
    run.Renamed(folder, imagePath);
    return S_OK;
}
