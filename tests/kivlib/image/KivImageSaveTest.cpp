// Saving an image document: what reaches the new file, what stays, and what is refused.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/image/Exiv2Verify.h"
#include "ImageTestSupport.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"
#include "platform/atl/AtlHresult.h"
#include "support/FileSizeLimit.h"
#include "platform/win32/WinError.h"
#include "support/Corpus.h"

namespace KIVLib {
namespace {

using ImageTest::ExifKeyOf;
using ImageTest::FileDatum;
using ImageTest::FileDatums;
using ImageTest::IptcKeyOf;
using ImageTest::PathKey;
using ImageTest::ReadFileDatums;
using KivTest::Bytes;
using KivTest::FixtureMetadata;

// Follows symbolic links and answers -1 for a path that cannot be stat'ed, which the tests use as
// "no such file"; an existing empty file gives 0, so the two stay apart.
long FileSize(const std::string& path)
{
    struct stat info
    {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// Removes every entry of the family (1 to 4) from the collection.
void RemoveFamily(CKivMetadata& metadata, TagGroupSelector family)
{
    // The search starts again at the family's first entry after each removal, so no position is
    // used once its entry is gone. The loop ends when the family has no entry left, at once if it
    // had none.
    for (POSITION pos = metadata.FirstOfFamily(family); pos != nullptr; pos = metadata.FirstOfFamily(family))
        metadata.RemoveAt(pos);
}

// Compares two lists place by place, so a changed order counts as a difference. The keys are not
// compared: callers pass the datums of one key from two files. Two empty lists are equal, and a
// datum that reads the same but has another type or count is not.
bool SameDatums(const std::vector<FileDatum>& a, const std::vector<FileDatum>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].typeId != b[i].typeId || a[i].count != b[i].count || a[i].bytes != b[i].bytes ||
            a[i].text != b[i].text)
            return false;
    }
    return true;
}

// The text is copied into the std::string while the CStringA still lives, and ends at the first
// zero character, so it can be compared with a literal.
std::string TextOfValue(const CKivVar& value)
{
    CStringA text;
    value.ToText(text, 0);
    return text.GetString();
}

// The tests judge a save by reading the new file again, not by asking the document. A document is
// opened, its collection changed, the image saved under another name, and the datums of both files
// compared.
class KivImageSave : public ImageTest::ImageDocumentTest
{
protected:
    // Saves image to out.jpg (or name) and answers the saved file's datums.
    FileDatums SaveAndRead(CKivImage& image, const std::string& name = "out.jpg")
    {
        // A later save of the same test under the default name takes the place of the earlier
        // out.jpg, so tests that compare several results give each its own name.
        const std::string path = m_dir.Path(name);
        EXPECT_EQ(image.Save(path.c_str()), S_OK);
        // Each problem becomes a failure of its own, so the log names the datum concerned and not
        // just the HRESULT. It also makes every caller check that the save reported no problem at
        // all.
        for (const std::string& problem : image.GetSaveProblems())
            ADD_FAILURE() << problem;
        return ReadFileDatums(path);
    }
};

TEST_F(KivImageSave, AnUnchangedDocumentKeepsTheFilesDatumsAndAddsTheLibrarysOwn)
{
    // The datums are taken from the file before the document opens it, so the comparison does not
    // depend on anything the document does to its source.
    const std::string source = WriteStandardImage("standard.jpg");
    const FileDatums before = ReadFileDatums(source);
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    const FileDatums after = SaveAndRead(*image);

    // The thumbnail directory and the pointers to the Exif and GPS directories are left out: they
    // hold offsets, which change as soon as the rebuilt Exif data is laid out differently, for
    // instance because datums were added.
    for (const FileDatum& datum : before.exif) {
        if (datum.key.rfind("Exif.Thumbnail.", 0) == 0 || datum.key == "Exif.Image.ExifTag" ||
            datum.key == "Exif.Image.GPSTag")
            continue;
        // Of gives all datums of a key, so a repeated key is compared as a whole list, with its
        // count and its order.
        EXPECT_TRUE(SameDatums(before.Of(datum.key), after.Of(datum.key))) << datum.key;
    }
    for (const FileDatum& datum : before.iptc)
        EXPECT_TRUE(SameDatums(before.Of(datum.key), after.Of(datum.key))) << datum.key;
    for (const FileDatum& datum : before.xmp)
        EXPECT_TRUE(SameDatums(before.Of(datum.key), after.Of(datum.key))) << datum.key;

    // The derived aperture and the GPS defaults, an ASCII text with its zero.
    ASSERT_EQ(after.Of("Exif.Photo.ApertureValue").size(), 1u);
    // ApertureValue is in APEX units, 2 * log2(f-number), so 30/10 stands for an f-number of about
    // 2.8 (2 to the power 1.5 is 2.83).
    EXPECT_EQ(after.Of("Exif.Photo.ApertureValue")[0].text, "30/10");
    ASSERT_EQ(after.Of("Exif.GPSInfo.GPSVersionID").size(), 1u);
    EXPECT_EQ(after.Of("Exif.GPSInfo.GPSVersionID")[0].bytes, (std::vector<uint8_t>{2, 2, 0, 0}));
    ASSERT_EQ(after.Of("Exif.GPSInfo.GPSMapDatum").size(), 1u);
    // A text of six characters such as WGS-84 and its terminating zero make the count of 7.
    EXPECT_EQ(after.Of("Exif.GPSInfo.GPSMapDatum")[0].count, 7);
    EXPECT_TRUE(after.hasThumbnail);
}

TEST_F(KivImageSave, GpsDefaultsAreAddedOnlyBesideGpsEntriesThatLackThem)
{
    struct Case
    {
        const char* versionInFile; // null: none
        bool gpsEntries;
        const char* expectedVersion; // Exiv2's text, "" for no datum
        size_t expectedMapDatums;
    };
    // The two defaults are judged apart. With only a latitude reference in the file both are
    // added; with version 2 3 0 0 in the file that version stays and just the map datum is added;
    // without GPS entries neither appears.
    const Case cases[] = {
        {nullptr, true, "2 2 0 0", 1},
        {"2 3 0 0", true, "2 3 0 0", 1},
        {nullptr, false, "", 0},
    };
    for (const Case& c : cases) {
        FixtureMetadata fixture;
        fixture.exif("Exif.Image.Make", "Maker");
        // A latitude reference is enough to count as a GPS entry; it is neither of the two datums
        // that the save fills in.
        if (c.gpsEntries)
            fixture.exif("Exif.GPSInfo.GPSLatitudeRef", "N");
        if (c.versionInFile != nullptr)
            fixture.exif("Exif.GPSInfo.GPSVersionID", c.versionInFile);
        CKivPtr<CKivImage> image = OpenAndRead(WriteImage("gps.jpg", fixture));
        ASSERT_TRUE(image);
        const FileDatums after = SaveAndRead(*image);
        const std::vector<FileDatum> version = after.Of("Exif.GPSInfo.GPSVersionID");
        // A missing datum is turned into an empty text, so the row that expects no version passes
        // through the same comparison as the others.
        EXPECT_EQ(version.empty() ? "" : version[0].text, c.expectedVersion);
        EXPECT_EQ(after.Of("Exif.GPSInfo.GPSMapDatum").size(), c.expectedMapDatums);
    }
}

TEST_F(KivImageSave, ErasingEveryTagOfADirectoryLetsItsPointerGo)
{
    struct Case
    {
        const char* erased;  // the directory's only datum
        const char* pointer; // the pointer to it, which Exiv2 then drops
        const char* value;
    };
    // Each row's datum is the only one of its directory: the index in the interoperability
    // directory, reached from Exif.Photo, and the exposure time in the Exif directory, reached
    // from Exif.Image. Once it is erased, the pointer would lead to an empty directory.
    const Case cases[] = {
        {"Exif.Iop.InteroperabilityIndex", "Exif.Photo.InteroperabilityTag", "R98"},
        {"Exif.Photo.ExposureTime", "Exif.Image.ExifTag", "1/125"},
    };
    for (const Case& c : cases) {
        CKivPtr<CKivImage> image = OpenAndRead(
            WriteImage("directory.jpg", FixtureMetadata().exif("Exif.Image.Make", "Maker").exif(c.erased, c.value)));
        ASSERT_TRUE(image);
        // The pointer must be in the source first, otherwise its disappearance could not be what
        // the save has to accept.
        ASSERT_FALSE(ReadFileDatums(m_dir.Path("directory.jpg")).Of(c.pointer).empty()) << c.pointer;
        // A null value keeps the entry in the collection without a value, and the save takes that
        // as an order to erase the file's datum. Removing the entry would not do the same: the
        // file's datum then goes back as it was while the family still has other entries.
        ASSERT_TRUE(image->GetMetadata()->SetValue(ExifKeyOf(c.erased), nullptr)) << c.erased;
        // SaveAndRead reports every save problem as a failure, so this line is where a pointer
        // counted as a lost datum would show up.
        const FileDatums after = SaveAndRead(*image);
        EXPECT_TRUE(after.Of(c.erased).empty()) << c.erased;
        EXPECT_EQ(after.Of("Exif.Image.Make").size(), 1u) << c.erased;
    }
}

TEST_F(KivImageSave, GpsDefaultsNeedAGpsEntryThatHoldsAValue)
{
    // A looked-up GPS key that the file does not have (a selected export does that), and GPS
    // entries that all erase their datums: neither brings a GPS directory into the file.
    struct Case
    {
        const char* name;
        bool gpsInFile;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(CKivMetadata& metadata);
    };
    // The first change leaves an entry without a value for a key that the file lacks; the second
    // leaves the file's two GPS entries without values. In both, GPS entries exist at the time of
    // the save, so counting entries would wrongly bring the defaults in.
    const Case cases[] = {
        {"looked up", false, [](CKivMetadata& m) { m.GetOrCreate(ExifKeyOf("Exif.GPSInfo.GPSLatitude")); }},
        {"all erased", true,
         [](CKivMetadata& m) {
             // A failed ASSERT here leaves only the lambda; the test itself goes on with the save
             // and its checks.
             for (const char* key : {"Exif.GPSInfo.GPSLatitudeRef", "Exif.GPSInfo.GPSLatitude"})
                 ASSERT_TRUE(m.SetValue(ExifKeyOf(key), nullptr)) << key;
         }},
    };
    for (const Case& c : cases) {
        FixtureMetadata fixture;
        fixture.exif("Exif.Image.Make", "Maker");
        if (c.gpsInFile)
            fixture.exif("Exif.GPSInfo.GPSLatitudeRef", "N").exif("Exif.GPSInfo.GPSLatitude", "48/1 51/1 0/1");
        CKivPtr<CKivImage> image = OpenAndRead(WriteImage("gps.jpg", fixture));
        ASSERT_TRUE(image);
        c.change(*image->GetMetadata());
        const FileDatums after = SaveAndRead(*image);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the key begins with the GPS group, whatever the tag is.
        for (const FileDatum& datum : after.exif)
            EXPECT_NE(datum.key.rfind("Exif.GPSInfo.", 0), 0u) << c.name << ": " << datum.key;
        // The pointer in the main directory must be absent too, since it would make readers look
        // for a GPS directory.
        EXPECT_TRUE(after.Of("Exif.Image.GPSTag").empty()) << c.name;
    }
}

TEST_F(KivImageSave, AFamilyWithoutEntriesLosesOnlyTheDatumsTheDocumentRead)
{
    const std::string source =
        WriteImage("families.jpg", FixtureMetadata()
                                       .exif("Exif.Image.Make", "Maker")
                                       .exif("Exif.Image.0x9c00", "7", Exiv2::signedShort) // no value class: never read
                                       .iptc("Iptc.Application2.City", "Paris")
                                       .iptc("Iptc.Application2.0x00fa", "unlisted") // not in the registry: never read
                                       .thumbnail(KivTest::MakeJpeg(16, 12)));
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    // The entries are removed, not set to null, so nothing in the collection names the datums to
    // erase. The save has to go by what the document read from the file: Make and City were read
    // and go, the two datums without an entry stay.
    RemoveFamily(*image->GetMetadata(), TagFamilyExif);
    RemoveFamily(*image->GetMetadata(), TagFamilyIptc);
    FileDatums after = SaveAndRead(*image);
    EXPECT_TRUE(after.Of("Exif.Image.Make").empty());
    EXPECT_EQ(after.Of("Exif.Image.0x9c00").size(), 1u);
    EXPECT_TRUE(after.Of("Iptc.Application2.City").empty());
    EXPECT_EQ(after.Of("Iptc.Application2.0x00fa").size(), 1u);
    // The thumbnail counts as part of the Exif family, so removing that family's entries takes it
    // along.
    EXPECT_FALSE(after.hasThumbnail);

    // When the document read every datum, the family's container is emptied.
    image = OpenAndRead(WriteStandardImage("standard.jpg"));
    ASSERT_TRUE(image);
    RemoveFamily(*image->GetMetadata(), TagFamilyExif);
    RemoveFamily(*image->GetMetadata(), TagFamilyIptc);
    // Both containers must come out empty, which also means that neither a derived aperture nor
    // GPS defaults are added once the family has no entries.
    after = SaveAndRead(*image, "emptied.jpg");
    EXPECT_TRUE(after.exif.empty());
    EXPECT_TRUE(after.iptc.empty());
    EXPECT_FALSE(after.hasThumbnail);
    // The XMP family was not touched, so its datums must come through although the other two
    // families were emptied.
    EXPECT_FALSE(after.xmp.empty());
}

TEST_F(KivImageSave, TheThumbnailIsErasedOnlyWhenTheDocumentsOwnWasRemoved)
{
    // Bytes that Exiv2 takes for a JPEG thumbnail but that do not decode.
    const Bytes broken = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9};
    const std::string undecodable =
        WriteImage("broken-thumbnail.jpg", FixtureMetadata().exif("Exif.Image.Make", "Maker").thumbnail(broken));
    CKivPtr<CKivImage> image = OpenAndRead(undecodable);
    ASSERT_TRUE(image);
    // The document has no picture to show for these bytes. The save must not read that missing
    // picture as a removal, or a thumbnail that cannot be decoded would be deleted by any save.
    EXPECT_FALSE(image->GetThumbnail());
    FileDatums after = SaveAndRead(*image);
    EXPECT_TRUE(after.hasThumbnail);

