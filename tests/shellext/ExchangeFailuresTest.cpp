// Imports and exports through the host that cannot do all they were asked: a source that is no
// document of its format, rows that do not apply, another camera's export, an export cut short
// by the file size limit, an Excel workbook that cannot be made. Each tells the user what failed
// and why, and exits with 1; nothing is written where nothing may be.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ShellHostFixture.h"
#include "support/CliReaders.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

// What differs between the formats as the host sees them: the menu texts that start each command
// and the extension an export gets.
struct Format
{
    const char* name;
    const char* exportCommand;
    const char* importCommand;
    // Added to the whole image name and not put in place of its extension: photo.jpg exports to
    // photo.jpg.xml. CSV exports end in .txt.
    const char* extension;
};

const Format kXml = {"XML", "Export Exif/Iptc Info>XML", "Import Exif/Iptc Info>XML", ".xml"};
const Format kCsv = {"CSV", "Export Exif/Iptc Info>CSV", "Import Exif/Iptc Info>CSV", ".txt"};
const Format kExcel = {"Excel", "Export Exif/Iptc Info>MS Excel", "Import Exif/Iptc Info>MS Excel", ".xls"};
// Pointers to the constants above and not copies, so a test can pick out one format by its
// address, as the cut-short export does with &kExcel.
const Format* const kFormats[] = {&kXml, &kCsv, &kExcel};

// The first line of the summary box. A blank line follows, then one "path: reason" line for each
// file that failed.
const char kImportFailed[] = "The import failed for these files:";
const char kExportFailed[] = "The export failed for these files:";

