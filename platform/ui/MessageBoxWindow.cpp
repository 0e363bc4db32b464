#include "platform/ui/MessageBoxWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "platform/ui/WindowText.h"

namespace {

constexpr WORD kTextId = 0xFFFF;

// Pixels of the box's layout.
constexpr int kMargin = 12;
constexpr int kTextWidest = 420;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

struct ButtonName
{
    int id;
    const char* text;
};

constexpr ButtonName kButtonNames[] = {
    {IDOK, "OK"},   {IDCANCEL, "Cancel"}, {IDABORT, "Abort"},        {IDRETRY, "Retry"},       {IDIGNORE, "Ignore"},
    {IDYES, "Yes"}, {IDNO, "No"},         {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"},
};

// The buttons of each MB_* button code, in their order on the box.
std::vector<int> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {IDOK};
    }
}

const char* ButtonText(int id)
{
    for (const ButtonName& name : kButtonNames) {
        if (name.id == id)
            return name.text;
    }
    return "";
}

struct Box
{
    UINT type;
    std::vector<int> buttons;
};

SIZE MeasureText(HWND control, const std::string& text)
{
    HDC dc = GetDC(control);
    RECT rect{0, 0, kTextWidest, 0};
    if (dc != nullptr) {
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
    }
    return SIZE{rect.right - rect.left, std::max<LONG>(rect.bottom - rect.top, 13)};
}

// Sizes the text to what it needs, the buttons below it at the right, the box around them, and
// centres the box on its owner or the screen.
void Layout(HWND dialog, const Box& box)
{
    HWND textControl = GetDlgItem(dialog, kTextId);
    const std::string text = WindowSystem::WindowText(textControl);
    const SIZE textSize = MeasureText(textControl, text);
    const int count = static_cast<int>(box.buttons.size());
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int clientWidth = std::max<int>(textSize.cx, buttonsWidth) + 2 * kMargin;
    const int buttonsTop = kMargin + textSize.cy + kMargin;
    const int clientHeight = buttonsTop + kButtonHeight + kMargin;
    SetWindowPos(textControl, nullptr, kMargin, kMargin, textSize.cx, textSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    int left = clientWidth - kMargin - buttonsWidth;
    for (int id : box.buttons) {
        SetWindowPos(GetDlgItem(dialog, id), nullptr, left, buttonsTop, kButtonWidth, kButtonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        left += kButtonWidth + kButtonGap;
    }
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner != nullptr)
        GetWindowRect(owner, &around);
    const int x = std::max<int>(0, around.left + (around.right - around.left - width) / 2);
    const int y = std::max<int>(0, around.top + (around.bottom - around.top - height) / 2);
    SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const Box& box = *reinterpret_cast<const Box*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        Layout(dialog, box);
        const int answer = MessageBoxDefaultAnswer(box.type);
        SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(answer), 0);
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, answer)), TRUE);
        return FALSE;
    }
    case WM_COMMAND: {
        const Box* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(dialog, DWLP_USER));
        const int id = LOWORD(wParam);
        if (box == nullptr)
            return FALSE;
        if (std::find(box->buttons.begin(), box->buttons.end(), id) != box->buttons.end())
            EndDialog(dialog, id);
        else if (id == IDCANCEL && box->buttons.size() == 1 && box->buttons[0] == IDOK)
            EndDialog(dialog, IDOK);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

int ShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    Box box{type, ButtonsOf(type)};
    const int defaultAnswer = MessageBoxDefaultAnswer(type);
    std::vector<DLGITEMTEMPLATE> items;
    items.push_back(DLGITEMTEMPLATE{text == nullptr ? "" : text, kTextId, "Static", WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                    0, 0, 1, 1});
    for (int id : box.buttons) {
        const DWORD kind = id == defaultAnswer ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        items.push_back(DLGITEMTEMPLATE{ButtonText(id), static_cast<WORD>(id), "Button", WS_VISIBLE | WS_TABSTOP | kind,
                                        0, 0, 1, 1});
    }
    DLGTEMPLATE dialog{0, 0, 1, 1, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT};
    dialog.caption = caption == nullptr ? "Error" : caption;
    dialog.pointSize = 8;
    dialog.typeface = "MS Shell Dlg";
    dialog.items = items.data();
    dialog.cdit = static_cast<WORD>(items.size());
    const INT_PTR answer = DialogBoxIndirectParamA(nullptr, &dialog, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    if (answer <= 0)
        return 0;
    // A box ended without a button of its own (no input can come) answers its default.
    const int id = static_cast<int>(answer);
    return std::find(box.buttons.begin(), box.buttons.end(), id) != box.buttons.end() ? id : defaultAnswer;
}
