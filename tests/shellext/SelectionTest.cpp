// The selection the handler keeps from the shell's drop list (Initialize), seen through the
// files an export writes beside each kept image.
#include <sys/stat.h>

#include "ShellHostFixture.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

// Lower case with the leading dot, since Cased derives the other spellings from it. The 22 entries
// in three variants give 66 files for one export.
const char* const kExtensions[] = {
    ".jpg", ".jpeg", ".tif", ".tiff", ".png", ".dng", ".nef", ".pef", ".crw", ".jp2", ".psd",
    ".cr2", ".mrw",  ".arw", ".sr2",  ".orf", ".raf", ".rw2", ".pgf", ".sp2", ".raw", ".exv",
};

// The extension with its letters in upper case (variant 1) or alternating (variant 2).
std::string Cased(const std::string& extension, int variant)
{
    std::string cased = extension;
    for (size_t i = 0; i < cased.size(); ++i) {
        // Variant 0 leaves the extension as it is. In variant 2 the letters at odd indexes go up:
        // ".jpg" becomes ".JpG", as index 0 is the dot. The range check below leaves the dot and
        // digits alone, so ".cr2" gives ".Cr2".
        const bool upper = variant == 1 || (variant == 2 && i % 2 == 1);
        if (upper && cased[i] >= 'a' && cased[i] <= 'z')
            cased[i] = static_cast<char>(cased[i] - 'a' + 'A');
    }
    return cased;
}

class SelectionTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        // The base sets the registry file and m_host, both of which the registration run needs, so
        // it has to go first. A fatal failure in either step keeps the test body from running.
        ShellHostTest::SetUp();
        RegisterModule();
    }

    KivTest::CommandResult ExportXml(const std::vector<std::string>& files,
                                     const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = {"run"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back("Export Exif/Iptc Info>XML");
        arguments.insert(arguments.end(), files.begin(), files.end());
        return Host(arguments);
    }
};

TEST_F(SelectionTest, KeepsTheSupportedExtensionsInAnyCaseAndNothingElse)
{
    std::vector<std::string> kept;
    for (int variant = 0; variant < 3; ++variant) {
        // The variant's digit in the name keeps the three spellings apart even on a file system
        // that ignores case: "image0.jpg", "image1.JPG", "image2.JpG".
        for (const char* extension : kExtensions)
            kept.push_back(FixtureImage("image" + std::to_string(variant) + Cased(extension, variant)));
    }
    std::vector<std::string> dropped;
    // These hold the same image data as the kept files, so only the name can be what leaves them
    // out.
    for (const char* name : {"photo.jpg.bak", "notes.txt", "jpeg", "image.jpgx", "image.tif_"})
        dropped.push_back(FixtureImage(name));
    for (const char* name : {"album.jpg", "scans.TIFF"}) {
        // The names would pass by extension, so these two show that a folder is left out for being
        // one.
        ASSERT_EQ(::mkdir(Path(name).c_str(), 0755), 0);
        dropped.push_back(Path(name));
    }

    std::vector<std::string> selection = kept;
    selection.insert(selection.end(), dropped.begin(), dropped.end());
    const KivTest::CommandResult result = ExportXml(selection);
    for (const std::string& path : kept)
        EXPECT_TRUE(Exists(path + ".xml")) << path;
    for (const std::string& path : dropped)
        EXPECT_FALSE(Exists(path + ".xml")) << path;
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    // ASSERT rather than EXPECT, because boxes[0] is read next. One box for the whole selection
    // also rules out a message per image.
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    EXPECT_EQ(boxes[0].text, kExportCompleted);
    // The host names the folders it handed over, which the handler left out, and so fails.
    EXPECT_EQ(result.exitCode, 1) << result.Describe({"run"});
    EXPECT_EQ(result.err, "tessarel-shell: " + Path("album.jpg") +
                              ": a folder, which the commands do not handle\n"
                              "tessarel-shell: " +
                              Path("scans.TIFF") + ": a folder, which the commands do not handle\n");
}

