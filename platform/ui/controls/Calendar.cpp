/*
 * Turns dates into a running count of days and back, so that moving by days and finding the
 * weekday become integer arithmetic, while moving by months counts months and shortens the day
 * where it must. Moved dates are rebuilt through Make, which derives the weekday again. Range
 * compares times by Key, so its limits work to the second, and Set stores new limits only after
 * both have passed its checks.
 */
#include "platform/ui/controls/Calendar.h"

#include <algorithm>
#include <initializer_list>

namespace Calendar {

namespace {

const SYSTEMTIME kDefaultEarliest = Make(1752, 9, 14);
const SYSTEMTIME kDefaultLatest = Make(9999, 12, 31, 23, 59, 59);

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // February is the only month that depends on the year: 29 in 2000 and 2024, 28 in 1900.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from civil dates and back, by eras of 400 years.
long long DayNumber(int year, int month, int day)
{
    // The year is taken to begin in March, which puts the leap day at its very end; January and
    // February count to the year before.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so a negative year is lowered first to round down: -1 gives
    // era -1 and year 399 of it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // Months count from March as 0, and the fraction gives the days before each: 0 for March, 31
    // for April, 61 for May.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days; 719468 is the count at 1970-01-01, which therefore comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

void FromDayNumber(long long days, int& year, int& month, int& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // The leap days passed are taken out before dividing: day 1460, the leap day of the fourth
    // year, gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Reverses the month formula of DayNumber: day 31 gives 157 / 153 = 1, which is April, and the
    // line below makes it the 1st.
    const long long shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int DayOfWeek(int year, int month, int day)
{
    const long long days = DayNumber(year, month, day); // 1970-01-01 was a Thursday
    // The remainder is negative before 1970, so 7 is added: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

SYSTEMTIME Make(int year, int month, int day, int hour, int minute, int second)
{
    // Nothing is checked here and the fields are narrowed to WORD, so callers pass values in
    // range.
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    time.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, day));
    return time;
}

bool IsValid(const SYSTEMTIME& time)
{
    return time.wYear >= 1 && time.wYear <= 9999 && time.wMonth >= 1 && time.wMonth <= 12 && time.wDay >= 1 &&
           time.wDay <= DaysInMonth(time.wYear, time.wMonth) && time.wHour < 24 && time.wMinute < 60 &&
           time.wSecond < 60 && time.wMilliseconds < 1000;
}

long long Key(const SYSTEMTIME& time)
{
    // Each field after the year takes two decimal digits: 2024-03-05 07:08:09 becomes
    // 20240305070809, too large for 32 bits.
    return ((((static_cast<long long>(time.wYear) * 100 + time.wMonth) * 100 + time.wDay) * 100 + time.wHour) * 100 +
            time.wMinute) *
               100 +
           time.wSecond;
}

SYSTEMTIME AddDays(const SYSTEMTIME& time, long long days)
{
    int year;
    int month;
    int day;
    FromDayNumber(DayNumber(time.wYear, time.wMonth, time.wDay) + days, year, month, day);
    return Make(year, month, day, time.wHour, time.wMinute, time.wSecond);
}

SYSTEMTIME AddMonths(const SYSTEMTIME& time, int months)
{
    // Months are counted through from year 0: January 2024 less one month is 24287, which is year
    // 2023 and remainder 11, December.
    const long long index = static_cast<long long>(time.wYear) * 12 + (time.wMonth - 1) + months;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    // 31 January 2024 plus one month becomes 29 February; moving back then gives 29 January, not
    // the 31st.
    const int day = std::min<int>(time.wDay, DaysInMonth(year, month));
    return Make(year, month, day, time.wHour, time.wMinute, time.wSecond);
}

const char* MonthName(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

const char* DayName(int dayOfWeek)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? names[dayOfWeek] : "";
}

Range::Range() : m_earliest(kDefaultEarliest), m_latest(kDefaultLatest) {}

bool Range::Set(DWORD flags, const SYSTEMTIME* limits)
{
    flags &= GDTR_MIN | GDTR_MAX;
    if (flags != 0 && limits == nullptr)
        return false;
    SYSTEMTIME earliest = kDefaultEarliest;
    SYSTEMTIME latest = kDefaultLatest;
    if ((flags & GDTR_MIN) != 0)
        earliest = limits[0];
    if ((flags & GDTR_MAX) != 0)
        latest = limits[1];
    // Both limits are checked, defaults included, and rebuilt by Make, which replaces the caller's
    // weekday and drops the milliseconds.
    for (SYSTEMTIME* limit : {&earliest, &latest}) {
        if (!IsValid(*limit) || Key(*limit) < Key(kDefaultEarliest) || Key(*limit) > Key(kDefaultLatest))
            return false;
        *limit = Make(limit->wYear, limit->wMonth, limit->wDay, limit->wHour, limit->wMinute, limit->wSecond);
    }
    if (Key(earliest) > Key(latest))
        return false;
    m_earliest = earliest;
    m_latest = latest;
    m_set = flags;
    return true;
}

DWORD Range::Get(SYSTEMTIME* limits) const
{
    if (limits == nullptr)
        return 0;
    // The caller's array needs room for two times, whichever limits are set.
    limits[0] = (m_set & GDTR_MIN) != 0 ? m_earliest : SYSTEMTIME{};
    limits[1] = (m_set & GDTR_MAX) != 0 ? m_latest : SYSTEMTIME{};
    return m_set;
}

bool Range::Holds(const SYSTEMTIME& time) const
{
    return Key(time) >= Key(m_earliest) && Key(time) <= Key(m_latest);
}

SYSTEMTIME Range::Clamp(const SYSTEMTIME& time) const
{
    if (Key(time) < Key(m_earliest))
        return m_earliest;
    if (Key(time) > Key(m_latest))
        return m_latest;
    return time;
}

} // namespace Calendar
