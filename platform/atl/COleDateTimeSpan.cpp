/*
 * Keeps a length of time as a double of days next to a status, and does arithmetic, comparison and
 * text output on it. Values from callers go through CheckRange, which marks one outside the limit
 * as invalid. The getters and Format read the span through ToSeconds, which rounds once to whole
 * seconds, so the parts they split off agree with one another. Comparison and arithmetic use the
 * unrounded double instead, after looking at both statuses.
 */
#include "platform/atl/COleDateTimeSpan.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int64_t SecondsPerDay = 86400;

void AppendNumber(std::string& out, const char* format, long long value)
{
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length > 0)
        out.append(buffer, static_cast<size_t>(length));
}

} // namespace

COleDateTimeSpan::COleDateTimeSpan(double span) : m_span(span)
{
    CheckRange();
}

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    m_span = days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    // CheckRange only ever turns the status to invalid, so it has to be reset first, or an earlier
    // invalid or null would stick.
    m_status = valid;
    CheckRange();
}

void COleDateTimeSpan::CheckRange()
{
    if (!(std::fabs(m_span) <= maxDaysInSpan)) // also catches NaN
        m_status = invalid;
}

bool COleDateTimeSpan::ToSeconds(int64_t& seconds) const
{
    // m_span is public, so a valid status does not promise a value in range.
    if (m_status != valid || !(std::fabs(m_span) <= maxDaysInSpan))
        return false;
    // llround takes halves away from zero. At the limit the result is 3615900 * 86400 =
    // 312413760000, too big for 32 bits, hence int64_t.
    seconds = std::llround(m_span * SecondsPerDay);
    return true;
}

double COleDateTimeSpan::GetTotalDays() const
{
    int64_t s = 0;
    // Integer division drops the fraction towards zero: -1.5 days is -129600 seconds and gives -1,
    // not -2.
    return ToSeconds(s) ? static_cast<double>(s / SecondsPerDay) : 0.0;
}

double COleDateTimeSpan::GetTotalHours() const
{
    int64_t s = 0;
    return ToSeconds(s) ? static_cast<double>(s / 3600) : 0.0;
}

double COleDateTimeSpan::GetTotalMinutes() const
{
    int64_t s = 0;
    return ToSeconds(s) ? static_cast<double>(s / 60) : 0.0;
}

double COleDateTimeSpan::GetTotalSeconds() const
{
    int64_t s = 0;
    return ToSeconds(s) ? static_cast<double>(s) : 0.0;
}

LONG COleDateTimeSpan::GetDays() const
{
    int64_t s = 0;
    return ToSeconds(s) ? static_cast<LONG>(s / SecondsPerDay) : 0;
}

LONG COleDateTimeSpan::GetHours() const
{
    int64_t s = 0;
    // The remainder keeps the sign of s: -1.25 days is -108000 seconds, % 86400 leaves -21600, and
    // / 3600 gives -6.
    return ToSeconds(s) ? static_cast<LONG>(s % SecondsPerDay / 3600) : 0;
}

LONG COleDateTimeSpan::GetMinutes() const
{
    int64_t s = 0;
    return ToSeconds(s) ? static_cast<LONG>(s % 3600 / 60) : 0;
}

LONG COleDateTimeSpan::GetSeconds() const
{
    int64_t s = 0;
    return ToSeconds(s) ? static_cast<LONG>(s % 60) : 0;
}

COleDateTimeSpan& COleDateTimeSpan::operator=(double span)
{
    m_span = span;
    m_status = valid;
    CheckRange();
    return *this;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    // Raw doubles are compared, so spans that round to the same second can still differ. An
    // invalid span is not equal even to itself.
    if (m_status == valid && other.m_status == valid)
        return m_span == other.m_span;
    return m_status == null && other.m_status == null;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& other) const
{
    return m_status == valid && other.m_status == valid && m_span < other.m_span;
}

bool COleDateTimeSpan::operator>(const COleDateTimeSpan& other) const
{
    return m_status == valid && other.m_status == valid && m_span > other.m_span;
}

bool COleDateTimeSpan::operator<=(const COleDateTimeSpan& other) const
{
    return m_status == valid && other.m_status == valid && m_span <= other.m_span;
}

bool COleDateTimeSpan::operator>=(const COleDateTimeSpan& other) const
{
    return m_status == valid && other.m_status == valid && m_span >= other.m_span;
}

// Null outranks invalid. The sum goes through operator=(double), which checks the range again,
// since two valid spans can exceed the limit together: 3000000 + 3000000 days is invalid.
COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result;
    if (m_status == null || other.m_status == null)
        result.m_status = null;
    else if (m_status == invalid || other.m_status == invalid)
        result.m_status = invalid;
    else
        result = m_span + other.m_span;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result;
    if (m_status == null || other.m_status == null)
        result.m_status = null;
    else if (m_status == invalid || other.m_status == invalid)
        result.m_status = invalid;
    else
        result = m_span - other.m_span;
    return result;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& other)
{
    return *this = *this + other;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& other)
{
    return *this = *this - other;
}

CStringA COleDateTimeSpan::Format(const char* format) const
{
    if (m_status == null || format == nullptr)
        return CStringA();
    int64_t total = 0;
    if (!ToSeconds(total))
        return CStringA("Invalid DateTimeSpan");
    // Taken after rounding, so a span of -0.2 seconds counts as zero and gets no minus sign.
    const bool negative = total < 0;
    const int64_t magnitude = negative ? -total : total;

    std::string out;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // Tested before the ++p below, which would otherwise step onto the terminator and let the
        // loop run past it.
        if (p[1] == '\0') {
            out += '%';
            break;
        }
        switch (*++p) {
        case 'D':
            // The sign is written apart from the number because minus one hour has 0 days, and a
            // plain zero would lose it.
            if (negative)
                out += '-';
            AppendNumber(out, "%lld", static_cast<long long>(magnitude / SecondsPerDay));
            break;
        case 'H':
            AppendNumber(out, "%02lld", static_cast<long long>(magnitude % SecondsPerDay / 3600));
            break;
        case 'M':
            AppendNumber(out, "%02lld", static_cast<long long>(magnitude % 3600 / 60));
            break;
        case 'S':
            AppendNumber(out, "%02lld", static_cast<long long>(magnitude % 60));
            break;
        case '%':
            out += '%';
            break;
        default: // unknown code: dropped
            break;
        }
    }
    return CStringA(out.data(), static_cast<int>(out.size()));
}