    image = OpenAndRead(WriteStandardImage("standard.jpg"));
    ASSERT_TRUE(image);
    // Asking for the thumbnail makes the document hold it before the two saves below: the first
    // keeps it, the second comes after the removal.
    ASSERT_TRUE(image->GetThumbnail());
    after = SaveAndRead(*image, "kept.jpg");
    EXPECT_TRUE(after.hasThumbnail);
    // Here a null thumbnail does mean removal, because the document had one. The same document has
    // been saved before, so the removal must also take effect on a second save.
    image->SetThumbnail(nullptr);
    after = SaveAndRead(*image, "removed.jpg");
    EXPECT_FALSE(after.hasThumbnail);
    // Just the thumbnail goes; the main directory's datums stay.
    EXPECT_FALSE(after.Of("Exif.Image.Make").empty());

    // Removed before it was ever asked for: the document held the file's thumbnail all the same.
    image = OpenAndRead(WriteStandardImage("unasked.jpg"));
    ASSERT_TRUE(image);
    image->SetThumbnail(nullptr);
    after = SaveAndRead(*image, "removed-unasked.jpg");
    EXPECT_FALSE(after.hasThumbnail);
}

TEST_F(KivImageSave, EntriesMarkedModifiedWithTheFilesValuesRewriteNothing)
{
    // The values are ones that a careless rewrite would alter: a width stored as a 16-bit number,
    // a comment with a character set prefix, and three datasets under one key. SameDatums would
    // show a new type, count, byte or order.
    const std::string source =
        WriteImage("types.jpg", FixtureMetadata()
                                    .exif("Exif.Photo.PixelXDimension", "640", Exiv2::unsignedShort)
                                    .exif("Exif.Image.Make", "Maker")
                                    .exif("Exif.Photo.UserComment", "charset=Unicode Grüße")
                                    .iptc("Iptc.Application2.Keywords", "alpha")
                                    .iptc("Iptc.Application2.Keywords", "beta")
                                    .iptc("Iptc.Application2.Keywords", "gamma"));
    const FileDatums before = ReadFileDatums(source);
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    CKivPtr<CKivMetadata> metadata = image->GetMetadata();
    // As the text and Excel imports leave the collection: every entry marked.
    metadata->SetModifiedAll(1);
    FileDatums after = SaveAndRead(*image);
    for (const char* key :
         {"Exif.Photo.PixelXDimension", "Exif.Image.Make", "Exif.Photo.UserComment", "Iptc.Application2.Keywords"})
        EXPECT_TRUE(SameDatums(before.Of(key), after.Of(key))) << key;

    // The second of three keywords changed: only that dataset changes.
    image = OpenAndRead(source);
    ASSERT_TRUE(image);
    metadata = image->GetMetadata();
    const TagKey keywords = IptcKeyOf("Iptc.Application2.Keywords");
    // Find goes on after the position it is given: the inner call finds the first keyword, the
    // outer one the next.
    const POSITION second = metadata->Find(keywords, metadata->Find(keywords));
    ASSERT_NE(second, nullptr);
    // The length 5 counts the characters without a terminating zero.
    metadata->GetAt(second).SetValue(CKivPtr<CKivVar>(new CKivVarAscii("delta", 5)));
    after = SaveAndRead(*image, "keyword.jpg");
    // The list must still have three keywords in the old order, so the change has to land on the
    // second dataset and not at the end of the record or on the first.
    const std::vector<FileDatum> saved = after.Of("Iptc.Application2.Keywords");
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].text, "alpha");
    EXPECT_EQ(saved[1].text, "delta");
    EXPECT_EQ(saved[2].text, "gamma");
}

// IPTC readers take the texts of a record without a CodedCharacterSet (1:90) as Windows-1252 and
// those of a record that declares ESC % G as UTF-8: an edited text is written so that they read
// its characters, and the other texts of a record that must change its set change with it.
TEST_F(KivImageSave, EditedIptcTextsAreWrittenInTheCharacterSetOfTheRecord)
{
    // The three bytes ESC, percent sign and G, as the CodedCharacterSet dataset holds them to
    // declare UTF-8.
    const std::string utf8Set = "\x1B%G";
    struct Case
    {
        const char* name;
        bool declared;          // the file's record declares UTF-8
        std::string caption;    // the file's caption
        std::string other;      // the file's object name
        // An edit is normally UTF-8. Where it is null, both texts are marked modified with the
        // values the file already has, which must not lead to any write.
        const char* edit;       // the caption set by an edit; null: every entry marked modified
        std::string captionOut; // as saved
        std::string otherOut;
        bool declaredOut;
    };
    // The letter ë is EB in Windows-1252 and C3 AB in UTF-8. In the first row the edit C3 AB fits
    // 1252, so EB is written and nothing is declared. In the second row the characters do not fit:
    // the record is declared as UTF-8, the edit goes in as it is, and the other text's E9 becomes
    // C3 A9. In the third row the other text is UTF-8 already and must not be encoded a second
    // time. A lone EB in an edit is no valid UTF-8 and is taken as 1252.
    const Case cases[] = {
        {"undeclared, the text fits 1252", false, "x", "Caf\xE9", "Zo\xC3\xAB", "Zo\xEB", "Caf\xE9", false},
        {"undeclared, the text needs UTF-8", false, "x", "Caf\xE9", "\xE5\xB1\xB1\xE7\x94\xB0",
         "\xE5\xB1\xB1\xE7\x94\xB0", "Caf\xC3\xA9", true},
        {"undeclared, a UTF-8 text stays", false, "x", "Zo\xC3\xAB", "\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7",
         "Zo\xC3\xAB", true},
        {"declared", true, "x", "Caf\xC3\xA9", "Zo\xC3\xAB", "Zo\xC3\xAB", "Caf\xC3\xA9", true},
        {"declared, an edit holding a 1252 byte", true, "x", "a", "Zo\xEB", "Zo\xC3\xAB", "a", true},
        {"the same characters keep their bytes", false, "Zo\xEB", "a", "Zo\xC3\xAB", "Zo\xEB", "a", false},
        {"unchanged texts beyond 1252 write nothing", false, "\xE5\xB1\xB1", "Caf\xE9", nullptr, "\xE5\xB1\xB1",
         "Caf\xE9", false},
        {"unchanged UTF-8 stays UTF-8", false, "Zo\xC3\xAB", "Caf\xE9", nullptr, "Zo\xC3\xAB", "Caf\xE9", false},
    };
    // The number goes into both file names of a case and is raised with the save, so no case meets
    // a file of another.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureMetadata fixture;
        if (c.declared)
            fixture.iptc("Iptc.Envelope.CharacterSet", utf8Set);
        fixture.iptc("Iptc.Application2.Caption", c.caption).iptc("Iptc.Application2.ObjectName", c.other);
        const std::string source = WriteImage("iptc" + std::to_string(n) + ".jpg", fixture);
        CKivPtr<CKivImage> image = OpenAndRead(source);
        ASSERT_TRUE(image);
        CKivMetadata& metadata = *image->GetMetadata();
        // An edit touches just the caption; the other branch marks every entry, the object name
        // included. The last two rows use it: texts that are odd for their undeclared record stay
        // byte for byte, and no character set is added.
        if (c.edit != nullptr)
            ASSERT_TRUE(metadata.SetValueFromText(IptcKeyOf("Iptc.Application2.Caption"), c.edit));
        else
            metadata.SetModifiedAll(1);
        const FileDatums after = SaveAndRead(*image, "saved" + std::to_string(n++) + ".jpg");
        const auto bytesOf = [&](const char* key) {
            const std::vector<FileDatum> datums = after.Of(key);
            return datums.size() == 1 ? std::string(datums[0].bytes.begin(), datums[0].bytes.end()) : "<none>";
        };
        EXPECT_EQ(bytesOf("Iptc.Application2.Caption"), c.captionOut);
        EXPECT_EQ(bytesOf("Iptc.Application2.ObjectName"), c.otherOut);
        // This checks both directions: a declaration that is needed must be there, and one that is
        // not needed must not be added, since it would change how the record's other texts are
        // read.
        EXPECT_EQ(bytesOf("Iptc.Envelope.CharacterSet"), c.declaredOut ? utf8Set : "<none>");
    }
}

