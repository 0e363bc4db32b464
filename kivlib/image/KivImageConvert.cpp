#include <cmath>
#include <cstdint>

#include "kivlib/image/KivImage.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/ValueFactories.h"

namespace KIVLib {
namespace {

// Runs one conversion from the image's source container into a new target container, which then
// replaces the image's; on an exception the image keeps its containers.
template <class Target, class Conversion, class Replace>
void Convert(Exiv2::Image* image, Conversion convert, Replace replace)
{
    if (image == nullptr)
        return;
    try {
        Target target;
        convert(target);
        replace(target);
    }
    catch (...) {
        // The conversion failed part-way: the new container is dropped.
    }
}

} // namespace

void CKivImage::CopyExifToXmp()
{
    Exiv2::Image* image = m_pImage.get();
    Convert<Exiv2::XmpData>(
        image, [&](Exiv2::XmpData& xmp) { Exiv2::copyExifToXmp(image->exifData(), xmp); },
        [&](Exiv2::XmpData& xmp) { image->setXmpData(xmp); });
}

void CKivImage::CopyXmpToExif()
{
    Exiv2::Image* image = m_pImage.get();
    Convert<Exiv2::ExifData>(
        image, [&](Exiv2::ExifData& exif) { Exiv2::copyXmpToExif(image->xmpData(), exif); },
        [&](Exiv2::ExifData& exif) {
            image->setExifData(exif);
            m_exifRead.complete = false; // the new datums were never read
        });
}

void CKivImage::CopyIptcToXmp()
{
    Exiv2::Image* image = m_pImage.get();
    Convert<Exiv2::XmpData>(
        image, [&](Exiv2::XmpData& xmp) { Exiv2::copyIptcToXmp(image->iptcData(), xmp); },
        [&](Exiv2::XmpData& xmp) { image->setXmpData(xmp); });
}

void CKivImage::CopyXmpToIptc()
{
    Exiv2::Image* image = m_pImage.get();
    Convert<Exiv2::IptcData>(
        image, [&](Exiv2::IptcData& iptc) { Exiv2::copyXmpToIptc(image->xmpData(), iptc); },
        [&](Exiv2::IptcData& iptc) {
            image->setIptcData(iptc);
            m_iptcRead.complete = false; // the new datasets were never read
        });
}

bool CKivImage::SetFocalLengthIn35mm(double factor)
{
    if (!m_pMetadata || !(factor > 0.00001))
        return false;
    try {
        const CKivPtr<CKivVar> focalLength = m_pMetadata->GetValue(KeyOfPath("/Exif/Photo/FocalLength"));
        if (!focalLength || !focalLength->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)) ||
            focalLength->GetCount() == 0)
            return false;
        const TagKey key35mm = KeyOfPath("/Exif/Photo/FocalLengthIn35mmFilm");
        CKivPtr<CKivVar> value = CreateValueForTag(key35mm);
        if (!value)
            return false;
        // A zero denominator or a product beyond 32 bits is no length; the tag's own range
        // (16 bits) is checked by SetLong.
        const double length = static_cast<const CKivVarRational&>(*focalLength).GetAt(0).ToDouble() * factor;
        if (!std::isfinite(length) || length < INT32_MIN || length >= 2147483648.0 ||
            !value->SetLong(static_cast<int32_t>(length), 0))
            return false;
        m_pMetadata->SetValue(key35mm, value);
        return true;
    }
    catch (...) {
        return false;
    }
}

} // namespace KIVLib
