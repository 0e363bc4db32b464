// Stands in for ATL's CDialogImplBaseT and CDialogImpl: a dialog made from the template T::IDD of
// the module's resource instance (_AtlBaseModule), modal (DoModal) or modeless (Create), whose
// dialog procedure routes every message to T's message map. A handled message answers through
// DWLP_MSGRESULT (WM_INITDIALOG, WM_CTLCOLOR*, WM_COMPAREITEM, WM_VKEYTOITEM and WM_CHARTOITEM
// through the procedure's answer); an unhandled one gets the dialog manager's default
// (DefDlgProcA). After WM_NCDESTROY the object forgets its window and OnFinalMessage runs once.
//
// Virtual functions, in slot order: ProcessWindowMessage, the destructor, GetDialogProc,
// OnFinalMessage.
#pragma once

#include "platform/atl/CWindowImpl.h"
#include "platform/ui/Resources.h"

template <class TBase = CWindow>
class CDialogImplBaseT : public CWindowImplRoot<TBase>
{
public:
    virtual ~CDialogImplBaseT() = default;

    virtual DLGPROC GetDialogProc() { return DialogProc; }
    virtual void OnFinalMessage(HWND) {}

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* map = static_cast<CMessageMap*>(::GetWindowObjectSlot(window));
        if (map == nullptr)
            return FALSE;
        auto* self = static_cast<CDialogImplBaseT*>(map);
        bool handled = false;
        const LRESULT result = self->Route(
            window, message, wParam, lParam, handled, [] { return LRESULT(0); },
            [self](HWND final) { self->OnFinalMessage(final); });
        if (!handled)
            return FALSE;
        switch (message) {
        case WM_INITDIALOG:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return result;
        default:
            if (::IsWindow(window))
                ::SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
            return TRUE;
        }
    }

    // Messages of a dialog that no map entry handles go to the dialog manager: nothing to do here.
    LRESULT DefWindowProc() { return 0; }
    BOOL MapDialogRect(LPRECT rect) { return ::MapDialogRect(this->m_hWnd, rect); }

protected:
    // What AtlStartDialogProc does with this object on its dialog's first message.
    static void AttachCreated(void* object, HWND window)
    {
        auto* self = static_cast<CDialogImplBaseT*>(object);
        self->m_hWnd = window;
        ::SetWindowObjectSlot(window, nullptr, static_cast<CMessageMap*>(self));
        ::SetWindowLongPtrA(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(self->GetDialogProc()));
    }
};

template <class T, class TBase = CWindow>
class CDialogImpl : public CDialogImplBaseT<TBase>
{
public:
    // Runs the dialog modally over owner (the active window when none is given) and answers
    // EndDialog's result; -1 when the template is missing or the dialog cannot be made.
    INT_PTR DoModal(HWND owner = ::GetActiveWindow(), LPARAM initParam = 0)
    {
        auto* base = static_cast<CDialogImplBaseT<TBase>*>(this);
        AtlAddCreateWndData(base, &CDialogImpl::AttachCreated);
        const INT_PTR result =
            ::DialogBoxParamA(_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEA(static_cast<WORD>(T::IDD)), owner,
                              AtlStartDialogProc, initParam);
        AtlRemoveCreateWndData(base);
        return result;
    }
    BOOL EndDialog(int result) { return ::EndDialog(this->m_hWnd, result); }

    // Makes the dialog modeless, as a child or owned window of parent; null on failure.
    HWND Create(HWND parent, LPARAM initParam = 0)
    {
        auto* base = static_cast<CDialogImplBaseT<TBase>*>(this);
        AtlAddCreateWndData(base, &CDialogImpl::AttachCreated);
        HWND window =
            ::CreateDialogParamA(_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEA(static_cast<WORD>(T::IDD)),
                                 parent, AtlStartDialogProc, initParam);
        AtlRemoveCreateWndData(base);
        return window;
    }
    // The same, then placed at rect (in parent's client coordinates).
    HWND Create(HWND parent, const RECT& rect, LPARAM initParam = 0)
    {
        HWND window = Create(parent, initParam);
        if (window != nullptr)
            ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        return window;
    }
    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }
};
