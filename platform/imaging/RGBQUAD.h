// Stands in for the Windows colour quad that the imaging kit's pixel access takes and gives.
#pragma once

#include "platform/win32/WinTypes.h"

struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
