// Stands in for ATL's COleDateTime: an OLE Automation date (days since 1899-12-30 00:00 as a
// double, the fraction being the time of day) with a status. Leaves out VARIANT, time_t, DOS-time,
// FILETIME and UDATE conversions, resource-string formats and every locale but one (below).
//
// The one locale: whatever the LCID, the "user default locale" writes a date and time as
// "yyyy-MM-dd HH:mm:ss", a date alone as "yyyy-MM-dd" and a time alone as "HH:mm:ss", and reads
// those three forms back. It never looks at the process locale.
#pragma once

#include "platform/atl/COleDateTimeSpan.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/SystemTime.h"
#include "platform/win32/WinTypes.h"

typedef double DATE;
typedef DWORD LCID;

constexpr LCID LANG_USER_DEFAULT = 0x400;       // the user's default locale
constexpr DWORD VAR_TIMEVALUEONLY = 0x00000001; // the time of day alone
constexpr DWORD VAR_DATEVALUEONLY = 0x00000002; // the date alone

class COleDateTime
{
public:
    enum DateTimeStatus {
        valid = 0,   // a date from 100-01-01 00:00:00 to 9999-12-31 23:59:59
        invalid = 1, // out of range, or made from fields or text that do not form a date
        null = 2,    // no date
    };

    // The current local date and time, to the second.
    static COleDateTime GetCurrentTime();

    COleDateTime() = default; // 0: 1899-12-30 00:00:00, valid
    // Valid when the date, rounded to the second, falls in the range above (ATL does not check
    // here). Explicit, unlike ATL, so that a number does not turn into a date unnoticed.
    explicit COleDateTime(DATE date);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    // The fields of the record; its day of week and milliseconds are ignored.
    explicit COleDateTime(const SYSTEMTIME& systemTime);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Set the date from fields; valid only when year 100..9999, month 1..12, the day exists in
    // that month, hour 0..23, minute and second 0..59. Otherwise the date becomes 0 and invalid.
    // They answer 0 on success and 1 on failure, as ATL does.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);     // at 00:00:00
    int SetTime(int hour, int minute, int second); // on 1899-12-30

    // The fields, the date rounded to the nearest second; -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;     // 1..12
    int GetDay() const;       // 1..31
    int GetHour() const;      // 0..23
    int GetMinute() const;    // 0..59
    int GetSecond() const;    // 0..59
    int GetDayOfWeek() const; // 1 Sunday .. 7 Saturday

    // The fields with wDayOfWeek 0 (Sunday) to 6 and wMilliseconds 0; false, and the record left
    // as it was, for a date that is not valid.
    bool GetAsSystemTime(SYSTEMTIME& systemTime) const;

    COleDateTime& operator=(DATE date); // as the DATE constructor

    // Both valid: compared as points in time (so -0.25 and 0.25, both 06:00 on 1899-12-30, are
    // equal; ATL compares the raw doubles). Otherwise only == answers true, when both are null.
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const;
    bool operator<=(const COleDateTime& other) const;
    bool operator>=(const COleDateTime& other) const;

    // Either operand null: null; either invalid: invalid; a result outside the valid range: invalid.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    // The span from other to this date, with the same status rules.
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Codes as strftime's: %Y the year (no padding: "100"), %m, %d, %H, %M, %S two digits each,
    // %% a percent sign. Any other code, and a lone '%' at the end, is copied as it stands. A null
    // date (or a null format) gives "", an invalid one "Invalid DateTime".
    CStringA Format(const char* format) const;
    // The user-default-locale text: flags 0 the date and time, VAR_DATEVALUEONLY the date,
    // VAR_TIMEVALUEONLY the time (VAR_DATEVALUEONLY wins when both are given). Null and invalid as
    // above.
    CStringA Format(DWORD flags = 0, LCID lcid = LANG_USER_DEFAULT) const;

    // Reads "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" or "HH:mm:ss" (fixed widths; blanks and tabs
    // allowed around the text and one or more between date and time). A time alone gives that
    // time on 1899-12-30, a date alone 00:00:00. VAR_DATEVALUEONLY then drops the time,
    // VAR_TIMEVALUEONLY the date. Every other text (a null one too), and fields that do not form
    // a valid date, make the date 0 and invalid and answer false.
    bool ParseDateTime(const char* text, DWORD flags = 0, LCID lcid = LANG_USER_DEFAULT);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    void CheckRange();
};
