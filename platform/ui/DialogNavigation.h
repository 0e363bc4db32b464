// Inside the window system: the dialog manager's focus moves, shared by IsDialogMessageA and
// DefDlgProcA's WM_NEXTDLGCTL.
#pragma once

#include "platform/ui/Dialog.h"

namespace WindowSystem {

// Gives the focus to a control entered from the keyboard (a DLGC_HASSETSEL control gets its whole
// text selected) and moves the default push button's look: a focused push button shows as the
// default, and the dialog's default button gets it back when the focus leaves the push buttons.
void FocusDialogControl(HWND dialog, HWND control);

} // namespace WindowSystem
