// The dialog-tab kit: CDialogTabCtrl takes over an existing tab control (SysTabControl32) of a
// dialog and shows one page window per tab; CDlgContainerCtrl is what holds the page windows and
// keeps the one shown at the tab control's display area. The pages stay the caller's windows,
// children of the tab control's parent (modeless child dialogs), and are neither destroyed nor
// reparented by the kit.
//
//   m_tab.SubclassWindow(GetDlgItem(IDC_EDITMETA_TAB));
//   if (m_general.Create(m_hWnd) != nullptr)
//       m_tab.AddTab("Exif General", m_general);
//   m_tab.SetCurSel(0);
//
// The page of the selected tab is shown and the others hidden, whether the tab is chosen by
// SetCurSel, TCM_SETCURSEL, a click or the keys. The pages are placed just above the tab control
// in the z-order (which is given WS_CLIPSIBLINGS, so it never paints over them) and follow its
// display area (TCM_ADJUSTRECT) whenever the tab control is moved, sized or given a font.
#pragma once

#include <vector>

#include "platform/atl/CWindowImpl.h"
#include "platform/ui/CommCtrl.h"

class CDlgContainerCtrl
{
public:
    // Adds a page (hidden unless it is to be shown at once) and answers its index.
    int AddItem(HWND page);
    int GetItemCount() const { return static_cast<int>(m_pages.size()); }
    HWND GetItem(int index) const;
    // Shows the page of index (placed at the rectangle) and hides the others; -1 hides them all.
    // FALSE for another index out of range.
    BOOL SetCurSel(int index);
    int GetCurSel() const { return m_current; }
    // The rectangle the pages are kept at, in their parent's client coordinates.
    void SetRect(const RECT& rect);
    const RECT& GetRect() const { return m_rect; }
    // Puts each page just above window in the z-order.
    void PlaceAbove(HWND window);

private:
    std::vector<HWND> m_pages;
    int m_current = -1;
    RECT m_rect{};
};

class CDialogTabCtrl : public CWindowImplBaseT<CWindow, CControlWinTraits>
{
public:
    CDialogTabCtrl() = default;
    ~CDialogTabCtrl() override;
    CDialogTabCtrl(const CDialogTabCtrl&) = delete;
    CDialogTabCtrl& operator=(const CDialogTabCtrl&) = delete;

    // Takes over the tab control; FALSE for a window that is not a live SysTabControl32 or has
    // an object already.
    BOOL SubclassWindow(HWND tab);
    // Adds a tab of that text at the next index for the page (a child of the tab control's
    // parent) and answers the index; -1 when the tab cannot be added.
    int AddTab(LPCSTR text, HWND page);
    // Selects the tab (without notifying, as TCM_SETCURSEL) and shows its page; answers the tab
    // selected before, -1 for an index out of range.
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetItemCount() const;
    CDlgContainerCtrl& GetContainer() { return m_container; }

    BEGIN_MSG_MAP(CDialogTabCtrl)
    MESSAGE_HANDLER(OCM_NOTIFY, OnReflectedNotify)
    MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnPlaced)
    MESSAGE_HANDLER(WM_SETFONT, OnPlaced)
    MESSAGE_HANDLER(TCM_SETCURSEL, OnSelecting)
    MESSAGE_HANDLER(TCM_SETCURFOCUS, OnSelecting)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnSelecting)
    MESSAGE_HANDLER(WM_KEYDOWN, OnSelecting)
    END_MSG_MAP()

private:
    LRESULT OnReflectedNotify(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPlaced(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSelecting(UINT, WPARAM, LPARAM, BOOL&);

    // The tab control's display area in its parent's client coordinates.
    RECT PageArea() const;
    // Shows the page of the tab selected now.
    void Follow();

    CDlgContainerCtrl m_container;
};
