/*
 * Maps real temporary files and checks the bytes seen through the view, the size reported and what
 * a failed call leaves behind. A mapping goes from empty to mapped and back through Unmap; a
 * second MapFile while mapped is refused. The view keeps the file in use even after the file
 * object that opened it is closed.
 */
#include "platform/atl/CAtlFileMapping.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/atl/CAtlFile.h"
#include "support/WholeFile.h"
#include "support/TempDir.h"

namespace {

TEST(CAtlFileMappingTest, MapFileMapsTheWholeFileOrFromAnOffset)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("data");
    std::string bytes(70000, 'a');
    // The marker sits at 65536 because a view's offset must be a multiple of the 64 KiB allocation
    // granularity.
    bytes[65536] = 'Z';
    WriteWholeFile(path, bytes);
    CAtlFile file;
    ASSERT_EQ(file.Create(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), S_OK);

    CAtlFileMapping<char> whole;
    ASSERT_EQ(whole.MapFile(file), S_OK);
    EXPECT_EQ(whole.GetMappingSize(), bytes.size());
    EXPECT_EQ(std::memcmp(static_cast<char*>(whole), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(whole.MapFile(file), E_UNEXPECTED); // one view at a time

    CAtlFileMapping<char> tail;
    // Size 0 means up to the end of the file, here 70000 - 65536 = 4464 bytes.
    ASSERT_EQ(tail.MapFile(file, 0, 65536), S_OK);
    EXPECT_EQ(tail.GetMappingSize(), 70000u - 65536u);
    EXPECT_EQ(static_cast<char*>(tail)[0], 'Z');
    EXPECT_EQ(tail.Unmap(), S_OK);
    EXPECT_EQ(tail.GetData(), nullptr);
    EXPECT_EQ(tail.GetHandle(), nullptr);

    CAtlFileMapping<char> beyond;
    // Ten bytes from 69995 end at 70005, past the file's 70000.
    EXPECT_EQ(beyond.MapFile(file, 10, 69995), HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY));
    // The offset is a multiple of 65536, so it is refused for lying beyond the end, not for its
    // alignment.
    EXPECT_EQ(beyond.MapFile(file, 0, 131072), E_ACCESSDENIED);
    EXPECT_EQ(beyond.GetData(), nullptr);
    EXPECT_EQ(beyond.GetHandle(), nullptr);
}

TEST(CAtlFileMappingTest, AnEmptyFileCannotBeMapped)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("empty");
    WriteWholeFile(path, "");
    CAtlFile file;
    ASSERT_EQ(file.Create(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), S_OK);
    CAtlFileMapping<> mapping;
    EXPECT_EQ(mapping.MapFile(file), HRESULT_FROM_WIN32(ERROR_FILE_INVALID));
    EXPECT_EQ(mapping.GetData(), nullptr);
    EXPECT_EQ(mapping.GetHandle(), nullptr);
}

TEST(CAtlFileMappingTest, UnmapReleasesTheFileForWriting)
{
    KivTest::TempDir folder;
    const std::string path = folder.Path("data");
    WriteWholeFile(path, "abc");
    CAtlFileMapping<char> mapping;
    {
        // The file object closes at the end of this block, so what refuses the writer below is the
        // mapping alone.
        CAtlFile file;
        ASSERT_EQ(file.Create(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), S_OK);
        ASSERT_EQ(mapping.MapFile(file), S_OK);
    }
    CAtlFile writer;
    EXPECT_EQ(writer.Create(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS),
              HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(mapping.Unmap(), S_OK);
    EXPECT_EQ(mapping.Unmap(), S_OK);
    EXPECT_EQ(writer.Create(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS), S_OK);
}

} // namespace
