// The Properties page's edit command through the host and the built module, as a user runs it:
// a UI script presses "Edit Exif/Iptc", edits and confirms; the files are then read with the
// exiv2 and exiftool programs. Nothing the edit did not name changes; what could not be written
// is named in one message and left byte for byte; the host's options reach the command.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "ShellHostFixture.h"
#include "faults/Faults.h"
#include "support/Corpus.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace ShellTest {
namespace {

using Strings = std::vector<std::string>;

const char kEditFailed[] = "The changes could not be written, or not all of them, to these files:";

// The README's example: Artist, Date Time Original one day forward, a latitude in decimal
// degrees with its reference, then the page's Exif tab.
const char kReadmeScript[] = R"script(click "Edit Exif/Iptc"
type 1021 "Ann Smith"
click 1029
click "Add to current time (days / hh:mm:ss)"
type 1034 "1"
click "OK"
tab "Exif GPS"
click 1066
click "Decimal Degrees"
type 1039 "43.5"
click "OK"
select 1055 "North latitude"
click "OK"
dump
)script";

// Sets Artist and confirms.
const char kSetArtist[] = "click \"Edit Exif/Iptc\"\ntype 1021 \"Ann Smith\"\nclick \"OK\"\n";

// The lines that start with one of the prefixes are left out; the others sorted.
Strings Without(const std::string& text, const Strings& prefixes)
{
    Strings lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const bool dropped = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& prefix) {
            return line.compare(0, prefix.size(), prefix) == 0;
        });
        if (!dropped)
            lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What a save moves or adds of its own in every file, as exiv2 -pa and exiftool -a -s -G1 print
// it: pointers and offsets (a maker note's preview among them; Exiv2 drops a preview pointer that
// leads nowhere), the thumbnail it re-encodes with its compression, the maker note it moves, the
// GPS defaults and the derived aperture, Exiv2's XMP toolkit, and the readers' warnings.
const Strings kExiv2Moved = {"Exif.Image.ExifTag ",
                             "Exif.Image.GPSTag ",
                             "Exif.Photo.InteroperabilityTag ",
                             "Exif.Thumbnail.JPEGInterchangeFormat",
                             "Exif.Thumbnail.Compression ",
                             "Exif.Photo.MakerNote ",
                             "Exif.MakerNote.Offset ",
                             "Exif.Minolta.ThumbnailOffset ",
                             "Exif.Nikon3.Preview ",
                             "Exif.GPSInfo.GPSVersionID ",
                             "Exif.GPSInfo.GPSMapDatum ",
                             "Exif.Photo.ApertureValue ",
                             "Xmp.x."};
const Strings kExiftoolMoved = {"[System]",
                                "[IFD1]",
                                "[Composite]",
                                "[ExifTool]",
                                "[XMP-x]",
                                "[Minolta]       PreviewImageStart",
                                "[GPS]           GPSVersionID",
                                "[GPS]           GPSMapDatum",
                                "[ExifIFD]       ApertureValue"};

class PropertiesEditTest : public ShellHostTest
{
protected:
    void SetUp() override
    {
        ShellHostTest::SetUp();
        RegisterModule();
    }

    // Runs the script against the page of the files; the run must succeed.
    KivTest::CommandResult Edit(const std::string& script, const Strings& files, const Strings& options = {},
                                const Strings& prefix = {})
    {
        WriteText(Path("edit.script"), script);
        Strings arguments = {"properties", "--script", Path("edit.script")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), files.begin(), files.end());
        KivTest::CommandResult result = Host(arguments, prefix);
        EXPECT_TRUE(result.Succeeded()) << result.Describe(arguments) << result.out;
        return result;
    }

    std::string Trashed(const std::string& path) const
    {
        return TrashFolder() + "/files/" + path.substr(path.rfind('/') + 1);
    }
};

std::string Exiv2All(const std::string& path)
{
    return KivTest::RunCommand({"exiv2", "-pa", path}).out;
}

