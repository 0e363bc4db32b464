/*
 * Adapts the imaging kit's picture to thumbnails that are decoded from bytes or scaled from
 * another picture. The subclasses pass their fixed format to the kit; the JPEG one can also turn
 * the picture back into bytes.
 */
#include "kivlib/image/KivThumbnail.h"

#include <cstring>

namespace KIVLib {
namespace {

constexpr BYTE kThumbnailJpegQuality = 50;
constexpr int kBicubicSpline = 2;

} // namespace

KIV_IMPLEMENT_RUNTIME_CLASS(CKivThumbnail, CKivRefCounted)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivThumbnailCompressed, CKivThumbnail)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivThumbnailUncompressed, CKivThumbnail)

CKivThumbnail::CKivThumbnail() : CKivRefCounted(), CxImage(0) {}

CKivThumbnail::~CKivThumbnail() = default;

bool CKivThumbnail::ResampleFrom(CxImage* source, int32_t width, int32_t height)
{
    if (source == nullptr)
        return false;
    return source->Resample(width, height, kBicubicSpline, this);
}

CKivThumbnailCompressed::CKivThumbnailCompressed() = default;
CKivThumbnailCompressed::~CKivThumbnailCompressed() = default;

bool CKivThumbnailCompressed::Decode(const BYTE* data, uint32_t size)
{
    // The qualified name reaches the kit's three-argument overload, which this class's own Decode
    // hides.
    return CxImage::Decode(data, size, CXIMAGE_FORMAT_JPG);
}

bool CKivThumbnailCompressed::Encode(CAtlArray<BYTE>& out)
{
    SetJpegQuality(kThumbnailJpegQuality);
    // A null buffer and size 0 let the kit allocate the output itself, so it has to go back
    // through FreeMemory.
    BYTE* buffer = nullptr;
    int32_t size = 0;
    if (!CxImage::Encode(buffer, size, CXIMAGE_FORMAT_JPG))
        return false;
    // The sign is tested before the cast, as a negative size would become a huge count.
    const bool sized = size > 0 && out.SetCount(static_cast<size_t>(size));
    if (sized)
        std::memcpy(out.GetData(), buffer, static_cast<size_t>(size));
    // Reached whether or not out could be sized, so the kit's buffer is released on both paths.
    CxImage::FreeMemory(buffer);
    return sized;
}

CKivThumbnailUncompressed::CKivThumbnailUncompressed() = default;
CKivThumbnailUncompressed::~CKivThumbnailUncompressed() = default;

bool CKivThumbnailUncompressed::Decode(const BYTE* data, uint32_t size)
{
    return CxImage::Decode(data, size, CXIMAGE_FORMAT_TIF);
}

bool CKivThumbnailUncompressed::Encode(CAtlArray<BYTE>& /*out*/)
{
    return false;
}

} // namespace KIVLib
