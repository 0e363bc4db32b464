// The host's properties command with the built module, as a user runs it: the page printed as
// text, a tab chosen first, a UI script (from a file or standard input), a snapshot, and the
// selections the page cannot show.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "ShellHostFixture.h"
#include "support/Corpus.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"
#include "support/TestOutput.h"

namespace ShellTest {
namespace {

// The width and height a PNG file's header gives; 0 x 0 when it is none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
{
    const std::string bytes = ReadText(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto number = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {number(16), number(20)};
}

class PropertiesTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
    }

    // A JPEG with file facts, Exif and XMP, and no IPTC.
    std::string ExifAndXmpImage(const std::string& name)
    {
        const std::string path = Path(name);
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(64, 48));
        KivTest::FixtureMetadata()
            .exif("Exif.Image.Make", "Fixture Optics")
            .exif("Exif.Image.Model", "Model 7")
            .xmp("Xmp.dc.title", "lang=x-default Harbour")
            .applyTo(path);
        return path;
    }
};

TEST_F(PropertiesTest, ThePageIsPrintedWithItsTabsAndTheSelectedTabsRows)
{
    const std::string image = ExifAndXmpImage("photo.jpg");
    KivTest::CommandResult result = Host({"properties", image});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"properties"});
    EXPECT_EQ(result.out.substr(0, result.out.find("  FileExtension")), "tabs: *File | Exif | Xmp\n"
                                                                        "[Main]\n"
                                                                        "  FilePath: " +
                                                                            image +
                                                                            "\n"
                                                                            "  FileName: photo.jpg\n"
                                                                            "  FileLocation: " +
                                                                            Path("") + "\n");

    result = Host({"properties", "--tab", "Exif", image});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"properties"});
    EXPECT_EQ(result.out, "tabs: File | *Exif | Xmp\n"
                          "[Image]\n"
                          "  Make: Fixture Optics\n"
                          "  Model: Model 7\n");

    result = Host({"properties", "--tab", "Iptc", image});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no tab \"Iptc\""), std::string::npos) << result.err;
}

TEST_F(PropertiesTest, AScriptDrivesTheSheetFromAFileOrStandardInput)
{
    const std::string image = ExifAndXmpImage("photo.jpg");
    // The edit button opens the edit dialog, here cancelled.
    const std::string script = "tab \"Xmp\"\nexpect-focus 236\nexpect-enabled \"Help\" yes\nclick 246\n"
                               "expect-checked \"Exif General\" yes\nclick \"Cancel\"\nexpect-enabled \"Help\" yes\n";
    WriteText(Path("page.script"), script);
    KivTest::CommandResult result = Host({"properties", "--script", Path("page.script"), image});
    EXPECT_TRUE(result.Succeeded()) << result.Describe({"properties"}) << result.out;

    result = KivTest::RunCommand({"/bin/sh", "-c",
                                  "printf '" + std::string("expect 246 \"Edit Exif/Iptc\"\\n") +
                                      "expect 246 \"wrong\"\\n' | \"$0\" properties --script - \"$1\"",
                                  m_host, image});
    EXPECT_EQ(result.exitCode, 1) << result.Describe({"properties"});
    EXPECT_NE(result.err.find(":2:"), std::string::npos) << "the failing line is named: " << result.err;
}

TEST_F(PropertiesTest, WhatThePageCannotReadShowsAnEmptyPageWithItsButton)
{
    const std::string notAnImage = UnreadableFile("notes.jpg");
    const std::string missing = Path("missing.jpg");
    WriteText(Path("button.script"), "expect-enabled 246 yes\nexpect 246 \"Edit Exif/Iptc\"\n");
    for (const std::string& file : {notAnImage, missing}) {
        SCOPED_TRACE(file);
        KivTest::CommandResult result = Host({"properties", file});
        EXPECT_TRUE(result.Succeeded()) << result.Describe({"properties"});
        EXPECT_EQ(result.out, "tabs:\n");
        result = Host({"properties", "--script", Path("button.script"), file});
        EXPECT_TRUE(result.Succeeded()) << result.Describe({"properties"}) << result.out;
    }
    // A missing file is named, as the shell would hand it over all the same.
    const KivTest::CommandResult named = Host({"properties", missing});
    EXPECT_NE(named.err.find(missing + ": no such file or folder"), std::string::npos) << named.err;

    // A folder is no file the handler takes: there is no page.
    const KivTest::CommandResult folder = Host({"properties", Path("")});
    EXPECT_EQ(folder.exitCode, 1) << folder.Describe({"properties"});
    EXPECT_EQ(folder.out, "");
    EXPECT_NE(folder.err.find("the handler takes none of the files"), std::string::npos) << folder.err;
}

TEST_F(PropertiesTest, TheSnapshotOfARealPhotosPage)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    const std::string photo = Path("photo.jpg");
    WriteText(photo, ReadText(KivTest::CorpusPath("camera") + "/es-Canon_40D.jpg"));
    // Kept for a person to look at when there is a test output folder.
    const std::string kept = KivTest::TestOutputPath("properties-canon-40d.png");
    const std::string snapshot = kept.empty() ? Path("page.png") : kept;
    ::unlink(snapshot.c_str());
    const KivTest::CommandResult result = Host({"properties", "--tab", "Exif", "--snapshot", snapshot, photo});
    ASSERT_TRUE(result.Succeeded()) << result.Describe({"properties"});
    EXPECT_NE(result.out.find("tabs: File | *Exif"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  Model: Canon EOS 40D\n"), std::string::npos) << result.out;
    // The sheet, whole.
    const auto size = PngSize(snapshot);
    EXPECT_GT(size.first, 300u);
    EXPECT_GT(size.second, 400u);
}

} // namespace
} // namespace ShellTest
