// The text half of CDrawContext: DrawText with its DT_* flags, measuring, caret offsets and lines
// with a selection.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/ui/CodePageText.h"
#include "platform/ui/DrawContextImpl.h"
#include "platform/ui/Theme.h"

namespace {

// Built on first use and then shared by all layouts for the life of the program, so it is never
// destroyed.
const cairo_font_options_t* FontOptions()
{
    // Unhinted metrics: a text measures the same at every scale and wherever it is drawn.
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        return o;
    }();
    return options;
}

// A rectangle's extent as pango can take it in its units: none below 0, at most 2^20 pixels.
int LayoutPixels(int64_t extent)
{
    // The upper limit times PANGO_SCALE (1024) is 2^30, which still fits an int. The lower one
    // matters because pango reads a negative width as no width at all and a negative height as a
    // number of lines.
    return static_cast<int>(std::clamp<int64_t>(extent, 0, int64_t(1) << 20));
}

// A null text counts as empty whatever length says. A length of 0 or more is taken as it is, so
// that many bytes must be readable.
int Length(const char* text, int length)
{
    if (text == nullptr)
        return 0;
    return length < 0 ? static_cast<int>(strlen(text)) : length;
}

// The text DrawText lays out: line breaks as the format wants them, prefixes taken out, and the
// byte ranges of the characters to underline.
struct PreparedText
{
    std::string utf8;
    // Byte ranges [start, end) in utf8, counted after the prefixes are taken out, as pango's
    // attributes count them.
    std::vector<std::pair<size_t, size_t>> underlined;
};

// "Save &As && Exit" becomes "Save As & Exit" with [5, 6) underlined. Comparing single bytes works
// in UTF-8, where no byte of a longer sequence equals "&" or a line break.
PreparedText Prepare(const std::string& in, UINT format)
{
    PreparedText out;
    out.utf8.reserve(in.size());
    const bool prefixes = !(format & DT_NOPREFIX);
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\r' || c == '\n') {
            if (format & DT_SINGLELINE)
                continue;
            // "\r\n" is one break, so its second byte is skipped. A lone "\r" or "\n" is a break
            // as well.
            if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
            out.utf8 += '\n';
            continue;
        }
        // A "&" that ends the text has nothing to underline and is kept as a plain character.
        if (c == '&' && prefixes && i + 1 < in.size()) {
            ++i;
            if (in[i] != '&' && in[i] != '\r' && in[i] != '\n') {
                // The whole next character (a UTF-8 sequence) is underlined.
                const size_t end = g_utf8_next_char(in.data() + i) - in.data();
                const size_t start = out.utf8.size();
                out.utf8.append(in, i, end - i);
                out.underlined.emplace_back(start, out.utf8.size());
                // The loop's own increment then moves on to the character after the underlined
                // one.
                i = end - 1;
                continue;
            }
            if (in[i] != '&') {
                // Stepping back lets the loop meet the line break again and treat it by the
                // format.
                --i; // a prefix before a line break is a plain "&"
                out.utf8 += '&';
                continue;
            }
        }
        // For "&&" the index already stands on the second "&", so just one is added.
        out.utf8 += c;
    }
    return out;
}

} // namespace

