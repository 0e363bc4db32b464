/*
 * Runs the number scanners and the tokenizer over tables of short texts. A scanner must accept the
 * whole token or return false and leave its output alone, so the loops preset the output with a
 * marker and then expect either the value or the marker. Some tokens appear in several tables to
 * show how the scanners differ: "010" is 8 for ScanInteger32 but 10 for ScanDecimal32. The
 * tokenizer test checks how a text is split into such tokens.
 */
#include "kivlib/values/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace KIVLib;

namespace {

// Sentinel left in out when a scan fails, to show that out stays untouched.
constexpr uint32_t kUntouchedU = 0xDEADBEEF;
// No table expects this value, so a scan that wrongly writes a result cannot be mistaken for one
// that wrote nothing.
constexpr int32_t kUntouchedI = -777;

// The value counts only where ok is true; the 0 in the failing rows is not compared.
struct UnsignedCase
{
    const char* token;
    bool ok;
    uint32_t value;
};

TEST(NumberTextTest, ScanUnsigned32ReadsWholeDecimalTokensInRange)
{
    // The upper limit is tested from both sides: 4294967295 is accepted and 4294967296 refused. A
    // minus sign alone is no reason to fail, since "-0" gives 0, but "-1" must not wrap round to
    // 4294967295.
    const std::vector<UnsignedCase> cases = {
        {"0", true, 0},
        {"42", true, 42},
        {"+42", true, 42},
        {"007", true, 7}, // decimal, no octal prefix
        {"4294967295", true, 4294967295u},
        {" 12\r", true, 12}, // white space around the number is no other character
        {"-0", true, 0},
        {"4294967296", false, 0}, // out of range
        {"99999999999999999999999", false, 0},
        {"-1", false, 0}, // negative: out of range, no wrap
        {"12abc", false, 0},
        {"41.5", false, 0},
        {"0x10", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
    };
    for (const UnsignedCase& c : cases) {
        uint32_t out = kUntouchedU;
        // The quotes in the message keep an empty token or one with blanks readable when a case
        // fails.
        EXPECT_EQ(ScanUnsigned32(c.token, out), c.ok) << '"' << c.token << '"';
        EXPECT_EQ(out, c.ok ? c.value : kUntouchedU) << '"' << c.token << '"';
    }
}

struct SignedCase
{
    const char* token;
    bool ok;
    int32_t value;
};

TEST(NumberTextTest, ScanInteger32ReadsHexOctalAndDecimal)
{
    // The sign comes before the prefix, so "-0x10" is -16. It also decides the range:
    // "-0x80000000" is exactly INT32_MIN, while 2147483648 without a sign is one too many. A
    // leading 0 means octal, which makes "010" 8 and "08" an error.
    const std::vector<SignedCase> cases = {
        {"0", true, 0},
        {"-3", true, -3},
        {"0x10", true, 16},
        {"0XfF", true, 255},
        {"-0x10", true, -16},
        {"010", true, 8},
        {"00", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"0x7FFFFFFF", true, INT32_MAX},
        {"-0x80000000", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"0xFFFFFFFF", false, 0}, // above the signed range: no wrap to -1
        {"08", false, 0},         // 8 is no octal digit
        {"0x", false, 0},
        {"0xG", false, 0},
        {"12abc", false, 0},
        {"- 5", false, 0},
        {"", false, 0},
    };
    for (const SignedCase& c : cases) {
        int32_t out = kUntouchedI;
        EXPECT_EQ(ScanInteger32(c.token, out), c.ok) << '"' << c.token << '"';
        EXPECT_EQ(out, c.ok ? c.value : kUntouchedI) << '"' << c.token << '"';
    }
}

TEST(NumberTextTest, ScanDecimal32HasNoPrefixes)
{
    // A leading zero has no meaning here, so "08", which ScanInteger32 refuses, is 8. The range is
    // the same for both.
    const std::vector<SignedCase> cases = {
        {"010", true, 10},  {"08", true, 8},          {"-2147483648", true, INT32_MIN},
        {"0x10", false, 0}, {"2147483648", false, 0}, {"5:", false, 0},
    };
    for (const SignedCase& c : cases) {
        int32_t out = kUntouchedI;
        EXPECT_EQ(ScanDecimal32(c.token, out), c.ok) << '"' << c.token << '"';
        EXPECT_EQ(out, c.ok ? c.value : kUntouchedI) << '"' << c.token << '"';
    }
}

TEST(NumberTextTest, ScanHexByteReadsOneOrTwoDigits)
{
    struct Case
    {
        const char* token;
        bool ok;
        uint8_t value;
    };
    // Three digits fail instead of being cut to a byte: "100" would be 256. Signs and the 0x
    // prefix are refused as well, although a leading blank is not.
    const std::vector<Case> cases = {
        {"A", true, 0x0A}, {"FF", true, 0xFF}, {"ff", true, 0xFF}, {"0a", true, 0x0A},
        {"5", true, 5},    {"00", true, 0},    {" A", true, 0x0A}, // "%2X" pads with a blank
        {"100", false, 0}, {"0x5", false, 0},  {"G", false, 0},    {"-1", false, 0},
        {"+1", false, 0},  {"", false, 0},
    };
    for (const Case& c : cases) {
        uint8_t out = 0x77;
        EXPECT_EQ(ScanHexByte(c.token, out), c.ok) << '"' << c.token << '"';
        EXPECT_EQ(out, c.ok ? c.value : 0x77) << '"' << c.token << '"';
    }
}

TEST(NumberTextTest, ScanDoubleRefusesNonFiniteOutOfRangeAndTrailingText)
{
    struct Case
    {
        const char* token;
        bool ok;
        double value;
    };
    // Too small fails like too large: "1e-400" is refused and not rounded to 0. The decimal sign
    // is a point, digits may be missing on one side of it but not on both, and hexadecimal floats
    // and the words for infinity and not-a-number are refused.
    const std::vector<Case> cases = {
        {"41.5", true, 41.5},  {"-.5", true, -0.5},   {"+2", true, 2.0},    {"5.", true, 5.0},
        {"1e3", true, 1000.0}, {"1E-3", true, 0.001}, {"0", true, 0.0},     {"-0", true, -0.0},
        {"nan", false, 0},     {"NAN", false, 0},     {"inf", false, 0},    {"-infinity", false, 0},
        {"1e400", false, 0},   {"-1e400", false, 0},  {"1e-400", false, 0}, {"41,5", false, 0},
        {"41.5N", false, 0},   {"1e", false, 0},      {"0x1p3", false, 0},  {"+-1", false, 0},
        {"", false, 0},        {".", false, 0},
    };
    for (const Case& c : cases) {
        double out = 123.25;
        EXPECT_EQ(ScanDouble(c.token, out), c.ok) << '"' << c.token << '"';
        // The comparison is exact, so for "1E-3" the scanner must give the same double as the
        // literal 0.001, which has no exact binary form.
        EXPECT_EQ(out, c.ok ? c.value : 123.25) << '"' << c.token << '"';
    }
}

TEST(NumberTextTest, ScannersRefuseNullTokens)
{
    uint32_t u = kUntouchedU;
    int32_t i = kUntouchedI;
    uint8_t b = 0x77;
    double d = 1.5;
    // The variable gives the null pointer the type const char*, the same as the tokens in the
    // tables.
    const char* null = nullptr;
    EXPECT_FALSE(ScanUnsigned32(null, u));
    EXPECT_FALSE(ScanInteger32(null, i));
    EXPECT_FALSE(ScanDecimal32(null, i));
    EXPECT_FALSE(ScanHexByte(null, b));
    EXPECT_FALSE(ScanDouble(null, d));
    EXPECT_EQ(u, kUntouchedU);
    EXPECT_EQ(i, kUntouchedI);
    EXPECT_EQ(b, 0x77);
    EXPECT_EQ(d, 1.5);
}

TEST(NumberTextTest, TokenizerSkipsRunsOfSeparators)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A run of separators counts as one and gives no empty tokens, also at the start and end of
    // the text. The comma is a separator, so "41,5" becomes "41" and "5" and is not read as a
    // decimal number.
    const std::vector<Case> cases = {
        {"7, 8\t9", {"7", "8", "9"}},
        {" A FF  5", {"A", "FF", "5"}},
        {",,\n 1/2 ,\t3/4\n", {"1/2", "3/4"}},
        {"41,5", {"41", "5"}},
        {"", {}},
        {" ,\t\n", {}},
        {"a\rb", {"a\rb"}}, // only the four separators split
    };
    for (const Case& c : cases) {
        CNumberTokenizer tokens(c.text);
        std::vector<std::string> got;
        // Next fills a view, and the loop copies it into a string before asking for the next
        // token.
        std::string_view token;
        while (tokens.Next(token))
            got.emplace_back(token);
        EXPECT_EQ(got, c.tokens) << '"' << c.text << '"';
        EXPECT_FALSE(tokens.Next(token)); // stays at the end
    }
}

} // namespace
