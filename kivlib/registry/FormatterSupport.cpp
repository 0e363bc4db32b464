#include "kivlib/registry/FormatterSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kivlib/values/Conversions.h"
#include "kivlib/values/NumberText.h"

namespace KIVLib {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Index of the first character at or after i that is no digit.
size_t SkipDigits(std::string_view s, size_t i)
{
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i;
}

constexpr double kMaxUnsigned32 = 4294967295.0;

} // namespace

bool ScanLeadingDouble(std::string_view text, double& out)
{
    size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin]))
        ++begin;
    size_t i = begin;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t wholeBegin = i;
    i = SkipDigits(text, i);
    size_t mantissaDigits = i - wholeBegin;
    // "%lf" reads "0x..." as a hexadecimal number: refused rather than read as 0.
    if (mantissaDigits == 1 && text[wholeBegin] == '0' && i < text.size() && (text[i] == 'x' || text[i] == 'X'))
        return false;
    if (i < text.size() && text[i] == '.') {
        const size_t fractionBegin = i + 1;
        i = SkipDigits(text, fractionBegin);
        mantissaDigits += i - fractionBegin;
    }
    if (mantissaDigits == 0)
        return false;
    // An exponent counts only with at least one digit ("1e" reads as 1).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd > j)
            i = exponentEnd;
    }
    return ScanDouble(text.substr(begin, i - begin), out);
}

bool HundredthsOf(double x, CKivURational& out)
{
    // DoubleToRational rounds an exact half down, so x * 100 up to n + 0.5 gives numerator n.
    if (!(x >= 0.0) || !(x * 100.0 <= kMaxUnsigned32 + 0.5))
        return false;
    out = DoubleToRational(x, 2);
    return true;
}

bool WholeOf(double x, CKivURational& out)
{
    if (!(x >= 0.0))
        return false;
    const double whole = std::trunc(x);
    if (!(whole <= kMaxUnsigned32))
        return false;
    out = CKivURational(static_cast<uint32_t>(whole), 1);
    return true;
}

} // namespace KIVLib
