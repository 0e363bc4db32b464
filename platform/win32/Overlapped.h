// Stands in for the Win32 OVERLAPPED record, as an incomplete type: the stand-ins do no
// asynchronous input and output, so the only value callers can pass is nullptr.
#pragma once

struct OVERLAPPED;

typedef OVERLAPPED* LPOVERLAPPED;
