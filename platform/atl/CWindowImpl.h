// Stands in for ATL's window implementation classes: CWindowImplRoot (the message map's object,
// the current message, reflection), CWindowImplBaseT (a window procedure that routes messages to
// ProcessWindowMessage, SubclassWindow / UnsubclassWindow, DefWindowProc to the procedure it
// replaced, OnFinalMessage once after WM_NCDESTROY), CWindowImpl (Create with a class of its own:
// DECLARE_WND_CLASS, or DECLARE_WND_SUPERCLASS over an existing class), and the window traits.
//
// The object behind a window is found through the window system's object slot of the window
// (SetWindowObjectSlot), not through machine-code thunks; a window holds one such object, so a
// window that already has one cannot be subclassed by another (SubclassWindow answers FALSE).
// Virtual functions, in slot order: ProcessWindowMessage, the destructor, GetWindowProc,
// OnFinalMessage. A class of its own names AtlStartWindowProc as its procedure (the
// DECLARE_WND_CLASS macros do), which hands the window to the object that creates it.
#pragma once

#include <climits>
#include <cstdio>

#include "platform/atl/AtlBaseModule.h"
#include "platform/atl/CWindow.h"
#include "platform/atl/MessageMap.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Theme.h"

// Window traits: the styles a window gets when Create is given none (0).
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits
{
public:
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? t_dwStyle : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? t_dwExStyle : exStyle; }
};

typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0> CControlWinTraits;
typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CFrameWinTraits;
typedef CWinTraits<0, 0> CNullTraits;

// A window object's state bits.
constexpr DWORD WINSTATE_DESTROYED = 0x00000001;

template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap
{
public:
    const _ATL_MSG* m_pCurrentMsg = nullptr;
    DWORD m_dwState = 0;

    virtual ~CWindowImplRoot() = default;

    const _ATL_MSG* GetCurrentMessage() const { return m_pCurrentMsg; }
    BOOL IsMsgHandled() const { return m_pCurrentMsg != nullptr && m_pCurrentMsg->bHandled; }
    void SetMsgHandled(BOOL handled)
    {
        if (m_pCurrentMsg != nullptr)
            const_cast<_ATL_MSG*>(m_pCurrentMsg)->bHandled = handled;
    }

    // Sends a notification of a child control back to that control as OCM__BASE + message:
    // WM_COMMAND and the scroll, key-to-item and colour messages name the control in lParam,
    // WM_NOTIFY in its header, the owner-draw messages in their structures (WM_MEASUREITEM by id),
    // WM_PARENTNOTIFY in lParam for creation and destruction, else by the id in wParam.
    // bHandled FALSE (and 1) when the message names no control.
    LRESULT ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
    {
        HWND child = nullptr;
        switch (message) {
        case WM_COMMAND:
            child = reinterpret_cast<HWND>(lParam);
            break;
        case WM_NOTIFY:
            child = reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
            break;
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
                child = reinterpret_cast<HWND>(lParam);
            else
                child = ::GetDlgItem(this->m_hWnd, HIWORD(wParam));
            break;
        case WM_DRAWITEM:
            if (wParam != 0)
                child = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_MEASUREITEM:
            if (wParam != 0)
                child =
                    ::GetDlgItem(this->m_hWnd, static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID));
            break;
        case WM_COMPAREITEM:
            if (wParam != 0)
                child = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_DELETEITEM:
            if (wParam != 0)
                child = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            child = reinterpret_cast<HWND>(lParam);
            break;
        default:
            break;
        }
        if (child == nullptr) {
            handled = FALSE;
            return 1;
        }
        return ::SendMessageA(child, OCM__BASE + message, wParam, lParam);
    }

    // The default answer of a reflected message that the control's map did not handle: what
    // DefWindowProcA answers for the message it stands for.
    static BOOL DefaultReflectionHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        switch (message) {
        case OCM_COMMAND:
        case OCM_NOTIFY:
        case OCM_PARENTNOTIFY:
        case OCM_DRAWITEM:
        case OCM_MEASUREITEM:
        case OCM_COMPAREITEM:
        case OCM_DELETEITEM:
        case OCM_VKEYTOITEM:
        case OCM_CHARTOITEM:
        case OCM_HSCROLL:
        case OCM_VSCROLL:
        case OCM_CTLCOLORBTN:
        case OCM_CTLCOLORDLG:
        case OCM_CTLCOLOREDIT:
        case OCM_CTLCOLORLISTBOX:
        case OCM_CTLCOLORMSGBOX:
        case OCM_CTLCOLORSCROLLBAR:
        case OCM_CTLCOLORSTATIC:
            result = ::DefWindowProcA(window, message - OCM__BASE, wParam, lParam);
            return TRUE;
        default:
            return FALSE;
        }
    }

