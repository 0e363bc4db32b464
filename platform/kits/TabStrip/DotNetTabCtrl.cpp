/*
 * Runs a strip of tabs drawn by hand: it owns the items, lays them out, scrolls them, paints them
 * and tells the parent when the selection moves. No geometry is stored. Painting, clicks, hit
 * tests and rectangle queries each call Measure, which derives the tab and arrow rectangles from
 * the texts, the font, the client width and m_first. Changes to items, selection, size or font
 * first update the state, then let ScrollIntoView correct m_first, then invalidate the window. The
 * parent is notified last, so it can query the strip from within its handler. The window has to
 * exist before items are inserted.
 */
#include "platform/kits/TabStrip/DotNetTabCtrl.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/ui/DrawContext.h"

namespace {

constexpr int kMargin = 2;      // the first tab from the left edge, and the tabs from top and bottom
constexpr int kGap = 2;         // between tabs
constexpr int kPadding = 10;    // a tab's text from its sides
constexpr int kArrowWidth = 16; // each of the two scroll buttons
constexpr int kRadius = 3;

// Registers the window class on the first call and hands back the same atom afterwards; a failed
// registration leaves 0 and is not tried again. With CS_DBLCLKS the second of two quick clicks
// arrives as WM_LBUTTONDBLCLK, which the message map also sends to OnButtonDown, so fast clicking
// on an arrow scrolls at each click.
ATOM StripClass()
{
    static ATOM atom = 0;
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = AtlStartWindowProc;
        wc.lpszClassName = WC_BUTTONTABSTRIPA;
        atom = RegisterClassA(&wc);
    });
    return atom;
}

} // namespace

bool CCustomTabItem::SetText(LPCSTR text)
{
    m_text = text != nullptr ? text : "";
    return true;
}

CButtonTabStrip::~CButtonTabStrip()
{
    // The window's messages are handled by this object, so the window must not outlive it.
    if (m_hWnd != nullptr && IsWindow())
        DestroyWindow();
}

HWND CButtonTabStrip::Create(HWND parent, const RECT& rect, LPCSTR windowName, DWORD style, DWORD exStyle, UINT id)
{
    // One object serves one window: a second call leaves the existing window alone and answers
    // null.
    if (m_hWnd != nullptr)
        return nullptr;
    return CWindowImplBaseT::Create(parent, rect, windowName, GetWndStyle(style), exStyle, id, StripClass());
}

int CButtonTabStrip::InsertItem(int index, CCustomTabItem* item, bool selectItem)
{
    // Ownership is taken before any check, so each early return below deletes the item and the
    // caller must not.
    std::unique_ptr<CCustomTabItem> owned(item);
    if (item == nullptr || m_hWnd == nullptr || !IsWindow())
        return -1;
    index = std::clamp(index, 0, GetItemCount());
    try {
        m_items.insert(m_items.begin() + index, std::move(owned));
    }
    catch (const std::bad_alloc&) {
        return -1;
    }
    // The first tab in an empty strip is selected even when the caller did not ask for it.
    const bool select = selectItem || m_selected < 0;
    // Keeps the same tab selected when it moves right: with tab 2 selected, inserting at 1 makes
    // it 3, while inserting at 3 leaves it 2. The parent hears nothing, as the selected tab is
    // still the same one.
    if (!select && m_selected >= index)
        ++m_selected;
    if (select)
        m_selected = index;
    ScrollIntoView();
    Redraw();
    if (select)
        Notify();
    return index;
}

BOOL CButtonTabStrip::SetCurSel(int index, bool notify)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    // Choosing the selected tab again neither notifies nor scrolls, so a selected tab that the
    // arrows moved out of view stays there.
    if (index == m_selected)
        return TRUE;
    m_selected = index;
    ScrollIntoView();
    Redraw();
    if (notify)
        Notify();
    return TRUE;
}

// The strip keeps ownership; the pointer is good until DeleteAllItems or the end of the strip.
CCustomTabItem* CButtonTabStrip::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

void CButtonTabStrip::DeleteAllItems(bool redraw)
{
    m_items.clear();
    m_selected = -1;
    m_first = 0;
    if (redraw)
        Redraw();
}

void CButtonTabStrip::Notify()
{
    if (m_hWnd == nullptr)
        return;
    // The header can live on the stack because SendMessageA returns only after the parent has
    // handled it.
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd)), TCN_SELCHANGE};
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CButtonTabStrip::Redraw()
{
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, FALSE);
}

// Layout --------------------------------------------------------------------------------------------