// Needs cr as Begin set it up, so callers stay between Begin and End. The layout returned is the
// caller's to release with g_object_unref.
PangoLayout* CDrawContext::Impl::MakeLayout(const std::string& utf8)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_font_options(context, FontOptions());
    // Font sizes in points become pixels at this resolution: 9 points are 12 pixels.
    pango_cairo_context_set_resolution(context, 96);
    // Otherwise pango rounds glyph positions and widths, and the unhinted metrics asked for in
    // FontOptions are lost.
    pango_context_set_round_glyph_positions(context, FALSE);
    // A layout does not notice changes to its context by itself and has to be told.
    pango_layout_context_changed(layout);
    if (state.font != nullptr) {
        pango_layout_set_font_description(layout, state.font->font);
        if (state.font->underline || state.font->strikeOut) {
            PangoAttrList* attributes = pango_attr_list_new();
            if (state.font->underline)
                pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (state.font->strikeOut)
                pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
            // These attributes have no range set and so cover the whole text. The layout keeps its
            // own reference to the list, so ours is dropped.
            pango_layout_set_attributes(layout, attributes);
            pango_attr_list_unref(attributes);
        }
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

// Measures in UTF-8 and maps the result back through converted.offsets. Where "é" is one byte in
// the code page, "aéb" has the UTF-8 offsets 0, 1, 3, 4, so code-page offset 2 takes the x of
// UTF-8 byte 3.
std::vector<int> CDrawContext::Impl::Offsets(const char* text, int length)
{
    length = Length(text, length);
    const WindowTextUtf8 converted = WindowTextToUtf8(text, length);
    const std::string& utf8 = converted.utf8;
    Begin();
    PangoLayout* layout = MakeLayout(utf8);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);

    // The x of each UTF-8 byte offset: cursor positions get their own, the rest their
    // character's or cluster's.
    int attributeCount = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &attributeCount);
    std::vector<int> xOfByte(utf8.size() + 1, 0);
    int x = 0;
    int character = 0;
    for (size_t byte = 0; byte < utf8.size(); ++character) {
        const size_t next = g_utf8_next_char(utf8.data() + byte) - utf8.data();
        // A character where no cursor can stand, such as a combining mark, keeps the x of the
        // cluster it belongs to.
        if (character < attributeCount && attributes[character].is_cursor_position) {
            PangoRectangle position;
            pango_layout_index_to_pos(layout, static_cast<int>(byte), &position);
            // The maximum keeps the values from decreasing in right-to-left text, where positions
            // fall as the bytes go on.
            x = std::max(x, PixelsUp(position.x));
        }
        for (size_t b = byte; b < next && b < xOfByte.size(); ++b)
            xOfByte[b] = x;
        byte = next;
    }
    const int width = PixelsUp(logical.width);
    xOfByte[utf8.size()] = std::max(x, width);
    g_object_unref(layout);
    End();

    std::vector<int> offsets(length + 1);
    for (int i = 0; i <= length; ++i)
        offsets[i] = xOfByte[converted.offsets[i]];
    for (int i = 1; i <= length; ++i)
        offsets[i] = std::max(offsets[i], offsets[i - 1]);
    return offsets;
}

