// Stands in for the shell's drop list: DROPFILES in global memory (the CF_HDROP format) and
// DragQueryFileA, which reads it. Only 8-bit lists are read: a wide list (fWide) counts as empty.
// CreateDropFiles, not a Windows function, builds a list for hosts and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/com/HGlobal.h"
#include "platform/ui/Point.h"
#include "platform/win32/WinTypes.h"

typedef HANDLE HDROP; // the global memory of a CF_HDROP medium

// The head of a drop list; the paths follow at pFiles bytes from its start, each ending in a
// zero byte, the list ending in an empty path.
struct DROPFILES
{
    DWORD pFiles; // offset of the first path from the start of this structure
    POINT pt;     // where the files were dropped
    BOOL fNC;     // whether pt lies in the non-client area
    BOOL fWide;   // whether the paths are UTF-16 (not read here)
};

// With file 0xFFFFFFFF: the number of paths in the list. With buffer null: the length of path
// number file, without its terminating zero. Otherwise copies path number file into buffer as
// Windows does: at most size - 1 bytes and a terminating zero, answering the bytes copied
// without the zero (a path longer than the buffer is cut, so size the buffer from the length
// query first). 0 for a file index past the list, a size of 0, or a handle that is not a drop
// list. The list is read within the bounds of its memory block only: a path or list that runs
// to the end of the block without its zero ends the list there. A query for a path reads the
// list up to that path only, so what follows it does not matter.
UINT DragQueryFileA(HDROP drop, UINT file, LPSTR buffer, UINT size);

// A new drop list of the paths, in their order, in global memory (GlobalFree it, or hand it
// over in a STGMEDIUM). Null with ERROR_INVALID_PARAMETER when a path is empty or holds a zero
// byte (neither can stand in the list), with ERROR_NOT_ENOUGH_MEMORY when memory runs out.
HGLOBAL CreateDropFiles(const std::vector<std::string>& paths);
