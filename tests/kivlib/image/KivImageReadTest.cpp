// Opening an image file and reading its metadata into a collection.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"
#include "support/ApiReader.h"
#include "support/Corpus.h"

namespace KIVLib {
namespace {

using ImageTest::ExifKeyOf;
using ImageTest::IptcKeyOf;
using ImageTest::PathKey;
using ImageTest::TextOf;
using KivTest::FixtureMetadata;

// Each test takes a file through the same path: write it in the fixture's temporary folder or pick
// it from a corpus, open it, call ReadMetadata, then inspect what GetMetadata and GetThumbnail
// hand out. Opening and reading are separate steps with separate failures, so tests that expect a
// failure call OpenImageFile and ReadMetadata themselves, while the others go through OpenAndRead,
// which records a test failure and returns null. Keys are resolved through the live registry that
// the fixture holds. Tests on real files skip themselves when their corpus is absent.
class KivImageRead : public ImageTest::ImageDocumentTest
{};

bool Exists(const std::string& path)
{
    // The struct keyword is required here, because stat also names the function called below.
    struct stat info
    {};
    return stat(path.c_str(), &info) == 0;
}

// No document, with the reason for a caller that asks for it; a registry handle opens alike.
TEST_F(KivImageRead, MissingFilesAndBytesOfNoImageGiveNoDocument)
{
    // The first two paths both lack a file, but only the second lacks its folder as well, which is
    // what separates ERROR_FILE_NOT_FOUND from ERROR_PATH_NOT_FOUND in the table.
    const std::string missing = m_dir.Path("missing.jpg");
    const std::string noFolder = m_dir.Path("none/missing.jpg");
    const std::string text = m_dir.Path("text.jpg");
    // The name ends in .jpg while the bytes are plain text, so the refusal has to come from the
    // content and not from the extension.
    KivTest::WriteFileBytes(text, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    const std::string picture = WriteStandardImage("picture.jpg");
    // S_OK in failure marks the row that must open. The paths are borrowed from the strings above,
    // which therefore have to outlive the table.
    const struct
    {
        const char* path;
        HRESULT failure;
    } cases[] = {
        {missing.c_str(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {noFolder.c_str(), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {text.c_str(), KIV_E_IMAGE_NOT_OPEN},
        {nullptr, E_INVALIDARG},
        {picture.c_str(), S_OK},
    };
    // The exact pointer type picks the overload that takes only a path. A single function with a
    // defaulted second parameter would not compile here.
    CKivPtr<CKivImage> (*const open)(const char*) = &OpenImageFile;
    for (const auto& each : cases) {
        // The null row needs a text of its own, since a null char pointer cannot be used as a
        // trace message.
        SCOPED_TRACE(each.path != nullptr ? each.path : "no path");
        EXPECT_EQ(static_cast<bool>(open(each.path)), each.failure == S_OK);
        const CKivPtr<CKivImage> opened = m_registry.OpenImageFile(each.path);
        EXPECT_EQ(static_cast<bool>(opened), each.failure == S_OK);
        if (opened) {
            EXPECT_EQ(opened->GetPath(), each.path);
        }
        // E_FAIL is the expected result of no row, so the call has to write the reason in every
        // case, including S_OK for the picture.
        HRESULT failure = E_FAIL;
        EXPECT_EQ(static_cast<bool>(OpenImageFile(each.path, &failure)), each.failure == S_OK);
        EXPECT_EQ(failure, each.failure);
    }
    // A failed open must not leave a new file behind at the path it was given.
    EXPECT_FALSE(Exists(missing));

    // A document made without OpenImageFile shows that a failed Open leaves it unopened: the read
    // that follows reports the same code as the open did.
    CKivPtr<CKivImage> image;
    image.CreateInstance();
    EXPECT_EQ(image->Open(text.c_str()), KIV_E_IMAGE_NOT_OPEN);
    EXPECT_EQ(image->ReadMetadata(), KIV_E_IMAGE_NOT_OPEN);
}

TEST_F(KivImageRead, OpeningAnOpenDocumentAgainChangesNothing)
{
    const std::string first = WriteStandardImage("first.jpg");
    const std::string second = m_dir.Path("second.jpg");
    // A valid image, so the refusal below can only be due to the document already being open. It
    // carries no metadata, so the Make read later must come from the first file.
    KivTest::WriteFileBytes(second, KivTest::MakeJpeg(32, 16));
    CKivPtr<CKivImage> image = OpenImageFile(first.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Open(second.c_str()), KIV_E_ALREADY_OPEN);
    ASSERT_EQ(image->ReadMetadata(), S_OK);
    EXPECT_EQ(TextOf(*image->GetMetadata(), PathKey("/File/Main/FilePath")), first);
    EXPECT_EQ(TextOf(*image->GetMetadata(), ExifKeyOf("Exif.Image.Make")), "Fixture Optics");
}

TEST_F(KivImageRead, AnImageWithoutMetadataHoldsTheEightFileFacts)
{
    const std::string path = m_dir.Path("plain.jpeg");
    const KivTest::Bytes bytes = KivTest::MakeJpeg(32, 16);
    KivTest::WriteFileBytes(path, bytes);
    CKivPtr<CKivImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    ASSERT_TRUE(metadata);
    // Selector 0 counts the entries of every family. Both counts being 8 proves that no Exif, IPTC
    // or XMP entry was added.
    EXPECT_EQ(metadata->GetCount(0), 8);
    EXPECT_EQ(metadata->GetCount(TagFamilyFile), 8);
    EXPECT_FALSE(image->GetThumbnail());

    EXPECT_EQ(TextOf(*metadata, PathKey("/File/Main/FilePath")), path);
    EXPECT_EQ(TextOf(*metadata, PathKey("/File/Main/FileName")), "plain.jpeg");
    // The location keeps its trailing slash, so location and file name joined give the full path
    // again.
    EXPECT_EQ(TextOf(*metadata, PathKey("/File/Main/FileLocation")), m_dir.Root() + "/");
    EXPECT_EQ(TextOf(*metadata, PathKey("/File/Main/FileExtension")), "jpeg");
    EXPECT_EQ(TextOf(*metadata, PathKey("/File/Main/FileSize")), std::to_string(bytes.size()));
    // The dates depend on when the test runs, so only the presence of their entries is checked.
    for (const char* fact : {"/File/Main/DateCreation", "/File/Main/DateLastAccess", "/File/Main/DateLastWrite"})
        EXPECT_NE(TextOf(*metadata, PathKey(fact)), "<none>") << fact;
    // The file facts are made by the library and not taken from the image's metadata, so they
    // carry the modified flag from the start.
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0))
        EXPECT_NE(metadata->GetAt(pos).IsModified(), 0);
}

TEST_F(KivImageRead, TheFilesEntriesAreCleanAndInTheFilesOrder)
{
    CKivPtr<CKivImage> image = OpenAndRead(WriteStandardImage("standard.jpg"));
    ASSERT_TRUE(image);
    const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    EXPECT_EQ(TextOf(*metadata, ExifKeyOf("Exif.Image.Make")), "Fixture Optics");
    EXPECT_EQ(TextOf(*metadata, ExifKeyOf("Exif.Image.DateTime")).empty(), false);
    EXPECT_EQ(TextOf(*metadata, ExifKeyOf("Exif.Photo.UserComment")), "A picture made by code");
    EXPECT_EQ(TextOf(*metadata, IptcKeyOf("Iptc.Application2.ObjectName")), "Fixture");

    // Both keywords, in the file's order.
    const TagKey keywords = IptcKeyOf("Iptc.Application2.Keywords");
    const POSITION first = metadata->Find(keywords);
    ASSERT_NE(first, nullptr);
    // Passing the first position continues the search after it; without it, Find would return the
    // same entry again.
    const POSITION second = metadata->Find(keywords, first);
    ASSERT_NE(second, nullptr);
    CStringA text;
    metadata->GetAt(second).GetValue()->ToText(text, 0);
    EXPECT_STREQ(text, "beta");

    // The aperture is the one Exif entry that the library may add itself. The fixture must not
    // carry an ApertureValue of its own, because an entry taken from the file would be clean and
    // break the expectation in the loop.
    const TagKey aperture = PathKey("/Exif/Photo/Aperture");
    for (POSITION pos = metadata->FirstOfFamily(0); pos != nullptr; metadata->NextOfFamily(pos, 0)) {
        const CKivMetadataEntry& entry = metadata->GetAt(pos);
        const bool libraryMade = TagKeyFamily(entry.GetKey()) == TagFamilyFile || entry.GetKey() == aperture;
        EXPECT_EQ(entry.IsModified() != 0, libraryMade) << std::hex << entry.GetKey();
    }
    ASSERT_TRUE(image->GetThumbnail());
    EXPECT_TRUE(image->GetThumbnail()->IsExactClass(KIV_RUNTIME_CLASS(CKivThumbnailCompressed)));

    // A second read makes a new collection; the first stays valid for its holders.
    ASSERT_EQ(image->ReadMetadata(), S_OK);
    // The first collection is still held here, so the new one cannot have reused its address and
    // differing pointers really mean two objects.
    EXPECT_NE(image->GetMetadata().Get(), metadata.Get());
    EXPECT_EQ(TextOf(*metadata, ExifKeyOf("Exif.Image.Make")), "Fixture Optics");
}

// The derived value is the APEX aperture, 2 * log2(F-number), rounded to tenths. For 28/10 that is
// 2 * log2(2.8) = 2.97, stored as 30/10; for 1/1 it is 0, the lowest value that is derived. A zero
// numerator or denominator gives no entry.
TEST_F(KivImageRead, TheApertureIsDerivedFromAnFNumberOfOneOrMore)
{
    struct Case
    {
        const char* fNumber;
        const char* apertureValue; // null: the file has none
        const char* expected;      // the derived aperture's items, "<none>" when none is derived
    };
    const Case cases[] = {
        {"28/10", nullptr, "3/1"}, // 30/10
        {"4/1", nullptr, "4/1"},   // 40/10
        {"1/1", nullptr, "0/1"},     {"0/1", nullptr, "<none>"},
        {"28/0", nullptr, "<none>"}, {"1/2", nullptr, "<none>"}, // f/0.5 would give a negative APEX value
        {"28/10", "30/10", "3/1"},                               // the file's own value, clean
    };
    for (const Case& c : cases) {
        FixtureMetadata fixture;
        fixture.exif("Exif.Photo.FNumber", c.fNumber);
        if (c.apertureValue != nullptr)
            fixture.exif("Exif.Photo.ApertureValue", c.apertureValue);
        // Each row writes a fresh JPEG under the same name before its metadata is applied, so
        // nothing carries over from the row before.
        CKivPtr<CKivImage> image = OpenAndRead(WriteImage("aperture.jpg", fixture));
        ASSERT_TRUE(image);
        const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
        const TagKey key = PathKey("/Exif/Photo/Aperture");
        EXPECT_EQ(TextOf(*metadata, key), c.expected) << c.fNumber;
        if (const POSITION pos = metadata->Find(key)) {
            EXPECT_EQ(metadata->GetAt(pos).IsModified() != 0, c.apertureValue == nullptr) << c.fNumber;
            // A value of the file and a derived one never stand side by side: the key has one
            // entry at most.
            EXPECT_EQ(metadata->Find(key, pos), nullptr);
            const CKivPtr<CKivVar> value = metadata->GetAt(pos).GetValue();
            // The exact class must be certain before the static_cast below, hence an assertion
            // that ends the test.
            ASSERT_TRUE(value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)));
            if (c.apertureValue == nullptr) {
                // The text form is reduced, so 30/10 and 3/1 both read "3/1". Only the raw
                // denominator shows that the value is stored in tenths.
                EXPECT_EQ(static_cast<const CKivVarRational&>(*value).GetAt(0).denominator, 10u) << c.fNumber;
            }
        }
    }
}

// A datum whose stored type differs from the registry row is converted to the row's class if its
// items fit. Otherwise it keeps its own type, provided that type has a class, and is skipped if
// not. Orientation shows all three: 3 stored as a long becomes a short, 70000 exceeds 65535 and
// stays a long, and -1 as a signed short is dropped.
TEST_F(KivImageRead, ADatumOfAnotherNumericTypeIsReadByItsNumbers)
{
    struct Case
    {
        const char* key;
        const char* text;
        Exiv2::TypeId type;
        const CKivRuntimeClass* expectedClass; // null: not read
        const char* expected;
    };
    const Case cases[] = {
        // into the row's class
        {"Exif.Photo.PixelXDimension", "640", Exiv2::unsignedShort, KIV_RUNTIME_CLASS(CKivVarLong), "640"},
        {"Exif.Image.Orientation", "3", Exiv2::unsignedLong, KIV_RUNTIME_CLASS(CKivVarShort), "3"},
        {"Exif.Photo.ExposureTime", "1/125", Exiv2::signedRational, KIV_RUNTIME_CLASS(CKivVarRational), "1/125"},
        {"Exif.Photo.ISOSpeedRatings", "100 200", Exiv2::unsignedLong, KIV_RUNTIME_CLASS(CKivVarShort), "100 200"},
        {"Exif.Photo.FocalLength", "35", Exiv2::unsignedShort, KIV_RUNTIME_CLASS(CKivVarRational), "35/1"},
        {"Exif.Image.XResolution", "72/1", Exiv2::unsignedRational, KIV_RUNTIME_CLASS(CKivVarRational), "72/1"},
        // items that the row's type cannot hold: the datum's own type
        {"Exif.Image.Orientation", "70000", Exiv2::unsignedLong, KIV_RUNTIME_CLASS(CKivVarLong), "70000"},
        {"Exif.Photo.ExposureTime", "-1/125", Exiv2::signedRational, KIV_RUNTIME_CLASS(CKivVarSRational), "-1/125"},
        // a signed short that a ushort row cannot hold, and no class of its own
        {"Exif.Image.Orientation", "-1", Exiv2::signedShort, nullptr, "<none>"},
        // unlisted tags keep their own type; a type without a class is skipped
        {"Exif.Image.0x9c00", "7 8", Exiv2::unsignedLong, KIV_RUNTIME_CLASS(CKivVarLong), "7 8"},
        {"Exif.Image.0x9c00", "7", Exiv2::signedShort, nullptr, "<none>"},
    };
    for (const Case& c : cases) {
        // The type is given explicitly so that the file stores the datum in that type and not in
        // the tag's usual one.
        CKivPtr<CKivImage> image = OpenAndRead(WriteImage("types.jpg", FixtureMetadata().exif(c.key, c.text, c.type)));
        ASSERT_TRUE(image);
        const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
        const TagKey key = ExifKeyOf(c.key);
        EXPECT_EQ(TextOf(*metadata, key), c.expected) << c.key << " " << c.text;
        const CKivPtr<CKivVar> value = metadata->GetValue(key);
        // A missing value has already failed the text comparison above for rows that expect one,
        // so the guard only avoids using a null pointer.
        if (c.expectedClass != nullptr && value) {
            EXPECT_TRUE(value->IsExactClass(c.expectedClass)) << c.key << " " << value->GetRuntimeClass()->GetName();
        }
    }
}

// IPTC is stricter than the other families: an unlisted Exif tag or XMP property still gets an
// entry, while an unlisted dataset is dropped without making the read fail.
TEST_F(KivImageRead, IptcDatasetsThatTheRegistryDoesNotListAreNotRead)
{
    const std::string path = WriteImage(
        "iptc.jpg",
        FixtureMetadata().iptc("Iptc.Application2.0x00fa", "unlisted").iptc("Iptc.Application2.City", "Paris"));
    CKivPtr<CKivImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    EXPECT_EQ(metadata->GetCount(TagFamilyIptc), 1);
    EXPECT_EQ(TextOf(*metadata, IptcKeyOf("Iptc.Application2.City")), "Paris");
}

TEST_F(KivImageRead, XmpPropertiesGetTheirSchemasKeysAndWholeTexts)
{
    // Six calls, but four properties: repeating a key adds an item to the same bag, which is why
    // four XMP entries are expected below.
    const std::string path = WriteImage("xmp.jpg", FixtureMetadata()
                                                       .xmp("Xmp.dc.subject", "alpha")
                                                       .xmp("Xmp.dc.subject", "beta")
                                                       .xmp("Xmp.dc.unlistedThing", "odd")
                                                       .xmp("Xmp.photoshop.SupplementalCategories", "Nature")
                                                       .xmp("Xmp.photoshop.SupplementalCategories", "Travel")
                                                       .xmp("Xmp.lr.hierarchicalSubject", "a|b"));
    CKivPtr<CKivImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    EXPECT_EQ(metadata->GetCount(TagFamilyXmp), 4);
    EXPECT_EQ(metadata->GetCount(0), 8 + 4);

    // Schema 1 is the one whose names carry the dc prefix. A key is built as 0x04 for the XMP
    // family, one byte of schema id, then 16 bits of property id, so schema 1 gives 0x0401 in the
    // upper half.
    const CKivPtr<CKivVar> subject = metadata->GetValue(CKivImage::XmpTagKey(1, "subject"));
    ASSERT_TRUE(subject);
    ASSERT_EQ(subject->GetType(), KivTypeXmpArray);
    EXPECT_EQ(subject->GetCount(), 2);

    // A property that the dictionary does not list gets its schema's key with a property id that
    // no row has, so it never takes the key (and the title) of the schema's first property.
    EXPECT_EQ(CKivImage::XmpTagKey(1, "unlistedThing"), 0x0401FFFFu);
    EXPECT_EQ(CKivImage::XmpTagKey(1, "contributor"), 0x04010000u);
    // Property names are looked up within their schema: "subject" is listed under 1 but not under
    // 17 (0x11), so it gets the unlisted id FFFF there.
    EXPECT_EQ(CKivImage::XmpTagKey(17, "subject"), 0x0411FFFFu);
    EXPECT_EQ(TextOf(*metadata, 0x0401FFFFu), "odd");
    EXPECT_STREQ(metadata->GetAt(metadata->Find(0x0401FFFFu)).GetName(), "dc:unlistedThing");
    EXPECT_EQ(TextOf(*metadata, 0x04010000u), "<none>");
    // A bag read as text keeps its whole text form, not as many characters as it has items.
    EXPECT_EQ(TextOf(*metadata, CKivImage::XmpTagKey(9, "SupplementalCategories")), "Nature, Travel");
    // A schema outside the dictionary: group 0, the name with the schema's prefix.
    const POSITION unknown = metadata->Find(0x0400FFFFu);
    ASSERT_NE(unknown, nullptr);
    EXPECT_STREQ(metadata->GetAt(unknown).GetName(), "lr:hierarchicalSubject");
    EXPECT_EQ(TextOf(*metadata, 0x0400FFFFu), "a|b");
    EXPECT_EQ(metadata->GetAt(unknown).IsModified(), 0);
}

// Decoding needs an open document but no ReadMetadata before it. After Close, decoding and reading
// both report that nothing is open, even with a valid destination.
TEST_F(KivImageRead, DecodePictureDecodesTheWholeFile)
{
    CKivPtr<CKivImage> image = OpenImageFile(WriteStandardImage("picture.jpg").c_str());
    ASSERT_TRUE(image);
    CxImage picture;
    ASSERT_EQ(image->DecodePicture(&picture), S_OK);
    EXPECT_EQ(picture.GetWidth(), 64u);
    EXPECT_EQ(image->DecodePicture(nullptr), E_POINTER);
    image->Close();
    EXPECT_EQ(image->DecodePicture(&picture), KIV_E_IMAGE_NOT_OPEN);
    EXPECT_EQ(image->ReadMetadata(), KIV_E_IMAGE_NOT_OPEN);
}

TEST_F(KivImageRead, MetadataThatExiv2CannotReadLeavesTheFileFacts)
{
    // A JPEG whose Exif segment claims more bytes than the file has.
    KivTest::Bytes bytes = KivTest::MakeJpeg(16, 16);
    // The two bytes after the marker give the segment's length, high byte first: 0x4000, or 16384
    // bytes.
    const uint8_t segment[] = {0xFF, 0xE1, 0x40, 0x00, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0};
    // The segment goes in after the two-byte start marker of the JPEG, where a reader meets it
    // first.
    bytes.insert(bytes.begin() + 2, std::begin(segment), std::end(segment));
    // Keeps the start marker, the 14 bytes of the segment and 16 more, 32 bytes in all, far fewer
    // than the length claims.
    bytes.resize(2 + sizeof segment + 16);
    const std::string path = m_dir.Path("broken.jpg");
    KivTest::WriteFileBytes(path, bytes);
    // OpenAndRead would report the failing read as a test failure, so the steps are done by hand.
    // Opening still succeeds; the damage only shows in ReadMetadata, which sets a collection even
    // though it fails.
    CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->ReadMetadata(), KIV_E_READ_FAILED);
    ASSERT_TRUE(image->GetMetadata());
    EXPECT_EQ(image->GetMetadata()->GetCount(0), 8);
}

// ---- Real files: Exiv2's groups under our group ids

TEST_F(KivImageRead, MakerNoteGroupsOfTwoNamesAndGroupsBeyondTheDictionaryAreRead)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    struct Case
    {
        const char* file;
        const char* exiv2Group; // a group the file holds
        int groupId;
    };
    // Sony1 and Sony2 share id 50, so two group names of Exiv2 can lead to one group of the
    // registry.
    const Case cases[] = {
        {"p-nexif-sony-alpha-6000.jpg", "Sony1", 50},    {"x-exiv2-bug1153Aa.exv", "Sony2", 50},
        {"x-exiv2-bug1144b.exv", "PentaxDng", 48},       {"es-Nikon_COOLPIX_P1.jpg", "NikonAf", 68},
        {"p-nexif-sony-alpha-6000.jpg", "Sony2Fp", 105}, {"p-sexift-NikonD70.jpg", "Nikon3", 26},
    };
    for (const Case& c : cases) {
        const std::string path = KivTest::CorpusPath("camera") + "/" + c.file;
        CKivPtr<CKivImage> image = OpenAndRead(path);
        ASSERT_TRUE(image) << c.file;
        const CKivPtr<CKivMetadata> metadata = image->GetMetadata();
        // The upper byte 0x02 selects the Exif family and the lower byte the group, so id 50 gives
        // 0x0232.
        const TagGroupSelector group = static_cast<TagGroupSelector>(0x0200 | c.groupId);
        // The expected number comes from a separate listing of the file's datums, leaving out
        // those without bytes.
        size_t inFile = 0;
        for (const KivTest::ExifDatumInfo& datum : KivTest::ReadExifDatums(path).datums)
            inFile += datum.groupName == c.exiv2Group && datum.size > 0;
        // Without a datum of the group in the file, the comparison below would hold trivially.
        ASSERT_GT(inFile, 0u) << c.file;
        // A tenth of the datums may be missing, with the division rounding down: 25 in the file
        // require at least 22. More are allowed, since a group can also collect the datums of a
        // second Exiv2 group.
        EXPECT_GE(static_cast<size_t>(metadata->GetCount(group)), inFile * 9 / 10) << c.file << " " << c.exiv2Group;
        if (c.groupId >= 51) {
            // Shown with Exiv2's titles: the group's is Exiv2's group name.
            CStringA title;
            m_registry.GetTagTitle(title, group);
            EXPECT_STREQ(title, c.exiv2Group);
        }
    }
}

