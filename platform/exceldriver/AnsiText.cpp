#include "platform/exceldriver/AnsiText.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace exceldriver {
namespace {

// 0x80-0x9F of Windows-1252; undefined positions keep their C1 value.
constexpr char16_t kHighPositions[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};
static_assert(std::size(kHighPositions) == 32, "one entry per byte 0x80-0x9F");

char16_t Cp1252ToUtf16(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighPositions[byte - 0x80];
    return byte;
}

// The code point of the well-formed UTF-8 sequence at text[i], and its length in n; n = 0 when
// none begins there.
char32_t DecodeAt(std::string_view text, size_t i, size_t& n)
{
    n = 0;
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        n = 1;
        return lead;
    }
    size_t length;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // no overlong forms
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - i < length || b(1) < low || b(1) > high)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if (b(k) < 0x80 || b(k) > 0xBF)
            return 0;
        cp = cp << 6 | (b(k) & 0x3F);
    }
    n = length;
    return cp;
}

void PutUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

void PutUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Upper case of the letters of Windows-1252, other characters unchanged.
char16_t Upper(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    switch (c) {
    case 0x0161:
        return 0x0160; // s caron
    case 0x0153:
        return 0x0152; // oe
    case 0x017E:
        return 0x017D; // z caron
    case 0x00FF:
        return 0x0178; // y diaeresis
    default:
        return c;
    }
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
}

// The length of the run of ASCII bytes at text[i], taken eight bytes at a time: most texts are
// nothing else.
size_t AsciiRun(std::string_view text, size_t i)
{
    const size_t start = i;
    for (uint64_t word; text.size() - i >= sizeof word; i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & 0x8080808080808080u) != 0)
            break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i - start;
}

} // namespace

bool IsAscii(std::string_view text)
{
    return AsciiRun(text, 0) == text.size();
}

std::u16string AnsiToUtf16(const std::string& text)
{
    if (IsAscii(text))
        return std::u16string(text.begin(), text.end());
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += static_cast<char16_t>(text[i++]);
            continue;
        }
        size_t n = 0;
        const char32_t cp = DecodeAt(text, i, n);
        if (n == 0) {
            out += Cp1252ToUtf16(static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            PutUtf16(out, cp);
            i += n;
        }
    }
    return out;
}

std::string Utf16ToAnsi(const std::u16string& units, bool* lossy)
{
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            if (cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
                ++i;
            } else {
                cp = 0xFFFD;
                if (lossy)
                    *lossy = true;
            }
        }
        PutUtf8(out, cp);
    }
    return out;
}

bool IsWellFormedUtf8(std::string_view text)
{
    for (size_t i = AsciiRun(text, 0), n = 0; i < text.size(); i += n + AsciiRun(text, i + n)) {
        DecodeAt(text, i, n);
        if (n == 0)
            return false;
    }
    return true;
}

// The texts of statements and cells are mostly ASCII or well-formed UTF-8 already: those are
// answered without building their UTF-16 units.
std::string WellFormedAnsi(const std::string& text)
{
    return IsWellFormedUtf8(text) ? text : Utf16ToAnsi(AnsiToUtf16(text));
}

size_t Utf16Length(std::string_view text)
{
    // As AnsiToUtf16 counts: a character beyond U+FFFF takes two units, every other character
    // and every byte outside a well-formed character one.
    size_t units = AsciiRun(text, 0);
    for (size_t i = units, n = 0; i < text.size();) {
        DecodeAt(text, i, n);
        units += n == 4 ? 2 : 1;
        i += n == 0 ? 1 : n;
        const size_t run = AsciiRun(text, i);
        units += run;
        i += run;
    }
    return units;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // No other character upper-cases into ASCII: where both texts are ASCII up to a difference,
    // they differ, and a text equals an ASCII one only as ASCII bytes.
    if (a.size() == b.size()) {
        size_t i = 0;
        for (; i < a.size() && (static_cast<unsigned char>(a[i]) | static_cast<unsigned char>(b[i])) < 0x80; ++i) {
            if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
                return false;
        }
        if (i == a.size())
            return true;
    }
    if (IsAscii(a) || IsAscii(b))
        return false;
    const std::u16string ua = AnsiToUtf16(std::string(a));
    const std::u16string ub = AnsiToUtf16(std::string(b));
    if (ua.size() != ub.size())
        return false;
    for (size_t i = 0; i < ua.size(); ++i) {
        if (Upper(ua[i]) != Upper(ub[i]))
            return false;
    }
    return true;
}

} // namespace exceldriver