// Lays the text out once, places the block by its measured size, and then either stores that size
// in rect or draws. Both uses share the same layout steps, so a rectangle got with DT_CALCRECT
// matches what is drawn later with the same font and flags.
int CDrawContext::DrawText(const char* text, int length, RECT& rect, UINT format)
{
    if (text == nullptr)
        return 0;
    length = Length(text, length);
    const PreparedText prepared = Prepare(WindowTextToUtf8(text, length).utf8, format);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const int width = LayoutPixels(int64_t(rect.right) - rect.left);
    const int height = LayoutPixels(int64_t(rect.bottom) - rect.top);

    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    PangoLayout* layout = m_impl->MakeLayout(prepared.utf8);
    if (!prepared.underlined.empty()) {
        // Setting attributes replaces the layout's list, so the font's underline and strikeout are
        // copied first and the prefix underlines added to them.
        PangoAttrList* attributes = pango_layout_get_attributes(layout);
        attributes = attributes != nullptr ? pango_attr_list_copy(attributes) : pango_attr_list_new();
        for (const auto& [start, end] : prepared.underlined) {
            PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            underline->start_index = static_cast<guint>(start);
            underline->end_index = static_cast<guint>(end);
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(attributes, underline);
        }
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    // Pango aligns within the width when one is set, else within the longest line.
    const bool widthSet = (format & (DT_WORDBREAK | DT_END_ELLIPSIS)) != 0;
    if (widthSet) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    if (format & DT_END_ELLIPSIS) {
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        // With a height set, pango wraps the text and puts the ellipsis where the lines no longer
        // fit. Without one it keeps each paragraph to a single line and shortens that.
        if ((format & DT_WORDBREAK) && !singleLine)
            pango_layout_set_height(layout, height * PANGO_SCALE);
    }
    // Without a width this only aligns shorter lines with the longest one; the block as a whole is
    // placed by x below.
    if (format & DT_CENTER)
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    else if (format & DT_RIGHT)
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const int textWidth = PixelsUp(logical.width);
    const int textHeight = PixelsUp(logical.height);

    int x = rect.left;
    // A text of 40 pixels in a width of 100 moves right by 30. When a width is set pango has
    // already aligned the lines in it, and moving x too would shift them twice.
    if (!widthSet && (format & DT_CENTER))
        x += (width - textWidth) / 2;
    else if (!widthSet && (format & DT_RIGHT))
        x = rect.right - textWidth;
    int y = rect.top;
    // Vertical placement applies to single-line text only: 16 pixels of text in a height of 30
    // start 7 below the top.
    if (singleLine && (format & DT_VCENTER))
        y += (height - textHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect.bottom - textHeight;

    if (format & DT_CALCRECT) {
        // The width only grows, for a word too long to break: a rectangle 50 wide with a word of
        // 70 becomes 70 wide.
        if (format & DT_WORDBREAK)
            rect.right = static_cast<LONG>(std::max<int64_t>(rect.right, int64_t(rect.left) + textWidth));
        else
            rect.right = rect.left + textWidth;
        rect.bottom = rect.top + textHeight;
    } else {
        // Set before the background is filled, so that the fill stays inside rect as well. End
        // drops this clip.
        if (!(format & DT_NOCLIP)) {
            cairo_rectangle(cr, rect.left, rect.top, width, height);
            cairo_clip(cr);
        }
        if (m_impl->state.bkMode == OPAQUE) {
            SetSourceColour(cr, m_impl->state.bkColour);
            // With a width set, centred or right-aligned lines do not start at x, and logical.x
            // carries that distance to the background.
            cairo_rectangle(cr, x + PANGO_PIXELS_FLOOR(logical.x), y + PANGO_PIXELS_FLOOR(logical.y), textWidth,
                            textHeight);
            cairo_fill(cr);
        }
        SetSourceColour(cr, m_impl->state.textColour);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    m_impl->End();
    // For the 16 pixels centred in 30, the answer is 7 + 16 = 23.
    return (format & (DT_VCENTER | DT_BOTTOM)) && singleLine ? (y - rect.top) + textHeight : textHeight;
}

SIZE CDrawContext::MeasureText(const char* text, int length)
{
    length = Length(text, length);
    m_impl->Begin();
    PangoLayout* layout = m_impl->MakeLayout(WindowTextToUtf8(text, length).utf8);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    m_impl->End();
    return SIZE{PixelsUp(logical.width), PixelsUp(logical.height)};
}

// Pango lays out an empty text as one empty line, which has the height of the font.
int CDrawContext::LineHeight()
{
    return MeasureText("", 0).cy;
}

std::vector<int> CDrawContext::CharacterOffsets(const char* text, int length)
{
    return m_impl->Offsets(text, length);
}

// Compares x with every candidate and keeps the nearest. On a tie the earlier offset stays: with
// offsets 0, 10, 20, an x of 15 answers 1 and 16 answers 2. An empty text answers 0.
int CDrawContext::OffsetFromX(const char* text, int length, int x)
{
    length = Length(text, length);
    const std::vector<int> offsets = m_impl->Offsets(text, length);
    const WindowTextUtf8 converted = WindowTextToUtf8(text, length);
    // Candidates are the starts of characters that move the x, and the end.
    int best = 0;
    int lastX = 0;
    for (int i = 1; i <= length; ++i) {
        // An unchanged UTF-8 offset means that i lies inside a character, and an unchanged x that
        // it lies inside a cluster. Neither is a place for the caret.
        const bool start = i == length || converted.offsets[i] != converted.offsets[i - 1];
        if (!start || offsets[i] == lastX)
            continue;
        lastX = offsets[i];
        if (std::abs(offsets[i] - x) < std::abs(offsets[best] - x))
            best = i;
    }
    return best;
}

// Draws the whole line in the text colour, then draws it again over the selection, clipped to it.
// Using one layout for both keeps the glyphs in place, where drawing the pieces separately could
// change kerning and ligatures at the borders. The background mode is not used.
void CDrawContext::DrawTextLine(const char* text, int length, int x, int y, int selStart, int selEnd)
{
    length = Length(text, length);
    // Offsets has length + 1 values, so clamping keeps both ends valid as indexes. Ends given in
    // reverse are accepted: 7 and 3 select [3, 7).
    selStart = std::clamp(selStart, 0, length);
    selEnd = std::clamp(selEnd, 0, length);
    if (selStart > selEnd)
        std::swap(selStart, selEnd);
    // Measured only when something is selected, and before Begin, because Offsets runs a Begin and
    // End of its own.
    std::vector<int> offsets;
    if (selStart < selEnd)
        offsets = m_impl->Offsets(text, length);

    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    PangoLayout* layout = m_impl->MakeLayout(WindowTextToUtf8(text, length).utf8);
    SetSourceColour(cr, m_impl->state.textColour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    if (selStart < selEnd) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        cairo_rectangle(cr, x + offsets[selStart], y, offsets[selEnd] - offsets[selStart], PixelsUp(logical.height));
        cairo_clip(cr);
        SetSourceColour(cr, GetSysColor(COLOR_HIGHLIGHT));
        // Fills just the selection, as the clip set above is still in force, and so does the
        // second drawing of the text.
        cairo_paint(cr);
        SetSourceColour(cr, GetSysColor(COLOR_HIGHLIGHTTEXT));
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    m_impl->End();
}

void CDrawContext::DrawCaret(int x, int top, int height)
{
    FillRect(RECT{x, top, x + 1, top + height}, m_impl->state.textColour);
}
