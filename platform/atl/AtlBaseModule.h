// Stands in for what ATL keeps of the module for its windows: the module and resource instances
// (_AtlBaseModule), and the hand-over of a C++ window object to its first window message while
// the window is being created (ATL's create-window data). There is one of each per process, in
// the platform library: a module that loads dialogs through CDialogImpl sets its resource
// instance when it is loaded (SetResourceInstance); the default is null, the program's own.
#pragma once

#include "platform/ui/Dialog.h"

class CAtlBaseModule
{
public:
    // The instance that CWindowImpl registers its classes under and creates its windows with.
    HINSTANCE GetModuleInstance() const;
    HINSTANCE SetModuleInstance(HINSTANCE instance);
    // The instance CDialogImpl finds its IDD template under (Resources.h).
    HINSTANCE GetResourceInstance() const;
    HINSTANCE SetResourceInstance(HINSTANCE instance);
};

extern CAtlBaseModule _AtlBaseModule;

// Not ATL functions (ATL's AddCreateWndData and its start procedures): while a window object
// makes its window, the calling thread keeps the object and how it takes its window. The
// window's first message, through AtlStartWindowProc (the class procedure of CWindowImpl
// classes) or AtlStartDialogProc (the dialog procedure CDialogImpl passes), takes the object added
// last: attach gives the object the window and puts its own procedure in place, which then
// handles the message. The creator takes its object out again when the creation returns, so a
// window that never came leaves nothing behind.
typedef void (*AtlAttachProc)(void* object, HWND window);
void AtlAddCreateWndData(void* object, AtlAttachProc attach);
void AtlRemoveCreateWndData(void* object);
LRESULT CALLBACK AtlStartWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AtlStartDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
