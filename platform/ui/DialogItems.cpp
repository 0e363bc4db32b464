/*
 * Lets code work on a dialog's controls by id instead of by handle. GetDlgItem turns dialog and id
 * into a handle under the window table's lock, and the other functions build on it, reading or
 * setting text or sending button messages once that lock is gone. The integer functions go through
 * the control's text, so a number is parsed or formatted on each call. When the id is not found
 * they touch no control and answer 0 or FALSE, except CheckRadioButton, which passes over gaps.
 */
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/WindowText.h"

using namespace WindowSystem;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The decimal number of a text: blanks around it, a '-' when allowed, at least one digit.
bool ParseInteger(const std::string& text, bool isSigned, long long& value)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && text[at] == '-' && isSigned) {
        negative = true;
        ++at;
    }
    const size_t digits = at;
    unsigned long long magnitude = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        magnitude = magnitude * 10 + static_cast<unsigned>(text[at] - '0');
        // The cap is checked after each digit, so the multiplication starts from at most
        // 4294967295 and cannot overflow 64 bits, however long the text is.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        ++at;
    }
    if (at == digits)
        return false;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at != text.size())
        return false;
    if (isSigned) {
        // A negative number may reach 2147483648, one more than a positive one: "-2147483648"
        // passes, "2147483648" fails when signed.
        const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
        if (static_cast<long long>(magnitude) > limit)
            return false;
        value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    } else {
        value = static_cast<long long>(magnitude);
    }
    return true;
}

} // namespace

HWND GetDlgItem(HWND dialog, int id)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(dialog);
    if (found == nullptr)
        return nullptr;
    // Only direct children are searched, and the first in child order wins when ids repeat.
    for (HWND each : found->children) {
        const Window* child = FindLocked(each);
        if (child != nullptr && static_cast<int>(child->id) == id)
            return each;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size)
{
    if (text != nullptr && size > 0)
        text[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    return static_cast<UINT>(GetWindowTextA(control, text, size));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control == nullptr ? FALSE : SetWindowTextA(control, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated != nullptr)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    long long value = 0;
    if (!ParseInteger(WindowText(control), isSigned != FALSE, value))
        return 0;
    // The flag is what tells a real 0 from a failure.
    if (translated != nullptr)
        *translated = TRUE;
    // A negative number comes back as its 32-bit pattern: "-5" gives 4294967291, which is -5 again
    // as an int.
    return static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control == nullptr ? 0 : SendMessageA(control, message, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return FALSE;
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // An id with no control is skipped, and a check outside first to last clears the whole range.
    for (int id = first; id <= last; ++id) {
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
