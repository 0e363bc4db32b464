// The user's Trash as the freedesktop.org Trash specification lays it out, where Windows has
// the Recycle Bin; not Windows functions. The home trash is $XDG_DATA_HOME/Trash (when that is an
// absolute path) or ~/.local/share/Trash: each trashed file lies in its files/ folder under a
// name unique there, with info/<that name>.trashinfo holding its original path (percent-encoded)
// and the local time it was trashed:
//
//   [Trash Info]
//   Path=/home/ann/Photos/IMG%201.jpg
//   DeletionDate=2024-05-01T14:03:22
//
// The info file is created first, empty and exclusively, which reserves the name; it is written
// only once the file lies whole under that name, so the Trash never lists a torn file. A copy
// (CopyFileToTrash, or a file on another file system than the home trash: content, permission
// bits, times, and the file then removed) is made under no name the Trash lists and renamed into
// place when complete; a copy cut short by a kill leaves nothing the Trash lists but an empty info. Only files (and symbolic links, within one file system)
// are trashed; folders are refused.
#pragma once

#include <string>

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

// The home trash folder; empty when neither $XDG_DATA_HOME (absolute) nor $HOME is set.
std::string HomeTrashFolder();

// Moves the file at path into the home trash. FALSE on failure, with the file where it was and
// nothing left in the trash: ERROR_INVALID_PARAMETER (null or empty path), ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED (a folder, or no right to move it), ERROR_SHARING_VIOLATION (a handle of
// this process without FILE_SHARE_DELETE, or a mapping, holds it, as for DeleteFileA),
// ERROR_PATH_NOT_FOUND (no home trash), else the system's error. A read-only file is trashed.
BOOL MoveFileToTrash(LPCSTR path);

// Puts a copy of the regular file at path into the home trash, recorded as trashed from path,
// and leaves the file itself as it was: the way to keep the old content restorable before a
// file is replaced in place. Failures as for MoveFileToTrash (a file that is not regular:
// ERROR_ACCESS_DENIED); nothing is left in the trash on failure.
BOOL CopyFileToTrash(LPCSTR path);

// The old content of a regular file that is about to be replaced by a rename over its path, put
// into the home trash beforehand and recorded as trashed from path; the file itself stays as it
// was. Where the trash is on the file's file system and the file has no other name, the entry is
// a second name (a hard link) of the file: no content is copied or flushed, and the permission
// bits, owner and times are the file's own. Once the rename has put the new file in its place,
// the entry alone names the old file. Otherwise the entry is a copy, as CopyFileToTrash makes.
// Until Keep, the entry is taken out of the trash again when the object goes, so that a
// replacement that fails leaves no entry that shares the still live file; only a kill between
// Put and the rename can leave one (the old content is then listed whole, never lost).
class CTrashedOriginal
{
public:
    CTrashedOriginal() = default;
    CTrashedOriginal(const CTrashedOriginal&) = delete;
    CTrashedOriginal& operator=(const CTrashedOriginal&) = delete;
    ~CTrashedOriginal();

    // Puts the entry for the file at path, once per object. Failures as for CopyFileToTrash,
    // with nothing left in the trash; ERROR_INVALID_PARAMETER for a second Put.
    BOOL Put(LPCSTR path);
    // Whether the entry is a hard link of the file.
    bool IsLink() const { return m_linked; }
    // The entry's file in the trash's files/ folder; empty before Put.
    const std::string& EntryPath() const { return m_filePath; }
    // The replacement took place: the entry stays in the trash.
    void Keep() { m_kept = true; }

private:
    std::string m_filePath;
    std::string m_infoPath;
    bool m_linked = false;
    bool m_kept = false;
};
