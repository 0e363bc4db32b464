#include "platform/atl/COleDateTime.h"

#include "platform/win32/CivilCalendar.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

using CivilCalendar::DaysFromCivil;

constexpr int64_t SecondsPerDay = 86400;
// Subtracted from a CivilCalendar day number it gives the OLE day, and added to an OLE day it
// gives the calendar's number back.
constexpr int64_t OleEpochDay = DaysFromCivil(1899, 12, 30);
// The valid range in seconds from the OLE epoch.
constexpr int64_t MinSeconds = (DaysFromCivil(100, 1, 1) - OleEpochDay) * SecondsPerDay;
// One second before the year 10000 begins, so 9999-12-31 23:59:59 is the last moment accepted.
constexpr int64_t MaxSeconds = (DaysFromCivil(10000, 1, 1) - OleEpochDay) * SecondsPerDay - 1;
// Beyond any valid date; keeps the conversions to integers defined.
constexpr double FarOutDays = 1e7;

// The calendar parts of one date, with month and day counted from 1. SplitDate fills them all
// together or leaves them untouched.
struct DateFields
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int weekday; // 0 Sunday .. 6 Saturday
};

// An OLE date keeps the day in its integer part and the time of day in the absolute value of its
// fraction, so -1.25 is 1899-12-29 06:00. The linear form counts days straight on: -0.75 there.
double DateToLinear(DATE date)
{
    const double day = std::trunc(date);
    return day + std::fabs(date - day);
}

// The inverse of DateToLinear for values below zero: floor finds the day and the time of day is
// then subtracted from it. For -0.75 the day is -1 and the time 0.25, which gives -1.25.
DATE LinearToDate(double linear)
{
    if (linear >= 0.0)
        return linear;
    const double day = std::floor(linear);
    return day - (linear - day);
}

// Whole seconds from 1899-12-30 00:00:00, rounded to the nearest; false when far out of range.
bool DateToSeconds(DATE date, int64_t& seconds)
{
    if (!(std::fabs(date) < FarOutDays)) // also catches NaN
        return false;
    const double day = std::trunc(date);
    seconds = static_cast<int64_t>(day) * SecondsPerDay + std::llround(std::fabs(date - day) * SecondsPerDay);
    return true;
}

DATE SecondsToDate(int64_t seconds)
{
    // Floor division keeps the time of day at zero or more before the epoch. For -64800 the day is
    // -1 and 21600 seconds remain, so the result is -1 - 0.25 = -1.25; plain division would give
    // day 0 and a negative time.
    const int64_t day = CivilCalendar::FloorDiv(seconds, SecondsPerDay);
    const double fraction = static_cast<double>(seconds - day * SecondsPerDay) / SecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// The fields of a date in the valid range, false for any other.
bool SplitDate(DATE date, DateFields& fields)
{
    int64_t seconds = 0;
    // The range is checked after rounding, so a date less than half a second past the last valid
    // second still counts as that second.
    if (!DateToSeconds(date, seconds) || seconds < MinSeconds || seconds > MaxSeconds)
        return false;
    const int64_t day = CivilCalendar::FloorDiv(seconds, SecondsPerDay) + OleEpochDay;
    const int64_t secondOfDay = CivilCalendar::FloorMod(seconds, SecondsPerDay);
    int64_t year = 0;
    unsigned month = 0, dayOfMonth = 0;
    CivilCalendar::CivilFromDays(day, year, month, dayOfMonth);
    fields.year = static_cast<int>(year);
    fields.month = static_cast<int>(month);
    fields.day = static_cast<int>(dayOfMonth);
    fields.hour = static_cast<int>(secondOfDay / 3600);
    fields.minute = static_cast<int>(secondOfDay / 60 % 60);
    fields.second = static_cast<int>(secondOfDay % 60);
    fields.weekday = static_cast<int>(CivilCalendar::WeekdayFromDays(day));
    return true;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked. By the leap year rule, February
// has 29 days in 2000 but 28 in 1900.
int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool FieldsFormDate(int year, int month, int day, int hour, int minute, int second)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// The format must take exactly one int. The buffer holds any int with the short prefixes and
// widths used here.
void AppendNumber(std::string& out, const char* format, int value)
{
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length > 0)
        out.append(buffer, static_cast<size_t>(length));
}

CStringA ToCString(const std::string& text)
{
    return CStringA(text.data(), static_cast<int>(text.size()));
}

// Both Format methods return this for a date that is not valid, but an empty string for a null
// one.
const char* const InvalidText = "Invalid DateTime";

// One field of a valid date; -1 for a date that is not valid.
int FieldOf(const COleDateTime& date, int DateFields::*field)
{
    // The fields start out unset and are read only after SplitDate has succeeded.
    DateFields fields;
    return date.m_status == COleDateTime::valid && SplitDate(date.m_dt, fields) ? fields.*field : -1;
}

// The status rule of date arithmetic: a null operand makes the result null, else an invalid one
// makes it invalid; with both valid the result is value, which its class then checks for range.
template <class Result, class A, class B>
Result Arithmetic(const A& a, const B& b, double value)
{
    // The value was computed before this call even if an operand is not valid; in that case it is
    // dropped and only the status is set.
    Result result;
    if (a.GetStatus() == A::null || b.GetStatus() == B::null)
        result.SetStatus(Result::null);
    else if (a.GetStatus() == A::invalid || b.GetStatus() == B::invalid)
        result.SetStatus(Result::invalid);
    else
        result = value;
    return result;
}

// A strict reader of the locale forms: fixed-width digit fields between fixed separators, so a
// longer number never matches (the next separator or the end is not where it must be).
class LocaleTextReader
{
public:
    // The text is not copied, so it must outlive the reader, and it must end in a null character.
    explicit LocaleTextReader(const char* text) : m_p(text) {}

    void SkipBlanks()
    {
        while (*m_p == ' ' || *m_p == '\t')
            ++m_p;
    }
    bool AtBlank() const { return *m_p == ' ' || *m_p == '\t'; }
    bool AtEnd() const { return *m_p == '\0'; }

    // yyyy-MM-dd; on failure the position is left as it was.
    bool ReadDate(int& year, int& month, int& day)
    {
        const char* start = m_p;
        if (ReadDigits(4, year) && ReadChar('-') && ReadDigits(2, month) && ReadChar('-') && ReadDigits(2, day))
            return true;
        m_p = start;
        return false;
    }

    // HH:mm:ss; on failure the position is left as it was.
    bool ReadTime(int& hour, int& minute, int& second)
    {
        const char* start = m_p;
        if (ReadDigits(2, hour) && ReadChar(':') && ReadDigits(2, minute) && ReadChar(':') && ReadDigits(2, second))
            return true;
        m_p = start;
        return false;
    }

private:
    bool ReadDigits(int count, int& value)
    {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            if (m_p[i] < '0' || m_p[i] > '9')
                return false;
            result = result * 10 + (m_p[i] - '0');
        }
        m_p += count;
        value = result;
        return true;
    }

    bool ReadChar(char ch)
    {
        if (*m_p != ch)
            return false;
        ++m_p;
        return true;
    }

    const char* m_p;
};

} // namespace

