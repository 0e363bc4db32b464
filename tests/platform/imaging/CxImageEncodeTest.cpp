/*
 * Encodes pictures to JPEG through CxImage and checks the result from two sides: libjpeg reads the
 * header back for its sampling, quantisation and size, and CxImage decodes the file again.
 * Detailed supplies pictures whose encoded size depends on the quality, and ReadHeader turns the
 * bytes into plain values that the tests compare. The last test covers refusals, where the
 * caller's buffer pointer and size must stay as they were.
 */
#include <cstdio>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "platform/imaging/CxImage.h"
#include "ImageFixtures.h"

namespace {

// A picture with detail everywhere, so that the quality shows in the encoded size.
CxImage Detailed(DWORD width, DWORD height)
{
    CxImage picture;
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(x * 7 + y), BYTE((x ^ y) * 5), BYTE(x * y), 0});
    return picture;
}

// What libjpeg reads back from the encoded header.
struct JpegHeader
{
    // Both flags start at the value the tests reject, so a header that was not read cannot pass.
    bool baseline = false; // the frame is SOF0
    bool progressive = true;
    int sampling[3][2] = {};
    int lumaDcQuant = 0;
    DWORD width = 0, height = 0;
};

// The bytes must hold a readable JPEG header: libjpeg's standard error handler ends the program on
// a fatal error, which is why the quality test asserts first that they are not empty.
JpegHeader ReadHeader(const Bytes& jpeg)
{
    JpegHeader header;
    // Looks for the SOF0 marker itself, since progressive_mode is false for extended sequential
    // files too and so does not prove baseline. The search stops at the first match.
    for (size_t i = 2; i + 1 < jpeg.size() && !header.baseline; ++i)
        header.baseline = jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler must be set before the decompressor is created, because creating it can
    // already report an error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    header.progressive = cinfo.progressive_mode;
    // Stops at the number of components in the file, so a grey JPEG leaves the other entries at 0.
    for (int c = 0; c < 3 && c < cinfo.num_components; ++c) {
        header.sampling[c][0] = cinfo.comp_info[c].h_samp_factor;
        header.sampling[c][1] = cinfo.comp_info[c].v_samp_factor;
    }
    // comp_info and the quantisation tables belong to cinfo, so the values are copied out before
    // it is destroyed.
    header.lumaDcQuant = cinfo.quant_tbl_ptrs[0]->quantval[0];
    header.width = cinfo.image_width;
    header.height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    return header;
}

// The first entry of libjpeg's luminance table is 16, scaled by 5000/q below quality 50 and by
// 200 - 2q above, as a percentage.
struct QualityCase
{
    BYTE quality;
    int lumaDcQuant;
};

TEST(CxImageEncode, WritesBaseline420JpegAtTheSetQuality)
{
    // Worked out: quality 10 gives 500 %, so 80; 50 gives 100 %, so 16; 95 gives 10 %, so 1.6,
    // rounded to 2. The rows must stay in rising quality, as each file has to be larger than the
    // one before.
    const QualityCase cases[] = {{10, 80}, {50, 16}, {95, 2}};
    CxImage picture = Detailed(64, 48);
    size_t previousSize = 0;
    for (const QualityCase& c : cases) {
        picture.SetJpegQuality(c.quality);
        EXPECT_EQ(picture.GetJpegQuality(), c.quality);
        const Bytes jpeg = EncodeJpeg(picture, c.quality);
        ASSERT_FALSE(jpeg.empty());
        const JpegHeader header = ReadHeader(jpeg);
        EXPECT_TRUE(header.baseline) << int(c.quality);
        EXPECT_FALSE(header.progressive);
        // Luma factors of 2 x 2 against 1 x 1 for both chroma components are what 4:2:0 means: one
        // chroma sample for four pixels.
        EXPECT_EQ(header.sampling[0][0], 2);
        EXPECT_EQ(header.sampling[0][1], 2);
        for (int chroma = 1; chroma < 3; ++chroma) {
            EXPECT_EQ(header.sampling[chroma][0], 1);
            EXPECT_EQ(header.sampling[chroma][1], 1);
        }
        EXPECT_EQ(header.lumaDcQuant, c.lumaDcQuant) << int(c.quality);
        EXPECT_EQ(header.width, 64u);
        EXPECT_EQ(header.height, 48u);
        EXPECT_GT(jpeg.size(), previousSize) << "a higher quality gives a larger file";
        previousSize = jpeg.size();

        CxImage decoded;
        ASSERT_TRUE(decoded.Decode(jpeg.data(), DWORD(jpeg.size()), CXIMAGE_FORMAT_JPG));
        EXPECT_EQ(decoded.GetWidth(), 64u);
        EXPECT_EQ(decoded.GetHeight(), 48u);
    }
}