std::string ExiftoolAll(const std::string& path)
{
    return KivTest::RunCommand({"exiftool", "-a", "-s", "-G1", path}).out;
}

// The road of the README: three photos, Artist set, Date Time Original moved one day forward, a
// latitude set through the coordinate dialog. Each file changes in these tags only, by exiv2 and
// by exiftool; the old files are in the Trash; the page then shows the third photo.
TEST_F(PropertiesEditTest, TheReadmeRoadOnThreeRealPhotos)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    const struct
    {
        const char* name;
        const char* taken;
        const char* moved;
    } photos[] = {{"es-Canon_40D.jpg", "2008:05:30 15:56:01", "2008:05:31 15:56:01"},
                  {"es-gps-DSCN0010.jpg", "2008:10:22 16:28:39", "2008:10:23 16:28:39"},
                  {"es-Nikon_D70.jpg", "2008:03:15 09:52:01", "2008:03:16 09:52:01"}};
    Strings files, exiv2Before, exiftoolBefore;
    for (const auto& photo : photos) {
        files.push_back(Path(photo.name));
        WriteText(files.back(), ReadText(KivTest::CorpusPath("camera") + "/" + photo.name));
        ::chmod(files.back().c_str(), 0644);
        exiv2Before.push_back(Exiv2All(files.back()));
        exiftoolBefore.push_back(ExiftoolAll(files.back()));
    }
    const KivTest::CommandResult result = Edit(kReadmeScript, files);
    EXPECT_TRUE(MessageBoxes(result.out).empty()) << result.out;
    EXPECT_NE(result.out.find("row \"FilePath\" \"" + files[2] + "\"\n"), std::string::npos) << result.out;

    const Strings edited = {"Exif.Image.Artist ", "Exif.Photo.DateTimeOriginal ", "Exif.GPSInfo.GPSLatitude"};
    const Strings editedByExiftool = {"[IFD0]          Artist ", "[ExifIFD]       DateTimeOriginal ",
                                      "[GPS]           GPSLatitude"};
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const std::string after = Exiv2All(files[i]);
        EXPECT_NE(after.find("Exif.Image.Artist                            Ascii      10  Ann Smith\n"),
                  std::string::npos)
            << after;
        EXPECT_NE(after.find(std::string("Exif.Photo.DateTimeOriginal                  Ascii      20  ") +
                             photos[i].moved + "\n"),
                  std::string::npos)
            << after;
        EXPECT_NE(after.find("Exif.GPSInfo.GPSLatitudeRef                  Ascii       2  North\n"), std::string::npos);
        EXPECT_NE(after.find("Exif.GPSInfo.GPSLatitude                     Rational    3  43deg 30' 0\"\n"),
                  std::string::npos)
            << after;
        Strings moved = kExiv2Moved;
        moved.insert(moved.end(), edited.begin(), edited.end());
        EXPECT_EQ(Without(after, moved), Without(exiv2Before[i], moved));
        moved = kExiftoolMoved;
        moved.insert(moved.end(), editedByExiftool.begin(), editedByExiftool.end());
        EXPECT_EQ(Without(ExiftoolAll(files[i]), moved), Without(exiftoolBefore[i], moved));
        EXPECT_EQ(Exiv2All(Trashed(files[i])), exiv2Before[i]) << "the old file is in the Trash";
    }
}

