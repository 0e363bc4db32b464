// The seven commands run through the host on a selection of fixture images, one of which cannot
// be read: what each writes, what it leaves alone and what it tells the user.
#include <filesystem>
#include <ostream>

#include "ShellHostFixture.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

// Runs the export, import and clear commands in the host and checks its exit, the dialogs and
// messages it prints and the files it leaves. CommandTest sets up two readable images and an
// unreadable one, and Run builds the host's arguments and checks the exit against the expected
// outcome. CommandsTest repeats its tests for each entry of kFormats, which supplies the command
// names, the extension and the expected dialog text. The import tests take their source from
// DonorExport, which runs the export of the same format first, so they depend on a working export.
struct Format
{
    const char* name;
    const char* exportCommand;
    const char* importCommand;
    const char* extension;
    const char* dialog; // the open dialog as the host prints it
};

// The extension is added to the full image name, so first.jpg exports to first.jpg.xml; CSV uses
// .txt. The dialog text is compared whole, so a changed filter, default extension or flag has to
// be changed here too.
const Format kFormats[] = {
    {"XML", "Export Exif/Iptc Info>XML", "Import Exif/Iptc Info>XML", ".xml",
     "open dialog: \"XML Files (*.xml)\" *.xml, \"All Files (*.*)\" *.*; default extension xml; "
     "flags 0x00001006"},
    {"CSV", "Export Exif/Iptc Info>CSV", "Import Exif/Iptc Info>CSV", ".txt",
     "open dialog: \"Text Files (*.txt)\" *.txt, \"All Files (*.*)\" *.*; default extension txt; "
     "flags 0x00001006"},
    {"Excel", "Export Exif/Iptc Info>MS Excel", "Import Exif/Iptc Info>MS Excel", ".xls",
     "open dialog: \"Microsoft Office Excel (*.xls)\" *.xls, \"All Files (*.*)\" *.*; default "
     "extension xls; flags 0x00001004"},
};

// Googletest finds this by the type's namespace when it prints a parameter; without it, a failure
// would show the bytes of the struct.
void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.name;
}

class CommandTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
        m_first = FixtureImage("first.jpg");
        m_unreadable = UnreadableFile("unreadable.jpg");
        m_last = FixtureImage("last.jpg");
    }

    enum Outcome { Done, SomeFilesFailed };

    // Runs the command; the host must exit as outcome says: 0 when it was done for every file,
    // 1 (the module answering SHX_E_COMMAND_FAILED) when any file failed.
    KivTest::CommandResult Run(const std::string& command, const std::vector<std::string>& files,
                               const std::vector<std::string>& options = {}, Outcome outcome = Done)
    {
        // The host takes its options before the command and the files after it, as in: run --open
        // source command first.jpg last.jpg.
        std::vector<std::string> arguments = {"run"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(command);
        arguments.insert(arguments.end(), files.begin(), files.end());
        KivTest::CommandResult result = Host(arguments);
        // These checks are not fatal, because googletest's ASSERT macros work only in functions
        // that return void. The result therefore comes back to the caller even when a check
        // failed.
        EXPECT_TRUE(result.exited) << result.Describe(arguments);
        EXPECT_EQ(result.exitCode, outcome == Done ? 0 : 1) << result.Describe(arguments) << "\n" << result.out;
        EXPECT_EQ(Answer(result.out, "invoke"), outcome == Done ? "0x00000000" : "0x80040405") << result.out;
        return result;
    }

    // The export of an image made with other metadata, to import from.
    std::string DonorExport(const Format& format)
    {
        // The donor image stays in the folder after its export, and the import test compares
        // pictures with it.
        const std::string donor = Path("donor.jpg");
        KivTest::WriteFileBytes(donor, KivTest::MakeJpeg(64, 48));
        KivTest::FixtureMetadata()
            .exif("Exif.Image.Make", "Donor Optics")
            .exif("Exif.Image.Model", "DN-7")
            .iptc("Iptc.Application2.ObjectName", "Donated")
            .applyTo(donor);
        Run(format.exportCommand, {donor});
        EXPECT_TRUE(Exists(donor + format.extension));
        return donor + format.extension;
    }

    // A readable file has to lead: an import whose first file cannot be read ends before it asks
    // for a source. The readable one at the end shows that a failure in the middle does not stop
    // the command.
    std::vector<std::string> Selection() const { return {m_first, m_unreadable, m_last}; }

    std::string m_first;
    std::string m_unreadable;
    std::string m_last;
};

// Adds only the parameter. Tests that do not depend on a format use CommandTest directly and run
// once.
class CommandsTest : public CommandTest, public ::testing::WithParamInterface<Format>
{};

// The one message of a command that failed on the unreadable file only.
void ExpectUnreadableReported(const std::string& out, const std::string& heading, const std::string& unreadable)
{
    // The count is checked fatally because boxes[0] is read next. That ends this helper only; the
    // calling test goes on.
    const std::vector<MessageBoxText> boxes = MessageBoxes(out);
    ASSERT_EQ(boxes.size(), 1u) << out;
    EXPECT_EQ(boxes[0].caption, "Tessarel Vyn");
    EXPECT_EQ(boxes[0].icon, "warning");
    EXPECT_EQ(boxes[0].text, heading + "\n\n" + unreadable + ": not an image file that can be read");
}

