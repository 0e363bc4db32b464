/*
 * Checks file mappings made through CreateFileMappingA, MapViewOfFileEx and UnmapViewOfFile
 * against a real file in a temporary folder. The usual path is to open the file, make a mapping
 * from its handle, map a view, then compare the view with the known bytes or the file with what
 * was written. The fixture writes a fresh file for each test and closes the handles handed to it.
 * POSIX calls set up what the tested functions are not asked to do: a FIFO, a file cut short from
 * outside and a reserved address range.
 */
#include "platform/win32/FileMapping.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/FileApi.h"
#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens only what already exists. Failure is INVALID_HANDLE_VALUE here, whereas CreateFileMappingA
// reports it as null, so the tests compare against different values.
HANDLE Open(const std::string& path, DWORD access, DWORD share)
{
    return CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class FileMappingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size is deliberately no multiple of 65536, which leaves a partial tail of 34464
        // bytes. The 26-letter pattern also exposes a wrong offset: byte 0 is 'a', while byte
        // 65536 is 'q', since 65536 % 26 is 16.
        m_bytes.resize(100000);
        for (size_t i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = static_cast<char>('a' + i % 26);
        WriteWholeFile(Data(), m_bytes);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the handles are closed while the folder object
        // still exists. It also runs after a failed ASSERT, which is why tests need no cleanup of
        // their own for kept handles.
        for (HANDLE h : m_handles)
            CloseHandle(h);
    }

    std::string Data() const { return m_folder.Path("data"); }
    // Passes the handle through unchanged and remembers it unless it is one of the two failure
    // values, so a call can be wrapped before its result is checked. A kept handle must not be
    // closed by the test as well.
    HANDLE Keep(HANDLE h)
    {
        if (h != nullptr && h != INVALID_HANDLE_VALUE)
            m_handles.push_back(h);
        return h;
    }

    KivTest::TempDir m_folder;
    std::string m_bytes;
    std::vector<HANDLE> m_handles;
};