// Artist alone over a sample of the corpus: every other datum reads back the same through exiv2
// and exiftool; a file that the save refuses is named and left byte for byte.
TEST_F(PropertiesEditTest, NothingTheEditDidNotNameChangesOverTheCorpus)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    Strings files;
    for (const std::string& source : KivTest::CorpusFiles("camera")) {
        const std::string name = source.substr(source.rfind('/') + 1);
        if (name.compare(0, 3, "es-") != 0 || files.size() == 12)
            continue;
        files.push_back(Path(name));
        WriteText(files.back(), ReadText(source));
        ::chmod(files.back().c_str(), 0644);
    }
    ASSERT_FALSE(files.empty());
    Strings exiv2Before, exiftoolBefore, bytesBefore;
    for (const std::string& file : files) {
        exiv2Before.push_back(Exiv2All(file));
        exiftoolBefore.push_back(ExiftoolAll(file));
        bytesBefore.push_back(ReadText(file));
    }
    const KivTest::CommandResult result = Edit(kSetArtist, files, {"--no-undo"});
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    const std::string refused = boxes.empty() ? "" : boxes[0].text;
    size_t changed = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        if (refused.find(files[i] + ": ") != std::string::npos) {
            EXPECT_EQ(ReadText(files[i]), bytesBefore[i]);
            continue;
        }
        ++changed;
        Strings moved = kExiv2Moved;
        moved.push_back("Exif.Image.Artist ");
        EXPECT_EQ(Without(Exiv2All(files[i]), moved), Without(exiv2Before[i], moved));
        moved = kExiftoolMoved;
        moved.push_back("[IFD0]          Artist ");
        EXPECT_EQ(Without(ExiftoolAll(files[i]), moved), Without(exiftoolBefore[i], moved));
    }
    EXPECT_GT(changed, files.size() / 2) << refused;
    EXPECT_FALSE(Exists(TrashFolder() + "/files")) << "--no-undo keeps no copies";
}

// Files that cannot be written, each for its own reason, are named in one message after the
// walk and left byte for byte; the others are changed.
TEST_F(PropertiesEditTest, WhatCannotBeWrittenIsNamedAndLeftAsItWas)
{
    const std::string first = FixtureImage("first.jpg");
    const std::string readOnly = FixtureImage("readonly.jpg");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // BMP bytes under an extension that the selection takes.
    const std::string bitmap = Path("picture.raw");
    KivTest::WriteFileBytes(bitmap, KivTest::MakeBmp(8, 8));
    const std::string last = FixtureImage("last.jpg");
    const Strings files = {first, readOnly, bitmap, last};
    Strings before;
    for (const std::string& file : files)
        before.push_back(ReadText(file));

    const KivTest::CommandResult result = Edit(kSetArtist, files);
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    EXPECT_EQ(boxes[0].caption, "Tessarel Vyn");
    EXPECT_EQ(boxes[0].icon, "warning");
    EXPECT_EQ(boxes[0].text, std::string(kEditFailed) + "\n\n" + readOnly + ": read-only\n" + bitmap +
                                 ": files of this format cannot be written: BMP images cannot be written");
    EXPECT_EQ(ReadText(readOnly), before[1]);
    EXPECT_EQ(ReadText(bitmap), before[2]);
    EXPECT_EQ(ExifText(first, "Exif.Image.Artist"), "Ann Smith");
    EXPECT_EQ(ExifText(last, "Exif.Image.Artist"), "Ann Smith");
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());

    // Files that the host may not write past a few blocks: the first is too large to rewrite.
    const std::string large = Path("large.jpg");
    KivTest::WriteFileBytes(large, KivTest::MakeJpeg(400, 300));
    KivTest::StandardFixtureMetadata().applyTo(large);
    const std::string small = Path("small.jpg");
    KivTest::WriteFileBytes(small, KivTest::MakeJpeg(8, 8));
    const std::string largeBefore = ReadText(large);
    // The leak checker of a sanitizer build is off for this one run: its tracer thread now and
    // then died under the file size limit, which is not what this run checks.
    const KivTest::CommandResult limited =
        Edit(kSetArtist, {large, small}, {"--no-undo"},
             {"/bin/sh", "-c",
              "trap '' XFSZ; ulimit -f 8 && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
              "exec \"$0\" \"$@\""});
    EXPECT_EQ(MessageBoxes(limited.out).size(), 1u) << limited.out;
    EXPECT_NE(limited.out.find(large + ": the file is too large"), std::string::npos) << limited.out;
    EXPECT_EQ(ReadText(large), largeBefore);
    EXPECT_EQ(ExifText(small, "Exif.Image.Artist"), "Ann Smith");
    EXPECT_TRUE(TempFilesIn(m_dir.Root()).empty());
}

