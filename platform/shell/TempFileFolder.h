// The temporary files that this system's saves and image replacements make beside the files they
// write (GetTempFileNameA), and the clean-up of those that a killed process left; not Windows
// functions. While such a file may exist, the process that made it holds a shared lock of its
// folder (flock), and the file carries the extended attribute "user.tessarel.temp". A file that
// is marked, named as GetTempFileNameA names it, and lies in a folder that no process holds is
// left over: a replacement removes such files of its folder before it makes its own. A file
// without the mark (another program's, or one on a file system without extended attributes) is
// never removed.
#pragma once

#include <string>

#include "platform/win32/WinTypes.h"

class CTempFileFolder
{
public:
    // Holds folder ("" is the current folder) for this system's temporary files named with
    // prefix (its first three characters, as GetTempFileNameA takes them). With cleanUp, first
    // removes the left-over files of that prefix when no other process holds the folder. Waits
    // while another process cleans the folder up. A folder that cannot be opened or locked (it
    // does not exist, or its file system has no locks) is held by nothing and cleaned by
    // nothing; making files in it still works as far as GetTempFileNameA does.
    CTempFileFolder(LPCSTR folder, LPCSTR prefix, bool cleanUp);
    ~CTempFileFolder();
    CTempFileFolder(const CTempFileFolder&) = delete;
    CTempFileFolder& operator=(const CTempFileFolder&) = delete;

    // A new empty file named as GetTempFileNameA(folder, prefix, 0, name) names it, with its
    // answer and last error; marked from its first moment while the folder is held. A file that
    // cannot be marked (no lock, no extended attributes, no unnamed files) is still made, by
    // GetTempFileNameA (and never cleaned up).
    UINT MakeTempFile(LPSTR name);

    // Whether the file at path carries the mark; a file renamed over a temporary file of this
    // system keeps being one.
    static bool IsMarked(LPCSTR path);
    // Takes the mark off a file that took the place of a file that was not a temporary one.
    static void Unmark(LPCSTR path);

private:
    UINT MakeMarkedFile(LPSTR name) const;

    std::string m_folder;
    std::string m_prefix;
    int m_lock = -1; // the folder, open, its shared lock held
};
