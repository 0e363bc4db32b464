#include "exchange/ExportFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>

#include "platform/shell/MoveFile.h"
#include "platform/shell/TempFiles.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/HandleApi.h"
#include "platform/win32/UnnamedFile.h"

namespace KIVLib {
namespace {

HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

// The first temporary number to try: differs between processes and between calls.
UINT NextNumber()
{
    static std::atomic<UINT> counter{static_cast<UINT>(std::time(nullptr)) ^ (static_cast<UINT>(::getpid()) << 7)};
    return counter.fetch_add(1);
}

} // namespace

CExportFile::CExportFile(const char* target)
    : m_target(target != nullptr ? target : ""), m_bHasTarget(target != nullptr && *target != '\0'),
      m_hFile(INVALID_HANDLE_VALUE)
{
}

CExportFile::~CExportFile()
{
    if (!m_bCommitted)
        RemoveTempFile();
}

bool CExportFile::Create()
{
    return MakeTempFile(true);
}

bool CExportFile::ReserveName()
{
    return MakeTempFile(false);
}

bool CExportFile::MakeTempFile(bool keepOpen)
{
    if (!m_bHasTarget) {
        Fail(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER));
        return false;
    }
    // A symbolic link at the target is written through, to the file it names, as writing over
    // it would: the temporary file goes beside that file.
    struct stat st;
    char real[PATH_MAX];
    if (::lstat(m_target, &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(m_target, real) != nullptr)
        m_target = real;
    const int slash = m_target.ReverseFind('/');
    m_folder = slash < 0 ? CStringA() : m_target.Left(slash + 1);
    if (keepOpen) {
        // Unnamed until it is complete, so that a process killed while it writes leaves nothing.
        m_hFile = CreateUnnamedFileA(m_folder);
        if (m_hFile != INVALID_HANDLE_VALUE) {
            m_bUnnamed = true;
            return true;
        }
        if (GetLastError() != ERROR_NOT_SUPPORTED) {
            Fail(LastErrorResult());
            return false;
        }
    }
    if (!NewTempName([this](const char* name) {
            m_hFile = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            return m_hFile != INVALID_HANDLE_VALUE;
        }))
        return false;
    if (!keepOpen) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
        DeleteFileA(m_tempPath);
    }
    return true;
}

template <typename Make>
bool CExportFile::NewTempName(Make make)
{
    // Named by GetTempFileNameA but made by make (true when it made the file), so that the file
    // gets a new file's permission bits rather than the private ones of GetTempFileNameA's files.
    char name[MAX_PATH] = "";
    UINT number = NextNumber();
    for (UINT tries = 0; tries < 0x10000u; ++tries, ++number) {
        if ((number & 0xFFFFu) == 0)
            continue;
        if (GetTempFileNameA(m_folder, "KIV", number & 0xFFFFu, name) == 0) {
            Fail(LastErrorResult());
            return false;
        }
        if (make(name)) {
            m_tempPath = name;
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            Fail(LastErrorResult());
            return false;
        }
    }
    Fail(HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
    return false;
}

bool CExportFile::Write(const void* data, size_t size)
{
    if (FAILED(m_result) || m_hFile == INVALID_HANDLE_VALUE)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(m_hFile, bytes, chunk, &written, nullptr)) {
            Fail(LastErrorResult());
            return false;
        }
        bytes += chunk;
        size -= chunk;
    }
    return true;
}

void CExportFile::Fail(HRESULT hr)
{
    if (SUCCEEDED(m_result) && FAILED(hr))
        m_result = hr;
}

HRESULT CExportFile::Commit()
{
    if (m_bUnnamed && SUCCEEDED(m_result) && !NameFinishedFile())
        return m_result;
    if (m_hFile != INVALID_HANDLE_VALUE) {
        if (!CloseHandle(m_hFile))
            Fail(LastErrorResult());
        m_hFile = INVALID_HANDLE_VALUE;
    }
    if (m_tempPath.IsEmpty() && !m_bNamedAtTarget)
        Fail(E_UNEXPECTED);
    if (m_bNamedAtTarget) {
        if (FAILED(m_result)) {
            DeleteFileA(m_target);
            return m_result;
        }
        m_bCommitted = true;
        return S_OK;
    }
    // An export that replaces a file keeps its permission bits, as writing over it would.
    struct stat st;
    if (SUCCEEDED(m_result) && ::stat(m_target, &st) == 0 && S_ISREG(st.st_mode) &&
        ::chmod(m_tempPath, st.st_mode & 0777) != 0)
        Fail(HRESULT_FROM_WIN32(Win32ErrorFromErrno(errno)));
    // Not flushed: an export is made again from its image, and the rename is atomic either way.
    if (SUCCEEDED(m_result) && !MoveFileExA(m_tempPath, m_target, MOVEFILE_REPLACE_EXISTING))
        Fail(LastErrorResult());
    if (FAILED(m_result)) {
        RemoveTempFile();
        return m_result;
    }
    m_bCommitted = true;
    return S_OK;
}

bool CExportFile::NameFinishedFile()
{
    // Where no file is, the finished file takes the target's name at once; else a temporary
    // name, which the rename then moves over the file there.
    if (NameUnnamedFileA(m_hFile, m_target)) {
        m_bNamedAtTarget = true;
        return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        Fail(LastErrorResult());
        RemoveTempFile();
        return false;
    }
    if (!NewTempName([this](const char* name) { return NameUnnamedFileA(m_hFile, name) != FALSE; })) {
        RemoveTempFile();
        return false;
    }
    return true;
}

void CExportFile::RemoveTempFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    if (!m_tempPath.IsEmpty()) {
        ::chmod(m_tempPath, S_IRUSR | S_IWUSR); // a read-only file would not be deleted
        DeleteFileA(m_tempPath);
    }
}

} // namespace KIVLib
