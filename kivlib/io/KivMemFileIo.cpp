/*
 * Maps a file and hands the view to the memory IO base, whose readers and writers then work on the
 * file's bytes. Open goes from file handle to size check to mapping to range, and undoes
 * everything through Close when a step fails. The time getters ask the same handle, so they need
 * the file still open.
 */
#include "kivlib/io/KivMemFileIo.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "kivlib/io/KivResults.h"
#include "kivlib/values/Conversions.h"

namespace KIVLib {

namespace {

// The current directory, of any length; false when it cannot be read (it was removed, say).
bool CurrentDirectory(std::string& out)
{
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(&buffer[0], buffer.size()) != nullptr) {
            out.assign(buffer.c_str());
            return true;
        }
        // ERANGE means only that the buffer is too short, so the size doubles from 256 to 512 and
        // on; other errors end the search.
        if (errno != ERANGE)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

enum class FileTimeKind { Creation, LastWrite, LastAccess };

FILETIME ReadFileTime(HANDLE file, FileTimeKind kind)
{
    FILETIME time = {0, 0};
    // A null handle also occurs on an open IO, when OpenSubRange has laid it over another IO's
    // bytes.
    if (file == nullptr)
        return time;
    FILETIME creation, lastAccess, lastWrite;
    if (!::GetFileTime(file, &creation, &lastAccess, &lastWrite))
        return time;
    switch (kind) {
    case FileTimeKind::Creation:
        return creation;
    case FileTimeKind::LastWrite:
        return lastWrite;
    case FileTimeKind::LastAccess:
        return lastAccess;
    }
    return time;
}

} // namespace

CKivMemFileIo::CKivMemFileIo(const char* path)
{
    SetPath(path);
}

CKivMemFileIo::~CKivMemFileIo()
{
    // Runs before the base destructor, which then finds the IO closed and has nothing left to do.
    Close();
}

void CKivMemFileIo::SetPath(const char* name)
{
    const CStringA text(name != nullptr ? name : "");
    std::string folder;
    if (text.Find('/') >= 0 || !CurrentDirectory(folder)) {
        m_path = text;
        return;
    }
    // Stripping the slashes keeps the join to one "/": the root folder "/" becomes empty, and
    // "a.jpg" gives "/a.jpg".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    m_path = CStringA(folder.c_str()) + "/" + text;
}

void CKivMemFileIo::GetFileName(CStringA& out) const
{
    const int slash = m_path.ReverseFind('/');
    out = slash < 0 ? m_path : m_path.Mid(slash + 1);
}

void CKivMemFileIo::GetExtension(CStringA& out) const
{
    CStringA name;
    GetFileName(name);
    const int dot = ReverseFindOneOf(name, ".");
    out = dot < 0 ? CStringA() : name.Mid(dot + 1);
}

HRESULT CKivMemFileIo::Open(int flags)
{
    if (IsOpen())
        return KIV_E_ALREADY_OPEN;
    if (flags == 2)
        return KIV_E_WRITE_NOT_SUPPORTED;
    HRESULT hr = m_file.Create(m_path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (FAILED(hr))
        return hr;
    ULONGLONG size = 0;
    hr = m_file.GetSize(size);
    // The range has 32-bit sizes; a file of exactly 4 GiB would be cut to size 0 by the casts
    // below.
    if (SUCCEEDED(hr) && size > 0xFFFFFFFFu)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    // Copy-on-write, so that writes into the bytes neither fault nor reach the file.
    if (SUCCEEDED(hr))
        hr = m_mapping.MapFile(m_file, static_cast<SIZE_T>(size), 0, PAGE_READONLY, FILE_MAP_COPY);
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    // The range has to be set before the base Open, which refuses null data or size 0.
    SetRange(m_mapping, static_cast<uint32_t>(size));
    hr = CKivMemIo::Open(flags);
    if (FAILED(hr))
        Close();
    return hr;
}

HRESULT CKivMemFileIo::Close()
{
    // Each release runs whatever the one before it answered. Emptying the range afterwards leaves
    // no pointer into the vanished view, and the unmapping error wins over the file's.
    const HRESULT unmapped = m_mapping.Unmap();
    const HRESULT closed = m_file.Close();
    CKivMemIo::Close();
    return FAILED(unmapped) ? unmapped : closed;
}

FILETIME CKivMemFileIo::GetCreationTime() const
{
    return ReadFileTime(IsOpen() ? m_file.m_h : nullptr, FileTimeKind::Creation);
}

FILETIME CKivMemFileIo::GetLastWriteTime() const
{
    return ReadFileTime(IsOpen() ? m_file.m_h : nullptr, FileTimeKind::LastWrite);
}

FILETIME CKivMemFileIo::GetLastAccessTime() const
{
    return ReadFileTime(IsOpen() ? m_file.m_h : nullptr, FileTimeKind::LastAccess);
}

} // namespace KIVLib
