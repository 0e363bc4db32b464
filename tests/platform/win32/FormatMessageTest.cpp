/*
 * Checks that a system error code is turned into its text with a line end and a matching length,
 * and that a failure returns 0, sets the last error and leaves the buffer alone.
 */
#include "platform/win32/FormatMessage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/LastError.h"

namespace {

TEST(FormatMessageTest, TheSystemsTextOfAnErrorCode)
{
    char text[128] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_PATH_NOT_FOUND, 0, text, sizeof text, nullptr);
    EXPECT_STREQ(text, "A folder of the path does not exist.\r\n");
    // The returned length leaves out the ending zero, as strlen does.
    EXPECT_EQ(length, std::strlen(text));
}

TEST(FormatMessageTest, NoTextIsAFailureThatSaysWhy)
{
    const struct
    {
        DWORD flags;
        DWORD code;
        DWORD size;
        DWORD error;
    } cases[] = {
        {FORMAT_MESSAGE_FROM_SYSTEM, 0xDEAD, 128, ERROR_MR_MID_NOT_FOUND},
        {FORMAT_MESSAGE_FROM_SYSTEM, ERROR_ACCESS_DENIED, 5, ERROR_INSUFFICIENT_BUFFER},
        {FORMAT_MESSAGE_FROM_STRING, ERROR_ACCESS_DENIED, 128, ERROR_NOT_SUPPORTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The array is larger than the size passed in the second row, where 5 characters cannot
        // hold the message; the old text must survive there too.
        char text[128] = "kept";
        EXPECT_EQ(FormatMessageA(c.flags, nullptr, c.code, 0, text, c.size, nullptr), 0u);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_STREQ(text, "kept");
    }
}

} // namespace
