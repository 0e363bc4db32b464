// Stateless helpers shared by the values, the IO classes, the image document and the exchange
// formats: numbers and rationals, paths, byte order, the Exif date text, code pages, and the
// texts of dates and time shifts. Numbers are read and written as the C locale does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivlib/values/KivRational.h"
#include "platform/atl/CAtlArray.h"
#include "platform/atl/COleDateTime.h"
#include "platform/atl/COleDateTimeSpan.h"
#include "platform/atl/CStringA.h"
#include "platform/atl/CStringW.h"

namespace KIVLib {

// ---- Numbers and rationals

// ln x / ln base, unchecked: 0 or a negative x gives infinity or NaN.
double LogBase(double base, double x);

// x as numerator / 10^digits, rounded to the nearest numerator with an exact half going down
// (0.25 with 1 digit is 2/10, -1.25 is -13/10); not reduced. A negative x gives the two's
// complement numerator, which reads back right as a signed rational. digits below 0 count as 0,
// above 9 as 9 (the largest power of ten that a signed 32-bit denominator holds). NaN, infinity
// and a scaled x beyond the 64-bit range give numerator 0.
CKivURational DoubleToRational(double x, int digits);

// The greatest common divisor of a and b; the other one when either is 0 (0 for both).
uint32_t GreatestCommonDivisor(uint32_t a, uint32_t b);

// Divides numerator and denominator by their greatest common divisor; 0/n becomes 0/1 and a
// zero denominator leaves the rational as it is. For unsigned rationals only.
void ReduceRational(CKivURational& r);

// 0 when the numerator is 0, else the signed quotient (a zero denominator gives infinity).
double SRationalToDouble(const CKivRational& r);
float SRationalToFloat(const CKivRational& r);

// ---- Paths

// Index of the last character of text that occurs in set, looking from the end down to index 1
// (the first character is never tested); -1 when none, or when text or set is null.
int ReverseFindOneOf(const char* text, const char* set);

// The text after the last "." of path; empty when there is none, when it is the first character
// or the last.
CStringA GetFileExtension(const CStringA& path);

// ---- Byte order: 2 is big-endian, any other value little-endian (Exiv2's values)

void SwapBytes16(uint16_t* value);
void SwapBytes32(uint32_t* value); // byte 0 with 3, 1 with 2

// p needs 2 (4) bytes; no alignment is required.
uint16_t ReadUInt16(const void* p, int byteOrder);
uint32_t ReadUInt32(const void* p, int byteOrder);
void WriteUInt16(void* p, uint16_t value, int byteOrder);
void WriteUInt32(void* p, uint32_t value, int byteOrder);

// Byte n of value, 0 being the lowest; 0 for n above 3.
uint8_t GetByteAt(unsigned value, unsigned n);

// ---- The Exif date text "YYYY:MM:DD HH:MM:SS"

// Reads six numbers as scanf reads "%4d:%2d:%2d %2d:%2d:%2d" (white space skipped before each
// number). With all six read, out is set from them and the result is whether they form a valid
// date (out is invalid when not); otherwise out is unchanged and the result false.
bool ParseExifDateTime(const char* text, COleDateTime& out);
// out = "%04d:%02d:%02d %02d:%02d:%02d" of the date's fields; always true.
bool FormatExifDateTime(const COleDateTime& in, CStringA& out);

// ---- Code pages: the system ANSI code page (CP_ACP, UTF-8), UTF-8 and UTF-16
// A UTF-8 buffer's content ends with the terminating zero byte, which its count includes. Each
// answers false when the platform cannot convert; a string output is then left as it was, the
// buffer of WideToUtf8 (and so of AnsiToUtf8) may have been resized. The system code page has
// every character, so WideToAnsi loses none (a lone surrogate becomes U+FFFD).

// The length, 1 to 4, of the well-formed UTF-8 sequence that begins size bytes at text; 0 when
// none begins there (a stray byte, an overlong form, a surrogate, a code point above U+10FFFF or a
// sequence cut short).
int Utf8SequenceLength(const char* text, size_t size);
// Whether the size bytes at text are well-formed UTF-8.
bool IsUtf8(const char* text, size_t size);

// The characters of an 8-bit text: well-formed UTF-8 as UTF-8, and every byte that is not part
// of a well-formed sequence as its Windows-1252 character, so that the Latin-1 texts of older
// files read right. AnsiToUtf8, which goes through it, so always gives well-formed UTF-8.
bool AnsiToWide(const CStringA& in, CStringW& out);
// Converts exactly length bytes of data; pass a length that includes the terminating zero.
bool Utf8ToWide(const char* data, int length, CStringW& out);
bool Utf8BufferToWide(const CAtlArray<char>& in, CStringW& out);
bool WideToUtf8(const CStringW& in, CAtlArray<char>& out);
bool WideToAnsi(const CStringW& in, CStringA& out);
bool AnsiToUtf8(const CStringA& in, CAtlArray<char>& out);
// The same, as a text: the characters of in (AnsiToWide) in well-formed UTF-8.
bool AnsiToUtf8(const CStringA& in, CStringA& out);
bool Utf8BufferToAnsi(const CAtlArray<char>& in, CStringA& out);
bool Utf8ToAnsi(const char* data, int length, CStringA& out);

// Every byte of in as its Windows-1252 character, in the system code page.
bool Cp1252ToAnsi(const CStringA& in, CStringA& out);
// The Windows-1252 bytes of the characters of in (as AnsiToWide reads them); false, out
// unchanged, when a character has none.
bool AnsiToCp1252(const CStringA& in, CStringA& out);

// ---- Dates and time shifts in the user's default locale

// out = the date's text for the user's default locale ("Invalid DateTime" for an invalid date,
// empty for a null one); always true.
bool FormatLocalDateTime(const COleDateTime& in, CStringA& out);
// Parses a date, a time or both in the user's default locale; on failure out becomes invalid.
bool ParseLocalDateTime(const CStringA& text, COleDateTime& out);

// sign '+' gives "+ D / HH:MM:SS" (D the whole days, any number of digits), '-' the same with
// "- "; any other sign leaves out as it was. A null span gives an empty text. Always true.
bool FormatTimeShift(const COleDateTimeSpan& span, int sign, CStringA& out);
// Reads what FormatTimeShift writes, as scanf would read "%c%d / %2d:%2d:%2d": the first
// character (whatever it is) as the sign, the days, white space, "/", then hours, minutes and
// seconds of at most two characters each, the ":" right after a number. On success span is
// days + hours/24 + minutes/1440 + seconds/86400 and sign the first character. False, both left
// as they were, on text of another form, on a negative field, a number out of range or a span
// too long to be valid.
bool ParseTimeShift(const CStringA& text, COleDateTimeSpan& span, int& sign);

} // namespace KIVLib
