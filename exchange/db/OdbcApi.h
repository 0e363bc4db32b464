// unixODBC's headers, made to sit beside the Windows stand-in types. Its own copies of those
// types (some of other widths: its ULONG is 64 bits) are left out with ALREADY_HAVE_WINDOWS_TYPE;
// the few names its declarations still need are given here. Include this, never <sql.h>.
#pragma once

#include "platform/win32/WinTypes.h"

#ifndef ALREADY_HAVE_WINDOWS_TYPE
#define ALREADY_HAVE_WINDOWS_TYPE
#endif
#ifndef SQL_API
#define SQL_API
#endif
typedef void* SQLHWND;
typedef signed char SQLSCHAR;
typedef signed short RETCODE;

#include <sql.h>
#include <sqlext.h>
