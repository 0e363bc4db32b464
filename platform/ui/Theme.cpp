#include "platform/ui/Theme.h"

#include <iterator>

namespace {

// The system colours by index; 0 where an index has none.
constexpr COLORREF kColours[] = {
    RGB(0xE3, 0xE6, 0xEA), // COLOR_SCROLLBAR
    RGB(0x5A, 0x66, 0x75), // COLOR_BACKGROUND
    RGB(0x2D, 0x4A, 0x70), // COLOR_ACTIVECAPTION
    RGB(0xC9, 0xCF, 0xD7), // COLOR_INACTIVECAPTION
    RGB(0xFF, 0xFF, 0xFF), // COLOR_MENU
    RGB(0xFF, 0xFF, 0xFF), // COLOR_WINDOW
    RGB(0x5F, 0x68, 0x74), // COLOR_WINDOWFRAME
    RGB(0x1E, 0x23, 0x29), // COLOR_MENUTEXT
    RGB(0x1E, 0x23, 0x29), // COLOR_WINDOWTEXT
    RGB(0xFF, 0xFF, 0xFF), // COLOR_CAPTIONTEXT
    RGB(0x5F, 0x68, 0x74), // COLOR_ACTIVEBORDER
    RGB(0xA3, 0xAA, 0xB3), // COLOR_INACTIVEBORDER
    RGB(0xD5, 0xD9, 0xDE), // COLOR_APPWORKSPACE
    RGB(0x2F, 0x6F, 0xD6), // COLOR_HIGHLIGHT
    RGB(0xFF, 0xFF, 0xFF), // COLOR_HIGHLIGHTTEXT
    RGB(0xF2, 0xF3, 0xF5), // COLOR_BTNFACE
    RGB(0x9A, 0xA1, 0xAB), // COLOR_BTNSHADOW
    RGB(0x8C, 0x93, 0x9C), // COLOR_GRAYTEXT
    RGB(0x1E, 0x23, 0x29), // COLOR_BTNTEXT
    RGB(0x3D, 0x44, 0x51), // COLOR_INACTIVECAPTIONTEXT
    RGB(0xFF, 0xFF, 0xFF), // COLOR_BTNHIGHLIGHT
    RGB(0x4A, 0x52, 0x5D), // COLOR_3DDKSHADOW
    RGB(0xE1, 0xE4, 0xE8), // COLOR_3DLIGHT
    RGB(0x1E, 0x23, 0x29), // COLOR_INFOTEXT
    RGB(0xFF, 0xF8, 0xDC), // COLOR_INFOBK
    0,                     // 25: none
    RGB(0x1A, 0x5F, 0xB4), // COLOR_HOTLIGHT
    RGB(0x3C, 0x5E, 0x8A), // COLOR_GRADIENTACTIVECAPTION
    RGB(0xD9, 0xDD, 0xE3), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0x2F, 0x6F, 0xD6), // COLOR_MENUHILIGHT
    RGB(0xF2, 0xF3, 0xF5), // COLOR_MENUBAR
};
static_assert(std::size(kColours) == COLOR_MENUBAR + 1, "one colour per index");

} // namespace

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kColours)))
        return 0;
    return kColours[index];
}
