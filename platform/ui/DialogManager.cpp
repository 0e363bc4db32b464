/*
 * Turns key presses in a dialog into focus moves and button presses. IsDialogMessageA is the
 * entry: it asks the window that got the key, through WM_GETDLGCODE, what input it wants for
 * itself, and HandleKey then navigates or leaves the message to normal dispatch. Tab and arrow
 * moves pick a target with GetNextDlgTabItem or GetNextDlgGroupItem and end in FocusDialogControl,
 * which also keeps the default button's look right. Lists of controls are copied under the table
 * lock and used after its release, since sending messages runs window procedures.
 */
#include <algorithm>
#include <vector>

#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

constexpr UINT kEmSetSel = 0x00B1; // EM_SETSEL of the edit control

// A copy of what navigation needs from a window, taken under the lock; the window may change or be
// destroyed afterwards.
struct Control
{
    HWND handle;
    DWORD style;
    bool usable; // WS_VISIBLE and not WS_DISABLED: the dialog itself may still be hidden
};

bool Usable(DWORD style)
{
    return (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The dialog's controls in navigation order: children in z-order, the children of a visible,
// enabled WS_EX_CONTROLPARENT child in its place instead of itself.
void ControlsLocked(const Window& parent, std::vector<Control>& out)
{
    for (HWND each : parent.children) {
        const Window* child = FindLocked(each);
        if (child == nullptr)
            continue;
        const bool usable = Usable(child->style);
        // A hidden, disabled or childless container is listed as itself, so Tab cannot reach the
        // controls inside a hidden page.
        if ((child->exStyle & WS_EX_CONTROLPARENT) != 0 && usable && !child->children.empty())
            ControlsLocked(*child, out);
        else
            out.push_back(Control{each, child->style, usable});
    }
}

std::vector<Control> ControlsOf(HWND dialog)
{
    std::vector<Control> controls;
    Lock lock = LockTable();
    if (const Window* found = FindLocked(dialog))
        ControlsLocked(*found, controls);
    return controls;
}

LRESULT CodeOf(HWND control, const MSG* msg = nullptr)
{
    return control == nullptr
               ? 0
               : SendMessageA(control, WM_GETDLGCODE, msg == nullptr ? 0 : msg->wParam, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(LRESULT code)
{
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

WORD DefaultId(HWND dialog)
{
    const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // The high word tells whether the dialog has a default at all; 0 from here means none, and the
    // caller chooses what to do then.
    return HIWORD(static_cast<DWORD_PTR>(answer)) == DC_HASDEFID ? LOWORD(static_cast<DWORD_PTR>(answer)) : 0;
}

// In a radio group, Tab enters at the checked button.
HWND CheckedRadioOfGroup(HWND dialog, HWND radio)
{
    if ((CodeOf(radio) & DLGC_RADIOBUTTON) == 0 || SendMessageA(radio, BM_GETCHECK, 0, 0) != 0)
        return radio;
    HWND each = radio;
    do {
        each = GetNextDlgGroupItem(dialog, each, FALSE);
        if ((CodeOf(each) & DLGC_RADIOBUTTON) != 0 && SendMessageA(each, BM_GETCHECK, 0, 0) != 0)
            return each;
    } while (each != nullptr && each != radio);
    return radio;
}

// Presses a button of the dialog from the keyboard: WM_COMMAND BN_CLICKED, or a beep when the
// button is there but disabled.
void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    // The command goes out even when no such button exists, with a null handle, so Escape sends
    // IDCANCEL in a dialog without a Cancel button.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// True means the key is used up, even when nothing moved; false leaves it to normal dispatch.
bool HandleKey(HWND dialog, const MSG& msg, LRESULT code)
{
    const int key = static_cast<int>(msg.wParam);
    switch (key) {
    case VK_TAB: {
        if ((code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) != 0)
            return false;
        const bool back = GetKeyState(VK_SHIFT) < 0;
        const HWND focus = GetFocus();
        HWND next = GetNextDlgTabItem(dialog, focus, back ? TRUE : FALSE);
        HWND target = next != nullptr ? CheckedRadioOfGroup(dialog, next) : nullptr;
        // Backwards from a group's checked radio button that is not the group's tab stop, the
        // stop before is that of its own group: pass over it.
        if (back && target == focus && next != focus) {
            // With A the tab stop and B checked and focused, Shift+Tab finds A, which leads back
            // to B; the second search therefore starts from A.
            next = GetNextDlgTabItem(dialog, next, TRUE);
            target = next != nullptr ? CheckedRadioOfGroup(dialog, next) : nullptr;
        }
        if (target != nullptr)
            FocusDialogControl(dialog, target);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) != 0)
            return false;
        const HWND focus = GetFocus();
        if (focus == nullptr)
            return true;
        HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
        if (next == nullptr || next == focus)
            return true;
        // The focus moves before the click. Only auto radio buttons are clicked; other controls of
        // the group just take the focus.
        FocusDialogControl(dialog, next);
        const LRESULT nextCode = CodeOf(next);
        if ((nextCode & DLGC_RADIOBUTTON) != 0 &&
            (GetWindowLongPtrA(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageA(next, BM_CLICK, 0, 0);
        return true;
    }
    case VK_RETURN: {
        if ((code & DLGC_WANTMESSAGE) != 0)
            return false;
        const HWND focus = GetFocus();
        // FocusDialogControl gives a focused push button the default look, so Enter presses that
        // one rather than the dialog's own default.
        if ((code & DLGC_DEFPUSHBUTTON) != 0 && focus != nullptr) {
            PressButton(dialog, GetDlgCtrlID(focus));
        } else {
            const WORD id = DefaultId(dialog);
            PressButton(dialog, id != 0 ? id : IDOK);
        }
        return true;
    }
    case VK_ESCAPE:
        if ((code & DLGC_WANTMESSAGE) != 0)
            return false;
        PressButton(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool IsOfDialog(HWND dialog, HWND window)
{
    return window == dialog || IsChild(dialog, window);
}

} // namespace

namespace WindowSystem {

void FocusDialogControl(HWND dialog, HWND control)
{
    // Read before the focus moves, as the button that loses it may have to give up its default
    // look below.
    const HWND old = GetFocus();
    if ((CodeOf(control) & DLGC_HASSETSEL) != 0)
        SendMessageA(control, kEmSetSel, 0, -1);
    SetFocus(control);
    // Focusing the control that already has the focus selects its text again but leaves the button
    // looks alone.
    if (old == control)
        return;
    // Read after the focus moved: focusing a control of an inactive dialog activates it, which
    // may have focused (and drawn as the default) another control first.
    const LRESULT code = CodeOf(control);
    const WORD defaultId = DefaultId(dialog);
    HWND defaultButton = defaultId != 0 ? GetDlgItem(dialog, defaultId) : nullptr;
    if (IsPushButton(code)) {
        // The focused push button is the one drawn as the default.
        if (defaultButton != nullptr && defaultButton != control)
            SendMessageA(defaultButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        // Another button may still show the default look without being the one DM_GETDEFID names,
        // so every listed control is asked.
        for (const Control& each : ControlsOf(dialog)) {
            if (each.handle != control && (CodeOf(each.handle) & DLGC_DEFPUSHBUTTON) != 0)
                SendMessageA(each.handle, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        if ((code & DLGC_UNDEFPUSHBUTTON) != 0)
            SendMessageA(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else {
        // The button left behind loses the look unless it is the dialog's default; old may belong
        // to another window, which must not be restyled.
        if (old != nullptr && old != defaultButton && IsOfDialog(dialog, old) &&
            (CodeOf(old) & DLGC_DEFPUSHBUTTON) != 0)
            SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (defaultButton != nullptr && (CodeOf(defaultButton) & DLGC_UNDEFPUSHBUTTON) != 0)
            SendMessageA(defaultButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

} // namespace WindowSystem

// TRUE means the message is finished with, dispatched here or used as a key, so the caller must
// not dispatch it again. A used key skips TranslateMessage and so produces no WM_CHAR.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    if (msg == nullptr || msg->hwnd == nullptr || !IsWindow(dialog) || !IsOfDialog(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const LRESULT code = CodeOf(msg->hwnd, msg);
        if (HandleKey(dialog, *msg, code))
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<Control> controls = ControlsOf(dialog);
    const auto isStop = [](const Control& each) { return each.usable && (each.style & WS_TABSTOP) != 0; };
    const auto at = std::find_if(controls.begin(), controls.end(),
                                 [control](const Control& each) { return each.handle == control; });
    const size_t count = controls.size();
    if (count == 0)
        return control;
    // A control not in the list starts at the far end: with 4 controls, forward begins at 3 and
    // first tries 0, backward begins at 0 and first tries 3.
    size_t start = at == controls.end() ? (previous ? 0 : count - 1) : static_cast<size_t>(at - controls.begin());
    for (size_t step = 1; step <= count; ++step) {
        // Adding count first keeps the unsigned index from going below zero. The last step comes
        // back to the start itself.
        const size_t index = previous ? (start + count - step % count) % count : (start + step) % count;
        if (isStop(controls[index]))
            return controls[index].handle;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<Control> siblings;
    {
        Lock lock = LockTable();
        const Window* found = control == nullptr ? nullptr : FindLocked(control);
        // The group is looked for among the control's own siblings, which may sit in a nested
        // container; the dialog serves only when the control is null or unknown.
        const Window* parent = found == nullptr ? FindLocked(dialog) : FindLocked(found->parent);
        if (parent == nullptr)
            return nullptr;
        for (HWND each : parent->children) {
            const Window* child = FindLocked(each);
            if (child != nullptr)
                siblings.push_back(Control{each, child->style, Usable(child->style)});
        }
    }
    if (control == nullptr) {
        for (const Control& each : siblings) {
            if (each.usable)
                return each.handle;
        }
        return nullptr;
    }
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [control](const Control& each) { return each.handle == control; });
    if (at == siblings.end())
        return control;
    size_t first = static_cast<size_t>(at - siblings.begin());
    // A group runs from a WS_GROUP control to just before the next one. With WS_GROUP on 1 and 4
    // and the control at 2, first is 1, end is 4, and forward steps try 3, then 1.
    while (first > 0 && (siblings[first].style & WS_GROUP) == 0)
        --first;
    size_t end = static_cast<size_t>(at - siblings.begin()) + 1;
    while (end < siblings.size() && (siblings[end].style & WS_GROUP) == 0)
        ++end;
    const size_t count = end - first;
    const size_t self = static_cast<size_t>(at - siblings.begin()) - first;
    for (size_t step = 1; step < count; ++step) {
        const size_t index = previous ? (self + count - step) % count : (self + step) % count;
        if (siblings[first + index].usable)
            return siblings[first + index].handle;
    }
    return control;
}
