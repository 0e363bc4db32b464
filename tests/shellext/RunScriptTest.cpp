// tools/run, the command that exports images through the shell host, run on a copy of the
// source tree whose build folder holds the built host and module (and a cmake that builds
// nothing), so that it exports with what the tests built.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "ShellHostFixture.h"

namespace ShellTest {
namespace {

// SetUp builds a small source tree in the temporary folder: a copy of the script, a build folder
// with links to the built host and module, and a cmake that only reports success. Run then starts
// the script in the images folder with that cmake found first, so nothing is compiled. The tests
// judge the script by its exit code, its printed lists and the export files that appear beside the
// images.
class RunScriptTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        const char* source = std::getenv("KIV_SOURCE_DIR");
        const char* odbc = std::getenv("ODBCSYSINI");
        // Both variables are needed below. When this check fails in SetUp, the test body is not
        // run.
        ASSERT_TRUE(source != nullptr && odbc != nullptr) << "the test runs from CTest";
        // mkdir makes one level at a time, so each parent stands before its children.
        for (const char* folder : {"tree", "tree/tools", "tree/build", "tree/build/shellext", "tree/build/platform",
                                   "tree/build/platform/exceldriver", "bin", "images"})
            ASSERT_EQ(::mkdir(Path(folder).c_str(), 0755), 0) << folder;
        WriteText(Path("tree/tools/run"), ReadText(std::string(source) + "/tools/run"));
        WriteText(Path("tree/build/build.ninja"), "");
        WriteText(Path("tree/build/platform/exceldriver/odbcinst.ini"), ReadText(std::string(odbc) + "/odbcinst.ini"));
        // Run puts this folder at the front of PATH, so the script's call of cmake ends here with
        // success.
        WriteText(Path("bin/cmake"), "#!/bin/sh\nexit 0\n");
        // Files written as text are not executable by themselves; the script and the cmake both
        // have to be.
        ASSERT_EQ(::chmod(Path("tree/tools/run").c_str(), 0755), 0);
        ASSERT_EQ(::chmod(Path("bin/cmake").c_str(), 0755), 0);
        ASSERT_EQ(::symlink(HostPath().c_str(), Path("tree/build/shellext/tessarel-shell").c_str()), 0);
        ASSERT_EQ(::symlink(ModulePath().c_str(), Path("tree/build/shellext/libtessarel.so").c_str()), 0);
    }

    // tools/run with the images, run in the images folder.
    KivTest::CommandResult Run(const std::vector<std::string>& images)
    {
        const char* path = std::getenv("PATH");
        // After "sh -c", the images folder becomes $0 and the script with its images becomes $@.
        // The shell therefore changes to the folder and then becomes the script, and image names
        // can be given relative to it.
        std::vector<std::string> argv = {"/usr/bin/env",
                                         "PATH=" + Path("bin") + ":" + (path ? path : ""),
                                         "/bin/sh",
                                         "-c",
                                         "cd \"$0\" && exec \"$@\"",
                                         Path("images"),
                                         Path("tree/tools/run")};
        argv.insert(argv.end(), images.begin(), images.end());
        return KivTest::RunCommand(argv, 120);
    }
};

TEST_F(RunScriptTest, ImagesNamedLikeOptionsAreExported)
{
    // The first name begins like the host's --open option and the second with a single dash. Both
    // must reach the host as files, along with an ordinary name.
    const std::vector<std::string> names = {"--open.jpg", "-x.jpg", "plain.jpg"};
    for (const std::string& name : names)
        FixtureImage("images/" + name);
    const KivTest::CommandResult result = Run(names);
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"tools/run"}) << "\n" << result.out;
    for (const std::string& name : names) {
        // The extension is added to the full name, so "-x.jpg" gives "-x.jpg.xml".
        for (const char* extension : {".xml", ".txt", ".xls"})
            EXPECT_TRUE(Exists(Path("images/" + name + extension))) << name << extension;
    }
    // Then the first image's Properties page.
    EXPECT_NE(result.out.find("== Properties of --open.jpg\ntabs: *File | Exif | Iptc | Xmp\n[Main]\n"),
              std::string::npos)
        << result.out;
}

TEST_F(RunScriptTest, EveryImageThatCanBeIsExportedAndTheRestNamed)
{
    FixtureImage("images/first.jpg");
    FixtureImage("images/last.jpg");
    UnreadableFile("images/text.jpg");
    ASSERT_EQ(::mkdir(Path("images/album").c_str(), 0755), 0);
    // Three arguments cannot be exported, each for another reason: a folder, a file that is no
    // readable image, and a name that does not exist. They stand between two good images, so
    // last.jpg shows that the script goes on after failures.
    const KivTest::CommandResult result = Run({"first.jpg", "album", "text.jpg", "missing.jpg", "last.jpg"});
    EXPECT_EQ(result.exitCode, 1) << result.Describe({"tools/run"}) << "\n" << result.out;
    for (const char* extension : {".xml", ".txt", ".xls"}) {
        EXPECT_TRUE(Exists(Path("images/first.jpg") + extension)) << extension;
        EXPECT_TRUE(Exists(Path("images/last.jpg") + extension)) << extension;
    }
    // Everything from this heading to the end of the output is compared, so nothing may follow the
    // two lists.
    const std::string tail = result.out.substr(result.out.find("== written\n"));
    // Both lists keep the order of the arguments, with xml, txt and xls for each image: 2 images
    // give 6 written files, 3 give 9 that were not.
    EXPECT_EQ(tail, "== written\n"
                    "first.jpg.xml\nfirst.jpg.txt\nfirst.jpg.xls\nlast.jpg.xml\nlast.jpg.txt\nlast.jpg.xls\n"
                    "== not written\n"
                    "album.xml\nalbum.txt\nalbum.xls\ntext.jpg.xml\ntext.jpg.txt\ntext.jpg.xls\n"
                    "missing.jpg.xml\nmissing.jpg.txt\nmissing.jpg.xls\n");
    // A second run writes every export anew.
    const KivTest::CommandResult again = Run({"first.jpg", "last.jpg"});
    EXPECT_TRUE(again.Succeeded()) << again.Describe({"tools/run"}) << "\n" << again.out;
    EXPECT_EQ(again.out.find("== not written"), std::string::npos) << again.out;
}

} // namespace
} // namespace ShellTest
