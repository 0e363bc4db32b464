#include "platform/atl/CStringA.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringATest, KeepsEmbeddedZeroBytes)
{
    const CStringA s("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetAt(2), 'b');
    EXPECT_NE(s, CStringA("a"));
    CStringA t("x");
    t += s;
    EXPECT_EQ(t.GetLength(), 4);
}

TEST(CStringATest, FormatsAsPrintf)
{
    CStringA s;
    s.Format("%04d:%02d %s %.2f", 2026, 7, "x", 1.5);
    EXPECT_STREQ(s, "2026:07 x 1.50");
    s.AppendFormat("[%u]", 42u);
    EXPECT_STREQ(s.GetString(), "2026:07 x 1.50[42]");
}

} // namespace