TEST_F(FileMappingTest, MappingsOfWhatCannotBeMappedFail)
{
    WriteWholeFile(m_folder.Path("empty"), "");
    ASSERT_EQ(::mkfifo(m_folder.Path("fifo").c_str(), 0600), 0);
    const HANDLE reader = Keep(Open(Data(), GENERIC_READ, ShareAll));
    const HANDLE writer = Keep(Open(Data(), GENERIC_WRITE, ShareAll));
    const HANDLE empty = Keep(Open(m_folder.Path("empty"), GENERIC_READ, ShareAll));
    // Nothing ever writes to this FIFO, so the test gets past this line only if opening it does
    // not wait for a writer.
    const HANDLE fifo = Keep(Open(m_folder.Path("fifo"), GENERIC_READ, ShareAll));
    ASSERT_NE(fifo, INVALID_HANDLE_VALUE);
    struct Case
    {
        const char* what;
        HANDLE file;
        DWORD protection;
        DWORD sizeLow;
        const char* name;
        DWORD error;
    };
    // A size of 0 asks for the whole file, which is why an empty file has nothing to map. 100001
    // is one byte more than the file holds, and a read-only mapping cannot make it grow.
    const std::vector<Case> cases = {
        {"empty file", empty, PAGE_READONLY, 0, nullptr, ERROR_FILE_INVALID},
        {"FIFO", fifo, PAGE_READONLY, 0, nullptr, ERROR_FILE_INVALID},
        {"more than the file", reader, PAGE_READONLY, 100001, nullptr, ERROR_NOT_ENOUGH_MEMORY},
        {"reading a write-only file", writer, PAGE_READONLY, 0, nullptr, ERROR_ACCESS_DENIED},
        {"writing a read-only handle", reader, PAGE_READWRITE, 0, nullptr, ERROR_ACCESS_DENIED},
        {"unknown protection", reader, 0x40, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"named", reader, PAGE_READONLY, 0, "name", ERROR_NOT_SUPPORTED},
        {"no file", INVALID_HANDLE_VALUE, PAGE_READONLY, 0, nullptr, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the code left by the case before, so that each error checked below was set by its
        // own call.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateFileMappingA(c.file, nullptr, c.protection, 0, c.sizeLow, c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(FileMappingTest, CopyOnWriteViewsKeepTheirWritesFromTheFile)
{
    const HANDLE file = Keep(Open(Data(), GENERIC_READ, FILE_SHARE_READ));
    const HANDLE mapping = Keep(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    ASSERT_NE(mapping, nullptr);
    // Copy-on-write needs only a read-only mapping, as the writes never go to the file. A byte
    // count of 0 maps from the offset to the end.
    char* copy = static_cast<char*>(MapViewOfFileEx(mapping, FILE_MAP_COPY, 0, 0, 0, nullptr));
    const char* read = static_cast<const char*>(MapViewOfFileEx(mapping, FILE_MAP_READ, 0, 0, 0, nullptr));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::memcmp(read, m_bytes.data(), m_bytes.size()), 0);
    std::memset(copy, 'X', 10);
    // Ten bytes were overwritten; the eleventh, index 10, is still the pattern's 'k'. The second
    // view must go on showing 'a', so the change is private to one view and not to the mapping.
    EXPECT_EQ(std::string(copy, 11), "XXXXXXXXXXk");
    EXPECT_EQ(read[0], 'a');
    EXPECT_TRUE(UnmapViewOfFile(copy));
    EXPECT_TRUE(UnmapViewOfFile(read));
    EXPECT_EQ(ReadWholeFile(Data()), m_bytes);
}

TEST_F(FileMappingTest, WriteViewsOfReadWriteMappingsReachTheFile)
{
    // Share mode 0 admits no other opener, and this handle is still open when the file is read
    // back below, so the check needs ReadWholeFile not to be bound by share modes.
    const HANDLE file = Keep(Open(Data(), GENERIC_READ | GENERIC_WRITE, 0));
    const HANDLE mapping = Keep(CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, nullptr));
    char* view = static_cast<char*>(MapViewOfFileEx(mapping, FILE_MAP_WRITE, 0, 0, 3, nullptr));
    ASSERT_NE(view, nullptr);
    std::memcpy(view, "XYZ", 3);
    EXPECT_TRUE(UnmapViewOfFile(view));
    // The view covers three bytes, so the fourth must still be the original 'd'.
    EXPECT_EQ(ReadWholeFile(Data()).substr(0, 4), "XYZd");
}

TEST_F(FileMappingTest, ViewRangesMustLieInTheMappingAtGranularOffsets)
{
    const HANDLE file = Keep(Open(Data(), GENERIC_READ, FILE_SHARE_READ));
    const HANDLE mapping = Keep(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    ASSERT_NE(mapping, nullptr);
    struct Case
    {
        DWORD access;
        DWORD offsetHigh, offsetLow;
        SIZE_T bytes;
        DWORD error; // ERROR_SUCCESS: mapped
    };
    // A range may end exactly at the end of the mapping: 65536 + 34464 is 100000 and fits, one
    // byte more is refused. Offset 1 with 10 bytes lies well inside, so only its alignment can
    // fail it. The write view is refused because the mapping is read-only.
    const std::vector<Case> cases = {
        {FILE_MAP_READ, 0, 65536, 0, ERROR_SUCCESS}, // the rest: 34464 bytes
        {FILE_MAP_READ, 0, 0, 100000, ERROR_SUCCESS},
        {FILE_MAP_READ, 0, 1, 10, ERROR_MAPPED_ALIGNMENT},
        {FILE_MAP_READ, 0, 65536, 34465, ERROR_ACCESS_DENIED},
        {FILE_MAP_READ, 0, 131072, 0, ERROR_ACCESS_DENIED},
        {FILE_MAP_READ, 1, 0, 1, ERROR_ACCESS_DENIED}, // 4 GiB on: no 32-bit wrap to offset 0
        {FILE_MAP_READ, 0, 0, ~SIZE_T(0), ERROR_ACCESS_DENIED},
        {FILE_MAP_WRITE, 0, 0, 0, ERROR_ACCESS_DENIED},
        {0, 0, 0, 0, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        SetLastError(ERROR_SUCCESS);
        const char* view =
            static_cast<const char*>(MapViewOfFileEx(mapping, c.access, c.offsetHigh, c.offsetLow, c.bytes, nullptr));
        // Success must leave the cleared code alone, so the same comparison serves mapped and
        // refused cases.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(view != nullptr, c.error == ERROR_SUCCESS);
        if (view != nullptr) {
            // The low half of the offset is enough as an index, because the cases that map have a
            // high half of 0.
            EXPECT_EQ(view[0], m_bytes[c.offsetLow]);
            EXPECT_TRUE(UnmapViewOfFile(view));
        }
    }
    EXPECT_EQ(MapViewOfFileEx(file, FILE_MAP_READ, 0, 0, 0, nullptr), nullptr); // not a mapping
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileMappingTest, ViewsOutliveTheirHandlesAndKeepTheFileShared)
{
    // Not passed to Keep, because the test closes these handles itself and TearDown would close
    // them a second time.
    HANDLE file = Open(Data(), GENERIC_READ, FILE_SHARE_READ);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const char* view = static_cast<const char*>(MapViewOfFileEx(mapping, FILE_MAP_READ, 0, 0, 0, nullptr));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(CloseHandle(mapping));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(std::memcmp(view, m_bytes.data(), m_bytes.size()), 0);

    // The view still holds the file as it was opened: for reading, shared for reading.
    EXPECT_EQ(Open(Data(), GENERIC_WRITE, ShareAll), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // Deleting needs every holder to share deletion, and the file was opened sharing only reads.
    EXPECT_FALSE(DeleteFileA(Data().c_str()));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    HANDLE reader = Open(Data(), GENERIC_READ, FILE_SHARE_READ);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);

    EXPECT_TRUE(UnmapViewOfFile(view));
    // Asks for sole use, which can succeed only when nothing holds the file any more. This shows
    // that unmapping the last view released it.
    HANDLE writer = Open(Data(), GENERIC_WRITE, 0);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
}

TEST_F(FileMappingTest, AMappedFileIsNotEmptiedEvenWhenShared)
{
    const HANDLE file = Keep(Open(Data(), GENERIC_READ, ShareAll));
    const HANDLE mapping = Keep(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    ASSERT_NE(mapping, nullptr);
    // Sharing is allowed on both sides, so the refusal comes from the mapping itself.
    // CREATE_ALWAYS would cut the file to nothing under it.
    EXPECT_EQ(CreateFileA(Data().c_str(), GENERIC_WRITE, ShareAll, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_USER_MAPPED_FILE);
    EXPECT_EQ(ReadWholeFile(Data()), m_bytes);
}

TEST_F(FileMappingTest, AFileShortenedBehindTheMappingCannotBeViewedPastItsEnd)
{
    const HANDLE file = Keep(Open(Data(), GENERIC_READ, ShareAll));
    const HANDLE mapping = Keep(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    ASSERT_NE(mapping, nullptr);
    ASSERT_EQ(::truncate(Data().c_str(), 10), 0); // another program's doing
    // The mapping was made for 100000 bytes and the file now has 10. Touching mapped pages past
    // the end of a file raises SIGBUS, so the size has to be checked again when the view is made,
    // not only when the mapping is.
    EXPECT_EQ(MapViewOfFileEx(mapping, FILE_MAP_READ, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
}

TEST_F(FileMappingTest, ViewsAtAGivenAddressAreThereOrNowhere)
{
    const HANDLE file = Keep(Open(Data(), GENERIC_READ, FILE_SHARE_READ));
    const HANDLE mapping = Keep(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    // Reserve room for a granular address, keep it taken, then free it.
    const size_t room = 4 * ALLOCATION_GRANULARITY;
    void* reserved = ::mmap(nullptr, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    // Rounds up to the next multiple of the granularity, which the mask needs to be a power of
    // two. With 65536, 0x11000 becomes 0x20000. Less than one of the four units is lost, so at
    // least three remain from the aligned address on.
    const uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(reserved) + ALLOCATION_GRANULARITY - 1) & ~uintptr_t(ALLOCATION_GRANULARITY - 1);
    void* base = reinterpret_cast<void*>(aligned);

    // PROT_NONE pages still occupy their addresses. The call must neither replace them, as a fixed
    // mmap would, nor settle for another place.
    EXPECT_EQ(MapViewOfFileEx(mapping, FILE_MAP_READ, 0, 0, 0, base), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_EQ(MapViewOfFileEx(mapping, FILE_MAP_READ, 0, 0, 0, static_cast<char*>(base) + 4096), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);

    // Nothing that could map memory should come between this and the next call, or the address may
    // be taken again.
    ASSERT_EQ(::munmap(reserved, room), 0);
    void* view = MapViewOfFileEx(mapping, FILE_MAP_READ, 0, 0, 0, base);
    EXPECT_EQ(view, base);
    // A refused address must leave the view in place, which the successful unmap below proves; the
    // repeat after that fails because the view is gone.
    EXPECT_FALSE(UnmapViewOfFile(static_cast<char*>(view) + 1)); // not the base
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(nullptr));
}

} // namespace
