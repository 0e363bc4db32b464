/*
 * Checks the UTF-16 string CStringW: its length counts 16-bit units, embedded zeros included, and
 * its buffer can receive the output of MultiByteToWideChar before ReleaseBuffer settles the
 * length.
 */
#include "platform/atl/CStringW.h"
#include "platform/win32/CodePages.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringWTest, HoldsUtf16WithItsLength)
{
    const char16_t* none = nullptr;
    EXPECT_TRUE(CStringW(none).IsEmpty());
    EXPECT_TRUE(CStringW(u"ab", -1).IsEmpty());
    // A character beyond U+FFFF takes a surrogate pair, 0xD83D then 0xDE00, hence length 2. Index
    // 2 reads the terminator; 3 throws.
    const CStringW pair(u"\U0001F600");
    EXPECT_EQ(pair.GetLength(), 2);
    EXPECT_EQ(pair.GetAt(1), 0xDE00);
    EXPECT_EQ(pair.GetAt(2), u'\0');
    EXPECT_THROW(pair.GetAt(3), std::out_of_range);
    CStringW s(u"a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_NE(s, CStringW(u"a"));
    s += CStringW(u"c");
    s += u'd';
    EXPECT_EQ(s, CStringW(u"a\0bcd", 5));
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringWTest, TakesAConversionThroughItsBuffer)
{
    const char* text = "caf\xC3\xA9";
    // The source length -1 includes the terminating zero, so four characters give 5.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    ASSERT_EQ(n, 5);
    CStringW w;
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, w.GetBuffer(n), n), n);
    w.ReleaseBuffer(); // up to the converted terminating zero
    EXPECT_EQ(w, CStringW(u"caf\u00E9"));

    // Cuts the text to "ca" before its second unit is overwritten.
    char16_t* p = w.GetBufferSetLength(2);
    p[1] = u'x';
    w.ReleaseBuffer(2);
    EXPECT_EQ(w, CStringW(u"cx"));
    EXPECT_EQ(w.GetString()[2], u'\0');
}

} // namespace