void ExpectOnlyMessage(const std::string& out, const std::string& text)
{
    const std::vector<MessageBoxText> boxes = MessageBoxes(out);
    ASSERT_EQ(boxes.size(), 1u) << out;
    EXPECT_EQ(boxes[0].caption, "Tessarel Vyn");
    EXPECT_EQ(boxes[0].icon, "information");
    EXPECT_EQ(boxes[0].text, text);
}

TEST_P(CommandsTest, ExportWritesBesideEachReadableImageAndNamesTheFileThatFailed)
{
    const Format& format = GetParam();
    const KivTest::CommandResult result = Run(format.exportCommand, Selection(), {}, SomeFilesFailed);
    EXPECT_TRUE(Exists(m_first + format.extension));
    EXPECT_TRUE(Exists(m_last + format.extension));
    EXPECT_FALSE(Exists(m_unreadable + format.extension));
    ExpectUnreadableReported(result.out, "The export failed for these files:", m_unreadable);

    // The exports of the first run are still there, so this also shows that existing export files
    // do not get in the way.
    const KivTest::CommandResult clean = Run(format.exportCommand, {m_first, m_last});
    ExpectOnlyMessage(clean.out, kExportCompleted);
}

TEST_P(CommandsTest, ImportAsksOnceAndImportsTheSourceIntoEveryReadableImage)
{
    const Format& format = GetParam();
    const std::string source = DonorExport(format);
    // Taken before the import, to show later that the file that failed was left byte for byte as
    // it was.
    const KivTest::Bytes unreadable = KivTest::ReadFileBytes(m_unreadable);
    const KivTest::CommandResult result = Run(format.importCommand, Selection(), {"--open", source}, SomeFilesFailed);
    EXPECT_EQ(OpenDialogCount(result.out), 1) << result.out;
    // The dialog's text and the chosen path must follow each other directly, which ties the answer
    // to this very dialog.
    EXPECT_NE(result.out.find(std::string(format.dialog) + "\n  -> " + source + "\n"), std::string::npos) << result.out;
    for (const std::string& image : {m_first, m_last}) {
        EXPECT_EQ(ExifText(image, "Exif.Image.Make"), "Donor Optics") << image;
        EXPECT_EQ(IptcText(image, "Iptc.Application2.ObjectName"), "Donated") << image;
        // The import may change the metadata but not the picture.
        EXPECT_EQ(KivTest::ComparePictures(image, Path("donor.jpg")), "") << image;
    }
    EXPECT_EQ(KivTest::ReadFileBytes(m_unreadable), unreadable);
    ExpectUnreadableReported(result.out, "The import failed for these files:", m_unreadable);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());

    // Makes the first image anew, so this run meets one image with its own metadata and one that
    // already has the donor's.
    FixtureImage("first.jpg");
    const KivTest::CommandResult clean = Run(format.importCommand, {m_first, m_last}, {"--open", source});
    ExpectOnlyMessage(clean.out, kImportCompleted);
}

TEST_P(CommandsTest, CancelledImportChangesNothingAndSaysNothing)
{
    const Format& format = GetParam();
    const KivTest::Bytes first = KivTest::ReadFileBytes(m_first);
    const KivTest::Bytes last = KivTest::ReadFileBytes(m_last);
    // Without --open the host answers the dialog with a cancel. Run's default outcome applies, so
    // cancelling has to count as success with exit code 0.
    const KivTest::CommandResult result = Run(format.importCommand, Selection());
    EXPECT_NE(result.out.find(std::string(format.dialog) + "\n  -> cancelled\n"), std::string::npos) << result.out;
    EXPECT_TRUE(MessageBoxes(result.out).empty()) << result.out;
    EXPECT_EQ(KivTest::ReadFileBytes(m_first), first);
    EXPECT_EQ(KivTest::ReadFileBytes(m_last), last);
}

TEST_P(CommandsTest, ImportWhoseFirstFileCannotBeReadAsksNothingAndImportsNothing)
{
    const Format& format = GetParam();
    const std::string source = DonorExport(format);
    const KivTest::Bytes first = KivTest::ReadFileBytes(m_first);
    const KivTest::Bytes last = KivTest::ReadFileBytes(m_last);
    // A source is offered, yet the dialog must not open. The two readable images after the
    // unreadable one have to stay untouched as well.
    const KivTest::CommandResult result =
        Run(format.importCommand, {m_unreadable, m_first, m_last}, {"--open", source}, SomeFilesFailed);
    EXPECT_EQ(OpenDialogCount(result.out), 0) << result.out;
    EXPECT_EQ(KivTest::ReadFileBytes(m_first), first);
    EXPECT_EQ(KivTest::ReadFileBytes(m_last), last);
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    EXPECT_EQ(boxes[0].text, "The import failed for these files:\n\n" + m_unreadable +
                                 ": not an image file that can be read\n\n"
                                 "Nothing was imported into any file.");
}

