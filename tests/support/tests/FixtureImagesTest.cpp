/*
 * Checks the image makers by decoding what they produce with CxImage and comparing each picture
 * with the colours PatternColour gives for the same pattern. The FixtureImages tests run once for
 * each row of kMakers, which pairs a maker with its format and the error allowed. A separate test
 * writes a few made pictures to disk and checks the answers of ComparePictures, which other tests
 * use to tell pictures apart.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/imaging/CxImage.h"
#include "support/FixtureImages.h"
#include "support/TempDir.h"

namespace {

using KivTest::Bytes;
using KivTest::Pattern;
using KivTest::Rgb;

struct MakerCase
{
    const char* name;
    Bytes (*make)(uint32_t, uint32_t, Pattern, Rgb);
    DWORD format;
    int tolerance; // JPEG is lossy
};

// Fixes the fifth argument of MakeJpeg, so that the maker fits the four-argument pointer in
// MakerCase.
Bytes Jpeg(uint32_t w, uint32_t h, Pattern p, Rgb c)
{
    return KivTest::MakeJpeg(w, h, p, c, 100);
}

const MakerCase kMakers[] = {
    {"Jpeg", Jpeg, CXIMAGE_FORMAT_JPG, 24},
    {"Png", KivTest::MakePng, CXIMAGE_FORMAT_PNG, 0},
    {"Tiff", KivTest::MakeTiff, CXIMAGE_FORMAT_TIF, 0},
};

// Names the case in test listings.
void PrintTo(const MakerCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixtureImages : public ::testing::TestWithParam<MakerCase>
{};

TEST_P(FixtureImages, DecodeToThePatternOfTheRequestedSize)
{
    const MakerCase& maker = GetParam();
    for (Pattern pattern : {Pattern::Solid, Pattern::Gradient, Pattern::Checker}) {
        const Rgb colour = {40, 90, 200};
        // Width and height differ, so a maker that swapped them would be caught.
        const uint32_t width = 40;
        const uint32_t height = 24;
        const Bytes bytes = maker.make(width, height, pattern, colour);
        CxImage picture;
        ASSERT_TRUE(picture.Decode(bytes.data(), DWORD(bytes.size()), maker.format)) << int(pattern);
        ASSERT_EQ(picture.GetWidth(), width);
        ASSERT_EQ(picture.GetHeight(), height);
        // The largest difference in one colour channel over the compared pixels, so a bad picture
        // gives one failure per pattern rather than one per pixel.
        int worst = 0;
        // For the checker the outer ring of each 8 by 8 block is passed over: x and y from 1 to 6
        // within the block are compared, 36 of its 64 pixels.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                // Away from the checker's edges, where JPEG rings.
                if (pattern == Pattern::Checker && (x % 8 == 0 || x % 8 == 7 || y % 8 == 0 || y % 8 == 7))
                    continue;
                const Rgb want = KivTest::PatternColour(pattern, colour, x, y, width, height);
                // CxImage counts rows from the bottom, the pattern from the top: y = 0 reads row
                // 23 of 24.
                const RGBQUAD got = picture.GetPixelColor(LONG(x), LONG(height - 1 - y));
                worst = std::max({worst, std::abs(got.rgbRed - want.r), std::abs(got.rgbGreen - want.g),
                                  std::abs(got.rgbBlue - want.b)});
            }
        EXPECT_LE(worst, maker.tolerance) << "pattern " << int(pattern);
    }
}

TEST_P(FixtureImages, AreTheSameBytesEveryTime)
{
    const MakerCase& maker = GetParam();
    EXPECT_EQ(maker.make(17, 9, Pattern::Gradient, {1, 2, 3}), maker.make(17, 9, Pattern::Gradient, {1, 2, 3}));
    // Shows that the pattern reaches the bytes, which the equality above would not notice if it
    // were ignored.
    EXPECT_NE(maker.make(17, 9, Pattern::Gradient, {1, 2, 3}), maker.make(17, 9, Pattern::Solid, {1, 2, 3}));
}

TEST_P(FixtureImages, RefuseAnEmptySize)
{
    EXPECT_THROW(GetParam().make(0, 5, Pattern::Solid, {0, 0, 0}), std::runtime_error);
    EXPECT_THROW(GetParam().make(5, 0, Pattern::Solid, {0, 0, 0}), std::runtime_error);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, FixtureImages, ::testing::ValuesIn(kMakers),
                         [](const ::testing::TestParamInfo<MakerCase>& info) { return info.param.name; });

TEST(ComparePictures, TellsTheSamePictureFromAnother)
{
    KivTest::TempDir dir;
    const Rgb colour = {10, 200, 30};
    KivTest::WriteFileBytes(dir.Path("a.png"), KivTest::MakePng(20, 10, Pattern::Checker, colour));
    KivTest::WriteFileBytes(dir.Path("a.tif"), KivTest::MakeTiff(20, 10, Pattern::Checker, colour));
    KivTest::WriteFileBytes(dir.Path("b.png"), KivTest::MakePng(20, 10, Pattern::Gradient, colour));
    KivTest::WriteFileBytes(dir.Path("c.png"), KivTest::MakePng(20, 11, Pattern::Checker, colour));
    KivTest::WriteFileBytes(dir.Path("junk.png"), Bytes{1, 2, 3});

    // The same picture in two formats is equal, so decoded pixels count and not file bytes. A file
    // that does not decode gives a message, while a missing one throws.
    EXPECT_EQ(KivTest::ComparePictures(dir.Path("a.png"), dir.Path("a.tif")), "");
    EXPECT_EQ(KivTest::ComparePictures(dir.Path("a.png"), dir.Path("b.png")),
              "pixels differ first at column 0, row 0 from the top");
    EXPECT_EQ(KivTest::ComparePictures(dir.Path("a.png"), dir.Path("c.png")), "sizes differ: 20 x 10 and 20 x 11");
    EXPECT_EQ(KivTest::ComparePictures(dir.Path("a.png"), dir.Path("junk.png")),
              dir.Path("junk.png") + " does not decode");
    EXPECT_THROW(KivTest::ComparePictures(dir.Path("a.png"), dir.Path("missing.png")), std::runtime_error);
}

} // namespace
