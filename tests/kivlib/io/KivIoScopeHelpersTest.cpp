/*
 * Runs the two scope guards over a memory IO: each is given a pointer to the IO, acts on it when
 * its block ends, and accepts null. The inner braces matter, since the checks after them need the
 * guard's destructor to have run.
 */
#include "kivlib/io/KivIoCloser.h"
#include "kivlib/io/KivIoStateSaver.h"

#include <gtest/gtest.h>

#include "kivlib/io/KivMemIo.h"

namespace KIVLib {
namespace {

TEST(KivIoScopeHelpersTest, StateSaverPutsThePositionBack)
{
    uint8_t bytes[8] = {};
    CKivMemIo io(bytes, sizeof bytes);
    ASSERT_EQ(io.SetPosition(3), S_OK);
    {
        CKivIoStateSaver saver(&io);
        uint8_t b;
        // The read moves the position to 4 and the seek to 8, so a 3 afterwards can only come from
        // the saver.
        ASSERT_EQ(io.ReadByte(&b, true), S_OK);
        ASSERT_EQ(io.Seek(0, CKivMemIo::SeekEnd), S_OK);
    }
    EXPECT_EQ(io.Tell(), 3u);
    CKivIoStateSaver none(nullptr); // holds no IO: does nothing
}

TEST(KivIoScopeHelpersTest, CloserClosesAnOpenIoOnly)
{
    uint8_t bytes[4] = {};
    CKivMemIo io(bytes, sizeof bytes);
    ASSERT_EQ(io.Open(1), S_OK);
    {
        CKivIoCloser closer(&io);
        EXPECT_TRUE(io.IsOpen());
    }
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetData(), nullptr);

    CKivMemIo closed(bytes, sizeof bytes);
    {
        CKivIoCloser closer(&closed);
    }
    EXPECT_EQ(closed.GetData(), bytes); // a closed IO is left alone (Close would empty it)
    CKivIoCloser none(nullptr);
}

} // namespace
} // namespace KIVLib
