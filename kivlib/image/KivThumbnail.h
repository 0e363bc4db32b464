// The thumbnail picture of an image document: a reference-counted library object that is at the
// same time a picture of the imaging kit. The subclass fixes how its bytes are decoded and
// encoded: JPEG (compressed) or TIFF (uncompressed).
#pragma once

#include <cstdint>

#include "kivlib/object/KivPtr.h"
#include "kivlib/object/KivRefCounted.h"
#include "platform/atl/CAtlArray.h"
#include "platform/imaging/CxImage.h"
#include "platform/win32/WinTypes.h"

namespace KIVLib {

// Created with new and held through CKivPtr<CKivThumbnail>; destroying it through either base
// destroys the whole thumbnail. Empty until Decode or ResampleFrom succeeds; a failed decode or
// resample leaves the picture as the kit leaves it. Used by one thread at a time.
class CKivThumbnail : public CKivRefCounted, public CxImage
{
    KIV_DECLARE_RUNTIME_CLASS(CKivThumbnail)

    CKivThumbnail();
    ~CKivThumbnail() override;

    CKivThumbnail(const CKivThumbnail&) = delete;
    CKivThumbnail& operator=(const CKivThumbnail&) = delete;

    // Decodes size bytes at data into this picture in the subclass's format; true when the kit
    // did.
    virtual bool Decode(const BYTE* data, uint32_t size) = 0;
    // Encodes this picture into out, replacing its content; false with out untouched when the
    // subclass does not encode or the kit fails.
    virtual bool Encode(CAtlArray<BYTE>& out) = 0;

    // Makes this picture source scaled to width x height (bicubic spline); source is unchanged.
    // The kit's answer: false for a null or empty source or a size it cannot make.
    bool ResampleFrom(CxImage* source, int32_t width, int32_t height);
};

// A JPEG thumbnail; every encoding is JPEG at quality 50.
class CKivThumbnailCompressed : public CKivThumbnail
{
    KIV_DECLARE_RUNTIME_CLASS(CKivThumbnailCompressed)

    CKivThumbnailCompressed();
    ~CKivThumbnailCompressed() override;

    bool Decode(const BYTE* data, uint32_t size) override;
    // Sets the picture's JPEG quality to 50 and encodes it; false for an empty picture.
    bool Encode(CAtlArray<BYTE>& out) override;
};

// An uncompressed (TIFF) thumbnail; it is never encoded back, so the file keeps the one it has.
class CKivThumbnailUncompressed : public CKivThumbnail
{
    KIV_DECLARE_RUNTIME_CLASS(CKivThumbnailUncompressed)

    CKivThumbnailUncompressed();
    ~CKivThumbnailUncompressed() override;

    bool Decode(const BYTE* data, uint32_t size) override;
    // Always false, out untouched.
    bool Encode(CAtlArray<BYTE>& out) override;
};

} // namespace KIVLib
