// Stands in for the Win32 SYSTEMTIME record: a calendar date and time of day, field by field.
#pragma once

#include "platform/win32/WinTypes.h"

struct SYSTEMTIME
{
    WORD wYear;         // 1601..30827 when made from a file time
    WORD wMonth;        // 1..12
    WORD wDayOfWeek;    // 0 Sunday .. 6 Saturday
    WORD wDay;          // 1..31
    WORD wHour;         // 0..23
    WORD wMinute;       // 0..59
    WORD wSecond;       // 0..59
    WORD wMilliseconds; // 0..999
};

typedef SYSTEMTIME* LPSYSTEMTIME;
