/*
 * Feeds encoded bytes in memory to CxImage::Decode and checks the picture or the refusal that
 * results. Two tables drive the parameterised tests: a row holds a function that makes the bytes,
 * the format code to pass and, for a successful decode, the colours and tolerance to expect. Small
 * builders make a good two-tone JPEG, PNG or TIFF; others cut it short, rewrite its size or put
 * random bytes after a signature. Pixels are read with y = 0 at the bottom, so the top colour is
 * looked for at high y. The random generators have fixed seeds, so a failure repeats on the next
 * run.
 */
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/imaging/CxImage.h"
#include "ImageFixtures.h"

namespace {

// With the halves meeting at row 16, the border falls between 8-pixel JPEG blocks and also between
// the 16-pixel units of 4:2:0 sampling, so no block has to hold both colours.
constexpr DWORD kSide = 32;
constexpr Rgb kTop = {200, 40, 90};
constexpr Rgb kBottom = {30, 160, 220};
// Grey kinds store one brightness sample for a pixel, so their colours need three equal channels
// to come back unchanged.
constexpr Rgb kGreyTop = {200, 200, 200};
constexpr Rgb kGreyBottom = {40, 40, 40};
constexpr Rgb kDarkTop = {100, 30, 120}; // for CMYK JPEG, whose fixture needs channels below 128
constexpr Rgb kDarkBottom = {20, 110, 60};

// Quality 95 keeps the loss small enough for the tolerance of 8 that the JpegRgb row allows.
Bytes KitJpeg(Rgb top, Rgb bottom)
{
    CxImage picture = MakeTwoTone(kSide, kSide, top, bottom);
    return EncodeJpeg(picture, 95);
}

// The intact JPEG that the damaged ones below start from; being two flat colours it has little
// scan data, so NoisyJpeg serves where the cut must fall in the scan.
Bytes SomeJpeg()
{
    return KitJpeg(kTop, kBottom);
}

// A JPEG whose scan data is most of the file, so that a cut lands inside it.
Bytes NoisyJpeg()
{
    CxImage picture;
    EXPECT_TRUE(picture.Create(64, 64, 24));
    // The fixed seed gives the same picture on every run, and so the same place for the cut. The
    // braces of RGBQUAD evaluate the three calls from left to right, which keeps the channel order
    // fixed too.
    std::mt19937 random(3);
    for (LONG y = 0; y < 64; ++y)
        for (LONG x = 0; x < 64; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0});
    return EncodeJpeg(picture, 90);
}
Bytes SomePng()
{
    return MakePng({PNG_COLOR_TYPE_RGB, 8, false}, kSide, kSide, kTop, kBottom);
}
Bytes SomeTiff()
{
    return MakeTiff({PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, COMPRESSION_NONE, ORIENTATION_TOPLEFT}, kSide, kSide,
                    kTop, kBottom);
}

// Gives just the verdict: the picture is new for each call and dropped, so no earlier decode can
// influence the answer.
bool Decodes(const Bytes& bytes, DWORD format)
{
    CxImage picture;
    return picture.Decode(bytes.data(), DWORD(bytes.size()), format);
}

// The channels are compared as numbers of type double, so a value below the expected one does not
// wrap round as a BYTE would. A failure does not stop the test, so all three channels are
// reported.
void ExpectNear(RGBQUAD actual, Rgb expected, int tolerance, const char* where)
{
    EXPECT_NEAR(actual.rgbRed, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.rgbGreen, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.rgbBlue, expected.b, tolerance) << where;
}

