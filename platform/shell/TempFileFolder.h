// The temporary files that this system's saves and image replacements make beside the files they
// write (GetTempFileNameA), and the clean-up of those that a killed process left; not Windows
// functions. While such a file may exist, the process that made it holds a shared lock of its
// folder (flock), and the file carries the extended attribute "user.tessarel.temp". A file that
// is marked, named as GetTempFileNameA names it, and lies in a folder that no process holds is
// left over: a replacement removes such files of its folder before it makes its own (a run of
// replacements over one folder, at its first one there; CTempFileCleanUps). A file without the
// mark (another program's, or one on a file system without extended attributes) is never
// removed.
#pragma once

#include <string>
#include <unordered_set>

#include "platform/win32/WinTypes.h"

// The folders whose left-over files one run of replacements (a command over a selection) has
// removed: a folder is cleaned up at the first replacement in it that finds no other process
// holding it, and not again in that run. Left-overs that another process leaves there later in
// the run are removed by the next run's clean-up.
class CTempFileCleanUps
{
public:
    bool Contains(const std::string& folder) const { return m_folders.count(folder) != 0; }
    void Add(const std::string& folder) { m_folders.insert(folder); }

private:
    std::unordered_set<std::string> m_folders;
};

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
    // The same, cleaning up only when cleanUps does not list folder yet; a clean-up that takes
    // place adds it.
    CTempFileFolder(LPCSTR folder, LPCSTR prefix, CTempFileCleanUps& cleanUps);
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
    // Opens and holds the folder, first cleaning it up when cleanUp; whether the clean-up ran.
    bool Hold(bool cleanUp);
    UINT MakeMarkedFile(LPSTR name) const;

    std::string m_folder;
    std::string m_prefix;
    int m_lock = -1; // the folder, open, its shared lock held
};
