// Range-checked scanning of number tokens, as the C locale reads them, and the tokenizer that
// the array values use to split their texts.
#pragma once

#include <cstdint>
#include <string_view>

namespace KIVLib {

// The separators between the items of an array text: blank, comma, tab and line feed.
inline constexpr const char kNumberSeparators[] = " ,\t\n";

// Splits a text into tokens at kNumberSeparators; runs of separators, and separators at either
// end, give no empty tokens. The tokens point into the text, which must outlive them.
class CNumberTokenizer
{
public:
    explicit CNumberTokenizer(std::string_view text) : m_rest(text) {}

    // The next token; false, token untouched, when none is left.
    bool Next(std::string_view& token);

private:
    std::string_view m_rest;
};

// Each scanner reads one whole token: white space around the number is skipped (as formatted
// input skips it), and any other character before or after the number makes the scan fail
// ("12abc" and "41,5" are refused, not read as 12 and 41). A number outside the result's range
// fails too. On failure the result is false and out is left untouched. A null token fails.

// Like "%u": an optional sign and decimal digits, 0 to 4294967295. A minus sign is accepted
// only before a zero value ("-0"): a negative number is out of range and does not wrap.
bool ScanUnsigned32(std::string_view token, uint32_t& out);
bool ScanUnsigned32(const char* token, uint32_t& out);

// Like "%i": an optional sign, then "0x" or "0X" and hexadecimal digits, or a leading 0 and
// octal digits ("010" is 8; "08" is refused), or decimal digits; -2147483648 to 2147483647.
bool ScanInteger32(std::string_view token, int32_t& out);
bool ScanInteger32(const char* token, int32_t& out);

// Like "%d": an optional sign and decimal digits (a leading 0 is no octal prefix);
// -2147483648 to 2147483647.
bool ScanDecimal32(std::string_view token, int32_t& out);
bool ScanDecimal32(const char* token, int32_t& out);

// One byte in hexadecimal, as "%2X" writes it: one or two hexadecimal digits of either case, no
// sign and no "0x" prefix ("A", "0a", "FF").
bool ScanHexByte(std::string_view token, uint8_t& out);
bool ScanHexByte(const char* token, uint8_t& out);

// Like "%lf" in decimal form: an optional sign, digits with an optional "." and an optional
// exponent ("41.5", "-.5", "1e3"). NaN, infinity, hexadecimal floats and numbers whose
// magnitude a double cannot hold (too large, or so small that it would read as zero) are
// refused.
bool ScanDouble(std::string_view token, double& out);
bool ScanDouble(const char* token, double& out);

} // namespace KIVLib