TEST_F(SelectionTest, MissingPathsAndFoldersAreNamedAndFailTheRun)
{
    const std::string image = FixtureImage("photo.jpg");
    ASSERT_EQ(::mkdir(Path("album").c_str(), 0755), 0);
    const std::string missingImage = Path("gone.jpg");
    const std::string missingOther = Path("gone.txt");
    struct Case
    {
        const char* name;
        std::vector<std::string> files;
        std::string err;
        std::string message; // the module's message box
    };
    const std::string folderLine =
        "tessarel-shell: " + Path("album") + ": a folder, which the commands do not handle\n";
    const std::string noneTaken = "tessarel-shell: the handler takes none of the files\n";
    // The host names a missing path whatever its type, but the module's box mentions it only if
    // its extension is a supported one: "gone.jpg" is reported as failed, while "gone.txt" still
    // ends in the completion text.
    const Case cases[] = {
        {"a missing image among images",
         {image, missingImage},
         "tessarel-shell: " + missingImage + ": no such file or folder\n",
         "The export failed for these files:\n\n" + missingImage + ": the file does not exist"},
        {"a missing file of another type",
         {image, missingOther},
         "tessarel-shell: " + missingOther + ": no such file or folder\n",
         kExportCompleted},
        {"a folder alone", {Path("album")}, folderLine + noneTaken, ""},
        // A path below a file is no file either.
        {"a path below a file",
         {image + "/x.jpg"},
         "tessarel-shell: " + image + "/x.jpg: no such file or folder\n",
         "The export failed for these files:\n\n" + image + "/x.jpg: the folder does not exist"},
    };
    for (const Case& c : cases) {
        const KivTest::CommandResult result = ExportXml(c.files);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.Describe({"run"});
        EXPECT_EQ(result.err, c.err) << c.name;
        const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
        // The fallback keeps boxes[0] from being read when no box was printed, which is what the
        // case of a folder alone expects.
        EXPECT_EQ(boxes.empty() ? std::string() : boxes[0].text, c.message) << c.name << "\n" << result.out;
    }
    EXPECT_TRUE(Exists(image + ".xml"));
}

TEST_F(SelectionTest, SelectionWithoutSupportedFilesFails)
{
    ASSERT_EQ(::mkdir(Path("photos.jpg").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(Path("plain").c_str(), 0755), 0);
    const std::string other = FixtureImage("picture.gif");
    struct Case
    {
        const char* name;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"folders only", {Path("photos.jpg"), Path("plain")}},
        {"other extensions only", {other, Path("readme.txt")}},
        // Paths shorter than most extensions are compared within their own bytes.
        {"short paths", {"/a", "/jp", "/.tf"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"menu"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const KivTest::CommandResult result = Host(arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.Describe(arguments);
        EXPECT_EQ(Answer(result.out, "initialize"), "0x80004005") << c.name; // E_FAIL
        // No "query" answer is expected either: after a failed initialize the host must not go on
        // to ask for the menu.
        EXPECT_EQ(Answer(result.out, "query"), "") << c.name;
    }
}

TEST_F(SelectionTest, PathsLongerThanTheClassicBufferAreNeverCut)
{
    // A folder deep enough that an image path in it passes 260 characters, holding the image
    // whose path, cut at 259 characters, names another existing image.
    std::string folder = m_dir.Root();
    // Each round adds 41 characters, so a root below 200 ends between 200 and 240: a root of 20
    // gives 225. Folders are made one at a time because mkdir creates no parents.
    while (folder.size() < 200) {
        folder += "/" + std::string(40, 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    }
    std::string shorter = folder + "/";
    // With a folder of 225 the path so far has 226 characters, and 259 - 226 - 4 = 29 letters fill
    // it up. The folder must stay below 255, or the unsigned subtraction would wrap.
    shorter += std::string(259 - shorter.size() - 4, 's') + ".jpg";
    ASSERT_EQ(shorter.size(), 259u);
    const std::string longer = shorter + ".jpg";
    // For the same folder this gives 225 + 1 + 180 + 4 = 410 characters, while the file name of
    // 184 stays within the usual limit of 255.
    std::string longest = folder + "/" + std::string(180, 'n') + ".jpg";
    for (const std::string& path : {shorter, longer, longest})
        KivTest::WriteStandardFixture(path);

    const KivTest::CommandResult result = ExportXml({longer, longest});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"run"}) << "\n" << result.out;
    EXPECT_TRUE(Exists(longer + ".xml"));
    EXPECT_TRUE(Exists(longest + ".xml"));
    // A cut path would export the shorter image without an error, and this file would give that
    // away.
    EXPECT_FALSE(Exists(shorter + ".xml"));
}

TEST_F(SelectionTest, ACommandWalksItsOwnObjectsSelection)
{
    // The handler of another window takes its selection after this one's was taken.
    const std::string mine = FixtureImage("mine.jpg");
    const std::string theirs = FixtureImage("theirs.jpg");
    const KivTest::CommandResult result = ExportXml({mine}, {"--other-window", theirs});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"run"}) << "\n" << result.out;
    // Without this success the second selection might not have been taken, and the missing file
    // for theirs would prove nothing.
    EXPECT_EQ(Answer(result.out, "other window"), "0x00000000");
    EXPECT_TRUE(Exists(mine + ".xml"));
    EXPECT_FALSE(Exists(theirs + ".xml"));
}

} // namespace
} // namespace ShellTest
