// Writes the seed inputs of every fuzz target, made by code, below the folder it is given:
// <folder>/<target>/<name>. The image target also takes the shared corpus (tools/fuzz adds it).
//
//   kiv_fuzz_seeds build-fuzz/seeds
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "exchange/ExcelExchange.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileWriter.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

using namespace KIVLib;

namespace {

// Set by main before the first Seed call, which builds its paths from it.
std::string g_root;

// The target's folder is made on demand, and one that already exists is no error. A second seed
// with the same target and name replaces the first.
void Seed(const std::string& target, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(g_root + "/" + target);
    KivFuzz::WriteFile(g_root + "/" + target + "/" + name, bytes);
}

std::string Bytes(const KivTest::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The three exports of the image at path, as seeds of the three imports.
void ExportSeeds(const std::string& path, const std::string& name)
{
    CKivPtr<CKivImage> image = KivFuzz::OpenAndRead(path);
    if (!image)
        KivFuzz::Broken("no seed image " + path);
    // Pairs each export with the fuzz target of the matching import, as pointers to members, so
    // that one loop serves all three formats.
    const struct
    {
        HRESULT (CKivImage::*exportTo)(const char*);
        const char* target;
        const char* extension;
    } formats[] = {
        {&CKivImage::ExportXml, "xml_import", ".xml"},
        {&CKivImage::ExportText, "text_import", ".txt"},
        {&CKivImage::ExportExcel, "excel_import", ".xls"},
    };
    // For the name "fixture" this leaves xml_import/fixture.xml, text_import/fixture.txt,
    // excel_import/fixture.xls and workbook/fixture.xls.
    for (const auto& format : formats) {
        const std::string file = KivFuzz::ScratchPath(name + format.extension);
        ((*image).*format.exportTo)(file.c_str());
        const std::string bytes = KivFuzz::ReadFile(file);
        Seed(format.target, name + format.extension, bytes);
        // Making one side a std::string compares the characters; two plain char pointers would
        // compare addresses. The Excel export is the one that feeds two targets.
        if (format.extension == std::string(".xls"))
            Seed("workbook", name + ".xls", bytes);
    }
}

// Each image is first completed in the scratch folder and only then read back as a seed, because
// applyTo works on a file at a path. The two JPEGs also go through ExportSeeds; the PNG and the
// TIFF seed the image target alone.
void ImageSeeds()
{
    const std::string fixture = KivFuzz::ScratchPath("fixture.jpg");
    KivTest::WriteStandardFixture(fixture);
    Seed("image", "fixture.jpg", KivFuzz::ReadFile(fixture));
    ExportSeeds(fixture, "fixture");

    // Other values of other tags, so that an import changes something.
    const std::string edited = KivFuzz::ScratchPath("edited.jpg");
    // The bare image has to be on disk before applyTo puts the metadata into it. Among the values
    // are quotes of both kinds and a semicolon, and the keywords tag is given twice to have a
    // repeated tag.
    KivTest::WriteFileBytes(edited, KivTest::MakeJpeg(32, 24));
    KivTest::FixtureMetadata()
        .exif("Exif.Image.Artist", "Seed 'Artist'; \"quoted\"")
        .exif("Exif.Photo.ExifVersion", "48 50 51 48", Exiv2::undefined)
        .exif("Exif.GPSInfo.GPSTimeStamp", "14/1 30/1 55/10")
        .exif("Exif.GPSInfo.GPSAltitude", "12345/100")
        .iptc("Iptc.Application2.Keywords", "one")
        .iptc("Iptc.Application2.Keywords", "two")
        .xmp("Xmp.dc.title", "Seed title")
        .applyTo(edited);
    Seed("image", "edited.jpg", KivFuzz::ReadFile(edited));
    ExportSeeds(edited, "edited");

    const std::string png = KivFuzz::ScratchPath("fixture.png");
    KivTest::WriteFileBytes(png, KivTest::MakePng(16, 12));
    KivTest::StandardFixtureMetadata().applyTo(png);
    Seed("image", "fixture.png", KivFuzz::ReadFile(png));
    const std::string tiff = KivFuzz::ScratchPath("fixture.tif");
    KivTest::WriteFileBytes(tiff, KivTest::MakeTiff(16, 12));
    KivTest::FixtureMetadata().exif("Exif.Image.Make", "Seed").iptc("Iptc.Application2.Caption", "c").applyTo(tiff);
    Seed("image", "fixture.tif", KivFuzz::ReadFile(tiff));
}

void WorkbookSeeds()
{
    exceldriver::Workbook book;
    exceldriver::Sheet sheet;
    sheet.name = "Tessarel";
    // The first row holds the column names. The others bring an empty value, an apostrophe with a
    // byte outside ASCII, and a text of 300 characters, more than the 255 that a single byte can
    // count. The blank after \x80 also ends the escape: a hex digit there would be read as part of
    // it.
    sheet.rows = {{{"Tag"}, {"ValueOfTag"}},
                  {{"/Exif/Image/Artist"}, {""}},
                  {{"/Exif/Image/Model"}, {"it's a \x80 camera"}},
                  {{"/Iptc/Application/Keywords"}, {std::string(300, 'k')}}};
    book.sheets.push_back(sheet);
    // The same stream is used bare and wrapped in a compound file. The workbook target gets both
    // forms, the import only the wrapped one.
    const KivTest::Bytes stream = exceldriver::BuildWorkbookStream(book);
    Seed("workbook", "small.stream", Bytes(stream));
    Seed("workbook", "small.xls", Bytes(exceldriver::BuildCompoundFile(stream)));
    Seed("excel_import", "empty-value.xls", Bytes(exceldriver::BuildCompoundFile(stream)));
}

void TextSeeds()
{
    // value_text: the first byte picks the class (in ValueTextFuzzer's order) or the tag.
    const std::vector<std::pair<int, std::string>> values = {
        {0, "1 2 3 255"},
        {1, "48 50 50 48"},
        {2, "1, 2\t3"},
        {3, "4294967295 0"},
        {4, "-5 0x10 010"},
        {5, "1/3 94/6 1/0 <infinite>"},
        {6, "-1/3 0/0"},
        {7, "text with blanks "},
        {8, "xmp text"},
        {9, "alpha; beta"},
        {10, "charset=Ascii a comment"},
        {11, "2026-12-18 14:03:00"},
        {11, "+ 2 / 03:00:00"},
        {12, "2026-12-18"},
        {13, "14:03:00"},
        {14, "48/1 51/1 3039/100"},
        {15, "0230"},
        {16, "0100"},
        {17, "0100"},
        {18, "2.2.0.0"},
        {19, "123.45 m"},
        {20, "14:30:05.5"},
    };
    // Counts entries, not choices: the two entries for choice 11 become value11 and value12, so
    // choice 12 lands in value13. The choice byte is built by count, so even choice 0 stays in the
    // string as a real zero byte, and WriteFile writes it because it goes by size.
    int n = 0;
    for (const auto& [choice, text] : values)
        Seed("value_text", "value" + std::to_string(n++), std::string(1, static_cast<char>(choice)) + text);

    const char* const paths[] = {"/Exif/Image/Make",           "/Exif/Photo/ExposureTime",      "/Exif/Gps/Altitude",
                                 "/Iptc/Application/Keywords", "/Xmp/Dublin Core Schema/title", "/File/Main/FileName",
                                 "/Exif/Nikon3/ShootingMode"};
    // Numbering can restart because these seeds go to another folder; the seven paths become path0
    // to path6.
    n = 0;
    for (const char* path : paths)
        Seed("tag_path", "path" + std::to_string(n++), path);

    // Taken from the exchange code's own constants and insert builder, so the seeds follow the
    // statements it defines. The inserted value carries an apostrophe, a semicolon and brackets,
    // characters that can have a meaning in SQL text.
    Seed("sql", "create", kExcelCreateTable);
    Seed("sql", "select", kExcelSelectRows);
    Seed("sql", "insert", ExcelInsertStatement("/Exif/Image/Artist", "it's ; [x]").GetString());
    Seed("connection_string", "plain", ExcelConnectionString("/home/ann/Photos/IMG 1.jpg.xls").GetString());
    // A semicolon separates attributes and braces quote a value, so a path holding them tests the
    // quoting.
    Seed("connection_string", "braced", ExcelConnectionString("/tmp/a;b{c}d.xls").GetString());
    // Written by hand, with a driver name in braces and a doubled closing brace: in ODBC's
    // quoting, {x}}y} stands for x}y.
    Seed("connection_string", "driver", "Driver={Microsoft Excel Driver (*.xls)};DBQ={x}}y};ReadOnly=0");
}

} // namespace

// Initialize must come before the three seed makers, as they work in the scratch folder and need
// the registry and driver set-up for the exports. The folder argument is stored as given, so a
// relative one counts from the working directory.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kiv_fuzz_seeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    KivFuzz::Initialize();
    ImageSeeds();
    WorkbookSeeds();
    TextSeeds();
    return 0;
}