// Each test prepares images and sources in its own folder, runs one host command at a time and
// then looks at the exit code, the message boxes and the files themselves.
class ExchangeFailuresTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
    }

    KivTest::CommandResult Run(const std::string& command, const std::vector<std::string>& files,
                               const std::vector<std::string>& options = {},
                               const std::vector<std::string>& prefix = {})
    {
        // The order on the host's command line is "run", options, menu text, files. The prefix is
        // handed to Host apart from these; tests use it to run the host under another program,
        // such as env or a shell.
        std::vector<std::string> arguments = {"run"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(command);
        arguments.insert(arguments.end(), files.begin(), files.end());
        return Host(arguments, prefix);
    }

    // The export of format of picture (a JPEG unless given) with metadata, written beside it.
    std::string ExportOf(const Format& format, const std::string& name, const KivTest::FixtureMetadata& metadata,
                         const KivTest::Bytes& picture = KivTest::MakeJpeg(32, 24))
    {
        // The metadata is applied after the picture is written, because it goes into an existing
        // file. Name must be new in the test's folder, or the file of that name is overwritten.
        const std::string image = Path(name);
        KivTest::WriteFileBytes(image, picture);
        metadata.applyTo(image);
        const KivTest::CommandResult result = Run(format.exportCommand, {image});
        // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
        // After a failed export the caller still gets the path, of a file that may not exist.
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return image + format.extension;
    }

    // Files left in the test's folder by a replacement or an export that did not finish.
    std::vector<std::string> LeftOvers() const
    {
        std::vector<std::string> names;
        // Looks only at the folder itself, not into subfolders such as "locked" or "exports".
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Root())) {
            const std::string name = entry.path().filename().string();
            // Two marks of a temporary file: a name that begins with "KIV", or ".~" anywhere in
            // it. Test files must therefore avoid both, or they would be counted as left over.
            if (name.compare(0, 3, "KIV") == 0 || name.find(".~") != std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    bool TrashIsEmpty() const
    {
        std::error_code error;
        // A trash folder that was never created makes is_empty report an error and return false;
        // the second operand then turns that into "empty". The left operand runs first, so error
        // is set by the time it is read.
        return std::filesystem::is_empty(TrashFolder() + "/files", error) || error;
    }
};

// The last message box of a run; a failed test when there is none.
MessageBoxText LastMessage(const KivTest::CommandResult& result)
{
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    // back() on an empty vector is undefined, so a run without a box is recorded as a failure and
    // an empty box returned. The caller's comparisons then fail as well instead of crashing.
    if (boxes.empty()) {
        ADD_FAILURE() << "no message box:\n" << result.out;
        return {};
    }
    return boxes.back();
}

TEST_F(ExchangeFailuresTest, SourceThatIsNoDocumentOfItsFormatLeavesEveryImageAsItWas)
{
    // A good XML export serves twice: cut in half as broken XML, and whole as a source the Excel
    // import must refuse.
    const std::string xml = ExportOf(kXml, "donor.jpg", KivTest::FixtureMetadata().exif("Exif.Image.Make", "Donor"));
    const std::string cutXml = Path("cut.xml");
    const std::string whole = ReadText(xml);
    // Half the text lacks at least the closing tag of the root element, so it is not well-formed,
    // although it begins as a real export does.
    WriteText(cutXml, whole.substr(0, whole.size() / 2));
    KivTest::Bytes noise(4096);
    // The same noise on every run: the bytes start 0, 138, 25 and stay between 0 and 250,
    // repeating every 251 bytes.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    const std::string random = Path("random.bin");
    KivTest::WriteFileBytes(random, noise);
    const std::string empty = Path("empty.bin");
    WriteText(empty, "");
    // A named pipe that nobody writes to: refused at once, never waited on.
    const std::string pipe = Path("pipe.xml");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case
    {
        const Format* format;
        std::string source;
        std::string reason;
        std::string ownMessage; // the Excel format's own message box, shown for each image
    };
    // The Excel import adds the driver's words.
    const std::string notOpened = "the workbook cannot be opened: ";
    const std::string noCompound = "' cannot be read as an Excel 97-2003 workbook: it is not a compound document";
    // The same pipe gives a different reason in each format, and the reason must be exact. For
    // Excel, the import's own words come first and the driver's follow.
    const Case cases[] = {
        {&kXml, random, "not an XML document of this format", ""},
        {&kXml, empty, "not an XML document of this format", ""},
        {&kXml, cutXml, "not an XML document of this format", ""},
        {&kXml, pipe, "the source file cannot be read", ""},
        {&kCsv, pipe, "not a text file of this format", ""},
        {&kExcel, pipe, notOpened + "'" + pipe + "' is not a workbook file", "The file " + pipe + " cannot be opened."},
        {&kCsv, random, "not a text file of this format", ""},
        {&kCsv, empty, "not a text file of this format", ""},
        {&kExcel, random, notOpened + "The file '" + random + noCompound, "The file " + random + " cannot be opened."},
        {&kExcel, xml, notOpened + "The file '" + xml + noCompound, "The file " + xml + " cannot be opened."},
    };
    // Two images, so that the summary has to list each of them and a bad source is seen to stop
    // neither from being reported.
    const std::string first = FixtureImage("first.jpg");
    const std::string second = FixtureImage("second.jpg");
    // Stands for both images, which start with the same bytes. They are reused by all cases, so an
    // import that changed one would make the cases after it fail too.
    const KivTest::Bytes original = KivTest::ReadFileBytes(first);
    for (const Case& c : cases) {
        const std::string label = std::string(c.format->name) + " from " + c.source;
        const KivTest::CommandResult result = Run(c.format->importCommand, {first, second}, {"--open", c.source});
        EXPECT_EQ(result.exitCode, 1) << label << "\n" << result.out;
        EXPECT_EQ(Answer(result.out, "invoke"), "0x80040405") << label;
        for (const std::string& image : {first, second})
            EXPECT_EQ(KivTest::ReadFileBytes(image), original) << label << ": " << image;
        EXPECT_TRUE(TrashIsEmpty()) << label;
        EXPECT_EQ(LeftOvers(), std::vector<std::string>{}) << label;
        const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
        // The Excel import shows its own box for each of the two images and then the summary,
        // three in all; the other formats show the summary alone. The check is an ASSERT because
        // boxes[0] and back() are read next.
        ASSERT_EQ(boxes.size(), c.ownMessage.empty() ? 1u : 3u) << label << "\n" << result.out;
        if (!c.ownMessage.empty()) {
            EXPECT_EQ(boxes[0].text, c.ownMessage) << label;
        }
        EXPECT_EQ(boxes.back().icon, "warning");
        // The whole text is compared, so the files must be listed in the order they were given,
        // with nothing after them.
        EXPECT_EQ(boxes.back().text,
                  std::string(kImportFailed) + "\n\n" + first + ": " + c.reason + "\n" + second + ": " + c.reason)
            << label;
    }
}

// Here the choice in the file dialog is refused, before any source is read. The refusal goes to
// the error output, and the import's own failure summary is not shown.
TEST_F(ExchangeFailuresTest, SourceThatIsNoFileFailsTheRunAndLeavesTheImageAsItWas)
{
    const std::string folder = Path("exports");
    // An existing folder, given to the dialog as if it were a file.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string image = FixtureImage("photo.jpg");
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    for (const Format* format : kFormats) {
        // A file beside the folder under the folder's name with the default extension: the
        // user never chose it, so nothing is read from it.
        WriteText(folder + format->extension, "never chosen");
        struct Case
        {
            std::string answer;
            // Differs from answer when the dialog adds the extension: "missing" is refused as
            // "missing.xml" in the XML import.
            std::string named; // the path the refusal names
            const char* reason;
            bool dialogMessage; // the dialog's own "File not found." box
        };
        // Nothing is ever created under this name, with or without an extension, so it can serve
        // all three formats.
        const std::string missing = Path("missing");
        const Case cases[] = {
            {missing + format->extension, missing + format->extension, "no such file", true},
            // The dialog adds its default extension to a name without one.
            {missing, missing + format->extension, "no such file", true},
            // A folder is refused as it is named, never with the extension added.
            {folder, folder, "a folder, which is no file to open", false},
        };
        for (const Case& c : cases) {
            const std::string label = std::string(format->name) + " from " + c.answer;
            const KivTest::CommandResult result = Run(format->importCommand, {image}, {"--open", c.answer});
            EXPECT_EQ(result.exitCode, 1) << label << "\n" << result.out << result.err;
            // The line is matched from the program's name to the line break, so a path with an
            // extension wrongly added to it would not pass.
            EXPECT_NE(result.err.find("tessarel-shell: " + c.named + ": " + c.reason + "\n"), std::string::npos)
                << label << "\n"
                << result.err;
            EXPECT_EQ(KivTest::ReadFileBytes(image), original) << label;
            EXPECT_TRUE(TrashIsEmpty()) << label;
            const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
            // A missing file is reported by the dialog in one box; a folder brings up no box at
            // all.
            ASSERT_EQ(boxes.size(), c.dialogMessage ? 1u : 0u) << label << "\n" << result.out;
            if (c.dialogMessage) {
                EXPECT_EQ(boxes[0].text, c.named + "\nFile not found.\nCheck the file name and try again.") << label;
            } else {
                // The decoy beside the folder, such as exports.xml, must not even be mentioned in
                // the output.
                EXPECT_EQ(result.out.find(folder + format->extension), std::string::npos) << label << "\n"
                                                                                          << result.out;
            }
        }
    }
}

// When not one row can be applied, the import counts as failed: exit code 1, and the image keeps
// its bytes.
TEST_F(ExchangeFailuresTest, SourceWhoseRowsDoNotApplyLeavesTheImageAsItWas)
{
    const std::string source = Path("source.txt");
    // Three rows that fail in different ways: a tag that does not exist, a decimal number where
    // the tag takes a fraction (28/5 is the accepted form of 5.6), and the file's name, which is
    // no metadata to write.
    WriteText(source, "\"/Exif/Image/NoSuchTag\", \"x\"\r\n\"/Exif/Photo/FNumber\", \"5.6\"\r\n"
                      "\"/File/Main/FileName\", \"renamed.jpg\"\r\n");
    const std::string image = FixtureImage("photo.jpg");
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    const KivTest::CommandResult result = Run(kCsv.importCommand, {image}, {"--open", source});
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_EQ(KivTest::ReadFileBytes(image), original);
    EXPECT_TRUE(TrashIsEmpty());
    // The reason comes first, then the rows with what is wrong with each. The FileName row is not
    // listed, and it does not count as applied either, or the import would have succeeded.
    EXPECT_EQ(LastMessage(result).text, std::string(kImportFailed) + "\n\n" + image +
                                            ": no row applies to this image\n\n"
                                            "Not applied to " +
                                            image +
                                            ":\n"
                                            "/Exif/Image/NoSuchTag: unknown tag\n"
                                            "/Exif/Photo/FNumber: \"5.6\" does not parse as this tag's value");
}

TEST_F(ExchangeFailuresTest, RowsThatDoNotApplyAreListedAfterTheCompletionMessage)
{
    // 25 rows that do not apply around two that do: the message lists the first 20.
    std::vector<KivTest::FixtureEntry> rows;
    std::string text;
    std::string listed;
    // The two good rows follow row 12, so there are bad rows on both sides of them: an import that
    // stopped at the first bad row would miss them, and one that stopped after them would count
    // too few.
    for (int i = 0; i < 25; ++i) {
        const std::string path = "/Exif/Image/Unknown" + std::to_string(i);
        text += "\"" + path + "\", \"x\"\r\n";
        // Only rows 0 to 19 are expected by name. The other five, 20 to 24, appear as "and 5
        // more"; the two applied rows must not enter that count.
        if (i < 20)
            listed += "\n" + path + ": unknown tag";
        if (i == 12)
            text += "\"/Exif/Image/Model\", \"Imported model\"\r\n\"/Exif/Photo/FNumber\", \"28/5\"\r\n";
    }
    const std::string source = Path("source.txt");
    WriteText(source, text);
    const std::string image = FixtureImage("photo.jpg");
    const KivTest::CommandResult result = Run(kCsv.importCommand, {image}, {"--open", source});
    // Rows that do not apply do not fail the run as long as others do.
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(ExifText(image, "Exif.Image.Model"), "Imported model");
    EXPECT_EQ(ExifText(image, "Exif.Photo.FNumber"), "28/5");
    const MessageBoxText box = LastMessage(result);
    EXPECT_EQ(box.icon, "information");
    EXPECT_EQ(box.text, std::string(kImportCompleted) + "\n\nNot applied to " + image + ":" + listed + "\nand 5 more");
}

TEST_F(ExchangeFailuresTest, AnotherCamerasExportAppliesAllButItsMakerNoteAndMake)
{
    // One value in each place that matters: the make, the model, a Nikon maker note and an IPTC
    // field.
    const KivTest::FixtureMetadata donor = KivTest::FixtureMetadata()
                                               .exif("Exif.Image.Make", "NIKON CORPORATION")
                                               .exif("Exif.Image.Model", "NIKON D70")
                                               .exif("Exif.Nikon3.Quality", "FINE")
                                               .iptc("Iptc.Application2.ObjectName", "From the Nikon");
    for (const Format* format : kFormats) {
        // The format's name goes into both file names, so each round has a fresh donor and a fresh
        // target, and no round sees what an earlier one imported.
        const std::string source = ExportOf(*format, std::string("nikon-") + format->name + ".jpg", donor);
        const std::string image = Path(std::string("canon-") + format->name + ".jpg");
        KivTest::WriteFileBytes(image, KivTest::MakeJpeg(32, 24));
        // The target has a maker note of its own. Were its make replaced by the donor's, the Canon
        // note could no longer be read as one, hence the check of OwnerName below.
        KivTest::FixtureMetadata()
            .exif("Exif.Image.Make", "Canon")
            .exif("Exif.Image.Model", "Canon EOS 40D")
            .exif("Exif.Canon.OwnerName", "Owner")
            .applyTo(image);
        const KivTest::CommandResult result = Run(format->importCommand, {image}, {"--open", source});
        EXPECT_EQ(result.exitCode, 0) << format->name << "\n" << result.out << result.err;
        EXPECT_EQ(ExifText(image, "Exif.Image.Model"), "NIKON D70") << format->name;
        // The target had no IPTC data, so this value can only have come from the donor.
        EXPECT_EQ(IptcText(image, "Iptc.Application2.ObjectName"), "From the Nikon") << format->name;
        EXPECT_EQ(ExifText(image, "Exif.Image.Make"), "Canon") << format->name;
        EXPECT_EQ(ExifText(image, "Exif.Canon.OwnerName"), "Owner") << format->name;
        EXPECT_EQ(ExifText(image, "Exif.Nikon3.Quality"), "<none>") << format->name;
        const std::string text = LastMessage(result).text;
        // Only the beginning is compared here, because the list of rows not applied follows.
        EXPECT_EQ(text.compare(0, std::strlen(kImportCompleted), kImportCompleted), 0) << text;
        // Each expected line starts and ends with a line break, so it matches a whole line and not
        // part of a longer one. The break added to text below lets the last line match too.
        for (const char* line : {"\n/Exif/Nikon3MN/Quality: maker-note group not in this image\n",
                                 "\n/Exif/Image/Make: the image's maker note is read by its make, which is kept\n"})
            EXPECT_NE((text + "\n").find(line), std::string::npos) << format->name << ": " << line << "\n" << text;
    }
}

TEST_F(ExchangeFailuresTest, AnotherFilesExportKeepsTheLayoutOfAPreviewInIfd0)
{
    // Files whose IFD0 holds a preview in strips, as a DNG's does: Exiv2 writes the tags of IFD0
    // as it is given them, so the donor's dimensions would misdescribe the target's preview.
    // Those rows are not applied; the rows of equal values and every other row are.
    const char* const kNotApplied[] = {"ImageWidth", "ImageLength", "RowsPerStrip"};
    const char* const kLayout[] = {"NewSubfileType", "ImageWidth",   "ImageLength",    "BitsPerSample",
                                   "Compression",    "RowsPerStrip", "StripByteCounts"};
    // Reads the seven layout tags from IFD0 and from the first sub-image, giving 14 texts such as
    // "Exif.Image.ImageWidth 12". The tag's name is part of each text, so a failed comparison
    // shows which tag changed.
    const auto layoutOf = [&](const std::string& image) {
        std::vector<std::string> values;
        for (const char* group : {"Exif.Image.", "Exif.SubImage1."})
            for (const char* tag : kLayout)
                values.push_back(group + std::string(tag) + " " + ExifText(image, group + std::string(tag)));
        return values;
    };
    const char kReason[] = ": describes the image data of this IFD, which is kept\n";
    const std::string original = Path("original.dng");
    KivTest::WriteFileBytes(original, KivTest::MakeTiffWithPreview(48, 32, 12, 8));
    const std::vector<std::string> layout = layoutOf(original);
    // Makes sure the file is of the kind this test needs: IFD0 has to describe the preview, 12
    // wide, and not the main picture, 48 wide. Index 1 is ImageWidth in kLayout, so a change of
    // that order must be followed here.
    ASSERT_EQ(layout[1], "Exif.Image.ImageWidth 12");
    // The generated file may draw warnings of its own. They are the measure for later: an import
    // may not add any, nor make any go away.
    const std::vector<std::string> warnings = KivTest::ExiftoolValidate(original).warnings;
    for (const Format* format : kFormats) {
        const std::string image = Path(std::string("preview-") + format->name + ".dng");
        KivTest::WriteFileBytes(image, KivTest::ReadFileBytes(original));

        // Its own export applies whole.
        KivTest::CommandResult result = Run(format->exportCommand, {image});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        result = Run(format->importCommand, {image}, {"--open", image + format->extension});
        EXPECT_EQ(result.exitCode, 0) << format->name << "\n" << result.out << result.err;
        // The message is the completion text and nothing more: rows whose values equal the image's
        // are not reported as refused.
        EXPECT_EQ(LastMessage(result).text, kImportCompleted) << format->name;

        // The donor has the same structure but other sizes: its preview is 16 by 10 where the
        // target's is 12 by 8. Its layout rows therefore conflict, while the model does not.
        const std::string source = ExportOf(*format, std::string("donor-") + format->name + ".dng",
                                            KivTest::FixtureMetadata().exif("Exif.Image.Model", "Donor camera"),
                                            KivTest::MakeTiffWithPreview(64, 40, 16, 10));
        result = Run(format->importCommand, {image}, {"--open", source});
        EXPECT_EQ(result.exitCode, 0) << format->name << "\n" << result.out << result.err;
        EXPECT_EQ(ExifText(image, "Exif.Image.Model"), "Donor camera") << format->name;
        EXPECT_EQ(layoutOf(image), layout) << format->name;
        // The tags could be unchanged and the pixels still damaged, so the picture is compared as
        // well; an empty text means no difference.
        EXPECT_EQ(KivTest::ComparePictures(image, original), "") << format->name;
        EXPECT_EQ(KivTest::ExiftoolValidate(image).warnings, warnings) << format->name;
        // kReason ends each expected line with a line break, which the last line of the box lacks.
        const std::string text = LastMessage(result).text + "\n";
        std::string expected = std::string(kImportCompleted) + "\n\nNot applied to " + image + ":\n";
        for (const char* tag : kNotApplied)
            expected += std::string("/Exif/Image/") + tag + kReason;
        EXPECT_EQ(text, expected) << format->name;
    }
}

TEST_F(ExchangeFailuresTest, ExportCutShortKeepsTheEarlierExport)
{
    for (const Format* format : kFormats) {
        const std::string image = FixtureImage(std::string("photo-") + format->name + ".jpg");
        const std::string target = image + format->extension;
        KivTest::CommandResult result = Run(format->exportCommand, {image});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        // Kept in memory, since the larger export below replaces the file.
        const KivTest::Bytes earlier = KivTest::ReadFileBytes(target);
        // The next export is larger; its size is that of an export of the changed image.
        KivTest::FixtureMetadata().exif("Exif.Image.Artist", std::string(3000, 'a')).applyTo(image);
        result = Run(format->exportCommand, {image});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        // The size of a complete export of the changed image. The limits are taken from it, so
        // exporting the same image again must give the same size.
        const size_t size = KivTest::ReadFileBytes(target).size();
        ASSERT_GT(size, earlier.size());
        // The Excel text names the target a second time, because it is the driver's own message
        // placed behind the exporter's.
        const std::string tooLarge = format == &kExcel ? "Cannot write the workbook '" + target + "': File too large"
                                                       : std::string("the file is too large");
        // No byte, half of them, all but the last.
        for (size_t limit : {size_t(0), size / 2, size - 1}) {
            const std::string label = std::string(format->name) + " cut at " + std::to_string(limit);
            // Puts the smaller export back, as the complete one has replaced it. What must survive
            // the cut is then told apart from the new export by its bytes.
            KivTest::WriteFileBytes(target, earlier);
            // A write past the file size limit raises SIGXFSZ, which ends the process by default.
            // The shell ignores it, and that setting passes through exec, so the host sees a
            // failed write it can report. prlimit takes the limit in bytes. The words after the
            // script become $0 and $@, so the host's program is $0 and its arguments follow
            // unchanged.
            const std::vector<std::string> prefix = {
                "/bin/sh", "-c", "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(limit) + " \"$0\" \"$@\""};
            result = Run(format->exportCommand, {image}, {}, prefix);
            EXPECT_EQ(result.exitCode, 1) << label << "\n" << result.out << result.err;
            EXPECT_EQ(KivTest::ReadFileBytes(target), earlier) << label;
            // A partly written temporary file must be gone too, not only kept away from the
            // target.
            EXPECT_EQ(LeftOvers(), std::vector<std::string>{}) << label;
            const MessageBoxText box = LastMessage(result);
            EXPECT_EQ(box.text,
                      std::string(kExportFailed) + "\n\n" + image + ": " + target + " was not written: " + tooLarge)
                << label;
        }
    }
}

TEST_F(ExchangeFailuresTest, ExcelExportIntoAFolderThatMayNotBeWrittenSaysWhy)
{
    const std::string folder = Path("locked");
    // The folder is writable at first, so that the image can be put into it; 0555 then takes the
    // right to create files away.
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string image = FixtureImage("locked/photo.jpg");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    std::vector<std::string> prefix;
    std::string why;
    // Permission bits do not hold back root, so the host has to run as an ordinary user. The
    // prefix stays empty when no change of user is needed; when there is no such user, the test is
    // skipped with the reason.
    if (!OrdinaryUser(prefix, why))
        GTEST_SKIP() << why;
    // That user loads the Excel driver from the build tree.
    const char* odbc = std::getenv("ODBCSYSINI");
    ASSERT_NE(odbc, nullptr) << "the test runs from CTest";
    const std::string ini = ReadText(std::string(odbc) + "/odbcinst.ini");
    // Takes the first Driver entry of odbcinst.ini. The leading line break in the pattern keeps it
    // from matching inside another key.
    const size_t driver = ini.find("\nDriver = ");
    ASSERT_NE(driver, std::string::npos) << ini;
    // Runs "test -r" on the driver's file under the same prefix as the host, so it answers for
    // that user and not for the one running the test.
    std::vector<std::string> probe = prefix;
    // The pattern is 10 characters long, line break included, so the path starts at driver + 10.
    // The search for its end starts at driver + 1 to step over that first break. With "[x]\nDriver
    // = /a.so\n", driver is 3, the end is 18, and 18 - 3 - 10 gives the 5 characters of "/a.so".
    probe.insert(probe.end(),
                 {"/usr/bin/test", "-r", ini.substr(driver + 10, ini.find('\n', driver + 1) - driver - 10)});
    // Without this check, an unreadable driver would make the export fail for another reason than
    // the locked folder.
    if (!prefix.empty() && !KivTest::RunCommand(probe).Succeeded())
        GTEST_SKIP() << "the user of the test cannot read the Excel driver";
    // Only this run needs the locked folder. Its mode is set back before the checks, as an ASSERT
    // that fails leaves the test at once.
    const KivTest::CommandResult result = Run(kExcel.exportCommand, {image}, {}, prefix);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    // The reason is the missing right to write, so the user is told more than that the workbook
    // failed.
    EXPECT_EQ(boxes[0].text,
              std::string(kExportFailed) + "\n\n" + image + ": " + image + ".xls was not written: access denied");
    EXPECT_FALSE(Exists(image + ".xls"));
}

// Without the Excel driver registered, both commands say so, not only that the workbook could
// not be opened or written; the images stay as they were.
TEST_F(ExchangeFailuresTest, WithoutTheExcelDriverTheMessagesSayThatTheDriverIsMissing)
{
    // Made while the driver is still available, so the import below gets a good workbook and the
    // missing driver is all that can stop it.
    const std::string workbook =
        ExportOf(kExcel, "donor.jpg", KivTest::FixtureMetadata().exif("Exif.Image.Artist", "Donor"));
    const std::string image = FixtureImage("photo.jpg");
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    // An empty folder, with no odbcinst.ini and so no registered driver.
    const std::string noDriver = Path("no-driver");
    ASSERT_EQ(::mkdir(noDriver.c_str(), 0755), 0);
    // env sets the variable for the host alone; the test's own environment keeps the real folder.
    const std::vector<std::string> prefix = {"/usr/bin/env", "ODBCSYSINI=" + noDriver};
    // The words of the ODBC driver manager, which both commands pass on behind their own.
    const std::string missing = "Can't open lib 'Microsoft Excel Driver (*.xls)' : file not found";

    KivTest::CommandResult result = Run(kExcel.exportCommand, {image}, {}, prefix);
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_EQ(LastMessage(result).text,
              std::string(kExportFailed) + "\n\n" + image + ": " + image + ".xls was not written: " + missing);
    EXPECT_FALSE(Exists(image + ".xls"));

    result = Run(kExcel.importCommand, {image}, {"--open", workbook}, prefix);
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_EQ(LastMessage(result).text,
              std::string(kImportFailed) + "\n\n" + image + ": the workbook cannot be opened: " + missing);
    EXPECT_EQ(KivTest::ReadFileBytes(image), original);
    EXPECT_TRUE(TrashIsEmpty());
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
}

// Blanks at the ends of a value, or a value of nothing else, are easily lost in XML, where a
// reader may drop text that is only white space. The export is therefore read by xmllint as well
// as by the import.
TEST_F(ExchangeFailuresTest, ValuesOfBlanksReadTheSameInEveryXmlReader)
{
    const std::string image = Path("blanks.jpg");
    KivTest::WriteFileBytes(image, KivTest::MakeJpeg(32, 24));
    // Eight blanks, a single one, and words with blanks before, between and after them.
    const struct
    {
        const char* key;
        const char* path;
        std::string value;
    } values[] = {
        {"Exif.Image.Artist", "/Exif/Image/Artist", std::string(8, ' ')},
        {"Exif.Image.Copyright", "/Exif/Image/Copyright", " "},
        {"Exif.Image.Software", "/Exif/Image/Software", "  two  words  "},
    };
    KivTest::FixtureMetadata metadata;
    for (const auto& value : values)
        metadata.exif(value.key, value.value);
    metadata.applyTo(image);
    KivTest::CommandResult result = Run(kXml.exportCommand, {image});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const auto& value : values) {
        // Finds the Property whose tag child holds the path and takes the text of its Value. The
        // string() function returns that text as it stands, without trimming it.
        const std::string xpath = std::string("string(//Property[tag=\"") + value.path + "\"]/Value)";
        const KivTest::CommandResult lint = KivTest::RunCommand({"xmllint", "--xpath", xpath, image + ".xml"});
        ASSERT_TRUE(lint.Succeeded()) << lint.Describe({"xmllint", "--xpath", xpath}) << lint.err;
        EXPECT_EQ(lint.out, value.value + "\n") << value.path; // xmllint ends the string with a line break
    }
    // And the import reads them back: into an image whose values differ.
    const std::string other = Path("other.jpg");
    KivTest::WriteFileBytes(other, KivTest::MakeJpeg(32, 24));
    // Each value differs from the one to come, so a row that was skipped would show as x, y or z.
    KivTest::FixtureMetadata()
        .exif("Exif.Image.Artist", "x")
        .exif("Exif.Image.Copyright", "y")
        .exif("Exif.Image.Software", "z")
        .applyTo(other);
    result = Run(kXml.importCommand, {other}, {"--open", image + ".xml"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const auto& value : values)
        EXPECT_EQ(ExifText(other, value.key), value.value) << value.key;
}

} // namespace
} // namespace ShellTest
