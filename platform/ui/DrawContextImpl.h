// The inside of CDrawContext, shared by its shape and text halves. Internal to the window system.
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DrawContext.h"
#include "platform/ui/GdiObjects.h"

struct CDrawContext::State
{
    POINT origin{0, 0};
    std::shared_ptr<cairo_region_t> clip; // surface pixels at scale 1; shared until changed
    HFONT fontHandle = nullptr;
    std::shared_ptr<GdiObject> font; // kept alive while selected
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    int bkMode = OPAQUE;
};

struct CDrawContext::Impl
{
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    double scale = 1.0;
    State state;
    std::vector<State> saved;
    HDC handle = nullptr;

    // Sets up cr for one operation: the scale, the clip and the origin; End undoes it.
    void Begin();
    void End();
    // The clip, copied first when it is shared with a saved state.
    cairo_region_t* OwnClip();

    // A layout of UTF-8 text in the current font, for cr as Begin set it up.
    PangoLayout* MakeLayout(const std::string& utf8);
    // The x of each byte offset of the code-page text, as CharacterOffsets answers.
    std::vector<int> Offsets(const char* text, int length);
};

void SetSourceColour(cairo_t* cr, COLORREF colour);
// Adds the rectangle to cr's path.
void RectPath(cairo_t* cr, const RECT& rect);

// Pango units to whole pixels, up (widths and heights).
inline int PixelsUp(int units)
{
    return PANGO_PIXELS_CEIL(units);
}