COleDateTime COleDateTime::GetCurrentTime()
{
    COleDateTime result;
    const time_t now = std::time(nullptr);
    struct tm local = {};
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        result.SetStatus(invalid);
        return result;
    }
    // A leap second (tm_sec 60) is shown as the second before it.
    result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec > 59 ? 59 : local.tm_sec);
    return result;
}

COleDateTime::COleDateTime(DATE date) : m_dt(date)
{
    CheckRange();
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& systemTime)
{
    SetDateTime(systemTime.wYear, systemTime.wMonth, systemTime.wDay, systemTime.wHour, systemTime.wMinute,
                systemTime.wSecond);
}

// Only turns valid into invalid; null and invalid stay as they are, and m_dt keeps its number even
// when it is out of range.
void COleDateTime::CheckRange()
{
    DateFields fields;
    if (m_status == valid && !SplitDate(m_dt, fields))
        m_status = invalid;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (!FieldsFormDate(year, month, day, hour, minute, second)) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - OleEpochDay;
    m_dt = SecondsToDate(days * SecondsPerDay + hour * 3600 + minute * 60 + second);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

// The epoch day is day 0, so the stored number is just the fraction of the day: 18:00:00 gives
// 0.75.
int COleDateTime::SetTime(int hour, int minute, int second)
{
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

int COleDateTime::GetYear() const
{
    return FieldOf(*this, &DateFields::year);
}

int COleDateTime::GetMonth() const
{
    return FieldOf(*this, &DateFields::month);
}

int COleDateTime::GetDay() const
{
    return FieldOf(*this, &DateFields::day);
}

int COleDateTime::GetHour() const
{
    return FieldOf(*this, &DateFields::hour);
}

int COleDateTime::GetMinute() const
{
    return FieldOf(*this, &DateFields::minute);
}

int COleDateTime::GetSecond() const
{
    return FieldOf(*this, &DateFields::second);
}

int COleDateTime::GetDayOfWeek() const
{
    const int weekday = FieldOf(*this, &DateFields::weekday);
    // Shifts to 1 for Sunday through 7 for Saturday, while the -1 for a date without fields is
    // passed on. GetAsSystemTime gives the unshifted 0 to 6.
    return weekday < 0 ? -1 : weekday + 1;
}

// On failure systemTime is left untouched. Milliseconds are zero because SplitDate has already
// rounded to whole seconds.
bool COleDateTime::GetAsSystemTime(SYSTEMTIME& systemTime) const
{
    DateFields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return false;
    systemTime.wYear = static_cast<WORD>(f.year);
    systemTime.wMonth = static_cast<WORD>(f.month);
    systemTime.wDayOfWeek = static_cast<WORD>(f.weekday);
    systemTime.wDay = static_cast<WORD>(f.day);
    systemTime.wHour = static_cast<WORD>(f.hour);
    systemTime.wMinute = static_cast<WORD>(f.minute);
    systemTime.wSecond = static_cast<WORD>(f.second);
    systemTime.wMilliseconds = 0;
    return true;
}

COleDateTime& COleDateTime::operator=(DATE date)
{
    m_dt = date;
    // Set first because CheckRange examines only valid dates; without it an object that was null
    // or invalid would stay so after a good assignment.
    m_status = valid;
    CheckRange();
    return *this;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // Compares the unrounded numbers, so two dates that show the same second can still differ. The
    // linear form makes -0.25 and 0.25 equal, as both mean 06:00 on the epoch day.
    if (m_status == valid && other.m_status == valid)
        return DateToLinear(m_dt) == DateToLinear(other.m_dt);
    // Two null dates are equal, but an invalid date equals nothing, not even itself.
    return m_status == null && other.m_status == null;
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid && DateToLinear(m_dt) < DateToLinear(other.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid && DateToLinear(m_dt) > DateToLinear(other.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid && DateToLinear(m_dt) <= DateToLinear(other.m_dt);
}

bool COleDateTime::operator>=(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid && DateToLinear(m_dt) >= DateToLinear(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    // The sum must be made in linear form. Half a day added to -1.25 is -0.75 + 0.5 = -0.25, which
    // becomes -1.75, or 1899-12-29 18:00; adding to the raw number would land on the 30th.
    return Arithmetic<COleDateTime>(*this, span, LinearToDate(DateToLinear(m_dt) + span.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return Arithmetic<COleDateTime>(*this, span, LinearToDate(DateToLinear(m_dt) - span.m_span));
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    return *this = *this + span;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    return *this = *this - span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    // The span is in real elapsed days: from -1.25 to 0.25 it is 0.25 + 0.75 = 1 day, where the
    // raw numbers would give 1.5.
    return Arithmetic<COleDateTimeSpan>(*this, other, DateToLinear(m_dt) - DateToLinear(other.m_dt));
}

CStringA COleDateTime::Format(const char* format) const
{
    if (m_status == null || format == nullptr)
        return CStringA();
    DateFields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return CStringA(InvalidText);

    std::string out;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'Y':
            AppendNumber(out, "%d", f.year);
            break;
        case 'm':
            AppendNumber(out, "%02d", f.month);
            break;
        case 'd':
            AppendNumber(out, "%02d", f.day);
            break;
        case 'H':
            AppendNumber(out, "%02d", f.hour);
            break;
        case 'M':
            AppendNumber(out, "%02d", f.minute);
            break;
        case 'S':
            AppendNumber(out, "%02d", f.second);
            break;
        case '%':
            out += '%';
            break;
        default: // not a code of ours: copied as it stands
            out += '%';
            out += *p;
            break;
        }
    }
    return ToCString(out);
}

CStringA COleDateTime::Format(DWORD flags, LCID /*lcid: one locale only*/) const
{
    if (m_status == null)
        return CStringA();
    DateFields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return CStringA(InvalidText);

    std::string out;
    const bool dateOnly = (flags & VAR_DATEVALUEONLY) != 0;
    const bool timeOnly = !dateOnly && (flags & VAR_TIMEVALUEONLY) != 0;
    if (!timeOnly) {
        AppendNumber(out, "%04d", f.year);
        AppendNumber(out, "-%02d", f.month);
        AppendNumber(out, "-%02d", f.day);
    }
    if (!dateOnly) {
        if (!timeOnly)
            out += ' ';
        AppendNumber(out, "%02d", f.hour);
        AppendNumber(out, ":%02d", f.minute);
        AppendNumber(out, ":%02d", f.second);
    }
    return ToCString(out);
}

bool COleDateTime::ParseDateTime(const char* text, DWORD flags, LCID /*lcid: one locale only*/)
{
    m_dt = 0.0;
    m_status = invalid;
    if (text == nullptr)
        return false;

    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    LocaleTextReader reader(text);
    reader.SkipBlanks();
    bool hasDate = reader.ReadDate(year, month, day);
    bool hasTime = false;
    if (hasDate) {
        if (reader.AtBlank()) {
            reader.SkipBlanks();
            hasTime = reader.ReadTime(hour, minute, second);
        }
    } else
        hasTime = reader.ReadTime(hour, minute, second);
    reader.SkipBlanks();
    if (!(hasDate || hasTime) || !reader.AtEnd() || !FieldsFormDate(year, month, day, hour, minute, second))
        return false;

    if (flags & VAR_DATEVALUEONLY)
        hour = minute = second = 0;
    else if (flags & VAR_TIMEVALUEONLY) {
        year = 1899;
        month = 12;
        day = 30;
    }
    return SetDateTime(year, month, day, hour, minute, second) == 0;
}
