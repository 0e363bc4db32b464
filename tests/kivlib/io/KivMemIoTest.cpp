/*
 * Pins down how a cursor over bytes that the caller owns opens, moves, reads, writes and hands out
 * parts of its range. The buffers are small and local, so results can be checked against the bytes
 * themselves or their addresses. A request that does not fit must leave the position and the data
 * as they were, which is why refusals are often followed by a look at the position or the buffer.
 * Positioning and range checks also run on objects that were not opened, while Open settles
 * whether there is a range to show.
 */
#include "kivlib/io/KivMemIo.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace KIVLib {
namespace {

TEST(KivMemIoTest, OpenNeedsDataAndHappensOnce)
{
    uint8_t byte = 0;
    struct Case
    {
        uint8_t* data;
        uint32_t size;
        HRESULT result;
    };
    const std::vector<Case> cases = {
        {nullptr, 0, KIV_E_NO_DATA},
        {nullptr, 1, KIV_E_NO_DATA},
        {&byte, 0, KIV_E_NO_DATA},
        {&byte, 1, S_OK},
    };
    for (const Case& c : cases) {
        CKivMemIo io(c.data, c.size);
        EXPECT_EQ(io.Open(1), c.result);
        EXPECT_EQ(io.IsOpen(), c.result == S_OK);
    }
    CKivMemIo io(&byte, 1);
    ASSERT_EQ(io.Open(1), S_OK);
    EXPECT_EQ(io.Open(2), KIV_E_ALREADY_OPEN);
    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetData(), nullptr);
    EXPECT_EQ(io.GetSize(), 0u);
    EXPECT_EQ(io.Open(1), KIV_E_NO_DATA); // Close forgets the range
    EXPECT_EQ(io.Close(), S_OK);          // closing twice does no harm
}

TEST(KivMemIoTest, SeekMovesWithinTheRangeOnly)
{
    uint8_t bytes[10] = {};
    struct Case
    {
        // Rows start at 3 rather than 0, so a refused seek that keeps its place differs from one
        // that falls back to 0.
        uint32_t start;
        int32_t offset;
        int origin;
        HRESULT result;
        uint32_t position; // afterwards
    };
    // With 10 bytes the position may be 0 to 10. From 3, an offset of 8 gives 11 and is refused;
    // -3 gives 0 and passes, while -4 gives -1 and is refused.
    const std::vector<Case> cases = {
        {3, 10, CKivMemIo::SeekStart, S_OK, 10}, // exactly the end
        {3, 11, CKivMemIo::SeekStart, KIV_E_OUT_OF_RANGE, 3},
        {3, -1, CKivMemIo::SeekStart, KIV_E_OUT_OF_RANGE, 3},
        {3, 4, CKivMemIo::SeekCurrent, S_OK, 7},
        {3, -3, CKivMemIo::SeekCurrent, S_OK, 0},
        {3, -4, CKivMemIo::SeekCurrent, KIV_E_OUT_OF_RANGE, 3},
        {3, 8, CKivMemIo::SeekCurrent, KIV_E_OUT_OF_RANGE, 3},
        {3, -10, CKivMemIo::SeekEnd, S_OK, 0},
        {3, 0, CKivMemIo::SeekEnd, S_OK, 10},
        {3, 1, CKivMemIo::SeekEnd, KIV_E_OUT_OF_RANGE, 3},
        {3, 5, 7, S_OK, 0}, // another origin: position 0 whatever the offset
        {3, 0x7FFFFFFF, CKivMemIo::SeekEnd, KIV_E_OUT_OF_RANGE, 3},
    };
    for (const Case& c : cases) {
        // The row index comes from the address of c, so the loop has to take c by reference; a
        // copy would not lie in the vector.
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        CKivMemIo io(bytes, sizeof bytes);
        ASSERT_EQ(io.Open(1), S_OK);
        ASSERT_EQ(io.SetPosition(c.start), S_OK);
        EXPECT_EQ(io.Seek(c.offset, c.origin), c.result);
        EXPECT_EQ(io.Tell(), c.position);
    }
    CKivMemIo io(bytes, sizeof bytes);
    EXPECT_EQ(io.SetPosition(10), S_OK);
    EXPECT_EQ(io.SetPosition(11), KIV_E_OUT_OF_RANGE);
    EXPECT_EQ(io.Tell(), 10u);
}

