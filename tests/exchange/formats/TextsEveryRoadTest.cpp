// Texts in every language through every road: read from a file that Exiv2 wrote, shown, exported
// to XML, text and Excel, imported back unchanged and edited, saved, and read again by the exiv2
// and exiftool programs. Each road must give the text's characters; an unchanged round trip must
// keep the file's bytes.
#include <tinyxml.h>

#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExcelTestSupport.h"
#include "ExchangeFixture.h"
#include "exchange/ExchangeTag.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/Conversions.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"
#include "support/RunCommand.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

struct Sample
{
    const char* name;
    std::string bytes;      // as the file holds them
    std::string characters; // in UTF-8
};

Sample Utf8(const char* name, const std::string& text)
{
    return {name, text, text};
}

const Sample kSamples[] = {
    Utf8("Ascii", "Canon EOS 5D"),
    Utf8("Diaeresis", "Zo\xC3\xAB"),
    Utf8("Tilde", "S\xC3\xA3o Paulo"),
    Utf8("Nordic", "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                   "bing"),
    Utf8("Copyright", "\xC2\xA9"
                      "2025"),
    Utf8("Kanji", "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E"),
    Utf8("Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),
    Utf8("Emoji", "\xF0\x9F\x93\xB7 ok"),
    {"Latin1Bytes",
     "Caf\xE9 \xA9"
     "2025",
     "Caf\xC3\xA9 \xC2\xA9"
     "2025"},
};

enum class Family { Exif, Iptc, Xmp };

struct Place
{
    const char* name;
    Family family;
    const char* key;   // Exiv2's
    const char* path;  // the registry's
    bool unicode;      // a user comment of UTF-16 characters
    bool declaresUtf8; // an IPTC record with CodedCharacterSet ESC % G
    bool bytesOnly;    // holds any bytes (no UTF-16 or UTF-8 container)
};

const Place kPlaces[] = {
    {"ExifText", Family::Exif, "Exif.Image.Artist", "/Exif/Image/Artist", false, false, true},
    {"UnicodeComment", Family::Exif, "Exif.Photo.UserComment", "/Exif/Photo/UserComment", true, false, false},
    {"IptcUndeclared", Family::Iptc, "Iptc.Application2.Caption", "/Iptc/Application/Caption", false, false, true},
    {"IptcUtf8", Family::Iptc, "Iptc.Application2.Caption", "/Iptc/Application/Caption", false, true, false},
    {"Xmp", Family::Xmp, "Xmp.dc.source", "/Xmp/Dublin Core Schema/Source", false, false, false},
};

struct Case
{
    Sample sample;
    Place place;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.place.name << "_" << c.sample.name;
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Place& place : kPlaces) {
        for (const Sample& sample : kSamples) {
            if (sample.bytes == sample.characters || place.bytesOnly)
                cases.push_back({sample, place});
        }
    }
    return cases;
}

// The value of path in an XML export; "<none>" when it has none.
std::string XmlValue(const std::string& document, const char* path)
{
    TiXmlDocument xml;
    xml.Parse(document.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = xml.RootElement();
    for (const TiXmlElement* family = root != nullptr ? root->FirstChildElement() : nullptr; family != nullptr;
         family = family->NextSiblingElement()) {
        for (const TiXmlElement* property = family->FirstChildElement("Property"); property != nullptr;
             property = property->NextSiblingElement("Property")) {
            const TiXmlElement* tag = property->FirstChildElement("tag");
            const TiXmlElement* value = property->FirstChildElement("Value");
            if (tag != nullptr && tag->GetText() != nullptr && tag->GetText() == std::string(path))
                return value != nullptr && value->GetText() != nullptr ? value->GetText() : "";
        }
    }
    return "<none>";
}

// The value of path in a text export; "<none>" when it has none.
std::string TextValue(const std::string& document, const char* path)
{
    const std::string start = "\"" + std::string(path) + "\", \"";
    const size_t at = document.find(start);
    if (at == std::string::npos)
        return "<none>";
    const size_t end = document.find("\"\r\n", at + start.size());
    return document.substr(at + start.size(), end - at - start.size());
}

std::string ExcelValue(const std::string& workbook, const char* path)
{
    for (const ExcelTest::Row& row : ExcelTest::ReadRows(workbook)) {
        if (row.tag == path)
            return row.value;
    }
    return "<none>";
}

// text converted by the C library's converter.
std::string Converted(const std::string& text, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    std::string out(text.size() * 3 + 1, '\0');
    char* in = const_cast<char*>(text.data());
    char* put = &out[0];
    size_t inLeft = text.size(), outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &put, &outLeft);
    iconv_close(cd);
    EXPECT_NE(done, static_cast<size_t>(-1)) << text;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Cp1252ToUtf8(const std::string& text)
{
    return Converted(text, "WINDOWS-1252", "UTF-8");
}

// A user comment of UTF-16 characters in little-endian order, as an undefined value's text (its
// bytes in decimal): Exiv2's own comment value stores the UTF-8 of a character beyond U+FFFF.
std::string UnicodeComment(const std::string& text)
{
    const std::string bytes = std::string("UNICODE\0", 8) + Converted(text, "UTF-8", "UTF-16LE");
    std::string out;
    for (unsigned char b : bytes)
        out += (out.empty() ? "" : " ") + std::to_string(b);
    return out;
}

// The value of key as exiv2 prints it (the plain value, a comment without its "charset=... "),
// without the line end; empty when the file has no such datum.
std::string Exiv2Value(const std::string& file, const char* key)
{
    const std::vector<std::string> argv = {"exiv2", "-q", "-Pv", "-K", key, file};
    const KivTest::CommandResult run = KivTest::RunCommand(argv);
    EXPECT_TRUE(run.started && run.exited) << run.Describe(argv);
    std::string out = run.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    if (std::string(key) == "Exif.Photo.UserComment" && out.rfind("charset=", 0) == 0)
        out.erase(0, out.find(' ') + 1);
    return out;
}

// The value of the tag as exiftool prints it (in UTF-8, IPTC read in the record's declared set and
// as Windows-1252 without one, as its documentation says).
std::string ExiftoolValue(const std::string& file, const char* tag)
{
    const std::vector<std::string> argv = {"exiftool", "-s3", std::string("-") + tag, file};
    const KivTest::CommandResult run = KivTest::RunCommand(argv);
    EXPECT_TRUE(run.Succeeded()) << run.Describe(argv);
    std::string out = run.out;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

struct Format
{
    const char* name;
    const char* extension;
    HRESULT (CKivImage::*exportTo)(const char*);
    HRESULT (CKivImage::*importFrom)(const char*);
};

const Format kFormats[] = {
    {"XML", ".xml", &CKivImage::ExportXml, &CKivImage::ImportXml},
    {"text", ".txt", &CKivImage::ExportText, &CKivImage::ImportText},
    {"Excel", ".xls", &CKivImage::ExportExcel, &CKivImage::ImportExcel},
};

class TextsEveryRoad : public ExchangeTestBase, public ::testing::WithParamInterface<Case>
{
protected:
    // A JPEG whose place holds text, and a caption "plain" beside it in an IPTC record.
    std::string MakeImage(const std::string& name, const std::string& text)
    {
        const Place& place = GetParam().place;
        const std::string path = m_dir.Path(name);
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(16, 16));
        KivTest::FixtureMetadata metadata;
        metadata.exif("Exif.Image.Make", "Maker");
        if (place.declaresUtf8)
            metadata.iptc("Iptc.Envelope.CharacterSet", "\x1B%G");
        metadata.iptc("Iptc.Application2.ObjectName", "plain");
        if (place.unicode)
            metadata.exif(place.key, UnicodeComment(text), Exiv2::undefined);
        else if (place.family == Family::Exif)
            metadata.exif(place.key, text);
        else if (place.family == Family::Iptc)
            metadata.iptc(place.key, text);
        else
            metadata.xmp(place.key, text);
        metadata.applyTo(path);
        return path;
    }

    // Whether a format carries the place's family: XML leaves XMP out.
    static bool Carries(const Format& format)
    {
        return GetParam().place.family != Family::Xmp || std::string(format.name) != "XML";
    }
};

TEST_P(TextsEveryRoad, ComeBackAsTheirCharacters)
{
    const Sample& sample = GetParam().sample;
    const Place& place = GetParam().place;
    const std::string source = MakeImage("source.jpg", sample.bytes);
    const Exiv2Data fileData = ReadExiv2Data(source);
    const std::string baseline = m_dir.Path("baseline.jpg"); // saved unchanged
    CKivPtr<CKivImage> image = OpenAndRead(source);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Save(baseline.c_str()), S_OK);
    image = OpenAndRead(source);
    ASSERT_TRUE(image);

    // Shown: the registry's display text, converted for the screen.
    const TagKey key = KeyOf(place.path);
    CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(CTagsRegistry::GetInstance()->FindNodeByKey(key));
    ASSERT_NE(tag, nullptr);
    CStringA shown, shownUtf8;
    ASSERT_EQ(tag->ValueToDisplayText(image->GetMetadata()->GetValue(key), shown), 1);
    ASSERT_TRUE(AnsiToUtf8(shown, shownUtf8));
    EXPECT_EQ(std::string(shownUtf8.GetString()), sample.characters) << "shown";

    // Exported: the same characters in every format, each file well-formed UTF-8.
    std::vector<std::string> exports;
    for (const Format& format : kFormats) {
        const std::string path = m_dir.Path(std::string("source") + format.extension);
        exports.push_back(path);
        ASSERT_EQ((image.Get()->*format.exportTo)(path.c_str()), S_OK);
        if (!Carries(format))
            continue;
        const std::string bytes = ReadFile(path);
        const std::string value = std::string(format.name) == "XML"    ? XmlValue(bytes, place.path)
                                  : std::string(format.name) == "text" ? TextValue(bytes, place.path)
                                                                       : ExcelValue(path, place.path);
        EXPECT_EQ(value, sample.characters) << format.name;
        if (std::string(format.name) != "Excel") {
            EXPECT_TRUE(IsUtf8(bytes.data(), bytes.size())) << format.name;
        }
    }
    image = nullptr;

    for (size_t i = 0; i < std::size(kFormats); ++i) {
        const Format& format = kFormats[i];
        if (!Carries(format))
            continue;
        SCOPED_TRACE(format.name);
        // Imported back unchanged and saved: every datum keeps its bytes.
        const std::string same = m_dir.Path(std::string("same-") + format.extension + ".jpg");
        {
            CKivPtr<CKivImage> again = OpenAndRead(source);
            ASSERT_TRUE(again);
            ASSERT_EQ((again.Get()->*format.importFrom)(exports[i].c_str()), S_OK);
            ASSERT_EQ(again->Save(same.c_str()), S_OK);
        }
        const Exiv2Data sameData = ReadExiv2Data(same);
        EXPECT_EQ(CompareExiv2Data(ReadExiv2Data(baseline), sameData), std::vector<std::string>());
        const auto& before = place.family == Family::Iptc ? fileData.iptc : fileData.exif;
        const auto& after = place.family == Family::Iptc ? sameData.iptc : sameData.exif;
        for (const auto& datum : before) {
            if (datum.first == place.key) {
                EXPECT_NE(std::find(after.begin(), after.end(), datum), after.end()) << datum.second;
            }
        }

        // Imported into an image whose place holds another text and saved: the file holds the
        // characters, for the library, exiv2 and exiftool.
        if (place.family == Family::Xmp)
            continue; // the save never writes XMP
        const std::string target = MakeImage(std::string("other-") + format.extension + ".jpg", "x");
        const std::string edited = m_dir.Path(std::string("edited-") + format.extension + ".jpg");
        {
            CKivPtr<CKivImage> other = OpenAndRead(target);
            ASSERT_TRUE(other);
            ASSERT_EQ((other.Get()->*format.importFrom)(exports[i].c_str()), S_OK);
            ASSERT_EQ(other->Save(edited.c_str()), S_OK);
        }
        {
            CKivPtr<CKivImage> reread = OpenAndRead(edited);
            ASSERT_TRUE(reread);
            CStringA text, utf8;
            ASSERT_EQ(tag->ValueToDisplayText(reread->GetMetadata()->GetValue(key), text), 1);
            ASSERT_TRUE(AnsiToUtf8(text, utf8));
            EXPECT_EQ(std::string(utf8.GetString()), sample.characters) << "read again";
        }
        std::string printed = Exiv2Value(edited, place.key);
        if (place.family == Family::Iptc && Exiv2Value(edited, "Iptc.Envelope.CharacterSet") != "\x1B%G")
            printed = Cp1252ToUtf8(printed); // what IPTC readers take without a declaration
        EXPECT_EQ(printed, sample.characters) << "exiv2";
        const char* exiftoolTag = place.family == Family::Iptc                    ? "Caption-Abstract"
                                  : std::string(place.key) == "Exif.Image.Artist" ? "Artist"
                                                                                  : "UserComment";
        EXPECT_EQ(ExiftoolValue(edited, exiftoolTag), sample.characters) << "exiftool";
        EXPECT_EQ(ExiftoolValue(edited, "ObjectName"), "plain");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextsEveryRoad, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.place.name) + "_" + info.param.sample.name;
});

