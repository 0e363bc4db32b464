/*
 * Stateless conversions between raw file data and the forms the rest of the library works with:
 * rationals, integers in either byte order, date texts and strings in several code pages. The text
 * parsers share ScanInt and ScanChar, which advance one cursor, so their calls must run in the
 * order of the fields. The code page functions meet in UTF-16: a source is widened first, then
 * narrowed to its target, with a shortcut for text that is already UTF-8. Results are mostly built
 * in locals and assigned last, which is what leaves a string output untouched on failure.
 */
#include "kivlib/values/Conversions.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/CodePages.h"

namespace KIVLib {

namespace {

// White space as the C locale's isspace sees it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipSpace(const char* p)
{
    // The terminating zero is not white space, so the loop stops at the end of the text without a
    // length.
    while (IsSpace(*p))
        ++p;
    return p;
}

// Reads a decimal int as scanf's "%d" (width 0) or "%<width>d" does: white space skipped, then
// at most width characters (sign included) of an optionally signed number. On success moves p
// past it. Fails, p unchanged, when no digit follows or the number does not fit an int.
bool ScanInt(const char*& p, int width, int& value)
{
    const char* s = SkipSpace(p);
    // Width 0 means no limit; INT_MAX stands in for it so that one countdown serves both cases.
    int left = width > 0 ? width : INT_MAX;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
        // The sign uses up one character of the width: with width 2, "-12" reads as -1 and leaves
        // p at "2".
        --left;
    }
    // A width used up by the sign alone fails here, just as a missing digit does.
    if (left == 0 || *s < '0' || *s > '9')
        return false;
    int64_t magnitude = 0;
    // Once the number is too large, the loop still steps over its digits but stops accumulating,
    // so a long run of digits cannot overflow the 64-bit magnitude.
    bool tooLarge = false;
    for (; left > 0 && *s >= '0' && *s <= '9'; ++s, --left) {
        if (!tooLarge) {
            magnitude = magnitude * 10 + (*s - '0');
            // The limit is one above INT_MAX because INT_MIN has the magnitude 2147483648; the
            // range test after the loop refuses that magnitude when the sign is positive.
            tooLarge = magnitude > static_cast<int64_t>(INT_MAX) + 1;
        }
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (tooLarge || result > INT_MAX || result < INT_MIN)
        return false;
    value = static_cast<int>(result);
    // The caller's cursor moves only here, so a failed read leaves it where it was.
    p = s;
    return true;
}

// Matches one literal character of a scanf format (no white space skipped).
bool ScanChar(const char*& p, char c)
{
    if (*p != c)
        return false;
    ++p;
    return true;
}

// The conversions below take their text from a temporary buffer up to its first zero.
template <typename Char>
std::vector<Char> MakeBuffer(int length)
{
    // The extra zeroed element ends the text even when the converted data carries no terminating
    // zero of its own.
    return std::vector<Char>(static_cast<size_t>(length) + 1, Char(0));
}

} // namespace

// ---- Numbers and rationals

double LogBase(double base, double x)
{
    return std::log(x) / std::log(base);
}

CKivURational DoubleToRational(double x, int digits)
{
    double denominator = 1.0;
    for (int i = 0; i < digits && i < 9; ++i)
        denominator *= 10.0;
    const double p = x * denominator;
    const double f = std::floor(p);
    // Since floor rounds towards minus infinity, r lies from 0 up to 1 for negative numbers too,
    // and one test rounds both signs. For -1.23 with 1 digit, p is -12.3, f is -13 and r is 0.7,
    // so the numerator goes up to -12.
    const double r = p - f;

    uint32_t numerator = 0;
    // Only a floor within the 64-bit range converts; NaN and infinity fail both tests.
    if (f >= -9223372036854775808.0 && f < 9223372036854775808.0) {
        // The value passes through the signed 64-bit type because converting a negative double
        // straight to an unsigned type is undefined. The last cast keeps the low 32 bits: -13
        // becomes 4294967283, which is -13 when read as signed.
        numerator = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(f)));
        if (r > 0.5)
            ++numerator;
    }
    return CKivURational(numerator, static_cast<uint32_t>(denominator));
}

