// JPEG through libjpeg(-turbo), loaded at the first JPEG decode or encode (CodecLibrary.h);
// without it no JPEG decodes or encodes. libjpeg reports fatal errors through error_exit, which
// must not return: ours jumps back to the setjmp of the call in progress. Each setjmp sits in a
// function that keeps all its state in a caller-owned context, so nothing it needs after the jump
// is a local changed since the setjmp.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/imaging/CodecLibrary.h"
#include "platform/imaging/ImageCodecs.h"

namespace imaging {
namespace {

// Progressive or multi-scan files with more scans than this are refused: each scan costs a pass
// over the whole coefficient buffer, so a crafted file could otherwise take minutes.
constexpr int kMaxScans = 1000;
// Working memory libjpeg may use beyond our pixels (coefficient buffers of multi-scan files).
constexpr long kMaxLibjpegMemory = 1L << 30;

// The libjpeg functions used here, from the library loaded once; every one is null when it
// does not load or lacks one of them.
struct Libjpeg
{
    decltype(&::jpeg_std_error) StdError = nullptr;
    decltype(&::jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&::jpeg_mem_src) MemSrc = nullptr;
    decltype(&::jpeg_read_header) ReadHeader = nullptr;
    decltype(&::jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&::jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&::jpeg_destroy_decompress) DestroyDecompress = nullptr;
    decltype(&::jpeg_CreateCompress) CreateCompress = nullptr;
    decltype(&::jpeg_set_defaults) SetDefaults = nullptr;
    decltype(&::jpeg_set_quality) SetQuality = nullptr;
    decltype(&::jpeg_start_compress) StartCompress = nullptr;
    decltype(&::jpeg_write_scanlines) WriteScanlines = nullptr;
    decltype(&::jpeg_finish_compress) FinishCompress = nullptr;
    decltype(&::jpeg_destroy_compress) DestroyCompress = nullptr;
};

const Libjpeg& Jpeg()
{
    static const Libjpeg jpeg = LoadCodecLibrary<Libjpeg>(KIV_LIBJPEG_SONAME, [](void* library, Libjpeg& f) {
        return BindCodecFunction(library, "jpeg_std_error", f.StdError) &&
               BindCodecFunction(library, "jpeg_CreateDecompress", f.CreateDecompress) &&
               BindCodecFunction(library, "jpeg_mem_src", f.MemSrc) &&
               BindCodecFunction(library, "jpeg_read_header", f.ReadHeader) &&
               BindCodecFunction(library, "jpeg_start_decompress", f.StartDecompress) &&
               BindCodecFunction(library, "jpeg_read_scanlines", f.ReadScanlines) &&
               BindCodecFunction(library, "jpeg_destroy_decompress", f.DestroyDecompress) &&
               BindCodecFunction(library, "jpeg_CreateCompress", f.CreateCompress) &&
               BindCodecFunction(library, "jpeg_set_defaults", f.SetDefaults) &&
               BindCodecFunction(library, "jpeg_set_quality", f.SetQuality) &&
               BindCodecFunction(library, "jpeg_start_compress", f.StartCompress) &&
               BindCodecFunction(library, "jpeg_write_scanlines", f.WriteScanlines) &&
               BindCodecFunction(library, "jpeg_finish_compress", f.FinishCompress) &&
               BindCodecFunction(library, "jpeg_destroy_compress", f.DestroyCompress);
    });
    return jpeg;
}

struct ErrorManager
{
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings are counted, not printed, but a scan whose data stops before its end (a marker, or
// the end of the bytes, comes while the decoder still needs data) is fatal: such a truncated
// picture is refused rather than taken padded with grey. Corrupt data that libjpeg resyncs on
// is taken, and so is a picture that lacks only what follows its last scan (the end marker).
// Trace messages (level >= 0) are ignored.
void EmitMessage(j_common_ptr cinfo, int msgLevel)
{
    if (msgLevel >= 0)
        return;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER)
        ErrorExit(cinfo);
    cinfo->err->num_warnings++;
}

void OutputMessage(j_common_ptr) {}

void InstallErrorManager(ErrorManager& err)
{
    Jpeg().StdError(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;
}

void LimitScans(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        ErrorExit(cinfo);
}

struct Decoder
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    jpeg_progress_mgr progress{};
};

// Adobe's CMYK JPEGs (those with its marker) store inverted values: 255 means no ink.
void CmykToRgb(const BYTE* cmyk, DWORD width, bool inverted, BYTE* rgb)
{
    for (DWORD x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int i = 0; i < 3; ++i) {
            const unsigned c = inverted ? cmyk[i] : 255 - cmyk[i];
            rgb[i] = static_cast<BYTE>((c * k + 127) / 255);
        }
    }
}

bool RunDecoder(Decoder& d, const BYTE* data, DWORD size, ImagePixels& out)
{
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.err.jump))
        return false;
    Jpeg().CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    cinfo.mem->max_memory_to_use = kMaxLibjpegMemory;
    cinfo.progress = &d.progress;
    Jpeg().MemSrc(&cinfo, data, size);
    Jpeg().ReadHeader(&cinfo, TRUE);
    if (!FitsLimits(cinfo.image_width, cinfo.image_height))
        return false;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    Jpeg().StartDecompress(&cinfo);
    if (!out.Allocate(cinfo.output_width, cinfo.output_height))
        return false;
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                           cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        BYTE* row = out.Row(cinfo.output_scanline);
        if (cmyk) {
            Jpeg().ReadScanlines(&cinfo, cmykRow, 1);
            CmykToRgb(cmykRow[0], out.width, cinfo.saw_Adobe_marker, row);
        } else {
            Jpeg().ReadScanlines(&cinfo, &row, 1);
        }
    }
    // All rows are in; what follows the last scan is not needed.
    return true;
}

