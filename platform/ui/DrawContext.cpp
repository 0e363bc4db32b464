/*
 * Draws filled and framed shapes and lines with cairo in a context that carries an origin, a clip,
 * a font and colours. Callers pass coordinates relative to the origin; the clip is stored as a
 * region at scale 1 with the origin already added. Each drawing method returns early on empty
 * input, then brackets its work with Begin, which sets scale, clip and origin on the cairo
 * context, and End, which undoes them. Save and Restore stack the whole state, and a handle for
 * the context is made only on request.
 */
#include "platform/ui/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/DrawContextImpl.h"
#include "platform/ui/Theme.h"

namespace {

std::shared_ptr<cairo_region_t> MakeRegion(const cairo_rectangle_int_t& rect)
{
    return std::shared_ptr<cairo_region_t>(cairo_region_create_rectangle(&rect), cairo_region_destroy);
}

cairo_rectangle_int_t ToCairo(const RECT& rect, POINT offset)
{
    // Negative sizes become 0, so an inverted rectangle covers nothing.
    return cairo_rectangle_int_t{rect.left + offset.x, rect.top + offset.y, std::max<LONG>(rect.right - rect.left, 0),
                                 std::max<LONG>(rect.bottom - rect.top, 0)};
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // A corner cannot take more than half a side: radius 10 on a 12 by 40 rectangle becomes 6.
    radius = std::max(0.0, std::min({radius, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double w, double h)
{
    // A scale of 0 would put the cairo context in an error state.
    if (w <= 0 || h <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring the matrix keeps the path, which is not part of cairo's saved state, and lets a
    // later stroke have the same width all round.
    cairo_restore(cr);
}

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

} // namespace

void RectPath(cairo_t* cr, const RECT& rect)
{
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void SetSourceColour(cairo_t* cr, COLORREF colour)
{
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void CDrawContext::Impl::Begin()
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    const int count = cairo_region_num_rectangles(state.clip.get());
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(state.clip.get(), i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    // An empty region must clip everything away, so it gets an empty rectangle to clip to.
    if (count == 0)
        cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    // The origin comes after the clip, whose region already includes it. At scale 2 and origin
    // (10, 20), a shape at (0, 0) starts at surface pixel (20, 40).
    cairo_translate(cr, state.origin.x, state.origin.y);
}

void CDrawContext::Impl::End()
{
    cairo_restore(cr);
}

// Save copies the state with a shared pointer to the clip, so a region that a saved state also
// holds is copied before it is changed; otherwise Restore would bring back the altered clip.
cairo_region_t* CDrawContext::Impl::OwnClip()
{
    if (state.clip.use_count() > 1)
        state.clip = std::shared_ptr<cairo_region_t>(cairo_region_copy(state.clip.get()), cairo_region_destroy);
    return state.clip.get();
}

CDrawContext::CDrawContext(cairo_surface_t* surface, POINT origin, const RECT& clip, double scale) : m_impl(new Impl)
{
    m_impl->surface = cairo_surface_reference(surface);
    m_impl->cr = cairo_create(surface);
    m_impl->scale = scale > 0 ? scale : 1.0;
    m_impl->state.origin = origin;
    m_impl->state.clip = MakeRegion(ToCairo(clip, origin));
    m_impl->state.fontHandle = DefaultGuiFont();
    m_impl->state.font = FindGdiObject(m_impl->state.fontHandle, GdiKind::Font);
    m_impl->state.textColour = GetSysColor(COLOR_WINDOWTEXT);
    m_impl->state.bkColour = GetSysColor(COLOR_WINDOW);
}

// A context on a 1 by 1 surface of its own: the clip is empty, so drawing leaves no mark, while
// font and colours can be set as usual.
CDrawContext::CDrawContext()
    : CDrawContext(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), POINT{0, 0}, RECT{0, 0, 0, 0})
{
    cairo_surface_destroy(m_impl->surface); // the constructor above took its own reference
}

CDrawContext::~CDrawContext()
{
    // The table entry holds a bare pointer to this context, so it has to go before the context
    // does.
    if (m_impl->handle != nullptr)
        RemoveGdiObject(m_impl->handle, GdiKind::Dc);
    cairo_destroy(m_impl->cr);
    cairo_surface_destroy(m_impl->surface);
}

HDC CDrawContext::Handle()
{
    if (m_impl->handle == nullptr) {
        auto object = std::make_shared<GdiObject>();
        object->kind = GdiKind::Dc;
        object->dc = this;
        // The handle is tied to the thread that first asks for it; DrawContextFromHdc answers null
        // on others.
        object->thread = CurrentThreadKey();
        m_impl->handle = AddGdiObject(std::move(object));
    }
    return m_impl->handle;
}

CDrawContext* DrawContextFromHdc(HDC dc)
{
    std::shared_ptr<GdiObject> object = FindGdiObject(dc, GdiKind::Dc);
    if (object == nullptr || object->thread != CurrentThreadKey())
        return nullptr;
    return static_cast<CDrawContext*>(object->dc);
}

void CDrawContext::Save()
{
    m_impl->saved.push_back(m_impl->state);
}

void CDrawContext::Restore()
{
    // A Restore without a matching Save does nothing.
    if (m_impl->saved.empty())
        return;
    m_impl->state = std::move(m_impl->saved.back());
    m_impl->saved.pop_back();
}

// The clip stays where it is on the surface. With clip {0, 0, 100, 50}, moving the origin by (5,
// 5) makes ClipBox answer {-5, -5, 95, 45}.
void CDrawContext::OffsetOrigin(int dx, int dy)
{
    m_impl->state.origin.x += dx;
    m_impl->state.origin.y += dy;
}

POINT CDrawContext::Origin() const
{
    return m_impl->state.origin;
}

void CDrawContext::IntersectClip(const RECT& rect)
{
    const cairo_rectangle_int_t r = ToCairo(rect, m_impl->state.origin);
    cairo_region_intersect_rectangle(m_impl->OwnClip(), &r);
}

void CDrawContext::ExcludeClip(const RECT& rect)
{
    const cairo_rectangle_int_t r = ToCairo(rect, m_impl->state.origin);
    // Subtracting may leave several rectangles; ClipBox then gives the box round them, holes
    // included.
    cairo_region_subtract_rectangle(m_impl->OwnClip(), &r);
}

RECT CDrawContext::ClipBox() const
{
    if (cairo_region_is_empty(m_impl->state.clip.get()))
        return RECT{0, 0, 0, 0};
    cairo_rectangle_int_t r;
    cairo_region_get_extents(m_impl->state.clip.get(), &r);
    const POINT o = m_impl->state.origin;
    return RECT{r.x - o.x, r.y - o.y, r.x + r.width - o.x, r.y + r.height - o.y};
}

HFONT CDrawContext::SelectFont(HFONT font)
{
    std::shared_ptr<GdiObject> object = FindGdiObject(font, GdiKind::Font);
    // An unknown font leaves the selection as it was.
    if (object == nullptr)
        return nullptr;
    HFONT previous = m_impl->state.fontHandle;
    m_impl->state.fontHandle = font;
    m_impl->state.font = std::move(object);
    return previous;
}

HFONT CDrawContext::Font() const
{
    return m_impl->state.fontHandle;
}

COLORREF CDrawContext::SetTextColor(COLORREF colour)
{
    return std::exchange(m_impl->state.textColour, colour);
}

COLORREF CDrawContext::TextColor() const
{
    return m_impl->state.textColour;
}

COLORREF CDrawContext::SetBkColor(COLORREF colour)
{
    return std::exchange(m_impl->state.bkColour, colour);
}

COLORREF CDrawContext::BkColor() const
{
    return m_impl->state.bkColour;
}

int CDrawContext::SetBkMode(int mode)
{
    // 0 is neither mode, so it marks a refusal; the mode stays.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_impl->state.bkMode, mode);
}

int CDrawContext::BkMode() const
{
    return m_impl->state.bkMode;
}

void CDrawContext::FillRect(const RECT& rect, COLORREF colour)
{
    if (IsEmpty(rect))
        return;
    m_impl->Begin();
    SetSourceColour(m_impl->cr, colour);
    RectPath(m_impl->cr, rect);
    cairo_fill(m_impl->cr);
    m_impl->End();
}

void CDrawContext::FrameRect(const RECT& rect, COLORREF colour, int width)
{
    if (IsEmpty(rect) || width <= 0)
        return;
    // On a 10 by 4 rectangle, width 3 leaves no inside, and the frame becomes a full fill.
    const LONG w = std::min<LONG>(width, std::min(rect.right - rect.left, rect.bottom - rect.top));
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    SetSourceColour(cr, colour);
    // The frame is the rectangle less its inside: one even-odd fill, no overlap at the corners.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RectPath(cr, rect);
    const RECT inside{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w};
    if (!IsEmpty(inside))
        RectPath(cr, inside);
    cairo_fill(cr);
    m_impl->End();
}

void CDrawContext::FillRoundRect(const RECT& rect, int radius, COLORREF colour)
{
    if (IsEmpty(rect))
        return;
    m_impl->Begin();
    SetSourceColour(m_impl->cr, colour);
    RoundRectPath(m_impl->cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, radius);
    cairo_fill(m_impl->cr);
    m_impl->End();
}

void CDrawContext::FrameRoundRect(const RECT& rect, int radius, COLORREF colour, int width)
{
    if (IsEmpty(rect) || width <= 0)
        return;
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    SetSourceColour(cr, colour);
    const double half = width / 2.0;
    // A stroke lies half on each side of its path, so the path is moved in by half the width:
    // width 2 on {0, 0, 20, 10} gives a path from (1, 1), 18 by 8, and the ink ends at the
    // rectangle's edge. The radius shrinks by the same half to keep the outer corner.
    RoundRectPath(cr, rect.left + half, rect.top + half, rect.right - rect.left - width, rect.bottom - rect.top - width,
                  radius - half);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    m_impl->End();
}

void CDrawContext::FillEllipse(const RECT& rect, COLORREF colour)
{
    if (IsEmpty(rect))
        return;
    m_impl->Begin();
    SetSourceColour(m_impl->cr, colour);
    EllipsePath(m_impl->cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(m_impl->cr);
    m_impl->End();
}

void CDrawContext::FrameEllipse(const RECT& rect, COLORREF colour, int width)
{
    if (IsEmpty(rect) || width <= 0)
        return;
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    SetSourceColour(cr, colour);
    const double half = width / 2.0;
    // Moved in by half the width for the same reason as in FrameRoundRect.
    EllipsePath(cr, rect.left + half, rect.top + half, rect.right - rect.left - width, rect.bottom - rect.top - width);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    m_impl->End();
}

void CDrawContext::Line(POINT from, POINT to, COLORREF colour, int width)
{
    if (width <= 0)
        return;
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    SetSourceColour(cr, colour);
    if (from.x == to.x || from.y == to.y) {
        // Straight lines cover whole pixels.
        const LONG left = std::min(from.x, to.x), right = std::max(from.x, to.x) + 1;
        const LONG top = std::min(from.y, to.y), bottom = std::max(from.y, to.y) + 1;
        // Both end pixels are included: (2, 5) to (6, 5) fills 5 pixels. Width 3 covers rows 4 to
        // 6; an even width puts the extra pixel below or to the right.
        if (from.y == to.y)
            cairo_rectangle(cr, left, top - (width - 1) / 2, right - left, width);
        else
            cairo_rectangle(cr, left - (width - 1) / 2, top, width, bottom - top);
        cairo_fill(cr);
    } else {
        // Slanted lines run between pixel centres, hence the half pixel; square caps carry them
        // half a width past each end.
        cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
        cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_stroke(cr);
    }
    m_impl->End();
}
