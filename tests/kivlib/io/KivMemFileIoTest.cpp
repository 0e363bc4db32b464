/*
 * Exercises CKivMemFileIo as a file that is opened read-only and handed out as bytes in memory.
 * The path given to the constructor or SetPath is made absolute when it holds no slash, Open(1)
 * then maps the file, and data, size, position and times are checked while it is open and again
 * after Close, when data is null and size and write time are zero. Tests that need files write
 * them under bare names, so they rely on the fixture having moved the process into its fresh
 * folder first. Expected failures are compared as exact HRESULTs, and the file on disk is read
 * back to show that changes in memory stay there.
 */
#include "kivlib/io/KivMemFileIo.h"

#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

// Joins the two halves of a FILETIME into one count of 100-nanosecond steps, so that times can be
// compared and added as plain integers.
uint64_t Ticks(const FILETIME& t)
{
    // The cast comes before the shift: shifting the 32-bit high half by 32 would be undefined.
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Gives an empty string when getcwd fails, for example when the path does not fit the 4096 bytes.
std::string CurrentDirectory()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Works in a fresh folder that is also the current directory while the test runs.
class KivMemFileIoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the chdir, since TearDown needs it to go back.
        m_previous = CurrentDirectory();
        ASSERT_EQ(::chdir(m_folder.Root().c_str()), 0);
        m_cwd = CurrentDirectory(); // the temporary folder may be reached through a link
    }
    // Runs before the members are destroyed, so the process has left the folder by the time
    // m_folder goes away. The current directory belongs to the whole process, so a test that
    // stayed elsewhere would affect the next one.
    void TearDown() override { EXPECT_EQ(::chdir(m_previous.c_str()), 0); }

    KivTest::TempDir m_folder;
    std::string m_previous;
    std::string m_cwd;
};

