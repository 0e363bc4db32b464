#include <algorithm>
#include <cstring>

#include "platform/ui/Display.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

// The predefined classes of the binary template format, by number.
struct ClassOrdinal
{
    WORD ordinal;
    LPCSTR name;
};

constexpr ClassOrdinal kClassOrdinals[] = {
    {0x0080, "Button"},  {0x0081, "Edit"},      {0x0082, "Static"},
    {0x0083, "ListBox"}, {0x0084, "ScrollBar"}, {0x0085, "ComboBox"},
};

LPCSTR ClassName(const DLGITEMCLASS& windowClass)
{
    if (windowClass.name != nullptr)
        return windowClass.name;
    for (const ClassOrdinal& each : kClassOrdinals) {
        if (each.ordinal == windowClass.ordinal)
            return each.name;
    }
    return nullptr;
}

int Scaled(int units, int pointSize)
{
    return (units * pointSize + Theme::DialogFontPoints / 2) / Theme::DialogFontPoints;
}

RECT ToPixels(int x, int y, int cx, int cy, int baseX, int baseY)
{
    const LONG left = x * baseX / 4;
    const LONG top = y * baseY / 8;
    return RECT{left, top, left + cx * baseX / 4, top + cy * baseY / 8};
}

HFONT MakeFont(const DLGTEMPLATE& dialog)
{
    if ((dialog.style & DS_SETFONT) == 0 || dialog.typeface == nullptr)
        return nullptr;
    LOGFONTA font{};
    font.lfHeight = -((static_cast<LONG>(dialog.pointSize) * 96 + 36) / 72);
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, dialog.typeface, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

struct DialogSetup
{
    HFONT font = nullptr;
    int baseX = Theme::DialogBaseUnitX;
    int baseY = Theme::DialogBaseUnitY;
};

// Marks a new window as a dialog with its font and units, and sets its procedure.
void SetUp(HWND window, const DialogSetup& setup, DLGPROC proc)
{
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        found->dialog.isDialog = true;
        found->dialog.font = setup.font;
        found->dialog.baseX = setup.baseX;
        found->dialog.baseY = setup.baseY;
    }
    SetWindowLongPtrA(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
}

// The dialog's rectangle, as CreateWindowExA takes it.
RECT DialogRect(const DLGTEMPLATE& dialog, DWORD style, DWORD exStyle, HWND parent, const DialogSetup& setup)
{
    RECT rect = ToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy, setup.baseX, setup.baseY);
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    if ((style & WS_CHILD) != 0)
        return rect;
    if ((dialog.style & DS_CENTER) != 0) {
        const SIZE screen = CurrentDisplay().ScreenSize();
        const LONG width = rect.right - rect.left;
        const LONG height = rect.bottom - rect.top;
        const LONG left = std::max<LONG>(0, (screen.cx - width) / 2);
        const LONG top = std::max<LONG>(0, (screen.cy - height) / 2);
        return RECT{left, top, left + width, top + height};
    }
    if ((dialog.style & DS_ABSALIGN) == 0 && parent != nullptr) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&rect, origin.x, origin.y);
    }
    return rect;
}

// Sets the focus as the dialog manager does for a control entered from the keyboard.
void FocusFirst(HWND control)
{
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(control, 0x00B1 /* EM_SETSEL */, 0, -1);
    SetFocus(control);
}

bool Ended(HWND dialog, INT_PTR& result)
{
    Lock lock = LockTable();
    const Window* found = FindLocked(dialog);
    if (found == nullptr)
        return true;
    result = found->dialog.result;
    return found->dialog.ended;
}

} // namespace

