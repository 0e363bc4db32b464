/*
 * Tests the readers of exiv2 and exiftool output, first the parsers alone on fixed text, then the
 * programs run on image files. What the exiv2 program prints is held against what the Exiv2 API
 * reads from the same file. Records are compared as lines of text made by Show, so a failed
 * comparison prints something readable. The fixture class writes a new standard image for each of
 * its tests, and the last test walks the corpus folders and counts matches and mismatches.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ApiReader.h"
#include "support/CliReaders.h"
#include "support/Corpus.h"
#include "support/Figures.h"
#include "support/FixtureMetadata.h"
#include "support/TempDir.h"

namespace {

using KivTest::ExifRecord;

// Gives for example "Exif.Image.Make | Ascii | 6 | Canon". Line breaks and blanks in the value are
// kept, so a difference in them fails the comparison.
std::string Show(const ExifRecord& r)
{
    return r.key + " | " + r.typeName + " | " + std::to_string(r.count) + " | " + r.value;
}

// Keeps the order of the records, so comparing two lists checks their order as well.
std::vector<std::string> Show(const std::vector<ExifRecord>& records)
{
    std::vector<std::string> shown;
    for (const ExifRecord& r : records)
        shown.push_back(Show(r));
    return shown;
}

// One text holds all the cases, because a value may run over several lines and the parser must
// find where the next record begins. The 46-character key overflows its column, the count 4042
// overflows its own, and the last line has no line break.
TEST(Exiv2CliParser, ReadsTheColumnsOfExiv2)
{
    // Lines as exiv2 0.27.6 prints them: the key padded to 44 columns, the type to 9, the count
    // right-aligned in 3, two blanks and the value.
    const std::string text = "Exif.Image.Make                              Ascii       6  Canon\n"
                             "Exif.Image.Software                          Ascii       0\n"
                             "Exif.MinoltaCsNew.Internal Flash             Long        1  0\n"
                             "Exif.Photo.ThisTagNameIsLongerThanTheKeyColumn Short       1  5\n"
                             "Exif.Image.0x1234                            0x3030      2  1 2\n"
                             "Exif.Minolta.ImageStabilizationData          Undefined 4042  63 255 0\n"
                             "Exif.Image.ImageDescription                  Ascii      20  one\n"
                             "two\n"
                             "   \n"
                             "Exif.Image.Artist                            Ascii       5    ab\n"
                             "Exif.Image.Copyright                         Ascii       4  ab\n"
                             "\n"
                             "Exif.Image.Model                             Ascii       3  Z1";
    const std::vector<std::string> want = {
        "Exif.Image.Make | Ascii | 6 | Canon",
        "Exif.Image.Software | Ascii | 0 | ",
        "Exif.MinoltaCsNew.Internal Flash | Long | 1 | 0",
        "Exif.Photo.ThisTagNameIsLongerThanTheKeyColumn | Short | 1 | 5",
        "Exif.Image.0x1234 | 0x3030 | 2 | 1 2",
        "Exif.Minolta.ImageStabilizationData | Undefined | 4042 | 63 255 0",
        "Exif.Image.ImageDescription | Ascii | 20 | one\ntwo\n   ",
        "Exif.Image.Artist | Ascii | 5 |   ab",
        "Exif.Image.Copyright | Ascii | 4 | ab\n",
        "Exif.Image.Model | Ascii | 3 | Z1",
    };
    EXPECT_EQ(Show(KivTest::Exiv2Cli::ParseExifRecords(text)), want);
}

TEST(Exiv2CliParser, TakesNoRecordFromLinesThatAreNone)
{
    // Each line breaks one rule of the record format. The hexadecimal type 0x30z0 fails on its z,
    // where 0x3030 passes in the test above, and 99999999999 is more than 4294967295, the largest
    // 32-bit count. The Iptc line is well formed but has no Exif key.
    const char* const lines[] = {
        "Exif.Image.Make Canon", // no type
        "Exif.Image.Make                              Ascii",
        "Exif.Image.Make                              Ascii      x6  Canon",
        "Exif.Image.Make                              Ascii       6 Canon",  // one blank before the value
        "Exif.Image.Make                              Text        6  Canon", // no type of exiv2
        "Exif.Image.Make                              0x30z0      6  Canon",
        "Exif.Image.Make                              Ascii 99999999999  Canon", // count beyond 32 bits
        "Iptc.Application2.City                       String      5  Paris",
        "",
    };
    // Each line is parsed alone: behind a good record it would count as a further line of that
    // record's value.
    for (const char* line : lines)
        EXPECT_TRUE(KivTest::Exiv2Cli::ParseExifRecords(line).empty()) << line;
}

// Only the line that starts with "Warning:" goes to the warnings. The empty line is dropped, and
// the rest are errors, also the two lines of the exception message, which have no "Error:" in
// front. The prefixes stay in the texts.
TEST(Exiv2CliParser, SortsStandardErrorIntoWarningsAndErrors)
{
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    KivTest::Exiv2Cli::ParseDiagnostics("Warning: Directory Photo, entry 0x1234 has unknown Exif (TIFF) type 0.\n"
                                        "Error: Directory Photo, entry 0x1234 has invalid size 4294967295*1.\n"
                                        "\n"
                                        "Exiv2 exception in print action for file x.jpg:\n"
                                        "Failed to read image data\n",
                                        errors, warnings);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Warning: Directory Photo, entry 0x1234 has unknown Exif (TIFF) type 0."});
    const std::vector<std::string> want = {
        "Error: Directory Photo, entry 0x1234 has invalid size 4294967295*1.",
        "Exiv2 exception in print action for file x.jpg:", "Failed to read image data"};
    EXPECT_EQ(errors, want);
}

// The label and its padding are cut off, unlike the prefixes in the exiv2 lists. Only the first
// colon separates: the second warning keeps the one after 0x0213. The "[minor]" mark stays in the
// text too.
TEST(ExiftoolParser, ReadsTheValidateLinesWarningsAndErrors)
{
    const KivTest::ExiftoolReport report =
        KivTest::ParseExiftoolValidate("Validate                        : 2 Warnings (1 minor), 1 Error\n"
                                       "Warning                         : [minor] Odd offset for ExifIFD tag 0x9003\n"
                                       "Warning                         : Missing required JPEG IFD0 tag 0x0213: x\n"
                                       "Error                           : File format error\n");
    EXPECT_EQ(report.summary, "2 Warnings (1 minor), 1 Error");
    const std::vector<std::string> warnings = {"[minor] Odd offset for ExifIFD tag 0x9003",
                                               "Missing required JPEG IFD0 tag 0x0213: x"};
    EXPECT_EQ(report.warnings, warnings);
    EXPECT_EQ(report.errors, std::vector<std::string>{"File format error"});
    EXPECT_EQ(KivTest::ParseExiftoolValidate("Validate                        : OK\n").summary, "OK");
}

// GoogleTest makes a new object for each test, so each one gets its own folder and file, and a
// test may add files without disturbing the others. m_dir is constructed before SetUp writes into
// it.
class IndependentReaders : public ::testing::Test
{
protected:
    void SetUp() override { KivTest::WriteStandardFixture(Standard()); }
    std::string Standard() const { return m_dir.Path("standard.jpg"); }
    KivTest::TempDir m_dir;
};

TEST_F(IndependentReaders, Exiv2ProgramAndApiAgreeOnTheStandardFixture)
{
    const KivTest::Exiv2Report cli = KivTest::Exiv2Cli::ReadExif(Standard());
    ASSERT_TRUE(cli.run.Succeeded()) << cli.run.Describe({"exiv2", "-PEkycv", Standard()});
    EXPECT_TRUE(cli.errors.empty());
    EXPECT_TRUE(cli.warnings.empty());
    const KivTest::ExifDatums api = KivTest::ReadExifDatums(Standard());
    ASSERT_TRUE(api.ok) << api.error;
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(cli.records.size(), api.datums.size());
    for (size_t i = 0; i < api.datums.size(); ++i) {
        const KivTest::ExifDatumInfo& d = api.datums[i];
        // The datum is put into an ExifRecord so that both sides pass through the same Show; the
        // cast brings the API's count to the record's 32 bits.
        EXPECT_EQ(Show(cli.records[i]), Show(ExifRecord{d.key, d.typeName, uint32_t(d.count), d.value}));
    }
    // A few datums in full, the API's bytes included.
    ASSERT_GE(api.datums.size(), 2u);
    const KivTest::ExifDatumInfo& make = api.datums[0];
    EXPECT_EQ(make.key, "Exif.Image.Make");
    EXPECT_EQ(make.groupName, "Image");
    EXPECT_EQ(make.tag, 0x010F);
    EXPECT_EQ(make.ifdId, 1);
    EXPECT_EQ(make.typeId, 2u);
    // "Fixture Optics" has 14 characters, and the terminating null of an Ascii value makes 15.
    EXPECT_EQ(make.size, 15);
    // The length is given because a std::string made from the literal alone would stop at the null
    // and have 14 characters.
    EXPECT_EQ(std::string(make.raw.begin(), make.raw.end()), std::string("Fixture Optics\0", 15));
    const KivTest::ExifDatumInfo& orientation = api.datums[2];
    EXPECT_EQ(orientation.key, "Exif.Image.Orientation");
    // The 16-bit value 1, low byte first.
    EXPECT_EQ(orientation.raw, (KivTest::Bytes{1, 0}));
}

TEST_F(IndependentReaders, FindNoFaultInTheStandardFixture)
{
    const KivTest::Exiv2Report exiv2 = KivTest::Exiv2Cli::PrintAll(Standard());
    ASSERT_TRUE(exiv2.run.Succeeded()) << exiv2.run.Describe({"exiv2", "-pa", Standard()});
    // PrintAll is expected to fill no records, so the IPTC entry is looked for in the raw output
    // below. Finding it shows that the program printed more than the Exif data.
    EXPECT_TRUE(exiv2.records.empty());
    EXPECT_TRUE(exiv2.errors.empty());
    EXPECT_TRUE(exiv2.warnings.empty());
    EXPECT_NE(exiv2.run.out.find("Iptc.Application2.Keywords"), std::string::npos);

    const KivTest::ExiftoolReport exiftool = KivTest::ExiftoolValidate(Standard());
    ASSERT_TRUE(exiftool.run.Succeeded()) << exiftool.run.Describe({"exiftool", Standard()});
    EXPECT_TRUE(exiftool.errors.empty());
    // Some summary must be there, whatever it says. Without this check, output with no Validate
    // line would pass as free of errors.
    EXPECT_FALSE(exiftool.summary.empty());
}

TEST_F(IndependentReaders, ReportTheFaultsOfADamagedFile)
{
    // The fixture cut inside its Exif data.
    KivTest::Bytes bytes = KivTest::ReadFileBytes(Standard());
    bytes.resize(120);
    const std::string cut = m_dir.Path("cut.jpg");
    KivTest::WriteFileBytes(cut, bytes);

    const KivTest::Exiv2Report exiv2 = KivTest::Exiv2Cli::PrintAll(cut);
    // Ran and Succeeded differ here: the program started and gave a report, but its exit code is
    // 1.
    EXPECT_TRUE(exiv2.Ran());
    EXPECT_EQ(exiv2.run.exitCode, 1);
    EXPECT_FALSE(exiv2.errors.empty());

    const KivTest::ExiftoolReport exiftool = KivTest::ExiftoolValidate(cut);
    EXPECT_TRUE(exiftool.Ran());
    // One list with an entry is enough; the test does not fix whether exiftool calls the cut a
    // warning or an error.
    EXPECT_FALSE(exiftool.warnings.empty() && exiftool.errors.empty()) << exiftool.run.out;

    // This file was never created. The API reader has to report that through ok and error, not by
    // an exception.
    const KivTest::ExifDatums api = KivTest::ReadExifDatums(m_dir.Path("missing.jpg"));
    EXPECT_FALSE(api.ok);
    EXPECT_FALSE(api.error.empty());
}

TEST_F(IndependentReaders, TakeAPathThatLooksLikeAnOption)
{
    // Given as it stands, a name with a leading dash would be read as an option by a command-line
    // program.
    const std::string name = "-standard.jpg";
    KivTest::WriteFileBytes(m_dir.Path(name), KivTest::ReadFileBytes(Standard()));
    // Run from the temporary folder with a relative path: exiv2 and exiftool get "./-standard.jpg".
    const std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(m_dir.Root());
    const KivTest::Exiv2Report exiv2 = KivTest::Exiv2Cli::ReadExif(name);
    const KivTest::ExiftoolReport exiftool = KivTest::ExiftoolValidate(name);
    // The working directory belongs to the whole process, and this one is removed with the
    // fixture. It is set back before the checks, so a failed one cannot leave later tests in it.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(exiv2.run.Succeeded()) << exiv2.run.err;
    EXPECT_FALSE(exiv2.records.empty());
    EXPECT_TRUE(exiftool.run.Succeeded()) << exiftool.run.err;
    EXPECT_FALSE(exiftool.summary.empty());
}

// The program prints signed bytes as signed numbers; Exiv2's Value::toString prints their bytes
// unsigned (0 to 255).
std::string ExpectedText(const KivTest::ExifDatumInfo& d)
{
    // Other types print alike on both sides and keep the API's text.
    if (d.typeName != "SByte")
        return d.value;
    std::string text;
    // The raw bytes FF 02 give "-1 2", where the API's text is "255 2".
    for (uint8_t b : d.raw)
        text += (text.empty() ? "" : " ") + std::to_string(int(int8_t(b)));
    return text;
}

// The parser against the API over the real files: every datum that both read alike.
TEST(IndependentReadersCorpus, Exiv2ProgramAndApiAgreeOnEveryCorpusFile)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    KivTest::Figures figures;
    for (const char* folder : {"camera", "formats"}) {
        for (const std::string& path : KivTest::CorpusFiles(folder)) {
            const KivTest::ExifDatums api = KivTest::ReadExifDatums(path);
            const KivTest::Exiv2Report cli = KivTest::Exiv2Cli::ReadExif(path);
            // Ends the whole test: a program that cannot be run would fail in the same way for the
            // files that follow.
            ASSERT_TRUE(cli.Ran()) << cli.run.Describe({"exiv2", "-PEkycv", path});
            if (!api.ok || cli.run.exitCode != 0) {
                // When one side refuses the file, the other must refuse it too. There are no two
                // lists to compare then, so the loop goes on to the next file.
                EXPECT_EQ(api.ok, cli.run.exitCode == 0) << path << ": " << api.error << " / " << cli.run.err;
                figures.Add("files refused by both");
                continue;
            }
            figures.Add("files read");
            // With one record missing, each later pair would be out of step, so a different count
            // is reported once and the datums are not compared.
            if (cli.records.size() != api.datums.size()) {
                ADD_FAILURE() << path << ": " << cli.records.size() << " records, " << api.datums.size() << " datums";
                figures.AddMismatch("datum count");
                continue;
            }
            // Both sides must give the same messages in the same order, not only the same datums.
            EXPECT_EQ(cli.warnings, api.warnings) << path;
            EXPECT_EQ(cli.errors, api.errors) << path;
            for (size_t i = 0; i < api.datums.size(); ++i) {
                const KivTest::ExifDatumInfo& d = api.datums[i];
                const std::string want = Show(ExifRecord{d.key, d.typeName, uint32_t(d.count), ExpectedText(d)});
                if (Show(cli.records[i]) == want) {
                    figures.Add("datums matched");
                } else {
                    figures.AddMismatch("record differs");
                    // Not fatal, so that one run lists the differing records of the whole corpus.
                    ADD_FAILURE() << KivTest::BaseName(path) << ": " << Show(cli.records[i]) << "\nwant " << want;
                }
            }
        }
    }
    // Comes before the final check, so the counts are reported whether or not it passes.
    figures.Report("exiv2 program and API");
    EXPECT_EQ(figures.TotalMismatches(), 0);
}

} // namespace
