// The page's edit command, driven as a user drives it: the button pressed, the edit dialog filled
// in by a UI script and confirmed, and what every listed file holds afterwards, read back through
// Exiv2; the message that names what was not written, and the page that shows the last file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "DialogTestSupport.h"
#include "PageTestSupport.h"
#include "support/IsolatedHome.h"
#include "platform/shell/ReplacementLock.h"
#include "support/ApiReader.h"
#include "support/FixtureImages.h"
#include "support/FixtureMetadata.h"

namespace {

using KivTest::Bytes;
using PageTest::CShownContent;
using PageTest::RowsOf;
using PageTest::Tabs;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

// The Exif datums of the file, key to value text; Exiv2's pointers and offsets, which every
// rewrite moves, are left out.
Values ExifValues(const std::string& path)
{
    static const std::set<std::string> kMoved = {
        "Exif.Image.ExifTag", "Exif.Image.GPSTag", "Exif.Photo.InteroperabilityTag",
        "Exif.Thumbnail.JPEGInterchangeFormat", "Exif.Thumbnail.JPEGInterchangeFormatLength"};
    const KivTest::ExifDatums read = KivTest::ReadExifDatums(path);
    EXPECT_TRUE(read.ok) << path << ": " << read.error;
    Values values;
    for (const KivTest::ExifDatumInfo& datum : read.datums) {
        if (kMoved.count(datum.key) == 0)
            values[datum.key] = datum.value;
    }
    return values;
}

// The keys whose values differ between before and after, with those only in one of them.
std::set<std::string> ChangedKeys(const Values& before, const Values& after)
{
    std::set<std::string> changed;
    for (const auto& [key, value] : before) {
        const auto found = after.find(key);
        if (found == after.end() || found->second != value)
            changed.insert(key);
    }
    for (const auto& entry : after) {
        if (before.count(entry.first) == 0)
            changed.insert(entry.first);
    }
    return changed;
}

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Script lines that press the edit button, do what is given in the dialog and confirm it.
std::string Edit(std::initializer_list<std::string> lines)
{
    return "click \"Edit Exif/Iptc\"\n" + Lines(lines) + "click \"OK\"\n";
}

const std::string kShiftOneDay =
    Lines({"click 1029", "click \"Add to current time (days / hh:mm:ss)\"", "type 1034 \"1\"", "click \"OK\""});
const std::string kBackOneDay =
    Lines({"click 1029", "click \"Subtract from current time (days / hh:mm:ss)\"", "type 1036 \"1\"", "click \"OK\""});
const std::string kNewDate = Lines({"click 1029", "date 1032 2024-02-29", "time 1033 23:59:58", "click \"OK\""});

class PageEditTest : public KivUiTest::DialogTest
{
protected:
    // A small JPEG with a make, a model and, when given, a DateTimeOriginal in Exif's form.
    std::string Photo(const std::string& name, const std::string& make, const std::string& taken, uint32_t width = 32,
                      uint32_t height = 24)
    {
        const std::string path = m_home.File(name);
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(width, height));
        KivTest::FixtureMetadata metadata;
        metadata.exif("Exif.Image.Make", make).exif("Exif.Image.Model", make + " One");
        if (!taken.empty())
            metadata.exif("Exif.Photo.DateTimeOriginal", taken);
        metadata.applyTo(path);
        return path;
    }

    std::string TrashedFile(const std::string& name) const { return m_home.Trash() + "/files/" + name; }

    PlatformTest::IsolatedHome m_home;
};

