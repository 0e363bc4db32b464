/*
 * Checks that metadata set through the FixtureMetadata builder is really in the file, by reading
 * it back with Exiv2 itself. The standard fixture is compared datum by datum with the tables
 * below, including order, type and count, and its thumbnail is decoded. The container tests apply
 * two builders in turn to a JPEG, a PNG and a TIFF, to show that the second adds to the first. The
 * last tests give the builder values and files it must refuse, and check that a refused value
 * leaves the file's bytes as they were.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include "platform/imaging/CxImage.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace {

using KivTest::Bytes;
using KivTest::FixtureMetadata;

// One datum as Exiv2 should report it. The count follows the type: an Ascii value counts its
// closing null, so "Fixture Optics" with 14 characters gives 15. The user comment counts 8 bytes
// of character set code and 22 of text, 30 in all.
struct Expected
{
    const char* key;
    const char* typeName;
    long count;
    const char* text; // Exiv2::Value::toString
};

// The standard fixture as Exiv2 reads it back.
const Expected kStandardExif[] = {
    {"Exif.Image.Make", "Ascii", 15, "Fixture Optics"},
    {"Exif.Image.Model", "Ascii", 7, "FX-100"},
    {"Exif.Image.Orientation", "Short", 1, "1"},
    {"Exif.Image.DateTime", "Ascii", 20, "2021:03:14 15:09:26"},
    {"Exif.Photo.ExposureTime", "Rational", 1, "1/125"},
    {"Exif.Photo.FNumber", "Rational", 1, "28/10"},
    {"Exif.Photo.ISOSpeedRatings", "Short", 1, "200"},
    {"Exif.Photo.DateTimeOriginal", "Ascii", 20, "2021:03:14 15:09:26"},
    {"Exif.Photo.UserComment", "Undefined", 30, "charset=Ascii A picture made by code"},
    {"Exif.GPSInfo.GPSLatitudeRef", "Ascii", 2, "N"},
    {"Exif.GPSInfo.GPSLatitude", "Rational", 3, "48/1 51/1 2388/100"},
    {"Exif.GPSInfo.GPSLongitudeRef", "Ascii", 2, "E"},
    {"Exif.GPSInfo.GPSLongitude", "Rational", 3, "2/1 17/1 4020/100"},
    {"Exif.GPSInfo.GPSAltitudeRef", "Byte", 1, "0"},
    {"Exif.GPSInfo.GPSAltitude", "Rational", 1, "35/1"},
};

// IPTC strings have no closing null, so "Fixture" counts 7. Date and time count their stored form,
// not the text shown: 20210314 is 8 characters and 150926+0100 is 11. Keywords may repeat, and
// each one is a datum of its own.
const Expected kStandardIptc[] = {
    {"Iptc.Application2.ObjectName", "String", 7, "Fixture"},
    {"Iptc.Application2.Keywords", "String", 5, "alpha"},
    {"Iptc.Application2.Keywords", "String", 4, "beta"},
    {"Iptc.Application2.Caption", "String", 22, "A picture made by code"},
    {"Iptc.Application2.DateCreated", "Date", 8, "2021-03-14"},
    {"Iptc.Application2.TimeCreated", "Time", 11, "15:09:26+01:00"},
};

// XMP arrays count their items: the two subjects are one datum with count 2, and its text joins
// them with a comma.
const Expected kStandardXmp[] = {
    {"Xmp.dc.title", "LangAlt", 1, "lang=\"x-default\" Fixture title"},
    {"Xmp.dc.subject", "XmpBag", 2, "alpha, beta"},
};

// Works for Exif, IPTC and XMP data alike, as they share the calls used here. Datums are matched
// by position, not looked up by key, so the order matters and repeated keys can be told apart.
template <class Data>
void ExpectData(const Data& data, const Expected* first, const Expected* last)
{
    // Checked first, because the loop would step past the end of shorter data. A failure here
    // leaves just this helper, and the calling test goes on.
    ASSERT_EQ(data.count(), long(last - first));
    auto datum = data.begin();
    for (const Expected* e = first; e != last; ++e, ++datum) {
        EXPECT_EQ(datum->key(), e->key);
        EXPECT_STREQ(datum->typeName(), e->typeName) << e->key;
        EXPECT_EQ(datum->count(), e->count) << e->key;
        EXPECT_EQ(datum->value().toString(), e->text) << e->key;
    }
}

// Opens the file and reads its metadata, which open alone does not do. Exiv2's exceptions pass
// through and fail the test.
std::unique_ptr<Exiv2::Image> ReadBack(const std::string& path)
{
    // The smart pointer that open returns depends on the Exiv2 release; release() hands over the
    // image with either kind.
    std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path).release());
    image->readMetadata();
    return image;
}

TEST(StandardFixture, ReadsBackThroughExiv2WithTheValuesSet)
{
    KivTest::TempDir dir;
    KivTest::WriteStandardFixture(dir.Path("standard.jpg"));
    auto image = ReadBack(dir.Path("standard.jpg"));
    EXPECT_EQ(image->mimeType(), "image/jpeg");
    EXPECT_EQ(image->pixelWidth(), 64);
    EXPECT_EQ(image->pixelHeight(), 48);

    // Exif: the datums set, in Exiv2's order, then the thumbnail's.
    Exiv2::ExifData exif = image->exifData();
    // Refers to exif rather than copying it, so exif must stay alive while thumb is used.
    const Exiv2::ExifThumbC thumb(exif);
    EXPECT_STREQ(thumb.extension(), ".jpg");
    const Exiv2::DataBuf thumbBytes = thumb.copy();
    const Bytes want = KivTest::StandardFixtureMetadata().thumbnailBytes();
    // Fatal, because std::equal below reads as many thumbnail bytes as want holds.
    ASSERT_EQ(size_t(thumbBytes.size_), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), thumbBytes.pData_));
    CxImage picture;
    ASSERT_TRUE(picture.Decode(thumbBytes.pData_, DWORD(thumbBytes.size_), CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(picture.GetWidth(), 16u);
    EXPECT_EQ(picture.GetHeight(), 12u);
    // What is left out was not set as a datum: the thumbnail's own entries, checked above, and the
    // two tags that hold the offsets of the Exif and GPS directories.
    Exiv2::ExifData withoutThumbnail;
    for (const Exiv2::Exifdatum& datum : exif)
        if (datum.groupName() != "Thumbnail" && datum.key() != "Exif.Image.ExifTag" &&
            datum.key() != "Exif.Image.GPSTag")
            withoutThumbnail.add(datum);
    ExpectData(withoutThumbnail, std::begin(kStandardExif), std::end(kStandardExif));

    ExpectData(image->iptcData(), std::begin(kStandardIptc), std::end(kStandardIptc));
    ExpectData(image->xmpData(), std::begin(kStandardXmp), std::end(kStandardXmp));
}

TEST(StandardFixture, IsTheSameBytesEveryTimeAndKeepsThePicture)
{
    KivTest::TempDir dir;
    KivTest::WriteStandardFixture(dir.Path("one.jpg"));
    KivTest::WriteStandardFixture(dir.Path("two.jpg"));
    // Equal bytes mean that nothing such as the current time gets into the file.
    EXPECT_EQ(KivTest::ReadFileBytes(dir.Path("one.jpg")), KivTest::ReadFileBytes(dir.Path("two.jpg")));
    KivTest::WriteFileBytes(dir.Path("plain.jpg"), KivTest::MakeJpeg(64, 48));
    // Adding metadata must leave the picture alone: the fixture shows the same pixels as a plain
    // 64 by 48 JPEG.
    EXPECT_EQ(KivTest::ComparePictures(dir.Path("plain.jpg"), dir.Path("one.jpg")), "");
}

// A container that can carry the three kinds of metadata, with the type Exiv2 should recognise in
// it.
struct ContainerCase
{
    const char* name;
    Bytes (*make)(uint32_t, uint32_t, KivTest::Pattern, KivTest::Rgb);
    const char* mimeType;
};

// A function pointer cannot use default arguments, so this wrapper leaves MakeJpeg's remaining one
// at its default.
Bytes Jpeg(uint32_t w, uint32_t h, KivTest::Pattern p, KivTest::Rgb c)
{
    return KivTest::MakeJpeg(w, h, p, c);
}

const ContainerCase kContainers[] = {
    {"Jpeg", Jpeg, "image/jpeg"},
    {"Png", KivTest::MakePng, "image/png"},
    {"Tiff", KivTest::MakeTiff, "image/tiff"},
};

// Names the case in test listings.
void PrintTo(const ContainerCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixtureMetadataContainers : public ::testing::TestWithParam<ContainerCase>
{};

TEST_P(FixtureMetadataContainers, CarryExifIptcAndXmp)
{
    KivTest::TempDir dir;
    // The name has no extension, so the type has to be recognised from the content.
    const std::string path = dir.Path("fixture");
    KivTest::WriteFileBytes(path, GetParam().make(24, 16, KivTest::Pattern::Checker, {9, 99, 199}));
    // The exposure bias is given without a type and takes the tag's own, signed rational. The ISO
    // value names a type, which wins over the tag's. The creator is set twice to show that values
    // gather in one sequence.
    FixtureMetadata()
        .exif("Exif.Image.Artist", "Somebody")
        .exif("Exif.Photo.ExposureBiasValue", "-2/3")
        .exif("Exif.Photo.ISOSpeedRatings", "400", Exiv2::unsignedLong)
        .iptc("Iptc.Application2.Byline", "Somebody")
        .xmp("Xmp.xmp.Rating", "3")
        .xmp("Xmp.dc.creator", "One")
        .xmp("Xmp.dc.creator", "Two")
        .applyTo(path);
    // A second builder adds to what the file holds.
    FixtureMetadata().iptc("Iptc.Application2.Keywords", "more").applyTo(path);

    auto image = ReadBack(path);
    EXPECT_EQ(image->mimeType(), GetParam().mimeType);
    const Exiv2::ExifData& exif = image->exifData();
    const auto artist = exif.findKey(Exiv2::ExifKey("Exif.Image.Artist"));
    ASSERT_NE(artist, exif.end());
    EXPECT_EQ(artist->toString(), "Somebody");
    const auto bias = exif.findKey(Exiv2::ExifKey("Exif.Photo.ExposureBiasValue"));
    ASSERT_NE(bias, exif.end());
    EXPECT_EQ(bias->typeId(), Exiv2::signedRational);
    EXPECT_EQ(bias->toString(), "-2/3");
    const auto given = exif.findKey(Exiv2::ExifKey("Exif.Photo.ISOSpeedRatings"));
    ASSERT_NE(given, exif.end());
    EXPECT_EQ(given->typeId(), Exiv2::unsignedLong); // not the tag's Short
    EXPECT_EQ(given->toString(), "400");

    const Exiv2::IptcData& iptc = image->iptcData();
    // One datum from each builder, the first one's in front: the second applyTo kept what was
    // there.
    ASSERT_EQ(iptc.count(), 2);
    EXPECT_EQ(iptc.begin()->key(), "Iptc.Application2.Byline");
    EXPECT_EQ(std::next(iptc.begin())->toString(), "more");

    const Exiv2::XmpData& xmp = image->xmpData();
    const auto rating = xmp.findKey(Exiv2::XmpKey("Xmp.xmp.Rating"));
    ASSERT_NE(rating, xmp.end());
    EXPECT_EQ(rating->toString(), "3");
    // The two creator calls end in a single datum, an ordered array that reads "One, Two".
    const auto creator = xmp.findKey(Exiv2::XmpKey("Xmp.dc.creator"));
    ASSERT_NE(creator, xmp.end());
    EXPECT_EQ(creator->typeId(), Exiv2::xmpSeq);
    EXPECT_EQ(creator->toString(), "One, Two");
}

INSTANTIATE_TEST_SUITE_P(Formats, FixtureMetadataContainers, ::testing::ValuesIn(kContainers),
                         [](const ::testing::TestParamInfo<ContainerCase>& info) { return info.param.name; });

// The builder is made by a function, not stored ready-made, so that an exception thrown while
// setting a value falls inside the test's try block.
struct RefusalCase
{
    const char* what;
    std::function<FixtureMetadata()> build;
    const char* named; // in the message
};

TEST(FixtureMetadata, RefusesWhatExiv2Refuses)
{
    const RefusalCase cases[] = {
        {"an unknown group", [] { return FixtureMetadata().exif("Exif.Nowhere.Make", "x"); }, "Exif.Nowhere.Make"},
        {"a value of the wrong type", [] { return FixtureMetadata().exif("Exif.Image.Orientation", "upright"); },
         "Exif.Image.Orientation"},
        {"a bad IPTC date", [] { return FixtureMetadata().iptc("Iptc.Application2.DateCreated", "yesterday"); },
         "Iptc.Application2.DateCreated"},
        {"a second ObjectName",
         [] {
             return FixtureMetadata()
                 .iptc("Iptc.Application2.ObjectName", "a")
                 .iptc("Iptc.Application2.ObjectName", "b");
         },
         "Iptc.Application2.ObjectName"},
        {"an unknown XMP prefix", [] { return FixtureMetadata().xmp("Xmp.nosuchschema.Thing", "x"); }, "nosuchschema"},
    };
    KivTest::TempDir dir;
    for (const RefusalCase& c : cases) {
        const std::string path = dir.Path("refusal.jpg");
        // Written anew for each case, so that a change made by one case cannot affect the next.
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(8, 8));
        const Bytes before = KivTest::ReadFileBytes(path);
        try {
            // The refusal may come from the builder call or from applyTo; the test accepts both.
            c.build().applyTo(path);
            ADD_FAILURE() << c.what << " was taken";
        }
        catch (const std::runtime_error& e) {
            // The message must name the key or prefix at fault. Exiv2's own error class is not a
            // runtime_error, so one that got through unconverted would miss this handler and fail
            // the test.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(KivTest::ReadFileBytes(path), before) << c.what << ": the file was changed";
    }
}

TEST(FixtureMetadata, RefusesAFileThatIsNoImage)
{
    KivTest::TempDir dir;
    KivTest::WriteFileBytes(dir.Path("text.jpg"), Bytes{'h', 'e', 'l', 'l', 'o'});
    EXPECT_THROW(FixtureMetadata().exif("Exif.Image.Make", "x").applyTo(dir.Path("text.jpg")), std::runtime_error);
    // Even a builder with nothing set must open the file, so a missing one is still an error.
    EXPECT_THROW(FixtureMetadata().applyTo(dir.Path("missing.jpg")), std::runtime_error);
}

} // namespace
