// Stands in for GetSystemMetrics: the few metrics the controls and dialogs ask for, from the
// theme (Theme.h) and the display's screen. Any other index answers 0, as on Windows.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr int SM_CXSCREEN = 0; // the screen's width
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2; // a vertical scroll bar's width
constexpr int SM_CYHSCROLL = 3; // a horizontal scroll bar's height
constexpr int SM_CYCAPTION = 4; // a caption bar's height
constexpr int SM_CXBORDER = 5;  // WS_BORDER
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7; // a dialog frame
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYVSCROLL = 20; // the arrow of a vertical scroll bar
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32; // a sizing frame
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
constexpr int SM_CYSIZEFRAME = SM_CYFRAME;
constexpr int SM_CXDOUBLECLK = 36; // how far apart two clicks of a double click may be
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45; // a 3-D edge (WS_EX_CLIENTEDGE)
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49; // a small icon
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXMENUCHECK = 71; // a check box's box
constexpr int SM_CYMENUCHECK = 72;

int GetSystemMetrics(int index);
