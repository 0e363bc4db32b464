// Stands in for WTL's CDialogResize<T> (atlframe.h): a base of a dialog class T (a CDialogImpl)
// that moves and sizes the dialog's controls when the dialog's size changes, by a map:
//
//   BEGIN_DLGRESIZE_MAP(CEditDlg)
//       DLGRESIZE_CONTROL(IDC_TAB, DLSZ_SIZE_X | DLSZ_SIZE_Y)
//       DLGRESIZE_CONTROL(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y)
//   END_DLGRESIZE_MAP()
//
// and in T's message map CHAIN_MSG_MAP(CDialogResize<T>) (it handles WM_SIZE and
// WM_GETMINMAXINFO). DlgResize_Init, called from WM_INITDIALOG, takes each mapped control's
// rectangle and the client size as they are then; on every WM_SIZE a control with DLSZ_SIZE_X
// (DLSZ_SIZE_Y) keeps its distance from the right (bottom) edge by growing, one with DLSZ_MOVE_X
// (DLSZ_MOVE_Y) by moving, and DLSZ_REPAINT repaints it. The size it was initialised at is the
// least it can take: a top-level dialog answers it in WM_GETMINMAXINFO (so that SetWindowPos,
// MoveWindow and the gripper keep a WS_THICKFRAME dialog to it), and a child dialog made smaller
// lays its controls out as at that size. The gripper is a "ScrollBar" size grip (id ATL_IDW_STATUS_BAR) in
// the bottom right corner, moved with it.
//
// Leaves out control groups (BEGIN_DLGRESIZE_GROUP) and centring (DLSZ_CENTER_X/Y); a map entry
// whose control is not there is passed over. Dialogs have no caption icon here, so the
// WS_EX_DLGMODALFRAME that WTL sets on a top-level dialog to hide one is not set.
#pragma once

#include "platform/atl/CSimpleArray.h"
#include "platform/atl/CWindow.h"
#include "platform/atl/MessageMap.h"
#include "platform/ui/controls/ScrollBarControl.h"

// Resize flags of a map entry.
constexpr DWORD DLSZ_SIZE_X = 0x00000001;   // the width grows with the dialog's
constexpr DWORD DLSZ_SIZE_Y = 0x00000002;   // the height grows with the dialog's
constexpr DWORD DLSZ_MOVE_X = 0x00000004;   // moves right as the dialog widens
constexpr DWORD DLSZ_MOVE_Y = 0x00000008;   // moves down as the dialog grows taller
constexpr DWORD DLSZ_REPAINT = 0x00000010;  // repainted after each layout
constexpr DWORD _DLSZ_GRIPPER = 0x00004000; // the entry of the gripper itself

// The id of the gripper WTL makes (its status bar id).
constexpr int ATL_IDW_STATUS_BAR = 0xE801;

struct _AtlDlgResizeMap
{
    int m_nCtlID; // -1 ends the map
    DWORD m_dwResizeFlags;
};

struct _AtlDlgResizeData
{
    int m_nCtlID;
    DWORD m_dwResizeFlags;
    RECT m_rect; // the control's rectangle at DlgResize_Init, in the dialog's client coordinates

    bool operator==(const _AtlDlgResizeData& other) const
    {
        return m_nCtlID == other.m_nCtlID && m_dwResizeFlags == other.m_dwResizeFlags;
    }
};

#define BEGIN_DLGRESIZE_MAP(thisClass)               \
    static const _AtlDlgResizeMap* GetDlgResizeMap() \
    {                                                \
        static const _AtlDlgResizeMap theMap[] = {

#define DLGRESIZE_CONTROL(id, flags) {id, flags},

#define END_DLGRESIZE_MAP() \
    {-1, 0},                \
    }                       \
    ;                       \
    return theMap;          \
    }

template <class T>
class CDialogResize
{
public:
    CSimpleArray<_AtlDlgResizeData> m_arrData;
    SIZE m_sizeDialog{0, 0};        // the client size at DlgResize_Init
    POINT m_ptMinTrackSize{-1, -1}; // the least size; -1 for none
    bool m_bGripper = false;