// Each file of the edit is replaced alone, its rename flushed at once: a folder whose flush fails
// is named as not known to be on disk, and the page shows the new file (the last one saved),
// which is in place.
TEST_F(PropertiesEditTest, AFolderThatCannotBeFlushedAfterTheRenameIsNamed)
{
    const std::string folder = Path("unflushed");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string image = FixtureImage("unflushed/photo.jpg");
    const std::string other = FixtureImage("photo.jpg");
    const KivTest::CommandResult result = Edit(std::string(kSetArtist) + "dump\n", {other, image}, {"--no-undo"},
                                               WithFaults({KivTest::FailingFlushOf(folder)}));
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out << result.err;
    EXPECT_EQ(boxes[0].icon, "warning");
    EXPECT_EQ(boxes[0].text, "These files were replaced, but the replacement is not known to be on disk (after a "
                             "system crash a file may be the old one):\n\n" +
                                 image + ": its folder could not be flushed to disk: an input/output error");
    EXPECT_EQ(ExifText(image, "Exif.Image.Artist"), "Ann Smith");
    EXPECT_EQ(ExifText(other, "Exif.Image.Artist"), "Ann Smith");
    EXPECT_NE(result.out.find("row \"FilePath\" \"" + image + "\"\n"), std::string::npos) << result.out;
}

// A folder without write permission, for a user who is not its owner: its file is named, the
// file in another folder changed.
TEST_F(PropertiesEditTest, AFolderWithoutWritePermissionIsNamed)
{
    const std::string folder = Path("locked");
    const std::string open = Path("open");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string locked = FixtureImage("locked/photo.jpg");
    const std::string other = FixtureImage("open/photo.jpg");
    // The ordinary user's own file, when the test runs as the superuser.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
    }
    const std::string before = ReadText(locked);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    Strings prefix;
    std::string why;
    if (!OrdinaryUser(prefix, why))
        GTEST_SKIP() << why;
    const KivTest::CommandResult result = Edit(kSetArtist, {locked, other}, {"--no-undo"}, prefix);
    ::chmod(folder.c_str(), 0755);
    const std::vector<MessageBoxText> boxes = MessageBoxes(result.out);
    ASSERT_EQ(boxes.size(), 1u) << result.out << result.err;
    EXPECT_EQ(boxes[0].text, std::string(kEditFailed) + "\n\n" + locked + ": access denied");
    EXPECT_EQ(ReadText(locked), before);
    EXPECT_EQ(ExifText(other, "Exif.Image.Artist"), "Ann Smith");
}

// --create-thumbnails gives a photo without a thumbnail one of 160 x 120 for 4000 x 3000 pixels;
// --no-undo keeps no copy in the Trash, which is kept without it.
TEST_F(PropertiesEditTest, TheHostsOptionsReachTheCommand)
{
    const std::string photo = Path("photo.jpg");
    KivTest::WriteFileBytes(photo, KivTest::MakeJpeg(4000, 3000));
    KivTest::FixtureMetadata().exif("Exif.Image.Make", "Maker").applyTo(photo);
    Edit(kSetArtist, {photo}, {"--create-thumbnails", "--no-undo"});
    const KivTest::CommandResult size = KivTest::RunCommand({"exiftool", "-s3", "-ThumbnailImage", "-b", photo});
    const std::string thumbnail = Path("thumbnail.jpg");
    WriteText(thumbnail, size.out);
    EXPECT_EQ(KivTest::RunCommand({"exiftool", "-s3", "-ImageSize", thumbnail}).out, "160x120\n");
    EXPECT_FALSE(Exists(Trashed(photo)));

    const std::string kept = FixtureImage("kept.jpg");
    Edit(kSetArtist, {kept});
    EXPECT_TRUE(Exists(Trashed(kept)));

    const KivTest::CommandResult usage = Host({"properties", "--no-undo"});
    EXPECT_EQ(usage.exitCode, 2) << usage.Describe({"properties"});
}

} // namespace
} // namespace ShellTest