TEST_F(KivImageSave, ChangedEntriesAreWrittenAndEntriesWithoutAValueErase)
{
    const std::string source = WriteImage("changes.jpg", FixtureMetadata()
                                                             .exif("Exif.Image.Make", "Maker")
                                                             .exif("Exif.Image.Model", "Model")
                                                             .exif("Exif.Photo.ExifVersion", "48 50 51 48")
                                                             .iptc("Iptc.Application2.City", "Paris"));
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    CKivMetadata& metadata = *image->GetMetadata();
    // A text is written with its terminating zero; a date-time too.
    ASSERT_TRUE(metadata.SetValueFromText(ExifKeyOf("Exif.Image.Artist"), "Someone"));
    // Model gets no value and is erased, in contrast to Make below, which gets a value that has no
    // items.
    ASSERT_TRUE(metadata.SetValue(ExifKeyOf("Exif.Image.Model"), nullptr));
    // Not written: a value without items, a tag flagged internal, the File and XMP families, an
    // IPTC dataset of a numeric type.
    ASSERT_TRUE(metadata.SetValue(ExifKeyOf("Exif.Image.Make"), new CKivVarAscii()));
    // AddEntry puts the entry in directly, so the collection holds what the save has to leave out.
    // The file has no maker note, and none may appear.
    metadata.AddEntry(ExifKeyOf("Exif.Photo.MakerNote"), new CKivVarUndefined(4, 1));
    ASSERT_TRUE(metadata.SetValueFromText(PathKey("/File/Main/FileName"), "other.jpg"));
    // The source has no XMP, so any XMP datum in the saved file could come only from this entry.
    metadata.AddEntry(CKivImage::XmpTagKey(1, "rights"), new CKivVarXmpText("free", 4));
    metadata.AddEntry(PathKey("/Iptc/Envelope/ARMIdentifier"), new CKivVarShort(1, 7));
    ASSERT_TRUE(metadata.SetValueFromText(IptcKeyOf("Iptc.Application2.City"), "Lyon"));

    const FileDatums after = SaveAndRead(*image);
    const std::vector<FileDatum> artist = after.Of("Exif.Image.Artist");
    ASSERT_EQ(artist.size(), 1u);
    // Someone has 7 characters; with the zero the count is 8, and the check below finds that zero
    // as the last byte.
    EXPECT_EQ(artist[0].count, 8);
    EXPECT_EQ(artist[0].bytes.back(), 0);
    EXPECT_TRUE(after.Of("Exif.Image.Model").empty());
    ASSERT_EQ(after.Of("Exif.Image.Make").size(), 1u);
    // An empty value is neither written nor taken as an erasure, so the file's own text remains.
    // Only a null value erases.
    EXPECT_EQ(after.Of("Exif.Image.Make")[0].text, "Maker");
    EXPECT_TRUE(after.Of("Exif.Photo.MakerNote").empty());
    EXPECT_TRUE(after.xmp.empty());
    // The collection's path and Exiv2's key name the same dataset differently: ARMIdentifier
    // there, ARMId here.
    EXPECT_TRUE(after.Of("Iptc.Envelope.ARMId").empty());
    EXPECT_EQ(after.Of("Iptc.Application2.City")[0].text, "Lyon");
}

TEST_F(KivImageSave, AnEntryWithoutAValueErasesOnlyTheFilesDatumOfItsPlace)
{
    // The file has no datum of the key: the first entry (no value) has nothing to erase, the
    // second is added, and must not be taken for the first's datum.
    struct Case
    {
        TagKey key;
        const char* exiv2Key;
        CKivPtr<CKivVar> value;
    };
    // One key is an Exif tag and the other a repeatable IPTC dataset, because the two kinds are
    // written into different containers and each must match entries to datums correctly.
    const Case cases[] = {
        {ExifKeyOf("Exif.Image.Artist"), "Exif.Image.Artist", new CKivVarAscii("Someone", 7)},
        {IptcKeyOf("Iptc.Application2.Keywords"), "Iptc.Application2.Keywords", new CKivVarAscii("alpha", 5)},
    };
    for (const Case& c : cases) {
        CKivPtr<CKivImage> image = OpenAndRead(WriteImage(
            "place.jpg", FixtureMetadata().exif("Exif.Image.Make", "Maker").iptc("Iptc.Application2.City", "Paris")));
        ASSERT_TRUE(image);
        CKivMetadata& metadata = *image->GetMetadata();
        // The order matters: the entry without a value comes first and the one with a value
        // second. If places were counted in the container while it is being filled, the first
        // entry would find the second's new datum and erase it, leaving none.
        metadata.AddEntry(c.key, nullptr);
        metadata.AddEntry(c.key, c.value);
        const FileDatums after = SaveAndRead(*image);
        const std::vector<FileDatum> saved = after.Of(c.exiv2Key);
        EXPECT_EQ(saved.size(), 1u) << c.exiv2Key;
        // The count above is a non-fatal check, so the list may be empty here, and taking its
        // first element would then be undefined.
        if (!saved.empty()) {
            EXPECT_EQ(saved[0].text, TextOfValue(*c.value)) << c.exiv2Key;
        }
    }
}

TEST_F(KivImageSave, ADatasetTheReaderSkipsIsNoEntrysPlace)
{
    // The empty second keyword is no entry: the second entry is the file's third keyword.
    struct Case
    {
        const char* name;
        CKivPtr<CKivVar> value; // the second entry's; null erases it
        std::vector<std::string> saved;
    };
    // The file's keywords are alpha, an empty one, beta and gamma; the entries are alpha, beta and
    // gamma. The second entry therefore belongs to the file's third dataset. Matching by plain
    // number would erase or overwrite the empty keyword and leave beta in place.
    const Case cases[] = {
        {"erased", nullptr, {"alpha", "", "gamma"}},
        {"edited", new CKivVarAscii("delta", 5), {"alpha", "", "delta", "gamma"}},
    };
    // Written once for both cases: a save goes to another file, so the source is the same for each
    // newly opened document.
    const std::string source = WriteImage("skipped.jpg", FixtureMetadata()
                                                             .iptc("Iptc.Application2.Keywords", "alpha")
                                                             .iptc("Iptc.Application2.Keywords", "")
                                                             .iptc("Iptc.Application2.Keywords", "beta")
                                                             .iptc("Iptc.Application2.Keywords", "gamma"));
    // Makes sure the empty keyword really is in the file; without it the entries and datasets
    // would match one to one and the test would show nothing.
    ASSERT_EQ(ReadFileDatums(source).Of("Iptc.Application2.Keywords").size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivPtr<CKivImage> image = OpenAndRead(source);
        ASSERT_TRUE(image);
        CKivMetadata& metadata = *image->GetMetadata();
        const TagKey keywords = IptcKeyOf("Iptc.Application2.Keywords");
        const POSITION second = metadata.Find(keywords, metadata.Find(keywords));
        ASSERT_NE(second, nullptr);
        // Shows that the reader passed over the empty keyword, which is the condition the expected
        // lists rest on.
        ASSERT_EQ(TextOfValue(*metadata.GetAt(second).GetValue()), "beta");
        metadata.GetAt(second).SetValue(c.value);
        std::vector<std::string> saved;
        for (const FileDatum& datum :
             SaveAndRead(*image, std::string(c.name) + ".jpg").Of("Iptc.Application2.Keywords"))
            saved.push_back(datum.text);
        EXPECT_EQ(saved, c.saved);
    }
}

TEST_F(KivImageSave, AKeptUnicodeCommentReachesABigEndianFileInItsByteOrder)
{
    // A little-endian file with a Unicode comment, and a big-endian file with an ASCII one.
    const std::string unicode =
        WriteImage("unicode.jpg", FixtureMetadata().exif("Exif.Photo.UserComment", "charset=Unicode Grüße"));
    const std::string bigEndian = m_dir.Path("motorola.jpg");
    {
        // The block ends the life of the Exiv2 image before the document opens the same file.
        KivTest::WriteFileBytes(bigEndian, KivTest::MakeJpeg(32, 32));
        auto file = Exiv2::ImageFactory::open(bigEndian);
        file->readMetadata();
        file->exifData()["Exif.Image.Make"] = std::string("Maker");
        file->exifData()["Exif.Photo.UserComment"] = std::string("charset=Ascii plain");
        file->setByteOrder(Exiv2::bigEndian);
        file->writeMetadata();
        // The file's byte order is checked after the write, because the test has a meaning only if
        // the target really is big-endian.
        ASSERT_EQ(file->byteOrder(), Exiv2::bigEndian);
    }
    CKivPtr<CKivImage> from = OpenAndRead(unicode);
    CKivPtr<CKivImage> to = OpenAndRead(bigEndian);
    ASSERT_TRUE(from && to);
    const TagKey comment = ExifKeyOf("Exif.Photo.UserComment");
    // The value comes from a document with the other byte order. A comment in UTF-16 has to be
    // turned round on the way: G is 47 00 in a little-endian file and 00 47 in a big-endian one,
    // and unturned it would read as the character U+4700.
    ASSERT_TRUE(to->GetMetadata()->SetValue(comment, from->GetMetadata()->GetValue(comment)));
    const FileDatums after = SaveAndRead(*to);
    ASSERT_EQ(after.Of("Exif.Photo.UserComment").size(), 1u);
    // Exiv2 decodes the comment in the saved file's byte order, so equal text shows that the code
    // units were written in that order.
    EXPECT_EQ(after.Of("Exif.Photo.UserComment")[0].text, "charset=Unicode Grüße");
}

