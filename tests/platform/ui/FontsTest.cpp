/*
 * Checks how a LOGFONTA becomes a usable font. Two helpers do the groundwork: one fills in a
 * description, the other creates the font, measures a fixed sample with it and deletes it again.
 * Comparing such sizes with each other, or with the stock font's, shows which faces are treated
 * alike and what height and weight change, without relying on exact pixel numbers.
 */
#include "platform/ui/Fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/ui/DrawContext.h"

namespace {

LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the face name stays
    // terminated even when it is cut.
    strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The width of a sample and the line height in the font.
SIZE Measure(const LOGFONTA& description)
{
    HFONT font = CreateFontIndirectA(&description);
    EXPECT_NE(font, nullptr);
    CDrawContext dc;
    dc.SelectFont(font);
    const SIZE size = dc.MeasureText("Subtract from current time", -1);
    DeleteObject(font);
    return size;
}

TEST(FontsTest, TheWindowsDialogFacesAreAllTheDialogFont)
{
    CDrawContext dc;
    // No font is selected here, so the context measures with its default, which serves as the
    // reference.
    const SIZE stock = dc.MeasureText("Subtract from current time", -1); // DEFAULT_GUI_FONT
    // The odd capitals test that case is ignored, and the empty name that no face means the dialog
    // font.
    for (const char* face : {"MS Shell Dlg", "ms shell dlg 2", "MS Sans Serif", "Tahoma", "Segoe UI", ""}) {
        const SIZE size = Measure(Font(face, -11));
        EXPECT_EQ(size.cx, stock.cx) << face;
        EXPECT_EQ(size.cy, stock.cy) << face;
    }
    EXPECT_EQ(Measure(Font("MS Shell Dlg", 0)).cx, stock.cx); // 0: the dialog font's height
}

TEST(FontsTest, HeightWeightAndFaceChangeTheText)
{
    const SIZE normal = Measure(Font("MS Shell Dlg", -11));
    const SIZE twice = Measure(Font("MS Shell Dlg", -22));
    // Widths are rounded to whole pixels, so doubling the height need not double the width
    // exactly.
    EXPECT_NEAR(twice.cx, 2 * normal.cx, 3);
    EXPECT_GT(Measure(Font("MS Shell Dlg", -11, FW_BOLD)).cx, normal.cx);
    // A positive height is the cell: the line is about that tall.
    EXPECT_NEAR(Measure(Font("MS Shell Dlg", 20)).cy, 20, 2);
    // Another face is looked up (a monospaced face sets every letter the same width).
    HFONT mono = CreateFontIndirectA(&static_cast<const LOGFONTA&>(Font("DejaVu Sans Mono", -12)));
    CDrawContext dc;
    dc.SelectFont(mono);
    EXPECT_EQ(dc.MeasureText("iiii", -1).cx, dc.MeasureText("WWWW", -1).cx);
    DeleteObject(mono);
}

TEST(FontsTest, AFontAnswersItsDescriptionAndRefusesAnUnterminatedFace)
{
    const LOGFONTA asked = Font("Tahoma", -13, FW_BOLD);
    HFONT font = CreateFontIndirectA(&asked);
    LOGFONTA answered{};
    EXPECT_EQ(GetObjectA(font, sizeof answered, &answered), static_cast<int>(sizeof answered));
    EXPECT_EQ(answered.lfHeight, -13);
    EXPECT_EQ(answered.lfWeight, FW_BOLD);
    EXPECT_STREQ(answered.lfFaceName, "Tahoma");
    EXPECT_TRUE(DeleteObject(font));
    // After deletion the handle answers 0 bytes, which shows it no longer names an object.
    EXPECT_EQ(GetObjectA(font, sizeof answered, &answered), 0);

    LOGFONTA unterminated = Font("", -11);
    // Fills the whole array and leaves no room for a terminator, so reading the name as a string
    // would run past its end.
    memset(unterminated.lfFaceName, 'x', LF_FACESIZE);
    EXPECT_EQ(CreateFontIndirectA(&unterminated), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);

    // The stock font stays whatever is done to it.
    HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    // Deleting a stock object reports success but does nothing, so code that deletes whatever font
    // it holds keeps working.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetObjectA(stock, sizeof answered, &answered), static_cast<int>(sizeof answered));
    EXPECT_STREQ(answered.lfFaceName, "MS Shell Dlg");
}

} // namespace
