/*
 * Exercises a date stored as an OLE date, a double whose whole part counts days from 1899-12-30
 * and whose fraction is the time of day, also for negative values. Dates are made from fields, raw
 * doubles, text and system time, then read back, shifted by spans, compared and formatted. Below
 * zero the raw number does not grow evenly with time, so many cases sit around 1899-12-30 or at
 * the two ends of the range. A status of valid, null or invalid goes along with the number and
 * decides what getters, operators and formatting answer.
 */
#include "platform/atl/COleDateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

// Plain ints, so that values no date can have, such as INT_MIN, can be passed in. An empty {}
// gives zeros and fills rows whose result is invalid.
struct Fields
{
    int year, month, day, hour, minute, second;
};

std::string Text(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Reads the date through its six getters and not through Format, so a formatting error cannot blur
// a test of the fields. The overload for Fields writes the same shape, which lets a failed
// comparison show two readable dates.
std::string FieldsOf(const COleDateTime& d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %d:%d:%d", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
                  d.GetMinute(), d.GetSecond());
    return buffer;
}

std::string FieldsOf(const Fields& f)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %d:%d:%d", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return buffer;
}

COleDateTime Make(const Fields& f)
{
    return COleDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

constexpr double Second = 1.0 / 86400.0;

} // namespace

TEST(COleDateTimeTest, DefaultIsTheValidEpoch)
{
    const COleDateTime d;
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.m_dt, 0.0);
    EXPECT_EQ(FieldsOf(d), "1899-12-30 0:0:0");
    // Days of the week count from 1 for Sunday, so Saturday is 7.
    EXPECT_EQ(d.GetDayOfWeek(), 7); // a Saturday
}

