// Stands in for POINT, a point in window or screen coordinates.
#pragma once

#include "platform/win32/WinTypes.h"

struct POINT
{
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;
