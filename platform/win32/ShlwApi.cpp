/*
 * Both tests ask GetFileAttributesA once and turn its failure, whatever the cause, into FALSE.
 */
#include "platform/win32/ShlwApi.h"

#include "platform/win32/FileApi.h"

BOOL PathFileExistsA(LPCSTR path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL PathIsDirectoryA(LPCSTR path)
{
    const DWORD attributes = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so the mask alone would take a missing path for a
    // folder.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    return static_cast<BOOL>(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
