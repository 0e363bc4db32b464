// A whole file mapped into memory as the byte range of a memory IO, with the file's path and
// times. The IO owns the file handle, the mapping and the view.
#pragma once

#include <cstdint>

#include "kivlib/io/KivMemIo.h"
#include "platform/atl/CAtlFile.h"
#include "platform/atl/CAtlFileMapping.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/FileTime.h"

namespace KIVLib {

// The view is copy-on-write: writes through GetData() (Exiv2 rewrites some formats in place in
// the buffer it is given) stay in this process and never reach the file. While the IO is open
// the file is shared for reading only: this process cannot open it for writing, empty it or
// delete it through the platform's file calls (ERROR_SHARING_VIOLATION); the bytes stay valid
// until Close or destruction.
class CKivMemFileIo : public CKivMemIo
{
public:
    explicit CKivMemFileIo(const char* path);
    ~CKivMemFileIo() override;

    // Paths split at "/" only ("\" and ":" are ordinary characters of Linux file names). A name
    // without any "/" (the empty name too) is joined to the current directory with one "/";
    // any other name, absolute or relative, is stored unchanged. Null counts as empty.
    void SetPath(const char* name);
    const CStringA& GetPath() const { return m_path; }
    // The path's text after its last "/"; the whole path when there is none.
    void GetFileName(CStringA& out) const;
    // The file name's text after its last "." (not counting a leading one), without the dot;
    // empty when there is none.
    void GetExtension(CStringA& out) const;

    // Maps the whole file at the path. KIV_E_ALREADY_OPEN when open (nothing changes);
    // KIV_E_WRITE_NOT_SUPPORTED for flags 2; else the HRESULT of the first failing platform call:
    // a missing file gives ERROR_FILE_NOT_FOUND and creates nothing, a folder ERROR_ACCESS_DENIED,
    // an empty file or anything but a regular file (a FIFO does not block) ERROR_FILE_INVALID,
    // a file of 4 GiB or more ERROR_FILE_TOO_LARGE. A failed Open leaves nothing held.
    HRESULT Open(int flags) override;
    // Unmaps the view, closes the mapping and the file, then empties the range; S_OK or the
    // first error of releasing them (all are released either way).
    HRESULT Close() override;

    // The open file's times (UTC); zero when the IO is closed or the time cannot be read, and
    // the creation time also when the file system does not record it.
    FILETIME GetCreationTime() const;
    FILETIME GetLastWriteTime() const;
    FILETIME GetLastAccessTime() const;

private:
    CStringA m_path;
    CAtlFile m_file;
    CAtlFileMapping<uint8_t> m_mapping;
};

} // namespace KIVLib
