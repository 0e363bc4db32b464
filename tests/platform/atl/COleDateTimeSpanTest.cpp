/*
 * Exercises a time span stored as a double counting days. Spans are built from parts or from a raw
 * number, split back into days, hours, minutes and seconds, combined, compared and turned into
 * text. The splitting rounds to the nearest second, so the small errors of fractions such as 1/24
 * do not show. A status of valid, null or invalid goes along with the number, and the tests fix
 * how it passes through arithmetic, comparison and formatting.
 */
#include "platform/atl/COleDateTimeSpan.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string Text(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

} // namespace

TEST(COleDateTimeSpanTest, PartsAddUpWhateverTheirRanges)
{
    struct Case
    {
        LONG days;
        int hours, minutes, seconds;
        double span;
        LONG getDays, getHours, getMinutes, getSeconds;
        // Both totals are whole numbers though held as doubles: 5 days 01:02:03 gives 5 * 24 + 1 =
        // 121 hours, the minutes cut off, and -1 day -02:03:04 gives -26, cut towards zero.
        double totalHours, totalSeconds;
    };
    // Parts may have mixed signs or exceed their usual range, since what counts is their sum: 1
    // day and -1 hour are 24 - 1 = 23 hours, so 0 days 23:00:00.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0.0, 0, 0, 0, 0, 0, 0},
        {5, 1, 2, 3, 5 + 1 / 24.0 + 2 / 1440.0 + 3 / 86400.0, 5, 1, 2, 3, 121, 435723},
        {3, 12, 0, 0, 3.5, 3, 12, 0, 0, 84, 302400},
        {0, 36, 0, 0, 1.5, 1, 12, 0, 0, 36, 129600},
        {0, 0, 90, 0, 90 / 1440.0, 0, 1, 30, 0, 1, 5400},
        {0, 0, 0, 86399, 86399 / 86400.0, 0, 23, 59, 59, 23, 86399},
        {0, 23, 59, 59, 86399 / 86400.0, 0, 23, 59, 59, 23, 86399},
        {1, -1, 0, 0, 23 / 24.0, 0, 23, 0, 0, 23, 82800},
        {0, 0, 0, -30, -30 / 86400.0, 0, 0, 0, -30, 0, -30},
        {-1, -2, -3, -4, -(1 + 2 / 24.0 + 3 / 1440.0 + 4 / 86400.0), -1, -2, -3, -4, -26, -93784},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " " << c.hours << ":" << c.minutes << ":" << c.seconds);
        COleDateTimeSpan span(c.days, c.hours, c.minutes, c.seconds);
        // Starts from another value, so that anything SetDateTimeSpan left behind would show.
        COleDateTimeSpan set(99.0);
        set.SetDateTimeSpan(c.days, c.hours, c.minutes, c.seconds);
        for (const COleDateTimeSpan& s : {span, set}) {
            EXPECT_EQ(s.GetStatus(), COleDateTimeSpan::valid);
            // The expected value is summed from rounded fractions, so the doubles may differ in
            // the last bits; the parts below must match exactly.
            EXPECT_NEAR(s.m_span, c.span, 1e-12);
            EXPECT_EQ(s.GetDays(), c.getDays);
            EXPECT_EQ(s.GetHours(), c.getHours);
            EXPECT_EQ(s.GetMinutes(), c.getMinutes);
            EXPECT_EQ(s.GetSeconds(), c.getSeconds);
            EXPECT_EQ(s.GetTotalDays(), c.getDays);
            EXPECT_EQ(s.GetTotalHours(), c.totalHours);
            EXPECT_EQ(s.GetTotalSeconds(), c.totalSeconds);
        }
    }
}

TEST(COleDateTimeSpanTest, PartsRoundToTheNearestSecond)
{
    const double second = 1.0 / 86400.0;
    // Just below a whole day reads as 0 days 23:59:59, not 23:59:58; just above it as a day.
    for (const double offset : {0.0, 1e-11, -1e-11, 0.4 * second, -0.4 * second}) {
        SCOPED_TRACE(offset);
        const COleDateTimeSpan almostDay(86399 * second + offset);
        EXPECT_EQ(Text(almostDay.Format("%D %H:%M:%S")), "0 23:59:59");
        const COleDateTimeSpan day(1.0 + offset);
        EXPECT_EQ(Text(day.Format("%D %H:%M:%S")), "1 00:00:00");
    }
    // 86399.6 seconds round to 86400, and the carry has to reach the days instead of giving
    // 23:59:60.
    EXPECT_EQ(Text(COleDateTimeSpan(86399.6 * second).Format("%D %H:%M:%S")), "1 00:00:00");
    // Three thirds of a day are a day.
    const COleDateTimeSpan third(1.0 / 3.0);
    EXPECT_EQ((third + third + third).GetDays(), 1);
    EXPECT_EQ((third + third + third).GetSeconds(), 0);
}

