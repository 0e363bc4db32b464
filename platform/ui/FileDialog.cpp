/*
 * Answers the Windows open-file call by asking a handler that the program installs, and shows no
 * file list itself. GetOpenFileNameA checks the caller's structure, runs the handler, makes its
 * answer a full path with an extension, tests that against the flags and only then writes the
 * results back. The handler is shared by all threads under a mutex, while the error code read by
 * CommDlgExtendedError belongs to each thread. FileDialogFilterPairs stands apart and splits a
 * filter string into descriptions and patterns.
 */
#include "platform/ui/FileDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/ui/MessageBox.h"

namespace {

// Guards g_handler.
std::mutex g_mutex;
OpenFileNameHandler g_handler;
// Stays 0 when the handler gives no answer or the file is not found, so a caller can tell these
// from a failed call.
thread_local DWORD t_dialogError = 0;

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    // A folder name too long for the buffer doubles it, 4096 to 8192 and so on; any other error
    // answers an empty string.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Does not resolve "..", and gives the path back unchanged when the current folder is unknown.
std::string FullPath(const std::string& path)
{
    if (path[0] == '/')
        return path;
    const std::string folder = CurrentFolder();
    if (folder.empty())
        return path;
    return folder.back() == '/' ? folder + path : folder + '/' + path;
}

// For "/a/b.txt" this is 3; a path without a slash is all name.
size_t NameStart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension starts (after its dot), or the path's length when its name has none.
size_t ExtensionStart(const std::string& path)
{
    // A dot before the name belongs to a folder: "/a.b/c" has no extension.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || dot < NameStart(path) ? path.size() : dot + 1;
}

// Anything that exists and is not a folder counts, and links are followed.
bool IsFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL Fail(DWORD error)
{
    t_dialogError = error;
    return FALSE;
}

} // namespace

// The previous handler is returned so that the caller can put it back.
OpenFileNameHandler SetOpenFileNameHandler(OpenFileNameHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenFileNameHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog)
{
    t_dialogError = 0;
    if (dialog == nullptr || dialog->lStructSize != sizeof(OPENFILENAMEA))
        return Fail(CDERR_STRUCTSIZE);
    if (dialog->lpstrFile == nullptr || dialog->nMaxFile == 0)
        return Fail(CDERR_INITIALIZATION);
    // The handler is copied and called without the lock: it may run for long, and one that calls
    // SetOpenFileNameHandler would otherwise block on the mutex.
    OpenFileNameHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    std::string answer;
    // A zero byte would end the path early once it is used as a C string, so such an answer counts
    // as none.
    if (!handler || !handler(*dialog, answer) || answer.empty() || answer.find('\0') != std::string::npos)
        return FALSE;

    // The extension is added before the tests, so the file looked for is the one answered.
    const std::string path = FileDialogWithDefaultExtension(*dialog, FullPath(answer));
    const bool fileMustExist = (dialog->Flags & OFN_FILEMUSTEXIST) != 0;
    const bool folderMustExist = fileMustExist || (dialog->Flags & OFN_PATHMUSTEXIST) != 0;
    const std::string folder = path.substr(0, NameStart(path));
    if ((fileMustExist && !IsFile(path)) || (folderMustExist && !IsFolder(folder))) {
        const std::string text = path + "\nFile not found.\nCheck the file name and try again.";
        MessageBoxA(dialog->hwndOwner, text.c_str(), dialog->lpstrTitle != nullptr ? dialog->lpstrTitle : "Open",
                    MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // The offsets are stored as WORDs, which limits the length even when the buffer is larger.
    if (path.size() + 1 > dialog->nMaxFile || path.size() > 0xFFFE) {
        if (dialog->nMaxFile >= 2 && path.size() + 1 <= 0xFFFF) {
            // The caller learns the size to allocate, zero included, from the first two bytes: 301
            // for a path of 300.
            const WORD needed = static_cast<WORD>(path.size() + 1);
            std::memcpy(dialog->lpstrFile, &needed, sizeof needed);
        }
        return Fail(FNERR_BUFFERTOOSMALL);
    }
    std::memcpy(dialog->lpstrFile, path.c_str(), path.size() + 1);
    dialog->nFileOffset = static_cast<WORD>(NameStart(path));
    dialog->nFileExtension = static_cast<WORD>(ExtensionStart(path));
    dialog->Flags &= ~OFN_READONLY;
    if (dialog->lpstrFileTitle != nullptr && dialog->nMaxFileTitle > 0) {
        const std::string name = path.substr(NameStart(path));
        // A title that does not fit is left empty, not cut, and the call still succeeds.
        if (name.size() < dialog->nMaxFileTitle)
            std::memcpy(dialog->lpstrFileTitle, name.c_str(), name.size() + 1);
        else
            dialog->lpstrFileTitle[0] = '\0';
    }
    return TRUE;
}

DWORD CommDlgExtendedError()
{
    return t_dialogError;
}

std::string FileDialogWithDefaultExtension(const OPENFILENAMEA& dialog, const std::string& path)
{
    // Three characters at most are used, so "html" adds ".htm".
    if (ExtensionStart(path) == path.size() && dialog.lpstrDefExt != nullptr && dialog.lpstrDefExt[0] != '\0')
        return path + '.' + std::string(dialog.lpstrDefExt).substr(0, 3);
    return path;
}

std::vector<std::pair<std::string, std::string>> FileDialogFilterPairs(LPCSTR filter)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    if (filter == nullptr)
        return pairs;
    const char* p = filter;
    // The list ends with an empty string, so filter needs two zeros at its end. A last description
    // without a pattern is dropped.
    while (*p != '\0') {
        std::string description = p;
        p += description.size() + 1;
        if (*p == '\0')
            break;
        std::string pattern = p;
        p += pattern.size() + 1;
        pairs.emplace_back(std::move(description), std::move(pattern));
    }
    return pairs;
}
