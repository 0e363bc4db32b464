/*
 * Shows the page window that belongs to the selected tab of a subclassed tab control. Pages are
 * siblings of the control, not its children, and a container matches them to tabs by index. AddTab
 * inserts the tab, then hands its page to the container. Selection changes end in Follow, which
 * copies the control's selection to the container, while placement changes recompute the rectangle
 * shared by the pages. SubclassWindow has to succeed before AddTab accepts a page.
 */
#include "platform/kits/DialogTab/DialogTabCtrl.h"

#include <string>
#include <strings.h>

// The container ---------------------------------------------------------------------------------

int CDlgContainerCtrl::AddItem(HWND page)
{
    m_pages.push_back(page);
    const int index = GetItemCount() - 1;
    ::SetWindowPos(page, nullptr, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | (index == m_current ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return index;
}

HWND CDlgContainerCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

BOOL CDlgContainerCtrl::SetCurSel(int index)
{
    // -1 is valid: GetItem then returns null, so nothing is shown and the loop hides each visible
    // page.
    if (index < -1 || index >= GetItemCount())
        return FALSE;
    m_current = index;
    HWND shown = GetItem(index);
    if (shown != nullptr)
        ::SetWindowPos(shown, nullptr, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Hidden after the new one shows: a focus inside the old page goes to their parent.
    for (HWND page : m_pages) {
        if (page != shown && ::IsWindowVisible(page))
            ::ShowWindow(page, SW_HIDE);
    }
    return TRUE;
}

void CDlgContainerCtrl::SetRect(const RECT& rect)
{
    m_rect = rect;
    for (HWND page : m_pages)
        ::SetWindowPos(page, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgContainerCtrl::PlaceAbove(HWND window)
{
    for (HWND page : m_pages) {
        // Asked again for each page, since the previous one may now sit directly above the window.
        // Inserting behind that neighbour puts the page between it and the window; with no
        // neighbour the window is topmost, so HWND_TOP does.
        HWND above = ::GetWindow(window, GW_HWNDPREV);
        if (above != page)
            ::SetWindowPos(page, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The tab control -----------------------------------------------------------------------------

CDialogTabCtrl::~CDialogTabCtrl()
{
    if (m_hWnd != nullptr && IsWindow())
        UnsubclassWindow(TRUE);
}

BOOL CDialogTabCtrl::SubclassWindow(HWND tab)
{
    char name[32] = {};
    if (::GetClassNameA(tab, name, sizeof name) == 0 || strcasecmp(name, WC_TABCONTROLA) != 0)
        return FALSE;
    if (!CWindowImplBaseT::SubclassWindow(tab))
        return FALSE;
    // Keeps the control from painting over the sibling pages that overlap it.
    ModifyStyle(0, WS_CLIPSIBLINGS);
    m_container.SetRect(PageArea());
    return TRUE;
}

int CDialogTabCtrl::AddTab(LPCSTR text, HWND page)
{
    if (m_hWnd == nullptr || !::IsWindow(page) || ::GetParent(page) != GetParent())
        return -1;
    std::string label = text != nullptr ? text : "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = label.data();
    const int index = static_cast<int>(
        DefWindowProc(TCM_INSERTITEMA, static_cast<WPARAM>(GetItemCount()), reinterpret_cast<LPARAM>(&item)));
    if (index < 0)
        return -1;
    // Measured after the insertion, because a new tab can add a row and shrink the page area.
    m_container.SetRect(PageArea());
    m_container.AddItem(page);
    m_container.PlaceAbove(m_hWnd);
    Follow();
    return index;
}

int CDialogTabCtrl::SetCurSel(int index)
{
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

int CDialogTabCtrl::GetCurSel() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, TCM_GETCURSEL, 0, 0));
}

int CDialogTabCtrl::GetItemCount() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, TCM_GETITEMCOUNT, 0, 0));
}

RECT CDialogTabCtrl::PageArea() const
{
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    auto* self = const_cast<CDialogTabCtrl*>(this);
    // Turns the client rectangle into the area below the tabs; the two corners are then mapped to
    // parent coordinates, which the sibling pages are positioned in.
    self->DefWindowProc(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void CDialogTabCtrl::Follow()
{
    const int selected = GetCurSel();
    // Also runs for an unchanged index whose page is not visible. A selected tab without a page,
    // say index 2 with two pages, becomes -1 and hides them all.
    if (selected != m_container.GetCurSel() || (selected >= 0 && !::IsWindowVisible(m_container.GetItem(selected))))
        m_container.SetCurSel(selected < m_container.GetItemCount() ? selected : -1);
}

LRESULT CDialogTabCtrl::OnReflectedNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == TCN_SELCHANGE)
        Follow();
    // Leaves the notification unhandled so that others can still process it.
    handled = FALSE;
    return 0;
}

LRESULT CDialogTabCtrl::OnPlaced(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The control handles the message first, so PageArea measures its new state.
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    if (m_hWnd != nullptr)
        m_container.SetRect(PageArea());
    return result;
}

LRESULT CDialogTabCtrl::OnSelecting(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are synchronised here, once the control
    // holds the new selection.
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    if (m_hWnd != nullptr)
        Follow();
    return result;
}
