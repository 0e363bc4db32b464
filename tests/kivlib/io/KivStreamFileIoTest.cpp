/*
 * Checks a file writer against the real file system: opening, the byte order of numbers, sharing
 * and error results. Mode 2 creates the file or empties it, while modes 0 and 1 open an existing
 * one for reading. Most tests work in a temporary folder and read the file back through a separate
 * helper, so the proof is what the file holds and not what the object reports. Sharing is tried
 * both between objects of this class and against a mapped document.
 */
#include "kivlib/io/KivStreamFileIo.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/io/KivMemFileIo.h"
#include "support/FileSizeLimit.h"
#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

TEST(KivStreamFileIoTest, OpenForWritingEmptiesAnExistingFile)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("out.jpg");
    // The old text is longer than the new one, so a file that was not emptied would read back as
    // "new content that is longer".
    WriteWholeFile(path, "old content that is longer");
    {
        CKivStreamFileIo io(path.c_str());
        ASSERT_EQ(io.Open(2), S_OK);
        EXPECT_TRUE(io.IsOpen());
        EXPECT_EQ(io.Open(2), KIV_E_ALREADY_OPEN);
        EXPECT_EQ(ReadWholeFile(path), "");
        EXPECT_EQ(io.Write("new", 3), S_OK);
        EXPECT_EQ(io.Write(nullptr, 0), S_OK);
        EXPECT_EQ(io.Write(nullptr, 1), E_POINTER);
    } // the destructor closes
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(KivStreamFileIoTest, NumbersAreWrittenInTheByteOrder)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("out");
    CKivStreamFileIo io(path.c_str());
    ASSERT_EQ(io.Open(2), S_OK);
    EXPECT_EQ(io.WriteShort(0x1234, 2), S_OK);
    EXPECT_EQ(io.WriteShort(0x1234, 1), S_OK);
    EXPECT_EQ(io.WriteLong(0x12345678u, 2), S_OK);
    EXPECT_EQ(io.WriteLong(0x12345678u, 0), S_OK);
    EXPECT_EQ(io.WriteByte(0xAB), S_OK);
    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_FALSE(io.IsOpen());
    // The length is 2 + 2 + 4 + 4 + 1 = 13 bytes: order 2 stores the high byte first, orders 1 and
    // 0 the low byte first.
    EXPECT_EQ(ReadWholeFile(path), std::string("\x12\x34\x34\x12\x12\x34\x56\x78\x78\x56\x34\x12\xAB", 13));
}

TEST(KivStreamFileIoTest, OpenFailuresAreTheWin32Errors)
{
    KivTest::TempDir folder;
    WriteWholeFile(folder.Path("data"), "data");
    struct Case
    {
        std::string path;
        int flags;
        HRESULT result;
    };
    const std::vector<Case> cases = {
        {folder.Path("missing"), 1, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {folder.Path("missing/out"), 2, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {folder.Root(), 2, E_ACCESSDENIED},
        {folder.Root(), 1, E_ACCESSDENIED},
        {"", 2, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CKivStreamFileIo io(c.path.c_str());
        EXPECT_EQ(io.Open(c.flags), c.result);
        EXPECT_FALSE(io.IsOpen());
        // An object whose Open failed can still be called: Write reports an invalid handle and
        // Close succeeds.
        EXPECT_EQ(io.Write("x", 1), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
        EXPECT_EQ(io.Close(), S_OK);
    }
    struct stat st;
    // Neither opening for reading nor a path below a missing folder may create anything on the
    // way.
    EXPECT_NE(::stat(folder.Path("missing").c_str(), &st), 0);
}

TEST(KivStreamFileIoTest, ReadingModeSharesReadingAndCannotWrite)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("data");
    WriteWholeFile(path, "data");
    CKivStreamFileIo first(path.c_str());
    CKivStreamFileIo second(path.c_str());
    ASSERT_EQ(first.Open(1), S_OK);
    ASSERT_EQ(second.Open(0), S_OK);
    EXPECT_EQ(first.Write("x", 1), E_ACCESSDENIED);
    CKivStreamFileIo writer(path.c_str());
    EXPECT_EQ(writer.Open(2), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    // Open(2) empties a file, so the sharing conflict has to be found first; otherwise the refused
    // writer would already have wiped the data.
    EXPECT_EQ(ReadWholeFile(path), "data");
}

TEST(KivStreamFileIoTest, AFileThatADocumentMapsIsNotReplacedUnderIt)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("image.jpg");
    WriteWholeFile(path, "mapped bytes");
    CKivMemFileIo document(path.c_str());
    ASSERT_EQ(document.Open(1), S_OK);

    CKivStreamFileIo writer(path.c_str());
    EXPECT_EQ(writer.Open(2), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(ReadWholeFile(path), "mapped bytes");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(document.GetData()), document.GetSize()), "mapped bytes");

    ASSERT_EQ(document.Close(), S_OK);
    // The same writer object may try again after a refusal, now that the document has let go of
    // the file.
    ASSERT_EQ(writer.Open(2), S_OK);
    EXPECT_EQ(writer.Write("new", 3), S_OK);
    EXPECT_EQ(writer.Close(), S_OK);
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(KivStreamFileIoTest, WriteToAFullDeviceFails)
{
    struct stat st;
    if (::stat("/dev/full", &st) != 0)
        GTEST_SKIP() << "no /dev/full here";
    CKivStreamFileIo io("/dev/full");
    ASSERT_EQ(io.Open(2), S_OK);
    const std::string data(100000, 'x');
    EXPECT_EQ(io.Write(data.data(), static_cast<uint32_t>(data.size())), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    // A single byte fails at once too, so the error is not held back until Close.
    EXPECT_EQ(io.WriteByte(1), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
}

// The system stores part of the write, then refuses the rest: the write fails.
TEST(KivStreamFileIoTest, AWriteThatStoresOnlyPartIsAFailure)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("out");
    CKivStreamFileIo io(path.c_str());
    ASSERT_EQ(io.Open(2), S_OK);
    ScopedFileSizeLimit limit;
    ASSERT_TRUE(limit.Lower(4096));
    const std::string data(10000, 'x');
    const HRESULT hr = io.Write(data.data(), static_cast<uint32_t>(data.size()));
    // The result is kept in hr and the limit lifted first, so that the checks do not run under it.
    limit.Restore();
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    EXPECT_EQ(io.Close(), S_OK);
    // The first 4096 of 10000 bytes stay in the file; a failed Write does not take back what was
    // stored.
    EXPECT_EQ(ReadWholeFile(path).size(), 4096u);
}

} // namespace
} // namespace KIVLib
