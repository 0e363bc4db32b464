/*
 * Runs a dialog's messages: the dialog's own procedure sees each one first, and what it does not
 * handle gets default treatment for closing, focus, the default button and the font. The state
 * behind this is the DialogState kept with the window in the window table, copied or changed under
 * the table's lock. The lock is released before messages are sent or the focus is moved. Focus is
 * saved on deactivation or hiding and put back on activation or when the dialog itself gets the
 * focus.
 */
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ButtonControl.h"

using namespace WindowSystem;

namespace {

// Messages whose answer is the dialog procedure's own, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return true;
    default:
        return false;
    }
}

// Answers false for a dead handle as well as for a plain window; copy is written only on true, and
// stays usable after the lock is gone.
bool IsDialog(HWND dialog, DialogState* copy = nullptr)
{
    Lock lock = LockTable();
    const Window* found = FindLocked(dialog);
    if (found == nullptr || !found->dialog.isDialog)
        return false;
    if (copy != nullptr)
        *copy = found->dialog;
    return true;
}

// The control that had the focus, or the first tab stop.
void RestoreFocus(HWND dialog)
{
    DialogState state;
    if (!IsDialog(dialog, &state))
        return;
    HWND target = state.savedFocus;
    // The saved control may have been destroyed or disabled since it was saved, so it is checked
    // again before use.
    if (target == nullptr || !IsChild(dialog, target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr && target != dialog)
        FocusDialogControl(dialog, target);
}

void SaveFocus(HWND dialog)
{
    const HWND focus = GetFocus();
    // Focus outside the dialog leaves the earlier saved control in place.
    if (focus == nullptr || !IsChild(dialog, focus))
        return;
    Lock lock = LockTable();
    if (Window* found = FindLocked(dialog))
        found->dialog.savedFocus = focus;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target;
    // The low word of lParam decides what wParam is: nonzero, a control's handle; zero, a
    // direction, where nonzero wParam means the previous tab stop.
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
        target = reinterpret_cast<HWND>(wParam);
    else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (target != nullptr && IsChild(dialog, target))
        FocusDialogControl(dialog, target);
    return 0;
}

LRESULT SetDefaultId(HWND dialog, WORD id)
{
    WORD old;
    {
        // The lock ends with this block, because the messages sent below run other window
        // procedures.
        Lock lock = LockTable();
        Window* found = FindLocked(dialog);
        if (found == nullptr)
            return FALSE;
        old = found->dialog.defaultId;
        found->dialog.defaultId = id;
    }
    // Going from id 1 to 2, button 1 becomes plain if it reports itself as default, then button 2
    // becomes default if it reports itself as a plain push button. Other controls keep their
    // style, though the id is stored all the same.
    if (old != id) {
        HWND oldButton = old != 0 ? GetDlgItem(dialog, old) : nullptr;
        if (oldButton != nullptr && (SendMessageA(oldButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            SendMessageA(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        HWND newButton = id != 0 ? GetDlgItem(dialog, id) : nullptr;
        if (newButton != nullptr && (SendMessageA(newButton, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessageA(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    return TRUE;
}

LRESULT DefaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return FALSE;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel != nullptr && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Closing becomes the command a click on Cancel would send, even without such a button
        // (lParam is then null); nothing here destroys the dialog.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL:
        return NextControl(dialog, wParam, lParam);
    case DM_GETDEFID: {
        DialogState state;
        if (!IsDialog(dialog, &state) || state.defaultId == 0)
            return 0;
        return MAKELRESULT(state.defaultId, DC_HASDEFID);
    }
    case DM_SETDEFID:
        return SetDefaultId(dialog, static_cast<WORD>(wParam));
    case DM_REPOSITION:
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFocus(dialog);
        else
            RestoreFocus(dialog);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(dialog);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            SaveFocus(dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);
    case WM_GETFONT: {
        DialogState state;
        return IsDialog(dialog, &state) ? reinterpret_cast<LRESULT>(state.font) : 0;
    }
    case WM_NCDESTROY: {
        DialogState state;
        if (IsDialog(dialog, &state) && state.font != nullptr) {
            {
                // The field is cleared before the font is deleted, so a later WM_GETFONT cannot
                // answer a dead handle.
                Lock lock = LockTable();
                if (Window* found = FindLocked(dialog))
                    found->dialog.font = nullptr;
            }
            DeleteObject(state.font);
        }
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

} // namespace

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (proc != nullptr) {
        const INT_PTR handled = proc(dialog, message, wParam, lParam);
        if (handled) {
            // A WM_CTLCOLORDLG brush is returned as it is, while a TRUE for WM_COMMAND only means
            // handled and the answer comes from DWLP_MSGRESULT.
            if (AnswersDirectly(message))
                return handled;
            return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
        }
        // The procedure may have destroyed the dialog while declining the message, which leaves
        // nothing for the default handling to work on.
        if (!IsWindow(dialog))
            return 0;
    }
    return DefaultHandling(dialog, message, wParam, lParam);
}
