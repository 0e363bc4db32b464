// A text picture of a window tree, as the UI script's dump command prints it. One line per
// window, depth first in z-order, indented by two blanks per level below the window given:
//
//   <class> <id> "<text>" <x>,<y> <width>x<height> visible|hidden enabled|disabled [checked|indeterminate] [read-only] [focus]
//
// The position is in the parent's client coordinates (the screen's for a top-level window); the
// text is quoted with \", \\ and \n as the script writes texts. "checked" is a check box's or
// radio button's check, or a date-time picker's "none" check box while the picker holds a time.
// Below a window that has items, one line per item in order, one level deeper, the selected one
// with " selected" after it:
//
//   item "<text>"                       a list box's or combo box's
//   tab "<text>"                        a tab control's or tab strip's
//   category "<name>" expanded|collapsed, row "<name>" "<value>"   a property list's
#pragma once

#include <iosfwd>

#include "platform/ui/Window.h"

namespace UiScript {

// Prints the tree of the window (of the calling thread); nothing for a window that is not live.
void DumpWindowTree(HWND window, std::ostream& out);

} // namespace UiScript