    // Takes the layout as it is now: adds the gripper when asked, keeps the dialog's size (its
    // window rectangle when top-level, its client area when a child) as its least when asked,
    // and adds the styles of dwForceStyle the dialog lacks. May be called again.
    void DlgResize_Init(bool bAddGripper = true, bool bUseMinTrackSize = true, DWORD dwForceStyle = WS_CLIPCHILDREN)
    {
        T* pT = static_cast<T*>(this);
        const DWORD style = pT->GetStyle();
        if ((style & dwForceStyle) != dwForceStyle)
            pT->ModifyStyle(0, dwForceStyle);

        // A second call starts again: the gripper made by the first goes.
        CWindow oldGripper = pT->GetDlgItem(ATL_IDW_STATUS_BAR);
        if (oldGripper.IsWindow() && m_arrData.GetSize() > 0 && (m_arrData[0].m_dwResizeFlags & _DLSZ_GRIPPER) != 0)
            oldGripper.DestroyWindow();
        m_arrData.RemoveAll();
        m_ptMinTrackSize = POINT{-1, -1};

        RECT client{};
        pT->GetClientRect(&client);
        m_sizeDialog = SIZE{client.right, client.bottom};

        m_bGripper = false;
        if (bAddGripper && !::IsWindow(pT->GetDlgItem(ATL_IDW_STATUS_BAR))) {
            CWindow gripper;
            gripper.Create(WC_SCROLLBAR, pT->m_hWnd, &client, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEBOX | SBS_SIZEGRIP |
                               SBS_SIZEBOXBOTTOMRIGHTALIGN,
                           0, ATL_IDW_STATUS_BAR);
            if (gripper.IsWindow()) {
                m_bGripper = true;
                _AtlDlgResizeData data{ATL_IDW_STATUS_BAR, DLSZ_MOVE_X | DLSZ_MOVE_Y | DLSZ_REPAINT | _DLSZ_GRIPPER,
                                       PlaceOf(gripper)};
                m_arrData.Add(data);
            }
        }

        if (bUseMinTrackSize) {
            RECT rect{};
            if ((style & WS_CHILD) != 0)
                pT->GetClientRect(&rect);
            else
                pT->GetWindowRect(&rect);
            m_ptMinTrackSize = POINT{rect.right - rect.left, rect.bottom - rect.top};
        }

        for (const _AtlDlgResizeMap* entry = T::GetDlgResizeMap(); entry->m_nCtlID != -1; ++entry) {
            CWindow control = pT->GetDlgItem(entry->m_nCtlID);
            if (!control.IsWindow())
                continue;
            _AtlDlgResizeData data{entry->m_nCtlID, entry->m_dwResizeFlags, PlaceOf(control)};
            m_arrData.Add(data);
        }
    }

    // Lays the controls out for a client area of that size (a child dialog no smaller than its
    // least size), then repaints the dialog.
    void DlgResize_UpdateLayout(int cxWidth, int cyHeight)
    {
        T* pT = static_cast<T*>(this);
        if ((pT->GetStyle() & WS_CHILD) != 0 && m_ptMinTrackSize.x != -1) {
            if (cxWidth < m_ptMinTrackSize.x)
                cxWidth = m_ptMinTrackSize.x;
            if (cyHeight < m_ptMinTrackSize.y)
                cyHeight = m_ptMinTrackSize.y;
        }
        const BOOL visible = pT->IsWindowVisible();
        if (visible)
            pT->SetRedraw(FALSE);
        for (int i = 0; i < m_arrData.GetSize(); ++i)
            pT->DlgResize_PositionControl(cxWidth, cyHeight, m_arrData[i]);
        if (visible)
            pT->SetRedraw(TRUE);
        pT->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    // Places one control for a client area of that size; false when it is not there.
    bool DlgResize_PositionControl(int cxWidth, int cyHeight, _AtlDlgResizeData& data)
    {
        T* pT = static_cast<T*>(this);
        CWindow control = pT->GetDlgItem(data.m_nCtlID);
        if (!control.IsWindow())
            return false;
        RECT rect = PlaceOf(control);
        const DWORD flags = data.m_dwResizeFlags;
        if ((flags & (DLSZ_SIZE_X | DLSZ_MOVE_X)) != 0) {
            rect.right = data.m_rect.right + (cxWidth - m_sizeDialog.cx);
            if ((flags & DLSZ_MOVE_X) != 0)
                rect.left = rect.right - (data.m_rect.right - data.m_rect.left);
        }
        if ((flags & (DLSZ_SIZE_Y | DLSZ_MOVE_Y)) != 0) {
            rect.bottom = data.m_rect.bottom + (cyHeight - m_sizeDialog.cy);
            if ((flags & DLSZ_MOVE_Y) != 0)
                rect.top = rect.bottom - (data.m_rect.bottom - data.m_rect.top);
        }
        if ((flags & DLSZ_REPAINT) != 0)
            control.Invalidate();
        if ((flags & (DLSZ_SIZE_X | DLSZ_SIZE_Y | DLSZ_MOVE_X | DLSZ_MOVE_Y | DLSZ_REPAINT)) != 0)
            control.SetWindowPos(nullptr, &rect, SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }

    BEGIN_MSG_MAP(CDialogResize)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    END_MSG_MAP()

    LRESULT OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        T* pT = static_cast<T*>(this);
        if (m_bGripper) {
            CWindow gripper = pT->GetDlgItem(ATL_IDW_STATUS_BAR);
            if (wParam == SIZE_MAXIMIZED)
                gripper.ShowWindow(SW_HIDE);
            else if (wParam == SIZE_RESTORED)
                gripper.ShowWindow(SW_SHOW);
        }
        if (wParam != SIZE_MINIMIZED)
            pT->DlgResize_UpdateLayout(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    }

    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        if (m_ptMinTrackSize.x != -1 && m_ptMinTrackSize.y != -1)
            reinterpret_cast<LPMINMAXINFO>(lParam)->ptMinTrackSize = m_ptMinTrackSize;
        return 0;
    }

private:
    // A control's rectangle in the dialog's client coordinates.
    RECT PlaceOf(const CWindow& control)
    {
        RECT rect{};
        control.GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, static_cast<T*>(this)->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};
