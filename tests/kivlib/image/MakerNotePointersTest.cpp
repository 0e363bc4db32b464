// Maker notes whose directories point at their own data by the position in the Exif data: a save
// that moves such a note (or an Olympus sub-directory kept as bytes) moves its pointers along, and
// a Sony note keeps its pointer to the preview after the image, so that a reader other than Exiv2
// still finds every tag; Exiv2 alone (exiv2 -M) leaves them behind.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "support/Corpus.h"
#include "support/RunCommand.h"

namespace KIVLib {
namespace {

using ImageTest::ExifKeyOf;
using KivTest::Bytes;

// Exif data laid out by hand, little- or big-endian, positions from the TIFF header.
class TiffBytes
{
public:
    explicit TiffBytes(bool bigEndian) : m_big(bigEndian) {}

    size_t Size() const { return m_bytes.size(); }
    const Bytes& Get() const { return m_bytes; }
    void Append(const Bytes& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Text(const std::string& text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
    void U16(uint32_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    // A directory entry whose value (four bytes at most) is value.
    void Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
    {
        U16(tag);
        U16(type);
        U32(count);
        U32(value);
    }
    void Header()
    {
        Text(m_big ? "MM" : "II");
        U16(42);
        U32(8);
    }

private:
    void Put(uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<uint8_t>(value >> (m_big ? 8 * (size - 1 - i) : 8 * i)));
    }

    bool m_big;
    Bytes m_bytes;
};

constexpr uint16_t kAscii = 2;
constexpr uint16_t kLong = 4;
constexpr uint16_t kRational = 5;
constexpr uint16_t kUndefined = 7;

std::string Padded(std::string text, size_t size)
{
    text.resize(size, '\0');
    return text;
}

// Exif data of IFD0 (Make, the Exif pointer) and the Exif directory holding the maker note that
// note() writes, given where the note begins.
template <class Note>
Bytes ExifWithNote(bool bigEndian, const std::string& make, Note note)
{
    const std::string makeText = Padded(make, make.size() + 1);
    const uint32_t makeAt = 8 + 2 + 2 * 12 + 4;
    const uint32_t exifIfd = makeAt + static_cast<uint32_t>(makeText.size());
    const uint32_t noteAt = exifIfd + 2 + 12 + 4;
    TiffBytes noteBytes(bigEndian);
    note(noteBytes, noteAt);
    TiffBytes tiff(bigEndian);
    tiff.Header();
    tiff.U16(2);
    tiff.Entry(0x010F, kAscii, static_cast<uint32_t>(makeText.size()), makeAt);
    tiff.Entry(0x8769, kLong, 1, exifIfd);
    tiff.U32(0);
    tiff.Text(makeText);
    tiff.U16(1);
    tiff.Entry(0x927C, kUndefined, static_cast<uint32_t>(noteBytes.Size()), noteAt);
    tiff.U32(0);
    tiff.Append(noteBytes.Get());
    return tiff.Get();
}

// A Ricoh note: the firmware text, and the camera-info sub-directory with a manufacture date, both
// pointed at by position; the sub-directory is big-endian in either byte order of the note.
// outside: the firmware text is the Make's bytes before the note instead.
Bytes RicohExif(bool bigEndian, bool outside)
{
    return ExifWithNote(bigEndian, "RICOH", [outside](TiffBytes& note, uint32_t at) {
        const std::string info = "[Ricoh Camera Info]";
        note.Text(Padded("Ricoh", 8));
        note.U16(2);
        const uint32_t firmwareAt = at + 8 + 2 + 2 * 12 + 4;
        const uint32_t infoAt = firmwareAt + 8;
        const uint32_t infoSize = 20 + 2 + 12 + 4 + 20;
        note.Entry(0x0002, kAscii, outside ? 6 : 8, outside ? 8 + 2 + 2 * 12 + 4 : firmwareAt);
        note.Entry(0x2001, kUndefined, infoSize, infoAt);
        note.U32(0);
        note.Text(Padded("Rev2219", 8));
        note.Text(Padded(info, 20));
        TiffBytes camera(true);
        camera.U16(1);
        camera.Entry(0x0004, kAscii, 20, infoAt + 20 + 2 + 12 + 4);
        camera.U32(0);
        note.Append(camera.Get());
        note.Text(Padded("2005:06:06", 20));
    });
}

// A Sanyo note with its digital zoom, a rational pointed at by position.
Bytes SanyoExif()
{
    return ExifWithNote(false, "SANYO Electric Co.,Ltd.", [](TiffBytes& note, uint32_t at) {
        note.Text(std::string("SANYO\0\1\0", 8));
        note.U16(1);
        note.Entry(0x0204, kRational, 1, at + 8 + 2 + 12 + 4);
        note.U32(0);
        note.U32(150);
        note.U32(100);
    });
}

// A FLIR note: a directory without a header, its temperatures and emissivity rationals pointed at
// by position; readers know it by the camera's make.
Bytes FlirExif(bool bigEndian, const std::string& make)
{
    return ExifWithNote(bigEndian, make, [](TiffBytes& note, uint32_t at) {
        note.U16(3);
        const uint32_t valuesAt = at + 2 + 3 * 12 + 4;
        note.Entry(0x0001, kRational, 1, valuesAt);
        note.Entry(0x0002, kRational, 1, valuesAt + 8);
        note.Entry(0x0003, kRational, 1, valuesAt + 16);
        note.U32(0);
        for (const uint32_t part : {308, 1, 281, 1, 80, 100})
            note.U32(part);
    });
}

// An Olympus note of the older layout under the header's version 2, its camera type and its
// Equipment directory (kept by Exiv2 as bytes) whose second camera type is pointed at by position.
Bytes OlympusExif()
{
    return ExifWithNote(false, "OLYMPUS IMAGING CORP.", [](TiffBytes& note, uint32_t at) {
        note.Text(std::string("OLYMP\0\2\0", 8));
        note.U16(2);
        const uint32_t typeAt = at + 8 + 2 + 2 * 12 + 4;
        const uint32_t equipmentAt = typeAt + 6 + 2;
        const uint32_t equipmentSize = 2 + 2 * 12 + 4 + 6 + 2;
        note.Entry(0x0207, kAscii, 6, typeAt);
        note.Entry(0x2010, kUndefined, equipmentSize, equipmentAt);
        note.U32(0);
        note.Text(Padded("D4199", 8));
        note.U16(2);
        note.Entry(0x0000, kUndefined, 4, 0x30303130); // "0100"
        note.Entry(0x0100, kAscii, 6, equipmentAt + 2 + 2 * 12 + 4);
        note.U32(0);
        note.Text(Padded("E-M5X", 8));
    });
}

const Bytes& SmallJpeg()
{
    static const Bytes jpeg = KivTest::MakeJpeg(16, 16);
    return jpeg;
}

// A Sony note whose preview lies after the image, as the multi-picture preview of Sony's JPEGs
// does: trailerSize bytes there, which Exiv2 reads as none.
Bytes SonyExif(uint32_t trailerSize)
{
    return ExifWithNote(false, "SONY", [trailerSize](TiffBytes& note, uint32_t at) {
        note.Text(std::string("SONY DSC \0\0\0", 12));
        note.U16(2);
        const uint32_t styleAt = at + 12 + 2 + 2 * 12 + 4;
        const uint32_t exifEnd = styleAt + 10;
        note.Entry(0x2001, kUndefined, trailerSize, exifEnd + static_cast<uint32_t>(SmallJpeg().size()) - 2);
        note.Entry(0xB020, kAscii, 10, styleAt);
        note.U32(0);
        note.Text(Padded("Standard", 10));
    });
}

// A small JPEG with exif in its APP1 segment and trailer after its image.
Bytes JpegWithExif(const Bytes& exif, const Bytes& trailer = {})
{
    const Bytes& jpeg = SmallJpeg();
    const size_t length = 2 + 6 + exif.size();
    // The picture's SOI, then the segment.
    Bytes out = {0xFF, 0xD8, 0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    const std::string id("Exif\0\0", 6);
    out.insert(out.end(), id.begin(), id.end());
    out.insert(out.end(), exif.begin(), exif.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    out.insert(out.end(), trailer.begin(), trailer.end());
    return out;
}

// The maker-note tags that exiftool reads from path, one "[group] name: value" line each (without
// the directories' own offsets, which a save moves).
std::vector<std::string> ExiftoolNoteTags(const std::string& path)
{
    const std::vector<std::string> argv = {"exiftool", "-a", "-G1", "-s", "-n", "-q", "-q", "-MakerNotes:all", path};
    const KivTest::CommandResult run = KivTest::RunCommand(argv);
    EXPECT_TRUE(run.Succeeded()) << run.Describe(argv);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < run.out.size()) {
        const size_t end = std::min(run.out.find('\n', at), run.out.size());
        const std::string line = run.out.substr(at, end - at);
        if (line.find("Offset") == std::string::npos && line.find("MakerNote") == std::string::npos)
            lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The line after the first line of exiftool's dump of path that holds text: the start of a tag's
// value bytes, in hexadecimal, after the tag's line.
std::string ExiftoolDumpAfter(const std::string& path, const std::string& text)
{
    const std::vector<std::string> argv = {"exiftool", "-v3", path};
    const KivTest::CommandResult run = KivTest::RunCommand(argv);
    EXPECT_TRUE(run.Succeeded()) << run.Describe(argv);
    const size_t line = run.out.find(text);
    const size_t next = line == std::string::npos ? std::string::npos : run.out.find('\n', line);
    if (next == std::string::npos)
        return "";
    return run.out.substr(next + 1, run.out.find('\n', next + 1) - next - 1);
}

// The saved file's maker note's raw bytes, as Exiv2 reads them.
Bytes NoteBytes(const std::string& path)
{
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    const auto note = image->exifData().findKey(Exiv2::ExifKey("Exif.Photo.MakerNote"));
    if (note == image->exifData().end())
        return {};
    Bytes bytes(static_cast<size_t>(note->size()));
    note->copy(bytes.data(), Exiv2::littleEndian);
    return bytes;
}

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class MakerNotePointers : public ImageTest::ImageDocumentTest
{
protected:
    // Opens path, sets the Artist (which moves the Exif data after IFD0) and saves it to target.
    void SaveWithArtist(const std::string& path, const std::string& target)
    {
        CKivPtr<CKivImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        ASSERT_TRUE(image->GetMetadata()->SetValueFromText(ExifKeyOf("Exif.Image.Artist"), "Someone"));
        EXPECT_EQ(image->Save(target.c_str()), S_OK) << path;
        for (const std::string& problem : image->GetSaveProblems())
            ADD_FAILURE() << path << ": " << problem;
    }

    // exiv2 -M on a copy of path, the same change as SaveWithArtist.
    std::string SaveWithExiv2(const std::string& path, const std::string& name)
    {
        const std::string copy = m_dir.Path(name);
        KivTest::WriteFileBytes(copy, KivTest::ReadFileBytes(path));
        const std::vector<std::string> argv = {"exiv2", "-M", "set Exif.Image.Artist Someone", "mo", copy};
        const KivTest::CommandResult run = KivTest::RunCommand(argv);
        EXPECT_TRUE(run.Succeeded()) << run.Describe(argv);
        return copy;
    }
};

TEST_F(MakerNotePointers, AMovedNoteKeepsWhatItsPointersAimAt)
{
    struct Case
    {
        const char* name;
        Bytes exif;
        const char* tag; // a tag whose value lies behind a pointer, as exiftool prints it
        Bytes trailer;   // after the image
    };
    Bytes preview(300);
    for (size_t i = 0; i < preview.size(); ++i)
        preview[i] = static_cast<uint8_t>(i);
    const std::string firstBytes = "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f"; // as exiftool dumps them
    const Case cases[] = {
        {"ricoh", RicohExif(true, false), "FirmwareVersion", {}},
        {"ricoh-intel", RicohExif(false, false), "FirmwareVersion", {}},
        {"sanyo", SanyoExif(), "DigitalZoom", {}},
        {"olympus", OlympusExif(), "CameraType2", {}},
        {"flir", FlirExif(true, "FLIR Systems AB"), "ImageTemperatureMax", {}},
        {"sony", SonyExif(static_cast<uint32_t>(preview.size())), "PreviewImage", preview},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.Path(std::string(c.name) + ".jpg");
        KivTest::WriteFileBytes(path, JpegWithExif(c.exif, c.trailer));
        const std::vector<std::string> tags = ExiftoolNoteTags(path);
        ASSERT_TRUE(Contains(tags, c.tag)) << "the fixture's note is not read";

        // Exiv2 alone moves the note without its pointers.
        EXPECT_NE(ExiftoolNoteTags(SaveWithExiv2(path, std::string("exiv2-") + c.name + ".jpg")), tags);
        const std::string saved = m_dir.Path(std::string("saved-") + c.name + ".jpg");
        SaveWithArtist(path, saved);
        EXPECT_EQ(ExiftoolNoteTags(saved), tags);
    }
    // Of the Sony note, the preview's own bytes; of the Ricoh notes, the sub-directory's date too;
    // the Olympus header keeps its version.
    EXPECT_NE(ExiftoolDumpAfter(m_dir.Path("saved-sony.jpg"), "Tag 0x2001 (300 bytes").find(firstBytes),
              std::string::npos);
    EXPECT_TRUE(Contains(ExiftoolNoteTags(m_dir.Path("saved-ricoh.jpg")), "2005:06:06"));
    EXPECT_TRUE(Contains(ExiftoolNoteTags(m_dir.Path("saved-ricoh-intel.jpg")), "2005:06:06"));
    const Bytes olympus = NoteBytes(m_dir.Path("saved-olympus.jpg"));
    ASSERT_GE(olympus.size(), 8u);
    EXPECT_EQ(std::string(olympus.begin(), olympus.begin() + 8), std::string("OLYMP\0\2\0", 8));
}

TEST_F(MakerNotePointers, ANoteNotLaidOutByItsOwnPositionIsCopiedAsExiv2CopiesIt)
{
    // Its bytes go back unchanged, as exiv2 -M writes them.
    struct Case
    {
        const char* name;
        Bytes exif;
    };
    const Case cases[] = {
        // The firmware pointer aims at the Make before the note.
        {"outside", RicohExif(true, true)},
        // A directory without a header is a FLIR note only in a FLIR camera's image.
        {"other-make", FlirExif(true, "Acme Thermal")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.Path(std::string(c.name) + ".jpg");
        KivTest::WriteFileBytes(path, JpegWithExif(c.exif));
        const std::string saved = m_dir.Path(std::string("saved-") + c.name + ".jpg");
        SaveWithArtist(path, saved);
        ASSERT_FALSE(NoteBytes(path).empty());
        EXPECT_EQ(NoteBytes(saved), NoteBytes(path));
        EXPECT_EQ(NoteBytes(SaveWithExiv2(path, std::string("exiv2-") + c.name + ".jpg")), NoteBytes(path));
    }
}

TEST_F(MakerNotePointers, CameraFilesWithSuchNotesReadTheSameInExiftoolAfterASave)
{
    KIV_SKIP_WITHOUT_CORPUS("camera");
    for (const char* file : {"p-sexift-Ricoh2.jpg", "p-spiexi-r_ricoh.jpg", "p-sexift-Sanyo.jpg",
                             "p-slibex-olympus_makernote_variant_3.jpg", "p-slibex-olympus_makernote_variant_5.jpg",
                             "p-nexif-sony-alpha-6000.jpg", "p-sexift-FLIR.jpg"}) {
        const std::string path = KivTest::CorpusPath("camera") + "/" + file;
        const std::string saved = m_dir.Path(std::string("saved-") + file);
        SaveWithArtist(path, saved);
        EXPECT_EQ(ExiftoolNoteTags(saved), ExiftoolNoteTags(path)) << file;
    }
}

} // namespace
} // namespace KIVLib
