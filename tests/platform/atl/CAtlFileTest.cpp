/*
 * Checks that the file wrapper turns Win32 errors into HRESULTs and holds its handle exactly as
 * long as it owns it. The tests work on temporary files, apart from one that needs a device that
 * is always full. Ownership is followed from Detach through a new owner and a move to a single
 * close.
 */
#include "platform/atl/CAtlFile.h"

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace {

TEST(CAtlFileTest, CreateAnswersTheHresultOfTheWin32Error)
{
    KivTest::TempDir folder;
    CAtlFile file;
    EXPECT_EQ(file.Create(folder.Path("missing").c_str(), GENERIC_READ, 0, OPEN_EXISTING),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(file.m_h, nullptr);
    // A directory is there but cannot be opened as a file, so the answer differs from that for a
    // missing path.
    EXPECT_EQ(file.Create(folder.Root().c_str(), GENERIC_READ, 0, OPEN_EXISTING), E_ACCESSDENIED);
    EXPECT_EQ(file.m_h, nullptr);
}

TEST(CAtlFileTest, ReadOfMoreThanIsLeftIsEndOfFile)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("data");
    WriteWholeFile(path, "abcdef");
    CAtlFile file;
    ASSERT_EQ(file.Create(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), S_OK);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), S_OK);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // Two of the six bytes are left. Without a count to report a short read, fewer bytes than
    // asked for is an error, yet the two are consumed.
    EXPECT_EQ(file.Read(buffer, 4), HRESULT_FROM_WIN32(ERROR_HANDLE_EOF));
    DWORD count = 99;
    // With a count the same shortage is success, and 0 tells the caller that the end was reached.
    EXPECT_EQ(file.Read(buffer, 4, count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(file.Write("x", 1), E_ACCESSDENIED);
    EXPECT_EQ(file.Close(), S_OK);
    EXPECT_EQ(file.Close(), S_OK); // nothing held
}

TEST(CAtlFileTest, WriteToAFullDeviceFails)
{
    CAtlFile file;
    if (FAILED(file.Create("/dev/full", GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING)))
        GTEST_SKIP() << "no /dev/full here";
    DWORD written = 99;
    EXPECT_EQ(file.Write("abc", 3, &written), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    EXPECT_EQ(written, 0u);
}

TEST(CAtlFileTest, GetSizeTakesALowHalfOfAllOnesForASize)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("sparse");
    CAtlFile file;
    ASSERT_EQ(file.Create(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW), S_OK);
    // The low 32 bits of this size are 0xFFFFFFFF, the value GetFileSize also returns on failure,
    // so a size check that looks at the low half alone would report an error. The file is extended
    // without writing its 8 GiB.
    if (::truncate(path.c_str(), 0x1FFFFFFFF) != 0)
        GTEST_SKIP() << "this file system has no sparse files of that size";
    ULONGLONG size = 0;
    EXPECT_EQ(file.GetSize(size), S_OK);
    EXPECT_EQ(size, 0x1FFFFFFFFull);
    CAtlFile none;
    size = 7;
    EXPECT_EQ(none.GetSize(size), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
    EXPECT_EQ(size, 7u);
}

TEST(CAtlFileTest, DetachHandsOverTheHandle)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("data");
    HANDLE handle = nullptr;
    {
        CAtlFile file;
        ASSERT_EQ(file.Create(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW), S_OK);
        handle = file.Detach();
        EXPECT_EQ(file.m_h, nullptr);
    }
    CAtlFile owner(handle);
    // The write works only if the destructor of the detached object left the handle open.
    EXPECT_EQ(owner.Write("ab", 2), S_OK);
    CAtlFile moved(std::move(owner));
    EXPECT_EQ(owner.m_h, nullptr);
    EXPECT_EQ(moved.Close(), S_OK);
    EXPECT_FALSE(CloseHandle(handle)); // closed exactly once
    EXPECT_EQ(ReadWholeFile(path), "ab");
}

} // namespace
