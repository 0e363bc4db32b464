/*
 * Draws two-tone pictures and encodes them as JPEG, PNG or TIFF bytes, and patches the size fields
 * in such bytes. The PNG and TIFF writers share Samples, which turns a colour into channel values,
 * and PutSample, which lays out each value at 8 or 16 bits; the JPEG writer fills its rows itself.
 * JPEG and PNG output is gathered in memory, while TIFF goes through a temporary file that is read
 * back. The patchers touch the header alone, so the pixel data stays as it was written.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "support/FixtureImages.h"

// With an odd height the extra row takes the top colour: height 5 gives height / 2 = 2, so rows 0
// and 1 from the bottom are bottom and rows 2 to 4 are top. The writers below count from the top,
// so there the extra row is bottom.
CxImage MakeTwoTone(DWORD width, DWORD height, Rgb top, Rgb bottom)
{
    CxImage picture;
    EXPECT_TRUE(picture.Create(width, height, 24));
    // y counts from the bottom row.
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, Quad(y >= height / 2 ? top : bottom));
    return picture;
}

Bytes EncodeJpeg(CxImage& picture, BYTE quality)
{
    return KivTest::EncodeJpeg(picture, quality);
}

Bytes MakeJpeg(JpegKind kind, DWORD width, DWORD height, Rgb top, Rgb bottom)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it. The standard one ends the process on a fatal error, so no return code is checked
    // below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    const bool grey = kind == JpegKind::Grey;
    const bool cmyk = kind == JpegKind::AdobeCmyk;
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set before. The call also resets quality
    // and scan script, so the quality and the progression must come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(size_t(width) * cinfo.input_components);
    for (DWORD y = 0; y < height; ++y) {
        const Rgb c = y < height / 2 ? top : bottom;
        for (DWORD x = 0; x < width; ++x) {
            if (grey) {
                row[x] = c.r;
            } else if (cmyk) {
                // Inverted, half black: the decoded value is the stored one times 128/255.
                const BYTE samples[4] = {BYTE(c.r * 2), BYTE(c.g * 2), BYTE(c.b * 2), 128};
                // A channel of 100 is stored as 200 and comes back as 200 * 128 / 255 = 100. From
                // 128 on the doubled value would wrap in a BYTE.
                std::memcpy(&row[x * 4], samples, 4);
            } else {
                const BYTE samples[3] = {c.r, c.g, c.b};
                std::memcpy(&row[x * 3], samples, 3);
            }
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress. libjpeg leaves this malloc block
    // to the caller, so it is copied and then freed.
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

namespace {

// The samples of one pixel of colour c for a picture with the given channels.
Bytes Samples(int channels, bool palette, bool cmyk, bool top, Rgb c)
{
    // A palette picture has one channel as grey does, but its sample is an index, so it is told
    // apart first. Index 0 is top and 1 is bottom, the order in which both writers fill their
    // palettes.
    if (palette)
        return {BYTE(top ? 0 : 1)};
    // The complement of the colour with no black: 200, 100, 50 gives 55, 155, 205, 0. CMYK has
    // four channels too, so it must leave before the switch, where four means RGB and alpha.
    if (cmyk)
        return {BYTE(255 - c.r), BYTE(255 - c.g), BYTE(255 - c.b), 0};
    switch (channels) {
    case 1:
        return {c.r};
    case 2:
        return {c.r, 255};
    case 3:
        return {c.r, c.g, c.b};
    default:
        return {c.r, c.g, c.b, 255};
    }
}

// Appends a sample at 8 or 16 bits; 16-bit ones in the given byte order.
void PutSample(Bytes& row, BYTE value, int bits, bool bigEndian)
{
    if (bits == 8) {
        row.push_back(value);
        return;
    }
    // 257 is 0x0101, so the value is repeated in both bytes: 0x12 becomes 0x1212 and 255 becomes
    // 65535, full scale at either depth.
    const uint16_t wide = value * 257;
    const BYTE hi = BYTE(wide >> 8);
    const BYTE lo = BYTE(wide & 0xFF);
    row.push_back(bigEndian ? hi : lo);
    row.push_back(bigEndian ? lo : hi);
}

// libpng hands over its output in pieces of varying length. The io pointer is the vector given to
// png_set_write_fn, which must therefore outlive the writing.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// There is nothing to flush, but with a null function libpng would use its own, which takes the io
// pointer for a FILE.
void Flush(png_structp) {}

int PngChannels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1; // palette index
    }
}

uint32_t Crc32(const BYTE* data, size_t size)
{
    // The register starts as all ones and is inverted at the end, as PNG's CRC requires. In the
    // inner loop 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in without a branch.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian32(BYTE* p, uint32_t v)
{
    p[0] = BYTE(v >> 24);
    p[1] = BYTE(v >> 16);
    p[2] = BYTE(v >> 8);
    p[3] = BYTE(v);
}

} // namespace

Bytes MakePng(PngKind kind, DWORD width, DWORD height, Rgb top, Rgb bottom)
{
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToBytes, Flush);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const bool palette = kind.colorType == PNG_COLOR_TYPE_PALETTE;
    if (palette) {
        png_color colours[2] = {{top.r, top.g, top.b}, {bottom.r, bottom.g, bottom.b}};
        png_set_PLTE(png, info, colours, 2);
    }
    png_write_info(png, info);
    // The whole picture is built before writing, because png_write_image may go over the rows more
    // than once: Adam7 takes seven passes.
    std::vector<Bytes> rows(height);
    std::vector<png_bytep> rowPointers(height);
    for (DWORD y = 0; y < height; ++y) {
        const bool upper = y < height / 2;
        for (DWORD x = 0; x < width; ++x)
            for (BYTE s : Samples(PngChannels(kind.colorType), palette, false, upper, upper ? top : bottom))
                PutSample(rows[y], s, kind.bitDepth, true);
        rowPointers[y] = rows[y].data();
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

Bytes MakeTiff(TiffKind kind, DWORD width, DWORD height, Rgb top, Rgb bottom)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return {};
    // TIFFClose closes the descriptor it was given, so libtiff gets a duplicate and file stays
    // open for reading back. Both share one file offset, hence the rewind later.
    TIFF* tif = TIFFFdOpen(dup(fileno(file)), "memory", "w");
    EXPECT_NE(tif, nullptr);
    if (tif == nullptr) {
        std::fclose(file);
        return {};
    }
    const bool palette = kind.photometric == PHOTOMETRIC_PALETTE;
    const bool cmyk = kind.photometric == PHOTOMETRIC_SEPARATED;
    const bool planar = kind.planar == PLANARCONFIG_SEPARATE;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, kind.samplesPerPixel);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, kind.bitsPerSample);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, kind.planar);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, kind.compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, kind.orientation);
    // With all rows in one strip, the strip number passed to TIFFWriteEncodedStrip is simply the
    // plane number.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    if (kind.photometric == PHOTOMETRIC_RGB && kind.samplesPerPixel == 4) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // The colour map is three 16-bit tables of 2^bitsPerSample entries, 256 at 8 bits. Entries 0
    // and 1 are the ones Samples refers to; the rest stay black.
    std::vector<uint16_t> map[3];
    if (palette) {
        const Rgb colours[2] = {top, bottom};
        for (auto& m : map)
            m.assign(size_t(1) << kind.bitsPerSample, 0);
        for (int i = 0; i < 2; ++i) {
            map[0][i] = colours[i].r * 257;
            map[1][i] = colours[i].g * 257;
            map[2][i] = colours[i].b * 257;
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    }
    // One strip per plane: all samples interleaved, or each sample in its own plane.
    const int planes = planar ? kind.samplesPerPixel : 1;
    for (int plane = 0; plane < planes; ++plane) {
        Bytes strip;
        for (DWORD row = 0; row < height; ++row) {
            // row is the stored order and y the distance from the picture's top: with height 4 and
            // ORIENTATION_BOTLEFT, stored row 0 is y = 3 and takes the bottom colour.
            const DWORD y = kind.orientation == ORIENTATION_BOTLEFT ? height - 1 - row : row;
            const bool upper = y < height / 2;
            for (DWORD x = 0; x < width; ++x) {
                const Bytes samples = Samples(kind.samplesPerPixel, palette, cmyk, upper, upper ? top : bottom);
                // For separate planes each pass keeps one sample of every pixel: plane 1 of an RGB
                // picture holds the green values alone.
                for (size_t s = 0; s < samples.size(); ++s)
                    if (!planar || int(s) == plane)
                        PutSample(strip, samples[s], kind.bitsPerSample, false);
            }
        }
        EXPECT_GE(TIFFWriteEncodedStrip(tif, plane, strip.data(), tmsize_t(strip.size())), 0);
    }
    // Closing writes the directory, so the file is complete only after this.
    TIFFClose(tif);
    Bytes bytes;
    std::rewind(file);
    BYTE chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    return bytes;
}

void SetJpegSize(Bytes& jpeg, uint16_t width, uint16_t height)
{
    // The search begins after the two-byte start marker and stops while the size fields still fit.
    // It looks for the baseline marker; a progressive file carries FF C2 instead.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // FF C0, length (2), precision (1), height (2), width (2).
            jpeg[i + 5] = BYTE(height >> 8);
            jpeg[i + 6] = BYTE(height);
            jpeg[i + 7] = BYTE(width >> 8);
            jpeg[i + 8] = BYTE(width);
            return;
        }
    ADD_FAILURE() << "no SOF0 segment";
}

void SetPngSize(Bytes& png, uint32_t width, uint32_t height)
{
    // Signature (8), IHDR length (4), "IHDR", width, height, ... its CRC at 29 covers 12..28.
    ASSERT_GE(png.size(), 33u);
    ASSERT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
    PutBigEndian32(&png[16], width);
    PutBigEndian32(&png[20], height);
    // The CRC covers the chunk type and 13 data bytes, 4 + 13 = 17, so it is taken after both
    // sizes are in place.
    PutBigEndian32(&png[29], Crc32(&png[12], 17));
}

void SetTiffSize(Bytes& tiff, uint32_t width, uint32_t height)
{
    // Reads n bytes with the lowest first: the bytes 34 12 give 0x1234.
    auto get = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | tiff[at + i];
        return v;
    };
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i, v >>= 8)
            tiff[at + i] = BYTE(v);
    };
    ASSERT_GE(tiff.size(), 8u);
    ASSERT_EQ(tiff[0], 'I');
    const uint32_t ifd = get(4, 4);
    ASSERT_LE(ifd + 2, tiff.size());
    const uint32_t count = get(ifd, 2);
    int patched = 0;
    for (uint32_t i = 0; i < count && ifd + 2 + i * 12 + 12 <= tiff.size(); ++i) {
        // A directory is a 2-byte count followed by 12-byte entries: tag (2), type (2), value
        // count (4), value (4).
        const size_t entry = ifd + 2 + i * 12;
        const uint32_t tag = get(entry, 2);
        if (tag != TIFFTAG_IMAGEWIDTH && tag != TIFFTAG_IMAGELENGTH)
            continue;
        // The entry becomes a single LONG, so a size above 65535 fits even where the type was
        // SHORT.
        put(entry + 2, TIFF_LONG, 2);
        put(entry + 4, 1, 4);
        put(entry + 8, tag == TIFFTAG_IMAGEWIDTH ? width : height, 4);
        ++patched;
    }
    EXPECT_EQ(patched, 2);
}
