// Stands in for WTL's control wrappers (atlctrls.h): CStaticT, CButtonT, CEditT, CComboBoxT and
// CListBoxT over a window base (CWindow, or a CWindowImpl that subclasses the control), with the
// typedefs CStatic, CButton, CEdit, CComboBox and CListBox over CWindow. Each member sends its
// control's message (the numbers are in the controls' headers) and answers what the control
// answers; the wrapper owns nothing. GetWndClassName names the class, so Create makes one of it
// and a CWindowImpl over a wrapper superclasses it. The common controls' wrappers are in
// CommonControls.h. Only the members the dialogs and kits use are here.
#pragma once

#include "platform/atl/CStringA.h"
#include "platform/atl/CWindow.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "platform/ui/controls/StaticControl.h"

// The constructors, assignment and Create every wrapper has, for the class named className.
#define KIV_WTL_CONTROL(theClass, className)                                                                \
public:                                                                                                     \
    theClass(HWND window = nullptr) : TBase(window) {} /* implicit, as in WTL */                            \
    theClass& operator=(HWND window)                                                                        \
    {                                                                                                       \
        this->m_hWnd = window;                                                                              \
        return *this;                                                                                       \
    }                                                                                                       \
    static LPCSTR GetWndClassName()                                                                         \
    {                                                                                                       \
        return className;                                                                                   \
    }                                                                                                       \
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCSTR windowName = nullptr, DWORD style = 0,      \
                DWORD exStyle = 0, UINT_PTR menuOrId = 0, LPVOID param = nullptr)                           \
    {                                                                                                       \
        return TBase::Create(GetWndClassName(), parent, rect, windowName, style, exStyle, menuOrId, param); \
    }

template <class TBase>
class CStaticT : public TBase
{
    KIV_WTL_CONTROL(CStaticT, WC_STATIC)

    HICON GetIcon() const { return reinterpret_cast<HICON>(this->SendMessage(STM_GETICON, 0, 0)); }
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(this->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(this->SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(
            this->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
};
typedef CStaticT<CWindow> CStatic;

template <class TBase>
class CButtonT : public TBase
{
    KIV_WTL_CONTROL(CButtonT, WC_BUTTON)

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const { return static_cast<int>(this->SendMessage(BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { this->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0); }
    // The icon or bitmap the button shows (BM_SETIMAGE answers the one it replaces).
    HICON GetIcon() const { return reinterpret_cast<HICON>(this->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)); }
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(this->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(this->SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0)); }
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(
            this->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    void Click() { this->SendMessage(BM_CLICK, 0, 0); }
};
typedef CButtonT<CWindow> CButton;

template <class TBase>
class CEditT : public TBase
{
    KIV_WTL_CONTROL(CEditT, WC_EDIT)

    // Selects the bytes from start to end (-1: the end; start -1 removes the selection).
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        this->SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll)
            this->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    void SetSelAll(BOOL noScroll = FALSE) { SetSel(0, -1, noScroll); }
    void GetSel(int& start, int& end) const
    {
        DWORD first = 0;
        DWORD last = 0;
        this->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        start = static_cast<int>(first);
        end = static_cast<int>(last);
    }
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE)
    {
        this->SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    void LimitText(int most = 0) { this->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(most), 0); }
    void SetLimitText(UINT most) { this->SendMessage(EM_SETLIMITTEXT, most, 0); }
    UINT GetLimitText() const { return static_cast<UINT>(this->SendMessage(EM_GETLIMITTEXT, 0, 0)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(this->SendMessage(EM_SETREADONLY, readOnly, 0)); }
};
typedef CEditT<CWindow> CEdit;

template <class TBase>
class CComboBoxT : public TBase
{
    KIV_WTL_CONTROL(CComboBoxT, WC_COMBOBOX)

    // Indexes, or CB_ERR.
    int AddString(LPCSTR text) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    int InsertString(int index, LPCSTR text) { return Send(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)); }
    int DeleteString(UINT index) { return Send(CB_DELETESTRING, index, 0); }
    void ResetContent() { this->SendMessage(CB_RESETCONTENT, 0, 0); }
    int GetCount() const { return Send(CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return Send(CB_GETCURSEL, 0, 0); }
    int SetCurSel(int index) { return Send(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    int GetLBTextLen(int index) const { return Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0); }
    // The item's text into a buffer of GetLBTextLen + 1 bytes; answers its length or CB_ERR.
    int GetLBText(int index, LPSTR text) const
    {
        return Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    int GetLBText(int index, CStringA& text) const
    {
        const int length = GetLBTextLen(index);
        if (length < 0) {
            text.Empty();
            return length;
        }
        char* buffer = text.GetBufferSetLength(length);
        const int copied = GetLBText(index, buffer);
        text.ReleaseBuffer(copied < 0 ? 0 : copied);
        return copied;
    }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(this->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return Send(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    }
    // The first item after start (-1: from the first) whose whole text is text, case ignored.
    int FindStringExact(int start, LPCSTR text) const
    {
        return Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }

private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return static_cast<int>(this->SendMessage(message, wParam, lParam));
    }
};
typedef CComboBoxT<CWindow> CComboBox;

template <class TBase>
class CListBoxT : public TBase
{
    KIV_WTL_CONTROL(CListBoxT, WC_LISTBOX)

    // Indexes, or LB_ERR.
    int AddString(LPCSTR text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    int InsertString(int index, LPCSTR text)
    {
        return Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    int DeleteString(UINT index) { return Send(LB_DELETESTRING, index, 0); }
    void ResetContent() { this->SendMessage(LB_RESETCONTENT, 0, 0); }
    int GetCount() const { return Send(LB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return Send(LB_GETCURSEL, 0, 0); }
    int SetCurSel(int index) { return Send(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    int GetTextLen(int index) const { return Send(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0); }
    // The item's text into a buffer of GetTextLen + 1 bytes; answers its length or LB_ERR.
    int GetText(int index, LPSTR text) const
    {
        return Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    int GetText(int index, CStringA& text) const
    {
        const int length = GetTextLen(index);
        if (length < 0) {
            text.Empty();
            return length;
        }
        char* buffer = text.GetBufferSetLength(length);
        const int copied = GetText(index, buffer);
        text.ReleaseBuffer(copied < 0 ? 0 : copied);
        return copied;
    }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(this->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    }
    int GetItemRect(int index, LPRECT rect) const
    {
        return Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
    // The first item after start (-1: from the first) whose whole text is text, case ignored.
    int FindStringExact(int start, LPCSTR text) const
    {
        return Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }

private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return static_cast<int>(this->SendMessage(message, wParam, lParam));
    }
};
typedef CListBoxT<CWindow> CListBox;
