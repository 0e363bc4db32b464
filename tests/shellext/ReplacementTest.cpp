// Replacing an image by its rewritten copy (the clear and import commands), on success and under
// faults: a read-only folder, a write that fails, the file replaced by another program meanwhile.
// Whatever fails, the original stays byte for byte and no temporary "KIV" file is left.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "ShellHostFixture.h"
#include "faults/Faults.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

// Each test prepares images in a temporary folder, runs a clear or import command through the
// host, and then looks at both the message box and the files on disk. A replacement has to pass
// several stages: reading the image, writing a temporary file, keeping the old file in the Trash
// and renaming; the tests make different stages fail from outside, by permissions, size limits,
// injected faults or a second program. ExpectFailure checks the message when exactly one file
// fails, and the tests compare the bytes saved before the command with those found after it.
// Saving those bytes must therefore come after all preparation of the image and before the command
// runs.
class ReplacementTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first. The module is then registered, because without
        // registration the host finds no handler whose commands it could run.
        ShellHostTest::SetUp();
        RegisterModule();
    }

    // A 400 x 300 image with the standard metadata: its rewrite is tens of kilobytes.
    std::string LargeImage(const std::string& path)
    {
        // The picture is written first, since the metadata is applied to the existing file.
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(400, 300));
        KivTest::StandardFixtureMetadata().applyTo(path);
        return path;
    }

    // The prefix holds the words placed before the host's own command line, such as a shell that
    // sets a limit and then starts the host. When it is empty the host runs directly.
    KivTest::CommandResult Clear(const std::vector<std::string>& files, const std::vector<std::string>& prefix = {})
    {
        std::vector<std::string> arguments = {"run", "Clear Exif/Iptc/Xmp Info"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        return Host(arguments, prefix);
    }

    // The one message of a command whose only failure is path, for the reason given.
    static void ExpectFailure(const KivTest::CommandResult& result, const std::string& heading, const std::string& path,
                              const std::string& reason)
    {
        // A failed file shows in three places: the exit code, the result of the invoke, and a
        // single warning box.
        EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
        EXPECT_EQ(Answer(result.out, "invoke"), "0x80040405") << result.out << result.err; // SHX_E_COMMAND_FAILED
        const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
        ASSERT_EQ(boxes.size(), 1u) << result.out << result.err;
        EXPECT_EQ(boxes[0].icon, "warning");
        // The text is compared whole: heading, blank line, then "path: reason". Any second file in
        // the list would break the match, so a test that passes two images and names one here also
        // proves that the other was not reported.
        EXPECT_EQ(boxes[0].text, heading + "\n\n" + path + ": " + reason);
    }
};

const char kClearFailed[] = "Exif/Iptc/Xmp data could not be cleared from these files:";

TEST_F(ReplacementTest, RewrittenFileKeepsThePermissionBitsAndTheOriginalGoesToTheTrash)
{
    // All four modes let the owner write, so none is refused as read-only. They differ in the
    // group's and others' bits, which a newly created file would not have by itself.
    const mode_t modes[] = {0644, 0640, 0600, 0604};
    std::vector<std::string> images;
    std::vector<KivTest::Bytes> originals;
    for (mode_t mode : modes) {
        // The mode is printed in decimal: 0644 gives "mode420.jpg" and 0600 gives "mode384.jpg".
        // The names only need to differ, so that the Trash can keep each under its own name.
        images.push_back(FixtureImage("mode" + std::to_string(mode) + ".jpg"));
        ASSERT_EQ(::chmod(images.back().c_str(), mode), 0);
        // Read before the command, as the Trash must later hold exactly these bytes.
        originals.push_back(KivTest::ReadFileBytes(images.back()));
    }
    const KivTest::CommandResult result = Clear(images);
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"run"}) << "\n" << result.out;
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string& image = images[i];
        EXPECT_EQ(PermissionsOf(image), modes[i]) << image;
        EXPECT_EQ(CountMetadata(image).exif, 0) << image;
        // The part after the last slash, which is the name the file is expected to have in the
        // Trash.
        const std::string name = image.substr(image.rfind('/') + 1);
        EXPECT_EQ(KivTest::ReadFileBytes(TrashFolder() + "/files/" + name), originals[i]) << name;
        // The line breaks on both sides make this match a complete Path line, not the beginning of
        // a longer path. The path is looked for as it stands, so it must contain no character that
        // the Trash format would escape.
        EXPECT_NE(ReadText(TrashFolder() + "/info/" + name + ".trashinfo").find("\nPath=" + image + "\n"),
                  std::string::npos)
            << name;
    }
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kClearCompleted);
}

