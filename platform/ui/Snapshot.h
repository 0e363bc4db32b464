// Not a Windows interface: a picture of a window. The window's top-level window paints what is
// pending (its render pass), then the part of its backing surface that the window covers (all of
// it for the top-level window itself) is written to a PNG file, through a temporary file renamed
// over the path. The UI script's snapshot command and the tests use it.
#pragma once

#include "platform/win32/WinTypes.h"

// TRUE when the file was written. FALSE for a window that is not live, is of another thread or is
// not visible, and for a file that cannot be written.
BOOL RenderWindowToPng(HWND window, LPCSTR path);
