// Stands in for the STATIC window class ("Static"): a text (left, centred or right, broken into
// lines; "&" underlines the next character unless SS_NOPREFIX), an icon (SS_ICON) or a bitmap
// (SS_BITMAP). An icon or bitmap static names its image resource in its text at creation
// ("#201" or MAKEINTRESOURCEA) and loads it from its instance's resources (Resources.h); STM_SETIMAGE
// replaces it. A static takes no input: the mouse looks through it (HTTRANSPARENT) unless
// SS_NOTIFY. Leaves out the rectangles, frames, etched lines, owner drawing and ellipsis styles
// (drawn as left-aligned text) and the STN_* notifications.
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Window.h"

#define WC_STATICA "Static"
#define WC_STATIC WC_STATICA

// Static styles (the low bits of GWL_STYLE; SS_TYPEMASK the kind).
constexpr DWORD SS_LEFT = 0x00000000;   // text, left-aligned, broken into lines
constexpr DWORD SS_CENTER = 0x00000001; // text, centred
constexpr DWORD SS_RIGHT = 0x00000002;  // text, right-aligned
constexpr DWORD SS_ICON = 0x00000003;   // an icon
constexpr DWORD SS_BLACKRECT = 0x00000004;
constexpr DWORD SS_GRAYRECT = 0x00000005;
constexpr DWORD SS_WHITERECT = 0x00000006;
constexpr DWORD SS_BLACKFRAME = 0x00000007;
constexpr DWORD SS_GRAYFRAME = 0x00000008;
constexpr DWORD SS_WHITEFRAME = 0x00000009;
constexpr DWORD SS_USERITEM = 0x0000000A;
constexpr DWORD SS_SIMPLE = 0x0000000B;         // text on one line
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C; // text on one line, left-aligned
constexpr DWORD SS_OWNERDRAW = 0x0000000D;
constexpr DWORD SS_BITMAP = 0x0000000E; // a bitmap
constexpr DWORD SS_ENHMETAFILE = 0x0000000F;
constexpr DWORD SS_ETCHEDHORZ = 0x00000010;
constexpr DWORD SS_ETCHEDVERT = 0x00000011;
constexpr DWORD SS_ETCHEDFRAME = 0x00000012;
constexpr DWORD SS_TYPEMASK = 0x0000001F;
constexpr DWORD SS_REALSIZECONTROL = 0x00000040;
constexpr DWORD SS_NOPREFIX = 0x00000080;    // "&" is a plain character
constexpr DWORD SS_NOTIFY = 0x00000100;      // takes mouse input
constexpr DWORD SS_CENTERIMAGE = 0x00000200; // the image (or one line of text) centred
constexpr DWORD SS_RIGHTJUST = 0x00000400;
constexpr DWORD SS_REALSIZEIMAGE = 0x00000800;
constexpr DWORD SS_SUNKEN = 0x00001000;
constexpr DWORD SS_EDITCONTROL = 0x00002000;
constexpr DWORD SS_ENDELLIPSIS = 0x00004000;
constexpr DWORD SS_PATHELLIPSIS = 0x00008000;
constexpr DWORD SS_WORDELLIPSIS = 0x0000C000;
constexpr DWORD SS_ELLIPSISMASK = 0x0000C000;

// Static messages.
constexpr UINT STM_SETICON = 0x0170; // wParam the icon; answers the old one
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172; // wParam IMAGE_ICON or IMAGE_BITMAP, lParam the handle
constexpr UINT STM_GETIMAGE = 0x0173; // wParam the kind
