/*
 * Checks that text measured through CDrawContext agrees with text drawn by it. Most tests paint on
 * a small Canvas and read the pixels back, counting ink in rectangles, while others only measure
 * and need no surface. MeasureText is the yardstick: the rectangles from DT_CALCRECT, the
 * character offsets and the painted ink are compared with its size. Texts are given as bytes in
 * the system code page, so the expectations must hold for a single-byte code page as well as for
 * UTF-8. Each test builds its own context, so no selected font or colour carries over.
 */
#include "platform/ui/DrawContext.h"

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <random>
#include <string>

#include "SurfaceProbe.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"
#include "platform/win32/CodePages.h"

namespace {

using KivTest::Canvas;

// The sample in UTF-8: Latin with diacritics, Cyrillic, Greek and CJK.
const char* const kWords[] = {"Zoë", "Ærø", "Привет", "Ελλάδα", "山田太郎"};

// The UTF-8 text in the system code page; false when the code page cannot hold it (the text does
// not convert back). A UTF-8 code page takes no default-character arguments, as CP_UTF8.
bool ToCodePage(const std::string& utf8, std::string& out)
{
    // One UTF-8 byte never yields more than one UTF-16 unit, so the byte count is room enough, and
    // the returned count then trims the string. "Zoë" is 4 bytes and ends as 3 units.
    std::u16string wide(utf8.size(), u'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    // Four bytes for each UTF-16 unit is ample, as UTF-8 needs at most three. A failed conversion
    // returns 0 and leaves out empty.
    out.assign(wide.size() * 4, '\0');
    out.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
    std::u16string back(out.size(), u'\0');
    back.resize(MultiByteToWideChar(CP_ACP, 0, out.data(), static_cast<int>(out.size()), back.data(),
                                    static_cast<int>(back.size())));
    // A character the code page lacks is replaced on the way out and so comes back different. The
    // test for empty is needed as well, because two empty strings would compare equal and pass off
    // an empty text as converted.
    return !out.empty() && back == wide;
}

TEST(DrawTextTest, TheDialogFontHasAGlyphForEveryCharacterOfEveryScript)
{
    std::shared_ptr<GdiObject> font = FindGdiObject(GetStockObject(DEFAULT_GUI_FONT), GdiKind::Font);
    ASSERT_NE(font, nullptr);
    // The surface only gives Pango a context to lay text out in. Nothing is painted, so one pixel
    // is enough.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, font->font);
    for (const char* word : kWords) {
        pango_layout_set_text(layout, word, -1);
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0) << word;
    }
    // The words are also tried on one line, where the layout has to change script within a single
    // text.
    pango_layout_set_text(layout, "Zoë Ærø Привет Ελλάδα 山田太郎", -1);
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(DrawTextTest, EachWordTheCodePageHoldsLandsInkInItsOwnBox)
{
    Canvas canvas(360, 24);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    int x = 4;
    // Counts the words really tested, so that a code page that skips too many of them fails the
    // test instead of passing it with nothing checked.
    int drawn = 0;
    for (const char* word : kWords) {
        std::string text;
        if (!ToCodePage(word, text))
            continue;
        const SIZE size = dc.MeasureText(text.data(), static_cast<int>(text.size()));
        // The box is exactly the measured size, so the ink checks below also test the measurement.
        RECT box{x, 4, x + size.cx, 4 + size.cy};
        EXPECT_EQ(dc.DrawText(text.data(), static_cast<int>(text.size()), box, DT_SINGLELINE), size.cy);
        EXPECT_GT(canvas.Ink(box), size.cx) << word;
        // Nothing spills into the gap before the next word.
        EXPECT_EQ(canvas.Ink(RECT{box.right + 2, 0, box.right + 10, 24}), 0) << word;
        // The step of 12 leaves room for the gap check: it looks at 2 to 10 pixels past the box,
        // and the next word starts at 12.
        x += size.cx + 12;
        ++drawn;
    }
    EXPECT_GE(drawn, 2); // Latin at least, in any code page
    canvas.Keep("draw-text-scripts.png");
}

TEST(DrawTextTest, MeasuringAndCaretOffsetsMatchTheDrawnText)
{
    // The \xE9 bytes are é in a Western single-byte code page but broken sequences in UTF-8, so
    // both kinds of decoding are exercised. The empty text must still give a full line height and
    // a single offset, 0.
    const char* const texts[] = {"Subtract from current time (days / hh:mm:ss)", "iiii WWWW", "Caf\xE9 r\xE9sum\xE9",
                                 "x", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Canvas canvas(320, 24);
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        const int length = static_cast<int>(strlen(text));
        const SIZE size = dc.MeasureText(text, length);
        EXPECT_EQ(size.cy, dc.LineHeight());

        // The rectangle starts empty and away from the origin, so the width has to come from the
        // calculation and be added to left, not merely stored in right.
        RECT calc{10, 2, 10, 2};
        EXPECT_EQ(dc.DrawText(text, length, calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), size.cy);
        EXPECT_EQ(calc.right - calc.left, size.cx);
        EXPECT_EQ(canvas.Ink(), 0); // measuring draws nothing

        const std::vector<int> offsets = dc.CharacterOffsets(text, length);
        // There is one offset before each byte and one after the last. The loops below index up to
        // length, so a wrong size must end the test here.
        ASSERT_EQ(offsets.size(), static_cast<size_t>(length) + 1);
        EXPECT_EQ(offsets.front(), 0);
        EXPECT_EQ(offsets.back(), size.cx);
        for (int i = 1; i <= length; ++i)
            EXPECT_LE(offsets[i - 1], offsets[i]);

        // Every boundary maps back to itself; beyond either end to that end.
        for (int i = 0; i <= length; ++i) {
            // Boundaries that share an x cannot be told apart, so only the first of them is
            // expected back. With offsets 0, 7, 7 the x of 7 must give 1, and i = 2 is skipped.
            if (i == 0 || offsets[i] > offsets[i - 1]) {
                EXPECT_EQ(dc.OffsetFromX(text, length, offsets[i]), i);
            }
        }
        EXPECT_EQ(dc.OffsetFromX(text, length, -50), 0);
        EXPECT_EQ(dc.OffsetFromX(text, length, size.cx + 50), length);

        // The ink lies within the measured box (a pixel of antialiasing aside).
        dc.DrawTextLine(text, length, 10, 2);
        if (length > 0) {
            const RECT ink = canvas.InkBounds();
            EXPECT_GE(ink.left, 10 - 1);
            EXPECT_LE(ink.right, 10 + size.cx + 1);
            // The last glyph may end a little before its advance width, hence up to 3 pixels less
            // than the measured right edge.
            EXPECT_GE(ink.right, 10 + size.cx - 3);
            EXPECT_LE(ink.bottom, 2 + size.cy + 1);
        }
    }
}

TEST(DrawTextTest, TheTemplatesLongestLabelsFitBesideTheirCheckBoxes)
{
    // Radio buttons of the date and coordinate dialogs: text and width in dialog units.
    const struct
    {
        const char* text;
        int width;
    } labels[] = {
        {"Subtract from current time (days / hh:mm:ss)", 161},
        {"Add to current time (days / hh:mm:ss)", 138},
        {"Degrees/Minutes/Seconds", 99},
        {"Set up new (date / time)", 94},
    };
    LOGFONTA templateFont{};
    templateFont.lfHeight = -11; // "MS Shell Dlg" 8
    strcpy(templateFont.lfFaceName, "MS Shell Dlg");
    HFONT font = CreateFontIndirectA(&templateFont);
    CDrawContext dc;
    dc.SelectFont(font);
    for (const auto& label : labels) {
        // A horizontal dialog unit is a quarter of the base unit. With a base unit of 6, the width
        // 161 would give 161 * 6 / 4 = 241 pixels, rounded down, from which the check box and its
        // gap are taken.
        const int pixels = label.width * Theme::DialogBaseUnitX / 4;
        const int room = pixels - Theme::CheckBoxSize - Theme::CheckBoxGap;
        EXPECT_LE(dc.MeasureText(label.text, -1).cx, room) << label.text;
    }
    // A 10-unit high control holds a line.
    EXPECT_LE(dc.LineHeight(), 10 * Theme::DialogBaseUnitY / 8);
    DeleteObject(font);
}

TEST(DrawTextTest, PrefixesAreTakenOutAndUnderlineTheirCharacter)
{
    CDrawContext dc;
    const struct
    {
        // Pairs are read from the left: in "&&&x" the first two give a plain & and the third marks
        // the x, so "&x" is shown. A & at the very end has no character to mark and stays.
        const char* text;
        UINT format;
        const char* shown; // what is measured instead
    } cases[] = {
        {"&File", 0, "File"},      {"Save &As", 0, "Save As"},    {"Fish && Chips", 0, "Fish & Chips"},
        {"&&&x", 0, "&x"},         {"trailing&", 0, "trailing&"}, {"&File", DT_NOPREFIX, "&File"},
        {"&&", DT_NOPREFIX, "&&"},
    };
    for (const auto& c : cases) {
        // With left at 0, the calculated right edge is the width itself.
        RECT r{0, 0, 0, 0};
        dc.DrawText(c.text, -1, r, c.format | DT_CALCRECT | DT_SINGLELINE);
        EXPECT_EQ(r.right, dc.MeasureText(c.shown, -1).cx) << c.text;
    }

    // The underline sits under the character: more ink below the baseline than without it.
    Canvas plain(40, 24), marked(40, 24);
    RECT r{2, 2, 40, 24};
    CDrawContext(plain.Surface(), POINT{0, 0}, plain.Bounds()).DrawText("W", -1, r, DT_SINGLELINE);
    CDrawContext(marked.Surface(), POINT{0, 0}, marked.Bounds()).DrawText("&W", -1, r, DT_SINGLELINE);
    const RECT ink = plain.InkBounds();
    // W has no descender, so its ink ends at the baseline and everything below that row belongs to
    // the underline.
    const RECT below{0, ink.bottom, 40, 24};
    EXPECT_EQ(plain.Ink(below), 0);
    // The underline may touch the last two rows of the letter, so these are counted on both
    // canvases. Looking only below the letter could miss it.
    EXPECT_GT(marked.Ink(below) + marked.Ink(RECT{0, ink.bottom - 2, 40, ink.bottom}),
              plain.Ink(RECT{0, ink.bottom - 2, 40, ink.bottom}));
}

TEST(DrawTextTest, AnEllipsisShortensATextThatDoesNotFit)
{
    const char* text = "Subtract from current time (days / hh:mm:ss)";
    Canvas canvas(200, 24);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    const int full = dc.MeasureText(text, -1).cx;
    // The text must be wider than the 100 pixel rectangles below, or nothing would have to be
    // shortened.
    ASSERT_GT(full, 100);

    RECT calc{0, 0, 100, 20};
    dc.DrawText(text, -1, calc, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(calc.right, 100);
    EXPECT_GT(calc.right, 60);

    RECT box{0, 0, 100, 20};
    // DT_NOCLIP matters here: with clipping, ink would stop at 100 even if the text had not been
    // shortened.
    dc.DrawText(text, -1, box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(canvas.InkBounds().right, 100);
    EXPECT_GT(canvas.Ink(RECT{80, 0, 100, 20}), 0); // the ellipsis itself

    // A text that fits is left whole.
    RECT fits{0, 0, 300, 20};
    dc.DrawText(text, -1, fits, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The rectangle shrinks from 300 to the text's own width, which shows that no character was
    // replaced.
    EXPECT_EQ(fits.right, full);
    canvas.Keep("draw-text-ellipsis.png");
}

TEST(DrawTextTest, LinesBreakAtLineBreaksAndBetweenWords)
{
    CDrawContext dc;
    const int line = dc.LineHeight();
    // Two spare pixels let one word fit, while a second word with its space does not.
    const LONG word = dc.MeasureText("WWWW", -1).cx + 2; // one word a line
    const struct
    {
        // "\r\n" counts as one break and a lone "\r" as another, so the second case has three
        // lines. The last case is as narrow as the word but lacks DT_WORDBREAK and must stay on
        // one line.
        const char* text;
        UINT format;
        LONG width;
        int lines;
    } cases[] = {
        {"one\ntwo", 0, 200, 2},
        {"one\r\ntwo\rthree", 0, 200, 3},
        {"one\ntwo", DT_SINGLELINE, 200, 1},
        {"WWWW WWWW WWWW", DT_WORDBREAK, word, 3},
        {"WWWW WWWW WWWW", 0, word, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RECT r{0, 0, c.width, 10};
        const int height = dc.DrawText(c.text, -1, r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, r.bottom);
        // Lines are a fraction of a pixel apart; the line height is rounded up.
        EXPECT_GE(height, c.lines * (line - 1));
        EXPECT_LT(height, (c.lines + 1) * (line - 1));
        if (c.format & DT_WORDBREAK) {
            EXPECT_EQ(r.right, c.width);
        }
    }
    // A rectangle wider than any window takes the text on one line.
    RECT wide{-5, 0, INT32_MAX, 10};
    EXPECT_LT(dc.DrawText("WWWW WWWW WWWW", -1, wide, DT_WORDBREAK | DT_CALCRECT), 2 * (line - 1));
    EXPECT_EQ(wide.right, INT32_MAX);
    // A word wider than the rectangle widens it.
    RECT narrow{0, 0, 10, 10};
    dc.DrawText("Unbreakable", -1, narrow, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(narrow.right, dc.MeasureText("Unbreakable", -1).cx);
}

TEST(DrawTextTest, AlignmentPlacesTheTextInTheRectangle)
{
    const RECT box{10, 10, 190, 70};
    const struct
    {
        UINT format;
        int column; // 0 left, 1 middle, 2 right third of the box
        int row;    // 0 top, 1 middle, 2 bottom third
    } cases[] = {
        {DT_LEFT | DT_TOP, 0, 0},      {DT_CENTER | DT_TOP, 1, 0},     {DT_RIGHT | DT_TOP, 2, 0},
        {DT_LEFT | DT_VCENTER, 0, 1},  {DT_CENTER | DT_VCENTER, 1, 1}, {DT_RIGHT | DT_BOTTOM, 2, 2},
        {DT_CENTER | DT_BOTTOM, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Canvas canvas(200, 80);
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        RECT r = box;
        const int answer = dc.DrawText("Mid", -1, r, c.format | DT_SINGLELINE);
        const RECT ink = canvas.InkBounds();
        // The box is 180 by 60, so a column is 60 wide and a row 20 high. Column 1 therefore spans
        // x 70 to 130, and row 2 spans y 50 to 70.
        const int third = (box.right - box.left) / 3;
        EXPECT_GE(ink.left, box.left + c.column * third);
        EXPECT_LE(ink.right, box.left + (c.column + 1) * third);
        const int rowThird = (box.bottom - box.top) / 3;
        // A line is about as tall as a row, so the ink may pass the row's edges by 4 pixels.
        EXPECT_GE(ink.top, box.top + c.row * rowThird - 4);
        EXPECT_LE(ink.bottom, box.top + (c.row + 1) * rowThird + 4);
        // The returned height runs from the top of the rectangle to the bottom of the text, which
        // for bottom alignment is the whole box, 60.
        if (c.row == 2) {
            EXPECT_EQ(answer, box.bottom - box.top);
        }
    }
}

TEST(DrawTextTest, BackgroundModeDecidesWhetherTheTextsCellsAreFilled)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(100, 30);
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        HDC hdc = dc.Handle();
        // The setters answer the previous value, so these checks also pin the defaults of a new
        // context: opaque, with the window text colour.
        EXPECT_EQ(SetBkMode(hdc, mode), OPAQUE);
        SetBkColor(hdc, RGB(0, 200, 0));
        EXPECT_EQ(SetTextColor(hdc, RGB(0, 0, 200)), GetSysColor(COLOR_WINDOWTEXT));
        RECT r{5, 5, 100, 30};
        // Dots have ink only near the baseline. The pixel read at (5, 6), near the top of the
        // cell, can therefore only show the fill.
        EXPECT_GT(DrawTextA(hdc, "..", -1, &r, DT_SINGLELINE), 0);
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint32A(hdc, "..", 2, &size));
        EXPECT_EQ(size.cx, dc.MeasureText("..", 2).cx);
        const bool filled = canvas.Pixel(5, 6) == RGB(0, 200, 0);
        EXPECT_EQ(filled, mode == OPAQUE);
        // Even in opaque mode the fill ends with the text and does not run on to the edge of the
        // rectangle.
        EXPECT_EQ(canvas.Pixel(5 + size.cx + 1, 6), canvas.Background());
    }
}

TEST(DrawTextTest, ASelectionIsDrawnHighlightedOverItsCharactersOnly)
{
    const char* text = "abcdefgh";
    Canvas canvas(120, 24);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    const std::vector<int> x = dc.CharacterOffsets(text, 8);
    // The selected characters are "cdef", from x[2] up to but not including x[6].
    dc.DrawTextLine(text, 8, 4, 2, 6, 2); // reversed range: 2 to 6
    const int middle = 2 + dc.LineHeight() / 2;
    EXPECT_EQ(canvas.Pixel(4 + x[2], 3), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(4 + x[6] - 1, 3), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(canvas.Pixel(4 + x[2] - 1, middle), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(canvas.Pixel(4 + x[6], 3), GetSysColor(COLOR_HIGHLIGHT));
    int highlighted = 0;
    // Row 3 lies near the top of the line, where the highlight is expected unbroken by letters.
    // Its count must equal the selection's width exactly, so a stray highlighted pixel elsewhere
    // in the row fails too.
    for (int px = 0; px < 120; ++px)
        highlighted += canvas.Pixel(px, 3) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(highlighted, x[6] - x[2]);

    dc.DrawCaret(100, 2, 16);
    // Exactly 16 inked pixels in a column one pixel wide means the caret is solid over its full
    // height.
    EXPECT_EQ(canvas.Ink(RECT{100, 2, 101, 18}), 16);
    EXPECT_EQ(canvas.Ink(RECT{101, 0, 120, 24}), 0);
    canvas.Keep("draw-text-selection.png");
}

TEST(DrawTextTest, AnyBytesDrawAndMeasureWithoutHarm)
{
    std::string noise(5000, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(18);
    for (char& c : noise)
        c = static_cast<char>(random());
    // The lengths are given explicitly because "zero\0inside" would otherwise end at its null. It
    // is 4 + 1 + 6 = 11 bytes.
    const std::string cases[] = {
        std::string("\x80\xBF", 2),      // continuation bytes alone
        std::string("\xE5\xB1", 2),      // a sequence cut short
        std::string("a\xF0\x9F\x98", 4), // cut short at the end
        std::string("\xED\xA0\x80", 3),  // an encoded surrogate
        std::string("zero\0inside", 11),
        std::string("\xFF\xFE&\xFF", 4),
        std::string("&\xC3", 2), // a prefix before a broken character
        noise,
    };
    Canvas canvas(200, 60);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    for (const std::string& text : cases) {
        const int length = static_cast<int>(text.size());
        RECT r{0, 0, 200, 60};
        dc.DrawText(text.data(), length, r, DT_WORDBREAK | DT_END_ELLIPSIS);
        r = RECT{0, 0, 200, 60};
        dc.DrawText(text.data(), length, r, DT_CALCRECT);
        const std::vector<int> offsets = dc.CharacterOffsets(text.data(), length);
        // Broken bytes must still get a boundary each, since callers index the offsets by byte.
        ASSERT_EQ(offsets.size(), text.size() + 1);
        for (int i = 1; i <= length; ++i)
            ASSERT_LE(offsets[i - 1], offsets[i]);
        const int offset = dc.OffsetFromX(text.data(), length, 37);
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, length);
        // The selection starts after the first byte, which in several cases is the middle of a
        // sequence.
        dc.DrawTextLine(text.data(), length, 0, 0, 1, length);
    }
    RECT r{0, 0, 10, 10};
    // A null text counts as empty even when the length says otherwise.
    EXPECT_EQ(dc.DrawText(nullptr, 3, r, 0), 0);
    EXPECT_EQ(dc.MeasureText(nullptr, 5).cx, 0);
}

} // namespace