// A range near 4 GiB: the checks must not wrap around in 32 bits. Only positions are tested,
// so the small buffer behind it is never read past its end.
TEST(KivMemIoTest, RangeChecksDoNotWrapAroundNearFourGibibytes)
{
    uint8_t bytes[16] = {};
    CKivMemIo io(bytes, 0xFFFFFFF0u);
    ASSERT_EQ(io.SetPosition(0x10), S_OK);
    // From position 0x10, 0xFFFFFFF0 - 0x10 = 0xFFFFFFE0 bytes remain, so that count just fits and
    // one more does not.
    EXPECT_TRUE(io.CanAccess(0xFFFFFFE0u, CKivMemIo::SeekCurrent));
    EXPECT_FALSE(io.CanAccess(0xFFFFFFE1u, CKivMemIo::SeekCurrent));
    EXPECT_FALSE(io.CanAccess(0xFFFFFFFFu, CKivMemIo::SeekCurrent)); // 0x10 + n wraps to 0xF
    // 0xFFFFFFF0 + 0x20 would wrap to 0x10 and look valid.
    EXPECT_FALSE(io.CanAccess(0x20, CKivMemIo::SeekEnd));
    EXPECT_TRUE(io.CanAccess(0, CKivMemIo::SeekEnd));
    EXPECT_TRUE(io.CanAccess(0xFFFFFFFFu, 9)); // another origin: the end is 0
    EXPECT_EQ(io.GetPointer(0xFFFFFFFFu, true), nullptr);
    uint8_t out[4];
    EXPECT_EQ(io.ReadBytes(out, 0xFFFFFFFFu, true), KIV_E_OUT_OF_RANGE);
    EXPECT_EQ(io.Tell(), 0x10u);
    // From the start, a negative offset does not land high in a large range.
    EXPECT_EQ(io.Seek(-0x7FFFFFFF - 1, CKivMemIo::SeekStart), KIV_E_OUT_OF_RANGE);
    // Read as unsigned, the offset above is 0x80000000, which is below 0xFFFFFFF0, so an unsigned
    // comparison alone would accept it and move the position.
    EXPECT_EQ(io.Tell(), 0x10u);
    CKivMemIo target;
    // 0x20 + 0xFFFFFFE0 wraps to 0 in 32 bits, yet the part would end past the range.
    EXPECT_EQ(io.OpenSubRange(&target, 0x20, 0xFFFFFFE0u), KIV_E_OUT_OF_RANGE);
    EXPECT_FALSE(target.IsOpen());
}

// Order 1 takes the low byte first and order 2 the high byte first; the last argument says whether
// the position moves on.
TEST(KivMemIoTest, ReadersTakeTheByteOrderAndStopAtTheEnd)
{
    uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    CKivMemIo io(bytes, sizeof bytes);
    ASSERT_EQ(io.Open(1), S_OK);
    uint16_t s = 0;
    EXPECT_EQ(io.ReadShort(&s, 1, false), S_OK);
    EXPECT_EQ(s, 0x3412);
    EXPECT_EQ(io.ReadShort(&s, 2, false), S_OK);
    EXPECT_EQ(s, 0x1234);
    EXPECT_EQ(io.Tell(), 0u);
    uint32_t l = 0;
    EXPECT_EQ(io.ReadLong(&l, 2, true), S_OK);
    EXPECT_EQ(l, 0x12345678u);
    // One byte is left at position 4, so both reads fail without moving and ReadByte still gets
    // 0x9A.
    EXPECT_EQ(io.ReadLong(&l, 1, true), KIV_E_OUT_OF_RANGE);
    EXPECT_EQ(io.ReadShort(&s, 1, true), KIV_E_OUT_OF_RANGE);
    EXPECT_EQ(l, 0x12345678u); // untouched on failure
    uint8_t b = 0;
    EXPECT_EQ(io.ReadByte(&b, true), S_OK);
    EXPECT_EQ(b, 0x9A);
    EXPECT_EQ(io.Tell(), 5u);
    EXPECT_EQ(io.ReadByte(&b, true), KIV_E_OUT_OF_RANGE); // at the end
    EXPECT_EQ(io.Tell(), 5u);
    EXPECT_EQ(io.ReadBytes(nullptr, 0, true), S_OK); // nothing to copy
    // The position is at the end here as well, so E_POINTER shows that a null target is reported
    // ahead of the range error.
    EXPECT_EQ(io.ReadByte(nullptr, true), E_POINTER);

    ASSERT_EQ(io.SetPosition(1), S_OK);
    uint8_t copy[3] = {};
    EXPECT_EQ(io.ReadBytes(copy, 3, true), S_OK);
    EXPECT_EQ(std::memcmp(copy, bytes + 1, 3), 0);
    EXPECT_EQ(io.Tell(), 4u);
}