uint32_t GreatestCommonDivisor(uint32_t a, uint32_t b)
{
    // Euclid's algorithm, reducing the larger number by the smaller until one is 0. For 12 and 18,
    // b becomes 6, then a becomes 0.
    while (a != 0 && b != 0) {
        if (a >= b)
            a %= b;
        else
            b %= a;
    }
    // At least one of the two is 0 here, so the sum is simply the other one and cannot overflow.
    return a + b;
}

void ReduceRational(CKivURational& r)
{
    if (r.denominator == 0)
        return;
    // With a nonzero denominator the divisor is at least 1, so the divisions below cannot divide
    // by zero.
    const uint32_t g = GreatestCommonDivisor(r.numerator, r.denominator);
    r.numerator /= g;
    r.denominator /= g;
}

double SRationalToDouble(const CKivRational& r)
{
    return r.ToDouble();
}

float SRationalToFloat(const CKivRational& r)
{
    return r.ToFloat();
}

// ---- Paths

int ReverseFindOneOf(const char* text, const char* set)
{
    if (text == nullptr || set == nullptr)
        return -1;
    const size_t length = std::strlen(text);
    // The test sees i before the decrement, so the body runs from length - 1 down to 1. An empty
    // text fails the test at once and the wrapped index is never used.
    for (size_t i = length; i-- > 1;) {
        if (std::strchr(set, text[i]) != nullptr)
            return static_cast<int>(i);
    }
    return -1;
}

CStringA GetFileExtension(const CStringA& path)
{
    const int dot = path.ReverseFind('.');
    // Covers both -1 for no dot and 0 for a leading one, so ".profile" has no extension.
    if (dot <= 0)
        return CStringA();
    return path.Mid(dot + 1);
}

// ---- Byte order

void SwapBytes16(uint16_t* value)
{
    *value = static_cast<uint16_t>((*value >> 8) | (*value << 8));
}

