/*
 * Checks the conversion of 100-nanosecond tick counts into calendar fields and into local time.
 * Inputs are built from plain 64-bit numbers and results are turned back into them, so
 * expectations can be written as tick arithmetic. The tests that need a time zone use a fixture
 * that saves TZ, lets the test set a rule string, and restores the old state afterwards. The last
 * test chains both conversions, UTC to local and local to calendar.
 */
#include "platform/win32/FileTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

FILETIME MakeFileTime(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

uint64_t Ticks(const FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// 3600 seconds of 10,000,000 ticks each, as one tick is 100 ns.
constexpr uint64_t TicksPerHour = 36000000000ull;
constexpr uint64_t MaxFileTime = 0x7FFFFFFFFFFFFFFFull;

// Runs each test under a time zone of its own choice (POSIX rules, no zone files needed) and puts
// the process's zone back afterwards.
class FileTimeLocalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The value is copied into a string because a later setenv may invalidate the pointer that
        // getenv returned.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_savedTz = tz;
    }

    void TearDown() override
    {
        // An unset TZ is not the same as an empty one, so a variable that was absent is removed
        // rather than set to an empty text.
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes over a changed TZ through tzset; without it the next test could
        // still run with this test's rules.
        tzset();
    }

    static void UseZone(const char* rules)
    {
        setenv("TZ", rules, 1);
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_savedTz;
};

} // namespace

TEST(FileTimeTest, SplitsIntoCalendarFields)
{
    struct Case
    {
        uint64_t ticks;
        SYSTEMTIME expected;
    };
    // Besides both ends of the range, the third row has 1,239,999 ticks beyond the full second,
    // which is 123.9999 ms: it must be cut to 123, not rounded to 124.
    const std::vector<Case> cases = {
        {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
        {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {134420761850000000ull + 1239999, {2026, 12, 5, 18, 14, 3, 5, 123}},
        {MaxFileTime, {30828, 9, 4, 14, 2, 48, 5, 477}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const FILETIME ft = MakeFileTime(c.ticks);
        SYSTEMTIME st = {};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        EXPECT_EQ(st.wYear, c.expected.wYear);
        EXPECT_EQ(st.wMonth, c.expected.wMonth);
        EXPECT_EQ(st.wDayOfWeek, c.expected.wDayOfWeek);
        EXPECT_EQ(st.wDay, c.expected.wDay);
        EXPECT_EQ(st.wHour, c.expected.wHour);
        EXPECT_EQ(st.wMinute, c.expected.wMinute);
        EXPECT_EQ(st.wSecond, c.expected.wSecond);
        EXPECT_EQ(st.wMilliseconds, c.expected.wMilliseconds);
    }
}

TEST(FileTimeTest, SplitRefusesTimesAboveTheMaximumAndNullPointers)
{
    const FILETIME tooLate = MakeFileTime(MaxFileTime + 1);
    // Distinct values in the fields show that a refused call leaves the output as it was.
    SYSTEMTIME st = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
    EXPECT_EQ(st.wYear, 1);
    EXPECT_EQ(st.wMilliseconds, 8);
    const FILETIME ft = MakeFileTime(0);
    EXPECT_FALSE(FileTimeToSystemTime(nullptr, &st));
    EXPECT_FALSE(FileTimeToSystemTime(&ft, nullptr));
}

TEST_F(FileTimeLocalTest, AppliesTheOffsetInForceAtThatInstant)
{
    struct Case
    {
        const char* zone;
        uint64_t utc;
        int64_t offsetHours;
    };
    const uint64_t winter = 134129520000000000ull; // 2026-01-15 12:00:00 UTC
    const uint64_t summer = 134259984000000000ull; // 2026-06-15 12:00:00 UTC
    const std::vector<Case> cases = {
        {"UTC0", winter, 0},
        {"UTC0", summer, 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", winter, 1},
        {"CET-1CEST,M3.5.0,M10.5.0/3", summer, 2},
        {"EST5EDT,M3.2.0,M11.1.0", winter, -5},
        {"EST5EDT,M3.2.0,M11.1.0", summer, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.utc == winter ? " winter" : " summer"));
        UseZone(c.zone);
        const FILETIME utc = MakeFileTime(c.utc + 1234567); // sub-second ticks are kept
        FILETIME local = {};
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        // The unsigned difference wraps when local time is behind UTC; the cast to a signed type
        // turns it back into, for example, -5 hours.
        EXPECT_EQ(static_cast<int64_t>(Ticks(local) - Ticks(utc)), c.offsetHours * static_cast<int64_t>(TicksPerHour));
    }
}

TEST_F(FileTimeLocalTest, RefusesLocalTimesOutsideTheRange)
{
    FILETIME local = MakeFileTime(42);
    UseZone("EST5");
    // One hour after the start of 1601 would become four hours before it in a zone five hours
    // behind, which an unsigned count cannot hold.
    const FILETIME early = MakeFileTime(TicksPerHour);
    EXPECT_FALSE(FileTimeToLocalFileTime(&early, &local));
    // Five hours minus five gives exactly 0, the lowest result still accepted.
    const FILETIME fiveHours = MakeFileTime(5 * TicksPerHour);
    ASSERT_TRUE(FileTimeToLocalFileTime(&fiveHours, &local));
    EXPECT_EQ(Ticks(local), 0u);

    UseZone("JST-9");
    // One hour below the maximum plus nine hours lies eight hours above it, so the input is valid
    // and just the result is out of range.
    const FILETIME late = MakeFileTime(MaxFileTime - TicksPerHour);
    local = MakeFileTime(42);
    EXPECT_FALSE(FileTimeToLocalFileTime(&late, &local));
    EXPECT_EQ(Ticks(local), 42u);
    const FILETIME tooLate = MakeFileTime(MaxFileTime + 1);
    EXPECT_FALSE(FileTimeToLocalFileTime(&tooLate, &local));
    EXPECT_FALSE(FileTimeToLocalFileTime(nullptr, &local));
    EXPECT_FALSE(FileTimeToLocalFileTime(&early, nullptr));
}

TEST_F(FileTimeLocalTest, LocalFileTimeSplitsIntoTheLocalCalendarDay)
{
    // 2026-12-31 23:30:00 UTC is already 2027-01-01 in Central Europe.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const FILETIME utc = MakeFileTime(134432334000000000ull);
    FILETIME local = {};
    SYSTEMTIME st = {};
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
    EXPECT_EQ(st.wYear, 2027);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wDay, 1);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wMinute, 30);
    EXPECT_EQ(st.wSecond, 0);
}