TEST_F(KivMemFileIoTest, SetPathJoinsNamesWithoutSlashToTheCurrentDirectory)
{
    struct Case
    {
        const char* name;
        std::string path;
    };
    // The rule behind the table: a slash anywhere leaves the name as it is, even a relative
    // "dir/photo.jpg"; without one, the current directory and "/" go in front. Null counts as the
    // empty name.
    const std::vector<Case> cases = {
        {"", m_cwd + "/"},
        {nullptr, m_cwd + "/"},
        {"photo.jpg", m_cwd + "/photo.jpg"},
        {"a\\b.jpg", m_cwd + "/a\\b.jpg"}, // "\" and ":" are ordinary characters
        {"c:photo.jpg", m_cwd + "/c:photo.jpg"},
        {"\\photo.jpg", m_cwd + "/\\photo.jpg"},
        {"/photo.jpg", "/photo.jpg"}, // absolute, though its only slash is the first character
        {"/a/b/photo.jpg", "/a/b/photo.jpg"},
        {"dir/photo.jpg", "dir/photo.jpg"},
        {"./photo.jpg", "./photo.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        CKivMemFileIo io(c.name);
        EXPECT_EQ(std::string(io.GetPath()), c.path);
        // SetPath on an existing object has to give the same path as the constructor did.
        CKivMemFileIo later("");
        later.SetPath(c.name);
        EXPECT_EQ(std::string(later.GetPath()), c.path);
    }
}

TEST_F(KivMemFileIoTest, SetPathTakesAnyCurrentDirectory)
{
    ASSERT_EQ(::chdir("/"), 0);
    // The root already ends in a slash, so the result is "/x.jpg" and not "//x.jpg".
    EXPECT_EQ(std::string(CKivMemFileIo("x.jpg").GetPath()), "/x.jpg");
    EXPECT_EQ(std::string(CKivMemFileIo("").GetPath()), "/");

    // Deeper than 256 characters.
    std::string deep = m_cwd;
    ASSERT_EQ(::chdir(m_cwd.c_str()), 0);
    // Each round adds 41 characters, a slash and 40 letters, and steps down by a relative name.
    // Starting from 20 characters, ten rounds end at 430.
    while (deep.size() < 400) {
        const std::string part(40, 'd');
        ASSERT_EQ(::mkdir(part.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(part.c_str()), 0);
        deep += "/" + part;
    }
    EXPECT_EQ(std::string(CKivMemFileIo("x.jpg").GetPath()), deep + "/x.jpg");
}

TEST_F(KivMemFileIoTest, FileNameAndExtensionComeFromTheLastPartOfThePath)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* extension;
    };
    // The extension is what follows the last dot of the last part. It is empty when that dot is
    // the first character, as in ".profile", or the last one, as in "name.".
    const std::vector<Case> cases = {
        {"/a/b/photo.jpg", "photo.jpg", "jpg"},
        {"/photo.JPG", "photo.JPG", "JPG"},
        {"/a/archive.tar.gz", "archive.tar.gz", "gz"},
        {"/a/b.d/photo", "photo", ""}, // a dot of a folder is no extension
        {"/a/.profile", ".profile", ""},
        {"/a/name.", "name.", ""},
        {"/a/back\\slash.x", "back\\slash.x", "x"},
        {"/a/c:d.tif", "c:d.tif", "tif"},
        {"/a/dir/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CKivMemFileIo io(c.path);
        // Filled beforehand, so that an empty result shows the old text was really cleared.
        CStringA name("old"), extension("old");
        io.GetFileName(name);
        io.GetExtension(extension);
        EXPECT_EQ(std::string(name), c.fileName);
        EXPECT_EQ(std::string(extension), c.extension);
    }
}

TEST_F(KivMemFileIoTest, OpenMapsTheWholeFile)
{
    // 5000 bytes span more than one 4096-byte page, and the changing pattern would reveal a
    // shifted or repeated part.
    std::string bytes(5000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteWholeFile("data.bin", bytes);
    CKivMemFileIo io("data.bin");
    EXPECT_EQ(std::string(io.GetPath()), m_cwd + "/data.bin");
    ASSERT_EQ(io.Open(1), S_OK);
    EXPECT_TRUE(io.IsOpen());
    ASSERT_EQ(io.GetSize(), bytes.size());
    EXPECT_EQ(std::memcmp(io.GetData(), bytes.data(), bytes.size()), 0);
    uint16_t value = 0;
    // The first two bytes are 0 and 7, read here with the high byte first. The read also moves the
    // position to 2, which the refused second Open below must leave alone.
    EXPECT_EQ(io.ReadShort(&value, 2, true), S_OK);
    EXPECT_EQ(value, 0x0007);
    uint8_t* const data = io.GetData();
    EXPECT_EQ(io.Open(1), KIV_E_ALREADY_OPEN);
    EXPECT_EQ(io.GetData(), data); // nothing changed
    EXPECT_EQ(io.Tell(), 2u);

    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetData(), nullptr);
    EXPECT_EQ(io.GetSize(), 0u);
    // Closing a file that is already closed succeeds too.
    EXPECT_EQ(io.Close(), S_OK);
    ASSERT_EQ(io.Open(1), S_OK); // and again
    EXPECT_EQ(io.GetSize(), bytes.size());
}

TEST_F(KivMemFileIoTest, WritesIntoTheMappedBytesNeverReachTheFile)
{
    WriteWholeFile("data.bin", "original");
    CKivMemFileIo io("data.bin");
    ASSERT_EQ(io.Open(1), S_OK);
    EXPECT_EQ(io.WriteBytes("CHANGED!", 8, false), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(io.GetData()), 8), "CHANGED!");
    CKivMemFileIo other("data.bin");
    // Opened while the first object still holds its changed bytes, so "original" shows that the
    // change is private to that object.
    ASSERT_EQ(other.Open(1), S_OK); // two readers share the file
    EXPECT_EQ(std::string(reinterpret_cast<char*>(other.GetData()), 8), "original");
    EXPECT_EQ(ReadWholeFile("data.bin"), "original");
}

