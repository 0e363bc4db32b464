// What an import tells of the rows of its source, the same in the three formats: how many it
// applied (stored, or holding the entry's own text) and each row it did not, with why; and that
// the rows it applied are there while the others changed nothing. The image holds a Nikon maker
// note, so the rows of that maker-note group apply and those of another do not.
#include <string>
#include <vector>

#include "ExcelTestSupport.h"
#include "ExchangeFixture.h"
#include "exchange/ExchangeReport.h"
#include "platform/ui/MessageBox.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

struct SourceRow
{
    const char* path;
    const char* value;
    const char* why; // null: applied
};

// Rows of each kind, and one of the XMP family, which no report counts.
const SourceRow kRows[] = {
    {"/Exif/Image/Model", "New model", nullptr},
    {"/Exif/Image/Artist", "Somebody", nullptr}, // the entry's own text
    {"/Exif/Photo/FNumber", "5.6", "\"5.6\" does not parse as this tag's value"},
    {"/Exif/Photo/DateTimeOriginal", "2014:01:02 03:04:05",
     "\"2014:01:02 03:04:05\" does not parse as this tag's value"},
    {"/Exif/Gps/Latitude", "7/1 18/1 32/1", "\"7/1 18/1 32/1\" does not parse as this tag's value"},
    {"/Exif/Photo/ExposureTime", "", "empty value"},
    {"/Exif/Image/NoSuchTag", "x", "unknown tag"},
    {"/Exif/CanonCS/Macro", "1", "maker-note group not in this image"},
    {"/Exif/Nikon3MN/Quality", "NORMAL", nullptr},
    {"/Exif/Image/Make", "Canon", "the image's maker note is read by its make, which is kept"},
    {"/Exif/MakerNote/Offset", "1", "read-only tag"},
    {"/Iptc/Application/ObjectName", "Renamed", nullptr},
    {"/Iptc/Application/DateCreated", "2021-13-45", "\"2021-13-45\" does not parse as this tag's value"},
    {"/Xmp/Dublin Core Schema/Source", "New source", nullptr},
};

bool IsXmp(const SourceRow& row)
{
    return std::string(row.path).compare(0, 5, "/Xmp/") == 0;
}

// The source of each format holding kRows in their order.
std::string XmlSource(const KivTest::TempDir& dir)
{
    std::string families[3]; // ExifInfo, IptcInfo, XmpInfo
    for (const SourceRow& row : kRows) {
        const std::string path = row.path;
        const int family = IsXmp(row) ? 2 : path.compare(0, 6, "/Iptc/") == 0 ? 1 : 0;
        families[family] += std::string("<Property><tag>") + row.path +
                            "</tag><type>ascii</type><count>1</count><Value>" + row.value + "</Value></Property>";
    }
    return WrittenFile(dir, "source.xml",
                       "<?xml version=\"1.0\"?>\n<ExifExport><ExifInfo>" + families[0] + "</ExifInfo><IptcInfo>" +
                           families[1] + "</IptcInfo><XmpInfo>" + families[2] + "</XmpInfo></ExifExport>\n");
}

std::string TextSource(const KivTest::TempDir& dir)
{
    std::string text = "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n";
    for (const SourceRow& row : kRows)
        text += std::string("\"") + row.path + "\", \"" + row.value + "\"\r\n";
    return WrittenFile(dir, "source.txt", text);
}

std::string ExcelSource(const KivTest::TempDir& dir)
{
    std::vector<ExcelTest::Row> rows;
    for (const SourceRow& row : kRows)
        rows.push_back({row.path, row.value});
    const std::string path = dir.Path("source.xls");
    ExcelTest::WriteSheet(path, "Tessarel", {"Tag", "ValueOfTag"}, rows);
    return path;
}

struct Format
{
    const char* name;
    std::string (*source)(const KivTest::TempDir& dir);
    HRESULT (CKivImage::*import)(const char* path, ExchangeReport* report);
};

