// The kit's codecs and its resampler, each in its own source file. Internal to the kit.
// Every decoder fills out only on success and answers false for bytes it cannot decode,
// without writing anything to stdout or stderr.
#pragma once

#include <cstdint>

#include "platform/imaging/CxMemFile.h"
#include "platform/imaging/ImagePixels.h"

namespace imaging {

bool DecodeJpeg(const BYTE* data, DWORD size, ImagePixels& out);
bool DecodePng(CxMemFile& file, ImagePixels& out);
bool DecodeTiff(CxMemFile& file, ImagePixels& out);

// Baseline JPEG, 4:2:0, at quality 1..100 (libjpeg's scale). On success buffer is a malloc'ed
// block of size bytes that the caller frees.
bool EncodeJpeg(const ImagePixels& in, int quality, BYTE*& buffer, int32_t& size);

// Scales src to width x height with a cubic B-spline over 4 x 4 source pixels.
bool ResampleBSpline(const ImagePixels& src, DWORD width, DWORD height, ImagePixels& dst);

} // namespace imaging