TEST_F(ReplacementTest, ReadOnlyFolderLeavesTheOriginal)
{
    const std::string folder = Path("locked");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // The image has to be created before the folder loses its write permission.
    const std::string image = FixtureImage("locked/photo.jpg");
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    // Without write permission on the folder no file can be created or renamed in it. The image
    // itself stays writable, so the expected reason is "access denied" and not "read-only".
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    std::vector<std::string> prefix;
    std::string why;
    // Permission bits do not hold back root, so the host must run as an ordinary user. Where that
    // cannot be arranged, the test is skipped with the reason.
    if (!OrdinaryUser(prefix, why))
        GTEST_SKIP() << why;
    const KivTest::CommandResult result = Clear({image}, prefix);
    ::chmod(folder.c_str(), 0755);
    // The folder has been made writable again before this first check, so a failing check cannot
    // leave it locked.
    ExpectFailure(result, kClearFailed, image, "access denied");
    EXPECT_EQ(KivTest::ReadFileBytes(image), original);
    EXPECT_TRUE(TempFilesIn(folder).empty());
}

TEST_F(ReplacementTest, ReadOnlyImageIsNeitherReplacedNorTrashed)
{
    const std::string source = Path("source.txt");
    WriteText(source, "\"/Exif/Image/Make\", \"Imported Optics\"\r\n");
    // Both commands replace the image, so both must refuse a read-only one, each under its own
    // heading.
    const struct
    {
        const char* command;
        const char* heading;
    } commands[] = {
        {"Clear Exif/Iptc/Xmp Info", kClearFailed},
        {"Import Exif/Iptc Info>CSV", "The import failed for these files:"},
    };
    for (const auto& command : commands) {
        // In each mode the owner lacks write permission. 0466 still lets group and others write,
        // which must not count: the owner's bit decides.
        for (mode_t mode : {0444, 0400, 0466}) {
            const std::string name = "mode" + std::to_string(mode) + ".jpg";
            // Each name is used once per command, for instance "mode292.jpg" for 0444. That is why
            // the loop ends by setting 0644: the second command's round can then write the file
            // anew.
            const std::string image = FixtureImage(name);
            ASSERT_EQ(::chmod(image.c_str(), mode), 0);
            const KivTest::Bytes original = KivTest::ReadFileBytes(image);
            // The source file is offered to both commands; only the import needs it, as other
            // tests run the clear without one.
            const KivTest::CommandResult result = Host({"run", "--open", source, command.command, image});
            ExpectFailure(result, command.heading, image, "read-only");
            EXPECT_EQ(KivTest::ReadFileBytes(image), original) << command.command << " " << mode;
            EXPECT_EQ(PermissionsOf(image), mode);
            // The refusal must come before anything is copied to the Trash.
            EXPECT_FALSE(Exists(TrashFolder() + "/files/" + name)) << command.command << " " << mode;
            EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
            ::chmod(image.c_str(), 0644);
        }
    }
}

TEST_F(ReplacementTest, FailingWriteLeavesTheOriginal)
{
    const std::string image = LargeImage(Path("large.jpg"));
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    // The image has to be well above the limit of at most 4096 bytes, or its rewrite might fit and
    // nothing would fail.
    ASSERT_GT(original.size(), 8192u);
    // Files the host writes may not pass 4 blocks (2 to 4 KiB): the rewrite fails part way, and
    // the limit's signal, which ends a process by default, must not end the host.
    const std::vector<std::string> prefix = {"/bin/sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\""};
    // With "sh -c", the first word after the script becomes $0 and the rest become $@. The host's
    // program and arguments follow the prefix, so the script sets the limit and then turns into
    // the host.
    const KivTest::CommandResult result = Clear({image}, prefix);
    ExpectFailure(result, kClearFailed, image, "the file is too large");
    EXPECT_EQ(KivTest::ReadFileBytes(image), original);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
    // A rewrite that was never completed must not put the original in the Trash.
    EXPECT_FALSE(Exists(TrashFolder() + "/files/large.jpg"));
}

