// A message box drawn by the window system, for a display that shows windows: a modal dialog
// over the owner (centred on it, else on the screen) with the caption ("Error" for none), the
// text broken into lines, and the buttons of the type in their order, the default one (the
// type's MB_DEFBUTTONn) focused. The answer is the id of the button pressed. Escape and WM_CLOSE
// answer IDCANCEL when the box has a Cancel button and IDOK for a box of one OK button; a box
// without either cannot be closed that way. Icons are not drawn.
//
// A host whose display shows windows installs it as the message-box handler:
//   SetMessageBoxHandler(ShowMessageBoxWindow);
#pragma once

#include "platform/ui/Window.h"

int ShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