class XmlSourceEncodings : public ExchangeTestBase
{};

// An XML source that an editor saved in Latin-1 (whatever its declaration then says) gives its
// characters, as a text source in Latin-1 does; so do character references, whatever the
// declaration. Saved, the file holds those characters, never replacement characters.
TEST_F(XmlSourceEncodings, ALatin1SourceAndCharacterReferencesGiveTheirCharacters)
{
    const std::string artist = "J\xC3\xB6rg M\xC3\xBCller";
    const std::string city = "Z\xC3\xBCrich \xC2\xA9";
    const auto document = [](const std::string& declaration, const std::string& artistText,
                             const std::string& cityText) {
        return declaration +
               "<ExifExport ver=\"2.0\" program=\"Tessarel\" ProgramVersion=\"2.0\" Firm=\"Brisk Tern\">\n"
               "<ExifInfo><Property><tag>/Exif/Image/Artist</tag><type>ascii</type><count>1</count><Value>" +
               artistText +
               "</Value></Property></ExifInfo>\n"
               "<IptcInfo><Property><tag>/Iptc/Application/City</tag><type>ascii</type><count>1</count><Value>" +
               cityText + "</Value></Property></IptcInfo>\n</ExifExport>\n";
    };
    const std::string utf8Declared = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    const std::string latin1Declared = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";
    const std::string latin1Artist = "J\xF6rg M\xFCller";
    const std::string latin1City = "Z\xFCrich \xA9";
    const std::string referencedArtist = "J&#246;rg M&#xFC;ller";
    const std::string referencedCity = "Z&#252;rich &#169;";
    const struct
    {
        const char* name;
        std::string xml;
    } cases[] = {
        {"UTF-8", document(utf8Declared, artist, city)},
        {"Latin-1 declared as UTF-8", document(utf8Declared, latin1Artist, latin1City)},
        {"Latin-1 declared as such", document(latin1Declared, latin1Artist, latin1City)},
        {"references declared as Latin-1", document(latin1Declared, referencedArtist, referencedCity)},
        {"references without a declaration", document("", referencedArtist, referencedCity)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = m_dir.Path("source.xml");
        WriteFile(source, c.xml);
        const std::string original = m_dir.Path("original.jpg");
        const std::string saved = m_dir.Path("saved.jpg");
        KivTest::WriteFileBytes(original, KivTest::MakeJpeg(16, 16));
        KivTest::FixtureMetadata().exif("Exif.Image.Artist", "x").iptc("Iptc.Application2.City", "x").applyTo(original);
        {
            CKivPtr<CKivImage> image = OpenAndRead(original);
            ASSERT_TRUE(image);
            ASSERT_EQ(image->ImportXml(source.c_str()), S_OK);
            ASSERT_EQ(image->Save(saved.c_str()), S_OK);
        }
        EXPECT_EQ(ExiftoolValue(saved, "Artist"), artist);
        EXPECT_EQ(ExiftoolValue(saved, "City"), city);
    }
}

class UnlistedXmp : public ExchangeTestBase
{};

// XMP properties that the dictionary does not list are exported under their own names, never
// under the title of a listed property of their schema.
TEST_F(UnlistedXmp, PropertiesAreExportedUnderTheirOwnNames)
{
    const std::string path = m_dir.Path("xmp.jpg");
    KivTest::WriteFileBytes(path, KivTest::MakeJpeg(16, 16));
    KivTest::FixtureMetadata()
        .xmp("Xmp.exif.ApertureValue", "28/10")
        .xmp("Xmp.exif.NativeDigest", "36864,40960;ABC")
        .xmp("Xmp.exif.Flash/exif:Fired", "False")
        .xmp("Xmp.tiff.NativeDigest", "256,257;DEF")
        .xmp("Xmp.photoshop.ColorMode", "3")
        .xmp("Xmp.lr.hierarchicalSubject", "a|b")
        .applyTo(path);
    CKivPtr<CKivImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const std::string text = m_dir.Path("xmp.txt");
    const std::string workbook = m_dir.Path("xmp.xls");
    ASSERT_EQ(image->ExportText(text.c_str()), S_OK);
    ASSERT_EQ(image->ExportExcel(workbook.c_str()), S_OK);
    const std::string lines = ReadFile(text);
    const std::vector<ExcelTest::Row> rows = ExcelTest::ReadRows(workbook);
    const std::vector<ExcelTest::Row> expected = {
        {"/Xmp/Exif/Aperture Value", "28/10"},          {"/Xmp/Exif/exif:NativeDigest", "36864,40960;ABC"},
        {"/Xmp/Exif/Flash", "type=\"Struct\""},         {"/Xmp/Exif/exif:Flash/exif:Fired", "False"},
        {"/Xmp/Tiff/tiff:NativeDigest", "256,257;DEF"}, {"/Xmp/Adobe Photoshop/photoshop:ColorMode", "3"},
        {"/Xmp/lr/lr:hierarchicalSubject", "a|b"},
    };
    std::vector<ExcelTest::Row> xmpRows;
    for (const ExcelTest::Row& row : rows) {
        if (row.tag.rfind("/Xmp/", 0) == 0)
            xmpRows.push_back(row);
    }
    EXPECT_EQ(xmpRows, expected);
    for (const ExcelTest::Row& row : expected)
        EXPECT_EQ(TextValue(lines, row.tag.c_str()), row.value) << row.tag;
    // The titles the unlisted properties took before.
    EXPECT_EQ(lines.find("/Xmp/Tiff/Artist"), std::string::npos);
    EXPECT_EQ(lines.find("/Xmp/Adobe Photoshop/Authors Position"), std::string::npos);

    // Imported back, no line of them sets a listed property (a path that goes on below a tag
    // names that tag: "/Xmp/Exif/Flash/exif:Fired" would set the structure Flash).
    const auto unmarked = [](std::vector<EntryState> states) {
        for (EntryState& state : states)
            state.modified = false;
        return states;
    };
    const std::vector<EntryState> before = unmarked(EntryStates(*image->GetMetadata()));
    ASSERT_EQ(image->ImportText(text.c_str()), S_OK);
    EXPECT_STATES(unmarked(EntryStates(*image->GetMetadata())), before);
}

} // namespace
} // namespace ExchangeTest
