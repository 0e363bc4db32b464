// An export's file, written whole or not at all: the bytes go to a new file without a name on
// the target's file system (where it has none: a temporary file beside the target, named as
// GetTempFileNameA names one, prefix "KIV"). Only when every write succeeded does it take the
// target's name: at once where no file is there, else under a temporary name that is renamed
// over the target once the file was closed without error. Until then, and after any failure, a
// file at the target stays as it was; the temporary file is removed on every failure, and when
// the object dies without a commit. Nothing is flushed to disk: a process killed while writing
// leaves no file behind (a file system without unnamed files: its KIV*.TMP), and a system that
// stops at the wrong moment may leave the old export or an empty or partial new one.
//
//   CExportFile file(path);
//   if (file.Create())
//       file.Write(text, length);
//   HRESULT hr = file.Commit();
#pragma once

#include <cstddef>

#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

namespace KIVLib {

class CExportFile
{
public:
    explicit CExportFile(const char* target);
    ~CExportFile();
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;

    // Creates the file, empty, unnamed and open for writing, with the permission bits of a new
    // file (CreateFileA's), or those of the file at the target when there is one. False, with
    // the failure in GetResult, when it cannot be made (a null target, a missing folder, one
    // that may not be written, ...).
    bool Create();
    // Only reserves the name: the temporary file is created and closed again, then removed, so
    // that another writer (a driver that makes its file itself) creates it there. False as for
    // Create.
    bool ReserveName();

    // The reserved temporary file's path after ReserveName (and after Create where the file
    // system has no unnamed files); empty otherwise.
    const CStringA& GetTempPath() const { return m_tempPath; }
    // The open temporary file after Create; INVALID_HANDLE_VALUE otherwise.
    HANDLE GetHandle() const { return m_hFile; }

    // Writes size bytes; false after the first failure, which is kept and ends the writing.
    bool Write(const void* data, size_t size);
    // Records a failure of the caller's own (hr negative); the first failure is kept.
    void Fail(HRESULT hr);
    HRESULT GetResult() const { return m_result; }

    // Names the file, closes it and renames it over the target (MoveFileExA, replacing). S_OK
    // when the target now holds it; otherwise the first failure (a write, the close, the rename:
    // ERROR_ACCESS_DENIED for a read-only file or a folder at the target,
    // ERROR_SHARING_VIOLATION while this process holds it) with the temporary file removed.
    HRESULT Commit();

private:
    bool MakeTempFile(bool keepOpen);
    // Finds a free temporary name in the folder and has make (true when it made the file there)
    // make the file under it; false, the failure kept, when no name is free or make fails.
    template <typename Make>
    bool NewTempName(Make make);
    bool NameFinishedFile();
    void RemoveTempFile();

    CStringA m_target;
    bool m_bHasTarget;
    CStringA m_folder;
    CStringA m_tempPath;
    HANDLE m_hFile;
    HRESULT m_result = S_OK;
    bool m_bUnnamed = false;       // m_hFile is an unnamed file
    bool m_bNamedAtTarget = false; // it took the target's name, where no file was
    bool m_bCommitted = false;
};

} // namespace KIVLib
