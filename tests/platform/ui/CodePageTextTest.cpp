/*
 * Checks the conversion of window text from the system code page to UTF-8, together with the table
 * that maps byte positions in the source to positions in the result. Expectations depend on the
 * code page, so the table of cases holds both sets and picks one at run time; random bytes then
 * test the general rules.
 */
#include "platform/ui/CodePageText.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <random>

#include "platform/win32/CodePages.h"

namespace {

// Whether the system code page is UTF-8 (else a single-byte code page).
bool CodePageIsUtf8()
{
    // Room for two units: UTF-8 reads the two bytes as one character, a single-byte code page as
    // two.
    WCHAR units[2];
    return MultiByteToWideChar(CP_ACP, 0, "\xC3\xA9", 2, units, 2) == 1;
}

TEST(CodePageTextTest, EachByteMapsToTheStartOfItsCharacter)
{
    const bool utf8 = CodePageIsUtf8();
    const struct
    {
        std::string text;
        std::string utf8; // expected in a UTF-8 code page
        // One entry for each source byte and one for the end. In "\xC3\xA9x" both bytes of the
        // first character map to 0, x maps to 2 and the end to 3.
        std::vector<int> utf8Offsets;
        std::string single; // expected in Windows-1252
        // Here each byte is a character: the same text becomes two characters of 2 bytes and x,
        // giving 0, 2, 4, 5.
        std::vector<int> singleOffsets;
    } cases[] = {
        {"ab", "ab", {0, 1, 2}, "ab", {0, 1, 2}},
        {"", "", {0}, "", {0}},
        {"\xC3\xA9x", "\xC3\xA9x", {0, 0, 2, 3}, "\xC3\x83\xC2\xA9x", {0, 2, 4, 5}},
        {std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b",
         {0, 1, 4, 5},
         "a\xEF\xBF\xBD"
         "b",
         {0, 1, 4, 5}},
        {"\xE5\xB1"
         "a",
         "\xEF\xBF\xBD"
         "a",
         {0, 0, 3, 4},
         "\xC3\xA5\xC2\xB1"
         "a",
         {0, 2, 4, 5}},
        {"\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80",
         {0, 0, 0, 0, 4},
         "\xC3\xB0\xC5\xB8\xCB\x9C\xE2\x82\xAC",
         {0, 2, 4, 6, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const WindowTextUtf8 result = WindowTextToUtf8(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(result.utf8, utf8 ? c.utf8 : c.single);
        EXPECT_EQ(result.offsets, utf8 ? c.utf8Offsets : c.singleOffsets);
    }
    // A length of -1 reads up to the closing zero: 3 bytes and the end make 4 offsets.
    EXPECT_EQ(WindowTextToUtf8("abc", -1).offsets.size(), 4u);
    EXPECT_EQ(WindowTextToUtf8(nullptr, 9).utf8, "");
}

TEST(CodePageTextTest, AnyBytesGiveValidUtf8WithoutZeros)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(17);
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 40, '\0');
        // At least about a quarter of the bytes fall in 0x80 to 0xBF, the UTF-8 continuation
        // bytes, so broken sequences are common.
        for (char& c : text)
            c = static_cast<char>(random() % 4 == 0 ? 0x80 | (random() % 0x40) : random());
        const WindowTextUtf8 result = WindowTextToUtf8(text.data(), static_cast<int>(text.size()));
        // Given a length, g_utf8_validate also fails on a zero byte, so this covers both claims in
        // the test's name.
        ASSERT_TRUE(g_utf8_validate(result.utf8.data(), static_cast<gssize>(result.utf8.size()), nullptr));
        ASSERT_EQ(result.offsets.size(), text.size() + 1);
        ASSERT_EQ(result.offsets.back(), static_cast<int>(result.utf8.size()));
        for (size_t i = 1; i < result.offsets.size(); ++i)
            ASSERT_LE(result.offsets[i - 1], result.offsets[i]);
    }
}

} // namespace
