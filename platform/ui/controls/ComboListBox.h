// Inside the COMBOBOX and LISTBOX classes: the list a combo box drops. It is a list box of the
// class "ComboLBox", a hidden popup window made with the combo box (CreateWindowExA's param) and
// shown below it while dropped. The combo box keeps its items in it and moves its selection by
// LB_* messages; the list tells the combo box what the mouse does, in WM_COMMAND:
//   LBN_SELCHANGE  the user clicked an item: the list's selection is the choice;
//   LBN_SELCANCEL  a press fell outside the list, or the list lost the mouse.
// While dropped, the list holds the mouse (capture): moving over it selects the item under the
// mouse. It never takes the focus or the activation. Its WM_DELETEITEM goes to the combo box.
#pragma once

#include "platform/ui/Window.h"

#define WC_COMBOLBOXA "ComboLBox"

// To the list as it drops: wParam TRUE when the left button is down from the press that
// dropped it (its release outside the list then keeps the list open).
constexpr UINT LBCB_STARTTRACK = 0x01AE;
