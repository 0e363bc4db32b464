/*
 * Deletes a list of files, either for good or by moving them to the Trash, and reports the outcome
 * as a Win32 error code. SHFileOperationA checks the request, splits the list and asks one
 * question for all of it before the first file is touched. It then sends each name to
 * MoveFileToTrash or DeletePermanently and returns at the first error.
 */
#include "platform/shell/ShFileOperation.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/shell/Trash.h"
#include "platform/ui/MessageBox.h"
#include "platform/win32/FileApi.h"

namespace {

std::vector<std::string> SplitList(LPCSTR list)
{
    std::vector<std::string> names;
    for (const char* p = list; *p != '\0';) {
        names.emplace_back(p);
        // Steps over the name and its zero: in a\0b\0\0 the first step of 2 reaches b, the next
        // the closing zero, which ends the loop.
        p += names.back().size() + 1;
    }
    return names;
}

bool Confirmed(const SHFILEOPSTRUCTA& operation, const std::vector<std::string>& names)
{
    const bool toTrash = (operation.fFlags & FOF_ALLOWUNDO) != 0;
    std::string question;
    if (names.size() == 1)
        question = (toTrash ? "Move \"" : "Delete \"") + names[0] + (toTrash ? "\" to the Trash?" : "\" permanently?");
    else
        question = (toTrash ? "Move these " : "Delete these ") + std::to_string(names.size()) +
                   (toTrash ? " files to the Trash?" : " files permanently?");
    return MessageBoxA(operation.hwnd, question.c_str(), "Delete File", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Deletes one file for good; a read-only one after giving it its write permission back.
DWORD DeletePermanently(const std::string& name)
{
    struct stat st;
    // lstat looks at a symbolic link itself, so a link is never taken as read-only; chmod would
    // follow it and change its target's mode.
    const bool readOnly = ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
    // The mask drops the file type bits: a file of mode 0444 becomes 0644 here and goes back to
    // 0444 if the deletion fails.
    if (readOnly && ::chmod(name.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return Win32ErrorFromErrno(errno);
    if (DeleteFileA(name.c_str()))
        return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    if (readOnly)
        ::chmod(name.c_str(), st.st_mode & 07777);
    return error;
}

} // namespace

int SHFileOperationA(LPSHFILEOPSTRUCTA operation)
{
    if (operation == nullptr)
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    operation->fAnyOperationsAborted = FALSE;
    operation->hNameMappings = nullptr;
    if (operation->wFunc != FO_DELETE)
        return static_cast<int>(ERROR_NOT_SUPPORTED);
    // Past this check the list holds at least one name, so the question never speaks of 0 files.
    if (operation->pFrom == nullptr || operation->pFrom[0] == '\0')
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    const std::vector<std::string> names = SplitList(operation->pFrom);
    if ((operation->fFlags & FOF_NOCONFIRMATION) == 0 && !Confirmed(*operation, names)) {
        operation->fAnyOperationsAborted = TRUE;
        return static_cast<int>(ERROR_CANCELLED);
    }
    for (const std::string& name : names) {
        DWORD error = ERROR_SUCCESS;
        if ((operation->fFlags & FOF_ALLOWUNDO) != 0)
            error = MoveFileToTrash(name.c_str()) ? ERROR_SUCCESS : GetLastError();
        else
            error = DeletePermanently(name);
        if (error == ERROR_SUCCESS)
            continue;
        if ((operation->fFlags & FOF_NOERRORUI) == 0) {
            const std::string text = "Cannot delete \"" + name + "\" (error " + std::to_string(error) + ").";
            MessageBoxA(operation->hwnd, text.c_str(), "Error Deleting File", MB_OK | MB_ICONERROR);
        }
        return static_cast<int>(error);
    }
    return 0;
}
