// Replacing an image file by its rewritten copy: the road every owner of an image document that
// saves takes (the context-menu commands, the property page).
//
// The new file is written beside the image (GetTempFileNameA, prefix "KIV") and read back by the
// save (CKivImage::SaveIntoTempFile), then given the old file's permission bits; its flush to
// disk starts. Then the document is released, which closes its mapping of the old file; with
// allowUndo the old file goes to the Trash (CTrashedOriginal: a hard link where it can, else a
// copy; taken out again when the replacement fails); the flush of the new file is waited for;
// and the new file is renamed over the old one in one step (that rename flushed to disk by the
// end of the replacements' run). So the path names a complete file at every moment, the old
// one or the new one. When any step up to the rename fails, the old file stays as it was and the
// temporary file is removed; a failed flush of the rename leaves the new file in place and is
// reported, since a system crash may then bring the old one back.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "kivlib/image/KivImage.h"
#include "kivlib/object/KivPtr.h"
#include "platform/atl/CStringA.h"
#include "platform/shell/TempFileFolder.h"
#include "platform/win32/WinTypes.h"

// What the file at a path was when its document was opened (taken before the opening), so that a replacement notices
// another program's change made meanwhile: the file itself (device and inode) and its size,
// modification and change times; and its permission bits, which the new file gets.
class CImageFileStamp
{
public:
    // Stamps the file at path (symbolic links followed); false when it cannot be read.
    bool Take(const char* path);
    // True when the stamp was taken and the file at path (not followed when it is a symbolic
    // link) is still the stamped one, unchanged.
    bool Matches(const char* path) const;
    // True when the file at path (not followed) is the stamped file, with another size or
    // modification time: it was written in place, so that a document's mapping of it no longer
    // holds the bytes the document read (and may end before they do). False when the stamp was
    // not taken, or the path holds no file or another one.
    bool ChangedInPlace(const char* path) const;
    // Takes the change time that a hard link to the stamped file, made under linkPath, gave it,
    // when linkPath is the stamped file with its size and modification time; false otherwise
    // (the stamp then matches nothing).
    bool TakeLinkChange(const char* linkPath);
    // The permission bits (rwx for owner, group and others) of the stamped file.
    mode_t GetPermissions() const { return m_permissions; }

private:
    bool m_taken = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    off_t m_size = 0;
    timespec m_modified{};
    timespec m_changed{};
    mode_t m_permissions = 0;
};

// How long a replacement waits for another replacement of the same image by this system
// (CReplacementLock, which the caller holds from the opening of the document).
constexpr DWORD kImageLockTimeoutMs = 30000;

// The folder part of a path: the path up to and including its last '/'; empty when it has none
// (the current folder). Paths split at "/" only: '\' and ':' are characters of Linux file names.
CStringA GetDirectoryOfPath(const char* path);

// An image whose new file took its path, in a folder that could not be flushed to disk after
// the rename: the path names the new file, but after a system crash it may name the old one.
struct UnflushedImage
{
    CStringA path;
    HRESULT result; // the flush's failure
};

// The replacements of one command over its selection, or the one of a save of the property
// page. A folder's left-over temporary files go at the run's first replacement there
// (CTempFileCleanUps). The renames of the new files over the images reach the disk by one flush
// of each folder, in Finish, which the owner calls before it reports what it did: until then
// nothing was reported done, and a crash leaves each image the old file (whose Trash entry is on
// disk already) or the new one, whole.
class CReplacementRun
{
public:
    CReplacementRun() = default;
    CReplacementRun(const CReplacementRun&) = delete;
    CReplacementRun& operator=(const CReplacementRun&) = delete;
    // Finishes, when that was not done.
    ~CReplacementRun() { Finish(); }

    CTempFileCleanUps& CleanUps() { return m_cleanUps; }
    // A replacement renamed its new file to imagePath, in folder (as GetDirectoryOfPath gives it).
    void Renamed(const CStringA& folder, const CStringA& imagePath);
    // Flushes each folder of a rename to disk, once; answers the images renamed into the folders
    // whose flush failed, in the order of their renames.
    std::vector<UnflushedImage> Finish();

private:
    struct Rename
    {
        size_t folder; // in m_folders
        CStringA image;
    };
    CTempFileCleanUps m_cleanUps;
    std::vector<std::string> m_folders; // each folder of a rename once
    std::vector<Rename> m_renames;
};

// Replaces the file at imagePath by the document in image, saved (the caller holds the image's
// CReplacementLock); the temporary files that killed replacements left in the folder go first
// (CTempFileFolder); stamp is the file's stamp taken before the document was opened. image must
// hold the document's last reference; it is released once the new file is written and checked
// (and kept when that fails). The rename reaches the disk at run's Finish, which names the
// image when its folder cannot be flushed; the folder is cleaned up only when run has not yet.
//   S_OK                  the path names the new file
//   SHX_E_SYMBOLIC_LINK   imagePath is a symbolic link (nothing is written)
//   SHX_E_READ_ONLY       the file at imagePath is read-only (nothing is written)
//   SHX_E_FILE_CHANGED    another program changed or replaced the file meanwhile
//   Save's failures       the document cannot be written (the folder read-only, the disk full, ...)
//   the platform's        no temporary name (GetTempFileNameA), no copy in the Trash, no rename
// trashFailed (when not null) tells whether the failure was that of the copy into the Trash,
// whose result code alone would name no step ("the folder does not exist" of the Trash's).
HRESULT ReplaceImageFile(KIVLib::CKivPtr<KIVLib::CKivImage>& image, const char* imagePath, const CImageFileStamp& stamp,
                         bool allowUndo, CReplacementRun& run, bool* trashFailed = nullptr);
