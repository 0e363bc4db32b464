// What an import tells of the rows of its source, the same in the three formats: how many it
// applied (stored, or holding the entry's own text) and each row it did not, with why; and that
// the rows it applied are there while the others changed nothing. The image holds a Nikon maker
// note, so the rows of that maker-note group apply and those of another do not. A TIFF whose IFD0
// holds a preview in strips keeps the tags that describe that preview; one whose IFD0 is its
// picture keeps the tags that describe the picture; a JPEG saved once has lost the TIFF tags of
// its IFD0 and does not take them back from its earlier export. The rows of a repeated dataset
// are the list that the saved file holds.
#include <initializer_list>
#include <string>
#include <utility>

#include <exiv2/exiv2.hpp>
#include <vector>

#include "ExcelTestSupport.h"
#include "ExchangeFixture.h"
#include "exchange/ExchangeReport.h"
#include "exchange/ExchangeTag.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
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
    {"/Exif/Image/ImageWidth", "640", nullptr},  // IFD0 of a JPEG holds no image data
    {"/Exif/Photo/FNumber", "5.6", "\"5.6\" does not parse as this tag's value"},
    {"/Exif/Photo/DateTimeOriginal", "2014:01:02 03:04:05",
     "\"2014:01:02 03:04:05\" does not parse as this tag's value"},
    {"/Exif/Gps/Latitude", "7/1 18/1 32/1", "\"7/1 18/1 32/1\" does not parse as this tag's value"},
    {"/Exif/Photo/ExposureTime", "", "empty value"},
    {"/Exif/Image/Description", "", "empty value"}, // the save writes no empty text
    {"/Exif/Image/NoSuchTag", "x", "unknown tag"},
    {"/Exif/CanonCS/Macro", "1", "maker-note group not in this image"},
    {"/Exif/Nikon3MN/Quality", "NORMAL", nullptr},
    {"/Exif/Image/Make", "Canon", "the image's maker note is read by its make, which is kept"},
    {"/Exif/MakerNote/Offset", "1", "read-only tag"},
    {"/Iptc/Application/ObjectName", "Renamed", nullptr},
    {"/Iptc/Application/Caption", "", "empty value"},
    {"/Iptc/Application/DateCreated", "2021-13-45", "\"2021-13-45\" does not parse as this tag's value"},
    {"/Xmp/Dublin Core Schema/Source", "New source", nullptr},
};

bool IsXmp(const SourceRow& row)
{
    return std::string(row.path).compare(0, 5, "/Xmp/") == 0;
}

using SourceRows = std::vector<SourceRow>;

// The source of each format holding rows in their order.
std::string XmlSource(const KivTest::TempDir& dir, const SourceRows& rows)
{
    std::string families[3]; // ExifInfo, IptcInfo, XmpInfo
    for (const SourceRow& row : rows) {
        const std::string path = row.path;
        const int family = IsXmp(row) ? 2 : path.compare(0, 6, "/Iptc/") == 0 ? 1 : 0;
        families[family] += std::string("<Property><tag>") + row.path +
                            "</tag><type>ascii</type><count>1</count><Value>" + row.value + "</Value></Property>";
    }
    return WrittenFile(dir, "source.xml",
                       "<?xml version=\"1.0\"?>\n<ExifExport><ExifInfo>" + families[0] + "</ExifInfo><IptcInfo>" +
                           families[1] + "</IptcInfo><XmpInfo>" + families[2] + "</XmpInfo></ExifExport>\n");
}

std::string TextSource(const KivTest::TempDir& dir, const SourceRows& rows)
{
    std::string text = "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n";
    for (const SourceRow& row : rows)
        text += std::string("\"") + row.path + "\", \"" + row.value + "\"\r\n";
    return WrittenFile(dir, "source.txt", text);
}

std::string ExcelSource(const KivTest::TempDir& dir, const SourceRows& rows)
{
    std::vector<ExcelTest::Row> sheet;
    for (const SourceRow& row : rows)
        sheet.push_back({row.path, row.value});
    const std::string path = dir.Path("source.xls");
    ExcelTest::WriteSheet(path, "Tessarel", {"Tag", "ValueOfTag"}, sheet);
    return path;
}

struct Format
{
    const char* name;
    std::string (*source)(const KivTest::TempDir& dir, const SourceRows& rows);
    HRESULT (CKivImage::*import)(const char* path, ExchangeReport* report);
    HRESULT (CKivImage::*exportTo)(const char* path, ExchangeReport* report);
    const char* extension;
};

void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