namespace WindowSystem {

void RegisterDialogClass()
{
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
    wc.lpszClassName = WC_DIALOG;
    RegisterSystemClass(wc);
}

} // namespace WindowSystem

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND parent, DLGPROC proc, LPARAM param)
{
    if (dialog == nullptr || (dialog->cdit > 0 && dialog->items == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD style = dialog->style;
    DWORD exStyle = dialog->dwExtendedStyle;
    if ((style & DS_MODALFRAME) != 0)
        exStyle |= WS_EX_DLGMODALFRAME;
    if ((style & DS_CONTROL) != 0) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    DialogSetup setup;
    setup.font = MakeFont(*dialog);
    if (setup.font != nullptr) {
        setup.baseX = Scaled(Theme::DialogBaseUnitX, dialog->pointSize);
        setup.baseY = Scaled(Theme::DialogBaseUnitY, dialog->pointSize);
    }
    const RECT rect = DialogRect(*dialog, style, exStyle, parent, setup);
    HWND window = CreateWindowExA(exStyle, dialog->windowClass != nullptr ? dialog->windowClass : WC_DIALOG,
                                  dialog->caption, style & ~WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent, nullptr, instance, nullptr);
    if (window == nullptr) {
        if (setup.font != nullptr)
            DeleteObject(setup.font);
        return nullptr;
    }
    SetUp(window, setup, proc);
    if (setup.font != nullptr)
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(setup.font), FALSE);

    for (WORD i = 0; i < dialog->cdit && IsWindow(window); ++i) {
        const DLGITEMTEMPLATE& item = dialog->items[i];
        const RECT place = ToPixels(item.x, item.y, item.cx, item.cy, setup.baseX, setup.baseY);
        HWND control = CreateWindowExA(item.dwExtendedStyle | WS_EX_NOPARENTNOTIFY, ClassName(item.windowClass),
                                       item.title, item.style | WS_CHILD, place.left, place.top,
                                       place.right - place.left, place.bottom - place.top, window,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        if (control == nullptr) {
            if ((dialog->style & DS_NOFAILCREATE) != 0)
                continue;
            DestroyWindow(window);
            return nullptr;
        }
        if (setup.font != nullptr)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(setup.font), FALSE);
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            Lock lock = LockTable();
            Window* found = FindLocked(window);
            if (found != nullptr && found->dialog.defaultId == 0)
                found->dialog.defaultId = item.id;
        }
    }
    if (!IsWindow(window))
        return nullptr;

    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    if (SendMessageA(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first != nullptr &&
        IsWindow(first) && IsChild(window, first))
        FocusFirst(first);
    if (IsWindow(window) && (dialog->style & WS_VISIBLE) != 0)
        ShowWindow(window, SW_SHOWNORMAL);
    return IsWindow(window) ? window : nullptr;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    LPCDLGTEMPLATEA dialog = FindDialogTemplate(instance, templateName);
    if (dialog == nullptr)
        return nullptr;
    return CreateDialogIndirectParamA(instance, dialog, parent, proc, param);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND owner, DLGPROC proc, LPARAM param)
{
    if (owner != nullptr) {
        owner = GetAncestor(owner, GA_ROOT);
        if (owner == nullptr)
            return -1;
    }
    HWND window = CreateDialogIndirectParamA(instance, dialog, owner, proc, param);
    if (window == nullptr)
        return -1;
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found != nullptr) {
            found->dialog.modal = true;
            if (disableOwner)
                found->dialog.disabledOwner = owner;
        }
    }
    if (disableOwner)
        EnableWindow(owner, FALSE);
    INT_PTR result = -1;
    if (!Ended(window, result))
        ShowWindow(window, SW_SHOWNORMAL);
    bool cancelled = false;
    while (!Ended(window, result)) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                EndDialog(window, IDCANCEL);
                break;
            }
            if (!IsDialogMessageA(window, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        if (CurrentDisplay().WaitForInput() || PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            continue;
        // No input can come: cancel as Escape would, then for good.
        if (!cancelled) {
            cancelled = true;
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0 /* BN_CLICKED */),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
        } else {
            EndDialog(window, IDCANCEL);
        }
    }
    const bool alive = Ended(window, result) && IsWindow(window);
    if (disableOwner && IsWindow(owner) && !IsWindowEnabled(owner))
        EnableWindow(owner, TRUE);
    if (alive)
        DestroyWindow(window);
    else
        result = -1;
    return result;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    LPCDLGTEMPLATEA dialog = FindDialogTemplate(instance, templateName);
    if (dialog == nullptr)
        return -1;
    return DialogBoxIndirectParamA(instance, dialog, owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    HWND owner = nullptr;
    bool modal;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(dialog);
        if (found == nullptr || !found->dialog.isDialog)
            return FALSE;
        found->dialog.ended = true;
        found->dialog.result = result;
        modal = found->dialog.modal;
        std::swap(owner, found->dialog.disabledOwner);
    }
    if (!modal)
        return TRUE;
    if (owner != nullptr && IsWindow(owner))
        EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(dialog);
    if (found == nullptr || rect == nullptr || !found->dialog.isDialog)
        return FALSE;
    const int baseX = found->dialog.baseX;
    const int baseY = found->dialog.baseY;
    *rect = RECT{rect->left * baseX / 4, rect->top * baseY / 8, rect->right * baseX / 4, rect->bottom * baseY / 8};
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    return MAKELONG(Theme::DialogBaseUnitX, Theme::DialogBaseUnitY);
}
