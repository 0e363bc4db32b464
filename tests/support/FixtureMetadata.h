// Metadata for fixture images, set through Exiv2: a list of Exif, IPTC and XMP entries given as
// Exiv2 keys and value texts, and an optional Exif thumbnail, applied to an image file.
//
//   KivTest::FixtureMetadata()
//       .exif("Exif.Image.Make", "Fixture Optics")
//       .iptc("Iptc.Application2.Keywords", "alpha")
//       .xmp("Xmp.dc.subject", "alpha")
//       .applyTo(path);
#pragma once

#include <string>
#include <vector>

#include <exiv2/types.hpp>

#include "support/FixtureImages.h"

namespace KivTest {

enum class MetadataFamily { Exif, Iptc, Xmp };

struct FixtureEntry
{
    MetadataFamily family;
    std::string key;    // Exiv2's key, for example "Exif.Photo.FNumber"
    std::string value;  // the text that the Exiv2 value reads (Exiv2::Value::read)
    Exiv2::TypeId type; // Exiv2::invalidTypeId: the type that Exiv2 knows for the key
};

class FixtureMetadata
{
public:
    // Each call adds one entry; nothing is checked until applyTo.
    // An Exif datum; repeated keys make repeated datums.
    FixtureMetadata& exif(const std::string& key, const std::string& value, Exiv2::TypeId type = Exiv2::invalidTypeId);
    // An IPTC dataset; a repeatable dataset given twice gets two datasets.
    FixtureMetadata& iptc(const std::string& key, const std::string& value);
    // An XMP property; an array property (bag, seq, alt) given again gets one more item.
    FixtureMetadata& xmp(const std::string& key, const std::string& value);
    // The Exif thumbnail, JPEG bytes; set after the Exif entries.
    FixtureMetadata& thumbnail(Bytes jpeg);

    // Reads the file's metadata through Exiv2, adds the entries and the thumbnail and writes it
    // back. Throws std::runtime_error naming the key for a key or value that Exiv2 refuses, and
    // for a file that Exiv2 cannot open or write.
    void applyTo(const std::string& path) const;

    const std::vector<FixtureEntry>& entries() const { return m_entries; }
    const Bytes& thumbnailBytes() const { return m_thumbnail; }

private:
    std::vector<FixtureEntry> m_entries;
    Bytes m_thumbnail;
};

// The representative set: Image Make, Model, Orientation, DateTime; Photo ExposureTime, FNumber,
// ISOSpeedRatings, DateTimeOriginal, UserComment (charset Ascii); GPS latitude, longitude and
// altitude with their refs (no version, no map datum); IPTC ObjectName, two Keywords, Caption,
// DateCreated, TimeCreated; XMP dc:title and a two-item dc:subject bag; a 16 x 12 JPEG thumbnail.
FixtureMetadata StandardFixtureMetadata();

// Writes a 64 x 48 gradient JPEG carrying StandardFixtureMetadata to path; the same bytes on
// every run.
void WriteStandardFixture(const std::string& path);

// Writes packet as the XMP packet of the image at path, byte for byte, whether or not Exiv2 can
// decode it. Throws std::runtime_error when Exiv2 cannot open or write the file.
void WriteXmpPacket(const std::string& path, const std::string& packet);

// The XMP packet of the image at path as Exiv2 reads it, also one that it cannot decode; empty
// for none. Throws std::runtime_error when Exiv2 cannot open or read the file.
std::string ReadXmpPacket(const std::string& path);

} // namespace KivTest