// The road of a user who edits three photos: only the fields changed in the dialog change in each
// file, each keeping its own make, model and date (moved by the shift), the old files go to the
// Trash, no message, and the page shows the third file.
TEST_F(PageEditTest, EveryListedFileTakesTheChangedFieldsAndKeepsItsOwn)
{
    const Strings files = {Photo("one.jpg", "Alpha", "2020:05:06 07:08:09"),
                           Photo("two.jpg", "Beta", "2019:12:31 23:30:00"), Photo("three.jpg", "Gamma", "")};
    std::vector<Values> before;
    for (const std::string& file : files)
        before.push_back(ExifValues(file));

    CShownContent shown(files);
    shown.Script(
        Edit({"type 1021 \"Ann Smith\"", kShiftOneDay, "tab \"Exif GPS\"", "click 1066", "click \"Decimal Degrees\"",
              "type 1039 \"43.5\"", "click \"OK\"", "select 1055 \"North latitude\""}));

    const Strings taken = {"2020:05:07 07:08:09", "2020:01:01 23:30:00", ""};
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const Values after = ExifValues(files[i]);
        std::set<std::string> expected = {"Exif.Image.Artist", "Exif.GPSInfo.GPSLatitude",
                                          "Exif.GPSInfo.GPSLatitudeRef", "Exif.GPSInfo.GPSVersionID",
                                          "Exif.GPSInfo.GPSMapDatum"};
        if (!taken[i].empty())
            expected.insert("Exif.Photo.DateTimeOriginal");
        EXPECT_EQ(ChangedKeys(before[i], after), expected);
        EXPECT_EQ(after.at("Exif.Image.Artist"), "Ann Smith");
        EXPECT_EQ(after.at("Exif.GPSInfo.GPSLatitude"), "43/1 30000/1000 0/1");
        EXPECT_EQ(after.at("Exif.GPSInfo.GPSLatitudeRef"), "N");
        // A file without the date gets none from the shift.
        EXPECT_EQ(after.count("Exif.Photo.DateTimeOriginal") ? after.at("Exif.Photo.DateTimeOriginal") : "", taken[i]);
        EXPECT_TRUE(PlatformTest::IsolatedHome::Exists(TrashedFile(files[i].substr(files[i].rfind('/') + 1))));
    }
    EXPECT_EQ(m_reports, KivUiTest::Reports{});
    const Strings main = RowsOf(shown, "Main");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.front(), "FilePath: " + files[2]);
    shown.Script("tab \"Exif\"\n");
    EXPECT_EQ(RowsOf(shown, "Image"), (Strings{"Make: Gamma", "Model: Gamma One", "Artist: Ann Smith"}));
}

// A confirmed dialog without a change rewrites every file with the same datums; Cancel writes
// nothing.
TEST_F(PageEditTest, ConfirmingWithoutAChangeRewritesEveryFileAndCancelWritesNone)
{
    const Strings files = {Photo("one.jpg", "Alpha", "2020:05:06 07:08:09"), Photo("two.jpg", "Beta", "")};
    std::vector<Bytes> bytes;
    std::vector<Values> values;
    std::vector<ino_t> inodes;
    for (const std::string& file : files) {
        bytes.push_back(KivTest::ReadFileBytes(file));
        values.push_back(ExifValues(file));
        struct stat st
        {};
        ::stat(file.c_str(), &st);
        inodes.push_back(st.st_ino);
    }
    {
        CShownContent shown(files);
        shown.Script("click \"Edit Exif/Iptc\"\ntype 1021 \"Not Kept\"\nclick \"Cancel\"\n");
    }
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(KivTest::ReadFileBytes(files[i]), bytes[i]) << files[i];

    CShownContent shown(files);
    shown.Script(Edit({}));
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        struct stat st
        {};
        ASSERT_EQ(::stat(files[i].c_str(), &st), 0);
        EXPECT_NE(st.st_ino, inodes[i]) << "the file was replaced";
        EXPECT_EQ(ExifValues(files[i]), values[i]);
    }
    EXPECT_EQ(m_reports, KivUiTest::Reports{});
}

// The IPTC datasets of the file, key to value text.
Values IptcValues(const std::string& path)
{
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    Values values;
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        values[datum.key()] = datum.toString();
    return values;
}