protected:
    // Runs one message through the map as the window procedures of ATL do: keeps it as the
    // current message, and after WM_NCDESTROY forgets the handle and calls final() once.
    template <class Default, class Final>
    LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled, Default defaultHandling,
                  Final final)
    {
        _ATL_MSG current(window, message, wParam, lParam);
        const _ATL_MSG* previous = m_pCurrentMsg;
        m_pCurrentMsg = &current;
        LRESULT result = 0;
        handled = this->ProcessWindowMessage(window, message, wParam, lParam, result, 0) != FALSE;
        m_pCurrentMsg = previous;
        if (!handled)
            result = defaultHandling();
        if (message == WM_NCDESTROY)
            m_dwState |= WINSTATE_DESTROYED;
        if ((m_dwState & WINSTATE_DESTROYED) != 0 && previous == nullptr) {
            m_dwState &= ~WINSTATE_DESTROYED;
            this->m_hWnd = nullptr;
            ::SetWindowObjectSlot(window, static_cast<CMessageMap*>(this), nullptr);
            final(window); // may delete this
        }
        return result;
    }
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase>
{
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcA;

    static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

    virtual WNDPROC GetWindowProc() { return WindowProc; }
    virtual void OnFinalMessage(HWND) {}

    // What AtlStartWindowProc does with this object on its window's first message.
    static void AttachCreated(void* object, HWND window)
    {
        auto* self = static_cast<CWindowImplBaseT*>(object);
        self->m_hWnd = window;
        ::SetWindowObjectSlot(window, nullptr, static_cast<CMessageMap*>(self));
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->GetWindowProc()));
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* map = static_cast<CMessageMap*>(::GetWindowObjectSlot(window));
        if (map == nullptr)
            return ::DefWindowProcA(window, message, wParam, lParam);
        auto* self = static_cast<CWindowImplBaseT*>(map);
        bool handled = false;
        return self->Route(
            window, message, wParam, lParam, handled,
            [&] {
                const WNDPROC super = self->m_pfnSuperWindowProc;
                const LONG_PTR current = ::GetWindowLongPtrA(window, GWLP_WNDPROC);
                const LRESULT result = ::CallWindowProcA(super, window, message, wParam, lParam);
                // Our procedure leaves the window with its last message.
                if (message == WM_NCDESTROY && super != ::DefWindowProcA &&
                    ::GetWindowLongPtrA(window, GWLP_WNDPROC) == current)
                    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
                return result;
            },
            [self](HWND final) { self->OnFinalMessage(final); });
    }

    HWND Create(HWND parent, const RECT& rect, LPCSTR windowName, DWORD style, DWORD exStyle, UINT_PTR menuOrId,
                ATOM atom, LPVOID param = nullptr)
    {
        if (atom == 0)
            return nullptr;
        AtlAddCreateWndData(static_cast<CWindowImplBaseT*>(this), AttachCreated);
        HWND window = ::CreateWindowExA(exStyle, MAKEINTATOM(atom), windowName, style, rect.left, rect.top,
                                        AtlExtent(rect.left, rect.right), AtlExtent(rect.top, rect.bottom), parent,
                                        reinterpret_cast<HMENU>(menuOrId), _AtlBaseModule.GetModuleInstance(), param);
        AtlRemoveCreateWndData(static_cast<CWindowImplBaseT*>(this));
        return window;
    }

    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }

    // Takes over an existing window: its procedure becomes this object's, the old one is kept
    // for DefWindowProc. FALSE for a window that is not live or already has an object.
    BOOL SubclassWindow(HWND window)
    {
        if (this->m_hWnd != nullptr || !::IsWindow(window) ||
            !::SetWindowObjectSlot(window, nullptr, static_cast<CMessageMap*>(this)))
            return FALSE;
        const WNDPROC old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetWindowProc())));
        if (old == nullptr) {
            ::SetWindowObjectSlot(window, static_cast<CMessageMap*>(this), nullptr);
            return FALSE;
        }
        m_pfnSuperWindowProc = old;
        this->m_hWnd = window;
        return TRUE;
    }

    // Gives the window its old procedure back and answers it; null when another procedure was
    // put over this object's since, unless force.
    HWND UnsubclassWindow(BOOL force = FALSE)
    {
        HWND window = this->m_hWnd;
        if (window == nullptr)
            return nullptr;
        const WNDPROC ours = GetWindowProc();
        const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
        if (current != ours && !force)
            return nullptr;
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        ::SetWindowObjectSlot(window, static_cast<CMessageMap*>(this), nullptr);
        m_pfnSuperWindowProc = ::DefWindowProcA;
        this->m_hWnd = nullptr;
        return window;
    }

    // The message being handled, or another, to the procedure this object replaced.
    LRESULT DefWindowProc()
    {
        const _ATL_MSG* current = this->m_pCurrentMsg;
        return current == nullptr ? 0 : DefWindowProc(current->message, current->wParam, current->lParam);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::CallWindowProcA(m_pfnSuperWindowProc, this->m_hWnd, message, wParam, lParam);
    }
};

