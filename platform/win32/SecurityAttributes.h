// Stands in for the Win32 SECURITY_ATTRIBUTES record, as an incomplete type: the stand-ins take
// no security descriptors, so the only value callers can pass is nullptr.
#pragma once

struct SECURITY_ATTRIBUTES;

typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