TEST(CxImageEncode, DefaultsToQuality90AndKeepsThePixels)
{
    CxImage picture = MakeTwoTone(16, 16, {10, 20, 30}, {40, 50, 60});
    EXPECT_EQ(picture.GetJpegQuality(), 90);
    // Encode wants a null pointer here and allocates the buffer itself; the caller then owns it
    // and returns it with CxImage::FreeMemory, after ReadHeader has worked on a copy.
    BYTE* buffer = nullptr;
    int32_t size = 0;
    ASSERT_TRUE(picture.Encode(buffer, size, CXIMAGE_FORMAT_JPG));
    EXPECT_GT(size, 0);
    // Quality 90 scales by 200 - 180 = 20 %, and 16 x 0.2 = 3.2 rounds to 3.
    EXPECT_EQ(ReadHeader(Bytes(buffer, buffer + size)).lumaDcQuant, 3);
    CxImage::FreeMemory(buffer);
    const RGBQUAD kept = picture.GetPixelColor(0, 15);
    EXPECT_EQ(kept.rgbRed, 10);
    EXPECT_EQ(kept.rgbGreen, 20);
    EXPECT_EQ(kept.rgbBlue, 30);
}

// Sizes of odd width and height (partial blocks) and a single pixel.
TEST(CxImageEncode, EncodesPicturesOfAnySize)
{
    // The height is side + 2, giving 1 x 3, 7 x 9, 17 x 19 and 333 x 335, so swapped dimensions
    // would show. None is a multiple of the 8-pixel block.
    for (DWORD side : {1u, 7u, 17u, 333u}) {
        CxImage picture = Detailed(side, side + 2);
        const Bytes jpeg = EncodeJpeg(picture);
        CxImage decoded;
        ASSERT_TRUE(decoded.Decode(jpeg.data(), DWORD(jpeg.size()), CXIMAGE_FORMAT_UNKNOWN)) << side;
        EXPECT_EQ(decoded.GetWidth(), side);
        EXPECT_EQ(decoded.GetHeight(), side + 2);
    }
}

TEST(CxImageEncode, RefusesAnEmptyPictureAnotherFormatOrAnOccupiedBuffer)
{
    struct Case
    {
        const char* what;
        bool empty;
        DWORD format;
        bool occupied;
    };
    // Each row departs in one respect from a call that would succeed, so a failure points at the
    // check concerned.
    const Case cases[] = {
        {"empty picture", true, CXIMAGE_FORMAT_JPG, false},   {"PNG", false, CXIMAGE_FORMAT_PNG, false},
        {"TIFF", false, CXIMAGE_FORMAT_TIF, false},           {"unknown", false, CXIMAGE_FORMAT_UNKNOWN, false},
        {"buffer not null", false, CXIMAGE_FORMAT_JPG, true},
    };
    BYTE occupant = 0;
    for (const Case& c : cases) {
        CxImage picture;
        if (!c.empty)
            picture = MakeTwoTone(8, 8, {1, 2, 3}, {4, 5, 6});
        BYTE* buffer = c.occupied ? &occupant : nullptr;
        // No encoder would report -7 bytes, so finding it afterwards shows that size was not
        // written.
        int32_t size = -7;
        EXPECT_FALSE(picture.Encode(buffer, size, c.format)) << c.what;
        EXPECT_EQ(buffer, c.occupied ? &occupant : nullptr) << c.what;
        EXPECT_EQ(size, -7) << c.what;
    }
}

} // namespace