// A growing malloc'ed block that becomes the caller's buffer.
struct MemoryDestination
{
    jpeg_destination_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    BYTE* buffer;
    size_t capacity;
};

void OutOfMemory(j_compress_ptr cinfo)
{
    cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
    cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
}

void InitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->capacity = 64 * 1024;
    dest->buffer = static_cast<BYTE*>(std::malloc(dest->capacity));
    if (dest->buffer == nullptr)
        OutOfMemory(cinfo);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->capacity;
}

boolean GrowDestination(j_compress_ptr cinfo)
{
    // libjpeg calls this only when the block is full.
    auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    const size_t used = dest->capacity;
    if (used > SIZE_MAX / 2)
        OutOfMemory(cinfo);
    BYTE* grown = static_cast<BYTE*>(std::realloc(dest->buffer, used * 2));
    if (grown == nullptr)
        OutOfMemory(cinfo);
    dest->buffer = grown;
    dest->capacity = used * 2;
    dest->pub.next_output_byte = grown + used;
    dest->pub.free_in_buffer = dest->capacity - used;
    return TRUE;
}

void TermDestination(j_compress_ptr) {}

struct Encoder
{
    jpeg_compress_struct cinfo{};
    ErrorManager err;
    MemoryDestination dest{};
};

bool RunEncoder(Encoder& e, const ImagePixels& in, int quality)
{
    jpeg_compress_struct& cinfo = e.cinfo;
    if (setjmp(e.err.jump))
        return false;
    Jpeg().CreateCompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    e.dest.pub.init_destination = InitDestination;
    e.dest.pub.empty_output_buffer = GrowDestination;
    e.dest.pub.term_destination = TermDestination;
    cinfo.dest = &e.dest.pub;
    cinfo.image_width = in.width;
    cinfo.image_height = in.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    Jpeg().SetDefaults(&cinfo);
    Jpeg().SetQuality(&cinfo, quality, TRUE); // baseline quantisation tables
    // 4:2:0: luma at full resolution, both chroma planes at half in each direction.
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int i = 1; i < 3; ++i)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    Jpeg().StartCompress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<BYTE*>(in.Row(cinfo.next_scanline));
        Jpeg().WriteScanlines(&cinfo, &row, 1);
    }
    Jpeg().FinishCompress(&cinfo);
    return true;
}

} // namespace

bool DecodeJpeg(const BYTE* data, DWORD size, ImagePixels& out)
{
    if (data == nullptr || size == 0 || Jpeg().DestroyDecompress == nullptr)
        return false;
    Decoder d;
    InstallErrorManager(d.err);
    d.cinfo.err = &d.err.pub;
    d.progress.progress_monitor = LimitScans;
    ImagePixels decoded;
    const bool ok = RunDecoder(d, data, size, decoded);
    Jpeg().DestroyDecompress(&d.cinfo);
    if (ok)
        out = std::move(decoded);
    return ok;
}

bool EncodeJpeg(const ImagePixels& in, int quality, BYTE*& buffer, int32_t& size)
{
    if (Jpeg().DestroyCompress == nullptr)
        return false;
    Encoder e;
    InstallErrorManager(e.err);
    e.cinfo.err = &e.err.pub;
    const bool ok = RunEncoder(e, in, quality);
    Jpeg().DestroyCompress(&e.cinfo);
    const size_t used = e.dest.capacity - e.dest.pub.free_in_buffer;
    if (!ok || used > size_t(INT32_MAX)) {
        std::free(e.dest.buffer);
        return false;
    }
    buffer = e.dest.buffer;
    size = static_cast<int32_t>(used);
    return true;
}

} // namespace imaging