// Signed shorts have no value class of their own, so this datum is only readable through its row.
// A signed long holds every signed short, unlike the unsigned row of Orientation, where -1 is
// lost.
TEST_F(KivImageRead, ASignedShortUnderASignedLongRowIsRead)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    CKivPtr<CKivImage> image = OpenAndRead(KivTest::CorpusPath("camera") + "/p-sexift-NikonD70.jpg");
    ASSERT_TRUE(image);
    const CKivPtr<CKivVar> bias = image->GetMetadata()->GetValue(ExifKeyOf("Exif.Nikon3.WhiteBalanceBias"));
    ASSERT_TRUE(bias);
    EXPECT_TRUE(bias->IsExactClass(KIV_RUNTIME_CLASS(CKivVarSLong)));
}

TEST_F(KivImageRead, AnUncompressedThumbnailIsReadAsOne)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    CKivPtr<CKivImage> image =
        OpenAndRead(KivTest::CorpusPath("camera") + "/p-smetad-withUncompressedRGBThumbnail.jpg");
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->GetThumbnail());
    EXPECT_TRUE(image->GetThumbnail()->IsExactClass(KIV_RUNTIME_CLASS(CKivThumbnailUncompressed)));
}

// Removes the first datum of key, which must be present: findKey returns the end iterator for a
// missing key, and that must not be erased.
void EraseKey(Exiv2::ExifData& exif, const char* key)
{
    exif.erase(exif.findKey(Exiv2::ExifKey(key)));
}

