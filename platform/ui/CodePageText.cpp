#include "platform/ui/CodePageText.h"

#include <cstring>

#include "platform/win32/CodePages.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The one character that count bytes convert to, or 0 when they convert to more or fewer.
char32_t SingleCharacter(const char* text, int count)
{
    WCHAR units[4];
    const int n = MultiByteToWideChar(CP_ACP, 0, text, count, units, 4);
    if (n == 1 && !(units[0] >= 0xD800 && units[0] <= 0xDFFF))
        return units[0] == 0 ? kReplacement : units[0];
    if (n == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
        return 0x10000 + ((char32_t(units[0]) - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
    return 0;
}

} // namespace

WindowTextUtf8 WindowTextToUtf8(const char* text, int length)
{
    WindowTextUtf8 result;
    if (text == nullptr)
        length = 0;
    else if (length < 0)
        length = static_cast<int>(strlen(text));
    result.offsets.reserve(static_cast<size_t>(length) + 1);

    std::u16string wide;
    if (length > 0) {
        wide.resize(static_cast<size_t>(length));
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), length)));
    }
    if (static_cast<int>(wide.size()) == length) {
        // No character of the code page takes fewer units than bytes, so as many units as bytes
        // means one byte per character.
        for (int i = 0; i < length; ++i) {
            result.offsets.push_back(static_cast<int>(result.utf8.size()));
            AppendUtf8(result.utf8, wide[i]);
        }
    } else {
        // Character by character: the longest run of up to four bytes that converts to one
        // character is one (an ill-formed run converts to one U+FFFD, as a whole text would).
        for (int i = 0; i < length;) {
            int size = 1;
            char32_t c = SingleCharacter(text + i, 1);
            for (int k = 2; k <= 4 && i + k <= length; ++k) {
                const char32_t longer = SingleCharacter(text + i, k);
                if (longer == 0)
                    break;
                size = k;
                c = longer;
            }
            for (int b = 0; b < size; ++b)
                result.offsets.push_back(static_cast<int>(result.utf8.size()));
            AppendUtf8(result.utf8, c == 0 ? kReplacement : c);
            i += size;
        }
    }
    result.offsets.push_back(static_cast<int>(result.utf8.size()));
    return result;
}