TEST_F(KivImageSave, SavingOverTheDocumentsOwnFileIsRefusedAndLeavesItAsItWas)
{
    const std::string source = WriteStandardImage("own.jpg");
    // Kept to show that the two refused saves below did not touch a single byte.
    const Bytes original = KivTest::ReadFileBytes(source);
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    const HRESULT sharing = AtlHresultFromWin32(ERROR_SHARING_VIOLATION);
    EXPECT_EQ(image->Save(source.c_str()), sharing);
    // The same file under another spelling of its path. Comparing path texts would miss it, so the
    // refusal has to go by the file itself.
    EXPECT_EQ(image->Save((m_dir.Root() + "/./own.jpg").c_str()), sharing);
    EXPECT_EQ(KivTest::ReadFileBytes(source), original);
    // Only a regular file is ever replaced: a device stays what it is.
    EXPECT_EQ(image->Save("/dev/full"), AtlHresultFromWin32(ERROR_FILE_INVALID));
    struct stat info
    {};
    // A save that put a new file in the device's place would leave a regular file here, so the
    // type is looked at again after the refusal.
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(KivImageSave, ADocumentThatWasNeverReadKeepsTheFilesMetadata)
{
    const std::string source = WriteStandardImage("unread.jpg");
    const FileDatums before = ReadFileDatums(source);
    // Opened without reading its metadata, so the document has no collection and cannot know what
    // the file holds. The save has to fetch it, or the new file would lose everything.
    CKivPtr<CKivImage> image = OpenImageFile(source.c_str());
    ASSERT_TRUE(image);
    image->ClearMetadata(); // without a collection: nothing happens
    FileDatums after = SaveAndRead(*image);
    // Equal counts also show that nothing was added: the derived aperture and GPS defaults that a
    // read document gets are not written for one that was never read.
    EXPECT_EQ(after.exif.size(), before.exif.size());
    EXPECT_EQ(after.iptc.size(), before.iptc.size());
    EXPECT_EQ(after.xmp.size(), before.xmp.size());

    // Closed after a read and opened again: the new Exiv2 image has not read its file.
    image = OpenAndRead(source);
    ASSERT_TRUE(image);
    // Closing must also drop what the first read left behind. If the reopened document still
    // passed for read, dropping its collection would look like the removal of all its datums.
    image->Close();
    ASSERT_EQ(image->Open(source.c_str()), S_OK);
    // Without a ClearMetadata before it, giving up the collection means no erasure, so the counts
    // below must equal the file's.
    image->SetMetadata(nullptr);
    after = SaveAndRead(*image, "reopened.jpg");
    EXPECT_EQ(after.exif.size(), before.exif.size());
    EXPECT_EQ(after.iptc.size(), before.iptc.size());
    EXPECT_EQ(after.xmp.size(), before.xmp.size());
}

TEST_F(KivImageSave, ADocumentSavedAgainStartsFromTheFileNotFromTheLastSave)
{
    // A JPEG's segments are rebuilt from copies of the containers; a PNG from the Exiv2 image's
    // own, which the next save must read from the file again.
    struct Case
    {
        const char* name;
        Bytes image;
    };
    // The same metadata goes into both formats, so a difference between them can come only from
    // the way the image is rebuilt.
    const Case cases[] = {
        {"twice.jpg", KivTest::MakeJpeg(64, 48)},
        {"twice.png", KivTest::MakePng(64, 48)},
    };
    for (const Case& c : cases) {
        const std::string source = m_dir.Path(c.name);
        KivTest::WriteFileBytes(source, c.image);
        FixtureMetadata().exif("Exif.Image.Make", "Maker").applyTo(source);
        CKivPtr<CKivImage> image = OpenAndRead(source);
        ASSERT_TRUE(image) << c.name;
        CKivMetadata& metadata = *image->GetMetadata();
        ASSERT_TRUE(metadata.SetValueFromText(ExifKeyOf("Exif.Image.Artist"), "First"));
        // After this save the first Artist is in the new file but not in the source. The second
        // save tells whether it also stayed behind in the document's own containers.
        FileDatums after = SaveAndRead(*image, std::string("first-") + c.name);
        ASSERT_EQ(after.Of("Exif.Image.Artist").size(), 1u) << c.name;

        // Without its entry the file's datums go back as they are: the first save's Artist is
        // no datum of the file.
        metadata.RemoveAt(metadata.Find(ExifKeyOf("Exif.Image.Artist")));
        // Another key is edited, so the second save has something to write and its result can be
        // told from the first's.
        ASSERT_TRUE(metadata.SetValueFromText(ExifKeyOf("Exif.Image.Model"), "Second"));
        after = SaveAndRead(*image, std::string("second-") + c.name);
        // An Artist here would have come from the first save, since the entry is removed and the
        // source never had one.
        EXPECT_TRUE(after.Of("Exif.Image.Artist").empty()) << c.name;
        ASSERT_EQ(after.Of("Exif.Image.Model").size(), 1u) << c.name;
        EXPECT_EQ(after.Of("Exif.Image.Model")[0].text, "Second") << c.name;
        EXPECT_EQ(after.Of("Exif.Image.Make").size(), 1u) << c.name;
    }
}

TEST_F(KivImageSave, TheClearCommandsRoadWritesAFileWithoutMetadata)
{
    // A document read from its file, and one that was given a collection instead.
    for (const bool read : {true, false}) {
        const std::string source = WriteStandardImage("clear.jpg");
        // The second round opens the file without reading it and gives it an empty collection by
        // hand, because ClearMetadata does nothing for a document without one.
        CKivPtr<CKivImage> image = read ? OpenAndRead(source) : OpenImageFile(source.c_str());
        ASSERT_TRUE(image);
        if (!read)
            image->SetMetadata(CKivPtr<CKivMetadata>(new CKivMetadata()));
        // The order is needed: clearing comes while there is a collection, and giving the
        // collection up comes after. The wish to clear must outlive the collection, as
        // SetMetadata(nullptr) alone keeps the file's metadata.
        image->ClearMetadata();
        image->SetMetadata(nullptr);
        const FileDatums after = SaveAndRead(*image);
        EXPECT_TRUE(after.exif.empty()) << read;
        EXPECT_TRUE(after.iptc.empty()) << read;
        EXPECT_TRUE(after.xmp.empty()) << read;
        EXPECT_FALSE(after.hasThumbnail) << read;
    }
}

TEST_F(KivImageSave, TheFocalLengthIn35mmIsTheFocalLengthTimesTheFactor)
{
    struct Case
    {
        const char* focalLength; // null: none
        double factor;
        bool expected;
        const char* expectedText;
    };
    // 50 * 1.6 gives 80. A factor of 0, a missing focal length and the fraction 50/0 give nothing
    // to store, and 50000 * 2 is above 65535, so each of these answers false and leaves no entry.
    const Case cases[] = {
        {"50/1", 1.6, true, "80"},      {"50/1", 0.0, false, "<none>"},    {nullptr, 1.6, false, "<none>"},
        {"50/0", 1.6, false, "<none>"}, {"50000/1", 2.0, false, "<none>"}, // 100000 does not fit the tag's 16 bits
    };
    for (const Case& c : cases) {
        FixtureMetadata fixture;
        fixture.exif("Exif.Image.Make", "Maker");
        if (c.focalLength != nullptr)
            fixture.exif("Exif.Photo.FocalLength", c.focalLength);
        CKivPtr<CKivImage> image = OpenAndRead(WriteImage("focal.jpg", fixture));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->SetFocalLengthIn35mm(c.factor), c.expected) << c.factor;
        // The collection is checked beside the return value, so a refused call must not leave an
        // entry, not even an empty one.
        EXPECT_EQ(ImageTest::TextOf(*image->GetMetadata(), ExifKeyOf("Exif.Photo.FocalLengthIn35mmFilm")),
                  c.expectedText);
    }
    // A document that was not read has no collection to take the focal length from, so the call
    // answers false even with a usable factor.
    CKivPtr<CKivImage> unread = OpenImageFile(WriteImage("focal.jpg", FixtureMetadata()).c_str());
    ASSERT_TRUE(unread);
    EXPECT_FALSE(unread->SetFocalLengthIn35mm(1.6));
}

TEST_F(KivImageSave, TheConversionsRebuildOneContainerFromAnother)
{
    CKivPtr<CKivImage> image = OpenAndRead(WriteStandardImage("convert.jpg"));
    ASSERT_TRUE(image);
    // The number of entries is compared after the conversions: they work on the containers that
    // will be saved, while the collection stays as it was read.
    const int entries = image->GetMetadata()->GetCount(0);
    // The order matters. IPTC is built from the file's XMP first, as the next call replaces that
    // XMP with one built from the Exif data.
    image->CopyXmpToIptc();
    image->CopyExifToXmp();
    EXPECT_EQ(image->GetMetadata()->GetCount(0), entries);
    const FileDatums after = SaveAndRead(*image);
    // No entry was changed, so these results show that the save writes the rebuilt containers and
    // does not fall back on the file's own.
    ASSERT_EQ(after.Of("Xmp.tiff.Make").size(), 1u);
    EXPECT_EQ(after.Of("Xmp.tiff.Make")[0].text, "Fixture Optics");
    EXPECT_TRUE(after.Of("Xmp.dc.title").empty()); // the old XMP is dropped, not merged
    EXPECT_FALSE(after.Of("Iptc.Application2.Keywords").empty());
}

TEST_F(KivImageSave, AJpegKeepsItsCommentIccProfileByteOrderAndScan)
{
    // Only the segments before the scan are rebuilt; what Exiv2 keeps of the file beside the
    // containers must still reach the new file.
    const std::string source = m_dir.Path("kept.jpg");
    // The picture needs some detail, so that its scan is long enough for the comparison at the end
    // to mean something.
    KivTest::WriteFileBytes(source, KivTest::MakeJpeg(64, 48, KivTest::Pattern::Checker));
    Bytes icc(600);
    for (size_t i = 0; i < icc.size(); ++i)
        icc[i] = uint8_t(i * 7);
    // A profile's first four bytes give its size, as a reader checks.
    icc[0] = 0;
    icc[1] = 0;
    // The size is stored with the high byte first: 600 is 0x0258, so these two bytes are 0x02 and
    // 0x58 and the two before them are 0.
    icc[2] = uint8_t(icc.size() >> 8);
    icc[3] = uint8_t(icc.size());
    {
        auto file = Exiv2::ImageFactory::open(source);
        file->readMetadata();
        file->exifData()["Exif.Image.Make"] = std::string("Maker");
        file->setByteOrder(Exiv2::bigEndian);
        file->setComment("a comment");
        Exiv2::DataBuf profile(icc.data(), static_cast<long>(icc.size()));
        // The false switches off Exiv2's own test of the profile, whose content is just a number
        // pattern apart from its size field.
        file->setIccProfile(profile, false);
        file->writeMetadata();
    }
    // Walks the segments from behind the two-byte start marker. A segment has a two-byte marker
    // and a big-endian length that counts its own two bytes but not the marker, so a length of 16
    // moves on by 18. From the start-of-scan marker (0xDA) everything to the end of the file is
    // returned; without one, nothing.
    const auto scanOf = [](const Bytes& jpeg) {
        for (size_t at = 2; at + 4 <= jpeg.size(); at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3])) {
            if (jpeg[at + 1] == 0xDA)
                return Bytes(jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
        }
        return Bytes();
    };
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    // The edit makes the Exif segment grow, so the segments before the scan really are rebuilt
    // with other sizes.
    ASSERT_TRUE(image->GetMetadata()->SetValueFromText(ExifKeyOf("Exif.Image.Artist"), "Someone"));
    const FileDatums after = SaveAndRead(*image);
    EXPECT_EQ(after.Of("Exif.Image.Artist").size(), 1u);

    // Comment, byte order and profile are no datums of the three containers, so the saved file is
    // opened with Exiv2 itself to see them.
    auto saved = Exiv2::ImageFactory::open(m_dir.Path("out.jpg"));
    saved->readMetadata();
    EXPECT_EQ(saved->comment(), "a comment");
    EXPECT_EQ(saved->byteOrder(), Exiv2::bigEndian);
    ASSERT_TRUE(saved->iccProfileDefined());
    EXPECT_EQ(Bytes(saved->iccProfile()->pData_, saved->iccProfile()->pData_ + saved->iccProfile()->size_), icc);
    const Bytes scan = scanOf(KivTest::ReadFileBytes(source));
    // An empty result for both files would also compare as equal, so the source's scan must have
    // some length first.
    ASSERT_GT(scan.size(), 100u);
    EXPECT_EQ(scanOf(KivTest::ReadFileBytes(m_dir.Path("out.jpg"))), scan);
    // An empty text means that no difference was found between the two pictures.
    EXPECT_EQ(KivTest::ComparePictures(source, m_dir.Path("out.jpg")), "");
}

// ---- A save that fails leaves the target as it was

// The standard fixture cut after its Exif segment: Exiv2 reads the metadata, but finds no image
// to write it back into.
Bytes JpegCutAfterExif(const std::string& standard)
{
    // Walks the segments to the first one marked 0xE1, stepping by each length, and cuts the file
    // at that segment's end. What follows, including the picture data, is gone.
    Bytes jpeg = KivTest::ReadFileBytes(standard);
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xE1)
        at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3]);
    // A non-fatal check, since the function returns a value and a fatal one needs a void function.
    EXPECT_LT(at + 4, jpeg.size()) << "no Exif segment";
    // The segment ends 2 bytes of marker plus its length after its start. The smaller of this and
    // the file's size is taken, so a length that runs past the end cannot make resize add bytes.
    jpeg.resize(std::min(jpeg.size(), at + 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3])));
    return jpeg;
}

// The names of the folder's files that a save makes for itself.
std::vector<std::string> TempFilesIn(const std::string& folder)
{
    // The save's own temporary files are told by the prefix KIV, so a test file must not be named
    // so. A folder that cannot be opened gives an empty list.
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::strncmp(entry->d_name, "KIV", 3) == 0)
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

// Adds the check that a failed save leaves no trace. Both ways of saving, by name and into a
// temporary file of the caller, go through it with the same document, so a failure must also leave
// the document fit for the next attempt.
class KivImageSaveFailure : public KivImageSave
{
protected:
    // Saves image to target, absent or holding other bytes first, and into target as the
    // caller's empty temporary file, with files limited to limit bytes meanwhile, and checks that
    // the failure leaves the target as it was (the temporary file empty) and no temporary file of
    // the save's own.
    void ExpectNothingWritten(CKivImage& image, const std::string& target, HRESULT expected, const std::string& what,
                              rlim_t limit = RLIM_INFINITY)
    {
        const Bytes old = {'o', 'l', 'd'};
        enum class Target { Absent, Existing, CallersTempFile };
        for (const Target kind : {Target::Absent, Target::Existing, Target::CallersTempFile}) {
            // The number in the message follows the enumeration: 0 absent, 1 existing, 2 the
            // caller's temporary file.
            const std::string how = what + ", target " + std::to_string(static_cast<int>(kind));
            ::unlink(target.c_str());
            if (kind == Target::Existing)
                KivTest::WriteFileBytes(target, old);
            if (kind == Target::CallersTempFile)
                KivTest::WriteFileBytes(target, {});
            {
                // The limit is lowered after the target has been prepared and the guard ends
                // before the checks, so just the save runs under it and the test's own writing is
                // not stopped.
                ScopedFileSizeLimit disk;
                if (limit != RLIM_INFINITY) {
                    ASSERT_TRUE(disk.Lower(limit));
                }
                const HRESULT hr = kind == Target::CallersTempFile ? image.SaveIntoTempFile(target.c_str())
                                                                   : image.Save(target.c_str());
                EXPECT_EQ(hr, expected) << how;
            }
            if (kind == Target::Absent) {
                // The size -1 tells that no file was made; an empty file left behind would give 0
                // and fail.
                EXPECT_EQ(FileSize(target), -1) << how;
            } else {
                EXPECT_EQ(KivTest::ReadFileBytes(target), kind == Target::Existing ? old : Bytes()) << how;
            }
            // The folder is what stands before the target's last slash. It is looked through after
            // each kind of target, so a leftover is reported with the attempt that made it.
            EXPECT_TRUE(TempFilesIn(target.substr(0, target.rfind('/'))).empty()) << how;
        }
    }
};

