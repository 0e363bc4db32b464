/*
 * Checks CxImage::Resample, which scales a source picture into a separate destination. The tests
 * draw a source, resample it and compare exact colours, without a tolerance, either pixel by pixel
 * or through AllPixels, which flattens a picture into a list. Besides the scaled result they check
 * that the source keeps its pixels and that a refused call leaves the destination as it was.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/imaging/CxImage.h"
#include "ImageFixtures.h"

namespace {

// The one mode that the tests expect to work; 0, 1 and 3 are among the refusals below.
constexpr int kBicubicSpline = 2;

// A picture with a different colour at every pixel.
CxImage Gradient(DWORD width, DWORD height)
{
    CxImage picture;
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(x), BYTE(y), BYTE(x + y), 0});
    return picture;
}

// Packs a pixel as red, green, blue from high to low, so {200, 100, 50} becomes 0xC86432, and
// omits the reserved byte. The list carries no dimensions: 2 x 3 and 3 x 2 pictures of one colour
// compare equal, so width and height need their own checks.
std::vector<DWORD> AllPixels(const CxImage& picture)
{
    std::vector<DWORD> pixels;
    for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) {
            const RGBQUAD c = picture.GetPixelColor(x, y);
            pixels.push_back(DWORD(c.rgbRed) << 16 | DWORD(c.rgbGreen) << 8 | c.rgbBlue);
        }
    return pixels;
}

bool IsColour(RGBQUAD c, Rgb expected)
{
    return c.rgbRed == expected.r && c.rgbGreen == expected.g && c.rgbBlue == expected.b;
}

TEST(CxImageResample, ScalesIntoTheDestinationAndLeavesTheSourceAlone)
{
    // Kept apart as the reference, since source is the picture that Resample works on.
    const CxImage original = Gradient(640, 480);
    CxImage source = original;
    CxImage thumbnail;
    ASSERT_TRUE(source.Resample(160, 120, kBicubicSpline, &thumbnail));
    EXPECT_EQ(thumbnail.GetWidth(), 160u);
    EXPECT_EQ(thumbnail.GetHeight(), 120u);
    EXPECT_EQ(source.GetWidth(), 640u);
    EXPECT_EQ(source.GetHeight(), 480u);
    EXPECT_EQ(AllPixels(source), AllPixels(original));
}

// The B-spline's taps sum to 1, so a uniform colour survives any scaling, down or up, including
// at the edges where the taps are clamped.
TEST(CxImageResample, KeepsAUniformColour)
{
    struct Case
    {
        DWORD width, height;
        LONG newx, newy;
        Rgb colour;
    };
    // The rows cover shrinking by 4, uneven enlargement, a single pixel whose neighbours all lie
    // outside the picture, and a reduction to one pixel. The match is exact, so rounding counts: a
    // sum just under 254 that was cut off would give 253 and fail.
    const Case cases[] = {
        {640, 480, 160, 120, {255, 255, 255}}, {640, 480, 160, 120, {0, 0, 0}}, {640, 480, 160, 120, {17, 128, 254}},
        {3, 3, 7, 5, {200, 100, 50}},          {1, 1, 4, 4, {9, 8, 7}},         {300, 2, 1, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // The same colour for both halves makes the two-tone picture uniform.
        CxImage source = MakeTwoTone(c.width, c.height, c.colour, c.colour);
        CxImage scaled;
        ASSERT_TRUE(source.Resample(c.newx, c.newy, kBicubicSpline, &scaled));
        ASSERT_EQ(scaled.GetWidth(), DWORD(c.newx));
        ASSERT_EQ(scaled.GetHeight(), DWORD(c.newy));
        for (LONG y = 0; y < c.newy; ++y)
            for (LONG x = 0; x < c.newx; ++x)
                ASSERT_TRUE(IsColour(scaled.GetPixelColor(x, y), c.colour))
                    << c.width << "x" << c.height << " -> " << c.newx << "x" << c.newy << " at " << x << "," << y;
    }
}

// Left half red, right half blue: each half of the thumbnail keeps its colour, up to the middle.
TEST(CxImageResample, KeepsALeftRightSplitOnItsSides)
{
    const Rgb red = {230, 20, 20};
    const Rgb blue = {20, 20, 230};
    CxImage source;
    ASSERT_TRUE(source.Create(640, 480, 24));
    for (LONG y = 0; y < 480; ++y)
        for (LONG x = 0; x < 640; ++x)
            source.SetPixelColor(x, y, Quad(x < 320 ? red : blue));
    CxImage thumbnail;
    ASSERT_TRUE(source.Resample(160, 120, kBicubicSpline, &thumbnail));
    // The scale is 640 / 160 = 4, so the split at column 320 moves to column 80. Columns 79 and 80
    // must already be pure red and pure blue; a blended column at the border fails.
    for (LONG y = 0; y < 120; ++y)
        for (LONG x = 0; x < 160; ++x)
            ASSERT_TRUE(IsColour(thumbnail.GetPixelColor(x, y), x < 80 ? red : blue)) << x << "," << y;
}

TEST(CxImageResample, ToTheSameSizeCopies)
{
    CxImage source = Gradient(40, 30);
    CxImage copy;
    ASSERT_TRUE(source.Resample(40, 30, kBicubicSpline, &copy));
    // At 40 x 30 the largest channel value is 39 + 29 = 68, so no channel wraps and every pixel is
    // unique; a shifted or mirrored copy would differ.
    EXPECT_EQ(AllPixels(copy), AllPixels(source));
}

TEST(CxImageResample, RefusesWhatItCannotDo)
{
    struct Case
    {
        const char* what;
        bool emptySource;
        LONG newx, newy;
        int mode;
        bool nullDestination;
    };
    // The 64 x 48 source and the 16 x 12 target would suit the spline mode, so each row fails for
    // the one thing it changes. The sizes are signed, which lets -1 arrive as a negative number;
    // 60000 x 60000 would need 10.8 thousand million bytes.
    const Case cases[] = {
        {"bilinear mode", false, 16, 12, 0, false},
        {"nearest-pixel mode", false, 16, 12, 1, false},
        {"unknown mode", false, 16, 12, 3, false},
        {"empty source", true, 16, 12, kBicubicSpline, false},
        {"zero width", false, 0, 12, kBicubicSpline, false},
        {"negative height", false, 16, -1, kBicubicSpline, false},
        {"huge", false, 60000, 60000, kBicubicSpline, false},
        {"no destination", false, 16, 12, kBicubicSpline, true},
    };
    for (const Case& c : cases) {
        CxImage source;
        if (!c.emptySource)
            source = Gradient(64, 48);
        // The destination already holds a picture, so a refusal that cleared or resized it would
        // show. In the row without a destination it is not passed at all, and the call just has to
        // return false.
        CxImage destination = Gradient(5, 4);
        const std::vector<DWORD> before = AllPixels(destination);
        EXPECT_FALSE(source.Resample(c.newx, c.newy, c.mode, c.nullDestination ? nullptr : &destination)) << c.what;
        EXPECT_EQ(destination.GetWidth(), 5u) << c.what;
        EXPECT_EQ(AllPixels(destination), before) << c.what;
    }
}

} // namespace
