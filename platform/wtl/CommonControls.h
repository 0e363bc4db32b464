// Stands in for WTL's wrappers of the common controls (atlctrls.h): CTabCtrlT,
// CDateTimePickerCtrlT and CUpDownCtrlT over a window base, with the typedefs CTabCtrl,
// CDateTimePickerCtrl and CUpDownCtrl over CWindow. As in Controls.h, each member sends its
// control's message (CommCtrl.h) and answers what the control answers; only the members the
// dialogs and kits use are here.
#pragma once

#include "platform/ui/CommCtrl.h"
#include "platform/wtl/Controls.h"

template <class TBase>
class CTabCtrlT : public TBase
{
    KIV_WTL_CONTROL(CTabCtrlT, WC_TABCONTROL)

    int GetItemCount() const { return Send(TCM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int index, LPTCITEMA item) const
    {
        return Send(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    }
    BOOL SetItem(int index, LPTCITEMA item)
    {
        return Send(TCM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    }
    // Inserts at index (past the end: appends); answers the new tab's index, -1 on failure.
    int InsertItem(int index, LPTCITEMA item)
    {
        return Send(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    }
    int InsertItem(int index, UINT mask, LPCSTR text, int image, LPARAM param)
    {
        TCITEMA item{};
        item.mask = mask;
        item.pszText = const_cast<LPSTR>(text);
        item.iImage = image;
        item.lParam = param;
        return InsertItem(index, &item);
    }
    int InsertItem(int index, LPCSTR text) { return InsertItem(index, TCIF_TEXT, text, 0, 0); }
    BOOL DeleteItem(int index) { return Send(TCM_DELETEITEM, static_cast<WPARAM>(index), 0); }
    BOOL DeleteAllItems() { return Send(TCM_DELETEALLITEMS, 0, 0); }
    // The selected tab, -1 for none; SetCurSel selects without notifying and answers the old one.
    int GetCurSel() const { return Send(TCM_GETCURSEL, 0, 0); }
    int SetCurSel(int index) { return Send(TCM_SETCURSEL, static_cast<WPARAM>(index), 0); }
    BOOL GetItemRect(int index, LPRECT rect) const
    {
        return Send(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
    // larger FALSE: the control's rectangle to its display area; TRUE: the other way.
    void AdjustRect(BOOL larger, LPRECT rect)
    {
        this->SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
    }

private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return static_cast<int>(this->SendMessage(message, wParam, lParam));
    }
};
typedef CTabCtrlT<CWindow> CTabCtrl;

template <class TBase>
class CDateTimePickerCtrlT : public TBase
{
    KIV_WTL_CONTROL(CDateTimePickerCtrlT, DATETIMEPICK_CLASS)

    // GDT_VALID with the time, GDT_NONE without one, GDT_ERROR.
    DWORD GetSystemTime(LPSYSTEMTIME time) const
    {
        return static_cast<DWORD>(this->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
    }
    // flags GDT_VALID with the time, or GDT_NONE; FALSE when the picker refuses it.
    BOOL SetSystemTime(DWORD flags, const SYSTEMTIME* time)
    {
        return static_cast<BOOL>(this->SendMessage(DTM_SETSYSTEMTIME, flags, reinterpret_cast<LPARAM>(time)));
    }
    // The display format (null: the style's); TRUE when taken.
    BOOL SetFormat(LPCSTR format)
    {
        return static_cast<BOOL>(this->SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)));
    }
    // range: two SYSTEMTIMEs, the earliest and the latest; GDTR_* say which count.
    DWORD GetRange(LPSYSTEMTIME range) const
    {
        return static_cast<DWORD>(this->SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    }
    BOOL SetRange(DWORD flags, const SYSTEMTIME* range)
    {
        return static_cast<BOOL>(this->SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
    }
};
typedef CDateTimePickerCtrlT<CWindow> CDateTimePickerCtrl;

template <class TBase>
class CUpDownCtrlT : public TBase
{
    KIV_WTL_CONTROL(CUpDownCtrlT, UPDOWN_CLASS)

    HWND GetBuddy() const { return reinterpret_cast<HWND>(this->SendMessage(UDM_GETBUDDY, 0, 0)); }
    HWND SetBuddy(HWND buddy)
    {
        return reinterpret_cast<HWND>(this->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0));
    }
    // The 16-bit range and position.
    void SetRange(int lower, int upper)
    {
        this->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    }
    void GetRange(int& lower, int& upper) const
    {
        const DWORD range = static_cast<DWORD>(this->SendMessage(UDM_GETRANGE, 0, 0));
        lower = static_cast<short>(HIWORD(range));
        upper = static_cast<short>(LOWORD(range));
    }
    // error, when given, is set TRUE when the buddy's text is not a number.
    int GetPos(LPBOOL error = nullptr) const
    {
        const DWORD answer = static_cast<DWORD>(this->SendMessage(UDM_GETPOS, 0, 0));
        if (error != nullptr)
            *error = HIWORD(answer) != 0 ? TRUE : FALSE;
        return static_cast<short>(LOWORD(answer));
    }
    int SetPos(int pos)
    {
        return static_cast<short>(LOWORD(this->SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(pos), 0))));
    }
    // The 32-bit range and position.
    void SetRange32(int lower, int upper) { this->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange32(int& lower, int& upper) const
    {
        this->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    int GetPos32(LPBOOL error = nullptr) const
    {
        return static_cast<int>(this->SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
    int SetPos32(int pos) { return static_cast<int>(this->SendMessage(UDM_SETPOS32, 0, pos)); }
};
typedef CUpDownCtrlT<CWindow> CUpDownCtrl;
