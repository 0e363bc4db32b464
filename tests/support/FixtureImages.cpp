/*
 * Paints patterns pixel by pixel, turns them into image file bytes, and reads files back to
 * compare them. The JPEG, PNG and TIFF makers all take their colours from PatternColour. JPEG goes
 * through a CxImage from MakePicture, while PNG and TIFF take the plain rows of RgbPixels and
 * leave the imaging kit out. TIFF bytes are collected from a temporary file; the BMP and the XMP
 * segment are put together byte by byte. No state is kept between calls.
 */
#include "support/FixtureImages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include "platform/imaging/CxImage.h"

namespace KivTest {
namespace {

// RgbPixels and MakePicture call this before they allocate. At the upper bound a picture takes
// 4096 * 4096 * 3 = 50331648 bytes, which still fits 32-bit arithmetic.
void CheckSize(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || width > 4096 || height > 4096)
        throw std::runtime_error("fixture picture size out of range: " + std::to_string(width) + " x " +
                                 std::to_string(height));
}

// Rows top to bottom, three bytes a pixel.
Bytes RgbPixels(uint32_t width, uint32_t height, Pattern pattern, Rgb colour)
{
    CheckSize(width, height);
    Bytes pixels;
    pixels.reserve(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const Rgb c = PatternColour(pattern, colour, x, y, width, height);
            pixels.insert(pixels.end(), {c.r, c.g, c.b});
        }
    return pixels;
}

// Sets why only on failure. A file that cannot be opened does not come back as false:
// ReadFileBytes throws.
bool Decode(const std::string& path, CxImage& picture, std::string& why)
{
    const Bytes bytes = ReadFileBytes(path);
    if (picture.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN))
        return true;
    why = path + " does not decode";
    return false;
}

// std::unique_ptr calls its deleter only for a non-null pointer, so neither closer tests for null.
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct TiffCloser
{
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

} // namespace

Rgb PatternColour(Pattern pattern, Rgb colour, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    switch (pattern) {
    case Pattern::Solid:
        return colour;
    case Pattern::Gradient:
        // Dividing by width - 1 lets the last column reach 255: for width 5 the reds are 0, 63,
        // 127, 191, 255. A side of one pixel would divide by zero, so it gets 0.
        return {uint8_t(width > 1 ? x * 255 / (width - 1) : 0), uint8_t(height > 1 ? y * 255 / (height - 1) : 0),
                colour.b};
    case Pattern::Checker:
        // The parity of the square's column plus its row picks the colour: (8, 0) gives 1 + 0, the
        // inverse; (8, 8) gives 1 + 1, the colour again.
        if (((x / 8) + (y / 8)) % 2 == 0)
            return colour;
        return {uint8_t(255 - colour.r), uint8_t(255 - colour.g), uint8_t(255 - colour.b)};
    }
    return colour;
}

CxImage MakePicture(uint32_t width, uint32_t height, Pattern pattern, Rgb colour)
{
    CheckSize(width, height);
    CxImage picture;
    if (!picture.Create(width, height, 24))
        throw std::runtime_error("the imaging kit cannot create the fixture picture");
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // RGBQUAD starts with blue, hence the order b, g, r below.
            const Rgb c = PatternColour(pattern, colour, x, y, width, height);
            // The kit counts rows from the bottom.
            picture.SetPixelColor(LONG(x), LONG(height - 1 - y), RGBQUAD{c.b, c.g, c.r, 0});
        }
    return picture;
}

Bytes EncodeJpeg(CxImage& picture, int quality)
{
    if (quality < 1 || quality > 100)
        throw std::runtime_error("JPEG quality out of range: " + std::to_string(quality));
    picture.SetJpegQuality(BYTE(quality));
    BYTE* buffer = nullptr;
    int32_t size = 0;
    if (!picture.Encode(buffer, size, CXIMAGE_FORMAT_JPG))
        throw std::runtime_error("the imaging kit cannot encode the fixture picture");
    // The buffer belongs to the kit's allocator, so the bytes are copied out and the buffer goes
    // back through FreeMemory, not delete or free.
    Bytes bytes(buffer, buffer + size);
    CxImage::FreeMemory(buffer);
    return bytes;
}