void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

const Format kFormats[] = {
    {"Xml", XmlSource, &CKivImage::ImportXml},
    {"Text", TextSource, &CKivImage::ImportText},
    {"Excel", ExcelSource, &CKivImage::ImportExcel},
};

class ImportReport : public ExchangeTestBase, public ::testing::WithParamInterface<Format>
{
protected:
    void SetUp() override
    {
        m_imagePath = m_dir.Path("nikon.jpg");
        KivTest::WriteFileBytes(m_imagePath, KivTest::MakeJpeg(16, 16));
        KivTest::FixtureMetadata()
            .exif("Exif.Image.Make", "NIKON CORPORATION")
            .exif("Exif.Image.Model", "NIKON D70")
            .exif("Exif.Image.Artist", "Somebody")
            .exif("Exif.Photo.FNumber", "28/10")
            .exif("Exif.Photo.ExposureTime", "1/250")
            .exif("Exif.Nikon3.Quality", "FINE")
            .iptc("Iptc.Application2.ObjectName", "Fixture")
            .applyTo(m_imagePath);
        m_image = OpenAndRead(m_imagePath);
        ASSERT_TRUE(m_image);
        ASSERT_NE(m_image->GetMetadata()->Find(KeyOf("/Exif/Nikon3MN/Quality")), nullptr);
        m_previous = SetMessageBoxHandler([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    std::string Text(const char* path) const
    {
        CStringA text;
        return m_image->GetMetadata()->GetValueText(KeyOf(path), text) ? std::string(text) : std::string("<none>");
    }

    std::string m_imagePath;
    CKivPtr<CKivImage> m_image;
    MessageBoxHandler m_previous;
};

TEST_P(ImportReport, CountsTheAppliedRowsAndNamesEveryOtherOneWithWhy)
{
    const std::string source = GetParam().source(m_dir);
    const std::string before[] = {Text("/Exif/Image/Make"), Text("/Exif/Photo/FNumber"),
                                  Text("/Exif/Photo/ExposureTime"), Text("/Exif/Photo/DateTimeOriginal")};
    ExchangeReport report;
    ASSERT_EQ((m_image.Get()->*GetParam().import)(source.c_str(), &report), S_OK);

    unsigned applied = 0;
    std::vector<std::string> expected;
    for (const SourceRow& row : kRows) {
        if (IsXmp(row))
            continue;
        if (row.why == nullptr)
            ++applied;
        else
            expected.push_back(std::string(row.path) + ": " + row.why);
    }
    std::vector<std::string> skipped;
    for (const ExchangeSkippedRow& row : report.skipped)
        skipped.push_back(std::string(row.path) + ": " + std::string(row.why));
    EXPECT_EQ(report.applied, applied);
    EXPECT_EQ(skipped, expected);

    EXPECT_EQ(Text("/Exif/Image/Model"), "New model");
    EXPECT_EQ(Text("/Exif/Nikon3MN/Quality"), "NORMAL");
    EXPECT_EQ(Text("/Iptc/Application/ObjectName"), "Renamed");
    const std::string after[] = {Text("/Exif/Image/Make"), Text("/Exif/Photo/FNumber"),
                                 Text("/Exif/Photo/ExposureTime"), Text("/Exif/Photo/DateTimeOriginal")};
    EXPECT_EQ(std::vector<std::string>(std::begin(after), std::end(after)),
              std::vector<std::string>(std::begin(before), std::end(before)));
    EXPECT_EQ(m_image->GetMetadata()->Find(KeyOf("/Exif/CanonCS/Macro")), nullptr);
    // What was applied is saved, maker note and all.
    EXPECT_EQ(m_image->Save(m_dir.Path("saved.jpg").c_str()), S_OK)
        << ::testing::PrintToString(m_image->GetSaveProblems());
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportReport, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ExchangeTest
