// Thumbnails: each class decodes only its own format and refuses damaged bytes, the compressed one
// encodes at quality 50 whatever it was read at, the uncompressed one never encodes, and
// resampling scales into the thumbnail without touching the source.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/image/KivThumbnail.h"
#include "support/FixtureImages.h"

namespace KIVLib {
namespace {

using KivTest::Bytes;
using KivTest::EncodeJpeg;
using KivTest::MakePicture;
using KivTest::Pattern;

// A JPEG of a colour ramp, so that every quality encodes differently.
Bytes JpegOf(uint32_t width, uint32_t height, int quality)
{
    return KivTest::MakeJpeg(width, height, Pattern::Gradient, {40, 90, 200}, quality);
}

// An uncompressed RGB TIFF of one colour.
Bytes TiffOf(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b)
{
    return KivTest::MakeTiff(width, height, Pattern::Solid, {r, g, b});
}

// Compares sizes and then red, green and blue of each pixel, stopping at the first difference. The
// reserved byte of RGBQUAD takes no part, so pictures that differ only there count as the same.
bool SamePixels(const CxImage& a, const CxImage& b)
{
    // Must come before the loops: they take their bounds from a alone and read b at the same
    // coordinates.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (LONG y = 0; y < static_cast<LONG>(a.GetHeight()); ++y) {
        for (LONG x = 0; x < static_cast<LONG>(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue)
                return false;
        }
    }
    return true;
}

CKivPtr<CKivThumbnail> Make(bool compressed)
{
    // Two returns rather than one conditional expression, because pointers to two sibling classes
    // have no common type there; each converts to the base pointer on return.
    if (compressed)
        return new CKivThumbnailCompressed;
    return new CKivThumbnailUncompressed;
}

// Crosses both classes with both formats. Only the matching pairs may decode, and a refused decode
// has to leave the thumbnail invalid with a size of 0 by 0.
TEST(Thumbnail, EachClassDecodesItsOwnFormatOnly)
{
    const Bytes jpeg = JpegOf(40, 30, 90);
    const Bytes tiff = TiffOf(12, 8, 200, 100, 50);
    struct Case
    {
        const char* name;
        bool compressed;
        const Bytes* bytes;
        bool decoded;
        DWORD width, height;
    };
    const Case cases[] = {
        {"compressed, JPEG", true, &jpeg, true, 40, 30},
        {"compressed, TIFF", true, &tiff, false, 0, 0},
        {"uncompressed, TIFF", false, &tiff, true, 12, 8},
        {"uncompressed, JPEG", false, &jpeg, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new thumbnail for each case, so that no picture from an earlier decode can stand in
        // for a failed one.
        const CKivPtr<CKivThumbnail> thumbnail = Make(c.compressed);
        EXPECT_EQ(thumbnail->Decode(c.bytes->data(), static_cast<uint32_t>(c.bytes->size())), c.decoded);
        EXPECT_EQ(thumbnail->IsValid(), c.decoded);
        EXPECT_EQ(thumbnail->GetWidth(), c.width);
        EXPECT_EQ(thumbnail->GetHeight(), c.height);
    }
    // The TIFF is uncompressed and of one colour, so the values must come back exactly. The three
    // components differ, which makes swapped red and blue show up.
    CKivThumbnailUncompressed tiffThumbnail;
    ASSERT_TRUE(tiffThumbnail.Decode(tiff.data(), static_cast<uint32_t>(tiff.size())));
    const RGBQUAD pixel = tiffThumbnail.GetPixelColor(3, 3);
    EXPECT_EQ(pixel.rgbRed, 200);
    EXPECT_EQ(pixel.rgbGreen, 100);
    EXPECT_EQ(pixel.rgbBlue, 50);
}

// Each case goes to the class that reads the format it pretends to be, so the refusal has to come
// from the damage and not from a mismatch of class and format.
TEST(Thumbnail, DamagedBytesAreRefused)
{
    const Bytes jpeg = JpegOf(64, 48, 90);
    const Bytes tiff = TiffOf(16, 16, 1, 2, 3);
    Bytes garbage(300);
    // The values run 11, 48, 85 and so on, cut to a byte. The first two match neither a JPEG's
    // start marker (FF D8) nor a TIFF's byte-order mark ("II" or "MM").
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = BYTE(i * 37 + 11);
    Bytes badJpegBody = jpeg;
    // Writing starts at offset 2, so the start marker stays and the data still opens like a JPEG.
    std::memset(badJpegBody.data() + 2, 0xFF, 40); // header segments destroyed
    Bytes badTiffOffsets = tiff;
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. For a file of 1000
    // bytes this would be 1016 (0x3F8), stored by the loop below as F8 03 00 00.
    const uint32_t pastTheEnd = static_cast<uint32_t>(tiff.size()) + 16; // where the first IFD lies
    for (int i = 0; i < 4; ++i)
        badTiffOffsets[4 + i] = BYTE(pastTheEnd >> (8 * i)); // little-endian

    struct Case
    {
        const char* name;
        bool compressed;
        const BYTE* data;
        size_t size;
    };
    // The empty case pairs a good pointer with length 0, the null cases a null pointer with length
    // 100, so neither check can cover for the other. Eight bytes are a whole TIFF header whose
    // directory is absent.
    const Case cases[] = {
        {"truncated JPEG", true, jpeg.data(), jpeg.size() / 2},
        {"JPEG without its headers", true, badJpegBody.data(), badJpegBody.size()},
        {"garbage as JPEG", true, garbage.data(), garbage.size()},
        {"empty JPEG", true, jpeg.data(), 0},
        {"no JPEG bytes", true, nullptr, 100},
        {"truncated TIFF", false, tiff.data(), tiff.size() / 2},
        {"TIFF pointing past its end", false, badTiffOffsets.data(), badTiffOffsets.size()},
        {"garbage as TIFF", false, garbage.data(), garbage.size()},
        {"TIFF header alone", false, tiff.data(), 8},
        {"no TIFF bytes", false, nullptr, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CKivPtr<CKivThumbnail> thumbnail = Make(c.compressed);
        EXPECT_FALSE(thumbnail->Decode(c.data, static_cast<uint32_t>(c.size)));
        EXPECT_FALSE(thumbnail->IsValid());
    }
}

TEST(Thumbnail, EncodingIsJpegAtQuality50WhateverItWasReadAt)
{
    CxImage original = MakePicture(64, 48);
    const Bytes read = EncodeJpeg(original, 95);

    CKivThumbnailCompressed thumbnail;
    ASSERT_TRUE(thumbnail.Decode(read.data(), static_cast<uint32_t>(read.size())));
    CxImage decoded; // the same pixels, encoded by the kit directly
    ASSERT_TRUE(decoded.Decode(read.data(), static_cast<DWORD>(read.size()), CXIMAGE_FORMAT_JPG));

    CAtlArray<BYTE> out;
    // Far more than a 64 by 48 JPEG needs: if Encode appended to the array or left its count
    // alone, the comparison over GetCount() bytes below would fail.
    out.SetCount(100000); // old content is replaced
    ASSERT_TRUE(thumbnail.Encode(out));
    EXPECT_EQ(thumbnail.GetJpegQuality(), 50);
    const Bytes encoded(out.GetData(), out.GetData() + out.GetCount());
    EXPECT_EQ(encoded, EncodeJpeg(decoded, 50));
    // Shows that quality matters for this picture; without it, the equality above could hold at
    // any setting.
    EXPECT_NE(encoded, EncodeJpeg(decoded, 95));

    CKivThumbnailCompressed back;
    ASSERT_TRUE(back.Decode(out.GetData(), static_cast<uint32_t>(out.GetCount())));
    EXPECT_EQ(back.GetWidth(), 64u);
    EXPECT_EQ(back.GetHeight(), 48u);

    thumbnail.SetJpegQuality(90); // each save re-encodes at 50
    CAtlArray<BYTE> again;
    ASSERT_TRUE(thumbnail.Encode(again));
    // The same bytes again: encoding starts from the decoded pixels and not from the previous
    // output, so repeated saves lose nothing further.
    EXPECT_EQ(Bytes(again.GetData(), again.GetData() + again.GetCount()), encoded);
}

// Covers two causes of failure: a class that does not encode although it holds a valid picture,
// and a class that does encode but holds none.
TEST(Thumbnail, EncodeFailsWithoutTouchingTheArray)
{
    const Bytes tiff = TiffOf(8, 8, 9, 9, 9);
    CKivThumbnailUncompressed uncompressed;
    ASSERT_TRUE(uncompressed.Decode(tiff.data(), static_cast<uint32_t>(tiff.size())));
    CKivThumbnailCompressed empty;

    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (CKivThumbnail* thumbnail : {static_cast<CKivThumbnail*>(&uncompressed), static_cast<CKivThumbnail*>(&empty)}) {
        CAtlArray<BYTE> out;
        out.Add(1);
        out.Add(2);
        EXPECT_FALSE(thumbnail->Encode(out));
        // Asserted rather than expected, since the lines below index the array.
        ASSERT_EQ(out.GetCount(), 2u);
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[1], 2);
    }
}

TEST(Thumbnail, ResampleFromScalesIntoTheThumbnailAndLeavesTheSource)
{
    CxImage source = MakePicture(640, 480);
    // Built by a second call instead of copied from source, so the reference shares no pixels with
    // the picture being resampled.
    const CxImage before = MakePicture(640, 480);

    CKivThumbnailCompressed thumbnail;
    ASSERT_TRUE(thumbnail.ResampleFrom(&source, 160, 120));
    EXPECT_EQ(thumbnail.GetWidth(), 160u);
    EXPECT_EQ(thumbnail.GetHeight(), 120u);
    EXPECT_TRUE(SamePixels(source, before));

    // The ramp survives the scaling: the right edge is red, the left edge is not.
    EXPECT_GT(thumbnail.GetPixelColor(159, 60).rgbRed, 200);
    // Column 0 and column 159 are the outermost of 160. The limits 50 and 200 leave room for the
    // blending of neighbouring pixels that scaling four to one may bring.
    EXPECT_LT(thumbnail.GetPixelColor(0, 60).rgbRed, 50);

    CAtlArray<BYTE> out;
    EXPECT_TRUE(thumbnail.Encode(out));

    // An empty source, a null source and a zero width are each refused, and the target stays
    // invalid throughout.
    CxImage empty;
    CKivThumbnailCompressed other;
    EXPECT_FALSE(other.ResampleFrom(&empty, 160, 120));
    EXPECT_FALSE(other.ResampleFrom(nullptr, 160, 120));
    EXPECT_FALSE(other.ResampleFrom(&source, 0, 120));
    EXPECT_FALSE(other.IsValid());
}

TEST(Thumbnail, IsALibraryObjectAndAPicture)
{
    const CKivPtr<CKivThumbnail> compressed = new CKivThumbnailCompressed;
    EXPECT_TRUE(compressed->IsExactClass(KIV_RUNTIME_CLASS(CKivThumbnailCompressed)));
    EXPECT_TRUE(compressed->IsKindOf(KIV_RUNTIME_CLASS(CKivThumbnail)));
    EXPECT_TRUE(compressed->IsKindOf(KIV_RUNTIME_CLASS(CKivRefCounted)));
    EXPECT_FALSE(compressed->IsKindOf(KIV_RUNTIME_CLASS(CKivThumbnailUncompressed)));
    // The runtime class chain runs from the concrete thumbnail through CKivThumbnail to
    // CKivRefCounted; the picture base is not a link in it.
    EXPECT_EQ(KIV_RUNTIME_CLASS(CKivThumbnail)->m_pBaseClass, KIV_RUNTIME_CLASS(CKivRefCounted));
    EXPECT_EQ(KIV_RUNTIME_CLASS(CKivThumbnailUncompressed)->m_pBaseClass, KIV_RUNTIME_CLASS(CKivThumbnail));

    // Destroying through the picture base destroys the whole thumbnail (the sanitizers check).
    CxImage* picture = new CKivThumbnailUncompressed;
    const Bytes tiff = TiffOf(4, 4, 1, 1, 1);
    // Decoding first gives the object pixels to release. The cast goes down from the picture base,
    // which is valid only because the object really is a CKivThumbnail.
    EXPECT_TRUE(static_cast<CKivThumbnail*>(picture)->Decode(tiff.data(), static_cast<uint32_t>(tiff.size())));
    // Relies on CxImage having a virtual destructor, since the static type here is the base. No
    // CKivPtr ever held this object, so the plain delete is its only release.
    delete picture;
}

} // namespace
} // namespace KIVLib
