// Stands in for ATL's COleDateTimeSpan: a span of time in days as a double, with a status.
// Leaves out resource-string formats and the VARIANT and CTimeSpan conversions.
#pragma once

#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus {
        valid = 0,   // holds a span within +-maxDaysInSpan days
        invalid = 1, // out of range or made from invalid operands
        null = 2,    // no span
    };

    // Widest span: from the first valid date (100-01-01) to the end of the last (9999-12-31).
    // ATL's limit is a few days shorter, which leaves the span between the extreme dates invalid.
    static constexpr double maxDaysInSpan = 3615900.0;

    COleDateTimeSpan() = default; // zero, valid
    // Valid when finite and within +-maxDaysInSpan, otherwise invalid.
    COleDateTimeSpan(double span); // intended implicit conversion, as in ATL
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    // days + hours/24 + minutes/1440 + seconds/86400 whatever the ranges of the parts; the status
    // is then as for the double constructor.
    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // The span rounded to the nearest second, then split; the parts of a negative span are negative
    // (or zero). Every getter gives 0 for a span that is not valid.
    double GetTotalDays() const;    // whole days
    double GetTotalHours() const;   // whole hours
    double GetTotalMinutes() const; // whole minutes
    double GetTotalSeconds() const; // whole seconds
    LONG GetDays() const;           // whole days
    LONG GetHours() const;          // -23..23, within the day
    LONG GetMinutes() const;        // -59..59, within the hour
    LONG GetSeconds() const;        // -59..59, within the minute

    COleDateTimeSpan& operator=(double span);

    // Both valid: compared by value. Otherwise only == answers true, when both are null.
    bool operator==(const COleDateTimeSpan& other) const;
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const;
    bool operator>(const COleDateTimeSpan& other) const;
    bool operator<=(const COleDateTimeSpan& other) const;
    bool operator>=(const COleDateTimeSpan& other) const;

    // Either operand null: null; either invalid: invalid; a result beyond maxDaysInSpan: invalid.
    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other);
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other);

    // %D the whole days (any number of digits), %H, %M, %S the hours, minutes and seconds within
    // it with two digits, %% a percent sign; other characters are copied, an unknown code is
    // dropped (as ATL does) and a lone '%' at the end is copied. A negative span writes "-" before
    // the days and the other parts unsigned ("-0 / 01:00:00" for minus one hour). A null span gives
    // "", an invalid one "Invalid DateTimeSpan"; a null format gives "".
    CStringA Format(const char* format) const;

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

private:
    void CheckRange();
    // The span in whole seconds (rounded to the nearest), false when not valid.
    bool ToSeconds(int64_t& seconds) const;
};