// What Create registers for a CWindowImpl class (ATL's CWndClassInfo): the class, or the
// existing class it is a superclass of, registered once under the module instance.
struct CWndClassInfo
{
    WNDCLASSEXA m_wc;
    LPCSTR m_lpszOrigName; // the class this one is a superclass of; null for none
    WNDPROC pWndProc;      // that class's procedure, for DefWindowProc
    ATOM m_atom;
    char m_szAutoName[40]; // the name made when the class has none

    ATOM Register(WNDPROC* superProc)
    {
        if (m_atom == 0) {
            WNDCLASSEXA wc = m_wc;
            wc.hInstance = _AtlBaseModule.GetModuleInstance();
            pWndProc = ::DefWindowProcA;
            if (m_lpszOrigName != nullptr) {
                WNDCLASSEXA original{};
                original.cbSize = sizeof original;
                if (!::GetClassInfoExA(wc.hInstance, m_lpszOrigName, &original))
                    return 0;
                pWndProc = original.lpfnWndProc;
                const LPCSTR name = wc.lpszClassName;
                const WNDPROC start = wc.lpfnWndProc;
                wc = original;
                wc.lpszClassName = name;
                wc.lpfnWndProc = start;
                wc.hInstance = _AtlBaseModule.GetModuleInstance();
                wc.style &= ~CS_GLOBALCLASS;
            }
            if (wc.lpszClassName == nullptr) {
                std::snprintf(m_szAutoName, sizeof m_szAutoName, "ATL:%p", static_cast<void*>(this));
                wc.lpszClassName = m_szAutoName;
            }
            m_atom = ::RegisterClassExA(&wc);
        }
        if (superProc != nullptr && pWndProc != nullptr)
            *superProc = pWndProc;
        return m_atom;
    }
};

#define DECLARE_WND_CLASS(WndClassName)                                                                               \
    static CWndClassInfo& GetWndClassInfo()                                                                           \
    {                                                                                                                 \
        static CWndClassInfo wc = {{sizeof(WNDCLASSEXA), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, AtlStartWindowProc, 0, \
                                    0, nullptr, nullptr, nullptr,                                                     \
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr,        \
                                    WndClassName, nullptr},                                                           \
                                   nullptr,                                                                           \
                                   nullptr,                                                                           \
                                   0,                                                                                 \
                                   ""};                                                                               \
        return wc;                                                                                                    \
    }

#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)                                                   \
    static CWndClassInfo& GetWndClassInfo()                                                                      \
    {                                                                                                            \
        static CWndClassInfo wc = {{sizeof(WNDCLASSEXA), 0, AtlStartWindowProc, 0, 0, nullptr, nullptr, nullptr, \
                                    nullptr, nullptr, WndClassName, nullptr},                                    \
                                   OrigWndClassName,                                                             \
                                   nullptr,                                                                      \
                                   0,                                                                            \
                                   ""};                                                                          \
        return wc;                                                                                               \
    }

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits>
{
public:
    DECLARE_WND_CLASS(nullptr)

    // Registers the class on first use and creates the window; rect null: rcDefault; style 0:
    // the traits' style.
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT_PTR menuOrId = 0, LPVOID param = nullptr)
    {
        if (T::GetWndClassInfo().m_lpszOrigName == nullptr)
            T::GetWndClassInfo().m_lpszOrigName = T::GetWndClassName();
        const ATOM atom = T::GetWndClassInfo().Register(&this->m_pfnSuperWindowProc);
        style = T::GetWndStyle(style);
        exStyle = T::GetWndExStyle(exStyle);
        return CWindowImplBaseT<TBase, TWinTraits>::Create(parent, rect == nullptr ? TBase::rcDefault : *rect,
                                                           windowName, style, exStyle, menuOrId, atom, param);
    }
};
