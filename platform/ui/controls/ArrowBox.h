// Inside the window system: where the common controls draw an arrow glyph. A glyph fills the
// middle of a square (DrawContext.h), so a square of the size given, centred on the button and
// as wide as the button lets it be, gives arrows that read well in the short halves of an
// up-down pair too.
#pragma once

#include <algorithm>

#include "platform/ui/Rect.h"

inline RECT ArrowBox(const RECT& button, int size = 12)
{
    const int side = std::max<int>(0, std::min<int>(size, button.right - button.left - 2));
    const int left = (button.left + button.right - side) / 2;
    const int top = (button.top + button.bottom - side) / 2;
    return RECT{left, top, left + side, top + side};
}
