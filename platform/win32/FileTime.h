// Stands in for the Win32 FILETIME and its conversions to local time and to calendar fields.
// Leaves out the reverse conversions and the time-zone API.
#pragma once

#include "platform/win32/SystemTime.h"
#include "platform/win32/WinTypes.h"

// 100-nanosecond intervals since 1601-01-01 00:00:00, split in two 32-bit halves.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

typedef FILETIME* LPFILETIME;

// Converts a UTC file time to local time. FALSE when either pointer is null, when the time is
// above 0x7FFFFFFFFFFFFFFF or when the local time would fall outside 0..0x7FFFFFFFFFFFFFFF.
// Differs from Windows on purpose: the offset is the one in force at that instant (TZ rules, as
// localtime_r gives it), not the offset in force now.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);

// Splits a file time into calendar fields, milliseconds and day of week included. FALSE (and
// *systemTime untouched) when either pointer is null or the time is above 0x7FFFFFFFFFFFFFFF.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
