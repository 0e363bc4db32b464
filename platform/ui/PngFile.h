// PNG files of images: writing a surface (or a rectangle of it) as a snapshot, reading a file
// back into an image surface. Writing goes through a temporary file in the same folder renamed
// over the path, so a reader never sees a half-written file and a failed write leaves the old one.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "platform/ui/Rect.h"

// Writes the part (in surface pixels; all of it when null) of an image surface to path. False,
// with nothing written, for a surface that is not an image surface, a part not inside it or
// empty, or a file that cannot be written.
bool WritePngFile(cairo_surface_t* surface, const RECT* part, const char* path);

// A new ARGB32 image surface of the PNG file, or of size bytes of PNG data (the caller destroys
// it); null when they cannot be read as a PNG image.
cairo_surface_t* ReadPngFile(const char* path);
cairo_surface_t* ReadPngData(const void* data, size_t size);