Bytes MakeJpeg(uint32_t width, uint32_t height, Pattern pattern, Rgb colour, int quality)
{
    CxImage picture = MakePicture(width, height, pattern, colour);
    return EncodeJpeg(picture, quality);
}

Bytes MakePng(uint32_t width, uint32_t height, Pattern pattern, Rgb colour)
{
    const Bytes pixels = RgbPixels(width, height, pattern, colour);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    // Two passes: with a null buffer libpng only reports the size needed, then the second call
    // fills a buffer of that size. A row stride of 0 means rows packed without padding, as
    // RgbPixels lays them out.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("libpng cannot size the fixture picture: ") + image.message);
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("libpng cannot write the fixture picture: ") + image.message);
    // The second call sets size to the bytes really written; the resize keeps any surplus out of
    // the result.
    bytes.resize(size);
    return bytes;
}

namespace {

// An 8-bit RGB picture as the current directory of tif, uncompressed, in one strip. False when
// libtiff cannot write the strip.
bool WriteRgbDirectory(TIFF* tif, uint32_t width, uint32_t height, Pattern pattern, Rgb colour)
{
    // Not const, because TIFFWriteEncodedStrip takes a pointer to mutable data.
    Bytes pixels = RgbPixels(width, height, pattern, colour);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // As many rows per strip as the picture has makes strip 0 the whole picture, so the single
    // write below covers it.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    return TIFFWriteEncodedStrip(tif, 0, pixels.data(), tmsize_t(pixels.size())) >= 0;
}

// The bytes of a little-endian TIFF whose directories write makes; write answers false when
// libtiff cannot write them.
template <class Write>
Bytes TiffBytes(Write write)
{
    // libtiff writes to a file descriptor; an anonymous temporary file serves.
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    if (!file)
        throw std::runtime_error(std::string("no temporary file for the TIFF fixture: ") + std::strerror(errno));
    // TIFFClose closes the descriptor it was given, so libtiff gets a duplicate and file keeps its
    // own for reading back. In the mode, "w" creates and "l" asks for little-endian.
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFFdOpen(dup(fileno(file.get())), "fixture.tif", "wl"));
    if (!tif)
        throw std::runtime_error("libtiff cannot open the TIFF fixture for writing");
    const bool written = write(tif.get()); // may throw: the TIFF is closed all the same
    tif.reset();                           // writes what libtiff still holds
    if (!written)
        throw std::runtime_error("libtiff cannot write the TIFF fixture");
    // The duplicate shares its file offset with file, and libtiff has moved it; reading must start
    // again from the beginning.
    std::rewind(file.get());
    Bytes bytes;
    uint8_t chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    return bytes;
}

} // namespace

Bytes MakeTiff(uint32_t width, uint32_t height, Pattern pattern, Rgb colour)
{
    // No TIFFWriteDirectory is needed here: closing the TIFF in TiffBytes writes the one pending
    // directory.
    return TiffBytes([&](TIFF* tif) { return WriteRgbDirectory(tif, width, height, pattern, colour); });
}

Bytes MakeTiffWithPreview(uint32_t width, uint32_t height, uint32_t previewWidth, uint32_t previewHeight)
{
    Bytes bytes = TiffBytes([&](TIFF* tif) {
        static const uint8_t kDngVersion[4] = {1, 4, 0, 0};
        uint64_t subIfd = 0; // placed by libtiff: the next directory written is the SubIFD
        // The preview is written first because the first directory becomes IFD0. DNGVersion has a
        // fixed count of 4, so only the pointer is passed, whereas SubIFDs takes its count before
        // the array.
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
        TIFFSetField(tif, TIFFTAG_DNGVERSION, kDngVersion);
        TIFFSetField(tif, TIFFTAG_SUBIFD, 1, &subIfd);
        // TIFFWriteDirectory ends IFD0 and starts an empty directory; without it the tags of the
        // full picture would overwrite those of the preview.
        if (!WriteRgbDirectory(tif, previewWidth, previewHeight, Pattern::Gradient, {40, 90, 200}) ||
            !TIFFWriteDirectory(tif))
            return false;
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
        return WriteRgbDirectory(tif, width, height, Pattern::Checker, {200, 60, 30}) && TIFFWriteDirectory(tif);
    });
    // libtiff types the SubIFDs entry IFD (13); DNGs give LONG (4), as Exiv2 writes it back.
    const auto read16 = [&bytes](size_t at) { return uint32_t(bytes.at(at) | bytes.at(at + 1) << 8); };
    // Bytes 4 to 7 of the TIFF header hold the offset of IFD0, low byte first: 08 00 00 00 gives
    // 8.
    const size_t ifd0 = read16(4) | read16(6) << 16;
    // A directory is a 2-byte entry count followed by 12-byte entries, each with its tag at 0 and
    // its type at 2. With IFD0 at 8 and 10 entries, entry runs from 10 to 118 and stops at 130.
    for (size_t entry = ifd0 + 2; entry < ifd0 + 2 + 12 * size_t(read16(ifd0)); entry += 12) {
        if (read16(entry) == TIFFTAG_SUBIFD)
            bytes.at(entry + 2) = 4;
    }
    return bytes;
}