// The document takes the Exif thumbnail that Exiv2 finds: by IFD1's Compression (6 a JPEG, any
// other a TIFF), else a JPEG by its JPEGInterchangeFormat alone.
TEST_F(KivImageRead, TheThumbnailIsTheOneExiv2Finds)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*edit)(Exiv2::ExifData& exif);
        const char* extension; // Exiv2's for the file
        bool compressed;       // the document holds a JPEG thumbnail
    };
    // The last two rows separate what Exiv2 announces from what the document holds. Compression 6
    // without the data still has the extension .jpg but yields no JPEG thumbnail, and Compression
    // 1 makes Exiv2 look for a TIFF although JPEG bytes are there.
    const Case cases[] = {
        {"a JPEG", [](Exiv2::ExifData&) {}, ".jpg", true},
        {"a JPEG without Compression", [](Exiv2::ExifData& e) { EraseKey(e, "Exif.Thumbnail.Compression"); }, ".jpg",
         true},
        {"Compression 6 without its bytes",
         [](Exiv2::ExifData& e) { EraseKey(e, "Exif.Thumbnail.JPEGInterchangeFormat"); }, ".jpg", false},
        {"Compression 1 beside JPEG bytes", [](Exiv2::ExifData& e) { e["Exif.Thumbnail.Compression"] = uint16_t(1); },
         ".tif", false},
    };
    const KivTest::Bytes jpeg = KivTest::MakeJpeg(16, 12);
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = m_dir.Path("thumbnail" + std::to_string(++n) + ".jpg");
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(64, 48));
        {
            // The inner block ends the lifetime of both Exiv2 images before the document opens the
            // same path.
            auto file = Exiv2::ImageFactory::open(path);
            file->readMetadata();
            Exiv2::ExifData& exif = file->exifData();
            exif["Exif.Image.Make"] = std::string("Maker");
            // This also writes the thumbnail's Compression and JPEGInterchangeFormat tags, so the
            // row's edit has to come after it and before writeMetadata.
            Exiv2::ExifThumb(exif).setJpegThumbnail(jpeg.data(), static_cast<long>(jpeg.size()));
            c.edit(exif);
            file->writeMetadata();
            // Reopening checks what was really saved, so that a row whose edit did not survive the
            // writing stops here and is not blamed on the document.
            auto read = Exiv2::ImageFactory::open(path);
            read->readMetadata();
            ASSERT_STREQ(Exiv2::ExifThumbC(read->exifData()).extension(), c.extension) << c.name;
        }
        CKivPtr<CKivImage> image = OpenAndRead(path);
        ASSERT_TRUE(image) << c.name;
        const CKivPtr<CKivThumbnail> thumbnail = image->GetThumbnail();
        // A null thumbnail counts as not compressed, so the rows expecting false accept either no
        // thumbnail or one of another class.
        EXPECT_EQ(thumbnail && thumbnail->IsExactClass(KIV_RUNTIME_CLASS(CKivThumbnailCompressed)), c.compressed)
            << c.name;
    }
}

TEST_F(KivImageRead, BrokenFilesAreRefusedOrReadWithoutLeavingTheLibrary)
{
    KIV_SKIP_WITHOUT_CORPUS("bad");
    size_t opened = 0;
    for (const std::string& path : KivTest::CorpusFiles("bad")) {
        // A refusal is a valid outcome here, so OpenAndRead, which would record it as a failure,
        // is not used.
        CKivPtr<CKivImage> image = OpenImageFile(path.c_str());
        if (!image)
            continue;
        ++opened;
        const HRESULT hr = image->ReadMetadata();
        // An exception escaping from the library would fail the test as well, so a damaged file
        // has to end in one of these two results, with a collection set in both cases.
        EXPECT_TRUE(hr == S_OK || hr == KIV_E_READ_FAILED) << KivTest::BaseName(path) << std::hex << hr;
        EXPECT_TRUE(image->GetMetadata()) << KivTest::BaseName(path);
    }
    // Guards against a run in which every file was refused and the checks in the loop were never
    // reached.
    EXPECT_GT(opened, 0u);
}

} // namespace
} // namespace KIVLib
