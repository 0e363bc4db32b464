/*
 * Holds one picture as RGB pixels and passes the work on them to the codecs and the resampler.
 * Decode and Resample build their result in a local picture and move it into place only on
 * success, so a failure leaves the target as it was. Pixel access goes through PixelAt, which
 * checks the bounds and flips the rows.
 */
#include "platform/imaging/CxImage.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/imaging/CxMemFile.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// The format whose signature the bytes start with, or CXIMAGE_FORMAT_UNKNOWN.
DWORD DetectFormat(const BYTE* data, DWORD size)
{
    static const BYTE jpeg[] = {0xFF, 0xD8}; // SOI; libjpeg takes junk between it and the next marker
    static const BYTE png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    static const BYTE tiff[][4] = {{'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {'I', 'I', 43, 0}, {'M', 'M', 0, 43}};

    // The size is compared first, so that memcmp never reads past the end of a buffer shorter than
    // the signature.
    auto startsWith = [&](const BYTE* magic, size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
    if (startsWith(jpeg, sizeof jpeg))
        return CXIMAGE_FORMAT_JPG;
    if (startsWith(png, sizeof png))
        return CXIMAGE_FORMAT_PNG;
    for (const auto& magic : tiff)
        if (startsWith(magic, sizeof magic))
            return CXIMAGE_FORMAT_TIF;
    return CXIMAGE_FORMAT_UNKNOWN;
}

} // namespace

CxImage::CxImage(DWORD /*imagetype*/) {}

CxImage::~CxImage() = default;

bool CxImage::Decode(const BYTE* buffer, DWORD size, DWORD imagetype)
{
    if (buffer == nullptr || size == 0)
        return false;
    // Signatures are consulted only for CXIMAGE_FORMAT_UNKNOWN; a format the caller names goes
    // straight to its decoder, which has to reject bytes of another kind.
    const DWORD format = imagetype == CXIMAGE_FORMAT_UNKNOWN ? DetectFormat(buffer, size) : imagetype;
    imaging::ImagePixels decoded;
    CxMemFile file(buffer, size);
    bool ok = false;
    switch (format) {
    case CXIMAGE_FORMAT_JPG:
        ok = imaging::DecodeJpeg(buffer, size, decoded);
        break;
    case CXIMAGE_FORMAT_PNG:
        ok = imaging::DecodePng(file, decoded);
        break;
    case CXIMAGE_FORMAT_TIF:
        ok = imaging::DecodeTiff(file, decoded);
        break;
    default:
        break;
    }
    if (ok)
        m_pixels = std::move(decoded);
    return ok;
}

bool CxImage::Encode(BYTE*& buffer, int32_t& size, DWORD imagetype)
{
    // A non-null buffer is refused because overwriting the pointer would lose the block it refers
    // to.
    if (buffer != nullptr || imagetype != CXIMAGE_FORMAT_JPG || !IsValid())
        return false;
    return imaging::EncodeJpeg(m_pixels, m_jpegQuality, buffer, size);
}

void CxImage::FreeMemory(void* memblock)
{
    // The block goes back through free, so the encoder has to allocate it with malloc or its kin,
    // not with new.
    std::free(memblock);
}

void CxImage::SetJpegQuality(BYTE q)
{
    // Stored as given, without clamping: GetJpegQuality answers 200 after a 200.
    m_jpegQuality = q;
}

BYTE CxImage::GetJpegQuality() const
{
    return m_jpegQuality;
}

DWORD CxImage::GetWidth() const
{
    return m_pixels.width;
}

DWORD CxImage::GetHeight() const
{
    return m_pixels.height;
}

bool CxImage::IsValid() const
{
    return !m_pixels.rgb.empty();
}

bool CxImage::Resample(LONG newx, LONG newy, int mode, CxImage* iDst)
{
    if (mode != 2 || iDst == nullptr || !IsValid() || newx <= 0 || newy <= 0 || !imaging::FitsLimits(newx, newy))
        return false;
    if (DWORD(newx) == m_pixels.width && DWORD(newy) == m_pixels.height) {
        if (iDst != this)
            iDst->m_pixels = m_pixels;
        return true;
    }
    // Scaling into a separate picture keeps the source intact while it is read, even when iDst is
    // this picture.
    imaging::ImagePixels scaled;
    if (!imaging::ResampleBSpline(m_pixels, newx, newy, scaled))
        return false;
    iDst->m_pixels = std::move(scaled);
    return true;
}

bool CxImage::Create(DWORD dwWidth, DWORD dwHeight, DWORD wBpp)
{
    // The depth is tested first, so another depth never reaches Allocate and the present pixels
    // stay.
    return wBpp == 24 && m_pixels.Allocate(dwWidth, dwHeight);
}

const BYTE* CxImage::PixelAt(LONG x, LONG y) const
{
    if (x < 0 || y < 0 || DWORD(x) >= m_pixels.width || DWORD(y) >= m_pixels.height)
        return nullptr;
    // Rows are stored top first while y counts from the bottom: in a picture 10 rows high, y = 0
    // reads row 9, and x = 2 starts at byte 6 of it.
    return m_pixels.Row(m_pixels.height - 1 - y) + size_t(x) * 3;
}

RGBQUAD CxImage::GetPixelColor(LONG x, LONG y) const
{
    const BYTE* p = PixelAt(x, y);
    if (p == nullptr)
        return RGBQUAD{0, 0, 0, 0};
    // RGBQUAD lists blue first while the pixels are stored red first, hence the reversed indexes.
    return RGBQUAD{p[2], p[1], p[0], 0};
}

void CxImage::SetPixelColor(LONG x, LONG y, RGBQUAD c)
{
    if (BYTE* p = const_cast<BYTE*>(PixelAt(x, y))) {
        p[0] = c.rgbRed;
        p[1] = c.rgbGreen;
        p[2] = c.rgbBlue;
    }
}