TEST_F(KivImageSaveFailure, ARefusedSaveWritesNothingAndSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<Bytes(const std::string& standard)> bytes;
        HRESULT expected;
        const char* failure; // the start of GetSaveFailure
    };
    // The rows fail at different stages: the rebuilt image is refused by the comparison with the
    // file, the format is refused as not writable, and Exiv2 throws while it rewrites a file that
    // ends after its metadata. All must end with an untouched target and a reason.
    const Case cases[] = {
        {"refused by the check", [](const std::string&) { return KivTest::MakeJpegWithClashingXmpPrefixes(); },
         KIV_E_WRITE_FAILED, "Xmp.ms.Rating would be lost"},
        {"format not writable", [](const std::string&) { return KivTest::MakeBmp(8, 8); }, KIV_E_WRITE_NOT_SUPPORTED,
         "BMP images cannot be written"},
        {"Exiv2 exception", JpegCutAfterExif, KIV_E_WRITE_FAILED, "Exiv2 cannot rewrite the file: "},
    };
    const std::string standard = WriteStandardImage("standard.jpg");
    for (const Case& c : cases) {
        // The extension .img belongs to none of the formats, so the image type has to come from
        // the content.
        const std::string source = m_dir.Path(std::string(c.name) + ".img");
        KivTest::WriteFileBytes(source, c.bytes(standard));
        CKivPtr<CKivImage> image = OpenAndRead(source);
        ASSERT_TRUE(image) << c.name;
        ASSERT_TRUE(image->GetMetadata()->SetValueFromText(ExifKeyOf("Exif.Image.Artist"), "Someone"));
        ExpectNothingWritten(*image, m_dir.Path("target.jpg"), c.expected, c.name);
        // Only the beginning is compared, because a message of Exiv2's own can follow it.
        EXPECT_EQ(image->GetSaveFailure().rfind(c.failure, 0), 0u) << c.name << ": " << image->GetSaveFailure();
    }
}

TEST_F(KivImageSaveFailure, AValueTheFileCannotHoldIsNeverTakenForWritten)
{
    enum class Format { Jpeg, Png, Tiff };
    struct Case
    {
        const char* name;
        Format format;
        const char* key;
        // The text is made of this many letters z, which are counted again in the saved datum.
        size_t length; // of the text set, 0: the datum is erased
        HRESULT expected;
        const char* failure; // the start of GetSaveFailure
    };
    const char* const tooLarge = " could not be written: the Exif data would exceed 64 KB";
    // A JPEG segment's length field has 16 bits, so 70000 characters cannot fit into the one Exif
    // segment, while 62000 leave room for the other datums. A long IPTC text can be divided among
    // several segments, and a TIFF holds its tags without such a limit. The last row erases a tag
    // that describes the picture itself, which must be reported as not erased.
    const Case cases[] = {
        {"Exif too large for a JPEG", Format::Jpeg, "Exif.Photo.UserComment", 70000, KIV_E_WRITE_FAILED,
         "Exif.Photo.UserComment"},
        {"Exif too large for a PNG", Format::Png, "Exif.Image.ImageDescription", 70000, KIV_E_WRITE_FAILED,
         "Exif.Image.ImageDescription"},
        {"Exif near the limit of a JPEG", Format::Jpeg, "Exif.Photo.UserComment", 62000, S_OK, ""},
        {"Exif of a TIFF, which has no such limit", Format::Tiff, "Exif.Photo.UserComment", 70000, S_OK, ""},
        {"IPTC spread over segments of a JPEG", Format::Jpeg, "Iptc.Application2.Caption", 70000, S_OK, ""},
        {"IPTC too large for Exiv2 to read back from a PNG", Format::Png, "Iptc.Application2.Caption", 70000,
         KIV_E_WRITE_FAILED, "the rebuilt image does not read: "},
        {"IPTC of a TIFF, held in an Exif tag", Format::Tiff, "Iptc.Application2.Caption", 2000, S_OK, ""},
        {"an image tag of a TIFF erased", Format::Tiff, "Exif.Image.ImageWidth", 0, KIV_E_WRITE_FAILED,
         "Exif.Image.ImageWidth could not be erased"},
    };
    for (const Case& c : cases) {
        const std::string source = m_dir.Path("source.img");
        KivTest::WriteFileBytes(source, c.format == Format::Jpeg  ? KivTest::MakeJpeg(64, 48)
                                        : c.format == Format::Png ? KivTest::MakePng(64, 48)
                                                                  : KivTest::MakeTiff(64, 48));
        KivTest::StandardFixtureMetadata().applyTo(source);
        CKivPtr<CKivImage> image = OpenAndRead(source);
        ASSERT_TRUE(image) << c.name;
        // The key's prefix decides which lookup turns Exiv2's name into the collection's key.
        const bool iptc = std::strncmp(c.key, "Iptc.", 5) == 0;
        const TagKey key = iptc ? IptcKeyOf(c.key) : ExifKeyOf(c.key);
        if (c.length == 0) {
            ASSERT_TRUE(image->GetMetadata()->SetValue(key, nullptr)) << c.name;
        } else {
            ASSERT_TRUE(image->GetMetadata()->SetValueFromText(key, std::string(c.length, 'z').c_str())) << c.name;
        }
        const std::string target = m_dir.Path("target.img");
        if (FAILED(c.expected)) {
            ExpectNothingWritten(*image, target, c.expected, c.name);
            // A row whose text has no space gives only the datum's key, and the common ending
            // about 64 KB is put behind it. Rows with a space in their text already hold the whole
            // beginning of the message.
            const std::string failure =
                std::string(c.failure) + (std::strchr(c.failure, ' ') == nullptr ? tooLarge : "");
            EXPECT_EQ(image->GetSaveFailure().rfind(failure, 0), 0u) << c.name << ": " << image->GetSaveFailure();
            continue;
        }
        EXPECT_EQ(image->Save(target.c_str()), c.expected) << c.name << ": " << image->GetSaveFailure();
        const std::vector<FileDatum> saved = ReadFileDatums(target).Of(c.key);
        ASSERT_EQ(saved.size(), 1u) << c.name;
        // The letters are counted instead of comparing lengths, because a comment has a character
        // set prefix and an ASCII text a terminating zero. 70000 letters in must be 70000 letters
        // out, so a shortened value is noticed.
        EXPECT_EQ(size_t(std::count(saved[0].bytes.begin(), saved[0].bytes.end(), 'z')), c.length) << c.name;
    }
}

TEST_F(KivImageSaveFailure, AWriteStoppedByAFullDiskWritesNothing)
{
    CKivPtr<CKivImage> image = OpenAndRead(WriteStandardImage("standard.jpg"));
    ASSERT_TRUE(image);
    // Saved without a limit first, to learn the size of the result. The limits below are taken
    // from it, which relies on the same document giving the same bytes each time.
    const std::string whole = m_dir.Path("whole.jpg");
    ASSERT_EQ(image->Save(whole.c_str()), S_OK);
    const long size = FileSize(whole);
    // Keeps the limits in rising order and inside the file: 20 lies before the half, and the half
    // before the last byte.
    ASSERT_GT(size, 100);
    // At the first byte, in the header, half way, one byte short of the end.
    for (const long limit : {0L, 20L, size / 2, size - 1})
        ExpectNothingWritten(*image, m_dir.Path("target.jpg"), AtlHresultFromWin32(ERROR_FILE_TOO_LARGE),
                             "limit " + std::to_string(limit), static_cast<rlim_t>(limit));
    // The whole size fits.
    {
        ScopedFileSizeLimit disk;
        // The limit equals the file's size, the smallest one that still lets the save succeed; one
        // byte less is the last failing case above.
        ASSERT_TRUE(disk.Lower(static_cast<rlim_t>(size)));
        EXPECT_EQ(image->Save(m_dir.Path("fits.jpg").c_str()), S_OK);
    }
    // Equal bytes show both that the file is complete and that the failed attempts before it left
    // nothing behind in the document.
    EXPECT_EQ(KivTest::ReadFileBytes(m_dir.Path("fits.jpg")), KivTest::ReadFileBytes(whole));
}

