// PNG through libpng. libpng's errors jump back to the setjmp of the call in progress; the
// function holding the setjmp keeps its state in a caller-owned context.
#include <csetjmp>
#include <utility>

#include <png.h>

#include "platform/imaging/ImageCodecs.h"

namespace imaging {
namespace {

[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp)
{
}

void ReadFromMemFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<CxMemFile*>(png_get_io_ptr(png));
    if (file->Read(data, 1, length) != length)
        png_error(png, "truncated");
}

struct Decoder
{
    png_structp png = nullptr;
    png_infop info = nullptr;
};

bool RunDecoder(Decoder& d, CxMemFile& file, ImagePixels& out)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_user_limits(d.png, kMaxSide, kMaxSide);
    png_set_read_fn(d.png, &file, ReadFromMemFile);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    if (!FitsLimits(width, height))
        return false;
    // Everything becomes 8-bit RGB: palettes and low-depth grey expanded, 16-bit halved,
    // grey copied to all three channels, alpha (also from a transparency chunk) dropped.
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_strip_alpha(d.png);
    png_set_gray_to_rgb(d.png);
    const int passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != size_t(width) * 3 || !out.Allocate(width, height))
        return false;
    // An interlaced picture comes in passes, each adding pixels to the rows of the one before.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(d.png, out.Row(y), nullptr);
    return true;
}

} // namespace

bool DecodePng(CxMemFile& file, ImagePixels& out)
{
    if (file.Error())
        return false;
    Decoder d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (d.png == nullptr)
        return false;
    d.info = png_create_info_struct(d.png);
    ImagePixels decoded;
    const bool ok = d.info != nullptr && RunDecoder(d, file, decoded);
    png_destroy_read_struct(&d.png, d.info != nullptr ? &d.info : nullptr, nullptr);
    if (ok)
        out = std::move(decoded);
    return ok;
}

} // namespace imaging