TEST(KivMemIoTest, WritersStoreInTheRangeInTheByteOrder)
{
    uint8_t bytes[8] = {};
    CKivMemIo io(bytes, sizeof bytes);
    ASSERT_EQ(io.Open(1), S_OK);
    EXPECT_EQ(io.WriteShort(0x1234, 2, true), S_OK);
    EXPECT_EQ(io.WriteShort(0x1234, 1, true), S_OK);
    // Fills bytes 4 to 7 with A1 B2 C3 D4 without moving on, so the next two writes cover them and
    // expected holds no trace of them.
    EXPECT_EQ(io.WriteLong(0xA1B2C3D4u, 2, false), S_OK);
    EXPECT_EQ(io.Tell(), 4u);
    EXPECT_EQ(io.WriteByte(0xEE, true), S_OK);
    EXPECT_EQ(io.WriteBytes("xyz", 3, true), S_OK);
    const uint8_t expected[] = {0x12, 0x34, 0x34, 0x12, 0xEE, 'x', 'y', 'z'};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
    EXPECT_EQ(io.WriteByte(0, true), KIV_E_OUT_OF_RANGE);
    ASSERT_EQ(io.SetPosition(6), S_OK);
    // Two bytes remain at position 6; a write of four or three must fail whole instead of storing
    // the part that fits.
    EXPECT_EQ(io.WriteLong(0, 1, true), KIV_E_OUT_OF_RANGE);
    EXPECT_EQ(io.WriteBytes("abc", 3, true), KIV_E_OUT_OF_RANGE);
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0); // nothing stored
    EXPECT_EQ(io.Tell(), 6u);
}

TEST(KivMemIoTest, GetPointerGivesBytesThatLieInTheRange)
{
    uint8_t bytes[6] = {};
    CKivMemIo io(bytes, sizeof bytes);
    ASSERT_EQ(io.SetPosition(2), S_OK);
    EXPECT_EQ(io.GetPointer(4, false), bytes + 2);
    // Four bytes remain at position 2, so five are refused, and the position stays even though
    // moving on was asked for.
    EXPECT_EQ(io.GetPointer(5, true), nullptr);
    EXPECT_EQ(io.GetPointer(3, true), bytes + 2);
    EXPECT_EQ(io.Tell(), 5u);
    CKivMemIo empty;
    EXPECT_EQ(empty.GetPointer(0, false), nullptr);
}

TEST(KivMemIoTest, OpenSubRangeShowsPartOfTheRange)
{
    uint8_t bytes[10];
    for (uint8_t i = 0; i < 10; ++i)
        bytes[i] = i;
    struct Case
    {
        uint32_t position;
        uint32_t offset;
        uint32_t length;
        HRESULT result;
        uint32_t first; // what the target shows
        uint32_t size;
    };
    const uint32_t Pos = CKivMemIo::UsePosition;
    const uint32_t Rest = CKivMemIo::UseRest;
    // UsePosition starts the part at the current position and UseRest runs it to the end: position
    // 4 of 10 gives first 4 and size 10 - 4 = 6.
    const std::vector<Case> cases = {
        {0, 2, 3, S_OK, 2, 3},
        {4, Pos, Rest, S_OK, 4, 6},
        {4, Pos, 2, S_OK, 4, 2},
        {0, 9, Rest, S_OK, 9, 1},
        {0, 7, 3, S_OK, 7, 3},
        {0, 7, 4, KIV_E_OUT_OF_RANGE, 0, 0},
        {0, 10, Rest, KIV_E_OUT_OF_RANGE, 0, 0}, // offset not below the size
        {10, Pos, Rest, KIV_E_OUT_OF_RANGE, 0, 0},
        {0, 3, 0, KIV_E_NO_DATA, 3, 0}, // the target's Open answers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        CKivMemIo io(bytes, sizeof bytes);
        ASSERT_EQ(io.Open(2), S_OK);
        ASSERT_EQ(io.SetPosition(c.position), S_OK);
        CKivMemIo target;
        EXPECT_EQ(io.OpenSubRange(&target, c.offset, c.length), c.result);
        EXPECT_EQ(target.IsOpen(), c.result == S_OK);
        if (c.result == S_OK) {
            EXPECT_EQ(target.GetData(), bytes + c.first);
            EXPECT_EQ(target.GetSize(), c.size);
            // OpenSubRange opens the target itself, so callers must not open it again.
            EXPECT_EQ(target.Open(2), KIV_E_ALREADY_OPEN);
        }
    }
    CKivMemIo io(bytes, sizeof bytes);
    uint8_t other = 0;
    CKivMemIo open(&other, 1);
    ASSERT_EQ(open.Open(1), S_OK);
    EXPECT_EQ(io.OpenSubRange(&open, 0, 5), KIV_E_ALREADY_OPEN);
    EXPECT_EQ(open.GetData(), &other); // left as it was
    EXPECT_EQ(io.OpenSubRange(nullptr, 0, 5), E_POINTER);
}

} // namespace
} // namespace KIVLib
