// The tab-strip kit: CDotNetButtonTabCtrl, a strip of flat, button-like tabs in a window class
// of its own (WC_BUTTONTABSTRIPA), holding items of CCustomTabItem (or a class derived from it).
//
// One tab is selected at most (GetCurSel answers -1 for none). After every change of the
// selected tab the parent gets TCN_SELCHANGE in WM_NOTIFY, with the strip as hwndFrom and its
// id as idFrom: when SetCurSel(index, true) or a click selects another tab, and from within
// InsertItem when the first tab comes in or a tab is inserted with selection (the item count
// then counts the new tab already). SetCurSel with an index out of range keeps the selection;
// removing the tabs (DeleteAllItems) leaves none selected and notifies nothing.
//
// Tabs are as wide as their texts; when they do not all fit, two arrow buttons at the right end
// scroll them, and the selected tab is kept in view. Only a tab wider than the whole strip is
// cut, with "…".
//
// Reading it back by messages, as a tab control's (CommCtrl.h): TCM_GETITEMCOUNT, TCM_GETCURSEL,
// TCM_GETITEMA (TCIF_TEXT), TCM_GETITEMRECT and TCM_HITTEST (the tab a click at a point would
// choose: -1 on the arrows and where no tab shows).
#pragma once

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/atl/CWindowImpl.h"
#include "platform/ui/CommCtrl.h"

#define WC_BUTTONTABSTRIPA "ButtonTabStrip"

// A tab's data. Changing the text of a tab in a strip shows at the strip's next painting.
class CCustomTabItem
{
public:
    virtual ~CCustomTabItem() = default;
    LPCSTR GetText() const { return m_text.c_str(); }
    // A null text is empty.
    bool SetText(LPCSTR text);

private:
    std::string m_text;
};

// The strip for items of CCustomTabItem; CDotNetButtonTabCtrl below types the items.
class CButtonTabStrip : public CWindowImplBaseT<CWindow, CControlWinTraits>
{
public:
    CButtonTabStrip() = default;
    ~CButtonTabStrip() override;
    CButtonTabStrip(const CButtonTabStrip&) = delete;
    CButtonTabStrip& operator=(const CButtonTabStrip&) = delete;

    // Makes the strip as a child of parent at rect (in its client coordinates); style 0 gives
    // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN.
    HWND Create(HWND parent, const RECT& rect, LPCSTR windowName = nullptr, DWORD style = 0, DWORD exStyle = 0,
                UINT id = 0);
    // Takes the item and puts it at index (past the end: last); answers the index, -1 (the item
    // deleted) when there is no strip.
    int InsertItem(int index, CCustomTabItem* item, bool selectItem = false);
    // Selects the tab; with notify, the parent hears of it when it changed. FALSE for an index
    // out of range (the selection stays).
    BOOL SetCurSel(int index, bool notify = true);
    int GetCurSel() const { return m_selected; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CCustomTabItem* GetItem(int index) const;
    // Deletes every item; with redraw false the strip is not painted again until it next changes.
    void DeleteAllItems(bool redraw = true);

    BEGIN_MSG_MAP(CButtonTabStrip)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnButtonDown)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_SETFONT, OnSetFont)
    MESSAGE_HANDLER(WM_GETFONT, OnGetFont)
    MESSAGE_HANDLER(WM_ENABLE, OnEnable)
    MESSAGE_HANDLER(TCM_GETITEMCOUNT, OnGetItemCount)
    MESSAGE_HANDLER(TCM_GETCURSEL, OnGetCurSel)
    MESSAGE_HANDLER(TCM_GETITEMA, OnGetItem)
    MESSAGE_HANDLER(TCM_GETITEMRECT, OnGetItemRect)
    MESSAGE_HANDLER(TCM_HITTEST, OnHitTest)
    END_MSG_MAP()

private:
    struct Layout
    {
        std::vector<RECT> tabs; // scrolled by m_first
        bool scrolls = false;
        int tabsRight = 0; // tabs are shown left of this
        RECT left{};       // the scroll buttons
        RECT right{};
        int lastFirst = 0; // the greatest useful m_first
    };

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetFont(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetFont(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEnable(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetItemCount(UINT, WPARAM, LPARAM, BOOL&) { return GetItemCount(); }
    LRESULT OnGetCurSel(UINT, WPARAM, LPARAM, BOOL&) { return m_selected; }
    LRESULT OnGetItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetItemRect(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnHitTest(UINT, WPARAM, LPARAM, BOOL&);

    Layout Measure() const;
    // The tab a click at the point chooses; -1 for none.
    int TabAt(const Layout& layout, POINT point) const;
    void ScrollIntoView();
    void Notify();
    void Redraw();

    std::vector<std::unique_ptr<CCustomTabItem>> m_items;
    int m_selected = -1;
    int m_first = 0; // the first tab in view when they do not all fit
    HFONT m_font = nullptr;
};

template <class TItem = CCustomTabItem>
class CDotNetButtonTabCtrl : public CButtonTabStrip
{
public:
    // A new item for InsertItem; null when out of memory.
    TItem* CreateNewItem() const { return new (std::nothrow) TItem; }
    TItem* GetItem(int index) const { return static_cast<TItem*>(CButtonTabStrip::GetItem(index)); }
    int InsertItem(int index, TItem* item, bool selectItem = false)
    {
        return CButtonTabStrip::InsertItem(index, item, selectItem);
    }
};
