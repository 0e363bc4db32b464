/*
 * Checks conversions between values and their stored or shown forms: doubles and rationals,
 * integers in either byte order, dates and time shifts as text, and 8-bit text that may be UTF-8
 * or Windows-1252. The tests run tables of inputs and results, and output arguments are often
 * preset to a marker such as "keep", so a row also shows whether a refused input changed them.
 * Where a format has both a writer and a reader, the output of one is fed to the other. The tests
 * share nothing but constants and one case type, so they need no particular order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kivlib/values/Conversions.h"

namespace KIVLib {
namespace {

// Expected quotient of a nonzero numerator over zero, and an input that DoubleToRational must turn
// down.
const double kInf = std::numeric_limits<double>::infinity();
// Used as an input and not as an expected value, since NaN compares unequal even to itself.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ConversionsTest, DoubleToRationalRoundsToTheNearestWithHalvesGoingDown)
{
    struct Case
    {
        double x;
        // The denominator is ten to this power. It stops at 9 because 1000000000 still fits in 32
        // bits and ten times that does not.
        int digits;
        // A negative numerator is stored as its two's complement bits, so -13 appears here as
        // 4294967283.
        uint32_t numerator;
        uint32_t denominator;
    };
    const std::vector<Case> cases = {
        {0.25, 1, 2, 10},
        {0.26, 1, 3, 10},
        {12.3456, 3, 12346, 1000},
        {1.5, 0, 1, 1},
        {2.5, 0, 2, 1},
        {59.9996, 3, 60000, 1000}, // not reduced
        {-1.25, 1, static_cast<uint32_t>(-13), 10},
        {-0.04, 1, 0, 10},
        {0.0, 2, 0, 100},
        {7.0, -3, 7, 1},                  // digits below 0 count as 0
        {4294967301.7, 0, 6, 1},          // only the low 32 bits of the numerator are kept
        {0.5, 12, 500000000, 1000000000}, // digits above 9 count as 9
    };
    for (const Case& c : cases) {
        const CKivURational r = DoubleToRational(c.x, c.digits);
        EXPECT_EQ(r.numerator, c.numerator) << c.x << " digits " << c.digits;
        EXPECT_EQ(r.denominator, c.denominator) << c.x << " digits " << c.digits;
    }
}

// The unsigned record carries negative numbers by their bits alone, so the reader must cast both
// parts to signed before dividing. Here -2.345 becomes about -234.5 hundredths, rounds down to
// -235 and reads back as -2.35.
TEST(ConversionsTest, DoubleToRationalOfANegativeNumberReadsBackAsSigned)
{
    const CKivURational r = DoubleToRational(-2.345, 2);
    const CKivRational s(static_cast<int32_t>(r.numerator), static_cast<int32_t>(r.denominator));
    EXPECT_EQ(s.numerator, -235);
    EXPECT_DOUBLE_EQ(SRationalToDouble(s), -2.35);
}

// These used to convert an out-of-range double to an integer.
TEST(ConversionsTest, DoubleToRationalGivesNumeratorZeroForNumbersWithoutAnIntegerFloor)
{
    // A signed 64-bit integer ends near 9.22e18, so 9.3e18 lies just outside even before it is
    // scaled by 100.
    const std::vector<double> inputs = {kNaN, kInf, -kInf, 1e19, -1e19, 9.3e18, 1e300};
    for (double x : inputs) {
        const CKivURational r = DoubleToRational(x, 2);
        // The refused number becomes 0/100, a fraction that still divides to zero. The caller gets
        // no other sign of the refusal.
        EXPECT_EQ(r.numerator, 0u) << x;
        EXPECT_EQ(r.denominator, 100u) << x;
    }
    // The largest magnitudes that still convert.
    EXPECT_EQ(DoubleToRational(-9223372036854775808.0, 0).numerator, 0u);
    // This is 2^63 - 1024, the last double below 2^63. In hex it is 0x7FFFFFFFFFFFFC00, and the
    // low half is what the numerator keeps.
    EXPECT_EQ(DoubleToRational(9223372036854774784.0, 0).numerator, 0xFFFFFC00u);
}

// A zero denominator leaves the pair alone: 7/0 stays 7/0 although the divisor 7 would make it
// 1/0, and 0/0 has no nonzero divisor at all. A zero numerator over 5 does reduce, to 0/1. The
// rows with the top bit set need unsigned arithmetic.
TEST(ConversionsTest, ReduceRationalDividesByTheGreatestCommonDivisor)
{
    struct Case
    {
        CKivURational in;
        CKivURational out;
    };
    const std::vector<Case> cases = {
        {{12, 8}, {3, 2}},
        {{0, 5}, {0, 1}},
        {{7, 0}, {7, 0}},
        {{0, 0}, {0, 0}},
        {{60000, 1000}, {60, 1}},
        {{7, 13}, {7, 13}},
        {{0xFFFFFFFFu, 0xFFFFFFFFu}, {1, 1}},
        {{0x80000000u, 0x40000000u}, {2, 1}},
    };
    for (const Case& c : cases) {
        // ReduceRational works in place, so the row is copied to keep the original pair for the
        // failure message.
        CKivURational r = c.in;
        ReduceRational(r);
        EXPECT_EQ(r.numerator, c.out.numerator) << c.in.numerator << "/" << c.in.denominator;
        EXPECT_EQ(r.denominator, c.out.denominator) << c.in.numerator << "/" << c.in.denominator;
    }
}

// The same 32 bits mean different numbers in the two records: 0xFFFFFFFF is 4294967295 in the
// unsigned one and would be -1 in the signed one. Division by zero is defined for both, as
// infinity for a nonzero numerator and as 0 instead of NaN for 0/0.
TEST(ConversionsTest, RationalQuotientsTakeTheSignednessOfTheirRecord)
{
    EXPECT_EQ(CKivURational().numerator, 0u);
    EXPECT_EQ(CKivURational().denominator, 1u);
    EXPECT_EQ(CKivRational().numerator, 0);
    EXPECT_EQ(CKivRational().denominator, 1);

    EXPECT_DOUBLE_EQ(CKivURational(0xFFFFFFFFu, 1).ToDouble(), 4294967295.0);
    EXPECT_DOUBLE_EQ(CKivURational(1, 0xFFFFFFFFu).ToDouble(), 1.0 / 4294967295.0);
    // Compared exactly, because EXPECT_DOUBLE_EQ allows a few units in the last place and would
    // accept the largest finite double as infinity.
    EXPECT_EQ(CKivURational(3, 0).ToDouble(), kInf);
    EXPECT_EQ(CKivURational(0, 0).ToDouble(), 0.0);
    EXPECT_FLOAT_EQ(CKivURational(1, 3).ToFloat(), 1.0f / 3.0f);

    EXPECT_DOUBLE_EQ(SRationalToDouble(CKivRational(-13, 10)), -1.3);
    // The minus sign sits in the denominator, which would count as 4294967292 if it were read as
    // unsigned.
    EXPECT_DOUBLE_EQ(SRationalToDouble(CKivRational(1, -4)), -0.25);
    // With a zero denominator the numerator's sign picks which infinity comes out.
    EXPECT_EQ(SRationalToDouble(CKivRational(-5, 0)), -kInf);
    EXPECT_EQ(SRationalToDouble(CKivRational(0, 0)), 0.0);
    EXPECT_FLOAT_EQ(SRationalToFloat(CKivRational(-2, 3)), -2.0f / 3.0f);
}

// The search runs from the end and stops before index 0, so a separator that opens the text is not
// found: "\a.jpg" gives -1, and "//" gives 1 for its second slash. A caller cannot tell a leading
// separator from none.
TEST(ConversionsTest, ReverseFindOneOfNeverTestsTheFirstCharacter)
{
    struct Case
    {
        const char* text;
        // Counted from zero, with -1 for no match. In "C:\dir\a.jpg" the last backslash is at 6,
        // and it wins over the colon at 1.
        int index;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"C:\\dir\\a.jpg", 6}, {"\\a.jpg", -1}, {"", -1},    {"a/b/c", 3},
        {"C:", 1},            {"abc", -1},     {"//", 1},   {"dir\\", 3},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ReverseFindOneOf(c.text, "/\\:"), c.index) << c.text;
    EXPECT_EQ(ReverseFindOneOf(nullptr, "/"), -1);
    EXPECT_EQ(ReverseFindOneOf("a/b", nullptr), -1);
}

// A dot at the very start does not begin an extension, so ".jpg" has none, just as
// ReverseFindOneOf skips index 0. No extension comes back as an empty string and not as null,
// which EXPECT_STREQ tells apart.
TEST(ConversionsTest, GetFileExtensionIsTheTextAfterTheLastDot)
{
    struct Case
    {
        const char* path;
        const char* extension;
    };
    const std::vector<Case> cases = {
        {"a.b.c", "c"}, {".jpg", ""}, {"abc", ""}, {"abc.", ""}, {"C:\\photos\\img.JPG", "JPG"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetFileExtension(c.path), c.extension) << c.path;
}

TEST(ConversionsTest, ByteOrderTwoIsBigEndianAndEveryOtherLittle)
{
    // One byte in front, so that the reads and writes are unaligned.
    const uint8_t bytes[] = {0xEE, 0x12, 0x34, 0x56, 0x78};
    // With order 2 the first byte is the high one, so 0x12 0x34 reads as 0x1234. With the other
    // orders it is the low one, giving 0x3412.
    EXPECT_EQ(ReadUInt16(bytes + 1, 2), 0x1234);
    EXPECT_EQ(ReadUInt16(bytes + 1, 1), 0x3412);
    EXPECT_EQ(ReadUInt16(bytes + 1, 0), 0x3412);
    EXPECT_EQ(ReadUInt32(bytes + 1, 2), 0x12345678u);
    EXPECT_EQ(ReadUInt32(bytes + 1, 1), 0x78563412u);
    EXPECT_EQ(ReadUInt32(bytes + 1, 3), 0x78563412u);

    struct WriteCase
    {
        int byteOrder;
        std::vector<uint8_t> bytes32;
        std::vector<uint8_t> bytes16;
    };
    const std::vector<WriteCase> writes = {
        {2, {0x11, 0x22, 0x33, 0x44}, {0xAB, 0xCD}},
        {1, {0x44, 0x33, 0x22, 0x11}, {0xCD, 0xAB}},
        {0, {0x44, 0x33, 0x22, 0x11}, {0xCD, 0xAB}},
    };
    for (const WriteCase& w : writes) {
        // The value takes the four middle bytes. The zeros at both ends stay zero unless a write
        // goes too far or starts too early.
        uint8_t buffer[6] = {0, 0, 0, 0, 0, 0};
        WriteUInt32(buffer + 1, 0x11223344u, w.byteOrder);
        EXPECT_EQ(std::vector<uint8_t>(buffer + 1, buffer + 5), w.bytes32) << w.byteOrder;
        EXPECT_EQ(buffer[0], 0);
        EXPECT_EQ(buffer[5], 0);
        // Written over the 32-bit value, so the two bytes checked next held other numbers and
        // cannot match by chance.
        WriteUInt16(buffer + 1, 0xABCD, w.byteOrder);
        EXPECT_EQ(std::vector<uint8_t>(buffer + 1, buffer + 3), w.bytes16) << w.byteOrder;
        EXPECT_EQ(ReadUInt16(buffer + 1, w.byteOrder), 0xABCD);
    }
}

// The index in GetByteAt follows the value and not memory, so byte 0 of 0x11223344 is 0x44 on a
// machine of either byte order.
TEST(ConversionsTest, SwapsReverseTheBytesAndGetByteAtCountsFromTheLowest)
{
    uint16_t v16 = 0x1234;
    SwapBytes16(&v16);
    EXPECT_EQ(v16, 0x3412);
    uint32_t v32 = 0x11223344u;
    SwapBytes32(&v32);
    EXPECT_EQ(v32, 0x44332211u);

    const uint8_t expected[] = {0x44, 0x33, 0x22, 0x11};
    for (unsigned n = 0; n < 4; ++n)
        EXPECT_EQ(GetByteAt(0x11223344u, n), expected[n]) << n;
    // Beyond the value: no shift past its width.
    EXPECT_EQ(GetByteAt(0x11223344u, 4), 0);
    // Shifting by 8 * 32 = 256 bits is undefined in C++, and some processors reduce the count
    // modulo 32 and shift by 0. With all bits set, such a slip would show as 0xFF instead of 0.
    EXPECT_EQ(GetByteAt(0xFFFFFFFFu, 32), 0);
}

// A row for ParseExifDateTime. The result alone is not enough, since false goes with two different
// states of the output.
struct ExifDateCase
{
    const char* text;
    bool result;
    // -1: out left as it was; 0: out invalid; 1: out is the date below.
    int outcome;
    // Looked at only when outcome is 1. The default dates in the other rows are fillers.
    COleDateTime date;
};

// A field takes at most four characters for the year and two for the rest, with blanks skipped
// before a number. So "1814:" splits into day 18 and hour 14, while "20261:" stops at 2026 and
// finds a 1 where the colon should be. Fewer than six numbers leave the output alone; six numbers
// that form no date make it invalid.
TEST(ConversionsTest, ParseExifDateTimeReadsSixNumbersAsScanfWould)
{
    const std::vector<ExifDateCase> cases = {
        {"2026:12:18 14:03:00", true, 1, COleDateTime(2026, 12, 18, 14, 3, 0)},
        {" 2026: 2: 3\t4: 5: 6", true, 1, COleDateTime(2026, 2, 3, 4, 5, 6)},
        {"2026:12:1814:03:00", true, 1, COleDateTime(2026, 12, 18, 14, 3, 0)}, // the blank matches none
        {"2026:12:18 14:03:00 and more", true, 1, COleDateTime(2026, 12, 18, 14, 3, 0)},
        {"0100:01:01 00:00:00", true, 1, COleDateTime(100, 1, 1, 0, 0, 0)},
        {"0000:00:00 00:00:00", false, 0, COleDateTime()},
        {"2026:13:01 00:00:00", false, 0, COleDateTime()},
        {"2026:02:29 00:00:00", false, 0, COleDateTime()},
        {"2026:12:18 24:00:00", false, 0, COleDateTime()},
        {"2026:12:18", false, -1, COleDateTime()},
        {"2026:12:18 14:03", false, -1, COleDateTime()},
        {"2026 :12:18 14:03:00", false, -1, COleDateTime()}, // ':' must follow the number at once
        {"20261:12:18 14:03:00", false, -1, COleDateTime()}, // the year has at most 4 characters
        {"2026:123:18 14:03:00", false, -1, COleDateTime()},
        {"2026-12-18 14:03:00", false, -1, COleDateTime()},
        {"", false, -1, COleDateTime()},
        {"    :  :     :  :  ", false, -1, COleDateTime()},
    };
    // A date that no row expects, so an untouched output cannot be mistaken for a parsed one.
    const COleDateTime before(2000, 1, 2, 3, 4, 5);
    for (const ExifDateCase& c : cases) {
        COleDateTime out = before;
        EXPECT_EQ(ParseExifDateTime(c.text, out), c.result) << c.text;
        if (c.outcome < 0) {
            EXPECT_EQ(out, before) << c.text;
        } else if (c.outcome == 0) {
            EXPECT_EQ(out.GetStatus(), COleDateTime::invalid) << c.text;
        } else {
            EXPECT_EQ(out, c.date) << c.text;
        }
    }
    COleDateTime out = before;
    // A null text is handled like one without six numbers: false, and the date is kept.
    EXPECT_FALSE(ParseExifDateTime(nullptr, out));
    EXPECT_EQ(out, before);
}

// Years 100 and 9999 are the ends of the range COleDateTime can hold. Year 100 must be written as
// "0100", because the form has a fixed width of 19 characters.
TEST(ConversionsTest, FormatExifDateTimePadsEveryFieldAndReadsBack)
{
    const std::vector<COleDateTime> dates = {
        COleDateTime(2026, 12, 18, 14, 3, 0),
        COleDateTime(100, 1, 2, 3, 4, 5),
        COleDateTime(9999, 12, 31, 23, 59, 59),
    };
    // Matched with the dates above by index, so both lists must keep the same order and length.
    const std::vector<const char*> texts = {"2026:12:18 14:03:00", "0100:01:02 03:04:05", "9999:12:31 23:59:59"};
    for (size_t i = 0; i < dates.size(); ++i) {
        CStringA text;
        EXPECT_TRUE(FormatExifDateTime(dates[i], text));
        EXPECT_STREQ(text, texts[i]);
        COleDateTime back;
        EXPECT_TRUE(ParseExifDateTime(text, back));
        EXPECT_EQ(back, dates[i]);
    }
}

TEST(ConversionsTest, AnsiTextsReadAsUtf8AndStrayBytesAsWindows1252)
{
    struct Case
    {
        // Names the row in failure messages, where the raw bytes might not be printable.
        const char* what;
        const char* ansi;
        const char16_t* wide;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xA9"
    // directly followed by "2025" would be one oversized escape. Ill-formed sequences fall apart
    // into single bytes, so the surrogate ED A0 80 gives three characters, the last being 0x80,
    // the euro sign.
    const std::vector<Case> cases = {
        {"empty", "", u""},
        {"ascii", "Canon EOS", u"Canon EOS"},
        {"two bytes", "Zo\xC3\xAB", u"Zo\u00EB"},
        {"three bytes", "\xE5\xB1\xB1\xE7\x94\xB0", u"\u5C71\u7530"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"Latin-1 bytes",
         "caf\xE9 \xA9"
         "2025",
         u"caf\u00E9 \u00A92025"},
        {"1252 bytes", "\x80 \x8A \x9F", u"\u20AC \u0160 \u0178"},
        {"UTF-8 beside a stray byte", "\xC2\xA9 \xA9", u"\u00A9 \u00A9"},
        {"sequence cut short",
         "\xE5\xB1"
         "A",
         u"\u00E5\u00B1A"},
        {"overlong form", "\xC0\xAF", u"\u00C0\u00AF"},
        {"encoded surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        {"hole of 1252", "\x81", u"\u0081"},
    };
    for (const Case& c : cases) {
        // Preset so that the empty row proves the output is cleared and not merely left alone.
        CStringW wide(u"keep");
        EXPECT_TRUE(AnsiToWide(c.ansi, wide)) << c.what;
        EXPECT_EQ(wide, CStringW(c.wide)) << c.what;
    }
}

TEST(ConversionsTest, WideToAnsiKeepsEveryCharacterAsUtf8)
{
    CStringA ansi;
    EXPECT_TRUE(WideToAnsi(CStringW(u"\u5C71\u7530\u592A\u90CE \u041F\u0440\u0438 \U0001F600 \u00E9"), ansi));
    EXPECT_STREQ(ansi,
                 "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E \xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x98\x80 \xC3\xA9");
    const char16_t lone[] = {u'a', 0xD83D, u'b', 0};
    EXPECT_TRUE(WideToAnsi(CStringW(lone), ansi));
    EXPECT_STREQ(ansi, "a\xEF\xBF\xBD"
                       "b");
}

TEST(ConversionsTest, EveryAnsiByteGivesWellFormedUtf8)
{
    // Starts at 1 because a zero would end the C string. In ascending order no lead byte is
    // followed by a continuation byte, so everything from 0x80 up is a stray byte.
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    CAtlArray<char> utf8;
    ASSERT_TRUE(AnsiToUtf8(CStringA(all.c_str()), utf8));
    EXPECT_EQ(utf8[utf8.GetCount() - 1], '\0'); // the count includes the terminating zero
    EXPECT_TRUE(IsUtf8(utf8.GetData(), utf8.GetCount() - 1));

    // Bytes of no sequence come back as the UTF-8 of their 1252 characters; UTF-8 as it was.
    CStringA back, expected;
    ASSERT_TRUE(Utf8BufferToAnsi(utf8, back));
    ASSERT_TRUE(Cp1252ToAnsi(CStringA(all.c_str()), expected));
    EXPECT_EQ(back, expected);
    // A second pass over text that is already UTF-8 must not encode it again.
    ASSERT_TRUE(AnsiToUtf8(back, utf8));
    ASSERT_TRUE(Utf8ToAnsi(utf8.GetData(), static_cast<int>(utf8.GetCount()), back));
    EXPECT_EQ(back, expected);
}

// Utf8SequenceLength judges just the first sequence and gives 0 for none or an ill-formed one.
// IsUtf8 needs the whole text to be well formed, so "\xC3\xA9\xE9" has length 2 and still fails.
TEST(ConversionsTest, Utf8SequencesAreMeasuredAndCheckedWhole)
{
    struct Case
    {
        // A std::string, because one row holds a zero byte that would end a C string.
        std::string bytes;
        int length; // of the sequence at the start
        bool utf8;  // all of it
    };
    // The refused rows sit right beside the limits: E0 9F BF would be U+07FF in one byte too many,
    // ED BF BF the surrogate U+DFFF, and F4 90 80 80 would be U+110000, one past the last code
    // point.
    const std::vector<Case> cases = {
        {"", 0, true},
        {"a\xC3\xA9", 1, true},
        {"\xC3\xA9", 2, true},
        {"\xE2\x82\xAC", 3, true},
        {"\xF4\x8F\xBF\xBF", 4, true},
        {std::string("\0", 1), 1, true},
        {"\xC3", 0, false},
        {"\xE2\x82", 0, false},
        {"\x80", 0, false},
        {"\xC1\xBF", 0, false},
        {"\xE0\x9F\xBF", 0, false},
        {"\xED\xBF\xBF", 0, false},
        {"\xF0\x8F\xBF\xBF", 0, false},
        {"\xF4\x90\x80\x80", 0, false},
        {"\xF5\x80\x80\x80", 0, false},
        {"\xC3\xA9\xE9", 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8SequenceLength(c.bytes.data(), c.bytes.size()), c.length) << c.bytes;
        EXPECT_EQ(IsUtf8(c.bytes.data(), c.bytes.size()), c.utf8) << c.bytes;
    }
}

TEST(ConversionsTest, Windows1252TextsConvertBothWays)
{
    CStringA ansi;
    // Unlike AnsiToWide, this does not look for UTF-8: C3 A9 counts as two characters and becomes
    // the four bytes C3 83 C2 A9. Use it just for text known to be Windows-1252.
    EXPECT_TRUE(Cp1252ToAnsi("Zo\xEB \x80 \xC3\xA9", ansi));
    EXPECT_STREQ(ansi, "Zo\xC3\xAB \xE2\x82\xAC \xC3\x83\xC2\xA9"); // every byte is a character

    struct Case
    {
        const char* ansi;
        const char* cp1252; // null: a character has no byte
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Zo\xC3\xAB \xE2\x82\xAC", "Zo\xEB \x80"},
        {"caf\xE9", "caf\xE9"}, // a stray byte is its own 1252 character
        {"\xE5\xB1\xB1", nullptr},
        {"\xF0\x9F\x98\x80", nullptr},
    };
    for (const Case& c : cases) {
        // One character without a Windows-1252 byte fails the whole text, and nothing partial
        // reaches the output.
        CStringA out("keep");
        EXPECT_EQ(AnsiToCp1252(c.ansi, out), c.cp1252 != nullptr) << c.ansi;
        EXPECT_STREQ(out, c.cp1252 != nullptr ? c.cp1252 : "keep") << c.ansi;
    }
}

TEST(ConversionsTest, Utf8BuffersEndWithTheirTerminatingZero)
{
    struct Case
    {
        const char16_t* wide;
        // The terminating zero is part of the comparison, so even the empty text has one element.
        std::vector<char> utf8;
    };
    const std::vector<Case> cases = {
        {u"", {'\0'}},
        {u"\u00E9", {'\xC3', '\xA9', '\0'}},
        {u"a\u20AC", {'a', '\xE2', '\x82', '\xAC', '\0'}},
    };
    for (const Case& c : cases) {
        CAtlArray<char> buffer;
        ASSERT_TRUE(WideToUtf8(CStringW(c.wide), buffer));
        EXPECT_EQ(std::vector<char>(buffer.GetData(), buffer.GetData() + buffer.GetCount()), c.utf8);
        CStringW back;
        EXPECT_TRUE(Utf8BufferToWide(buffer, back));
        EXPECT_EQ(back, CStringW(c.wide));
    }
}

TEST(ConversionsTest, Utf8TextIsTakenUpToItsFirstZero)
{
    CStringW wide;
    // The length 6 covers "ab", the inner zero, "cd" and the literal's own zero. Reading stops at
    // the inner one.
    EXPECT_TRUE(Utf8ToWide("ab\0cd", 6, wide));
    EXPECT_EQ(wide, CStringW(u"ab"));
    // Without a zero in the given length the text is still complete.
    EXPECT_TRUE(Utf8ToWide("abc", 3, wide));
    EXPECT_EQ(wide, CStringW(u"abc"));

    // An 8-bit text too: its UTF-8 ends at its first zero, whether it is UTF-8 or not.
    for (const char* head : {"Zo\xC3\xAB", "Zo\xEB"}) {
        // The stray 0xE9 lies behind the zero and must not influence how the head is read. The
        // explicit size keeps the inner zero in the string.
        const std::string text = head + std::string(1, '\0') + "x\xE9";
        CAtlArray<char> utf8;
        ASSERT_TRUE(AnsiToUtf8(CStringA(text.data(), static_cast<int>(text.size())), utf8));
        EXPECT_EQ(std::string(utf8.GetData(), utf8.GetCount()), std::string("Zo\xC3\xAB\0", 5)) << head;
    }

    CStringA ansi;
    EXPECT_TRUE(Utf8ToAnsi("\xFF", 2, ansi)); // an ill-formed byte becomes U+FFFD
    EXPECT_STREQ(ansi, "\xEF\xBF\xBD");
}

TEST(ConversionsTest, FailedConversionsLeaveTheStringOutputAsItWas)
{
    CStringW wide(u"keep");
    EXPECT_FALSE(Utf8ToWide(nullptr, 5, wide));
    EXPECT_FALSE(Utf8ToWide("abc", 0, wide));
    // No elements at all, not even the terminating zero, so this is a failure and not the empty
    // text.
    CAtlArray<char> empty;
    EXPECT_FALSE(Utf8BufferToWide(empty, wide));
    EXPECT_EQ(wide, CStringW(u"keep"));

    CStringA ansi("keep");
    EXPECT_FALSE(Utf8ToAnsi("abc", 0, ansi));
    EXPECT_FALSE(Utf8BufferToAnsi(empty, ansi));
    EXPECT_STREQ(ansi, "keep");
}

TEST(ConversionsTest, LocalDateTextsReadBackInTheUsersLocale)
{
    CStringA text;
    const COleDateTime date(2026, 12, 18, 14, 3, 0);
    EXPECT_TRUE(FormatLocalDateTime(date, text));
    EXPECT_STREQ(text, "2026-12-18 14:03:00");
    COleDateTime back;
    EXPECT_TRUE(ParseLocalDateTime(text, back));
    EXPECT_EQ(back, date);

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Invalid and null dates count as formatted: the result is true, and only the text tells them
    // from a real date.
    EXPECT_TRUE(FormatLocalDateTime(invalid, text));
    EXPECT_STREQ(text, "Invalid DateTime");
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_TRUE(FormatLocalDateTime(none, text));
    EXPECT_STREQ(text, "");

    COleDateTime out = date;
    // Unreadable text makes the date invalid here, whereas ParseExifDateTime leaves its output
    // alone in that case.
    EXPECT_FALSE(ParseLocalDateTime("18.12.2026 at noon", out));
    EXPECT_EQ(out.GetStatus(), COleDateTime::invalid);
}

TEST(ConversionsTest, FormatTimeShiftWritesTheSignAndTheSpan)
{
    struct Case
    {
        COleDateTimeSpan span;
        // A character kept in an int. Only '+' and '-' produce text.
        int sign;
        const char* text;
    };
    const std::vector<Case> cases = {
        {COleDateTimeSpan(5, 1, 2, 3), '+', "+ 5 / 01:02:03"},
        {COleDateTimeSpan(5, 1, 2, 3), '-', "- 5 / 01:02:03"},
        {COleDateTimeSpan(0, 0, 0, 0), '-', "- 0 / 00:00:00"},
        {COleDateTimeSpan(1234, 23, 59, 59), '+', "+ 1234 / 23:59:59"},
        {COleDateTimeSpan(5, 1, 2, 3), '=', "former"},
        {COleDateTimeSpan(5, 1, 2, 3), 0, "former"},
    };
    for (const Case& c : cases) {
        CStringA out("former");
        // True even for '=' and 0, where the text stays "former", so the result does not tell
        // whether anything was written.
        EXPECT_TRUE(FormatTimeShift(c.span, c.sign, out));
        EXPECT_STREQ(out, c.text);
    }
    COleDateTimeSpan none;
    none.SetStatus(COleDateTimeSpan::null);
    CStringA out("former");
    EXPECT_TRUE(FormatTimeShift(none, '+', out));
    EXPECT_STREQ(out, "");
}

TEST(ConversionsTest, ParseTimeShiftReadsTheShiftForm)
{
    struct Case
    {
        const char* text;
        bool result;
        int sign;
        COleDateTimeSpan span;
    };
    // The first character is taken as the sign whatever it is. Hours, minutes and seconds are not
    // limited to a clock time: 25:61:99 is accepted and adds up to 1 day 02:02:39.
    const std::vector<Case> cases = {
        {"+ 5 / 01:02:03", true, '+', COleDateTimeSpan(5, 1, 2, 3)},
        {"+5/1:2:3", true, '+', COleDateTimeSpan(5, 1, 2, 3)},
        {"- 0 / 00:00:00", true, '-', COleDateTimeSpan(0, 0, 0, 0)},
        {"-\t12 /\t01: 02: 03 and more", true, '-', COleDateTimeSpan(12, 1, 2, 3)},
        {"+ +5 / +1:+2:+3", true, '+', COleDateTimeSpan(5, 1, 2, 3)},
        {"x 5 / 01:02:03", true, 'x', COleDateTimeSpan(5, 1, 2, 3)}, // the caller checks the sign
        {"+ 0 / 25:61:99", true, '+', COleDateTimeSpan(0, 25, 61, 99)},
        {"+ 5 01:02:03", false, 0, COleDateTimeSpan()},
        {"+ 5 / 01:02", false, 0, COleDateTimeSpan()},
        {"+ 5 / 01 :02:03", false, 0, COleDateTimeSpan()}, // ':' must follow the number at once
        {"+ 5 / 123:00:00", false, 0, COleDateTimeSpan()}, // at most two characters
        // The blank is the sign, and then "+ 5" is no number.
        {" + 5 / 01:02:03", false, 0, COleDateTimeSpan()},
        {"+ / 01:02:03", false, 0, COleDateTimeSpan()},
        {"+", false, 0, COleDateTimeSpan()},
        {"", false, 0, COleDateTimeSpan()},
        {"+ 99999999999 / 00:00:00", false, 0, COleDateTimeSpan()}, // no int
        {"+ 2147483647 / 00:00:00", false, 0, COleDateTimeSpan()},  // too long to be a valid span
        // Negative fields would not format back to the text they came from.
        {"+ -1 / 01:02:03", false, 0, COleDateTimeSpan()},
        {"+ 1 / -1:00:00", false, 0, COleDateTimeSpan()},
        {"+ 1 / 00:-1:00", false, 0, COleDateTimeSpan()},
        {"+ 1 / 00:00:-1", false, 0, COleDateTimeSpan()},
    };
    const COleDateTimeSpan before(9, 9, 9, 9);
    for (const Case& c : cases) {
        COleDateTimeSpan span = before;
        // A sign that no row yields, so a failed parse that still stored its first character would
        // show.
        int sign = '?';
        EXPECT_EQ(ParseTimeShift(c.text, span, sign), c.result) << c.text;
        EXPECT_EQ(sign, c.result ? c.sign : '?') << c.text;
        EXPECT_EQ(span, c.result ? c.span : before) << c.text;
    }
}

TEST(ConversionsTest, TimeShiftTextsReadBackToTheSameSignAndSpan)
{
    const std::vector<COleDateTimeSpan> spans = {COleDateTimeSpan(0, 0, 0, 0), COleDateTimeSpan(5, 1, 2, 3),
                                                 COleDateTimeSpan(0, 23, 59, 59), COleDateTimeSpan(36500, 12, 0, 1)};
    for (const COleDateTimeSpan& span : spans) {
        for (int sign : {'+', '-'}) {
            CStringA text;
            FormatTimeShift(span, sign, text);
            COleDateTimeSpan back;
            int backSign = 0;
            ASSERT_TRUE(ParseTimeShift(text, back, backSign)) << text.GetString();
            EXPECT_EQ(backSign, sign) << text.GetString();
            EXPECT_EQ(back, span) << text.GetString();
            // Formatting what was read must give the same characters again, so a text does not
            // drift when it is read and written repeatedly.
            CStringA again;
            FormatTimeShift(back, backSign, again);
            EXPECT_EQ(again, text);
        }
    }
}

} // namespace
} // namespace KIVLib