CButtonTabStrip::Layout CButtonTabStrip::Measure() const
{
    // Measures with the same font choice as OnPaint; if the two differed, texts would not match
    // the widths of their tabs.
    CDrawContext context;
    context.SelectFont(m_font != nullptr ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    Layout layout;
    std::vector<int> widths;
    // Texts 40, 60 and 50 wide give tabs of 60, 80 and 70, and a total of 2 + 62 + 82 + 72 = 218,
    // so a client width of 200 needs scrolling. A single tab never scrolls; it is cut instead.
    int total = kMargin;
    for (const auto& item : m_items) {
        RECT measured{0, 0, 0, 0};
        const std::string text = item->GetText();
        if (!text.empty())
            context.DrawText(text.c_str(), static_cast<int>(text.size()), measured,
                             DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        widths.push_back(measured.right + 2 * kPadding);
        total += widths.back() + kGap;
    }
    layout.tabsRight = client.right;
    layout.scrolls = total > client.right && m_items.size() > 1;
    if (layout.scrolls) {
        // For a client width of 200 tabsRight is 200 - 32 - 2 = 166, with the arrows at 167 to 183
        // and 183 to 199.
        layout.tabsRight = std::max<int>(kMargin, client.right - 2 * kArrowWidth - kGap);
        layout.left = RECT{layout.tabsRight + kGap / 2, kMargin, layout.tabsRight + kGap / 2 + kArrowWidth,
                           client.bottom - kMargin};
        layout.right = RECT{layout.left.right, kMargin, layout.left.right + kArrowWidth, client.bottom - kMargin};
    }
    // Only a tab wider than the whole row is cut.
    for (int& width : widths)
        width = std::min(width, std::max(2 * kPadding, layout.tabsRight - 2 * kMargin));
    // Adds widths from the last tab backwards to find the earliest tab from which the rest fits.
    // With tabs of 60, 80 and 70 and tabsRight 166, the ends are 74, 156 and 218, so lastFirst is
    // 1. Starting at the last index covers a strip too narrow for even that tab.
    if (layout.scrolls) {
        int tail = 0;
        layout.lastFirst = GetItemCount() - 1;
        for (int i = GetItemCount() - 1; i >= 0; --i) {
            tail += widths[static_cast<size_t>(i)] + kGap;
            if (kMargin + tail > layout.tabsRight)
                break;
            layout.lastFirst = i;
        }
    }
    // m_first can be out of date, for instance after a text got shorter, and this const method
    // cannot correct it, so a clamped copy is used.
    const int first = layout.scrolls ? std::clamp(m_first, 0, layout.lastFirst) : 0;
    // Tabs before the first one get negative positions: with first 1 and a 60 wide tab 0, x starts
    // at -60, tab 0 ends at 0 and tab 1 begins at the margin.
    int x = kMargin;
    for (int i = 0; i < first; ++i)
        x -= widths[static_cast<size_t>(i)] + kGap;
    for (int width : widths) {
        layout.tabs.push_back(RECT{x, kMargin, x + width, client.bottom - kMargin});
        x += width + kGap;
    }
    return layout;
}

// Moves m_first no further than needed to show the selected tab. A tab hidden on the left becomes
// the first; for one cut on the right, m_first goes up by one and the layout is measured again.
// The loop ends because m_first stops at the selected tab or at lastFirst. In the example in
// Measure, selecting tab 2 from m_first 0 finds its right edge at 216, beyond 166; with m_first 1
// it is 154 and fits.
void CButtonTabStrip::ScrollIntoView()
{
    if (m_selected < 0) {
        m_first = 0;
        return;
    }
    for (;;) {
        const Layout layout = Measure();
        if (!layout.scrolls) {
            m_first = 0;
            return;
        }
        m_first = std::clamp(m_first, 0, layout.lastFirst);
        const RECT& tab = layout.tabs[static_cast<size_t>(m_selected)];
        if (tab.left < kMargin) {
            m_first = m_selected;
        } else if (tab.right > layout.tabsRight && m_first < m_selected && m_first < layout.lastFirst) {
            ++m_first;
            continue;
        }
        return;
    }
}

// Messages ------------------------------------------------------------------------------------------

LRESULT CButtonTabStrip::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    CDrawContext* context = DrawContextFromHdc(dc);
    if (context != nullptr) {
        RECT client;
        GetClientRect(&client);
        const bool enabled = IsWindowEnabled() != FALSE;
        const Layout layout = Measure();
        context->FillRect(client, GetSysColor(COLOR_BTNFACE));
        context->Line(POINT{0, client.bottom - 1}, POINT{client.right - 1, client.bottom - 1},
                      GetSysColor(COLOR_BTNSHADOW));
        context->SelectFont(m_font != nullptr ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        context->SetBkMode(TRANSPARENT);
        // The clip keeps a partly shown tab from running under the arrows, and is lifted before
        // they are drawn.
        context->Save();
        context->IntersectClip(RECT{0, 0, layout.tabsRight, client.bottom});
        for (int i = 0; i < GetItemCount(); ++i) {
            RECT tab = layout.tabs[static_cast<size_t>(i)];
            const bool selected = i == m_selected;
            if (selected) {
                context->FillRoundRect(tab, kRadius, GetSysColor(COLOR_WINDOW));
                context->FrameRoundRect(tab, kRadius, GetSysColor(enabled ? COLOR_HOTLIGHT : COLOR_BTNSHADOW));
            } else if (i + 1 != m_selected && i + 1 < GetItemCount()) {
                // A thin line between two tabs that are not selected.
                context->Line(POINT{tab.right + kGap / 2 - 1, tab.top + 3},
                              POINT{tab.right + kGap / 2 - 1, tab.bottom - 4}, GetSysColor(COLOR_BTNSHADOW));
            }
            context->SetTextColor(GetSysColor(!enabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            const std::string text = m_items[static_cast<size_t>(i)]->GetText();
            // Takes back only half of the padding, so the text has 10 pixels more than it measured
            // and an ellipsis appears just in tabs that Measure narrowed.
            InflateRect(&tab, -kPadding / 2, 0);
            context->DrawText(text.c_str(), static_cast<int>(text.size()), tab,
                              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        context->Restore();
        if (layout.scrolls) {
            const int first = std::clamp(m_first, 0, layout.lastFirst);
            // An arrow is greyed when m_first is already at that end; a click on it is still taken
            // but moves nothing.
            const std::pair<const RECT*, bool> arrows[] = {{&layout.left, first > 0},
                                                           {&layout.right, first < layout.lastFirst}};
            for (const auto& [rect, active] : arrows) {
                context->FillRoundRect(*rect, kRadius, GetSysColor(COLOR_BTNHIGHLIGHT));
                context->FrameRoundRect(*rect, kRadius, GetSysColor(COLOR_BTNSHADOW));
                RECT mark = *rect;
                InflateRect(&mark, -4, -4);
                context->DrawGlyph(rect == &layout.left ? Glyph::ArrowLeft : Glyph::ArrowRight, mark,
                                   GetSysColor(enabled && active ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            }
        }
    }
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CButtonTabStrip::OnButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const Layout layout = Measure();
    if (layout.scrolls && (PtInRect(&layout.left, point) || PtInRect(&layout.right, point))) {
        // Clamps before stepping, so a stale m_first does not swallow the click: with m_first 5
        // and lastFirst 3, the left arrow goes to 2 at once. The selection does not change.
        const int first = std::clamp(m_first, 0, layout.lastFirst);
        m_first = std::clamp(first + (PtInRect(&layout.left, point) ? -1 : 1), 0, layout.lastFirst);
        Redraw();
        return 0;
    }
    const int index = TabAt(layout, point);
    if (index >= 0)
        SetCurSel(index, true);
    return 0;
}

int CButtonTabStrip::TabAt(const Layout& layout, POINT point) const
{
    // A tab reaching past tabsRight is clipped there when painted, so its hidden part must not
    // answer clicks.
    if (point.x >= layout.tabsRight ||
        (layout.scrolls && (PtInRect(&layout.left, point) || PtInRect(&layout.right, point))))
        return -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (PtInRect(&layout.tabs[static_cast<size_t>(i)], point))
            return i;
    }
    return -1;
}

// A new width can start or end scrolling; once the tabs all fit, ScrollIntoView sets m_first back
// to 0.
LRESULT CButtonTabStrip::OnSize(UINT, WPARAM, LPARAM, BOOL&)
{
    ScrollIntoView();
    Redraw();
    return 0;
}

// Keeps the handle without copying or deleting the font, so its owner must keep it alive while the
// strip uses it. Tab widths depend on the font, hence the new scroll position even when no repaint
// is asked for.
LRESULT CButtonTabStrip::OnSetFont(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    m_font = reinterpret_cast<HFONT>(wParam);
    ScrollIntoView();
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
        Redraw();
    return 0;
}

LRESULT CButtonTabStrip::OnGetFont(UINT, WPARAM, LPARAM, BOOL&)
{
    return reinterpret_cast<LRESULT>(m_font);
}

LRESULT CButtonTabStrip::OnEnable(UINT, WPARAM, LPARAM, BOOL&)
{
    Redraw();
    return 0;
}

LRESULT CButtonTabStrip::OnGetItem(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    auto* item = reinterpret_cast<TCITEMA*>(lParam);
    const CCustomTabItem* tab = GetItem(static_cast<int>(wParam));
    if (item == nullptr || tab == nullptr)
        return FALSE;
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
        // cchTextMax counts the terminating null: with 5, "Settings" comes back as "Sett".
        const size_t length = std::min(std::strlen(tab->GetText()), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, tab->GetText(), length);
        item->pszText[length] = '\0';
    }
    // Reports the selected tab as pressed, and only if the caller's dwStateMask includes that bit.
    if ((item->mask & TCIF_STATE) != 0)
        item->dwState = (static_cast<int>(wParam) == m_selected ? TCIS_BUTTONPRESSED : 0) & item->dwStateMask;
    return TRUE;
}

LRESULT CButtonTabStrip::OnHitTest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    auto* hit = reinterpret_cast<TCHITTESTINFO*>(lParam);
    if (hit == nullptr)
        return -1;
    const int index = TabAt(Measure(), hit->pt);
    hit->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
    return index;
}

// Answers client coordinates as scrolled, so a tab out of view can have a negative left edge or
// lie beyond the arrows. The index is checked first because it subscripts the measured tabs.
LRESULT CButtonTabStrip::OnGetItemRect(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    auto* rect = reinterpret_cast<RECT*>(lParam);
    const int index = static_cast<int>(wParam);
    if (rect == nullptr || index < 0 || index >= GetItemCount())
        return FALSE;
    *rect = Measure().tabs[static_cast<size_t>(index)];
    return TRUE;
}