// Values the dialog cannot show as they are (a time stamp with hundredths of a second, which the
// picker cannot hold, a comment of the undefined character code, which is not read, a name
// longer than its dataset allows) survive an OK, untouched and beside a changed field.
TEST_F(PageEditTest, ValuesTheDialogCannotShowSurviveAnOk)
{
    const struct
    {
        const char* what;
        std::string lines;
        std::set<std::string> changed;
    } cases[] = {
        {"nothing changed", "", {"Exif.GPSInfo.GPSVersionID", "Exif.GPSInfo.GPSMapDatum"}},
        {"the artist changed",
         "type 1021 \"Ann Smith\"",
         {"Exif.Image.Artist", "Exif.GPSInfo.GPSVersionID", "Exif.GPSInfo.GPSMapDatum"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_home.File("unshown.jpg");
        KivTest::WriteFileBytes(path, KivTest::MakeJpeg(32, 24));
        KivTest::FixtureMetadata()
            .exif("Exif.Image.Make", "Alpha")
            .exif("Exif.GPSInfo.GPSTimeStamp", "12/1 34/1 5678/100")
            .exif("Exif.Photo.UserComment", "0 0 0 0 0 0 0 0 72 105 33", Exiv2::undefined)
            .iptc("Iptc.Application2.ObjectName", std::string(100, 'n'))
            .applyTo(path);
        const Values exif = ExifValues(path);
        const Values iptc = IptcValues(path);
        CShownContent shown({path});
        shown.Script("click \"Edit Exif/Iptc\"\ntab \"Exif GPS\"\nexpect-checked 1063 no\ntab \"Exif General\"\n"
                     "expect 1024 \"\"\n" +
                     Lines({c.lines}) + "click \"OK\"\n");
        EXPECT_EQ(ChangedKeys(exif, ExifValues(path)), c.changed);
        EXPECT_EQ(IptcValues(path), iptc);
        EXPECT_EQ(m_reports, KivUiTest::Reports{});
    }
}

// A shift moves each file's own date; a new date gives every file the same one; a shift that
// would take a date out of the years 1000 to 9999 leaves that file's date, and says so, while the
// file takes the other changes.
TEST_F(PageEditTest, DatesMoveByTheShiftOrTakeTheNewDate)
{
    const struct
    {
        const char* what;
        std::string lines;
        Strings dates;    // of the three files, before
        Strings expected; // after
        int notMoved;     // the file whose date is named in the message; -1 none
    } cases[] = {
        {"one day forward",
         kShiftOneDay,
         {"2020:02:28 12:00:00", "9999:12:31 12:00:00", ""},
         {"2020:02:29 12:00:00", "9999:12:31 12:00:00", ""},
         1},
        {"one day back",
         kBackOneDay,
         {"1000:01:01 00:00:00", "2021:03:01 00:00:00", "1000:01:02 00:00:00"},
         {"1000:01:01 00:00:00", "2021:02:28 00:00:00", "1000:01:01 00:00:00"},
         0},
        {"a new date",
         kNewDate,
         {"2020:02:28 12:00:00", "1000:01:01 00:00:00", ""},
         {"2024:02:29 23:59:58", "2024:02:29 23:59:58", "2024:02:29 23:59:58"},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_reports.clear();
        Strings files;
        for (size_t i = 0; i < c.dates.size(); ++i)
            files.push_back(Photo("photo" + std::to_string(i) + ".jpg", "Maker", c.dates[i]));
        CShownContent shown(files);
        shown.Script(Edit({"type 1021 \"Ann Smith\"", c.lines}));
        for (size_t i = 0; i < files.size(); ++i) {
            const Values after = ExifValues(files[i]);
            EXPECT_EQ(after.count("Exif.Photo.DateTimeOriginal") ? after.at("Exif.Photo.DateTimeOriginal") : "",
                      c.expected[i])
                << files[i];
            EXPECT_EQ(after.count("Exif.Image.Artist") ? after.at("Exif.Image.Artist") : "", "Ann Smith") << files[i];
        }
        if (c.notMoved < 0) {
            EXPECT_EQ(m_reports, KivUiTest::Reports{});
        } else {
            EXPECT_EQ(m_reports, KivUiTest::Reports{"box: The changes could not be written, or not all of them, to "
                                                    "these files:\n\n" +
                                                    files[static_cast<size_t>(c.notMoved)] +
                                                    ": DateTimeOriginal was not moved: the date would leave the "
                                                    "years 1000 to 9999"});
        }
    }
}

// The Exif thumbnail of the size each picture's proportions give, 160 pixels on the longer side
// (the shorter truncated, but one pixel at least), for a file that has none, when the option is
// on, also for a file without Exif data; a file's own thumbnail stays.
TEST_F(PageEditTest, AMissingThumbnailIsMadeWhenTheOptionIsOn)
{
    const struct
    {
        uint32_t width, height;
        long thumbWidth, thumbHeight;
    } sizes[] = {{4000, 3000, 160, 120}, {3000, 4000, 120, 160}, {1920, 1080, 160, 90},
                 {500, 500, 160, 160},   {2, 400, 1, 160},       {400, 2, 160, 1}};
    Strings files;
    for (const auto& size : sizes)
        files.push_back(Photo(std::to_string(size.width) + "x" + std::to_string(size.height) + ".jpg", "Maker", "",
                              size.width, size.height));
    const std::string own = m_home.File("own.jpg");
    KivTest::WriteStandardFixture(own); // 64 x 48 with a 16 x 12 thumbnail
    files.push_back(own);
    const std::string bare = m_home.File("bare.jpg"); // no Exif data at all
    KivTest::WriteFileBytes(bare, KivTest::MakeJpeg(640, 480));
    files.push_back(bare);

    // The thumbnail's size, read through Exiv2 and the imaging kit; 0 x 0 when there is none.
    const auto thumbnailSize = [](const std::string& path) {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        const Exiv2::DataBuf bytes = Exiv2::ExifThumbC(image->exifData()).copy();
        CxImage picture;
        if (bytes.size_ == 0 || !picture.Decode(bytes.pData_, static_cast<DWORD>(bytes.size_), CXIMAGE_FORMAT_JPG))
            return std::make_pair(0L, 0L);
        return std::make_pair(static_cast<long>(picture.GetWidth()), static_cast<long>(picture.GetHeight()));
    };
    {
        CShownContent shown(files);
        shown.Script(Edit({}));
        for (const std::string& file : files)
            EXPECT_EQ(thumbnailSize(file), std::make_pair(file == own ? 16L : 0L, file == own ? 12L : 0L)) << file;
    }
    CShownContent shown(files);
    shown.m_bCreateThumbnail = true;
    shown.Script(Edit({}));
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(thumbnailSize(files[i]), std::make_pair(sizes[i].thumbWidth, sizes[i].thumbHeight)) << files[i];
    EXPECT_EQ(thumbnailSize(own), std::make_pair(16L, 12L));
    EXPECT_EQ(thumbnailSize(bare), std::make_pair(160L, 120L));
    EXPECT_EQ(m_reports, KivUiTest::Reports{});
}

// With the page's undo option cleared the changed file replaces the old one, of which no copy goes
// to the Trash.
TEST_F(PageEditTest, WithoutUndoNoOldFileGoesToTheTrash)
{
    const std::string photo = Photo("photo.jpg", "Maker", "");
    CShownContent shown({photo});
    shown.m_bAllowUndo = false;
    shown.Script(Edit({"type 1021 \"Ann Smith\""}));
    EXPECT_EQ(ExifValues(photo).at("Exif.Image.Artist"), "Ann Smith");
    EXPECT_FALSE(PlatformTest::IsolatedHome::Exists(TrashedFile("photo.jpg")));
    EXPECT_EQ(m_reports, KivUiTest::Reports{});
}

// One file under several paths (the same path twice, a path through "." and a hard link) is
// changed once: its date moves by one shift, not by one per path. The hard link keeps the old
// file, as after every replacement.
TEST_F(PageEditTest, AFileListedTwiceIsChangedOnce)
{
    const std::string photo = Photo("photo.jpg", "Maker", "2020:05:06 07:08:09");
    const std::string link = m_home.File("link.jpg");
    ASSERT_EQ(::link(photo.c_str(), link.c_str()), 0);
    const Bytes old = KivTest::ReadFileBytes(photo);
    const Strings files = {photo, m_home.Files() + "/./photo.jpg", link, photo};

    CShownContent shown(files);
    shown.Script(Edit({kShiftOneDay}));
    EXPECT_EQ(ExifValues(photo).at("Exif.Photo.DateTimeOriginal"), "2020:05:07 07:08:09");
    EXPECT_EQ(KivTest::ReadFileBytes(link), old);
    EXPECT_EQ(m_reports, KivUiTest::Reports{});
}

// Files that cannot be changed are named, each with why, in one message after the walk; each is
// left as it was, and the others are changed, also when the file shown first is gone. The page
// shows the last file that was saved.
TEST_F(PageEditTest, WhatCouldNotBeWrittenIsNamedInOneMessage)
{
    const std::string first = Photo("first.jpg", "Alpha", "");
    const std::string missing = m_home.File("missing.jpg");
    const std::string notImage = m_home.File("notes.jpg");
    PlatformTest::IsolatedHome::Write(notImage, "not an image");
    const std::string good = Photo("good.jpg", "Alpha", "2020:05:06 07:08:09");
    const std::string readOnly = Photo("readonly.jpg", "Beta", "");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string bitmap = m_home.File("picture.bmp");
    KivTest::WriteFileBytes(bitmap, KivTest::MakeBmp(8, 8));
    const Strings files = {first, notImage, good, readOnly, bitmap, missing};
    std::map<std::string, Bytes> before;
    for (const std::string& file : {notImage, readOnly, bitmap})
        before[file] = KivTest::ReadFileBytes(file);

    CShownContent shown(files);
    ASSERT_EQ(::unlink(first.c_str()), 0);
    shown.Script(Edit({"expect 1019 \"Alpha\"", "type 1021 \"Ann Smith\""}));
    EXPECT_EQ(ExifValues(good).at("Exif.Image.Artist"), "Ann Smith");
    for (const auto& [file, bytes] : before)
        EXPECT_EQ(KivTest::ReadFileBytes(file), bytes) << file;
    EXPECT_FALSE(PlatformTest::IsolatedHome::Exists(missing));
    EXPECT_EQ(m_reports,
              KivUiTest::Reports{"box: The changes could not be written, or not all of them, to these "
                                 "files:\n\n" +
                                 first + ": the file does not exist\n" + notImage +
                                 ": not an image file that can be read\n" + readOnly + ": read-only\n" + bitmap +
                                 ": files of this format cannot be written: BMP images cannot be written\n" + missing +
                                 ": the file does not exist"});
    const Strings main = RowsOf(shown, "Main");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.front(), "FilePath: " + good);

    // The document held is the file shown: the next edit starts from it and changes it again.
    m_reports.clear();
    shown.Script(Edit({"expect 1021 \"Ann Smith\"", "type 1021 \"Bob Jones\""}));
    EXPECT_EQ(ExifValues(good).at("Exif.Image.Artist"), "Bob Jones");
}

// A shown file that another program wrote in place is not read through the page's mapping,
// which no longer holds what was read (and, cut short, would end before it): the dialog opens
// over the file as it now is, or, when it is no image any more, does not open.
TEST_F(PageEditTest, AShownFileWrittenInPlaceIsReadAgain)
{
    const std::string other = Photo("other.jpg", "Other Maker", "");
    const struct
    {
        const char* what;
        bool cut; // else the other photo's bytes
        std::string lines;
    } cases[] = {
        {"another photo", false, Edit({"expect 1019 \"Other Maker\"", "type 1021 \"Ann Smith\""})},
        {"cut short", true, "click \"Edit Exif/Iptc\"\nexpect-focus 246\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_reports.clear();
        const std::string photo = Photo("photo.jpg", "Maker", "");
        CShownContent shown({photo});
        if (c.cut)
            ASSERT_EQ(::truncate(photo.c_str(), 100), 0);
        else
            KivTest::WriteFileBytes(photo, KivTest::ReadFileBytes(other));
        const Bytes written = KivTest::ReadFileBytes(photo);
        shown.Script(c.lines);
        if (c.cut) {
            EXPECT_EQ(KivTest::ReadFileBytes(photo), written);
        } else {
            EXPECT_EQ(ExifValues(photo).at("Exif.Image.Make"), "Other Maker");
            EXPECT_EQ(ExifValues(photo).at("Exif.Image.Artist"), "Ann Smith");
        }
        EXPECT_EQ(m_reports, KivUiTest::Reports{});
    }
}

// Whether the process maps the file at path (the document of the walk opened it).
bool IsMapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    }
    return false;
}

// A file that another program replaces after the walk read it and before its save is left as
// that program left it and named; the walk goes on. The other program holds the file's lock (as
// a replacement by this system does) from before the walk to its rename, so that the rename
// falls between the walk's read and its save.
TEST_F(PageEditTest, AFileReplacedBetweenItsReadAndItsSaveIsLeftAndNamed)
{
    const std::string first = Photo("first.jpg", "Alpha", "");
    const std::string second = Photo("second.jpg", "Beta", "");
    const std::string third = Photo("third.jpg", "Gamma", "");
    const std::string replacement = Photo("replacement.jpg", "Replacement", "");
    const Bytes replacementBytes = KivTest::ReadFileBytes(replacement);

    std::promise<void> locked;
    std::thread other([&] {
        CReplacementLock lock;
        EXPECT_EQ(lock.Lock(second.c_str(), 0), static_cast<DWORD>(ERROR_SUCCESS));
        locked.set_value();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!IsMapped(second) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(IsMapped(second)) << "the walk never opened " << second;
        EXPECT_EQ(std::rename(replacement.c_str(), second.c_str()), 0);
    });
    locked.get_future().wait();
    CShownContent shown({first, second, third});
    shown.Script(Edit({"type 1021 \"Ann Smith\""}));
    other.join();

    EXPECT_EQ(KivTest::ReadFileBytes(second), replacementBytes);
    EXPECT_EQ(ExifValues(first).at("Exif.Image.Artist"), "Ann Smith");
    EXPECT_EQ(ExifValues(third).at("Exif.Image.Artist"), "Ann Smith");
    EXPECT_EQ(m_reports, KivUiTest::Reports{"box: The changes could not be written, or not all of them, to these "
                                            "files:\n\n" +
                                            second + ": another program changed the file meanwhile"});
    // The second file's reload showed nothing, so the third's remembers no tab and shows the
    // one its insertions left, not the "File" tab the page was opened with.
    EXPECT_EQ(Tabs(shown), "File | *Exif");
    shown.Script("tab \"File\"\n");
    const Strings main = RowsOf(shown, "Main");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.front(), "FilePath: " + third);
}

} // namespace