// Folders and names in UTF-8, as the file system holds them: accents, kanji and blanks.
TEST_P(CommandsTest, PathsOfAnyScriptAreExportedImportedAndReplaced)
{
    const Format& format = GetParam();
    const std::string folder = "caf\xC3\xA9 \xE5\xB1\xB1";
    ASSERT_TRUE(std::filesystem::create_directory(Path(folder)));
    const std::string image = FixtureImage(folder + "/photo \xE5\xB1\xB1.jpg");
    ExpectOnlyMessage(Run(format.exportCommand, {image}).out, kExportCompleted);
    ASSERT_TRUE(Exists(image + format.extension));
    // The file facts give the path's own characters (they came out as "cafÃ©").
    const std::string exported = ReadText(image + format.extension);
    // XML and CSV are searched for the whole path in UTF-8, Excel only for the file name, with two
    // bytes a character and the low byte first: U+5C71 is stored as 71 5C. The length is passed
    // because the bytes contain zeros, at which a plain string would end; eleven characters make
    // 22 bytes.
    const std::string filePath = std::string(format.name) == "XML" ? "<Value>" + image + "</Value>"
                                 : std::string(format.name) == "CSV"
                                     ? "\"/File/Main/FilePath\", \"" + image + "\""
                                     : std::string("p\0h\0o\0t\0o\0 \0\x71\x5C.\0j\0p\0g\0", 22); // a UTF-16 cell
    EXPECT_NE(exported.find(filePath), std::string::npos);

    const std::string source = Path(folder + "/source \xE5\xB1\xB1" + format.extension);
    // Copies the donor's export under a name with kanji and a blank, so that the path given to
    // --open is tested too.
    KivTest::WriteFileBytes(source, KivTest::ReadFileBytes(DonorExport(format)));
    ExpectOnlyMessage(Run(format.importCommand, {image}, {"--open", source}).out, kImportCompleted);
    EXPECT_EQ(ExifText(image, "Exif.Image.Make"), "Donor Optics");
    // The image that the import replaced is in the Trash under its own name.
    EXPECT_TRUE(Exists(TrashFolder() + "/files/photo \xE5\xB1\xB1.jpg"));
    EXPECT_TRUE(TempFilesIn(Path(folder)).empty());
}

// The names become part of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Formats, CommandsTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& info) { return info.param.name; });

TEST_F(CommandTest, ClearRemovesExifIptcAndXmpFromEveryReadableImage)
{
    const std::string bare = Path("bare.jpg");
    KivTest::WriteFileBytes(bare, KivTest::MakeJpeg(32, 24));
    // A replaced file has a new inode. The metadata counts could not show the rewrite, as this
    // image has none before or after.
    const ino_t bareInode = InodeOf(bare);
    const KivTest::Bytes unreadable = KivTest::ReadFileBytes(m_unreadable);
    // An untouched fixture image to compare the cleared pictures with.
    const std::string picture = Path("picture.jpg");
    FixtureImage("picture.jpg");

    const KivTest::CommandResult result = Run("Clear Exif/Iptc/Xmp Info", Selection(), {}, SomeFilesFailed);
    for (const std::string& image : {m_first, m_last}) {
        const MetadataCounts counts = CountMetadata(image);
        // Checked apart from the counts, so that zeros from an image that could not be read do not
        // pass for cleared metadata.
        EXPECT_TRUE(counts.read) << image;
        EXPECT_EQ(counts.exif, 0) << image;
        EXPECT_EQ(counts.iptc, 0) << image;
        EXPECT_EQ(counts.xmp, 0) << image;
        EXPECT_EQ(KivTest::ComparePictures(image, picture), "") << image;
    }
    EXPECT_EQ(KivTest::ReadFileBytes(m_unreadable), unreadable);
    ExpectUnreadableReported(result.out, "Exif/Iptc/Xmp data could not be cleared from these files:", m_unreadable);

    // An image without metadata is rewritten all the same.
    const KivTest::CommandResult clean = Run("6", {bare});
    ExpectOnlyMessage(clean.out, kClearCompleted);
    EXPECT_NE(InodeOf(bare), bareInode);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

TEST_F(CommandTest, ExportThatCannotBeWrittenIsReported)
{
    // A folder where the export file would go: nothing can be written there.
    ASSERT_EQ(::mkdir((m_first + ".xml").c_str(), 0755), 0);
    // Commands can be given by number as well as by name; 0 is the XML export, as the file
    // expected below shows.
    const KivTest::CommandResult result = Run("0", {m_first, m_last}, {}, SomeFilesFailed);
    EXPECT_TRUE(Exists(m_last + ".xml"));
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    // The line names the image first and then the export file with the reason. The image itself
    // can be read, so the reason differs from the one for an unreadable file.
    EXPECT_EQ(boxes[0].text, "The export failed for these files:\n\n" + m_first + ": " + m_first +
                                 ".xml was not written: access denied");
    // The failed export must not leave a half-made file behind either.
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

} // namespace
} // namespace ShellTest
