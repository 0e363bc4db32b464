// The selection the handler keeps from the shell's drop list (Initialize), seen through the
// files an export writes beside each kept image.
#include <sys/stat.h>

#include "shellext/ShellHostFixture.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

// Entries are lower case and start with the dot, the form Cased works from. The first test writes
// each of the 22 in three casings, 66 images in all.
const char* const kExtensions[] = {
    ".jpg", ".jpeg", ".tif", ".tiff", ".png", ".dng", ".nef", ".pef", ".crw", ".jp2", ".psd",
    ".cr2", ".mrw", ".arw", ".sr2", ".orf", ".raf", ".rw2", ".pgf", ".sp2", ".raw", ".exv",
};

// The extension with its letters in upper case (variant 1) or alternating (variant 2).
std::string Cased(const std::string& extension, int variant)
{
    std::string cased = extension;
    // The dot counts as index 0, so variant 2 raises the first letter and then every second one:
    // ".jpeg" becomes ".JpEg". Digits stay as they are, so ".cr2" gives ".Cr2". Variant 0 returns
    // the extension unchanged.
    for (size_t i = 0; i < cased.size(); ++i) {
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
        ShellHostTest::SetUp();
        RegisterModule();
    }

    // Options must stand before the command's name and files after it, the order the host's
    // command line is built in here.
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
        // The number keeps the three casings of an extension apart even where file names ignore
        // case. The export adds ".xml" to the whole name, so "image0.tif" and "image0.tiff" do not
        // share a result.
        for (const char* extension : kExtensions)
            kept.push_back(FixtureImage("image" + std::to_string(variant) + Cased(extension, variant)));
    }
    std::vector<std::string> dropped;
    // These hold the same valid image as the kept ones, so only the name can exclude them: an
    // extension that is not last, a missing dot, or one character too many.
    for (const char* name : {"photo.jpg.bak", "notes.txt", "jpeg", "image.jpgx", "image.tif_"})
        dropped.push_back(FixtureImage(name));
    // Folders with a supported extension show that a matching name is not enough.
    for (const char* name : {"album.jpg", "scans.TIFF"}) {
        ASSERT_EQ(::mkdir(Path(name).c_str(), 0755), 0);
        dropped.push_back(Path(name));
    }

    std::vector<std::string> selection = kept;
    selection.insert(selection.end(), dropped.begin(), dropped.end());
    const KivTest::CommandResult result = ExportXml(selection);
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"run"}) << "\n" << result.out;
    for (const std::string& path : kept)
        EXPECT_TRUE(Exists(path + ".xml")) << path;
    for (const std::string& path : dropped)
        EXPECT_FALSE(Exists(path + ".xml")) << path;
    // A single completion text also shows that the dropped entries were not reported as failures.
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    EXPECT_EQ(boxes[0].text, kExportCompleted);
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
        // Answer gives an empty text when no such line was printed: after the failed initialize
        // the host must not go on to query the menu.
        EXPECT_EQ(Answer(result.out, "query"), "") << c.name;
    }
}

TEST_F(SelectionTest, PathsLongerThanTheClassicBufferAreNeverCut)
{
    // A folder deep enough that an image path in it passes 260 characters, holding the image
    // whose path, cut at 259 characters, names another existing image.
    std::string folder = m_dir.Root();
    // Each turn adds 41 characters, so a root shorter than 200 ends between 200 and 240. That
    // leaves room below for at least 14 letters and ".jpg" within 259, and the unsigned
    // subtraction cannot wrap.
    while (folder.size() < 200) {
        folder += "/" + std::string(40, 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    }
    std::string shorter = folder + "/";
    // With a folder of 224 characters, shorter starts at 225, gets 259 - 225 - 4 = 30 letters and
    // then ".jpg", which makes 259.
    shorter += std::string(259 - shorter.size() - 4, 's') + ".jpg";
    ASSERT_EQ(shorter.size(), 259u);
    // 263 characters, of which the first 259 are exactly shorter.
    const std::string longer = shorter + ".jpg";
    std::string longest = folder + "/" + std::string(180, 'n') + ".jpg";
    for (const std::string& path : {shorter, longer, longest})
        KivTest::WriteStandardFixture(path);

    // The shorter image exists but is not selected, so an XML file beside it could only come from
    // a path that was cut.
    const KivTest::CommandResult result = ExportXml({longer, longest});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"run"}) << "\n" << result.out;
    EXPECT_TRUE(Exists(longer + ".xml"));
    EXPECT_TRUE(Exists(longest + ".xml"));
    EXPECT_FALSE(Exists(shorter + ".xml"));
}

TEST_F(SelectionTest, ACommandWalksItsOwnObjectsSelection)
{
    // The handler of another window takes its selection after this one's was taken.
    const std::string mine = FixtureImage("mine.jpg");
    const std::string theirs = FixtureImage("theirs.jpg");
    const KivTest::CommandResult result = ExportXml({mine}, {"--other-window", theirs});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"run"}) << "\n" << result.out;
    // Without this success the second handler would hold no selection, and the missing XML file
    // for theirs would prove nothing.
    EXPECT_EQ(Answer(result.out, "other window"), "0x00000000");
    EXPECT_TRUE(Exists(mine + ".xml"));
    EXPECT_FALSE(Exists(theirs + ".xml"));
}

} // namespace
} // namespace ShellTest
