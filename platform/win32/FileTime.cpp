#include "platform/win32/FileTime.h"

#include "platform/win32/CivilCalendar.h"

#include <cstdint>
#include <ctime>

namespace {

constexpr int64_t TicksPerSecond = 10000000;
constexpr int64_t SecondsPerDay = 86400;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t UnixEpochSeconds = -CivilCalendar::DaysFromCivil(1601, 1, 1) * SecondsPerDay;
// The largest signed 64-bit value, so a tick count that passes this limit keeps its value when
// cast to int64_t.
constexpr uint64_t MaxFileTime = 0x7FFFFFFFFFFFFFFFull;

uint64_t ToTicks(const FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

} // namespace

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    if (fileTime == nullptr || localFileTime == nullptr)
        return FALSE;
    const uint64_t ticks = ToTicks(*fileTime);
    if (ticks > MaxFileTime)
        return FALSE;
    const int64_t utcTicks = static_cast<int64_t>(ticks);
    const time_t unixSeconds = static_cast<time_t>(utcTicks / TicksPerSecond - UnixEpochSeconds);
    struct tm local = {};
    if (localtime_r(&unixSeconds, &local) == nullptr)
        return FALSE;
    // tm_gmtoff is a few hours at most, so the product cannot overflow.
    const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
    if (offsetTicks < 0 ? utcTicks < -offsetTicks : utcTicks > static_cast<int64_t>(MaxFileTime) - offsetTicks)
        return FALSE;
    const uint64_t result = static_cast<uint64_t>(utcTicks + offsetTicks);
    localFileTime->dwLowDateTime = static_cast<DWORD>(result & 0xFFFFFFFFu);
    localFileTime->dwHighDateTime = static_cast<DWORD>(result >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (fileTime == nullptr || systemTime == nullptr)
        return FALSE;
    const uint64_t ticks = ToTicks(*fileTime);
    if (ticks > MaxFileTime)
        return FALSE;
    const int64_t seconds = static_cast<int64_t>(ticks / TicksPerSecond);
    // Rebases the day count from 1601 to 1970, the origin the calendar functions use: day 134774
    // becomes day 0.
    const int64_t days = seconds / SecondsPerDay + CivilCalendar::DaysFromCivil(1601, 1, 1);
    const int64_t secondOfDay = seconds % SecondsPerDay;
    int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilCalendar::CivilFromDays(days, year, month, day);
    systemTime->wYear = static_cast<WORD>(year);
    systemTime->wMonth = static_cast<WORD>(month);
    systemTime->wDayOfWeek = static_cast<WORD>(CivilCalendar::WeekdayFromDays(days));
    systemTime->wDay = static_cast<WORD>(day);
    // Second 45296 of a day splits into 12:34:56. A remainder of 1234567 ticks gives 123
    // milliseconds, the rest being cut off, not rounded.
    systemTime->wHour = static_cast<WORD>(secondOfDay / 3600);
    systemTime->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    systemTime->wSecond = static_cast<WORD>(secondOfDay % 60);
    systemTime->wMilliseconds = static_cast<WORD>(ticks % TicksPerSecond / 10000);
    return TRUE;
}
