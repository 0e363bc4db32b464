// Stands in for GDI fonts: LOGFONTA and CreateFontIndirectA, an HFONT naming a pango font
// description. The screen is 96 dots per inch: a font of N points asks for an lfHeight of
// -(N * 96 / 72), rounded (8 points: -11). The Windows dialog faces ("MS Shell Dlg", "MS Shell Dlg 2",
// "MS Sans Serif", "Tahoma", "Segoe UI" and an empty name) become the theme's dialog font
// (Theme.h), scaled so that 8 points is Theme::DialogFontPixels; any other face is looked up by
// fontconfig at the height asked for, the dialog font's faces after it. Leaves out escapement,
// orientation, width, character sets and precisions (kept, unused).
#pragma once

#include "platform/ui/Gdi.h"

constexpr int LF_FACESIZE = 32;

// Weights.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

struct LOGFONTA
{
    LONG lfHeight; // < 0: the em height in pixels; > 0: the cell height; 0: the dialog font's
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight; // FW_*; 0 is FW_NORMAL
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE]; // zero-terminated within the array, else refused
};
typedef LOGFONTA* LPLOGFONTA;

// A new font; the caller deletes it with DeleteObject. Null for a null argument or a face name
// without its zero.
HFONT CreateFontIndirectA(const LOGFONTA* font);