TEST(COleDateTimeTest, ValidFieldsGiveTheOleDateAndReadBack)
{
    struct Case
    {
        Fields fields;
        double oleDate;
        int dayOfWeek;
    };
    // Below zero the fraction still counts forward from midnight: -1.25 is day -1, 1899-12-29, at
    // a quarter of a day, 06:00, and -1.75 is 18:00 on the same day. A later hour thus gives a
    // smaller number, as in the second row, which subtracts 86399 seconds.
    const std::vector<Case> cases = {
        {{100, 1, 1, 0, 0, 0}, -657434.0, 6},
        {{100, 1, 1, 23, 59, 59}, -657434.0 - 86399 * Second, 6},
        {{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399 * Second, 6},
        {{1899, 12, 30, 6, 0, 0}, 0.25, 7},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6}, // negative: the fraction is the time of day
        {{1899, 12, 29, 18, 0, 0}, -1.75, 6},
        {{1900, 1, 1, 0, 0, 0}, 2.0, 2},
        {{2000, 2, 29, 12, 0, 0}, 36585.5, 3},
        {{2026, 12, 18, 14, 3, 5}, 46374.0 + (14 * 3600 + 3 * 60 + 5) * Second, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FieldsOf(c.fields));
        COleDateTime d;
        EXPECT_EQ(
            d.SetDateTime(c.fields.year, c.fields.month, c.fields.day, c.fields.hour, c.fields.minute, c.fields.second),
            0);
        EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
        EXPECT_NEAR(d.m_dt, c.oleDate, 1e-9);
        EXPECT_EQ(FieldsOf(d), FieldsOf(c.fields));
        EXPECT_EQ(d.GetDayOfWeek(), c.dayOfWeek);
        // The raw OLE date reads back to the same fields.
        const COleDateTime raw(c.oleDate);
        EXPECT_EQ(raw.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(FieldsOf(raw), FieldsOf(c.fields));
    }
}

// Fields out of range are refused and not carried over: hour 24 is not taken as midnight of the
// next day. Years run from 100 to 9999, and 1900 was no leap year while 2000 was, so February 29
// fails for the one and it takes February 30 to fail for the other.
TEST(COleDateTimeTest, FieldsOutOfRangeGiveAnInvalidDate)
{
    // clang-format off
    const std::vector<Fields> cases = {
        {99, 12, 31, 23, 59, 59}, {10000, 1, 1, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0},    {2026, 13, 1, 0, 0, 0},  {2026, 1, 0, 0, 0, 0},
        {2026, 4, 31, 0, 0, 0},   {1900, 2, 29, 0, 0, 0},  {2000, 2, 30, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0},   {2026, 1, 1, 0, 60, 0},  {2026, 1, 1, 0, 0, 60},
        {2026, 1, 1, -1, 0, 0},   {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    // clang-format on
    for (const Fields& f : cases) {
        SCOPED_TRACE(FieldsOf(f));
        // Starts from a valid date, so that the invalid status and the -1 answers must come from
        // the refused call.
        COleDateTime d(2026, 1, 1, 0, 0, 0);
        EXPECT_EQ(d.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second), 1);
        EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(d.GetYear(), -1);
        EXPECT_EQ(d.GetSecond(), -1);
        EXPECT_EQ(d.GetDayOfWeek(), -1);
        EXPECT_EQ(Text(d.Format()), "Invalid DateTime");
        EXPECT_EQ(Make(f).GetStatus(), COleDateTime::invalid);
    }
}

TEST(COleDateTimeTest, SetDateAndSetTimeFillTheOtherHalf)
{
    COleDateTime d;
    EXPECT_EQ(d.SetDate(2026, 12, 18), 0);
    EXPECT_EQ(FieldsOf(d), "2026-12-18 0:0:0");
    EXPECT_EQ(d.SetTime(14, 3, 5), 0);
    // SetTime does not join the date set before: it puts the time on day 0, 1899-12-30. Setting
    // both halves takes SetDateTime.
    EXPECT_EQ(FieldsOf(d), "1899-12-30 14:3:5");
    EXPECT_EQ(d.SetTime(24, 0, 0), 1);
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, RawDatesOutsideTheRangeAreInvalid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double oleDate;
        bool valid;
    };
    // The range applies after rounding to the second. -657435 is the last day of year 99, yet with
    // 86399.6 seconds it rounds up to 100-01-01 and is valid; 2958465 with 86399.6 seconds rounds
    // to year 10000 and is refused, although the raw number is still below 2958466.
    const std::vector<Case> cases = {
        {-657434.0, true},                     // 100-01-01 00:00:00
        {-657434.0 - 86399 * Second, true},    // 100-01-01 23:59:59
        {-657435.0 - 86399.6 * Second, true},  // 99-12-31 23:59:59.6 rounds to 100-01-01
        {-657435.0 - 86399.4 * Second, false}, // 99-12-31 23:59:59
        {-657435.0, false},                    // 99-12-31 00:00:00
        {2958465.0 + 86399 * Second, true},    // 9999-12-31 23:59:59
        {2958465.0 + 86399.4 * Second, true},  // still rounds to 23:59:59
        {2958465.0 + 86399.6 * Second, false}, // rounds to 10000-01-01
        {2958466.0, false},
        {1e300, false},
        {-1e300, false},
        {nan, false},
        {inf, false},
        {-inf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oleDate);
        COleDateTime d(c.oleDate);
        EXPECT_EQ(d.GetStatus() == COleDateTime::valid, c.valid);
        d = c.oleDate;
        EXPECT_EQ(d.GetStatus() == COleDateTime::valid, c.valid);
        if (!c.valid) {
            EXPECT_EQ(d.GetYear(), -1);
        }
    }
}

TEST(COleDateTimeTest, FieldsRoundToTheNearestSecond)
{
    // Doubles a little off the exact second, as sums of spans give them.
    const double lastSecond = 46374.0 + 86399 * Second; // 2026-12-18 23:59:59
    // Near 46374 neighbouring doubles are about 7e-12 apart, so an offset of 1e-10 really changes
    // the value. The 0.4 second offsets stay inside the half second at which rounding would switch
    // to another second.
    for (const double offset : {0.0, 1e-10, -1e-10, 0.4 * Second, -0.4 * Second}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(FieldsOf(COleDateTime(lastSecond + offset)), "2026-12-18 23:59:59");
    }
    EXPECT_EQ(FieldsOf(COleDateTime(lastSecond + 0.6 * Second)), "2026-12-19 0:0:0");
    // Negative dates round the time of day the same way: 1899-12-29 23:59:59.
    EXPECT_EQ(FieldsOf(COleDateTime(-1.0 - 86399 * Second - 1e-10)), "1899-12-29 23:59:59");
    // For a negative date the larger magnitude is the later time, so this rounds up past midnight
    // to 1899-12-30, and the number for the rounded date goes from nearly -2 to 0.
    EXPECT_EQ(FieldsOf(COleDateTime(-1.0 - 86399.6 * Second)), "1899-12-30 0:0:0");

    // Twenty-four hours added one by one land on midnight, not on 23:59:59.
    COleDateTime d(2026, 12, 18, 0, 0, 0);
    // These are 1440 steps of one minute, a fraction of a day that binary cannot hold exactly, so
    // rounding errors can pile up in the sum before the fields are read.
    for (int i = 0; i < 24 * 60; ++i)
        d += COleDateTimeSpan(0, 0, 1, 0);
    EXPECT_EQ(FieldsOf(d), "2026-12-19 0:0:0");
    EXPECT_EQ(FieldsOf(COleDateTime(2026, 12, 18, 0, 0, 0) + COleDateTimeSpan(0, 23, 59, 59)), "2026-12-18 23:59:59");
}

TEST(COleDateTimeTest, SpanArithmeticStopsAtTheBounds)
{
    struct Case
    {
        const char* name;
        Fields start;
        char operation;
        COleDateTimeSpan span;
        bool valid;
        // Ignored when valid is false, therefore left as {} in those rows.
        Fields expected;
    };
    const Fields first = {100, 1, 1, 0, 0, 0};
    const Fields last = {9999, 12, 31, 23, 59, 59};
    const COleDateTimeSpan oneSecond(0, 0, 0, 1);
    // The longest distance between two dates: from day -657434 to day 2958465 are 3615899 days,
    // plus 23:59:59.
    const COleDateTimeSpan whole = Make(last) - Make(first);
    // Spans have to be added on an even time line, not to the raw doubles. 1899-12-30 01:00 is
    // about 0.0417; taking off two hours directly gives -0.0417, which reads as 01:00 on the same
    // day, whereas 1899-12-29 23:00 is about -1.9583. Year 100 has 365 days, so from December 31
    // one can go back 364 days but not 365.
    const std::vector<Case> cases = {
        {"last plus a second", last, '+', oneSecond, false, {}},
        {"last minus a negative second", last, '-', COleDateTimeSpan(0, 0, 0, -1), false, {}},
        {"to the last second", {9999, 12, 31, 23, 59, 58}, '+', oneSecond, true, last},
        {"first minus a second", first, '-', oneSecond, false, {}},
        {"first plus a negative day", first, '+', COleDateTimeSpan(-1, 0, 0, 0), false, {}},
        {"to the first second", {100, 1, 1, 0, 0, 1}, '-', oneSecond, true, first},
        {"first plus the whole range", first, '+', whole, true, last},
        {"last minus the whole range", last, '-', whole, true, first},
        {"first plus a little more", first, '+', whole + oneSecond, false, {}},
        {"back to the first day of year 100",
         {100, 12, 31, 12, 0, 0},
         '-',
         COleDateTimeSpan(364, 0, 0, 0),
         true,
         {100, 1, 1, 12, 0, 0}},
        {"a year back from the end of year 100",
         {100, 12, 31, 12, 0, 0},
         '-',
         COleDateTimeSpan(365, 0, 0, 0),
         false,
         {}},
        {"across midnight and a month",
         {2026, 12, 18, 23, 30, 0},
         '+',
         COleDateTimeSpan(1, 2, 0, 0),
         true,
         {2026, 12, 20, 1, 30, 0}},
        {"back across a new year",
         {2000, 1, 1, 0, 0, 10},
         '-',
         COleDateTimeSpan(0, 0, 0, 30),
         true,
         {1999, 12, 31, 23, 59, 40}},
        {"back across the epoch",
         {1899, 12, 30, 1, 0, 0},
         '-',
         COleDateTimeSpan(0, 2, 0, 0),
         true,
         {1899, 12, 29, 23, 0, 0}},
        {"forward across the epoch",
         {1899, 12, 29, 23, 0, 0},
         '+',
         COleDateTimeSpan(0, 2, 0, 0),
         true,
         {1899, 12, 30, 1, 0, 0}},
        {"a leap day", {2000, 2, 28, 12, 0, 0}, '+', COleDateTimeSpan(1, 0, 0, 0), true, {2000, 2, 29, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const COleDateTime start = Make(c.start);
        // An invalid start would make the rows that expect an invalid result pass for the wrong
        // reason.
        ASSERT_EQ(start.GetStatus(), COleDateTime::valid);
        const COleDateTime result = c.operation == '+' ? start + c.span : start - c.span;
        COleDateTime inPlace = start;
        if (c.operation == '+')
            inPlace += c.span;
        else
            inPlace -= c.span;
        EXPECT_EQ(result.GetStatus() == COleDateTime::valid, c.valid);
        EXPECT_EQ(inPlace.GetStatus() == COleDateTime::valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(FieldsOf(result), FieldsOf(c.expected));
            EXPECT_EQ(FieldsOf(inPlace), FieldsOf(c.expected));
        } else
            EXPECT_EQ(Text(result.Format()), "Invalid DateTime");
    }
    EXPECT_EQ(whole.GetDays(), 3615899);
    EXPECT_EQ(Text(whole.Format("%D %H:%M:%S")), "3615899 23:59:59");
}

TEST(COleDateTimeTest, NullAndInvalidOperandsCarryOver)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime invalidDate;
    invalidDate.SetStatus(COleDateTime::invalid);
    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    COleDateTimeSpan invalidSpan;
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);
    const COleDateTime date(2026, 12, 18, 14, 3, 5);
    const COleDateTimeSpan span(1, 0, 0, 0);

    EXPECT_EQ((nullDate + span).GetStatus(), COleDateTime::null);
    EXPECT_EQ((date - nullSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((invalidDate + nullSpan).GetStatus(), COleDateTime::null); // null wins
    EXPECT_EQ((invalidDate + span).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((date + invalidSpan).GetStatus(), COleDateTime::invalid);
    // Subtracting two dates gives a span, so the status is now one of COleDateTimeSpan's; null and
    // invalid pass from one type to the other.
    EXPECT_EQ((date - nullDate).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((invalidDate - date).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(Text(nullDate.Format()), "");
    EXPECT_EQ(Text(nullDate.Format("%Y")), "");
}

TEST(COleDateTimeTest, DifferenceOfTwoDatesIsTheirSpan)
{
    const COleDateTime later(2026, 12, 20, 1, 30, 0);
    const COleDateTime earlier(2026, 12, 18, 23, 30, 0);
    const COleDateTimeSpan forward = later - earlier;
    EXPECT_EQ(forward.GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(forward.GetDays(), 1);
    EXPECT_EQ(forward.GetHours(), 2);
    EXPECT_EQ(forward.GetMinutes(), 0);
    EXPECT_EQ((earlier - later).GetTotalHours(), -26.0);
    // Across the epoch the differences follow the time line, not the raw doubles.
    const COleDateTimeSpan acrossEpoch = COleDateTime(1899, 12, 30, 1, 0, 0) - COleDateTime(1899, 12, 29, 23, 0, 0);
    // The raw doubles are about 0.0417 and -1.9583, whose difference would be 2 days; the real
    // distance is 2 hours, 7200 seconds.
    EXPECT_EQ(acrossEpoch.GetTotalSeconds(), 7200.0);
}

TEST(COleDateTimeTest, ComparisonsFollowTheTimeLine)
{
    const COleDateTime a(1899, 12, 29, 18, 0, 0); // -1.75
    const COleDateTime b(1899, 12, 30, 6, 0, 0);  // 0.25
    const COleDateTime c(2026, 12, 18, 14, 3, 5);
    EXPECT_TRUE(a < b && b < c && a < c);
    EXPECT_TRUE(c > a && c >= b && b <= c && b <= b && b >= b);
    EXPECT_TRUE(b == COleDateTime(0.25));
    // The whole part is 0 in both and the fraction counts without its sign, so both mean 06:00 on
    // 1899-12-30 although the doubles differ. Comparing m_dt directly would call them unequal.
    EXPECT_TRUE(b == COleDateTime(-0.25)); // the same point in time
    EXPECT_TRUE(a != b);

    COleDateTime nullDate, nullDate2, invalidDate;
    nullDate.SetStatus(COleDateTime::null);
    nullDate2.SetStatus(COleDateTime::null);
    invalidDate.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(nullDate == nullDate2);
    EXPECT_FALSE(invalidDate == invalidDate);
    EXPECT_FALSE(nullDate == c);
    // With an invalid date each of these comparisons is false, so a false < does not mean that >=
    // holds.
    EXPECT_FALSE(invalidDate < c || invalidDate > c || invalidDate <= c || invalidDate >= c);
    EXPECT_FALSE(c < nullDate || c > nullDate);
}

TEST(COleDateTimeTest, FormatWithAPattern)
{
    struct Case
    {
        Fields date;
        const char* pattern;
        const char* expected;
    };
    // Unlike the span's Format, which drops an unknown code, this one writes it out: "%q%Y" gives
    // "%q2026". Year 100 comes out as three digits, so "%Y%m%d" gives seven characters instead of
    // eight.
    const std::vector<Case> cases = {
        {{2026, 12, 18, 14, 3, 5}, "%Y:%m:%d %H:%M:%S", "2026:12:18 14:03:05"},
        {{2026, 12, 18, 14, 3, 5}, "%d.%m.%Y %H:%M:%S", "18.12.2026 14:03:05"},
        {{2026, 12, 18, 14, 3, 5}, "%Y%m%d", "20261218"},
        {{100, 1, 1, 0, 0, 0}, "%Y%m%d", "1000101"}, // the year is not padded
        {{9999, 12, 31, 23, 59, 59}, "%Y:%m:%d %H:%M:%S", "9999:12:31 23:59:59"},
        {{2026, 1, 2, 3, 4, 5}, "100%% at %H", "100% at 03"},
        {{2026, 1, 2, 3, 4, 5}, "%q%Y %", "%q2026 %"}, // unknown codes stay as written
        {{2026, 1, 2, 3, 4, 5}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Text(Make(c.date).Format(c.pattern)), c.expected);
    }
    // The cast selects the overload that takes a pattern; a null pattern gives an empty text and
    // not the default form.
    EXPECT_EQ(Text(COleDateTime(2026, 1, 2, 3, 4, 5).Format(static_cast<const char*>(nullptr))), "");
    COleDateTime invalidDate;
    invalidDate.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(Text(invalidDate.Format("%Y")), "Invalid DateTime");
}

TEST(COleDateTimeTest, LocaleFormatByFlags)
{
    struct Case
    {
        Fields date;
        DWORD flags;
        const char* expected;
    };
    // Flags of 0 write both halves, even at midnight or on day 0. If both flags are set, the date
    // wins. The year is padded to four digits here, which ParseDateTime needs to read it back.
    const std::vector<Case> cases = {
        {{2026, 12, 18, 14, 3, 5}, 0, "2026-12-18 14:03:05"},
        {{2026, 12, 18, 0, 0, 0}, 0, "2026-12-18 00:00:00"},
        {{1899, 12, 30, 0, 0, 0}, 0, "1899-12-30 00:00:00"},
        {{100, 1, 1, 0, 0, 0}, 0, "0100-01-01 00:00:00"},
        {{2026, 12, 18, 14, 3, 5}, VAR_DATEVALUEONLY, "2026-12-18"},
        {{2026, 12, 18, 14, 3, 5}, VAR_TIMEVALUEONLY, "14:03:05"},
        {{2026, 12, 18, 14, 3, 5}, VAR_DATEVALUEONLY | VAR_TIMEVALUEONLY, "2026-12-18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Text(Make(c.date).Format(c.flags, LANG_USER_DEFAULT)), c.expected);
    }
    // The locale id does not matter: there is one locale.
    EXPECT_EQ(Text(COleDateTime(2026, 12, 18, 14, 3, 5).Format(0, 0x0407)), "2026-12-18 14:03:05");
}

TEST(COleDateTimeTest, ParseReadsTheLocaleForms)
{
    struct Case
    {
        const char* text;
        DWORD flags;
        Fields expected;
    };
    // A missing half is filled in: a date alone gets midnight, a time alone gets 1899-12-30. A
    // flag drops the other half of what was read, so "14:03:05" with VAR_DATEVALUEONLY leaves day
    // 0 at midnight.
    const std::vector<Case> cases = {
        {"2026-12-18 14:03:05", 0, {2026, 12, 18, 14, 3, 5}},
        {"2026-12-18", 0, {2026, 12, 18, 0, 0, 0}},
        {"14:03:05", 0, {1899, 12, 30, 14, 3, 5}},
        {"  2026-12-18\t 14:03:05 \t", 0, {2026, 12, 18, 14, 3, 5}},
        {"0100-01-01 00:00:00", 0, {100, 1, 1, 0, 0, 0}},
        {"9999-12-31 23:59:59", 0, {9999, 12, 31, 23, 59, 59}},
        {"2000-02-29", 0, {2000, 2, 29, 0, 0, 0}},
        {"2026-12-18 14:03:05", VAR_DATEVALUEONLY, {2026, 12, 18, 0, 0, 0}},
        {"2026-12-18", VAR_DATEVALUEONLY, {2026, 12, 18, 0, 0, 0}},
        {"14:03:05", VAR_DATEVALUEONLY, {1899, 12, 30, 0, 0, 0}},
        {"2026-12-18 14:03:05", VAR_TIMEVALUEONLY, {1899, 12, 30, 14, 3, 5}},
        {"14:03:05", VAR_TIMEVALUEONLY, {1899, 12, 30, 14, 3, 5}},
        {"2026-12-18", VAR_TIMEVALUEONLY, {1899, 12, 30, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        COleDateTime d;
        d.SetStatus(COleDateTime::null);
        EXPECT_TRUE(d.ParseDateTime(c.text, c.flags, LANG_USER_DEFAULT));
        EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(FieldsOf(d), FieldsOf(c.expected));
    }
}

TEST(COleDateTimeTest, ParseRefusesEverythingElse)
{
    // Digit counts are fixed, four for the year and two elsewhere, and blanks must separate date
    // and time. The twenty-digit numbers exceed 64 bits and must be refused, not wrapped into a
    // plausible value. "0099-12-31" has the right form but lies before year 100.
    const std::vector<const char*> texts = {
        "",
        "   ",
        "x",
        "2026-12-18x",
        "2026-12-18 14:03:05 x",
        "2026-12-18T14:03:05",
        "2026-12-1814:03:05",
        "14:03:05 2026-12-18",
        "14:03:00 + 01:00",
        "2026/12/18",
        "18.12.2026",
        "2026-1-18",
        "2026-12-8",
        "26-12-18",
        "02026-12-18",
        "2026-12-18 4:03:05",
        "2026-12-18 14:03",
        "14:03",
        "14:3:05",
        "140305",
        "-2026-12-18",
        "+14:03:05",
        "2026-12-32",
        "2026-13-01",
        "2026-00-10",
        "2026-02-29",
        "1900-02-29",
        "0099-12-31",
        "0000-01-01",
        "24:00:00",
        "23:60:00",
        "23:59:60",
        "99999999999999999999-12-18",
        "2026-99999999999999999999-18",
        "99999999999999999999:00:00",
        "2026-12-18 \x01",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A flag does not excuse errors in the half it drops: "2026-12-18 14:03" fails with
        // VAR_DATEVALUEONLY too.
        for (const DWORD flags : {DWORD(0), VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY}) {
            COleDateTime d(2026, 1, 1, 1, 1, 1);
            EXPECT_FALSE(d.ParseDateTime(text, flags));
            EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
            // A failed parse also resets the number, so the old date does not remain behind the
            // invalid status.
            EXPECT_EQ(d.m_dt, 0.0);
        }
    }
    COleDateTime d;
    EXPECT_FALSE(d.ParseDateTime(nullptr));
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, ParseReadsBackWhatFormatWrites)
{
    // Years 100 and 999 depend on the leading zeros that Format writes, and 1899-12-29 06:30 is a
    // negative number with a time.
    const std::vector<Fields> dates = {
        {100, 1, 1, 0, 0, 0},    {100, 1, 1, 23, 59, 59},  {999, 12, 31, 12, 0, 0},    {1899, 12, 29, 6, 30, 0},
        {1899, 12, 30, 0, 0, 0}, {2026, 12, 18, 14, 3, 5}, {9999, 12, 31, 23, 59, 59},
    };
    for (const Fields& f : dates) {
        SCOPED_TRACE(FieldsOf(f));
        const COleDateTime original = Make(f);
        COleDateTime both, dateOnly, timeOnly;
        EXPECT_TRUE(both.ParseDateTime(original.Format()));
        EXPECT_TRUE(both == original);
        EXPECT_TRUE(dateOnly.ParseDateTime(original.Format(VAR_DATEVALUEONLY), VAR_DATEVALUEONLY));
        EXPECT_TRUE(dateOnly == COleDateTime(f.year, f.month, f.day, 0, 0, 0));
        EXPECT_TRUE(timeOnly.ParseDateTime(original.Format(VAR_TIMEVALUEONLY), VAR_TIMEVALUEONLY));
        EXPECT_TRUE(timeOnly == COleDateTime(1899, 12, 30, f.hour, f.minute, f.second));
    }
}

TEST(COleDateTimeTest, SystemTimeConvertsBothWays)
{
    // The third member is the day of the week, counted from 0 for Sunday, and the day of the month
    // follows it.
    SYSTEMTIME st = {2026, 12, 3, 18, 14, 3, 5, 999}; // wrong day of week, milliseconds: ignored
    const COleDateTime d(st);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(FieldsOf(d), "2026-12-18 14:3:5");

    SYSTEMTIME out = {};
    ASSERT_TRUE(d.GetAsSystemTime(out));
    EXPECT_EQ(out.wYear, 2026);
    EXPECT_EQ(out.wMonth, 12);
    EXPECT_EQ(out.wDay, 18);
    EXPECT_EQ(out.wDayOfWeek, 5); // Friday
    EXPECT_EQ(out.wHour, 14);
    EXPECT_EQ(out.wMinute, 3);
    EXPECT_EQ(out.wSecond, 5);
    EXPECT_EQ(out.wMilliseconds, 0);

    // This is February 30; the 0 before it is the day of the week.
    const SYSTEMTIME bad = {2026, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_EQ(COleDateTime(bad).GetStatus(), COleDateTime::invalid);
    COleDateTime invalidDate;
    invalidDate.SetStatus(COleDateTime::invalid);
    // On failure the caller's structure must stay as it was, so it is filled with recognisable
    // values.
    SYSTEMTIME untouched = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(invalidDate.GetAsSystemTime(untouched));
    EXPECT_EQ(untouched.wYear, 1);
    EXPECT_EQ(untouched.wMilliseconds, 8);
}

TEST(COleDateTimeTest, CurrentTimeIsTheLocalClock)
{
    // Compared with the C library's local time, whatever the time zone is.
    auto localNow = [] {
        const time_t now = std::time(nullptr);
        struct tm local = {};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0. tm_sec can be 60 in a leap second, which the
        // constructor refuses, so it is held at 59.
        return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec > 59 ? 59 : local.tm_sec);
    };
    // The clock may move on to the next second between the calls, so the tested time is held
    // between two readings and not compared with one.
    const COleDateTime before = localNow();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime after = localNow();
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(before <= now && now <= after);
}
