/*
 * Turns Win32 error codes into text, and trims, completes and creates folder paths. The slash
 * helpers change only the string, while CreateDirectories works on the file system: it ignores the
 * result of each single creation and looks at the folder afterwards, so folders that already exist
 * are no failure.
 */
#include "ui/FileHelpers.h"

#include "platform/atl/AtlBaseModule.h"
#include "platform/ui/Resources.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/FormatMessage.h"

namespace {

constexpr UINT IDS_SYSTEM_ERROR = 140; // a format of an error code, which the module does not have

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsFolder(const CStringA& path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

CStringA GetSystemErrorText(DWORD error)
{
    char text[1024] = {};
    CStringA result;
    // Inserts are ignored because no arguments are passed for a message's placeholders.
    if (::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                         sizeof text, nullptr) != 0) {
        result = text;
        const int cut = result.Find('\r');
        if (cut >= 0)
            result = result.Left(cut);
        return result;
    }
    char format[256] = {};
    if (::LoadStringA(_AtlBaseModule.GetResourceInstance(), IDS_SYSTEM_ERROR, format, sizeof format) > 0)
        result.Format(format, error);
    return result;
}

void RemoveTrailingSlash(CStringA& path)
{
    const int length = path.GetLength();
    if (length > 0 && IsSeparator(path[length - 1]))
        path = path.Left(length - 1);
}

void AppendBackslash(CStringA& path)
{
    RemoveTrailingSlash(path);
    path += "/";
}

bool CreateDirectories(const CStringA& path, bool namesFile)
{
    // Each leading part, from the first separator after the first character on (a root "/" is no
    // part of its own).
    for (int i = 1; i < path.GetLength(); ++i) {
        // Skips the second of two adjoining separators: "/a//b/c" makes "/a", then "/a//b";
        // "/a//b/c" itself is left to the step after the loop.
        if (IsSeparator(path[i]) && !IsSeparator(path[i - 1]))
            ::CreateDirectoryA(path.Left(i), nullptr);
    }
    if (!namesFile) {
        ::CreateDirectoryA(path, nullptr);
        return IsFolder(path);
    }
    int last = path.GetLength() - 1;
    while (last >= 0 && !IsSeparator(path[last]))
        --last;
    // "photo.jpg" (last is -1) and "/photo.jpg" (0) name no folder to make, so they succeed
    // unchecked; "a/b.jpg" (1) checks "a".
    return last <= 0 ? true : IsFolder(path.Left(last));
}
