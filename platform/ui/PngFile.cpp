/*
 * Writes cairo image surfaces as PNG files and reads PNG files or memory blocks back as ARGB32
 * surfaces. Both readers pass what cairo decoded through AsArgb32, which takes over the surface
 * and turns errors into null. The writer copies the wanted part, streams it into a temporary file
 * and renames that into place once every step has succeeded.
 */
#include "platform/ui/PngFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ui/GdiObjects.h"

namespace {

// An ARGB32 copy of an image surface of another format; the surface itself when it is ARGB32.
cairo_surface_t* AsArgb32(cairo_surface_t* image)
{
    // Cairo reports a failed load through an error surface, not a null pointer, and that surface
    // still has to be destroyed.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32)
        return image;
    cairo_surface_t* copy =
        CopyImagePart(image, RECT{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)});
    cairo_surface_destroy(image);
    return copy;
}

struct Reader
{
    const unsigned char* data;
    size_t left;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<Reader*>(closure);
    // A short read is an error, because cairo expects exactly length bytes; checking first also
    // keeps left from wrapping below zero.
    if (length > reader->left)
        return CAIRO_STATUS_READ_ERROR;
    memcpy(out, reader->data, length);
    reader->data += length;
    reader->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length)
{
    return fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                          : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

bool WritePngFile(cairo_surface_t* surface, const RECT* part, const char* path)
{
    if (surface == nullptr || path == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    RECT r{0, 0, width, height};
    if (part != nullptr)
        r = *part;
    if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height || r.right <= r.left || r.bottom <= r.top)
        return false;

    cairo_surface_t* image = CopyImagePart(surface, r);
    if (image == nullptr)
        return false;

    std::string temporary = std::string(path) + ".XXXXXX";
    // mkstemp replaces the six X's in the string itself, so temporary holds the real name for the
    // rename and the unlink.
    const int fd = mkstemp(temporary.data());
    bool written = false;
    if (fd >= 0) {
        // mkstemp makes the file private; a snapshot is an ordinary readable file.
        FILE* file = fchmod(fd, 0644) == 0 ? fdopen(fd, "wb") : nullptr;
        // Without a stream the descriptor is still ours to close; otherwise fclose closes it.
        if (file == nullptr) {
            close(fd);
        } else {
            written = cairo_surface_write_to_png_stream(image, WriteBytes, file) == CAIRO_STATUS_SUCCESS;
            // Each call stands before "&& written" so that it runs even after a failure; fclose in
            // particular must run to free the stream. The order matters: fflush hands the buffer
            // to the system, fsync puts it on disk, and only then may the rename expose it.
            written = fflush(file) == 0 && written;
            written = fsync(fileno(file)) == 0 && written;
            written = fclose(file) == 0 && written;
        }
        if (written)
            written = rename(temporary.c_str(), path) == 0;
        if (!written)
            unlink(temporary.c_str());
    }
    cairo_surface_destroy(image);
    return written;
}

cairo_surface_t* ReadPngFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    return AsArgb32(cairo_image_surface_create_from_png(path));
}

cairo_surface_t* ReadPngData(const void* data, size_t size)
{
    if (data == nullptr)
        return nullptr;
    Reader reader{static_cast<const unsigned char*>(data), size};
    return AsArgb32(cairo_image_surface_create_from_png_stream(ReadBytes, &reader));
}