struct DecodeCase
{
    const char* name;
    // A function rather than the bytes: the table is built before main runs, while the fixture is
    // made inside the running test, where a failed expectation is reported against that test.
    std::function<Bytes()> make;
    DWORD format;
    Rgb top, bottom;
    int tolerance; // JPEG is lossy
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type;
// failures then show the case's name instead of a dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class CxImageDecodes : public ::testing::TestWithParam<DecodeCase>
{};

// Decodes with the format named and with format 0, which must find it from the bytes and give
// the same pixels. The halves are sampled well inside, where JPEG's smoothing does not reach.
TEST_P(CxImageDecodes, EachKindIntoRgbUprightAndDetectsItsFormat)
{
    const DecodeCase& c = GetParam();
    const Bytes bytes = c.make();
    // Stops here when the fixture itself could not be made, so that the decoder is not blamed for
    // it.
    ASSERT_FALSE(bytes.empty());
    CxImage named;
    ASSERT_TRUE(named.Decode(bytes.data(), DWORD(bytes.size()), c.format));
    EXPECT_TRUE(named.IsValid());
    EXPECT_EQ(named.GetWidth(), kSide);
    EXPECT_EQ(named.GetHeight(), kSide);
    // Row 27 from the bottom is the fifth from the top and row 4 is the fifth from the bottom, so
    // a picture decoded upside down swaps the two colours and fails both checks.
    ExpectNear(named.GetPixelColor(kSide / 2, kSide - 5), c.top, c.tolerance, "upper half");
    ExpectNear(named.GetPixelColor(kSide / 2, 4), c.bottom, c.tolerance, "lower half");

    CxImage detected;
    ASSERT_TRUE(detected.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN));
    // The sizes are asserted before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(detected.GetWidth(), kSide);
    ASSERT_EQ(detected.GetHeight(), kSide);
    for (LONG y = 0; y < LONG(kSide); ++y)
        for (LONG x = 0; x < LONG(kSide); ++x) {
            // No tolerance is needed even for JPEG, since the same bytes are decoded both times.
            // The reserved byte is left out of the comparison.
            const RGBQUAD a = named.GetPixelColor(x, y);
            const RGBQUAD b = detected.GetPixelColor(x, y);
            ASSERT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue)
                << "at " << x << "," << y;
        }
}

// The defaults describe the plain layout (interleaved samples, no compression, first row at the
// top), so a table row names just what differs from it.
TiffKind Tiff(uint16_t photometric, uint16_t samples, uint16_t bits, uint16_t planar = PLANARCONFIG_CONTIG,
              uint16_t compression = COMPRESSION_NONE, uint16_t orientation = ORIENTATION_TOPLEFT)
{
    return {photometric, samples, bits, planar, compression, orientation};
}

// Captures by value, because the parameters are gone by the time the test calls the returned
// function.
std::function<Bytes()> PngOf(PngKind kind, Rgb top, Rgb bottom)
{
    return [=] { return MakePng(kind, kSide, kSide, top, bottom); };
}

std::function<Bytes()> TiffOf(TiffKind kind, Rgb top, Rgb bottom)
{
    return [=] { return MakeTiff(kind, kSide, kSide, top, bottom); };
}

