#include "platform/win32/CodePages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePagesTest, Utf8SurrogatePairRoundTrips)
{
    const char utf8[] = "\xF0\x9F\x98\x80";
    char16_t w[4] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, 4, w, 4), 2);
    EXPECT_EQ(w[0], 0xD83D);
    EXPECT_EQ(w[1], 0xDE00);
    char back[8] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, w, 2, back, 8, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(back, 4), std::string(utf8, 4));
}

} // namespace
