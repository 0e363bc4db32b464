/*
 * Turns a GUID into its braced text and back, by way of 16 bytes in the order the text shows them.
 * Data1 to Data3 are split and joined by shifts, so the result does not depend on the machine's
 * byte order. Writing and reading share one rule for where the dashes stand.
 */
#include "platform/com/Guid.h"

#include <cstddef>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes of the GUID in text order: Data1, Data2 and Data3 as numbers, then Data4.
void ToTextOrder(const GUID& guid, uint8_t bytes[16])
{
    // Highest byte first: Data1 0x0000010E gives 00, 00, 01, 0E.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(guid.Data1 >> (24 - 8 * i));
    bytes[4] = static_cast<uint8_t>(guid.Data2 >> 8);
    bytes[5] = static_cast<uint8_t>(guid.Data2);
    bytes[6] = static_cast<uint8_t>(guid.Data3 >> 8);
    bytes[7] = static_cast<uint8_t>(guid.Data3);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.Data4[i];
}

// Where the dashes stand in the text form.
bool IsDashPosition(int index)
{
    // Counted from the opening brace at 0: eight digits fill 1 to 8, so the first dash is at 9;
    // four digits later comes the next, at 14.
    return index == 9 || index == 14 || index == 19 || index == 24;
}

} // namespace

int StringFromGUID2(REFGUID guid, LPSTR text, int cchMax)
{
    // This one check covers every write below: 2 braces, 32 digits, 4 dashes and the zero make 39.
    if (text == nullptr || cchMax < GUID_STRING_LENGTH + 1)
        return 0;
    uint8_t bytes[16];
    ToTextOrder(guid, bytes);
    int out = 0;
    text[out++] = '{';
    for (int i = 0; i < 16; ++i) {
        if (IsDashPosition(out))
            text[out++] = '-';
        text[out++] = kHexDigits[bytes[i] >> 4];
        text[out++] = kHexDigits[bytes[i] & 0xF];
    }
    text[out++] = '}';
    text[out++] = '\0';
    return out;
}

HRESULT CLSIDFromString(LPCSTR text, LPCLSID clsid)
{
    if (text == nullptr || clsid == nullptr)
        return E_INVALIDARG;
    if (text[0] != '{')
        return CO_E_CLASSSTRING;
    uint8_t bytes[16];
    int index = 1;
    for (int i = 0; i < 16; ++i) {
        if (IsDashPosition(index)) {
            if (text[index] != '-')
                return CO_E_CLASSSTRING;
            ++index;
        }
        // A zero byte fails HexValue, so the reading never passes the end of the text.
        const int high = HexValue(text[index]);
        if (high < 0)
            return CO_E_CLASSSTRING;
        const int low = HexValue(text[index + 1]);
        if (low < 0)
            return CO_E_CLASSSTRING;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
        index += 2;
    }
    // The character after the brace is read only when the brace is there, so a shorter text is not
    // read past its end.
    if (text[index] != '}' || text[index + 1] != '\0')
        return CO_E_CLASSSTRING;
    GUID guid;
    // Cast before shifting: a byte of 0x80 or more shifted by 24 would not fit a signed int.
    guid.Data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                 static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    guid.Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    *clsid = guid;
    return S_OK;
}