// Lossless kinds have tolerance 0 and must return the exact colours, also after 16-bit samples are
// reduced to 8 bits; the JPEG rows allow 3 to 8 levels. The rows with alpha expect the same
// colours as those without it. To cover another kind, add a row: both the named and the detected
// decode then run on it.
const DecodeCase kDecodeCases[] = {
    {"JpegRgb", SomeJpeg, CXIMAGE_FORMAT_JPG, kTop, kBottom, 8},
    {"JpegGrey", [] { return MakeJpeg(JpegKind::Grey, kSide, kSide, kGreyTop, kGreyBottom); }, CXIMAGE_FORMAT_JPG,
     kGreyTop, kGreyBottom, 3},
    {"JpegAdobeCmyk", [] { return MakeJpeg(JpegKind::AdobeCmyk, kSide, kSide, kDarkTop, kDarkBottom); },
     CXIMAGE_FORMAT_JPG, kDarkTop, kDarkBottom, 4},
    {"JpegProgressive", [] { return MakeJpeg(JpegKind::Progressive, kSide, kSide, kTop, kBottom); }, CXIMAGE_FORMAT_JPG,
     kTop, kBottom, 8},
    {"PngRgb8", PngOf({PNG_COLOR_TYPE_RGB, 8, false}, kTop, kBottom), CXIMAGE_FORMAT_PNG, kTop, kBottom, 0},
    {"PngRgbInterlaced", PngOf({PNG_COLOR_TYPE_RGB, 8, true}, kTop, kBottom), CXIMAGE_FORMAT_PNG, kTop, kBottom, 0},
    {"PngRgba8", PngOf({PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, kTop, kBottom), CXIMAGE_FORMAT_PNG, kTop, kBottom, 0},
    {"PngRgb16", PngOf({PNG_COLOR_TYPE_RGB, 16, false}, kTop, kBottom), CXIMAGE_FORMAT_PNG, kTop, kBottom, 0},
    {"PngGrey8", PngOf({PNG_COLOR_TYPE_GRAY, 8, false}, kGreyTop, kGreyBottom), CXIMAGE_FORMAT_PNG, kGreyTop,
     kGreyBottom, 0},
    {"PngGreyAlpha16", PngOf({PNG_COLOR_TYPE_GRAY_ALPHA, 16, false}, kGreyTop, kGreyBottom), CXIMAGE_FORMAT_PNG,
     kGreyTop, kGreyBottom, 0},
    {"PngPalette", PngOf({PNG_COLOR_TYPE_PALETTE, 8, false}, kTop, kBottom), CXIMAGE_FORMAT_PNG, kTop, kBottom, 0},
    {"TiffRgb8", SomeTiff, CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
    {"TiffRgbPlanarLzw", TiffOf(Tiff(PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_SEPARATE, COMPRESSION_LZW), kTop, kBottom),
     CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
    {"TiffRgbBottomUp",
     TiffOf(Tiff(PHOTOMETRIC_RGB, 3, 8, PLANARCONFIG_CONTIG, COMPRESSION_NONE, ORIENTATION_BOTLEFT), kTop, kBottom),
     CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
    {"TiffRgba8", TiffOf(Tiff(PHOTOMETRIC_RGB, 4, 8), kTop, kBottom), CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
    {"TiffRgb16", TiffOf(Tiff(PHOTOMETRIC_RGB, 3, 16), kTop, kBottom), CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
    {"TiffGrey8", TiffOf(Tiff(PHOTOMETRIC_MINISBLACK, 1, 8), kGreyTop, kGreyBottom), CXIMAGE_FORMAT_TIF, kGreyTop,
     kGreyBottom, 0},
    {"TiffGrey16", TiffOf(Tiff(PHOTOMETRIC_MINISBLACK, 1, 16), kGreyTop, kGreyBottom), CXIMAGE_FORMAT_TIF, kGreyTop,
     kGreyBottom, 0},
    {"TiffPalette", TiffOf(Tiff(PHOTOMETRIC_PALETTE, 1, 8), kTop, kBottom), CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
    {"TiffCmyk", TiffOf(Tiff(PHOTOMETRIC_SEPARATED, 4, 8), kTop, kBottom), CXIMAGE_FORMAT_TIF, kTop, kBottom, 0},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CxImageDecodes, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No colours or tolerance here: the expected result is the same for each row, a refusal that
// leaves the earlier picture in place.
struct RefusalCase
{
    const char* name;
    std::function<Bytes()> make;
    DWORD format;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class CxImageRefuses : public ::testing::TestWithParam<RefusalCase>
{};

// A refused decode leaves the picture as it was: here the 2 x 2 picture made before.
TEST_P(CxImageRefuses, BytesItCannotDecode)
{
    const RefusalCase& c = GetParam();
    const Bytes bytes = c.make();
    CxImage picture = MakeTwoTone(2, 2, kTop, kBottom);
    EXPECT_FALSE(picture.Decode(bytes.data(), DWORD(bytes.size()), c.format));
    EXPECT_EQ(picture.GetWidth(), 2u);
    EXPECT_EQ(picture.GetHeight(), 2u);
    // In a picture two rows high, y = 1 is the upper row, hence kTop. Tolerance 0 shows that the
    // old pixels, and not just the old size, outlived the refused call.
    ExpectNear(picture.GetPixelColor(0, 1), kTop, 0, "kept pixel");
}

// Takes a copy, so the caller's bytes keep their length. keep must not exceed the size, or resize
// would append zeros instead of cutting.
Bytes Truncated(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// Random bytes after a format's own signature, so that its decoder gets past the first check.
Bytes RandomAfter(Bytes magic, size_t size)
{
    std::mt19937 random(7);
    // size counts the signature as well: after the 8 bytes of PNG's, 4088 random bytes follow to
    // make 4096. An empty magic gives random bytes from the start.
    while (magic.size() < size)
        magic.push_back(BYTE(random()));
    return magic;
}

// 60000 x 60000 pixels at 3 bytes each are 10.8 thousand million bytes, more than a 32-bit size
// can hold, so a wrapped product could pass for a modest one.
Bytes HugeJpeg()
{
    Bytes jpeg = SomeJpeg();
    SetJpegSize(jpeg, 60000, 60000);
    return jpeg;
}

// Only the height is zero; the width stays right, so the refusal has to come from the height.
Bytes EmptyJpeg()
{
    Bytes jpeg = SomeJpeg();
    SetJpegSize(jpeg, kSide, 0);
    return jpeg;
}

// The header claims more rows than the scan data holds: the scan ends at the end marker.
Bytes JpegBeyondItsData()
{
    Bytes jpeg = SomeJpeg();
    SetJpegSize(jpeg, 640, 480);
    return jpeg;
}

Bytes HugePng()
{
    Bytes png = SomePng();
    SetPngSize(png, 60000, 60000);
    return png;
}

Bytes HugeTiff()
{
    Bytes tiff = SomeTiff();
    SetTiffSize(tiff, 60000, 60000);
    return tiff;
}

// One row of 70000 pixels needs just 210,000 bytes at 24 bits, so unlike HugeTiff it does not
// stand out by its total size. The fixture was made with 32 x 32 x 3 = 3072 bytes of samples.
Bytes WideTiff()
{
    Bytes tiff = SomeTiff();
    SetTiffSize(tiff, 70000, 1);
    return tiff;
}

// Rows with format 0 go through detection, the others straight to the named decoder. The fixed
// cuts follow the formats: 33 bytes are PNG's 8-byte signature and its 25-byte IHDR chunk, 8 bytes
// are the TIFF header without a directory, and 3 bytes of JPEG stop just after the start marker
// and the first byte of the next one.
const RefusalCase kRefusalCases[] = {
    // Bytes of one format named as another; no signature at all; an unknown format code.
    {"TiffAsJpeg", SomeTiff, CXIMAGE_FORMAT_JPG},
    {"JpegAsTiff", SomeJpeg, CXIMAGE_FORMAT_TIF},
    {"PngAsJpeg", SomePng, CXIMAGE_FORMAT_JPG},
    {"JpegAsPng", SomeJpeg, CXIMAGE_FORMAT_PNG},
    {"TiffAsPng", SomeTiff, CXIMAGE_FORMAT_PNG},
    {"PngAsTiff", SomePng, CXIMAGE_FORMAT_TIF},
    {"JpegAsUnknownCode", SomeJpeg, 99},
    {"TextDetected", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}; }, 0},
    // Truncated: the data ends inside the picture.
    {"JpegHeaderCut",
     [] {
         Bytes b = SomeJpeg();
         return Truncated(b, b.size() / 2);
     },
     CXIMAGE_FORMAT_JPG},
    {"JpegScanCut",
     [] {
         // Noise compresses badly, so three quarters of the file reach past the header and end
         // among the coded rows; some rows can be decoded, yet the picture must be refused.
         Bytes b = NoisyJpeg();
         return Truncated(b, b.size() * 3 / 4);
     },
     CXIMAGE_FORMAT_JPG},
    {"JpegScanCutDetected",
     [] {
         Bytes b = NoisyJpeg();
         return Truncated(b, b.size() * 3 / 4);
     },
     0},
    {"JpegSizeBeyondItsData", JpegBeyondItsData, CXIMAGE_FORMAT_JPG},
    {"JpegSignatureOnly", [] { return Truncated(SomeJpeg(), 3); }, CXIMAGE_FORMAT_JPG},
    {"PngHalf",
     [] {
         Bytes b = SomePng();
         return Truncated(b, b.size() / 2);
     },
     CXIMAGE_FORMAT_PNG},
    {"PngHeaderOnly", [] { return Truncated(SomePng(), 33); }, 0},
    {"TiffHalf",
     [] {
         Bytes b = SomeTiff();
         return Truncated(b, b.size() / 2);
     },
     CXIMAGE_FORMAT_TIF},
    {"TiffHeaderOnly", [] { return Truncated(SomeTiff(), 8); }, 0},
    // Random bytes, bare and behind each signature.
    {"RandomAsJpeg", [] { return RandomAfter({}, 4096); }, CXIMAGE_FORMAT_JPG},
    {"RandomAsPng", [] { return RandomAfter({}, 4096); }, CXIMAGE_FORMAT_PNG},
    {"RandomAsTiff", [] { return RandomAfter({}, 4096); }, CXIMAGE_FORMAT_TIF},
    {"RandomAfterJpegSignature",
     [] {
         return RandomAfter({0xFF, 0xD8}, 4096);
     },
     0},
    {"RandomAfterPngSignature",
     [] {
         return RandomAfter({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 4096);
     },
     0},
    {"RandomAfterTiffSignature",
     [] {
         return RandomAfter({'I', 'I', 42, 0}, 4096);
     },
     0},
    // Headers that claim absurd sizes (the data is far too short for them).
    {"JpegHuge", HugeJpeg, CXIMAGE_FORMAT_JPG},
    {"JpegZeroHigh", EmptyJpeg, CXIMAGE_FORMAT_JPG},
    {"PngHuge", HugePng, CXIMAGE_FORMAT_PNG},
    {"TiffHuge", HugeTiff, CXIMAGE_FORMAT_TIF},
    {"TiffTooWide", WideTiff, CXIMAGE_FORMAT_TIF},
    // Nothing at all.
    {"EmptyDetected", [] { return Bytes{}; }, 0},
};

INSTANTIATE_TEST_SUITE_P(Damaged, CxImageRefuses, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CxImageDecode, RefusesANullOrEmptyBufferInEveryFormat)
{
    const Bytes jpeg = SomeJpeg();
    for (DWORD format : {CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TIF}) {
        CxImage picture;
        // The two halves of the precondition are tried apart: a null pointer with a length that
        // looks usable, then a good pointer with length 0.
        EXPECT_FALSE(picture.Decode(nullptr, 100, format)) << format;
        EXPECT_FALSE(picture.Decode(jpeg.data(), 0, format)) << format;
        EXPECT_FALSE(picture.IsValid());
    }
}

// A JPEG whose rows are all there but whose end marker is missing still decodes.
TEST(CxImageDecode, AcceptsAJpegWithoutItsEndMarker)
{
    Bytes jpeg = SomeJpeg();
    // Makes sure that the last two bytes are the end marker, so that the resize removes the marker
    // and no scan data.
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    jpeg.resize(jpeg.size() - 2);
    EXPECT_TRUE(Decodes(jpeg, CXIMAGE_FORMAT_JPG));
}

// A progressive JPEG whose last scan is repeated: libjpeg warns of the bogus progression and goes
// on, each scan a pass over the picture, so a file of many scans is refused to bound the work.
TEST(CxImageDecode, RefusesAJpegOfTooManyScans)
{
    const Bytes jpeg = MakeJpeg(JpegKind::Progressive, kSide, kSide, kTop, kBottom);
    size_t lastScan = 0;
    // Starts after the two bytes of the start marker and keeps the last match. Coded data cannot
    // hold FF DA by chance, since JPEG puts a zero after an FF data byte there.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            lastScan = i;
    ASSERT_NE(lastScan, 0u);
    const Bytes scan(jpeg.begin() + lastScan, jpeg.end() - 2); // up to the end marker
    struct Case
    {
        int repeats;
        bool decodes;
    };
    // 10 extra scans must still decode, which shows that repetition alone is no reason to refuse;
    // 1100 must not. The decoder's limit may lie anywhere between the two.
    for (const Case& c : {Case{10, true}, Case{1100, false}}) {
        // The end marker is left off here and put back after the copies, because a decoder stops
        // at the first one and would not see scans behind it.
        Bytes many(jpeg.begin(), jpeg.end() - 2);
        for (int i = 0; i < c.repeats; ++i)
            many.insert(many.end(), scan.begin(), scan.end());
        many.insert(many.end(), {0xFF, 0xD9});
        EXPECT_EQ(Decodes(many, CXIMAGE_FORMAT_JPG), c.decodes) << c.repeats;
    }
}

// Damage anywhere in a valid file: the decoder may succeed or refuse, but must stay in bounds
// (run under the sanitizers).
TEST(CxImageDecode, SurvivesBytesDamagedAnywhere)
{
    std::mt19937 random(11);
    // 3 files x 200 rounds x 4 formats make 2400 decodes, so the fixtures are kept small.
    for (const Bytes& original : {SomeJpeg(), SomePng(), SomeTiff()})
        for (int round = 0; round < 200; ++round) {
            Bytes damaged = original;
            for (int i = 0; i < 4; ++i)
                damaged[random() % damaged.size()] = BYTE(random());
            // Every fourth round is cut as well as damaged. The remainder plus 1 lies between 1
            // and the full size, so the buffer is never empty here; empty input has its own test.
            if (round % 4 == 0)
                damaged.resize(random() % damaged.size() + 1);
            for (DWORD format : {CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TIF}) {
                CxImage picture;
                // Either verdict is accepted, but a success must come with a valid picture that
                // has pixels.
                if (picture.Decode(damaged.data(), DWORD(damaged.size()), format)) {
                    EXPECT_TRUE(picture.IsValid() && picture.GetWidth() > 0 && picture.GetHeight() > 0);
                }
            }
        }
}

} // namespace
