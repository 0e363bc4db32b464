// Round trips of the fixture image through each format: its export, imported into a copy of the
// image whose values were changed or removed, and saved, gives the Exif and IPTC data that the
// fixture itself saves.
#include <exiv2/exiv2.hpp>

#include <algorithm>

#include "ExchangeFixture.h"
#include "exchange/ExchangeTag.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

// Replaces the Exif or IPTC datums of each key by the given values (none: the key is removed),
// through Exiv2.
void RewriteWithExiv2(const std::string& path,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& changes)
{
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    Exiv2::IptcData& iptc = image->iptcData();
    for (const auto& [key, values] : changes) {
        if (key.rfind("Exif.", 0) == 0) {
            const Exiv2::ExifKey exifKey(key);
            for (auto it = exif.findKey(exifKey); it != exif.end(); it = exif.findKey(exifKey))
                exif.erase(it);
            for (const std::string& value : values)
                exif[key] = value;
        } else {
            const Exiv2::IptcKey iptcKey(key);
            for (auto it = iptc.findKey(iptcKey); it != iptc.end(); it = iptc.findKey(iptcKey))
                iptc.erase(it);
            for (const std::string& value : values) {
                auto item = Exiv2::Value::create(Exiv2::IptcDataSets::dataSetType(iptcKey.tag(), iptcKey.record()));
                item->read(value);
                iptc.add(iptcKey, item.get());
            }
        }
    }
    image->writeMetadata();
}

struct Format
{
    const char* name;
    const char* extension;
    HRESULT (CKivImage::*exportTo)(const char*);
    HRESULT (CKivImage::*importFrom)(const char*);
    // What the format does to a value text that it cannot carry: the text file writes line
    // breaks as blanks, the XML document the control characters other than tab, LF and CR. An
    // entry that the copy still holds as exported keeps its value whole all the same.
    bool (*becomesBlank)(unsigned char c);
};

bool IsLineBreak(unsigned char c)
{
    return c == '\r' || c == '\n';
}

bool IsXmlControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

const Format kFormats[] = {
    {"Xml", ".xml", &CKivImage::ExportXml, &CKivImage::ImportXml, IsXmlControl},
    {"Text", ".txt", &CKivImage::ExportText, &CKivImage::ImportText, IsLineBreak},
};

class RoundTrip : public ExchangeTestBase, public ::testing::WithParamInterface<Format>
{};

TEST_P(RoundTrip, ImportIntoAChangedCopyRestoresEveryValue)
{
    const Format& format = GetParam();
    const std::string original = m_dir.Path("original.jpg");
    MakeFixtureImage(original);

    // What the fixture gives when the library saves it unchanged (it adds the derived aperture
    // and the GPS defaults).
    const std::string baseline = m_dir.Path("baseline.jpg");
    const std::string exported = m_dir.Path(std::string("original") + format.extension);
    {
        CKivPtr<CKivImage> image = OpenAndRead(original);
        ASSERT_TRUE(image);
        EXPECT_EQ((image.Get()->*format.exportTo)(exported.c_str()), S_OK);
        ASSERT_EQ(image->Save(baseline.c_str()), S_OK);
    }

    const std::string copy = m_dir.Path("copy.jpg");
    WriteFile(copy, ReadFile(original));
    // The fixture's description holds a line break, its software control characters: the
    // copy changes the one, whose value the import then parses from the text the format
    // carried, and keeps the other, which the import leaves whole.
    const std::vector<std::pair<std::string, std::vector<std::string>>> changes = {
        {"Exif.Image.ImageDescription", {"Other description"}},
        {"Exif.Image.Make", {"Other maker"}},
        {"Exif.Image.Model", {"Other model"}},
        {"Exif.Image.Orientation", {"1"}},
        {"Exif.Image.Artist", {}},
        {"Exif.Photo.DateTimeOriginal", {"1999:12:31 23:59:59"}},
        {"Exif.Photo.ExposureTime", {"1/30"}},
        {"Exif.Photo.FNumber", {"4/1"}},
        {"Exif.Photo.ExposureBiasValue", {"1/3"}},
        {"Exif.Photo.UserComment", {"charset=Ascii other comment"}},
        {"Exif.GPSInfo.GPSLatitude", {"10/1 20/1 30/1"}},
        {"Iptc.Application2.ObjectName", {"Other"}},
        {"Iptc.Application2.Keywords", {"x", "y"}},
        {"Iptc.Application2.DateCreated", {"1999-12-31"}},
        {"Iptc.Application2.TimeCreated", {"23:59:59-05:00"}},
        {"Iptc.Application2.Caption", {}},
    };
    RewriteWithExiv2(copy, changes);
    const std::string restored = m_dir.Path("restored.jpg");
    {
        CKivPtr<CKivImage> image = OpenAndRead(copy);
        ASSERT_TRUE(image);
        EXPECT_EQ((image.Get()->*format.importFrom)(exported.c_str()), S_OK);
        ASSERT_EQ(image->Save(restored.c_str()), S_OK);
    }

    Exiv2Data expected = ReadExiv2Data(baseline);
    for (auto& [key, value] : expected.exif) {
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&key = key](const auto& change) { return change.first == key; });
        for (char& c : value)
            c = changed && format.becomesBlank(static_cast<unsigned char>(c)) ? ' ' : c;
        // A text that the import sets is written in UTF-8, whatever code page it was read in.
        if (changed) {
            const CStringA text = ExportedText(CStringA(value.c_str(), static_cast<int>(value.size())));
            value.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
        }
    }
    const std::vector<std::string> differences = CompareExiv2Data(expected, ReadExiv2Data(restored));
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ExchangeTest