TEST(COleDateTimeSpanTest, SpansBeyondTheRangeAreInvalid)
{
    // NaN compares false with every number, so a plain "greater than the maximum" test would let
    // it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double max = COleDateTimeSpan::maxDaysInSpan;
    struct Case
    {
        double span;
        bool valid;
    };
    const std::vector<Case> cases = {
        {max, true},    {-max, true}, {max + 1e-3, false}, {-max - 1e-3, false},
        {1e300, false}, {nan, false}, {inf, false},        {-inf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        COleDateTimeSpan s(c.span);
        EXPECT_EQ(s.GetStatus() == COleDateTimeSpan::valid, c.valid);
        s = c.span;
        EXPECT_EQ(s.GetStatus() == COleDateTimeSpan::valid, c.valid);
        if (!c.valid) {
            EXPECT_EQ(s.GetDays(), 0);
            EXPECT_EQ(s.GetTotalSeconds(), 0.0);
            EXPECT_EQ(Text(s.Format("%D")), "Invalid DateTimeSpan");
        }
    }
    EXPECT_EQ(COleDateTimeSpan(LONG(max), 0, 0, 0).GetDays(), LONG(max));
    // INT_MAX hours alone are about 7.7e12 seconds, too many for 32 bits, so the sum needs a wider
    // type to be recognised as out of range.
    EXPECT_EQ(COleDateTimeSpan(INT32_MAX, INT_MAX, INT_MAX, INT_MAX).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(INT32_MIN, INT_MIN, INT_MIN, INT_MIN).GetStatus(), COleDateTimeSpan::invalid);

    // A public m_span set out of range is not trusted by the getters.
    COleDateTimeSpan tampered;
    // Writing the field does not touch the status, so the getters have to check the range
    // themselves.
    tampered.m_span = 1e300;
    EXPECT_EQ(tampered.GetDays(), 0);
    EXPECT_EQ(Text(tampered.Format("%D")), "Invalid DateTimeSpan");
}

TEST(COleDateTimeSpanTest, ArithmeticCarriesStatusAndRange)
{
    const COleDateTimeSpan a(1, 12, 0, 0);
    const COleDateTimeSpan b(0, 12, 0, 0);
    // 1.5 and 0.5 days are exact in binary, which is why the doubles can be compared with
    // EXPECT_EQ here.
    EXPECT_EQ((a + b).m_span, 2.0);
    EXPECT_EQ((a - b).m_span, 1.0);
    EXPECT_EQ((b - a).GetDays(), -1);
    COleDateTimeSpan c = a;
    c += b;
    EXPECT_EQ(c.m_span, 2.0);
    c -= a;
    EXPECT_EQ(c.m_span, 0.5);

    const COleDateTimeSpan max(COleDateTimeSpan::maxDaysInSpan);
    EXPECT_EQ((max + a).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((COleDateTimeSpan(-COleDateTimeSpan::maxDaysInSpan) - a).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((max - a).GetStatus(), COleDateTimeSpan::valid);

    COleDateTimeSpan nullSpan, invalidSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ((a + nullSpan).GetStatus(), COleDateTimeSpan::null);
    // Null outranks invalid when the two meet.
    EXPECT_EQ((invalidSpan - nullSpan).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((a - invalidSpan).GetStatus(), COleDateTimeSpan::invalid);
    COleDateTimeSpan grown = a;
    grown += invalidSpan;
    EXPECT_EQ(grown.GetStatus(), COleDateTimeSpan::invalid);
}

TEST(COleDateTimeSpanTest, Comparisons)
{
    const COleDateTimeSpan small(0, 1, 0, 0), large(1, 0, 0, 0);
    EXPECT_TRUE(small < large && large > small && small <= small && large >= small);
    EXPECT_TRUE(small == COleDateTimeSpan(1.0 / 24.0) && small != large);
    COleDateTimeSpan nullA, nullB, invalidSpan;
    nullA.SetStatus(COleDateTimeSpan::null);
    nullB.SetStatus(COleDateTimeSpan::null);
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_TRUE(nullA == nullB);
    // An invalid span is not equal even to itself, while two null spans are equal, so compare the
    // status to find out whether a span is invalid.
    EXPECT_FALSE(invalidSpan == invalidSpan);
    EXPECT_FALSE(invalidSpan < large || invalidSpan > large || invalidSpan <= large);
    EXPECT_FALSE(nullA >= small || nullA == small);
}

TEST(COleDateTimeSpanTest, FormatCodes)
{
    struct Case
    {
        COleDateTimeSpan span;
        const char* format;
        const char* expected;
    };
    // A negative span shows its sign once, in front of the days, even when they are 0: minus one
    // hour is "-0 / 01:00:00". The dash in "- %D" is plain text of the pattern.
    const std::vector<Case> cases = {
        {COleDateTimeSpan(5, 1, 2, 3), "+ %D / %H:%M:%S", "+ 5 / 01:02:03"},
        {COleDateTimeSpan(5, 1, 2, 3), "- %D / %H:%M:%S", "- 5 / 01:02:03"},
        {COleDateTimeSpan(), "- %D / %H:%M:%S", "- 0 / 00:00:00"},
        {COleDateTimeSpan(3615899, 23, 59, 59), "%D / %H:%M:%S", "3615899 / 23:59:59"},
        {COleDateTimeSpan(0, 1, 0, 0), "%H:%M", "01:00"},
        {COleDateTimeSpan(0, -1, 0, 0), "%D / %H:%M:%S", "-0 / 01:00:00"},
        {COleDateTimeSpan(-2, -3, 0, 0), "%D / %H:%M:%S", "-2 / 03:00:00"},
        {COleDateTimeSpan(1, 0, 0, 0), "100%% %q%D %", "100% 1 %"}, // %q dropped, lone % kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Text(c.span.Format(c.format)), c.expected);
    }
    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    EXPECT_EQ(Text(nullSpan.Format("%D")), "");
    COleDateTimeSpan invalidSpan;
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ(Text(invalidSpan.Format("%D")), "Invalid DateTimeSpan");
    EXPECT_EQ(Text(COleDateTimeSpan(1.0).Format(nullptr)), "");
}