const Format kFormats[] = {
    {"Xml", XmlSource, &CKivImage::ImportXml, &CKivImage::ExportXml, ".xml"},
    {"Text", TextSource, &CKivImage::ImportText, &CKivImage::ExportText, ".txt"},
    {"Excel", ExcelSource, &CKivImage::ImportExcel, &CKivImage::ExportExcel, ".xls"},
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
            .exif("Exif.Image.ImageDescription", "A description")
            .iptc("Iptc.Application2.ObjectName", "Fixture")
            .iptc("Iptc.Application2.Caption", "A caption")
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

// The values of the datums of key, in the file's order.
std::vector<std::string> DatumTexts(const std::vector<std::pair<std::string, std::string>>& data, const char* key)
{
    std::vector<std::string> texts;
    for (const auto& [datumKey, text] : data) {
        if (datumKey == key)
            texts.push_back(text);
    }
    return texts;
}

// The applied count and the skipped rows ("<path>: <why>") that rows are to give.
std::pair<unsigned, std::vector<std::string>> ExpectedReport(const SourceRows& rows)
{
    std::pair<unsigned, std::vector<std::string>> expected;
    for (const SourceRow& row : rows) {
        if (IsXmp(row))
            continue;
        if (row.why == nullptr)
            ++expected.first;
        else
            expected.second.push_back(std::string(row.path) + ": " + row.why);
    }
    return expected;
}

// The same of what an import gave.
std::pair<unsigned, std::vector<std::string>> ReportOf(const ExchangeReport& report)
{
    std::pair<unsigned, std::vector<std::string>> made{report.applied, {}};
    for (const ExchangeSkippedRow& row : report.skipped)
        made.second.push_back(std::string(row.path) + ": " + std::string(row.why));
    return made;
}

TEST_P(ImportReport, CountsTheAppliedRowsAndNamesEveryOtherOneWithWhy)
{
    const SourceRows rows(std::begin(kRows), std::end(kRows));
    const std::string source = GetParam().source(m_dir, rows);
    const std::string before[] = {Text("/Exif/Image/Make"), Text("/Exif/Photo/FNumber"),
                                  Text("/Exif/Photo/ExposureTime"), Text("/Exif/Photo/DateTimeOriginal")};
    ExchangeReport report;
    ASSERT_EQ((m_image.Get()->*GetParam().import)(source.c_str(), &report), S_OK);
    EXPECT_EQ(ReportOf(report), ExpectedReport(rows));

    EXPECT_EQ(Text("/Exif/Image/Model"), "New model");
    EXPECT_EQ(Text("/Exif/Image/ImageWidth"), "640");
    EXPECT_EQ(Text("/Exif/Nikon3MN/Quality"), "NORMAL");
    EXPECT_EQ(Text("/Iptc/Application/ObjectName"), "Renamed");
    const std::string after[] = {Text("/Exif/Image/Make"), Text("/Exif/Photo/FNumber"),
                                 Text("/Exif/Photo/ExposureTime"), Text("/Exif/Photo/DateTimeOriginal")};
    EXPECT_EQ(std::vector<std::string>(std::begin(after), std::end(after)),
              std::vector<std::string>(std::begin(before), std::end(before)));
    EXPECT_EQ(m_image->GetMetadata()->Find(KeyOf("/Exif/CanonCS/Macro")), nullptr);
    // What was applied is saved, maker note and all; the emptied texts are not.
    const std::string saved = m_dir.Path("saved.jpg");
    ASSERT_EQ(m_image->Save(saved.c_str()), S_OK) << ::testing::PrintToString(m_image->GetSaveProblems());
    const Exiv2Data data = ReadExiv2Data(saved);
    EXPECT_EQ(DatumTexts(data.exif, "Exif.Image.Model"), std::vector<std::string>{"New model"});
    EXPECT_EQ(DatumTexts(data.exif, "Exif.Image.ImageDescription"), std::vector<std::string>{"A description"});
    EXPECT_EQ(DatumTexts(data.iptc, "Iptc.Application2.Caption"), std::vector<std::string>{"A caption"});
}

// The rows of a repeated dataset are the list that the file holds after the import: the n-th row
// goes to the n-th dataset, the datasets beyond the rows are removed, and a dataset without rows
// keeps its own. A row that is skipped keeps its dataset in its place. The fixture image holds
// the keywords alpha, beta and gamma.
struct RepeatedRowsCase
{
    const char* name;
    SourceRows rows;
    std::vector<std::string> keywords; // in the saved file
};

const char kKeywords[] = "/Iptc/Application/Keywords";

const RepeatedRowsCase kRepeatedRowsCases[] = {
    {"OneRemoved", {{kKeywords, "alpha", nullptr}, {kKeywords, "gamma", nullptr}}, {"alpha", "gamma"}},
    {"AllButOneRemoved", {{kKeywords, "only", nullptr}}, {"only"}},
    {"OneAdded",
     {{kKeywords, "alpha", nullptr},
      {kKeywords, "beta", nullptr},
      {kKeywords, "gamma", nullptr},
      {kKeywords, "delta", nullptr}},
     {"alpha", "beta", "gamma", "delta"}},
    {"NoRowsOfTheDataset", {{"/Iptc/Application/ObjectName", "Renamed", nullptr}}, {"alpha", "beta", "gamma"}},
    {"EmptiedRowKeepsItsPlace",
     {{kKeywords, "alpha", nullptr}, {kKeywords, "", "empty value"}, {kKeywords, "gamma", nullptr}},
     {"alpha", "beta", "gamma"}},
};

class ImportRepeatedRows : public FixtureImageTest, public ::testing::WithParamInterface<Format>
{};

TEST_P(ImportRepeatedRows, TheRowsOfARepeatedDatasetAreWhatTheFileHolds)
{
    for (const RepeatedRowsCase& c : kRepeatedRowsCases) {
        const CKivPtr<CKivImage> image = OpenAndRead(m_imagePath);
        ASSERT_TRUE(image);
        const KivTest::TempDir sourceDir;
        const std::string source = GetParam().source(sourceDir, c.rows);
        ExchangeReport report;
        ASSERT_EQ((image.Get()->*GetParam().import)(source.c_str(), &report), S_OK) << c.name;
        EXPECT_EQ(ReportOf(report), ExpectedReport(c.rows)) << c.name;
        const std::string saved = m_dir.Path(std::string(c.name) + ".jpg");
        ASSERT_EQ(image->Save(saved.c_str()), S_OK) << c.name;
        EXPECT_EQ(DatumTexts(ReadExiv2Data(saved).iptc, "Iptc.Application2.Keywords"), c.keywords) << c.name;
    }
}

// IFD0 of this TIFF holds a 12 x 8 preview in one strip, its SubIFD the picture.
const SourceRow kPreviewRows[] = {
    {"/Exif/Image/ImageWidth", "160", "describes the image data of this IFD, which is kept"},
    {"/Exif/Image/ImageLength", "8", nullptr}, // the preview's own value
    {"/Exif/Image/RowsPerStrip", "106", "describes the image data of this IFD, which is kept"},
    {"/Exif/Image/Compression", "6", "describes the image data of this IFD, which is kept"},
    {"/Exif/Image/NewSubfileType", "0", "describes the image data of this IFD, which is kept"},
    {"/Exif/Image/TileWidth", "16", "describes the image data of this IFD, which is kept"}, // a tag it lacks
    {"/Exif/Image/SamplesPerPixel", "4", "read-only tag"},
    {"/Exif/Image/Orientation", "6", nullptr},
    {"/Exif/Image/XResolution", "300/1", nullptr}, // IFD0 is no primary image: written as given
    {"/Exif/Image/Model", "New model", nullptr},
};

class ImportReportImageData : public ExchangeTestBase, public ::testing::WithParamInterface<Format>
{
protected:
    using Values = std::initializer_list<std::pair<const char*, const char*>>;

    // Imports the rows into the file at imagePath: each row is reported as it says, the document
    // holds the values afterwards ("<none>": no such tag), and it saves to savedName.
    void ImportExpectingValues(const std::string& imagePath, const SourceRows& rows, Values expected,
                               const char* savedName)
    {
        const CKivPtr<CKivImage> image = OpenAndRead(imagePath);
        ASSERT_TRUE(image);
        const std::string source = GetParam().source(m_dir, rows);
        ExchangeReport report;
        ASSERT_EQ((image.Get()->*GetParam().import)(source.c_str(), &report), S_OK);
        EXPECT_EQ(ReportOf(report), ExpectedReport(rows));
        for (const auto& [path, value] : expected) {
            CStringA text;
            const bool held = image->GetMetadata()->GetValueText(KeyOf(path), text);
            EXPECT_EQ(held ? std::string(text) : std::string("<none>"), value) << path;
        }
        EXPECT_EQ(image->Save(m_dir.Path(savedName).c_str()), S_OK)
            << ::testing::PrintToString(image->GetSaveProblems());
    }
};

TEST_P(ImportReportImageData, KeepsTheTagsThatDescribeTheImageDataOfIfd0)
{
    const std::string imagePath = m_dir.Path("preview.dng");
    KivTest::WriteFileBytes(imagePath, KivTest::MakeTiffWithPreview(48, 32, 12, 8));
    ImportExpectingValues(imagePath, SourceRows(std::begin(kPreviewRows), std::end(kPreviewRows)),
                          {
                              {"/Exif/Image/ImageWidth", "12"},
                              {"/Exif/Image/ImageLength", "8"},
                              {"/Exif/Image/RowsPerStrip", "8"},
                              {"/Exif/Image/Compression", "1"},
                              {"/Exif/Image/NewSubfileType", "1"},
                              {"/Exif/Image/TileWidth", "<none>"},
                              {"/Exif/Image/Orientation", "6"},
                              {"/Exif/Image/XResolution", "300/1"},
                              {"/Exif/Image/Model", "New model"},
                          },
                          "saved.dng");
}

// IFD0 of this TIFF is its 16 x 16 picture, uncompressed RGB in one strip, without a resolution.
const SourceRow kPrimaryImageRows[] = {
    {"/Exif/Image/XResolution", "300/1", "describes the image data of this IFD, which is kept"}, // not added
    {"/Exif/Image/PhotometricInterpretation", "6", "describes the image data of this IFD, which is kept"},
    {"/Exif/Image/YCbCrPositioning", "1", "describes the image data of this IFD, which is kept"},
    {"/Exif/Image/Compression", "1", nullptr}, // the picture's own value, in another text
    {"/Exif/Image/XMLPacket", "3C 78", "holds the XMP packet, which is written from the image's XMP data"},
    {"/Exif/Image/Orientation", "6", nullptr},
    {"/Exif/Image/Artist", "Somebody", nullptr},
};

TEST_P(ImportReportImageData, KeepsTheTagsThatDescribeTheTiffPicture)
{
    const std::string imagePath = m_dir.Path("picture.tif");
    KivTest::WriteFileBytes(imagePath, KivTest::MakeTiff(16, 16));
    ImportExpectingValues(imagePath, SourceRows(std::begin(kPrimaryImageRows), std::end(kPrimaryImageRows)),
                          {
                              {"/Exif/Image/XResolution", "<none>"},
                              {"/Exif/Image/PhotometricInterpretation", "2"},
                              {"/Exif/Image/YCbCrPositioning", "<none>"},
                              {"/Exif/Image/XMLPacket", "<none>"},
                              {"/Exif/Image/Orientation", "6"},
                              {"/Exif/Image/Artist", "Somebody"},
                          },
                          "saved.tif");
}

// A JPEG whose IFD0 holds PhotometricInterpretation, as some programs write it. Exiv2's JPEG
// writer leaves that tag out, so its Exif segment is put in by hand.
KivTest::Bytes JpegWithPhotometricInterpretation()
{
    Exiv2::ExifData exif;
    exif["Exif.Image.Model"] = "Camera";
    exif["Exif.Image.PhotometricInterpretation"] = uint16_t(2);
    exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
    Exiv2::MemIo tiff;
    Exiv2::TiffParser::encode(tiff, nullptr, 0, Exiv2::littleEndian, exif, Exiv2::IptcData(), Exiv2::XmpData());
    std::string body("Exif\0\0", 6);
    body.append(reinterpret_cast<const char*>(tiff.mmap()), static_cast<size_t>(tiff.size()));
    KivTest::Bytes jpeg = KivTest::MakeJpeg(16, 16);
    KivTest::Bytes segment = {0xFF, 0xE1, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)};
    segment.insert(segment.end(), body.begin(), body.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// A JPEG's first save leaves the TIFF tags of IFD0 out of its Exif data; the export made before
// lists PhotometricInterpretation all the same.
class ImportReportSavedJpeg : public ExchangeTestBase, public ::testing::WithParamInterface<Format>
{};

TEST_P(ImportReportSavedJpeg, TheEarlierExportAppliesAllButTheTagTheSaveLeftOut)
{
    const std::string original = m_dir.Path("photo.jpg");
    KivTest::WriteFileBytes(original, JpegWithPhotometricInterpretation());
    const std::string source = m_dir.Path(std::string("photo.jpg") + GetParam().extension);
    const std::string saved = m_dir.Path("saved.jpg");
    {
        const CKivPtr<CKivImage> image = OpenAndRead(original);
        ASSERT_TRUE(image);
        ASSERT_NE(image->GetMetadata()->Find(KeyOf("/Exif/Image/PhotometricInterpretation")), nullptr);
        ASSERT_EQ((image.Get()->*GetParam().exportTo)(source.c_str(), nullptr), S_OK);
        ASSERT_EQ(image->Save(saved.c_str()), S_OK) << ::testing::PrintToString(image->GetSaveProblems());
    }
    const CKivPtr<CKivImage> image = OpenAndRead(saved);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetMetadata()->Find(KeyOf("/Exif/Image/PhotometricInterpretation")), nullptr);

    ExchangeReport report;
    ASSERT_EQ((image.Get()->*GetParam().import)(source.c_str(), &report), S_OK);
    EXPECT_EQ(
        ReportOf(report).second,
        std::vector<std::string>{
            "/Exif/Image/PhotometricInterpretation: a TIFF tag that the Exif data of this file type does not keep"});
    EXPECT_GT(report.applied, 0u);
    EXPECT_EQ(image->GetMetadata()->Find(KeyOf("/Exif/Image/PhotometricInterpretation")), nullptr);
    EXPECT_EQ(image->Save(m_dir.Path("again.jpg").c_str()), S_OK) << ::testing::PrintToString(image->GetSaveProblems());
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportReportImageData, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Formats, ImportReportSavedJpeg, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

template <class Value, class Item>
CKivPtr<CKivVar> ValueOf(std::initializer_list<Item> items)
{
    CKivPtr<Value> value(new Value(static_cast<int>(items.size()), Item{}));
    int i = 0;
    for (const Item& item : items)
        value->SetAt(item, i++);
    return CKivPtr<CKivVar>(value.Get());
}

// A row's value against the entry's as the save compares them: integers by number, whatever
// their type, rationals by their items.
struct ValueComparison
{
    const char* name;
    const char* path;
    CKivPtr<CKivVar> (*current)();
    CKivPtr<CKivVar> (*value)();
    bool applies;
};

void PrintTo(const ValueComparison& c, std::ostream* os)
{
    *os << c.name;
}

const ValueComparison kComparisons[] = {
    {"ULongAbove2To31", "/Exif/Image/ImageWidth", [] { return ValueOf<CKivVarLong, uint32_t>({3000000000u}); },
     [] { return ValueOf<CKivVarLong, uint32_t>({3000000000u}); }, true},
    {"SignedAgainstUnsigned", "/Exif/Image/ImageWidth", [] { return ValueOf<CKivVarSLong, int32_t>({-1}); },
     [] { return ValueOf<CKivVarLong, uint32_t>({4294967295u}); }, false},
    {"ShortAgainstLong", "/Exif/Image/ImageWidth", [] { return ValueOf<CKivVarShort, uint16_t>({16}); },
     [] { return ValueOf<CKivVarLong, uint32_t>({16}); }, true},
    {"OtherCount", "/Exif/Image/BitsPerSample",
     [] {
         return ValueOf<CKivVarShort, uint16_t>({8, 8, 8});
     },
     [] { return ValueOf<CKivVarShort, uint16_t>({8}); }, false},
    {"SameRational", "/Exif/Image/XResolution",
     [] { return ValueOf<CKivVarRational, CKivURational>({CKivURational(72, 1)}); },
     [] { return ValueOf<CKivVarRational, CKivURational>({CKivURational(72, 1)}); }, true},
    {"RationalInOtherTerms", "/Exif/Image/XResolution",
     [] { return ValueOf<CKivVarRational, CKivURational>({CKivURational(72, 1)}); },
     [] { return ValueOf<CKivVarRational, CKivURational>({CKivURational(144, 2)}); }, false},
    {"NoCurrentValue", "/Exif/Image/XResolution", [] { return CKivPtr<CKivVar>(); },
     [] { return ValueOf<CKivVarRational, CKivURational>({CKivURational(72, 1)}); }, false},
};

class ImageTagValues : public ExchangeTestBase, public ::testing::WithParamInterface<ValueComparison>
{};

TEST_P(ImageTagValues, AnEqualValueOfAKeptTagApplies)
{
    const std::string imagePath = m_dir.Path("picture.tif");
    KivTest::WriteFileBytes(imagePath, KivTest::MakeTiff(16, 16));
    const CKivPtr<CKivImage> image = OpenAndRead(imagePath);
    ASSERT_TRUE(image);
    const CImageTagRules rules(*image->GetMetadata(), image->GetImageType());
    const char* refused = rules.Refuses(KeyOf(GetParam().path), GetParam().current(), GetParam().value());
    if (GetParam().applies)
        EXPECT_EQ(refused, nullptr) << refused;
    else
        EXPECT_STREQ(refused, kRowImageDataLayout);
}

INSTANTIATE_TEST_SUITE_P(Values, ImageTagValues, ::testing::ValuesIn(kComparisons),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Formats, ImportReport, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Formats, ImportRepeatedRows, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ExchangeTest