void SwapBytes32(uint32_t* value)
{
    // The source is copied first, so the four shifted parts come from the same unmodified value.
    const uint32_t v = *value;
    *value = (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

uint16_t ReadUInt16(const void* p, int byteOrder)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // Assembling the value from single bytes makes the result independent of the machine's own
    // byte order and of the alignment of p.
    if (byteOrder == 2)
        return static_cast<uint16_t>((b[0] << 8) | b[1]);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t ReadUInt32(const void* p, int byteOrder)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // The casts come before the shifts because a byte promotes to signed int, where shifting 0x80
    // or more by 24 would reach the sign bit.
    if (byteOrder == 2)
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return b[0] | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

void WriteUInt16(void* p, uint16_t value, int byteOrder)
{
    uint8_t* b = static_cast<uint8_t*>(p);
    const uint8_t low = static_cast<uint8_t>(value);
    const uint8_t high = static_cast<uint8_t>(value >> 8);
    b[0] = byteOrder == 2 ? high : low;
    b[1] = byteOrder == 2 ? low : high;
}

void WriteUInt32(void* p, uint32_t value, int byteOrder)
{
    uint8_t* b = static_cast<uint8_t*>(p);
    for (int i = 0; i < 4; ++i) {
        // Big-endian puts the highest byte first: i = 0 shifts by 24 and i = 3 by 0; little-endian
        // runs the other way.
        const int shift = 8 * (byteOrder == 2 ? 3 - i : i);
        b[i] = static_cast<uint8_t>(value >> shift);
    }
}

uint8_t GetByteAt(unsigned value, unsigned n)
{
    // Without this test, n = 4 would shift a 32-bit value by its full width, which is undefined.
    if (n > 3)
        return 0;
    return static_cast<uint8_t>((value >> (8 * n)) & 0xFF);
}

// ---- The Exif date text

bool ParseExifDateTime(const char* text, COleDateTime& out)
{
    if (text == nullptr)
        return false;
    // The tests below short-circuit, so the six variables are used only once they have all been
    // set. The two-character width also separates fields that lack a blank: in
    // "2024:01:0203:04:05" the day is 02 and the hour 03.
    const char* p = text;
    int year, month, day, hour, minute, second;
    // "%4d:%2d:%2d %2d:%2d:%2d"; the blank matches any white space, none included, which the
    // next number skips anyway.
    if (!ScanInt(p, 4, year) || !ScanChar(p, ':') || !ScanInt(p, 2, month) || !ScanChar(p, ':') ||
        !ScanInt(p, 2, day) || !ScanInt(p, 2, hour) || !ScanChar(p, ':') || !ScanInt(p, 2, minute) ||
        !ScanChar(p, ':') || !ScanInt(p, 2, second))
        return false;
    // The scan checks form only, so a month of 13 gets this far and the status decides. Text after
    // the seconds is not looked at.
    out.SetDateTime(year, month, day, hour, minute, second);
    return out.GetStatus() == COleDateTime::valid;
}

bool FormatExifDateTime(const COleDateTime& in, CStringA& out)
{
    out.Format("%04d:%02d:%02d %02d:%02d:%02d", in.GetYear(), in.GetMonth(), in.GetDay(), in.GetHour(), in.GetMinute(),
               in.GetSecond());
    return true;
}

// ---- Code pages

int Utf8SequenceLength(const char* text, size_t size)
{
    if (text == nullptr || size == 0)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // A zero byte counts as a one-byte sequence too; AnsiToWide relies on this to carry the
    // terminator along in a run.
    if (p[0] < 0x80)
        return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII;
    // they end in the final else together with stray continuation bytes.
    if (p[0] >= 0xC2 && p[0] <= 0xDF) {
        length = 2;
    } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
        length = 3;
        if (p[0] == 0xE0)
            low = 0xA0; // no overlong forms
        if (p[0] == 0xED)
            high = 0x9F; // no surrogates
    } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
        length = 4;
        if (p[0] == 0xF0)
            low = 0x90; // no overlong forms
        if (p[0] == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test must come first: it guarantees that p[1] and the bytes read in the loop below
    // lie within the text.
    if (size < static_cast<size_t>(length) || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

bool IsUtf8(const char* text, size_t size)
{
    for (size_t i = 0; i < size;) {
        // Runs of ASCII eight bytes at a time: most texts are nothing else.
        uint64_t word;
        // The mask picks the top bit of each of the eight bytes, so byte order does not matter,
        // and memcpy allows any alignment.
        if (size - i >= sizeof word && (std::memcpy(&word, text + i, sizeof word), (word & 0x8080808080808080u) == 0)) {
            i += sizeof word;
            continue;
        }
        // Takes single ASCII bytes in the last seven bytes of the text, or in a word that also
        // holds a non-ASCII byte.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const int n = Utf8SequenceLength(text + i, size - i);
        if (n == 0)
            return false;
        i += static_cast<size_t>(n);
    }
    return true;
}

namespace {

constexpr UINT kCodePage1252 = 1252;

// Appends the UTF-16 form of length bytes of data in codePage; false when the platform fails.
bool AppendWide(UINT codePage, const char* data, int length, std::u16string& out)
{
    // The first call only measures. Since the length is explicit, a zero byte is converted like
    // any other character and no terminator is added.
    const int n = MultiByteToWideChar(codePage, 0, data, length, nullptr, 0);
    if (n == 0)
        return false;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    // Writes behind the text already collected. On failure out keeps its enlarged size, so a
    // caller must discard it.
    return MultiByteToWideChar(codePage, 0, data, length, &out[at], n) == n;
}

} // namespace

bool AnsiToWide(const CStringA& in, CStringW& out)
{
    // Runs of well-formed UTF-8 convert as the system code page; each byte outside them is the
    // Windows-1252 character of the byte, as an older file meant it. The terminating zero is
    // converted too.
    const char* text = in.GetString();
    const size_t size = static_cast<size_t>(in.GetLength()) + 1;
    std::u16string wide;
    for (size_t i = 0; i < size;) {
        size_t run = i;
        int n;
        // Extends the run until the end or the first byte that begins no well-formed sequence. For
        // the bytes 63 61 66 E9 00, the run is "caf", E9 goes through Windows-1252 as "é", and the
        // next round converts the terminator.
        while (run < size && (n = Utf8SequenceLength(text + run, size - run)) != 0)
            run += static_cast<size_t>(n);
        if (run > i &&
            (run - i > static_cast<size_t>(INT_MAX) || !AppendWide(CP_ACP, text + i, static_cast<int>(run - i), wide)))
            return false;
        if (run < size && !AppendWide(kCodePage1252, text + run, 1, wide))
            return false;
        // Steps over the single byte just converted; when the run reached the end, i passes size
        // and the loop ends.
        i = run + 1;
    }
    // Taking the text through c_str cuts it at the first zero, so anything after an embedded zero
    // is dropped.
    out = CStringW(wide.c_str());
    return true;
}

bool Utf8ToWide(const char* data, int length, CStringW& out)
{
    const int outLength = MultiByteToWideChar(CP_UTF8, 0, data, length, nullptr, 0);
    if (outLength == 0)
        return false;
    std::vector<char16_t> buffer = MakeBuffer<char16_t>(outLength);
    if (MultiByteToWideChar(CP_UTF8, 0, data, length, buffer.data(), outLength) == 0)
        return false;
    out = CStringW(buffer.data());
    return true;
}

bool Utf8BufferToWide(const CAtlArray<char>& in, CStringW& out)
{
    // The platform call counts in int, so a larger count must be refused before the cast below.
    if (in.GetCount() > static_cast<size_t>(INT_MAX))
        return false;
    return Utf8ToWide(in.GetData(), static_cast<int>(in.GetCount()), out);
}

bool WideToUtf8(const CStringW& in, CAtlArray<char>& out)
{
    // Counting the terminator makes the output buffer end with a zero that its count includes, as
    // Utf8BufferToWide expects.
    const int inLength = in.GetLength() + 1;
    const int length = WideCharToMultiByte(CP_UTF8, 0, in.GetString(), inLength, nullptr, 0, nullptr, nullptr);
    if (length == 0 || !out.SetCount(static_cast<size_t>(length)))
        return false;
    return WideCharToMultiByte(CP_UTF8, 0, in.GetString(), inLength, out.GetData(), length, nullptr, nullptr) != 0;
}

bool WideToAnsi(const CStringW& in, CStringA& out)
{
    const int inLength = in.GetLength() + 1;
    const int length = WideCharToMultiByte(CP_ACP, 0, in.GetString(), inLength, nullptr, 0, nullptr, nullptr);
    if (length == 0)
        return false;
    std::vector<char> buffer = MakeBuffer<char>(length);
    if (WideCharToMultiByte(CP_ACP, 0, in.GetString(), inLength, buffer.data(), length, nullptr, nullptr) == 0)
        return false;
    out = CStringA(buffer.data());
    return true;
}

bool AnsiToUtf8(const CStringA& in, CAtlArray<char>& out)
{
    // Well-formed UTF-8 up to the first zero, as most texts are, is its own UTF-8.
    const size_t length = strnlen(in.GetString(), static_cast<size_t>(in.GetLength()));
    if (IsUtf8(in.GetString(), length)) {
        // One more than the text, so this path delivers a terminated buffer just as WideToUtf8
        // does below.
        if (!out.SetCount(length + 1))
            return false;
        std::memcpy(out.GetData(), in.GetString(), length);
        out[length] = '\0';
        return true;
    }
    CStringW wide;
    return AnsiToWide(in, wide) && WideToUtf8(wide, out);
}

bool AnsiToUtf8(const CStringA& in, CStringA& out)
{
    CAtlArray<char> utf8;
    // An empty buffer must be refused before 1 is subtracted, as the unsigned count would wrap.
    if (!AnsiToUtf8(in, utf8) || utf8.GetCount() == 0 || utf8.GetCount() - 1 > static_cast<size_t>(INT_MAX))
        return false;
    // The count includes the terminator, which does not belong to the string's length.
    out = CStringA(utf8.GetData(), static_cast<int>(utf8.GetCount()) - 1);
    return true;
}

bool Utf8BufferToAnsi(const CAtlArray<char>& in, CStringA& out)
{
    CStringW wide;
    return Utf8BufferToWide(in, wide) && WideToAnsi(wide, out);
}

bool Utf8ToAnsi(const char* data, int length, CStringA& out)
{
    CStringW wide;
    return Utf8ToWide(data, length, wide) && WideToAnsi(wide, out);
}

bool Cp1252ToAnsi(const CStringA& in, CStringA& out)
{
    std::u16string wide;
    // AnsiToWide would not do here, since it joins well-formed UTF-8: the bytes C3 A9 must become
    // the two characters "Ã©", not "é".
    if (!AppendWide(kCodePage1252, in.GetString(), in.GetLength() + 1, wide))
        return false;
    return WideToAnsi(CStringW(wide.c_str()), out);
}

bool AnsiToCp1252(const CStringA& in, CStringA& out)
{
    CStringW wide;
    if (!AnsiToWide(in, wide))
        return false;
    const int inLength = wide.GetLength() + 1;
    BOOL lacking = FALSE;
    // The measuring call also reports whether a character had to be replaced by the default one.
    // The second call converts the same text, so it need not ask again.
    const int length = WideCharToMultiByte(kCodePage1252, 0, wide.GetString(), inLength, nullptr, 0, nullptr, &lacking);
    if (length == 0 || lacking)
        return false;
    std::vector<char> buffer = MakeBuffer<char>(length);
    if (WideCharToMultiByte(kCodePage1252, 0, wide.GetString(), inLength, buffer.data(), length, nullptr, nullptr) == 0)
        return false;
    out = CStringA(buffer.data());
    return true;
}

// ---- Dates and time shifts

bool FormatLocalDateTime(const COleDateTime& in, CStringA& out)
{
    out = in.Format(0, LANG_USER_DEFAULT);
    return true;
}

bool ParseLocalDateTime(const CStringA& text, COleDateTime& out)
{
    return out.ParseDateTime(text.GetString(), 0, LANG_USER_DEFAULT);
}

bool FormatTimeShift(const COleDateTimeSpan& span, int sign, CStringA& out)
{
    if (sign == '+')
        out = span.Format("+ %D / %H:%M:%S");
    else if (sign == '-')
        out = span.Format("- %D / %H:%M:%S");
    return true;
}

bool ParseTimeShift(const CStringA& text, COleDateTimeSpan& span, int& sign)
{
    const char* p = text.GetString();
    if (*p == '\0')
        return false;
    // The sign is taken without skipping white space, as "%c" does, so a leading blank would
    // itself become the sign.
    const char first = *p++;
    int days, hours, minutes, seconds;
    if (!ScanInt(p, 0, days))
        return false;
    // ScanInt skips white space before a number but ScanChar skips none, so the blank before "/"
    // has to be skipped here. "- 3 / 04:05:06" gives the sign '-', 3 days, 4 hours, 5 minutes and
    // 6 seconds.
    p = SkipSpace(p);
    if (!ScanChar(p, '/') || !ScanInt(p, 2, hours) || !ScanChar(p, ':') || !ScanInt(p, 2, minutes) ||
        !ScanChar(p, ':') || !ScanInt(p, 2, seconds))
        return false;
    // A negative field would make a span that does not format back to the text it came from.
    if (days < 0 || hours < 0 || minutes < 0 || seconds < 0)
        return false;
    // Built apart from span so that a span out of range leaves the caller's values alone.
    const COleDateTimeSpan result(days, hours, minutes, seconds);
    if (result.GetStatus() != COleDateTimeSpan::valid)
        return false;
    span = result;
    sign = first;
    return true;
}

} // namespace KIVLib
