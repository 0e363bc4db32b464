/*
 * Pins the results of MultiByteToWideChar and WideCharToMultiByte for UTF-8, the system code page
 * and Windows-1252. Tests of converted text go mostly through two helpers that ask for the size,
 * allocate and convert, and report success through a flag. Tests of terminators, refused arguments
 * and exact buffer sizes call the functions directly, because the helpers would hide the returned
 * count. The tests share no state, so they can run in any order.
 */
#include "platform/win32/CodePages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Converts through the query-then-convert road the callers use; "" with ok false on failure.
std::u16string ToWide(UINT codePage, const std::string& in, bool& ok)
{
    // A null output of size 0 asks only for the number of UTF-16 units needed. The source length
    // is passed explicitly, so zero bytes inside the text are converted and no terminator is
    // counted.
    const int n = MultiByteToWideChar(codePage, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
    // Zero is the failure result, and a source length of 0 gives it too, so an empty string comes
    // back with ok false.
    ok = n > 0;
    if (!ok)
        return {};
    std::u16string out(static_cast<size_t>(n), u'\0');
    // The second call has to write exactly the count the first one promised. On a mismatch ok
    // turns false, but the buffer is still returned, so callers must check ok.
    ok = MultiByteToWideChar(codePage, 0, in.data(), static_cast<int>(in.size()), &out[0], n) == n;
    return out;
}

// The default-character arguments go to both calls, so the sizing pass sees the same rules as the
// conversion, and usedDefault ends with the second call's answer. They must stay null for UTF-8
// and CP_ACP, which refuse either one.
std::string ToBytes(UINT codePage, const std::u16string& in, bool& ok, LPCCH defaultChar = nullptr,
                    LPBOOL usedDefault = nullptr)
{
    const int size = static_cast<int>(in.size());
    const int n = WideCharToMultiByte(codePage, 0, in.data(), size, nullptr, 0, defaultChar, usedDefault);
    ok = n > 0;
    if (!ok)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    ok = WideCharToMultiByte(codePage, 0, in.data(), size, &out[0], n, defaultChar, usedDefault) == n;
    return out;
}

// The Windows-1252 bytes 0x80..0x9F; every other byte is the character of the same value.
constexpr char16_t kHighHalf[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// Takes the byte as an int from 0 to 255; a sign-extended char would miss the table. 0x80 reads
// entry 0 and gives U+20AC, while 0xE9 lies outside the table and gives U+00E9.
char16_t Expected1252(int byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighHalf[byte - 0x80] : static_cast<char16_t>(byte);
}

constexpr UINT kCp1252 = 1252;

TEST(CodePagesTest, TheSystemCodePageIsUtf8)
{
    EXPECT_EQ(GetACP(), CP_UTF8);
    // Sequences of two, three and four bytes, then a lone E9. That last byte is a lead with
    // nothing after it in UTF-8 but a letter in Windows-1252, so the result shows which of the two
    // was used.
    const std::string bytes = "Zo\xC3\xAB \xE5\xB1\xB1 \xF0\x9F\x98\x80 \xE9";
    bool ok = false;
    const std::u16string wide = ToWide(CP_ACP, bytes, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(wide, u"Zo\u00EB \u5C71 \U0001F600 \uFFFD"); // a stray byte, as UTF-8 has it
    // The replacement character is left out on the way back: it would encode as EF BF BD, not as
    // the E9 it came from.
    EXPECT_EQ(ToBytes(CP_ACP, u"Zo\u00EB \u5C71 \U0001F600", ok), "Zo\xC3\xAB \xE5\xB1\xB1 \xF0\x9F\x98\x80");
    EXPECT_TRUE(ok);
    const char q = '?';
    BOOL used = FALSE;
    char a[8];
    // The default character and the used flag are tried one at a time, because each is enough to
    // make a UTF-8 conversion fail.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a", 1, a, 8, &q, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a", 1, a, 8, nullptr, &used), 0);
}

TEST(CodePagesTest, EveryWindows1252ByteMapsAsOnWindowsAndBack)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    bool ok = false;
    const std::u16string wide = ToWide(kCp1252, all, ok);
    ASSERT_TRUE(ok);
    // Fatal on a mismatch, because the loop below indexes all 256 units. Byte b was stored at
    // index b, so the index is also the byte value.
    ASSERT_EQ(wide.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(wide[static_cast<size_t>(b)], Expected1252(b)) << "byte " << b;
    // Starts as TRUE so that the check below passes only if the call really writes FALSE.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(ToBytes(kCp1252, wide, ok, nullptr, &usedDefault), all);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(usedDefault);
}

TEST(CodePagesTest, TheFiveWindows1252HolesAreC1Controls)
{
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const char in = static_cast<char>(b);
        char16_t w = 0;
        ASSERT_EQ(MultiByteToWideChar(kCp1252, 0, &in, 1, &w, 1), 1);
        // The expected value is made from the int b, not from in: where char is signed, 0x81 held
        // in a char would widen to 0xFF81.
        EXPECT_EQ(w, static_cast<char16_t>(b));
        char out = 0;
        ASSERT_EQ(WideCharToMultiByte(kCp1252, 0, &w, 1, &out, 1, nullptr, nullptr), 1);
        EXPECT_EQ(out, in);
    }
}

TEST(CodePagesTest, CharactersWindows1252LacksBecomeTheDefaultCharacter)
{
    struct Case
    {
        std::u16string in;
        std::string out;
    };
    // No input holds a real question mark, so a '?' in the expected output always stands for a
    // replacement. The loop relies on this to work out the expected flag; a new case with a
    // literal '?' would break it.
    const std::vector<Case> cases = {
        {u"\u20AC", "\x80"},  // the euro sign has a byte
        {u"\u0080", "?"},     // 0x80 is the euro sign, not U+0080
        {u"a\u0100b", "a?b"}, // no best-fit to 'A'
        {u"\u4E2D\uFFFD", "??"},
        {u"\U0001F600", "??"},               // one per UTF-16 unit, as on Windows
        {std::u16string(1, u'\xD83D'), "?"}, // a lone surrogate
    };
    for (const Case& c : cases) {
        bool ok = false;
        BOOL usedDefault = FALSE;
        EXPECT_EQ(ToBytes(kCp1252, c.in, ok, nullptr, &usedDefault), c.out);
        EXPECT_TRUE(ok);
        EXPECT_EQ(usedDefault, c.out.find('?') != std::string::npos ? TRUE : FALSE) << c.out;
    }
    bool ok = false;
    // A default character given by the caller takes the place of '?': x has a byte and stays,
    // U+0100 has none and becomes '*'.
    EXPECT_EQ(ToBytes(kCp1252, u"x\u0100", ok, "*"), "x*");
}

TEST(CodePagesTest, Utf8DecodesWellFormedTextAndReplacesEachIllFormedPart)
{
    struct Case
    {
        const char* what;
        std::string in;
        std::u16string out;
    };
    const std::u16string r(1, u'\xFFFD');
    // One U+FFFD stands for the longest start of a valid sequence, or else for a single byte. F0
    // 9F 98 could still have become a character, so it gives one; in E0 80 AF the 80 may not
    // follow E0, so each byte gives its own. Literals such as "a\x80" "b" are split because the
    // hex escape would otherwise swallow the b.
    const std::vector<Case> cases = {
        {"ascii", "abc", u"abc"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"last BMP character", "\xEF\xBF\xBF", u"\uFFFF"},
        {"surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"zero byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"overlong two bytes", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"overlong four bytes", "\xF0\x80\x80\xAF", r + r + r + r},
        {"lone continuation",
         "a\x80"
         "b",
         u"a" + r + u"b"},
        {"two continuations", "\xBF\xBF", r + r},
        {"truncated at the end", "a\xF0\x9F\x98", u"a" + r},
        {"truncated before ascii",
         "\xE2\x82"
         "A",
         r + u"A"},
        {"truncated before a lead", "\xE2\xC3\xA9", r + u"\u00E9"},
        {"encoded high surrogate", "\xED\xA0\xBD", r + r + r},
        {"encoded low surrogate", "\xED\xB8\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"lead F5", "\xF5\x80\x80\x80", r + r + r + r},
        {"bytes FE and FF", "\xFE\xFF", r + r},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(ToWide(CP_UTF8, c.in, ok), c.out) << c.what;
        // Ill-formed input is still a success when no flags are set; only the replacement
        // characters tell of it.
        EXPECT_TRUE(ok) << c.what;
    }
}

TEST(CodePagesTest, Utf8EncodesPairsAndWritesLoneSurrogatesAsReplacement)
{
    struct Case
    {
        const char* what;
        std::u16string in;
        std::string out;
    };
    // Together D83D and DE00 are U+1F600: 0x10000 + (0x3D << 10) + 0x200. Each is kept apart so
    // the cases can place a half where it has no partner.
    const std::u16string high(1, u'\xD83D'), low(1, u'\xDE00');
    const std::string r = "\xEF\xBF\xBD";
    // A high surrogate pairs only with the unit right after it. In high, high, low the first is
    // replaced and the second still forms a pair, so an encoder must not consume the unit that
    // ended a failed pair.
    const std::vector<Case> cases = {
        {"ascii", u"abc", "abc"},
        {"two bytes", u"\u00E9", "\xC3\xA9"},
        {"three bytes", u"\u20AC", "\xE2\x82\xAC"},
        {"surrogate pair", high + low, "\xF0\x9F\x98\x80"},
        {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"lone high at the end", u"a" + high, "a" + r},
        {"lone high before ascii", high + u"A", r + "A"},
        {"lone low", low + u"A", r + "A"},
        {"pair reversed", low + high, r + r},
        {"two highs then a low", high + high + low, r + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(ToBytes(CP_UTF8, c.in, ok), c.out) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
}

TEST(CodePagesTest, MinusOneLengthConvertsTheTerminatingZero)
{
    // A length of -1 reads up to the zero and counts it: two letters and the terminator make 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", -1, nullptr, 0), 1); // an empty text succeeds
    // Filled with 'x' so that the zero checked below must have been written by the call.
    char16_t w[3] = {u'x', u'x', u'x'};
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", -1, w, 3), 2);
    EXPECT_EQ(w[0], u'\u00E9');
    EXPECT_EQ(w[1], u'\0');
    char a[4] = {'x', 'x', 'x', 'x'};
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, a, 4, nullptr, nullptr), 3);
    // Both strings are built with a length of 3; without it they would end at the zero and the
    // terminator would go unchecked.
    EXPECT_EQ(std::string(a, 3), std::string("\xC3\xA9\0", 3));
}

TEST(CodePagesTest, BadArgumentsAndShortBuffersFailWithZero)
{
    char16_t w[8];
    char a[8];
    BOOL used = FALSE;
    const char q = '?';
    struct Case
    {
        const char* what;
        int result;
    };
    // The calls run while the list is built, and only their results are kept. They can share w and
    // a because the contents are never looked at. Where a case passes a size of 8 the buffer is
    // big enough, so the zero must come from the argument the case names.
    const std::vector<Case> cases = {
        {"empty source", MultiByteToWideChar(CP_UTF8, 0, "abc", 0, w, 8)},
        {"null source", MultiByteToWideChar(CP_ACP, 0, nullptr, 3, w, 8)},
        {"length below -1", MultiByteToWideChar(CP_ACP, 0, "abc", -2, w, 8)},
        {"other code page", MultiByteToWideChar(1251, 0, "abc", 3, w, 8)},
        {"flags", MultiByteToWideChar(CP_UTF8, 8, "abc", 3, w, 8)},
        {"null output with a size", MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 8)},
        {"negative output size", MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, -1)},
        {"output one short", MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, 2)},
        {"output one short of a pair", MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, w, 1)},
        {"wide empty source", WideCharToMultiByte(CP_UTF8, 0, u"abc", 0, a, 8, nullptr, nullptr)},
        {"wide null source", WideCharToMultiByte(CP_ACP, 0, nullptr, -1, a, 8, nullptr, nullptr)},
        {"wide other code page", WideCharToMultiByte(1200, 0, u"abc", 3, a, 8, nullptr, nullptr)},
        {"wide flags", WideCharToMultiByte(CP_ACP, 0x400, u"abc", 3, a, 8, nullptr, nullptr)},
        {"wide output one short", WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", 1, a, 2, nullptr, nullptr)},
        {"UTF-8 with a default character", WideCharToMultiByte(CP_UTF8, 0, u"a", 1, a, 8, &q, nullptr)},
        {"UTF-8 asking for default use", WideCharToMultiByte(CP_UTF8, 0, u"a", 1, a, 8, nullptr, &used)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, 0) << c.what;
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, 3), 3); // an exact fit is enough
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", 1, a, 3, nullptr, nullptr), 3);
}

} // namespace
