/*
 * Turns text into range-checked numbers without using the locale. The integer scanners trim the
 * token, take off a sign where one is allowed, gather the digits as an unsigned 64-bit magnitude
 * and then fit that to the result type; doubles go through std::from_chars instead. Results are
 * built in locals and stored last, which is what leaves the caller's variable untouched on
 * failure.
 */
#include "kivlib/values/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace KIVLib {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The token without the C-locale white space at either end.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Value of one digit in base 8, 10 or 16; -1 when c is no digit of that base.
int DigitValue(char c, unsigned base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // The base test refuses digits that are too large, such as '8' in base 8 or 'a' in base 10.
    return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

// All of digits (at least one) in base, as a magnitude up to 2^32; false on any other character
// or on a larger number.
bool ParseMagnitude(std::string_view digits, unsigned base, uint64_t& magnitude)
{
    if (digits.empty())
        return false;
    // One above the largest unsigned 32-bit number, so callers still have to check their own exact
    // range.
    constexpr uint64_t kLimit = uint64_t{1} << 32;
    uint64_t m = 0;
    for (char c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0)
            return false;
        m = m * base + static_cast<unsigned>(d);
        // Testing after each digit keeps m small enough that the next multiplication, at most 2^32
        // * 16 + 15, cannot overflow 64 bits.
        if (m > kLimit)
            return false;
    }
    magnitude = m;
    return true;
}

// Splits a leading '+' or '-' off s; true when it was '-'.
bool TakeSign(std::string_view& s)
{
    if (s.empty() || (s.front() != '+' && s.front() != '-'))
        return false;
    const bool negative = s.front() == '-';
    s.remove_prefix(1);
    return negative;
}

// A signed magnitude as a 32-bit signed number; false when out of range.
bool ToSigned32(bool negative, uint64_t magnitude, int32_t& out)
{
    constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
    if (!negative) {
        if (magnitude > kMaxPositive)
            return false;
        out = static_cast<int32_t>(magnitude);
        return true;
    }
    // The negative side reaches one further: magnitude 2147483648 is accepted here and negated in
    // 64 bits, since its positive form does not fit int32_t.
    if (magnitude > kMaxPositive + 1)
        return false;
    out = static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    return true;
}

} // namespace

bool CNumberTokenizer::Next(std::string_view& token)
{
    const size_t first = m_rest.find_first_not_of(kNumberSeparators);
    if (first == std::string_view::npos) {
        m_rest = {};
        return false;
    }
    m_rest.remove_prefix(first);
    const size_t end = m_rest.find_first_of(kNumberSeparators);
    token = m_rest.substr(0, end);
    // With no separator left, end is npos, which remove_prefix must not be given. For "1, 2" the
    // first call yields "1" and leaves ", 2"; the second yields "2" and leaves nothing.
    m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end);
    return true;
}

bool ScanUnsigned32(std::string_view token, uint32_t& out)
{
    std::string_view s = Trim(token);
    const bool negative = TakeSign(s);
    uint64_t magnitude = 0;
    if (!ParseMagnitude(s, 10, magnitude))
        return false;
    // 4294967296 passes ParseMagnitude and is refused here.
    if (magnitude > std::numeric_limits<uint32_t>::max() || (negative && magnitude != 0))
        return false;
    out = static_cast<uint32_t>(magnitude);
    return true;
}

bool ScanInteger32(std::string_view token, int32_t& out)
{
    std::string_view s = Trim(token);
    const bool negative = TakeSign(s);
    unsigned base = 10;
    // The prefix is looked for after the sign, so "-0x10" gives -16. A lone "0" stays decimal,
    // because stripping it as an octal prefix would leave no digits; "0x" alone does leave none
    // and fails.
    if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    } else if (s.size() > 1 && s[0] == '0') {
        base = 8;
        s.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    return ParseMagnitude(s, base, magnitude) && ToSigned32(negative, magnitude, out);
}

bool ScanDecimal32(std::string_view token, int32_t& out)
{
    std::string_view s = Trim(token);
    const bool negative = TakeSign(s);
    uint64_t magnitude = 0;
    return ParseMagnitude(s, 10, magnitude) && ToSigned32(negative, magnitude, out);
}

bool ScanHexByte(std::string_view token, uint8_t& out)
{
    const std::string_view s = Trim(token);
    uint64_t magnitude = 0;
    // Two hexadecimal digits give at most 255, so the cast below loses nothing.
    if (s.size() > 2 || !ParseMagnitude(s, 16, magnitude))
        return false;
    out = static_cast<uint8_t>(magnitude);
    return true;
}

bool ScanDouble(std::string_view token, double& out)
{
    std::string_view s = Trim(token);
    // from_chars takes a minus sign but no plus sign; a plus sign may not stand before another.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-')
            return false;
    }
    if (s.empty())
        return false;
    double value = 0.0;
    const char* end = s.data() + s.size();
    const std::from_chars_result result = std::from_chars(s.data(), end, value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "41,5" is caught by the end test.
    // It also accepts "inf" and "nan", which the finite test refuses.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ScanUnsigned32(const char* token, uint32_t& out)
{
    // The null test must precede the conversion, as a string_view may not be built from a null
    // pointer. The explicit string_view selects the other overload; passing token itself would
    // call this function again without end. The wrappers below follow the same pattern.
    return token != nullptr && ScanUnsigned32(std::string_view(token), out);
}

bool ScanInteger32(const char* token, int32_t& out)
{
    return token != nullptr && ScanInteger32(std::string_view(token), out);
}

bool ScanDecimal32(const char* token, int32_t& out)
{
    return token != nullptr && ScanDecimal32(std::string_view(token), out);
}

bool ScanHexByte(const char* token, uint8_t& out)
{
    return token != nullptr && ScanHexByte(std::string_view(token), out);
}

bool ScanDouble(const char* token, double& out)
{
    return token != nullptr && ScanDouble(std::string_view(token), out);
}

} // namespace KIVLib