TEST_F(KivImageSaveFailure, AFolderWithoutWritePermissionGetsNothing)
{
    const std::string source = WriteStandardImage("standard.jpg");
    const std::string folder = m_dir.Path("locked");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string existing = folder + "/existing.jpg";
    // The file has to be made before the folder loses its write permission.
    KivTest::WriteFileBytes(existing, {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    // Tries to replace an existing file and to make a new one. Both need a new name in the folder,
    // so both must be denied, whatever the permissions of the existing file itself are.
    const auto saveBoth = [&]() {
        const HRESULT denied = AtlHresultFromWin32(ERROR_ACCESS_DENIED);
        return image->Save(existing.c_str()) == denied && image->Save((folder + "/new.jpg").c_str()) == denied;
    };
    bool refused = false;
    if (::geteuid() != 0) {
        refused = saveBoth();
    } else {
        // The superuser writes into any folder: the save runs in a child that is an ordinary user.
        ASSERT_EQ(::chmod(m_dir.Root().c_str(), 0755), 0);
        // The child works on its own copy of the opened document and can report only through its
        // exit status, so it uses no test checks and leaves at once: 0 when both saves were
        // denied, 1 otherwise.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is given up before the user, since the right to change the group goes with
            // the superuser's identity. If either step fails the child answers 1, so a save with
            // full rights is not taken for a refusal.
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped && saveBoth() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that was ended by a signal did not exit normally and counts as not refused.
        refused = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::chmod(folder.c_str(), 0755);
    // The folder's permission bits are put back before the checks, so its files can be removed
    // again whatever the result is.
    EXPECT_TRUE(refused);
    EXPECT_EQ(KivTest::ReadFileBytes(existing), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(FileSize(folder + "/new.jpg"), -1);
    EXPECT_TRUE(TempFilesIn(folder).empty());
}

// A target that cannot be opened for writing gets the answer of opening it for writing, and
// nothing is made at it or in its folder.
TEST_F(KivImageSave, ATargetThatCannotBeWrittenIsAnsweredAsOpeningItForWriting)
{
    const std::string source = WriteStandardImage("standard.jpg");
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    const std::string folder = m_dir.Path("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // A missing folder, a file used as a folder and an empty path all answer that the path was not
    // found. An existing folder given as the target answers access denied, with or without a slash
    // at its end.
    const struct
    {
        std::string path;
        HRESULT result;
    } cases[] = {
        {m_dir.Path("none/out.jpg"), AtlHresultFromWin32(ERROR_PATH_NOT_FOUND)},
        {source + "/out.jpg", AtlHresultFromWin32(ERROR_PATH_NOT_FOUND)}, // a file as a folder
        {folder, AtlHresultFromWin32(ERROR_ACCESS_DENIED)},
        {folder + "/", AtlHresultFromWin32(ERROR_ACCESS_DENIED)},
        {"", AtlHresultFromWin32(ERROR_PATH_NOT_FOUND)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(image->Save(c.path.c_str()), c.result);
    }
    // The missing folder must not have been created on the way to the refusal.
    EXPECT_EQ(FileSize(m_dir.Path("none")), -1);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
    EXPECT_TRUE(TempFilesIn(folder).empty());
    // The same document is saved once more to a proper target: the refusals must not have used up
    // or damaged its state.
    EXPECT_EQ(image->Save(m_dir.Path("out.jpg").c_str()), S_OK);
}

TEST_F(KivImageSave, TheSavedFileTakesThePlaceOfTheTargetWithItsPermissionBits)
{
    CKivPtr<CKivImage> image = OpenAndRead(WriteStandardImage("standard.jpg"));
    ASSERT_TRUE(image);
    const std::string whole = m_dir.Path("whole.jpg");
    ASSERT_EQ(image->Save(whole.c_str()), S_OK);
    const Bytes saved = KivTest::ReadFileBytes(whole);
    // Looks at the path itself and not at what a link points to, so a link that was replaced by a
    // file would be noticed. A missing path gives 0.
    const auto modeOf = [](const std::string& path) {
        struct stat info
        {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : mode_t(0);
    };

    // A new file gets the bits of any file made now.
    const mode_t umaskBefore = ::umask(027);
    const std::string fresh = m_dir.Path("fresh.jpg");
    EXPECT_EQ(image->Save(fresh.c_str()), S_OK);
    ::umask(umaskBefore);
    EXPECT_EQ(modeOf(fresh) & 0777, 0640u);
    EXPECT_EQ(KivTest::ReadFileBytes(fresh), saved);

    // An existing file keeps its bits; a read-only one is refused, as its writing would be.
    const std::string existing = m_dir.Path("existing.jpg");
    KivTest::WriteFileBytes(existing, {'o', 'l', 'd'});
    // 0604 is not what a new file would get under the common mask 022, which is 0644, so bits that
    // were kept can be told from bits newly given.
    ASSERT_EQ(::chmod(existing.c_str(), 0604), 0);
    EXPECT_EQ(image->Save(existing.c_str()), S_OK);
    EXPECT_EQ(modeOf(existing) & 0777, 0604u);
    EXPECT_EQ(KivTest::ReadFileBytes(existing), saved);
    ASSERT_EQ(::chmod(existing.c_str(), 0444), 0);
    EXPECT_EQ(image->Save(existing.c_str()), AtlHresultFromWin32(ERROR_ACCESS_DENIED));

    // A symbolic link: the file it points to is replaced, the link stays.
    const std::string pointed = m_dir.Path("pointed.jpg");
    KivTest::WriteFileBytes(pointed, {'o', 'l', 'd'});
    const std::string link = m_dir.Path("link.jpg");
    // The link's text is relative and counts from the link's own folder, so the save has to
    // resolve it from there and not from the current directory.
    ASSERT_EQ(::symlink("pointed.jpg", link.c_str()), 0);
    EXPECT_EQ(image->Save(link.c_str()), S_OK);
    EXPECT_TRUE(S_ISLNK(modeOf(link)));
    // The new content is at the end of the link, while the check above finds the link still a
    // link.
    EXPECT_EQ(KivTest::ReadFileBytes(pointed), saved);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

TEST_F(KivImageSave, TheCallersTempFileTakesTheRebuiltImageStraight)
{
    CKivPtr<CKivImage> image = OpenAndRead(WriteStandardImage("standard.jpg"));
    ASSERT_TRUE(image);
    const std::string whole = m_dir.Path("whole.jpg");
    ASSERT_EQ(image->Save(whole.c_str()), S_OK);
    // Returns the details of the path itself, not of a link's target. A failure is noted without
    // stopping, and the zeroed structure is then returned.
    const auto statOf = [](const std::string& path) {
        struct stat info
        {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    };

    // Written in place: the same file, its bits kept, and no file of the save's own beside it.
    const std::string temp = m_dir.Path("caller.tmp");
    KivTest::WriteFileBytes(temp, {});
    ASSERT_EQ(::chmod(temp.c_str(), 0640), 0);
    // The inode number identifies the file behind the name. A save that wrote beside it and
    // renamed would leave the same name and content but another number.
    const ino_t inode = statOf(temp).st_ino;
    ASSERT_EQ(image->SaveIntoTempFile(temp.c_str()), S_OK);
    // Both ways of saving must give the same bytes; they differ just in how these reach the disk.
    EXPECT_EQ(KivTest::ReadFileBytes(temp), KivTest::ReadFileBytes(whole));
    EXPECT_EQ(statOf(temp).st_ino, inode);
    EXPECT_EQ(statOf(temp).st_mode & 0777, 0640u);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());

    // Only a regular file is written so; a link is neither followed nor replaced.
    const std::string pointed = m_dir.Path("pointed.tmp");
    KivTest::WriteFileBytes(pointed, {});
    const std::string link = m_dir.Path("link.tmp");
    ASSERT_EQ(::symlink("pointed.tmp", link.c_str()), 0);
    EXPECT_EQ(image->SaveIntoTempFile(link.c_str()), AtlHresultFromWin32(ERROR_FILE_INVALID));
    EXPECT_TRUE(S_ISLNK(statOf(link).st_mode));
    // The file behind the link must still be empty, which shows that the link was not followed
    // before the refusal.
    EXPECT_EQ(FileSize(pointed), 0);
    // The caller has to provide the file: a missing one is an error and is not created.
    EXPECT_TRUE(FAILED(image->SaveIntoTempFile(m_dir.Path("missing.tmp").c_str())));
    EXPECT_EQ(FileSize(m_dir.Path("missing.tmp")), -1);
}

// ---- The check of the rebuilt image

// An image in memory holding exif, as Exiv2 writes it into a small JPEG.
Bytes ImageWith(const Exiv2::ExifData& exif)
{
    // The JPEG bytes are declared before the image because Exiv2 reads a memory image from the
    // caller's buffer, which therefore has to outlive it.
    const Bytes jpeg = KivTest::MakeJpeg(16, 16);
    auto image = Exiv2::ImageFactory::open(jpeg.data(), static_cast<long>(jpeg.size()));
    image->setExifData(exif);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    // The pointer leads into memory owned by the image, so the bytes are copied out before the
    // image goes at the end of the function.
    const Exiv2::byte* data = io.mmap(false);
    return Bytes(data, data + io.size());
}

TEST(KivImageVerify, ARebuildMustHoldWhatTheSaveWroteAndKeepEveryDatumItDidNotMeanToChange)
{
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = std::string("Maker");
    exif["Exif.Image.Model"] = std::string("Model");
    exif["Exif.Thumbnail.Orientation"] = uint16_t(1);
    // The containers as they were before the save, the measure for every datum that the save did
    // not mean to change.
    Exiv2Containers before;
    before.exif = exif;

    using Change = void (*)(Exiv2::ExifData & exif, Exiv2SaveChanges & changes);
    struct Case
    {
        const char* name;
        Change applied;                         // what the save applied (and meant, by changes)
        void (*rebuilt)(Exiv2::ExifData& exif); // what the rebuild holds of it; null: all of it
        const char* problem;                    // the first line, "" for none
    };
    // Changes the datum and also enters its key among the intended changes. The row that changes
    // Make without entering the key must be reported instead.
    const Change setMake = [](Exiv2::ExifData& e, Exiv2SaveChanges& c) {
        e["Exif.Image.Make"] = std::string("Other");
        c.exifKeys.insert("Exif.Image.Make");
    };
    const Change eraseModel = [](Exiv2::ExifData& e, Exiv2SaveChanges& c) {
        e.erase(e.findKey(Exiv2::ExifKey("Exif.Image.Model")));
        c.exifKeys.insert("Exif.Image.Model");
    };
    // The rows part two questions. A difference from the old data that no change record covers is
    // a datum lost or changed. A key in the record must instead hold what the save applied, else
    // it could not be written or erased. Added datums are no problem, and a value of 1 stored as
    // 32 bits in place of 16 counts as changed.
    const Case cases[] = {
        {"nothing changed", [](Exiv2::ExifData&, Exiv2SaveChanges&) {}, nullptr, ""},
        {"a datum lost",
         [](Exiv2::ExifData& e, Exiv2SaveChanges&) { e.erase(e.findKey(Exiv2::ExifKey("Exif.Image.Model"))); }, nullptr,
         "Exif.Image.Model would be lost"},
        {"a datum changed", [](Exiv2::ExifData& e, Exiv2SaveChanges&) { e["Exif.Image.Make"] = std::string("Other"); },
         nullptr, "Exif.Image.Make would change"},
        {"a changed datum the save meant", setMake, nullptr, ""},
        {"the thumbnail changed",
         [](Exiv2::ExifData& e, Exiv2SaveChanges& c) {
             // The thumbnail's datums are excused together by one flag instead of by their keys.
             // The same erasure without the flag is reported as lost in a later row.
             e.erase(e.findKey(Exiv2::ExifKey("Exif.Thumbnail.Orientation")));
             c.thumbnailChanged = true;
         },
         nullptr, ""},
        {"the thumbnail lost unmeant",
         [](Exiv2::ExifData& e, Exiv2SaveChanges&) {
             e.erase(e.findKey(Exiv2::ExifKey("Exif.Thumbnail.Orientation")));
         },
         nullptr, "Exif.Thumbnail.Orientation would be lost"},
        {"a datum added", [](Exiv2::ExifData& e, Exiv2SaveChanges&) { e["Exif.Image.Artist"] = std::string("A"); },
         nullptr, ""},
        {"a datum of the same value in another type", [](Exiv2::ExifData&, Exiv2SaveChanges&) {},
         [](Exiv2::ExifData& e) { e["Exif.Thumbnail.Orientation"] = uint32_t(1); },
         "Exif.Thumbnail.Orientation would change"},
        {"a written datum left out", setMake,
         [](Exiv2::ExifData& e) { e.erase(e.findKey(Exiv2::ExifKey("Exif.Image.Make"))); },
         "Exif.Image.Make could not be written"},
        {"a written datum read back otherwise", setMake,
         [](Exiv2::ExifData& e) { e["Exif.Image.Make"] = std::string("Third"); },
         "Exif.Image.Make could not be written"},
        {"a written datum left out before an unmeant loss", setMake,
         [](Exiv2::ExifData& e) {
             e.erase(e.findKey(Exiv2::ExifKey("Exif.Thumbnail.Orientation")));
             e.erase(e.findKey(Exiv2::ExifKey("Exif.Image.Make")));
         },
         "Exif.Image.Make could not be written"},
        {"an erased datum gone", eraseModel, nullptr, ""},
        {"an erased datum kept", eraseModel, [](Exiv2::ExifData& e) { e["Exif.Image.Model"] = std::string("Model"); },
         "Exif.Image.Model could not be erased"},
    };
    for (const Case& c : cases) {
        // The stages follow each other: the file's data is copied, the save's change applied, that
        // state recorded as what was written, and a copy of it damaged to stand for the rebuild.
        // Each case starts from the same untouched data.
        Exiv2::ExifData applied = exif;
        Exiv2SaveChanges changes;
        c.applied(applied, changes);
        // The record holds a pointer, so the applied data must live until the check has run, and
        // it must not be altered by the damage done to the rebuilt copy.
        changes.exifWritten = &applied;
        Exiv2::ExifData rebuilt = applied;
        if (c.rebuilt != nullptr)
            c.rebuilt(rebuilt);
        const Bytes bytes = ImageWith(rebuilt);
        std::vector<std::string> problems;
        // The answer and the list must agree: true exactly where the row expects no problem.
        EXPECT_EQ(VerifyRebuiltImage(before, bytes.data(), static_cast<long>(bytes.size()), changes, problems),
                  *c.problem == '\0')
            << c.name;
        EXPECT_EQ(problems.empty() ? std::string() : problems.front(), c.problem) << c.name;
    }
    std::vector<std::string> problems;
    // Four bytes that are no image at all: the check must answer false with a single reason
    // instead of letting an exception out.
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(VerifyRebuiltImage(before, junk, sizeof junk, Exiv2SaveChanges(), problems));
    EXPECT_EQ(problems.size(), 1u);
}

// Each key that differs has its line, in the order of the keys' texts (not of the file's
// directories: the GPS directory comes after IFD0 in the file, GPSInfo before Image in the text).
TEST(KivImageVerify, EveryDatumThatDiffersIsNamedInTheOrderOfTheKeys)
{
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = std::string("Maker");
    exif["Exif.Image.Model"] = std::string("Model");
    exif["Exif.GPSInfo.GPSMapDatum"] = std::string("WGS-84");
    exif["Exif.Thumbnail.Orientation"] = uint16_t(1);
    Exiv2Containers before;
    before.exif = exif;
    // One datum is changed and two are dropped, in another order than the expected lines, with an
    // empty record of changes, so all three differences are unmeant.
    Exiv2::ExifData rebuilt = exif;
    rebuilt.erase(rebuilt.findKey(Exiv2::ExifKey("Exif.Thumbnail.Orientation")));
    rebuilt.erase(rebuilt.findKey(Exiv2::ExifKey("Exif.Image.Make")));
    rebuilt["Exif.GPSInfo.GPSMapDatum"] = std::string("Tokyo");
    const Bytes bytes = ImageWith(rebuilt);
    std::vector<std::string> problems;
    EXPECT_FALSE(
        VerifyRebuiltImage(before, bytes.data(), static_cast<long>(bytes.size()), Exiv2SaveChanges(), problems));
    // The whole list is compared, so a missing, repeated or misplaced line fails as well.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"Exif.GPSInfo.GPSMapDatum would change", "Exif.Image.Make would be lost",
                                        "Exif.Thumbnail.Orientation would be lost"}));
}

TEST(KivImageVerify, AnXmpPacketThatTheSaveKeepsMustReadBackByteForByte)
{
    // The packet gives dc:format twice in one description, which XMP does not allow for a simple
    // property. It cannot be judged by decoded XMP datums, so its text is all there is to compare.
    const std::string undecodable =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>a</dc:format>"
        "<dc:format>b</dc:format></rdf:Description></rdf:RDF></x:xmpmeta>";
    const auto imageWithPacket = [](const std::string& packet) {
        const Bytes jpeg = KivTest::MakeJpeg(16, 16);
        auto image = Exiv2::ImageFactory::open(jpeg.data(), static_cast<long>(jpeg.size()));
        image->xmpPacket() = packet;
        // Makes Exiv2 write the packet's text as it stands instead of building a new packet from
        // its XMP container.
        image->writeXmpFromPacket(true);
        image->writeMetadata();
        const Exiv2::byte* data = image->io().mmap(false);
        return Bytes(data, data + image->io().size());
    };
    Exiv2SaveChanges changes;
    // Names the packet that has to come through unchanged. The pointer refers to the text above,
    // which lives to the end of the test.
    changes.keptXmpPacket = &undecodable;
    // The last row adds one space at the end: a packet that says the same but is not equal byte
    // for byte already counts as changed.
    const struct
    {
        const char* name;
        std::string rebuiltPacket;
        const char* problem;
    } cases[] = {
        {"kept", undecodable, ""},
        {"left out", "", "the XMP packet would be lost"},
        {"written anew", undecodable + " ", "the XMP packet would change"},
    };
    for (const auto& c : cases) {
        const Bytes bytes = imageWithPacket(c.rebuiltPacket);
        std::vector<std::string> problems;
        // The old containers are empty, so the packet is the only thing that can raise a problem
        // here.
        EXPECT_EQ(
            VerifyRebuiltImage(Exiv2Containers(), bytes.data(), static_cast<long>(bytes.size()), changes, problems),
            *c.problem == '\0')
            << c.name;
        EXPECT_EQ(problems.empty() ? std::string() : problems.front(), c.problem) << c.name;
    }
}

// The containers of an image in memory, as Exiv2 reads them.
Exiv2Containers ContainersOf(const Bytes& bytes)
{
    auto image = Exiv2::ImageFactory::open(bytes.data(), static_cast<long>(bytes.size()));
    image->readMetadata();
    // The containers are copied out of the image, so they stay valid after it is gone.
    return Exiv2Containers{image->exifData(), image->iptcData(), image->xmpData()};
}

// A Sony maker note whose Minolta part holds a thumbnail: SonyMinolta is reached through the
// Sony1 MinoltaMakerNote pointer, and its ThumbnailOffset carries the thumbnail's bytes.
Exiv2::ExifData SonyExif(const Bytes& thumbnail)
{
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = std::string("SONY");
    exif["Exif.Image.Model"] = std::string("DSLR-A100");
    exif["Exif.Sony1.Quality"] = uint32_t(2);
    exif["Exif.SonyMinolta.Quality"] = uint32_t(1);
    // The 0 is just a start value: Exiv2 works out the real offset when it places the data area in
    // the file.
    exif["Exif.SonyMinolta.ThumbnailOffset"] = uint32_t(0);
    // The length must equal the size of the data area set below, since a reader takes that many
    // bytes from the offset.
    exif["Exif.SonyMinolta.ThumbnailLength"] = uint32_t(thumbnail.size());
    exif.findKey(Exiv2::ExifKey("Exif.SonyMinolta.ThumbnailOffset"))
        ->setDataArea(thumbnail.data(), static_cast<long>(thumbnail.size()));
    return exif;
}

// Photoshop image resources: each (id, data) as an "8BIM" resource without a name.
Bytes ImageResources(const std::vector<std::pair<uint16_t, Bytes>>& resources)
{
    Bytes block;
    for (const auto& [id, data] : resources) {
        // Twelve bytes: the signature, the id with its high byte first, two zeros for the empty
        // name and its padding, and a four-byte size. Just the lowest byte of the size is filled
        // in, so a resource's data must stay below 256 bytes.
        const Bytes head = {'8', 'B', 'I', 'M', uint8_t(id >> 8), uint8_t(id), 0, 0, 0, 0, 0, uint8_t(data.size())};
        block.insert(block.end(), head.begin(), head.end());
        block.insert(block.end(), data.begin(), data.end());
        // Odd data is padded to an even length, and the size field does not count the padding.
        // Five bytes of data thus take 12 + 5 + 1 = 18 bytes.
        if (data.size() % 2 != 0)
            block.push_back(0);
    }
    return block;
}

// Replaces the datum together with its type, so a test can store the same bytes under another
// type. The byte order given has no effect on the single-byte types used here.
void SetBytes(Exiv2::ExifData& exif, const char* key, const Bytes& bytes, Exiv2::TypeId type)
{
    auto value = Exiv2::Value::create(type);
    value->read(bytes.data(), static_cast<long>(bytes.size()), Exiv2::littleEndian);
    exif[key] = *value;
}

// A change to the Exif data as read, and the first problem that the check of an image holding the
// changed data gives.
struct RebuildCase
{
    const char* name;
    void (*change)(Exiv2::ExifData& after);
    const char* problem; // "" for none
};

template <size_t N>
void ExpectRebuildProblems(const Exiv2Containers& before, const RebuildCase (&cases)[N])
{
    for (const RebuildCase& c : cases) {
        // Each case works on its own copy of the data as read, so the changes do not add up from
        // row to row.
        Exiv2::ExifData after = before.exif;
        c.change(after);
        const Bytes bytes = ImageWith(after);
        std::vector<std::string> problems;
        // The record of changes is empty: every difference is unmeant, and the check has to decide
        // which of them do no harm.
        const bool kept =
            VerifyRebuiltImage(before, bytes.data(), static_cast<long>(bytes.size()), Exiv2SaveChanges(), problems);
        EXPECT_EQ(kept, *c.problem == '\0') << c.name;
        EXPECT_EQ(problems.empty() ? "" : problems.front(), c.problem) << c.name;
    }
}

TEST(KivImageVerify, PlacesThatMoveWithTheirDataAndResourcesComparedByContentMayChange)
{
    const Bytes thumbnail = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const Bytes resolution = {0, 72, 0, 0, 0, 1, 0, 1, 0, 72, 0, 0, 0, 1, 0, 1};
    const Bytes version = {0, 0, 0, 1, 1};
    // One IPTC dataset, record 2 number 0x5A (90, the city), with a two-byte length of 5 and the
    // text Paris.
    const Bytes iptc = {0x1C, 0x02, 0x5A, 0x00, 0x05, 'P', 'a', 'r', 'i', 's'};
    Exiv2::ExifData exif = SonyExif(thumbnail);
    SetBytes(exif, "Exif.Image.ImageResources",
             ImageResources({{0x0404, iptc}, {0x03ED, resolution}, {0x0421, version}}), Exiv2::undefined);
    // The data is written into an image and read back, so the offsets in it are real positions and
    // not the start values of 0.
    const Exiv2Containers before = ContainersOf(ImageWith(exif));
    // Without the ten bytes behind the offset, the row that changes the thumbnail would have
    // nothing to compare.
    ASSERT_EQ(before.exif.findKey(Exiv2::ExifKey("Exif.SonyMinolta.ThumbnailOffset"))->sizeDataArea(), 10);

    const RebuildCase cases[] = {
        // IFD0 grows: the maker note and the thumbnail move, the offsets to them change.
        {"the Sony offsets move", [](Exiv2::ExifData& e) { e["Exif.Image.Artist"] = std::string("A longer artist"); },
         ""},
        {"the Minolta thumbnail changes",
         [](Exiv2::ExifData& e) {
             // The replacement has the same length, so the length datum stays equal and only the
             // bytes behind the offset give the change away.
             const Bytes other = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
             e.findKey(Exiv2::ExifKey("Exif.SonyMinolta.ThumbnailOffset"))->setDataArea(other.data(), 10);
         },
         "Exif.SonyMinolta.ThumbnailOffset would change"},
        {"the Minolta part is lost",
         [](Exiv2::ExifData& e) {
             // Three datums go, and the problems are listed in the order of their keys, so Quality
             // comes before the two thumbnail keys.
             for (const char* key :
                  {"Exif.SonyMinolta.Quality", "Exif.SonyMinolta.ThumbnailOffset", "Exif.SonyMinolta.ThumbnailLength"})
                 e.erase(e.findKey(Exiv2::ExifKey(key)));
         },
         "Exif.SonyMinolta.Quality would be lost"},
        // As Exiv2 rebuilds the block when it writes IPTC: the IPTC resource first, the others
        // in any order, the type Byte.
        {"the resources rebuilt",
         [](Exiv2::ExifData& e) {
             // Compared with the old block, the city is another one, the two other resources have
             // changed places and the type is Byte. None of that counts, because the resources
             // besides the IPTC one still hold the same bytes under the same ids.
             SetBytes(e, "Exif.Image.ImageResources",
                      ImageResources({{0x0404, {0x1C, 0x02, 0x5A, 0x00, 0x04, 'L', 'y', 'o', 'n'}},
                                      {0x0421, {0, 0, 0, 1, 1}},
                                      {0x03ED, {0, 72, 0, 0, 0, 1, 0, 1, 0, 72, 0, 0, 0, 1, 0, 1}}}),
                      Exiv2::unsignedByte);
         },
         ""},
        {"a resource lost",
         [](Exiv2::ExifData& e) {
             // The resource 0x03ED is missing from the new block, so its content is lost although
             // the datum itself is still there.
             SetBytes(e, "Exif.Image.ImageResources", ImageResources({{0x0421, {0, 0, 0, 1, 1}}}), Exiv2::undefined);
         },
         "Exif.Image.ImageResources would change"},
        {"a resource changed",
         [](Exiv2::ExifData& e) {
             // The ids are the same, but two bytes of 0x03ED went from 72 to 96, so looking at ids
             // alone would not be enough.
             SetBytes(e, "Exif.Image.ImageResources",
                      ImageResources(
                          {{0x03ED, {0, 96, 0, 0, 0, 1, 0, 1, 0, 96, 0, 0, 0, 1, 0, 1}}, {0x0421, {0, 0, 0, 1, 1}}}),
                      Exiv2::undefined);
         },
         "Exif.Image.ImageResources would change"},
    };
    ExpectRebuildProblems(before, cases);
}

// A maker note that Exiv2 knows by its make but cannot decode (a Canon entry count it finds
// invalid) reads as its bytes, with only the MakerNote group's offset and byte order beside them:
// those bytes are all there is of it, and a rebuild that changes or drops them loses it.
TEST(KivImageVerify, TheBytesOfAMakerNoteThatExiv2CannotDecodeMustBeKept)
{
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = std::string("Canon");
    exif["Exif.Image.Model"] = std::string("Model");
    // Sixty-four bytes, zero apart from the entry count set below.
    Bytes note(64, 0);
    note[1] = 0x28; // 10240 entries, little-endian
    SetBytes(exif, "Exif.Photo.MakerNote", note, Exiv2::undefined);
    const Exiv2Containers before = ContainersOf(ImageWith(exif));
    // Shows that Exiv2 recognized the maker note by its make. The next line shows that it kept the
    // note as 64 plain bytes, so the case is the intended one.
    ASSERT_NE(before.exif.findKey(Exiv2::ExifKey("Exif.MakerNote.ByteOrder")), before.exif.end());
    ASSERT_EQ(before.exif.findKey(Exiv2::ExifKey("Exif.Photo.MakerNote"))->size(), 64);

    // The longer artist moves the note, which changes its offset but not its bytes, and is
    // accepted. A note that is emptied or dropped is not.
    const RebuildCase cases[] = {
        {"the note moves", [](Exiv2::ExifData& e) { e["Exif.Image.Artist"] = std::string("A longer artist"); }, ""},
        {"the note emptied", [](Exiv2::ExifData& e) { SetBytes(e, "Exif.Photo.MakerNote", Bytes{}, Exiv2::undefined); },
         "Exif.Photo.MakerNote would change"},
        {"the note lost",
         [](Exiv2::ExifData& e) {
             // The two MakerNote keys are dropped too. Their names sort before
             // Exif.Photo.MakerNote, yet that is the first line expected, so losing them is not
             // reported by itself.
             for (const char* key : {"Exif.Photo.MakerNote", "Exif.MakerNote.Offset", "Exif.MakerNote.ByteOrder"})
                 e.erase(e.findKey(Exiv2::ExifKey(key)));
         },
         "Exif.Photo.MakerNote would be lost"},
    };
    ExpectRebuildProblems(before, cases);
}

TEST_F(KivImageSave, ASaveThatMovesASonyMakerNoteOrRebuildsPhotoshopResourcesGoesAhead)
{
    // The derived aperture that a first save writes moves the Sony maker note and its Minolta
    // thumbnail; an IPTC change makes Exiv2 rebuild a TIFF's Photoshop resources.
    const Bytes thumbnail = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::string sony = m_dir.Path("sony.jpg");
    {
        const Bytes jpeg = KivTest::MakeJpeg(16, 16);
        Exiv2::ExifData exif = SonyExif(thumbnail);
        // The source gets an f-number but no aperture value, so the save has one to derive: 2 *
        // log2(2.8) is about 2.97.
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
        auto image = Exiv2::ImageFactory::open(jpeg.data(), static_cast<long>(jpeg.size()));
        image->setExifData(exif);
        image->writeMetadata();
        const Exiv2::byte* data = image->io().mmap(false);
        KivTest::WriteFileBytes(sony, Bytes(data, data + image->io().size()));
    }
    const Bytes resources =
        ImageResources({{0x03ED, {0, 72, 0, 0, 0, 1, 0, 1, 0, 72, 0, 0, 0, 1, 0, 1}}, {0x0421, {0, 0, 0, 1, 1}}});
    const std::string tiff = m_dir.Path("photoshop.tif");
    KivTest::WriteFileBytes(tiff, KivTest::MakeTiff(8, 8));
    {
        std::string text;
        // Exiv2 takes a value of undefined bytes as decimal numbers with spaces between them, so
        // the block's start 8BIM becomes 56 66 73 77.
        for (const uint8_t byte : resources)
            text += (text.empty() ? "" : " ") + std::to_string(byte);
        FixtureMetadata()
            .exif("Exif.Image.ImageResources", text, Exiv2::undefined)
            .iptc("Iptc.Application2.City", "Paris")
            .applyTo(tiff);
    }

    CKivPtr<CKivImage> image = OpenAndRead(sony);
    ASSERT_TRUE(image);
    FileDatums after = SaveAndRead(*image, "sony-saved.jpg");
    // The added datum is the proof that the Exif directory grew in front of the maker note, which
    // is what makes the offsets move.
    EXPECT_EQ(after.Of("Exif.Photo.ApertureValue").size(), 1u);
    // The thumbnail's offset is left out of the list, as it may change; the bytes it leads to are
    // compared below instead.
    for (const char* key : {"Exif.Sony1.Quality", "Exif.SonyMinolta.Quality", "Exif.SonyMinolta.ThumbnailLength"})
        EXPECT_TRUE(SameDatums(ReadFileDatums(sony).Of(key), after.Of(key))) << key;
    {
        auto saved = Exiv2::ImageFactory::open(m_dir.Path("sony-saved.jpg"));
        saved->readMetadata();
        const Exiv2::DataBuf area =
            saved->exifData().findKey(Exiv2::ExifKey("Exif.SonyMinolta.ThumbnailOffset"))->dataArea();
        EXPECT_EQ(Bytes(area.pData_, area.pData_ + area.size_), thumbnail);
    }

    image = OpenAndRead(tiff);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->GetMetadata()->SetValueFromText(IptcKeyOf("Iptc.Application2.City"), "Lyon"));
    after = SaveAndRead(*image, "photoshop-saved.tif");
    ASSERT_EQ(after.Of("Iptc.Application2.City").size(), 1u);
    EXPECT_EQ(after.Of("Iptc.Application2.City")[0].text, "Lyon");
    ASSERT_EQ(after.Of("Exif.Image.ImageResources").size(), 1u);
    const Bytes saved = after.Of("Exif.Image.ImageResources")[0].bytes;
    // Both resources are looked for as one run of bytes inside the new block, since Exiv2 puts the
    // IPTC resource in beside them.
    EXPECT_NE(std::search(saved.begin(), saved.end(), resources.begin(), resources.end()), saved.end());
}

// ---- Real files

TEST_F(KivImageSave, ARebuildThatExiv2DamagesIsNeverWritten)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    struct Case
    {
        const char* file;
        HRESULT expected;
        const char* problem; // the start of the first problem reported
    };
    // The files are real camera files with structures that a rebuild handles badly. In the first
    // two a single harmless edit would cost datums, so the save must be refused; in the third
    // something disappears that held no data, and refusing it would be wrong.
    const Case cases[] = {
        // Exiv2 moves the Olympus2 maker note under a header that it does not read again.
        {"p-sexift-Olympus2.jpg", KIV_E_WRITE_FAILED, "Exif.Olympus2."},
        // Exiv2 writes the raw image's tile offsets without their items.
        {"x-IMG_1361.dng", KIV_E_WRITE_FAILED, "Exif.SubImage1.TileOffsets"},
        // A GPS pointer into the maker note, to no directory: dropping it loses nothing.
        {"p-smetad-nikonMakernoteType2b.jpg", S_OK, ""},
    };
    for (const Case& c : cases) {
        CKivPtr<CKivImage> image = OpenAndRead(KivTest::CorpusPath("camera") + "/" + c.file);
        ASSERT_TRUE(image) << c.file;
        ASSERT_TRUE(image->GetMetadata()->SetValueFromText(ExifKeyOf("Exif.Image.Artist"), "Someone"));
        const std::string target = m_dir.Path(std::string("rebuilt-") + c.file);
        EXPECT_EQ(image->Save(target.c_str()), c.expected) << c.file;
        if (c.expected == S_OK) {
            EXPECT_GT(FileSize(target), 0) << c.file;
            EXPECT_TRUE(image->GetSaveProblems().empty()) << c.file;
            continue;
        }
        // The refusal comes before anything is put at the target, so there is no file at all.
        EXPECT_EQ(FileSize(target), -1) << c.file;
        ASSERT_FALSE(image->GetSaveProblems().empty()) << c.file;
        // Just the beginning of the first problem is compared; which tag of the group comes first
        // is left open.
        EXPECT_EQ(image->GetSaveProblems()[0].rfind(c.problem, 0), 0u) << image->GetSaveProblems()[0];
    }
}

TEST_F(KivImageSave, AFormatThatExiv2CannotWriteIsNotWritten)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    CKivPtr<CKivImage> image = OpenAndRead(KivTest::CorpusPath("camera") + "/p-sexift-FujiFilm.raf");
    ASSERT_TRUE(image);
    const std::string target = m_dir.Path("out.raf");
    EXPECT_EQ(image->Save(target.c_str()), KIV_E_WRITE_NOT_SUPPORTED);
    EXPECT_EQ(FileSize(target), -1);
    // The format's name in the message comes from the image, as in the BMP case, and the whole
    // text is compared here.
    EXPECT_EQ(image->GetSaveFailure(), "RAF images cannot be written");
}

TEST_F(KivImageSave, AGroupOfTwoNamesIsWrittenUnderTheNameTheFileUses)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    struct Case
    {
        const char* file;
        const char* written; // the key the file then holds
        const char* other;   // the key of the group's other name
    };
    const Case cases[] = {
        {"x-exiv2-bug1153Aa.exv", "Exif.Sony2.0x9001", "Exif.Sony1.0x9001"},
        {"p-nexif-sony-alpha-6000.jpg", "Exif.Sony1.0x9001", "Exif.Sony2.0x9001"},
    };
    int saved = 0;
    for (const Case& c : cases) {
        const std::string path = KivTest::CorpusPath("camera") + "/" + c.file;
        CKivPtr<CKivImage> image = OpenAndRead(path);
        ASSERT_TRUE(image) << c.file;
        // The lower 16 bits are the tag's number, and 0x32 in the byte above them is 50, the
        // group. The collection has this one key for both of Exiv2's names of the group.
        const TagKey key = 0x02320000u | 0x9001u; // group 50, SonyMN
        ASSERT_TRUE(image->GetMetadata()->SetValue(key, new CKivVarUndefined(4, 5))) << c.file;
        const CKivMetadataEntry& entry = image->GetMetadata()->GetAt(image->GetMetadata()->Find(key));
        // The name is settled before any saving: the key made for the entry must already follow
        // the group name that this file uses.
        EXPECT_EQ(image->MakeExifKey(&entry).key(), c.written);
        const std::string target = m_dir.Path(std::string("sony-") + c.file);
        const HRESULT hr = image->Save(target.c_str());
        // A failed write is let pass only if it came with a reported problem; any other failure is
        // caught by the check after it.
        if (hr == KIV_E_WRITE_FAILED && !image->GetSaveProblems().empty())
            continue; // Exiv2 damaged the maker note; the check refused it
        ASSERT_EQ(hr, S_OK) << c.file;
        ++saved;
        const FileDatums after = ReadFileDatums(target);
        EXPECT_EQ(after.Of(c.written).size(), 1u) << c.file;
        // The datum must not turn up a second time under the group's other name.
        EXPECT_TRUE(after.Of(c.other).empty()) << c.file;
    }
    // Since single files may be passed over, at least one must have been saved, or the checks of
    // the written keys would not have run at all.
    EXPECT_GT(saved, 0);
}

} // namespace
} // namespace KIVLib
