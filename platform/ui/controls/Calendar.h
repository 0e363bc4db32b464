// Inside the window system: the calendar arithmetic that the date-time picker and the month
// calendar share, on SYSTEMTIME fields (the Gregorian calendar, counted back before it began),
// and the range of times each of them takes.
#pragma once

#include "platform/ui/CommCtrl.h"
#include "platform/win32/SystemTime.h"

namespace Calendar {

bool IsLeapYear(int year);
// 28 to 31; 0 for a month that is not 1 to 12.
int DaysInMonth(int year, int month);
// 0 Sunday to 6 Saturday.
int DayOfWeek(int year, int month, int day);
// Days since 1970-01-01 (negative before it), and back.
long long DayNumber(int year, int month, int day);
void FromDayNumber(long long days, int& year, int& month, int& day);

// The fields, with the day of week filled in and no milliseconds.
SYSTEMTIME Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Whether the fields form a date and time of years 1 to 9999 (milliseconds up to 999; the day
// of week is not looked at).
bool IsValid(const SYSTEMTIME& time);
// A number that orders as the times do, to the second.
long long Key(const SYSTEMTIME& time);
// The date moved by days, or by months (a day beyond the new month's end becomes its last).
SYSTEMTIME AddDays(const SYSTEMTIME& time, long long days);
SYSTEMTIME AddMonths(const SYSTEMTIME& time, int months);

// "January" to "December", "Sunday" to "Saturday"; "" for a number out of range.
const char* MonthName(int month);
const char* DayName(int dayOfWeek);

// The earliest and the latest time a control takes; without limits set, 1752-09-14 00:00:00 to
// 9999-12-31 23:59:59.
class Range
{
public:
    Range();
    // DTM_SETRANGE and MCM_SETRANGE: flags GDTR_MIN and GDTR_MAX say which of limits[0] and
    // limits[1] count; a limit left out goes back to the default. False, and nothing changes, for
    // null limits with a flag, a limit that is not a time or lies outside the default range, or
    // an earliest after the latest.
    bool Set(DWORD flags, const SYSTEMTIME* limits);
    // DTM_GETRANGE and MCM_GETRANGE: the limits set, the others zeroed; answers their GDTR_*.
    DWORD Get(SYSTEMTIME* limits) const;
    const SYSTEMTIME& Earliest() const { return m_earliest; }
    const SYSTEMTIME& Latest() const { return m_latest; }
    bool Holds(const SYSTEMTIME& time) const;
    // The time, or the limit it lies beyond.
    SYSTEMTIME Clamp(const SYSTEMTIME& time) const;

private:
    SYSTEMTIME m_earliest;
    SYSTEMTIME m_latest;
    DWORD m_set = 0;
};

} // namespace Calendar
