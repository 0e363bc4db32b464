/*
 * Exercises CxMemFile over an array of the values 1 to 10, so that a byte read back tells its own
 * offset: value n sits at offset n - 1. The cases cover a file with no buffer, item-wise reads up
 * to the end, and seeks inside and outside the buffer.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/imaging/CxMemFile.h"

namespace {

const BYTE kBytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST(CxMemFile, WithoutABufferIsInErrorAndEmpty)
{
    for (const CxMemFile& file : {CxMemFile(), CxMemFile(nullptr, 10)}) {
        EXPECT_TRUE(file.Error());
        EXPECT_EQ(file.Size(), 0u);
    }
    CxMemFile file;
    BYTE out[4];
    EXPECT_EQ(file.Read(out, 1, 4), 0u);
}

// A memory file laid over bytes, then replaced by assignment, as a document does with its own.
TEST(CxMemFile, AssignedOverABufferReadsItInPlace)
{
    CxMemFile file;
    file = CxMemFile(kBytes, sizeof kBytes);
    EXPECT_FALSE(file.Error());
    EXPECT_EQ(file.Size(), 10u);
    BYTE out[4] = {};
    EXPECT_EQ(file.Read(out, 2, 2), 2u);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(file.Tell(), 4u);
    // Near the end only whole items are read.
    ASSERT_TRUE(file.Seek(-3, SEEK_END));
    // From position 7 three bytes remain: one whole item of two is read, 8 and 9, and the position
    // stops at 9. The byte 10 is left for the next read, which asks for single bytes.
    EXPECT_EQ(file.Read(out, 2, 2), 1u);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(file.Read(out, 1, 4), 1u);
    EXPECT_EQ(file.Read(out, 1, 4), 0u);
    EXPECT_EQ(file.Tell(), 10u);
}

TEST(CxMemFile, SeeksOnlyWithinTheBuffer)
{
    struct Case
    {
        int64_t offset;
        int origin;
        bool ok;
        DWORD position; // after the seek, from position 4
    };
    const Case cases[] = {
        {0, SEEK_SET, true, 0},          {10, SEEK_SET, true, 10}, {11, SEEK_SET, false, 4},
        {-1, SEEK_SET, false, 4},        {2, SEEK_CUR, true, 6},   {-4, SEEK_CUR, true, 0},
        {-5, SEEK_CUR, false, 4},        {7, SEEK_CUR, false, 4},  {0, SEEK_END, true, 10},
        {-10, SEEK_END, true, 0},        {1, SEEK_END, false, 4},  {INT64_MIN, SEEK_END, false, 4},
        {INT64_MAX, SEEK_CUR, false, 4}, {0, 99, false, 4},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh file, so a refused seek must be seen to leave position 4 as it
        // was.
        CxMemFile file(kBytes, sizeof kBytes);
        ASSERT_TRUE(file.Seek(4, SEEK_SET));
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.ok) << c.offset << " from " << c.origin;
        EXPECT_EQ(file.Tell(), c.position) << c.offset << " from " << c.origin;
    }
}

} // namespace
