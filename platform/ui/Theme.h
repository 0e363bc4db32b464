// The look of the window system in one place: the system colours (GetSysColor with the COLOR_*
// indices of Windows), the metrics controls draw with, the dialog font and the dialog base units.
// A clean, flat look of its own; sizes are pixels at scale 1.
#pragma once

#include "platform/ui/Gdi.h"

// GetSysColor / GetSysColorBrush indices.
constexpr int COLOR_SCROLLBAR = 0;       // scroll bar track
constexpr int COLOR_BACKGROUND = 1;      // the desktop behind top-level windows
constexpr int COLOR_ACTIVECAPTION = 2;   // caption bar of the active window
constexpr int COLOR_INACTIVECAPTION = 3; // caption bar of other windows
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;      // background of edits, lists, pickers
constexpr int COLOR_WINDOWFRAME = 6; // border of top-level windows
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;  // text on COLOR_WINDOW
constexpr int COLOR_CAPTIONTEXT = 9; // text of an active caption bar
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;           // background of selected items and text
constexpr int COLOR_HIGHLIGHTTEXT = 14;       // text on COLOR_HIGHLIGHT
constexpr int COLOR_BTNFACE = 15;             // background of dialogs and buttons
constexpr int COLOR_BTNSHADOW = 16;           // borders of controls
constexpr int COLOR_GRAYTEXT = 17;            // text of disabled controls
constexpr int COLOR_BTNTEXT = 18;             // text on COLOR_BTNFACE
constexpr int COLOR_INACTIVECAPTIONTEXT = 19; // text of an inactive caption bar
constexpr int COLOR_BTNHIGHLIGHT = 20;        // the light face of a raised or pressed control
constexpr int COLOR_3DDKSHADOW = 21;          // strong borders (a default push button)
constexpr int COLOR_3DLIGHT = 22;             // separators, pressed faces
constexpr int COLOR_INFOTEXT = 23;            // text of tooltips
constexpr int COLOR_INFOBK = 24;              // background of tooltips
constexpr int COLOR_HOTLIGHT = 26;            // focus rings and the mark of a focused control
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;

// The theme's colour of that index; 0 (black) for an index that has none, as on Windows.
DWORD GetSysColor(int index);

namespace Theme {
// Metrics.
constexpr int ScrollBarWidth = 16;     // a vertical scroll bar's width, a horizontal one's height
constexpr int ScrollThumbMinimum = 12; // the shortest a scroll bar's thumb is drawn
constexpr int CheckBoxSize = 13;       // the box of a check box and the circle of a radio button
constexpr int CheckBoxGap = 4;         // between that box and its text
constexpr int CaptionHeight = 22;      // the caption bar of a top-level window
constexpr int FrameWidth = 1;          // the border of a top-level window
constexpr int BorderWidth = 1;         // WS_BORDER, and the border of edits, lists and pickers
constexpr int EdgeWidth = 2;           // WS_EX_CLIENTEDGE; WS_EX_STATICEDGE is BorderWidth
constexpr int ButtonRadius = 3;        // corners of push buttons
constexpr int FocusInset = 3;          // a push button's focus rectangle inside its border
constexpr int TextMargin = 2;          // text inside an edit or list item, from its left edge
constexpr int SmallIconSize = 16;      // icons of buttons and image lists
constexpr int IconSize = 32;
constexpr int DropDownButtonWidth = 16; // the arrow part of a drop-down list or date picker
constexpr int GripperSize = 13;         // the size gripper in a resizable dialog's corner

// The dialog font: "MS Shell Dlg" 8 (DEFAULT_GUI_FONT, and a template's font at 8 points)
// is drawn as this face at this pixel size. Faces after the first are fallbacks: Noto Sans for
// what the first lacks, Noto Sans CJK JP for Chinese, Japanese and Korean.
constexpr const char* DialogFontFamily = "Noto Sans Display, Noto Sans, Noto Sans CJK JP";
constexpr double DialogFontPixels = 10.5;
constexpr int DialogFontPoints = 8; // the template size that DialogFontPixels stands for

// Dialog base units (GetDialogBaseUnits): a horizontal dialog unit is a quarter of X pixels, a
// vertical one an eighth of Y pixels. Fixed, so that layout does not depend on the machine.
constexpr int DialogBaseUnitX = 6;
constexpr int DialogBaseUnitY = 13;
} // namespace Theme