TEST_F(KivMemFileIoTest, OpenFailsWithoutHoldingAnything)
{
    WriteWholeFile("empty", "");
    WriteWholeFile("data", "data");
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, which is why Open runs on
    // a second thread below.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    struct Case
    {
        const char* name;
        int flags;
        HRESULT result;
    };
    const std::vector<Case> cases = {
        {"missing", 1, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"nofolder/missing", 1, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {"empty", 1, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)}, // the mapping's error
        {"folder", 1, E_ACCESSDENIED},
        {"fifo", 1, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {"data", 2, KIV_E_WRITE_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivMemFileIo io(c.name);
        auto opened = std::async(std::launch::async, [&] { return io.Open(c.flags); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Opening the write end releases an Open that is stuck on the FIFO. Without it the
            // wait below, or the future's destructor, would never return. It stays open until that
            // thread has finished.
            const int unblock = ::open("fifo", O_WRONLY | O_NONBLOCK);
            opened.wait();
            ::close(unblock);
            FAIL() << "Open waited";
        }
        EXPECT_EQ(opened.get(), c.result);
        EXPECT_FALSE(io.IsOpen());
        EXPECT_EQ(io.GetData(), nullptr);
        EXPECT_EQ(io.GetSize(), 0u);
        EXPECT_EQ(Ticks(io.GetLastWriteTime()), 0u);
        // Nothing holds the file: it can be opened for writing and deleted.
        HANDLE writer = CreateFileA(c.name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // Share mode 0 asks for sole use, so a handle left over from Open would show as a sharing
        // violation. Other errors are accepted, since a missing file or a folder cannot be opened
        // this way anyway.
        if (writer != INVALID_HANDLE_VALUE) {
            CloseHandle(writer);
        } else {
            EXPECT_NE(GetLastError(), ERROR_SHARING_VIOLATION);
        }
    }
    struct stat st;
    EXPECT_NE(::stat("missing", &st), 0); // no file was created
}

TEST_F(KivMemFileIoTest, FilesOfFourGibibytesAreRefused)
{
    // The largest size that 32 bits can hold, and one byte more, which would be cut to 0 in 32
    // bits.
    const uint64_t sizes[] = {0xFFFFFFFFull, 0x100000000ull};
    for (uint64_t size : sizes) {
        SCOPED_TRACE(size);
        WriteWholeFile("sparse", "");
        // Extending by truncate makes the size without writing the data.
        if (::truncate("sparse", static_cast<off_t>(size)) != 0)
            GTEST_SKIP() << "this file system has no sparse files of that size";
        CKivMemFileIo io("sparse");
        const HRESULT hr = io.Open(1);
        if (size > 0xFFFFFFFFu) {
            EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
            EXPECT_EQ(io.GetSize(), 0u);
        } else {
            ASSERT_EQ(hr, S_OK);
            EXPECT_EQ(io.GetSize(), 0xFFFFFFFFu);
            uint8_t last = 1;
            // The last byte of 0xFFFFFFFF lies at 0xFFFFFFFE. Reading it moves the position to the
            // end, where the next read is out of range.
            EXPECT_EQ(io.SetPosition(0xFFFFFFFEu), S_OK);
            EXPECT_EQ(io.ReadByte(&last, true), S_OK);
            EXPECT_EQ(last, 0);
            EXPECT_EQ(io.ReadByte(&last, true), KIV_E_OUT_OF_RANGE);
        }
        EXPECT_EQ(io.Close(), S_OK);
        ASSERT_EQ(::unlink("sparse"), 0);
    }
}

TEST_F(KivMemFileIoTest, FileTimesAreTheOpenFilesOrZero)
{
    WriteWholeFile("data", "data");
    // utimensat takes the access time first, then the modification time.
    const struct timespec times[2] = {{981173106, 0}, {1000000000, 123456700}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "data", times, 0), 0);
    // FILETIME counts from 1601; this is the number of its steps up to the start of 1970.
    constexpr uint64_t Epoch1970 = 116444736000000000ull;
    CKivMemFileIo io("data");
    EXPECT_EQ(Ticks(io.GetLastWriteTime()), 0u); // closed
    EXPECT_EQ(Ticks(io.GetLastAccessTime()), 0u);
    EXPECT_EQ(Ticks(io.GetCreationTime()), 0u);
    ASSERT_EQ(io.Open(1), S_OK);
    // 1000000000 seconds give 10000000000000000 steps, and 123456700 nanoseconds add 1234567.
    EXPECT_EQ(Ticks(io.GetLastWriteTime()), Epoch1970 + 10000000001234567ull);
    // Mapping the file may itself count as an access (relatime): compare with the file now.
    struct stat st;
    ASSERT_EQ(::stat("data", &st), 0);
    EXPECT_EQ(Ticks(io.GetLastAccessTime()), Epoch1970 + static_cast<uint64_t>(st.st_atim.tv_sec) * 10000000ull +
                                                 static_cast<uint64_t>(st.st_atim.tv_nsec) / 100);
    const uint64_t creation = Ticks(io.GetCreationTime()); // 0 where not recorded
    // The precise clock: time() reads a coarse one, which may still be in the second before the
    // file's birth time.
    struct timespec clock;
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &clock), 0);
    const uint64_t now =
        Epoch1970 + static_cast<uint64_t>(clock.tv_sec) * 10000000ull + static_cast<uint64_t>(clock.tv_nsec) / 100;
    // utimensat does not set the birth time, so it must be recent despite the old times above: at
    // most one second ahead of the clock and at most an hour behind it.
    EXPECT_TRUE(creation == 0 || (creation <= now + 10000000ull && creation + 36000000000ull >= now));
    io.Close();
    EXPECT_EQ(Ticks(io.GetLastWriteTime()), 0u);
}

// Exiv2 writes some formats (TIFF among them) in place into the buffer it is given; on the
// mapped bytes that must neither fault nor reach the file.
TEST_F(KivMemFileIoTest, Exiv2MayRewriteTheMappedBytesInPlace)
{
    // A 1x1 grey TIFF with Make "Maker", built by hand.
    std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    struct Entry
    {
        uint16_t tag, type;
        uint32_t count, value;
    };
    // clang-format off
    const Entry entries[] = {
        {256, 3, 1, 1},   {257, 3, 1, 1},   {258, 3, 1, 8},   {259, 3, 1, 1},
        {262, 3, 1, 1},   {271, 2, 6, 0},   {273, 4, 1, 0},   {278, 3, 1, 1},
        {279, 4, 1, 1},
    };
    // clang-format on
    const uint32_t count = static_cast<uint32_t>(std::size(entries));
    // Header, entry count, nine entries of 12 bytes and the next-directory offset: 8 + 2 + 108 + 4
    // = 122. The Make's six bytes then put the pixel at 128.
    const uint32_t makeOffset = 8 + 2 + count * 12 + 4;
    const uint32_t stripOffset = makeOffset + 6;
    const auto put16 = [&](uint16_t v) {
        tiff.push_back(v & 0xFF);
        tiff.push_back(v >> 8);
    };
    // Low half first, matching the "II" byte order. A 16-bit value written this way sits in the
    // first two bytes of its field, where TIFF expects it.
    const auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(static_cast<uint16_t>(count));
    for (const Entry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        // The Make (271) and the strip offset (273) stand as 0 in the table, because their
        // positions depend on the number of entries.
        put32(e.tag == 271 ? makeOffset : e.tag == 273 ? stripOffset : e.value);
    }
    put32(0);
    // The length 6 takes in the terminating zero, which the entry's count includes.
    for (char ch : std::string("Maker", 6))
        tiff.push_back(static_cast<uint8_t>(ch));
    tiff.push_back(0x80);
    const std::string original(tiff.begin(), tiff.end());
    WriteWholeFile("image.tif", original);

    CKivMemFileIo io("image.tif");
    ASSERT_EQ(io.Open(1), S_OK);
    try {
        auto image = Exiv2::ImageFactory::open(io.GetData(), io.GetSize());
        ASSERT_NE(image.get(), nullptr);
        image->readMetadata();
        ASSERT_EQ(image->exifData()["Exif.Image.Make"].toString(), "Maker");
        // As long as "Maker", so the new value fits where the old one was.
        image->exifData()["Exif.Image.Make"] = std::string("Other");
        image->writeMetadata();
    }
    catch (const Exiv2::AnyError& e) {
        // Exiv2 reports failures by throwing; caught here, the message becomes part of the test's
        // failure.
        FAIL() << e.what();
    }
    EXPECT_EQ(ReadWholeFile("image.tif"), original);
}

} // namespace
} // namespace KIVLib