// A folder whose flush after the renames fails: its images are replaced (and their old files in
// the Trash), but the command says that those replacements are not known to be on disk; the
// images of another folder, and a file that failed before its rename, are reported as always.
TEST_F(ReplacementTest, AFolderThatCannotBeFlushedAfterTheRenamesIsNamed)
{
    const std::string unflushed = Path("unflushed");
    const std::string flushed = Path("flushed");
    ASSERT_EQ(::mkdir(unflushed.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(flushed.c_str(), 0755), 0);
    const std::string first = FixtureImage("unflushed/first.jpg");
    const std::string readOnly = FixtureImage("flushed/read-only.jpg");
    // This file fails before its rename, which gives the second run a failure of the ordinary kind
    // beside the failed flush.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string other = FixtureImage("flushed/other.jpg");
    const std::string last = FixtureImage("unflushed/last.jpg");
    const std::string notFlushed =
        "These files were replaced, but the replacement is not known to be on disk (after a system crash a file may "
        "be the old one):\n\n";
    const std::string why = ": its folder could not be flushed to disk: an input/output error";

    // Both images are in the folder whose flush fails, so the message has only the "not known to
    // be on disk" part. The command still counts as failed, although both files were replaced.
    const KivTest::CommandResult alone = Clear({first, last}, WithFaults({KivTest::FailingFlushOf(unflushed)}));
    EXPECT_EQ(alone.exitCode, 1) << alone.out << alone.err;
    EXPECT_EQ(Answer(alone.out, "invoke"), "0x80040405") << alone.out << alone.err; // SHX_E_COMMAND_FAILED
    std::vector<MessageBoxText> boxes = MessageBoxes(alone.out);
    ASSERT_EQ(boxes.size(), 1u) << alone.out << alone.err;
    EXPECT_EQ(boxes[0].icon, "warning");
    EXPECT_EQ(boxes[0].text, notFlushed + first + why + "\n" + last + why);
    for (const std::string& image : {first, last}) {
        // The image has lost its Exif data while its copy in the Trash still has it: the
        // replacement did take place.
        EXPECT_EQ(CountMetadata(image).exif, 0) << image;
        const std::string name = image.substr(image.rfind('/') + 1);
        EXPECT_GT(CountMetadata(TrashFolder() + "/files/" + name).exif, 0) << name;
    }
    EXPECT_TRUE(TempFilesIn(unflushed).empty());

    // The arguments mix the two folders, so the order of the message cannot come from the order of
    // the files alone. The images first and last are already cleared here and are expected to be
    // replaced and reported again.
    const KivTest::CommandResult mixed =
        Clear({first, readOnly, other, last}, WithFaults({KivTest::FailingFlushOf(unflushed)}));
    EXPECT_EQ(mixed.exitCode, 1) << mixed.out << mixed.err;
    boxes = MessageBoxes(mixed.out);
    ASSERT_EQ(boxes.size(), 1u) << mixed.out << mixed.err;
    // Files that were not replaced come first under the usual heading, then a blank line and the
    // replaced but unflushed ones. The image called other appears nowhere, and the check below
    // shows that it was cleared.
    EXPECT_EQ(boxes[0].text, std::string(kClearFailed) + "\n\n" + readOnly + ": read-only\n\n" + notFlushed + first +
                                 why + "\n" + last + why);
    EXPECT_EQ(CountMetadata(other).exif, 0);
}

// A Trash that takes no copy (a file stands where its folder would be made) keeps the image as it
// was, and the message says it was the Trash, not the image's folder.
TEST_F(ReplacementTest, ATrashThatTakesNoCopyLeavesTheImageAndSaysSo)
{
    const std::string image = LargeImage(Path("photo.jpg"));
    const KivTest::Bytes original = KivTest::ReadFileBytes(image);
    const std::string blocked = Path("not-a-folder");
    WriteText(blocked, "");
    // XDG_DATA_HOME is the folder under which the user's Trash lives. It is set through env for
    // the host alone and names a plain file, so no Trash folder can be made below it.
    const std::vector<std::string> prefix = {"/usr/bin/env", "XDG_DATA_HOME=" + blocked};
    const KivTest::CommandResult result = Clear({image}, prefix);
    ExpectFailure(result, kClearFailed, image,
                  "no copy of the old file could go to the Trash: the folder does not exist");
    EXPECT_EQ(KivTest::ReadFileBytes(image), original);
    // The rewrite's temporary file has to be removed as well when the Trash step fails.
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

TEST_F(ReplacementTest, AnXmpPacketThatDoesNotDecodeIsKeptByAnImportAndGoesWithTheClear)
{
    // A simple property given twice: the XMP toolkit refuses the packet, so Exiv2 reads no
    // property from it, while other readers read the rest of it.
    const std::string packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>image/jpeg</dc:format><dc:format>image/png</dc:format>"
        "<dc:source>the only copy</dc:source></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    // Exiv2 rewrites a JPEG's segments, a TIFF's IFDs (the packet in a tag) and a PNG's chunks.
    const std::pair<std::string, KivTest::Bytes> files[] = {
        {"photo.jpg", KivTest::MakeJpeg(32, 24)},
        {"photo.tif", KivTest::MakeTiff(32, 24)},
        {"photo.png", KivTest::MakePng(32, 24)},
    };
    std::vector<std::string> images;
    for (const auto& [name, bytes] : files) {
        images.push_back(Path(name));
        KivTest::WriteFileBytes(images.back(), bytes);
        KivTest::WriteXmpPacket(images.back(), packet);
        // These two checks make sure the case is real: the packet is stored byte for byte, yet not
        // one property can be decoded from it. If a later Exiv2 read it, the rest of the test
        // would prove nothing.
        ASSERT_EQ(KivTest::ReadXmpPacket(images.back()), packet) << name;
        ASSERT_EQ(CountMetadata(images.back()).xmp, 0) << name;
    }
    const std::string source = Path("source.txt");
    WriteText(source, "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n"
                      "\"/Exif/Image/Artist\", \"Imported Artist\"\r\n");
    // One command takes all three images, so a single completion message is expected for them.
    std::vector<std::string> arguments = {"run", "--open", source, "Import Exif/Iptc Info>CSV"};
    arguments.insert(arguments.end(), images.begin(), images.end());
    const KivTest::CommandResult imported = Host(arguments);
    ASSERT_TRUE(imported.Succeeded()) << imported.Describe({"run"}) << "\n" << imported.out;
    const std::vector<MessageBoxText> boxes = MessageBoxes(imported.out);
    ASSERT_EQ(boxes.size(), 1u) << imported.out;
    EXPECT_EQ(boxes[0].text, kImportCompleted);
    for (const std::string& image : images) {
        EXPECT_EQ(ExifText(image, "Exif.Image.Artist"), "Imported Artist") << image;
        // The import changes Exif only. Building the XMP anew from the decoded properties, of
        // which there are none, would drop the packet, so its raw bytes must be carried over.
        EXPECT_EQ(KivTest::ReadXmpPacket(image), packet) << image;
    }

    // The clear starts from the files as the import left them, with the packet still inside.
    // Having no decoded XMP property must not make it pass the packet by.
    const KivTest::CommandResult cleared = Clear(images);
    ASSERT_TRUE(cleared.Succeeded()) << cleared.Describe({"run"}) << "\n" << cleared.out;
    for (const std::string& image : images)
        EXPECT_EQ(KivTest::ReadXmpPacket(image), "") << image;
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

TEST_F(ReplacementTest, ARefusedSaveSaysWhatWouldBeLostOrWhichFormatCannotBeWritten)
{
    // Saving this image would lose a property because two XMP prefixes clash; the save must be
    // refused instead, with the property named.
    const std::string clash = Path("clash.jpg");
    KivTest::WriteFileBytes(clash, KivTest::MakeJpegWithClashingXmpPrefixes());
    // BMP bytes under an extension that the menu takes: the format is found from the bytes.
    const std::string bitmap = Path("picture.raw");
    KivTest::WriteFileBytes(bitmap, KivTest::MakeBmp(8, 8));
    const std::string source = Path("source.txt");
    WriteText(source, "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n"
                      "\"/Exif/Image/Make\", \"Imported Optics\"\r\n");
    const KivTest::Bytes clashBefore = KivTest::ReadFileBytes(clash);
    const KivTest::Bytes bitmapBefore = KivTest::ReadFileBytes(bitmap);

    const KivTest::CommandResult result = Host({"run", "--open", source, "Import Exif/Iptc Info>CSV", clash, bitmap});
    // ExpectFailure does not fit here, as two files fail in one command.
    EXPECT_EQ(Answer(result.out, "invoke"), "0x80040405") << result.out << result.err; // SHX_E_COMMAND_FAILED
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out << result.err;
    // One heading covers both files, one line each in the order of the arguments. Every line goes
    // from general to particular: path, kind of failure, then the detail, such as the property
    // that would be lost.
    EXPECT_EQ(boxes[0].text, "The import failed for these files:\n\n" + clash +
                                 ": its metadata cannot be written: Xmp.ms.Rating would be lost\n" + bitmap +
                                 ": files of this format cannot be written: BMP images cannot be written");
    EXPECT_EQ(KivTest::ReadFileBytes(clash), clashBefore);
    EXPECT_EQ(KivTest::ReadFileBytes(bitmap), bitmapBefore);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

TEST_F(ReplacementTest, AnImportedValueTheImageCannotHoldIsNamedAndTheImageKept)
{
    // A JPEG holds its Exif data in one segment of at most 64 KB; a TIFF has no such limit.
    const std::string jpeg = FixtureImage("photo.jpg");
    const std::string tiff = Path("photo.tif");
    KivTest::WriteFileBytes(tiff, KivTest::MakeTiff(64, 48));
    KivTest::StandardFixtureMetadata().applyTo(tiff);
    // 64 KB is 65536 bytes, so 70000 characters are too many for the JPEG's segment even before
    // any other Exif data is counted.
    const std::string comment(70000, 'c');
    const std::string source = Path("source.txt");
    WriteText(source, "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n"
                      "\"/Exif/Photo/UserComment\", \"" +
                          comment + "\"\r\n");
    const KivTest::Bytes jpegBefore = KivTest::ReadFileBytes(jpeg);

    const KivTest::CommandResult result = Host({"run", "--open", source, "Import Exif/Iptc Info>CSV", jpeg, tiff});
    // Only the JPEG may be named. The TIFF received the same value in the same command and must
    // have been saved.
    ExpectFailure(result, "The import failed for these files:", jpeg,
                  "its metadata cannot be written: Exif.Photo.UserComment could not be written: the Exif data would "
                  "exceed 64 KB");
    EXPECT_EQ(KivTest::ReadFileBytes(jpeg), jpegBefore);
    const KivTest::Bytes saved = KivTest::ReadFileBytes(tiff);
    // The unbroken run of 70000 characters is looked for in the raw file, so a shortened value
    // would be noticed without relying on a metadata reader.
    EXPECT_NE(std::search(saved.begin(), saved.end(), comment.begin(), comment.end()), saved.end());
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

TEST_F(ReplacementTest, SymbolicLinkIsRefusedAndWhatItPointsToIsLeftAlone)
{
    const std::string folder = Path("elsewhere");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string target = FixtureImage("elsewhere/photo.jpg");
    const KivTest::Bytes original = KivTest::ReadFileBytes(target);
    const std::string link = Path("link.jpg");
    // The link's target is relative and is resolved from the folder that holds the link, which is
    // the parent of "elsewhere".
    ASSERT_EQ(::symlink("elsewhere/photo.jpg", link.c_str()), 0);

    const KivTest::CommandResult result = Clear({link});
    ExpectFailure(result, kClearFailed, link, "a symbolic link, which is not replaced");
    struct stat st;
    // lstat describes the link itself, where stat would follow it and report an ordinary file. A
    // link replaced by a rewritten copy would fail the next check.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(KivTest::ReadFileBytes(target), original);
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
    // A temporary file could be left beside the link or beside its target, so both folders are
    // searched.
    EXPECT_TRUE(TempFilesIn(folder).empty());
    EXPECT_FALSE(Exists(TrashFolder() + "/files/link.jpg"));
}

TEST_F(ReplacementTest, FileReplacedByAnotherProgramMeanwhileIsKept)
{
    const std::string first = FixtureImage("first.jpg");
    const std::string last = FixtureImage("last.jpg");
    const std::string source = Path("source.txt");
    WriteText(source, "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n"
                      "\"/Exif/Image/Make\", \"Imported Optics\"\r\n");
    // The open dialog comes while the first image is open and read: the picker that answers it
    // replaces that file by another one first.
    const std::string picker = "rm -f '" + first + "' && printf recreated > '" + first + "' && echo '" + source + "'";
    // The picker is a shell command whose output is the chosen path. It removes the image before
    // writing, so the name then belongs to a new file and not to the one the host has read. The
    // paths stand in single quotes and so must not contain one.
    const KivTest::CommandResult result =
        Host({"run", "--open-with", picker, "Import Exif/Iptc Info>CSV", first, last});
    ExpectFailure(result, "The import failed for these files:", first, "another program changed the file meanwhile");
    // The other program's file wins: its content stays, and it is not moved to the Trash either.
    EXPECT_EQ(ReadText(first), "recreated");
    // The conflict stops only the file concerned; the next image is still imported.
    EXPECT_EQ(ExifText(last, "Exif.Image.Make"), "Imported Optics");
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
    EXPECT_FALSE(Exists(TrashFolder() + "/files/first.jpg"));
}

} // namespace
} // namespace ShellTest