Bytes MakeBmp(uint32_t width, uint32_t height)
{
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes (15 + 3) /
    // 4 * 4 = 16.
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixels = rowBytes * height;
    Bytes bmp = {'B', 'M'};
    // Writes low byte first, so one call can hold two adjoining 16-bit fields: 0x00180001 goes out
    // as 01 00 18 00, planes 1 and then 24 bits. The 13 fields and "BM" make 13 * 4 + 2 = 54
    // bytes, the pixel offset.
    const auto put32 = [&bmp](uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bmp.push_back(uint8_t(v >> shift));
    };
    // File header, then the 40-byte information header: one plane of 24 bits, no compression.
    for (const uint32_t field :
         {54 + pixels, 0u, 54u, 40u, width, height, 0x00180001u, 0u, pixels, 2835u, 2835u, 0u, 0u})
        put32(field);
    // Fills pixels and row padding alike; with equal channels, neither channel order nor row order
    // matters.
    bmp.resize(54 + pixels, 0x80);
    return bmp;
}

Bytes MakeJpegWithClashingXmpPrefixes()
{
    // Each rdf:Description declares ms for itself, so the XML is valid although the namespaces
    // differ. The two ratings differ too, which shows which one survived a rewrite.
    const std::string packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description xmlns:ms=\"http://ns.example.com/a/1.0/\" rdf:about=\"\" ms:Rating=\"63\"/>"
        "<rdf:Description xmlns:ms=\"http://ns.example.com/b/1.0/\" rdf:about=\"\" ms:Rating=\"75\"/>"
        "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    // The signature in an APP1 segment ends with a zero byte, which has to be appended as a char:
    // the terminator of a literal is not copied into a std::string.
    const std::string body = std::string("http://ns.adobe.com/xap/1.0/") + '\0' + packet;
    Bytes jpeg = MakeJpeg(16, 16);
    // The segment length is big-endian and counts its own two bytes but not the marker: a body of
    // 500 bytes gives 502, written 01 F6.
    Bytes segment = {0xFF, 0xE1, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)};
    segment.insert(segment.end(), body.begin(), body.end());
    // The first two bytes are the SOI marker, which must stay in front.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Checked after the flush, since a write may fail only when the buffer reaches the file. A
    // failed open leaves the stream in a failed state too, so this one test covers both.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::string ComparePictures(const std::string& pathA, const std::string& pathB)
{
    CxImage a;
    CxImage b;
    std::string why;
    if (!Decode(pathA, a, why) || !Decode(pathB, b, why))
        return why;
    // Sizes must agree before the loops, which use the bounds of a to read b as well.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        std::ostringstream os;
        os << "sizes differ: " << a.GetWidth() << " x " << a.GetHeight() << " and " << b.GetWidth() << " x "
           << b.GetHeight();
        return os.str();
    }
    const LONG height = LONG(a.GetHeight());
    for (LONG top = 0; top < height; ++top)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            // The kit counts rows from the bottom.
            const RGBQUAD p = a.GetPixelColor(x, height - 1 - top);
            // Only the three colours are compared; the fourth byte of RGBQUAD is ignored.
            const RGBQUAD q = b.GetPixelColor(x, height - 1 - top);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue)
                return "pixels differ first at column " + std::to_string(x) + ", row " + std::to_string(top) +
                       " from the top";
        }
    return {};
}

} // namespace KivTest
