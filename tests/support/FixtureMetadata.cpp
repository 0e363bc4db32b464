/*
 * Collects metadata entries in memory and writes them into an image file through Exiv2. The
 * builder methods only record; applyTo turns each entry into a typed Exiv2 value, in the order of
 * the calls, and writes the file once at the end. The XMP packet functions bypass the entries and
 * handle the raw packet text. Exiv2's exceptions leave the functions that open files as
 * std::runtime_error with the path.
 */
#include "support/FixtureMetadata.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <exiv2/exiv2.hpp>

namespace KivTest {
namespace {

// The value text is parsed by Exiv2 according to type, and a nonzero result from read means it did
// not fit. release() moves ownership from Exiv2's own smart pointer into a std::unique_ptr.
std::unique_ptr<Exiv2::Value> ReadValue(const FixtureEntry& entry, Exiv2::TypeId type)
{
    std::unique_ptr<Exiv2::Value> value(Exiv2::Value::create(type).release());
    if (value->read(entry.value) != 0)
        throw std::runtime_error("Exiv2 refuses the value \"" + entry.value + "\" of " + entry.key);
    return value;
}

void AddExif(Exiv2::ExifData& exif, const FixtureEntry& entry)
{
    const Exiv2::ExifKey key(entry.key);
    // invalidTypeId stands for "no type given", and the key's default type is used then.
    const Exiv2::TypeId type = entry.type != Exiv2::invalidTypeId ? entry.type : key.defaultTypeId();
    // add clones the value, so the temporary may go at the end of the statement. It appends
    // without looking for the key, so a repeated key gives a second datum.
    exif.add(key, ReadValue(entry, type).get());
}

void AddIptc(Exiv2::IptcData& iptc, const FixtureEntry& entry)
{
    const Exiv2::IptcKey key(entry.key);
    // The type comes from the dataset; the entry's own type is not used for IPTC or XMP.
    const Exiv2::TypeId type = Exiv2::IptcDataSets::dataSetType(key.tag(), key.record());
    if (iptc.add(key, ReadValue(entry, type).get()) != 0)
        throw std::runtime_error("Exiv2 refuses another " + entry.key + " (the dataset is not repeatable)");
}

void AddXmp(Exiv2::XmpData& xmp, const FixtureEntry& entry)
{
    const Exiv2::XmpKey key(entry.key);
    const Exiv2::TypeId type = Exiv2::XmpProperties::propertyType(key);
    const bool array = type == Exiv2::xmpBag || type == Exiv2::xmpSeq || type == Exiv2::xmpAlt;
    Exiv2::XmpData::iterator found = xmp.findKey(key);
    // A repeated array key extends the property already there, including one read from the file:
    // "alpha" and then "beta" for Xmp.dc.subject give one bag of two items.
    if (array && found != xmp.end()) {
        // getValue returns a copy, and read appends to an array value instead of replacing it.
        // Without setValue below the new item would be lost.
        auto items = found->getValue();
        if (items->read(entry.value) != 0)
            throw std::runtime_error("Exiv2 refuses the item \"" + entry.value + "\" of " + entry.key);
        found->setValue(items.get());
        return;
    }
    if (xmp.add(key, ReadValue(entry, type).get()) != 0)
        throw std::runtime_error("Exiv2 refuses the property " + entry.key);
}

} // namespace

// Nothing is checked here: a bad key or value shows only when applyTo runs.
FixtureMetadata& FixtureMetadata::exif(const std::string& key, const std::string& value, Exiv2::TypeId type)
{
    m_entries.push_back({MetadataFamily::Exif, key, value, type});
    return *this;
}

FixtureMetadata& FixtureMetadata::iptc(const std::string& key, const std::string& value)
{
    m_entries.push_back({MetadataFamily::Iptc, key, value, Exiv2::invalidTypeId});
    return *this;
}

FixtureMetadata& FixtureMetadata::xmp(const std::string& key, const std::string& value)
{
    m_entries.push_back({MetadataFamily::Xmp, key, value, Exiv2::invalidTypeId});
    return *this;
}

FixtureMetadata& FixtureMetadata::thumbnail(Bytes jpeg)
{
    m_thumbnail = std::move(jpeg);
    return *this;
}

void FixtureMetadata::applyTo(const std::string& path) const
{
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        // These are working copies that start from the metadata the file already has, so entries
        // add to it. An entry that is refused throws before writeMetadata, and the file stays as
        // it was.
        Exiv2::ExifData exif = image->exifData();
        Exiv2::IptcData iptc = image->iptcData();
        Exiv2::XmpData xmp = image->xmpData();
        for (const FixtureEntry& entry : m_entries) {
            switch (entry.family) {
            case MetadataFamily::Exif:
                AddExif(exif, entry);
                break;
            case MetadataFamily::Iptc:
                AddIptc(iptc, entry);
                break;
            case MetadataFamily::Xmp:
                AddXmp(xmp, entry);
                break;
            }
        }
        // ExifThumb works on exif by reference, so this must come before setExifData copies exif
        // into the image.
        if (!m_thumbnail.empty())
            Exiv2::ExifThumb(exif).setJpegThumbnail(m_thumbnail.data(), long(m_thumbnail.size()));
        image->setExifData(exif);
        image->setIptcData(iptc);
        image->setXmpData(xmp);
        image->writeMetadata();
    }
    catch (const Exiv2::AnyError& e) {
        throw std::runtime_error("Exiv2 cannot set the fixture metadata of " + path + ": " + e.what());
    }
}

