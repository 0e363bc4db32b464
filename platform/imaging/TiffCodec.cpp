// TIFF through libtiff, read from a memory file. libtiff's messages go to handlers of this
// handle only (nothing reaches stderr), and its own allocations are capped. libtiff (with the
// codec libraries it needs) is loaded at the first TIFF decode (CodecLibrary.h); without it no
// TIFF decodes.
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <tiffio.h>

#include "platform/imaging/CodecLibrary.h"
#include "platform/imaging/ImageCodecs.h"

namespace imaging {
namespace {

constexpr tmsize_t kMaxLibtiffAllocation = tmsize_t(256) << 20;

// The libtiff functions used here, from the library loaded once; every one is null when it
// does not load or lacks one of them.
struct Libtiff
{
    decltype(&::TIFFOpenOptionsAlloc) OpenOptionsAlloc = nullptr;
    decltype(&::TIFFOpenOptionsFree) OpenOptionsFree = nullptr;
    decltype(&::TIFFOpenOptionsSetMaxSingleMemAlloc) OpenOptionsSetMaxSingleMemAlloc = nullptr;
    decltype(&::TIFFOpenOptionsSetErrorHandlerExtR) OpenOptionsSetErrorHandlerExtR = nullptr;
    decltype(&::TIFFOpenOptionsSetWarningHandlerExtR) OpenOptionsSetWarningHandlerExtR = nullptr;
    decltype(&::TIFFClientOpenExt) ClientOpenExt = nullptr;
    decltype(&::TIFFGetField) GetField = nullptr;
    decltype(&::TIFFRGBAImageOK) RGBAImageOK = nullptr;
    decltype(&::TIFFReadRGBAImageOriented) ReadRGBAImageOriented = nullptr;
    decltype(&::TIFFClose) Close = nullptr;
};

Libtiff LoadLibtiff()
{
    return LoadCodecLibrary<Libtiff>(KIV_LIBTIFF_SONAME, [](void* library, Libtiff& tiff) {
        return BindCodecFunction(library, "TIFFOpenOptionsAlloc", tiff.OpenOptionsAlloc) &&
               BindCodecFunction(library, "TIFFOpenOptionsFree", tiff.OpenOptionsFree) &&
               BindCodecFunction(library, "TIFFOpenOptionsSetMaxSingleMemAlloc",
                                 tiff.OpenOptionsSetMaxSingleMemAlloc) &&
               BindCodecFunction(library, "TIFFOpenOptionsSetErrorHandlerExtR", tiff.OpenOptionsSetErrorHandlerExtR) &&
               BindCodecFunction(library, "TIFFOpenOptionsSetWarningHandlerExtR",
                                 tiff.OpenOptionsSetWarningHandlerExtR) &&
               BindCodecFunction(library, "TIFFClientOpenExt", tiff.ClientOpenExt) &&
               BindCodecFunction(library, "TIFFGetField", tiff.GetField) &&
               BindCodecFunction(library, "TIFFRGBAImageOK", tiff.RGBAImageOK) &&
               BindCodecFunction(library, "TIFFReadRGBAImageOriented", tiff.ReadRGBAImageOriented) &&
               BindCodecFunction(library, "TIFFClose", tiff.Close);
    });
}

const Libtiff& TheLibtiff()
{
    static const Libtiff tiff = LoadLibtiff();
    return tiff;
}

int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1; // handled: libtiff calls no global handler after this
}

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    if (size <= 0)
        return 0;
    return static_cast<tmsize_t>(static_cast<CxMemFile*>(handle)->Read(buffer, 1, size_t(size)));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t)
{
    return -1; // the file is read-only
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<CxMemFile*>(handle);
    // libtiff passes negative relative offsets as wrapped unsigned values.
    const int64_t signedOffset = static_cast<int64_t>(offset);
    if (!file->Seek(signedOffset, whence))
        return static_cast<toff_t>(-1);
    return file->Tell();
}

int CloseProc(thandle_t)
{
    return 0;
}

toff_t SizeProc(thandle_t handle)
{
    return static_cast<CxMemFile*>(handle)->Size();
}

int MapProc(thandle_t, void**, toff_t*)
{
    return 0; // no mapping: libtiff reads through ReadProc
}

void UnmapProc(thandle_t, void*, toff_t) {}

TIFF* OpenFromMemory(const Libtiff& tiff, CxMemFile& file)
{
    TIFFOpenOptions* options = tiff.OpenOptionsAlloc();
    if (options == nullptr)
        return nullptr;
    tiff.OpenOptionsSetMaxSingleMemAlloc(options, kMaxLibtiffAllocation);
    tiff.OpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    tiff.OpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tif = tiff.ClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, options);
    tiff.OpenOptionsFree(options);
    return tif;
}

// Reads the first picture of the file as RGB. libtiff's RGBA reader converts every photometric
// kind it knows (grey, palette, RGB, CMYK, YCbCr, ...) and depth; alpha comes premultiplied
// and is dropped.
bool ReadRgb(const Libtiff& tiff, TIFF* tif, ImagePixels& out)
{
    uint32_t width = 0;
    uint32_t height = 0;
    char message[1024];
    if (!tiff.GetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !tiff.GetField(tif, TIFFTAG_IMAGELENGTH, &height) ||
        !FitsLimits(width, height) || !tiff.RGBAImageOK(tif, message))
        return false;
    const size_t pixels = size_t(width) * height;
    std::vector<BYTE> raster;
    try {
        raster.resize(pixels * 4);
    }
    catch (const std::bad_alloc&) {
        return false;
    }
    // The raster's 32-bit words are read back byte-wise below, never through a uint32_t lvalue.
    if (!tiff.ReadRGBAImageOriented(tif, width, height, reinterpret_cast<uint32_t*>(raster.data()), ORIENTATION_TOPLEFT,
                                    1))
        return false;
    // Packs the RGBA words into RGB in place: pixel i is read whole before bytes 3i..3i+2 are
    // written, and those never reach past it.
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t abgr;
        std::memcpy(&abgr, &raster[i * 4], 4);
        raster[i * 3] = static_cast<BYTE>(TIFFGetR(abgr));
        raster[i * 3 + 1] = static_cast<BYTE>(TIFFGetG(abgr));
        raster[i * 3 + 2] = static_cast<BYTE>(TIFFGetB(abgr));
    }
    raster.resize(pixels * 3); // keeps the capacity: shrinking would copy the whole picture
    out.width = width;
    out.height = height;
    out.rgb = std::move(raster);
    return true;
}

} // namespace

bool DecodeTiff(CxMemFile& file, ImagePixels& out)
{
    const Libtiff& tiff = TheLibtiff();
    if (file.Error() || tiff.Close == nullptr)
        return false;
    TIFF* tif = OpenFromMemory(tiff, file);
    if (tif == nullptr)
        return false;
    ImagePixels decoded;
    const bool ok = ReadRgb(tiff, tif, decoded);
    tiff.Close(tif);
    if (ok)
        out = std::move(decoded);
    return ok;
}

} // namespace imaging
