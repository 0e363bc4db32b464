// PNG through libpng, loaded at the first PNG decode (CodecLibrary.h); without it no PNG decodes.
// libpng's errors jump back to the setjmp of the call in progress; the function holding the
// setjmp keeps its state in a caller-owned context.
#include <csetjmp>
#include <cstdlib>
#include <utility>

#include <png.h>

#include "platform/imaging/CodecLibrary.h"
#include "platform/imaging/ImageCodecs.h"

namespace imaging {
namespace {

// The libpng functions used here, from the library loaded once; every one is null when it does
// not load or lacks one of them.
struct Libpng
{
    decltype(&::png_create_read_struct) CreateReadStruct = nullptr;
    decltype(&::png_create_info_struct) CreateInfoStruct = nullptr;
    decltype(&::png_destroy_read_struct) DestroyReadStruct = nullptr;
    decltype(&::png_set_longjmp_fn) SetLongjmpFn = nullptr;
    decltype(&::png_longjmp) Longjmp = nullptr;
    decltype(&::png_error) Error = nullptr;
    decltype(&::png_get_io_ptr) GetIoPtr = nullptr;
    decltype(&::png_set_user_limits) SetUserLimits = nullptr;
    decltype(&::png_set_read_fn) SetReadFn = nullptr;
    decltype(&::png_read_info) ReadInfo = nullptr;
    decltype(&::png_get_image_width) GetImageWidth = nullptr;
    decltype(&::png_get_image_height) GetImageHeight = nullptr;
    decltype(&::png_set_expand) SetExpand = nullptr;
    decltype(&::png_set_strip_16) SetStrip16 = nullptr;
    decltype(&::png_set_strip_alpha) SetStripAlpha = nullptr;
    decltype(&::png_set_gray_to_rgb) SetGrayToRgb = nullptr;
    decltype(&::png_set_interlace_handling) SetInterlaceHandling = nullptr;
    decltype(&::png_read_update_info) ReadUpdateInfo = nullptr;
    decltype(&::png_get_rowbytes) GetRowbytes = nullptr;
    decltype(&::png_read_row) ReadRow = nullptr;
};

const Libpng& Png()
{
    static const Libpng png = LoadCodecLibrary<Libpng>(KIV_LIBPNG_SONAME, [](void* library, Libpng& f) {
        return BindCodecFunction(library, "png_create_read_struct", f.CreateReadStruct) &&
               BindCodecFunction(library, "png_create_info_struct", f.CreateInfoStruct) &&
               BindCodecFunction(library, "png_destroy_read_struct", f.DestroyReadStruct) &&
               BindCodecFunction(library, "png_set_longjmp_fn", f.SetLongjmpFn) &&
               BindCodecFunction(library, "png_longjmp", f.Longjmp) &&
               BindCodecFunction(library, "png_error", f.Error) &&
               BindCodecFunction(library, "png_get_io_ptr", f.GetIoPtr) &&
               BindCodecFunction(library, "png_set_user_limits", f.SetUserLimits) &&
               BindCodecFunction(library, "png_set_read_fn", f.SetReadFn) &&
               BindCodecFunction(library, "png_read_info", f.ReadInfo) &&
               BindCodecFunction(library, "png_get_image_width", f.GetImageWidth) &&
               BindCodecFunction(library, "png_get_image_height", f.GetImageHeight) &&
               BindCodecFunction(library, "png_set_expand", f.SetExpand) &&
               BindCodecFunction(library, "png_set_strip_16", f.SetStrip16) &&
               BindCodecFunction(library, "png_set_strip_alpha", f.SetStripAlpha) &&
               BindCodecFunction(library, "png_set_gray_to_rgb", f.SetGrayToRgb) &&
               BindCodecFunction(library, "png_set_interlace_handling", f.SetInterlaceHandling) &&
               BindCodecFunction(library, "png_read_update_info", f.ReadUpdateInfo) &&
               BindCodecFunction(library, "png_get_rowbytes", f.GetRowbytes) &&
               BindCodecFunction(library, "png_read_row", f.ReadRow);
    });
    return png;
}

[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    Png().Longjmp(png, 1);
    std::abort(); // not reached: png_longjmp jumps or aborts
}

void PngWarning(png_structp, png_const_charp) {}

void ReadFromMemFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<CxMemFile*>(Png().GetIoPtr(png));
    if (file->Read(data, 1, length) != length)
        Png().Error(png, "truncated");
}

struct Decoder
{
    png_structp png = nullptr;
    png_infop info = nullptr;
};

bool RunDecoder(Decoder& d, CxMemFile& file, ImagePixels& out)
{
    const Libpng& f = Png();
    if (setjmp(*f.SetLongjmpFn(d.png, longjmp, sizeof(jmp_buf)))) // png_jmpbuf
        return false;
    f.SetUserLimits(d.png, kMaxSide, kMaxSide);
    f.SetReadFn(d.png, &file, ReadFromMemFile);
    f.ReadInfo(d.png, d.info);
    const png_uint_32 width = f.GetImageWidth(d.png, d.info);
    const png_uint_32 height = f.GetImageHeight(d.png, d.info);
    if (!FitsLimits(width, height))
        return false;
    // Everything becomes 8-bit RGB: palettes and low-depth grey expanded, 16-bit halved,
    // grey copied to all three channels, alpha (also from a transparency chunk) dropped.
    f.SetExpand(d.png);
    f.SetStrip16(d.png);
    f.SetStripAlpha(d.png);
    f.SetGrayToRgb(d.png);
    const int passes = f.SetInterlaceHandling(d.png);
    f.ReadUpdateInfo(d.png, d.info);
    if (f.GetRowbytes(d.png, d.info) != size_t(width) * 3 || !out.Allocate(width, height))
        return false;
    // An interlaced picture comes in passes, each adding pixels to the rows of the one before.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            f.ReadRow(d.png, out.Row(y), nullptr);
    return true;
}

} // namespace

bool DecodePng(CxMemFile& file, ImagePixels& out)
{
    const Libpng& f = Png();
    if (file.Error() || f.CreateReadStruct == nullptr)
        return false;
    Decoder d;
    d.png = f.CreateReadStruct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (d.png == nullptr)
        return false;
    d.info = f.CreateInfoStruct(d.png);
    ImagePixels decoded;
    const bool ok = d.info != nullptr && RunDecoder(d, file, decoded);
    f.DestroyReadStruct(&d.png, d.info != nullptr ? &d.info : nullptr, nullptr);
    if (ok)
        out = std::move(decoded);
    return ok;
}

} // namespace imaging