FixtureMetadata StandardFixtureMetadata()
{
    FixtureMetadata m;
    // Rationals are numerator/denominator: 28/10 is f/2.8, and the latitude reads 48 degrees, 51
    // minutes, 23.88 seconds. The "charset=Ascii" and "lang=x-default" prefixes are read by Exiv2
    // as qualifiers, not as part of the text.
    m.exif("Exif.Image.Make", "Fixture Optics")
        .exif("Exif.Image.Model", "FX-100")
        .exif("Exif.Image.Orientation", "1")
        .exif("Exif.Image.DateTime", "2021:03:14 15:09:26")
        .exif("Exif.Photo.ExposureTime", "1/125")
        .exif("Exif.Photo.FNumber", "28/10")
        .exif("Exif.Photo.ISOSpeedRatings", "200")
        .exif("Exif.Photo.DateTimeOriginal", "2021:03:14 15:09:26")
        .exif("Exif.Photo.UserComment", "charset=Ascii A picture made by code")
        .exif("Exif.GPSInfo.GPSLatitudeRef", "N")
        .exif("Exif.GPSInfo.GPSLatitude", "48/1 51/1 2388/100")
        .exif("Exif.GPSInfo.GPSLongitudeRef", "E")
        .exif("Exif.GPSInfo.GPSLongitude", "2/1 17/1 4020/100")
        .exif("Exif.GPSInfo.GPSAltitudeRef", "0")
        .exif("Exif.GPSInfo.GPSAltitude", "35/1")
        .iptc("Iptc.Application2.ObjectName", "Fixture")
        .iptc("Iptc.Application2.Keywords", "alpha")
        .iptc("Iptc.Application2.Keywords", "beta")
        .iptc("Iptc.Application2.Caption", "A picture made by code")
        .iptc("Iptc.Application2.DateCreated", "2021-03-14")
        .iptc("Iptc.Application2.TimeCreated", "15:09:26+01:00")
        .xmp("Xmp.dc.title", "lang=x-default Fixture title")
        .xmp("Xmp.dc.subject", "alpha")
        .xmp("Xmp.dc.subject", "beta")
        .thumbnail(MakeJpeg(16, 12, Pattern::Checker, {200, 30, 30}, 75));
    return m;
}

void WriteStandardFixture(const std::string& path)
{
    // applyTo opens an existing image, so the JPEG has to be on disk first. Its 64 x 48 pixels
    // have the same 4:3 shape as the 16 x 12 thumbnail.
    WriteFileBytes(path, MakeJpeg(64, 48));
    StandardFixtureMetadata().applyTo(path);
}

void WriteXmpPacket(const std::string& path, const std::string& packet)
{
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        // A TIFF-based image writes the packet of its XMP container, the others their own.
        image->xmpPacket() = packet;
        image->xmpData().setPacket(packet);
        // Makes writeMetadata store the packet text as given; otherwise Exiv2 would build a new
        // packet from the parsed properties. It has to be set before the write.
        image->writeXmpFromPacket(true);
        image->writeMetadata();
    }
    catch (const Exiv2::AnyError& e) {
        throw std::runtime_error("Exiv2 cannot write the XMP packet of " + path + ": " + e.what());
    }
}

std::string ReadXmpPacket(const std::string& path)
{
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        // Looks in the same two places that WriteXmpPacket fills, the image's own packet first;
        // the result is empty when both are.
        return !image->xmpPacket().empty() ? image->xmpPacket() : image->xmpData().xmpPacket();
    }
    catch (const Exiv2::AnyError& e) {
        throw std::runtime_error("Exiv2 cannot read the XMP packet of " + path + ": " + e.what());
    }
}

} // namespace KivTest
