// Windows-1252 and UTF-8 conversions to and from UTF-16.
#include "platform/win32/CodePages.h"

#include <iterator>

namespace {

constexpr UINT kCodePage1252 = 1252;

// Windows-1252 byte -> UTF-16, row = high nibble, column = low nibble. The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, as the Windows table does.
// clang-format off
constexpr char16_t kWindows1252[] = {
//      x0      x1      x2      x3      x4      x5      x6      x7      x8      x9      xA      xB      xC      xD      xE      xF
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F, // 0x
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, 0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F, // 1x
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, // 2x
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, // 3x
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, // 4x
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, // 5x
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, // 6x
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F, // 7x
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 8x
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 9x
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // Ax
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // Bx
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // Cx
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // Dx
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // Ex
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // Fx
};
// clang-format on
static_assert(std::size(kWindows1252) == 256, "one entry per byte");

constexpr char16_t kReplacement = 0xFFFD;

// Collects converted units: counts them when dst is null, else writes them and notes overflow.
template <typename Unit>
class Sink
{
public:
    Sink(Unit* dst, int capacity) : m_dst(dst), m_capacity(capacity) {}

    void Put(Unit u)
    {
        if (m_dst != nullptr) {
            if (m_count >= m_capacity) {
                m_overflow = true;
                return;
            }
            m_dst[m_count] = u;
        } else if (m_count == kMaxCount) {
            m_overflow = true; // the result would not fit an int
            return;
        }
        ++m_count;
    }

    // The function result: the count, or 0 when the output did not fit.
    int Result() const { return m_overflow ? 0 : m_count; }

private:
    static constexpr int kMaxCount = 0x7FFFFFFF;
    Unit* m_dst;
    int m_capacity;
    int m_count = 0;
    bool m_overflow = false;
};

// Checks the arguments both conversions share and resolves a -1 source length.
// Returns false when the call must fail.
template <typename In, typename Out>
bool CheckArguments(UINT codePage, DWORD flags, const In* src, int& srcLength, const Out* dst, int dstCapacity)
{
    if (codePage != CP_UTF8 && codePage != kCodePage1252)
        return false;
    if (flags != 0 || src == nullptr || srcLength == 0 || srcLength < -1 || dstCapacity < 0)
        return false;
    if (dst == nullptr && dstCapacity != 0)
        return false;
    if (srcLength == -1) {
        size_t n = 0;
        while (src[n] != 0) {
            if (n >= 0x7FFFFFFE)
                return false;
            ++n;
        }
        srcLength = static_cast<int>(n) + 1; // the terminating zero is converted too
    }
    return true;
}

void PutCodePoint(Sink<char16_t>& out, uint32_t cp)
{
    if (cp < 0x10000) {
        out.Put(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.Put(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.Put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// Decodes UTF-8; every maximal subpart of an ill-formed sequence becomes one U+FFFD.
void DecodeUtf8(const uint8_t* s, int n, Sink<char16_t>& out)
{
    int i = 0;
    while (i < n) {
        const uint8_t lead = s[i];
        if (lead < 0x80) {
            out.Put(lead);
            ++i;
            continue;
        }
        int need;
        uint32_t cp;
        uint8_t lo = 0x80, hi = 0xBF; // allowed range of the next byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            cp = lead & 0x0Fu;
            if (lead == 0xE0)
                lo = 0xA0; // no overlong forms
            if (lead == 0xED)
                hi = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            cp = lead & 0x07u;
            if (lead == 0xF0)
                lo = 0x90; // no overlong forms
            if (lead == 0xF4)
                hi = 0x8F; // nothing above U+10FFFF
        } else {           // continuation byte, C0/C1 (always overlong) or F5..FF
            out.Put(kReplacement);
            ++i;
            continue;
        }
        int j = i + 1;
        int got = 0;
        while (got < need && j < n && s[j] >= lo && s[j] <= hi) {
            cp = (cp << 6) | (s[j] & 0x3Fu);
            ++j;
            ++got;
            lo = 0x80;
            hi = 0xBF;
        }
        if (got == need)
            PutCodePoint(out, cp);
        else
            out.Put(kReplacement);
        i = j;
    }
}

void EncodeUtf8(const char16_t* s, int n, Sink<char>& out)
{
    for (int i = 0; i < n; ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            if (cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
                ++i;
            } else {
                cp = kReplacement; // a lone surrogate
            }
        }
        if (cp < 0x80) {
            out.Put(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.Put(static_cast<char>(0xC0 | (cp >> 6)));
            out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.Put(static_cast<char>(0xE0 | (cp >> 12)));
            out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.Put(static_cast<char>(0xF0 | (cp >> 18)));
            out.Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

// The Windows-1252 byte of a UTF-16 unit; false when the code page lacks it.
bool ToWindows1252(char16_t u, char& out)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = static_cast<char>(u);
        return true;
    }
    for (int b = 0x80; b < 0xA0; ++b) {
        if (kWindows1252[b] == u) {
            out = static_cast<char>(b);
            return true;
        }
    }
    return false;
}

// The code page that codePage names: CP_ACP is the system's, UTF-8.
UINT Resolve(UINT codePage)
{
    return codePage == CP_ACP ? GetACP() : codePage;
}

} // namespace

UINT GetACP()
{
    return CP_UTF8;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int cbMultiByte, LPWSTR dst, int cchWideChar)
{
    codePage = Resolve(codePage);
    if (!CheckArguments(codePage, flags, src, cbMultiByte, dst, cchWideChar))
        return 0;
    Sink<char16_t> out(cchWideChar == 0 ? nullptr : dst, cchWideChar);
    const auto* bytes = reinterpret_cast<const uint8_t*>(src);
    if (codePage == CP_UTF8) {
        DecodeUtf8(bytes, cbMultiByte, out);
    } else {
        for (int i = 0; i < cbMultiByte; ++i)
            out.Put(kWindows1252[bytes[i]]);
    }
    return out.Result();
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int cchWideChar, LPSTR dst, int cbMultiByte,
                        LPCCH defaultChar, LPBOOL usedDefaultChar)
{
    codePage = Resolve(codePage);
    if (!CheckArguments(codePage, flags, src, cchWideChar, dst, cbMultiByte))
        return 0;
    if (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr))
        return 0;
    Sink<char> out(cbMultiByte == 0 ? nullptr : dst, cbMultiByte);
    if (codePage == CP_UTF8) {
        EncodeUtf8(src, cchWideChar, out);
        return out.Result();
    }
    const char fallback = defaultChar != nullptr ? *defaultChar : '?';
    bool used = false;
    for (int i = 0; i < cchWideChar; ++i) {
        char b;
        if (!ToWindows1252(src[i], b)) {
            b = fallback;
            used = true;
        }
        out.Put(b);
    }
    if (usedDefaultChar != nullptr)
        *usedDefaultChar = used ? TRUE : FALSE;
    return out.Result();
}
