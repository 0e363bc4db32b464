// Stands in for the Win32 code-page conversions, for the code pages the system uses: CP_ACP, which
// is UTF-8 here (the system code page of Linux, as a Windows system set to use UTF-8 has it),
// CP_UTF8, and Windows-1252 (code page 1252), which older files were written in. No other code
// page, no flags, no best-fit mapping.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT CP_ACP = 0;      // the system ANSI code page: always UTF-8 here
constexpr UINT CP_UTF8 = 65001; // UTF-8

// The system ANSI code page: 65001 (UTF-8).
UINT GetACP();

// Converts cbMultiByte bytes of src (-1: up to and including its terminating zero) in codePage to
// UTF-16. With cchWideChar 0 the result is the number of UTF-16 units needed and dst is not touched;
// otherwise the units written. 0 means failure: an unknown code page, flags other than 0, a null or
// empty source, a negative size other than -1, a null dst with a nonzero size, or a dst too small
// (its content is then unspecified). CP_ACP converts as CP_UTF8. Invalid UTF-8 becomes U+FFFD,
// one per maximal ill-formed subsequence; every Windows-1252 byte has a character (0x81, 0x8D,
// 0x8F, 0x90 and 0x9D map to the C1 controls of the same value, as on Windows).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int cbMultiByte, LPWSTR dst, int cchWideChar);

// Converts cchWideChar UTF-16 units of src (-1: up to and including its terminating zero) to
// codePage. With cbMultiByte 0 the result is the number of bytes needed; otherwise the bytes
// written; 0 means failure, on the same terms as MultiByteToWideChar. For code page 1252 a
// character that Windows-1252 lacks becomes defaultChar's first byte ('?' when defaultChar is
// null), one per UTF-16 unit, so a surrogate pair gives two; *usedDefaultChar (when given) tells
// whether that happened. For CP_UTF8 and CP_ACP defaultChar and usedDefaultChar must be null
// (else failure, as on Windows), and a lone surrogate is written as U+FFFD.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int cchWideChar, LPSTR dst, int cbMultiByte,
                        LPCCH defaultChar, LPBOOL usedDefaultChar);
