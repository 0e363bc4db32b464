// The tab control, SysTabControl32 (CommCtrl.h says what it does).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ArrowBox.h"
#include "platform/ui/controls/ControlSupport.h"

namespace {

// Draws a row of tabs above a framed display area, keeps which tab is selected and tells the
// parent when the user picks another. TabProc finds the window's TabState for each message and
// hands it to the helpers. Painting, hit testing and scrolling take positions from Measure, which
// works them out afresh from the state and the client size, so what is drawn and what is clicked
// agree. After a change to tabs, font, size, padding or images, the handlers call ScrollIntoView
// and then redraw. Clicks, keys and TCM_SETCURFOCUS go through ChooseTab, which asks and tells the
// parent; TCM_SETCURSEL does neither.
constexpr int kRowMargin = 2;    // the row starts this far in from the left edge
constexpr int kRaise = 2;        // the selected tab stands out this much on each side and above
constexpr int kArrowWidth = 16;  // each of the two scroll buttons
constexpr int kDisplayInset = 4; // the display area inside the frame below the tabs

// What the control keeps for one tab. An image of -1 means none, and param is the caller's own
// value, stored and handed back without being looked at.
struct Tab
{
    std::string text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

// One per control, created at WM_NCCREATE and deleted at WM_NCDESTROY. selected is -1 or a valid
// index into tabs, and each handler that adds or removes tabs has to keep it so. The font and
// image list are bare handles: nothing here destroys them.
struct TabState
{
    std::vector<Tab> tabs;
    int selected = -1;
    int firstShown = 0; // the first tab in view when they do not all fit
    bool focused = false;
    HFONT font = nullptr;
    HIMAGELIST images = nullptr;
    SIZE padding{6, 3};  // TCM_SETPADDING: around a tab's text
    SIZE itemSize{0, 0}; // TCM_SETITEMSIZE: 0 for "from the text"
};

// Where everything is, in client coordinates.
struct Layout
{
    int rowHeight = 0;
    // Holds an entry for every tab, also those scrolled out of view, so an index into state.tabs
    // works here too.
    std::vector<RECT> tabs; // each tab as laid out, scrolled by firstShown
    bool scrolls = false;   // the tabs do not fit: the arrows show
    int tabsRight = 0;      // tabs are drawn left of this
    RECT left{};            // the scroll buttons
    RECT right{};
    // Stays 0 while the tabs fit, and firstShown is then forced to 0 as well.
    int lastFirst = 0; // the greatest useful firstShown
};

constexpr auto StateOf = &ControlStateOf<TabState>;

int Count(const TabState& state)
{
    return static_cast<int>(state.tabs.size());
}

// Compares as signed, so a caller's -1 in wParam is refused as negative. The handlers index tabs
// straight away after this check.
bool ValidIndex(const TabState& state, WPARAM index)
{
    return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < Count(state);
}

// Answers 0 by 0 without an image list, so callers can add the size in without a case of their
// own.
SIZE ImageSize(const TabState& state)
{
    int cx = 0;
    int cy = 0;
    if (state.images == nullptr || !ImageList_GetIconSize(state.images, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

// A fixed width counts only when TCM_SETITEMSIZE gave one above 0. Otherwise the width is the text
// plus padding on both sides, plus the image and half a padding between image and text. With
// padding 6, a text 40 wide and an image 16 wide: 40 + 12 + 16 + 3 = 71.
int TabWidth(CDrawContext& context, const TabState& state, const Tab& tab, DWORD style)
{
    if ((style & TCS_FIXEDWIDTH) != 0 && state.itemSize.cx > 0)
        return state.itemSize.cx;
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT only fills in the rectangle and draws nothing. An empty text leaves it at zero,
    // so a bare tab is just its padding, 12 wide by default.
    if (!tab.text.empty())
        context.DrawText(tab.text.c_str(), static_cast<int>(tab.text.size()), measured, DT_SINGLELINE | DT_CALCRECT);
    int width = measured.right + 2 * state.padding.cx;
    if (tab.image >= 0 && state.images != nullptr)
        width += ImageSize(state).cx + (tab.text.empty() ? 0 : state.padding.cx / 2);
    return std::max(width, 2 * state.padding.cx);
}

// Lays out the whole row without changing the state. Nothing is cached, so callers measure again
// after a change instead of keeping an old Layout.
Layout Measure(HWND window, const TabState& state)
{
    CDrawContext context;
    // The text must be measured in the font that Paint selects, or the widths would not match the
    // drawn labels.
    if (state.font != nullptr)
        context.SelectFont(state.font);
    const DWORD style = StyleOf(window);
    RECT client;
    GetClientRect(window, &client);
    Layout layout;
    const int content = std::max<int>(context.LineHeight(), ImageSize(state).cy);
    // A set height wins. Otherwise the taller of text line and image gets padding above and below,
    // the raise and one pixel more: a 13 pixel line with padding 3 gives 13 + 6 + 2 + 1 = 22.
    layout.rowHeight = state.itemSize.cy > 0 ? state.itemSize.cy : content + 2 * state.padding.cy + kRaise + 1;
    std::vector<int> widths;
    int total = kRowMargin;
    for (const Tab& tab : state.tabs) {
        widths.push_back(TabWidth(context, state, tab, style));
        total += widths.back();
    }
    layout.tabsRight = client.right;
    // The raise is added because the selected tab may be the last one and stands out to the right.
    // A single tab never scrolls, since there is nothing to scroll to.
    layout.scrolls = total + kRaise > client.right && state.tabs.size() > 1;
    if (layout.scrolls) {
        // The buttons take the right end of the row. In a client 200 wide, tabs end at 166, the
        // left button covers 168 to 184 and the right one 184 to 200.
        layout.tabsRight = std::max<int>(kRowMargin, client.right - 2 * kArrowWidth - kRaise);
        layout.left =
            RECT{layout.tabsRight + kRaise, kRaise, layout.tabsRight + kRaise + kArrowWidth, layout.rowHeight - 1};
        layout.right = RECT{layout.left.right, kRaise, layout.left.right + kArrowWidth, layout.rowHeight - 1};
        // The greatest first tab that still leaves the row filled to its end.
        int tail = 0;
        // Starts at the last tab, so that one can be shown even when it is wider than the row. The
        // loop then adds widths from the end backwards while they fit. Five tabs of 60 with
        // tabsRight 166: one needs 64, two need 124, three need 184 and stop it, so lastFirst is
        // 3.
        layout.lastFirst = Count(state) - 1;
        for (int i = Count(state) - 1; i >= 0; --i) {
            tail += widths[static_cast<size_t>(i)];
            if (kRowMargin + tail + kRaise > layout.tabsRight)
                break;
            layout.lastFirst = i;
        }
    }
    // Clamped here too, because the state is const and firstShown may be out of date, for example
    // after a deletion that left no tab selected.
    const int first = layout.scrolls ? std::clamp(state.firstShown, 0, layout.lastFirst) : 0;
    int x = kRowMargin;
    // Shifts the start left by the widths of the tabs before the first shown one, which then lie
    // at negative positions. With tabs of 60 and first 3, x starts at 2 - 180 = -178 and tab 3
    // lands at 2.
    for (int i = 0; i < first; ++i)
        x -= widths[static_cast<size_t>(i)];
    for (int width : widths) {
        layout.tabs.push_back(RECT{x, kRaise, x + width, layout.rowHeight});
        x += width;
    }
    return layout;
}

// The rectangle the pages go in, from the control's rectangle (and back).
void AdjustRect(HWND window, const TabState& state, BOOL larger, RECT& rect)
{
    // Only the row height matters, not the tabs' widths. With a row of 22 the top moves by 26, so
    // a control of 0, 0, 200, 100 gives a page of 4, 26, 196, 96.
    const int top = Measure(window, state).rowHeight + kDisplayInset;
    // A larger request turns every step round, from the page's rectangle back to the control's.
    const int sign = larger ? -1 : 1;
    rect.left += sign * kDisplayInset;
    rect.top += sign * top;
    rect.right -= sign * kDisplayInset;
    rect.bottom -= sign * kDisplayInset;
}

// Moves firstShown so that the selected tab is in view.
void ScrollIntoView(HWND window, TabState& state)
{
    // With no selection nothing is adjusted, not even an outdated firstShown; Measure clamps that
    // itself.
    if (state.selected < 0)
        return;
    // Every change of firstShown moves all the tabs, so each pass measures again. It ends because
    // firstShown only grows on a repeat and is bounded by the selected tab and lastFirst.
    for (;;) {
        const Layout layout = Measure(window, state);
        state.firstShown = layout.scrolls ? std::clamp(state.firstShown, 0, layout.lastFirst) : 0;
        if (!layout.scrolls)
            return;
        const RECT& tab = layout.tabs[static_cast<size_t>(state.selected)];
        // The selected tab is cut off or hidden on the left, so it becomes the first one shown. It
        // lies before the current first tab, so it cannot exceed lastFirst.
        if (tab.left < kRowMargin) {
            // No further pass is needed: the tab now starts at the row margin.
            state.firstShown = state.selected;
        } else if (tab.right + kRaise > layout.tabsRight && state.firstShown < state.selected &&
                   state.firstShown < layout.lastFirst) {
            // Moves on one tab at a time, so the row scrolls no further than needed. A selected
            // tab wider than the row stops this once it is the first, leaving its left end in
            // view.
            ++state.firstShown;
            continue;
        }
        return;
    }
}

// Sends WM_NOTIFY and waits for the parent's answer, which is why the header can live on the
// stack. Without a parent the answer is 0, which ChooseTab takes as consent.
LRESULT Notify(HWND window, UINT code)
{
    NMHDR header{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
    HWND parent = GetParent(window);
    if (parent == nullptr)
        return 0;
    return SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The user's choice of a tab: asked first, told after. The parent may destroy the control on
// the way, so its state is looked up again after each notification.
void ChooseTab(HWND window, int index)
{
    TabState* state = StateOf(window);
    // Picking the tab that is already selected ends here, so the parent gets no notification for
    // it.
    if (state == nullptr || index == state->selected || index < 0 || index >= Count(*state))
        return;
    // Any answer but 0 refuses the change, and the old tab stays selected.
    if (Notify(window, TCN_SELCHANGING) != 0)
        return;
    state = StateOf(window);
    // The parent may also have removed tabs while it was asked, so the index is checked against
    // the new count.
    if (state == nullptr || index >= Count(*state))
        return;
    state->selected = index;
    ScrollIntoView(window, *state);
    Redraw(window);
    // Must stay last: the parent can destroy the control in here, and the state pointer is not
    // used afterwards.
    Notify(window, TCN_SELCHANGE);
}

// Answers the index of the tab under the point, or -1 for the buttons, the display area and the
// empty part of the row.
int HitTab(HWND window, const TabState& state, POINT point)
{
    const Layout layout = Measure(window, state);
    // Tabs are laid out beyond this edge but not drawn there, so a click on a scroll button must
    // not reach a tab hidden under it.
    if (point.x >= layout.tabsRight)
        return -1;
    for (int i = 0; i < Count(state); ++i) {
        RECT rect = layout.tabs[static_cast<size_t>(i)];
        // The selected tab is tested in its raised shape, the same growth PaintTab gives it.
        if (i == state.selected) {
            InflateRect(&rect, kRaise, 0);
            rect.top = 0;
        }
        if (PtInRect(&rect, point))
            return i;
    }
    return -1;
}

// Takes over only the fields named in the mask, so TCM_SETITEMA can change one and keep the rest.
// A null text counts as empty, and the text is copied into the tab.
void SetItem(Tab& tab, const TCITEMA& item)
{
    if ((item.mask & TCIF_TEXT) != 0)
        tab.text = item.pszText != nullptr ? item.pszText : "";
    if ((item.mask & TCIF_IMAGE) != 0)
        tab.image = item.iImage;
    if ((item.mask & TCIF_PARAM) != 0)
        tab.param = item.lParam;
    // Only bits in dwStateMask change. With state 5, mask 3 and new value 2 the result is (5 & ~3)
    // | 2 = 6.
    if ((item.mask & TCIF_STATE) != 0)
        tab.state = (tab.state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
}

// Fills in only what the mask asks for. The index must already be valid, as it is used unchecked.
BOOL GetItem(const TabState& state, int index, TCITEMA& item)
{
    const Tab& tab = state.tabs[static_cast<size_t>(index)];
    if ((item.mask & TCIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        // Leaves room for the closing zero, so a longer text is cut: "Options" into a buffer of 5
        // becomes "Opti".
        const size_t length = std::min(tab.text.size(), static_cast<size_t>(item.cchTextMax - 1));
        std::memcpy(item.pszText, tab.text.data(), length);
        item.pszText[length] = '\0';
    }
    if ((item.mask & TCIF_IMAGE) != 0)
        item.iImage = tab.image;
    if ((item.mask & TCIF_PARAM) != 0)
        item.lParam = tab.param;
    if ((item.mask & TCIF_STATE) != 0) {
        // The pressed bit is worked out from the selection at the moment of asking, and passes
        // through the caller's state mask like the other bits.
        const DWORD shown = tab.state | (index == state.selected ? TCIS_BUTTONPRESSED : 0);
        item.dwState = shown & item.dwStateMask;
    }
    return TRUE;
}

// Painting --------------------------------------------------------------------------------------

void PaintTab(CDrawContext& context, const TabState& state, const Tab& tab, RECT rect, bool selected, bool enabled,
              DWORD style)
{
    const COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
    if (selected) {
        InflateRect(&rect, kRaise, 0);
        rect.top = 0;
        // The frame's top line lies at y = rowHeight, just below the tab's own rectangle, so one
        // more row hides it.
        rect.bottom += 1; // over the frame's top line, joining the display area
    }
    context.FillRect(rect, GetSysColor(selected ? COLOR_BTNFACE : COLOR_3DLIGHT));
    // Only the top and both sides get a line. The bottom is left open, where the frame of the
    // display area closes the unselected tabs.
    context.Line(POINT{rect.left, rect.top}, POINT{rect.right - 1, rect.top}, frame);
    context.Line(POINT{rect.left, rect.top}, POINT{rect.left, rect.bottom - 1}, frame);
    context.Line(POINT{rect.right - 1, rect.top}, POINT{rect.right - 1, rect.bottom - 1}, frame);
    if (selected && enabled)
        context.FillRect(RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.top + 3}, GetSysColor(COLOR_HOTLIGHT));
    RECT inner{rect.left + state.padding.cx, rect.top, rect.right - state.padding.cx, rect.bottom};
    // Undoes the sideways raise, so a label does not shift left or right when its tab is selected.
    if (selected)
        InflateRect(&inner, -kRaise, 0);
    if (tab.image >= 0 && state.images != nullptr) {
        const SIZE image = ImageSize(state);
        const int y = (rect.top + rect.bottom - image.cy) / 2;
        // An image without text is centred in the tab; with text it sits at the left and the text
        // starts after it.
        const int x = tab.text.empty() ? (rect.left + rect.right - image.cx) / 2 : inner.left;
        ImageList_Draw(state.images, tab.image, context.Handle(), x, y, ILD_NORMAL);
        // The same half padding that TabWidth allowed for between image and text.
        inner.left += image.cx + state.padding.cx / 2;
    }
    context.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Left alignment needs both styles; TCS_FORCELABELLEFT without TCS_FIXEDWIDTH still centres.
    const UINT align =
        (style & (TCS_FORCELABELLEFT | TCS_FIXEDWIDTH)) == (TCS_FORCELABELLEFT | TCS_FIXEDWIDTH) ? DT_LEFT : DT_CENTER;
    if (!tab.text.empty())
        context.DrawText(tab.text.c_str(), static_cast<int>(tab.text.size()), inner,
                         align | DT_SINGLELINE | DT_VCENTER);
    if (selected && state.focused) {
        RECT focus = rect;
        // Takes back the raise and one pixel more, which puts the focus mark just inside the tab
        // as laid out.
        InflateRect(&focus, -kRaise - 1, 0);
        focus.top += 4;
        focus.bottom -= 2;
        context.FocusRect(focus);
    }
}

void PaintArrow(CDrawContext& context, const RECT& rect, Glyph glyph, bool active)
{
    context.FillRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT));
    context.FrameRect(rect, GetSysColor(COLOR_BTNSHADOW));
    context.DrawGlyph(glyph, ArrowBox(rect), GetSysColor(active ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void Paint(HWND window, const TabState& state)
{
    const CPaintScope paint(window);
    // Nothing is drawn without a context.
    if (CDrawContext* context = paint.Context()) {
        if (state.font != nullptr)
            context->SelectFont(state.font);
        context->SetBkMode(TRANSPARENT);
        RECT client;
        GetClientRect(window, &client);
        const bool enabled = IsWindowEnabled(window) != FALSE;
        const DWORD style = StyleOf(window);
        const Layout layout = Measure(window, state);
        // Fills the whole client area itself, since WM_ERASEBKGND leaves the background alone.
        context->FillRect(client, GetSysColor(COLOR_BTNFACE));
        const RECT body{0, layout.rowHeight, client.right, client.bottom};
        context->FrameRect(body, GetSysColor(COLOR_BTNSHADOW));
        context->Save();
        // Keeps a tab that does not fit from running under the scroll buttons. The extra row lets
        // the selected tab cover the frame's line.
        context->IntersectClip(RECT{0, 0, layout.tabsRight, layout.rowHeight + 1});
        for (int i = 0; i < Count(state); ++i) {
            if (i != state.selected)
                PaintTab(*context, state, state.tabs[static_cast<size_t>(i)], layout.tabs[static_cast<size_t>(i)],
                         false, enabled, style);
        }
        // Drawn after all the others, because its raised sides overlap its neighbours.
        if (state.selected >= 0)
            PaintTab(*context, state, state.tabs[static_cast<size_t>(state.selected)],
                     layout.tabs[static_cast<size_t>(state.selected)], true, enabled, style);
        // The clip has to go before the buttons are drawn, as they lie outside it.
        context->Restore();
        if (layout.scrolls) {
            const int first = std::clamp(state.firstShown, 0, layout.lastFirst);
            PaintArrow(*context, layout.left, Glyph::ArrowLeft, enabled && first > 0);
            PaintArrow(*context, layout.right, Glyph::ArrowRight, enabled && first < layout.lastFirst);
        }
    }
}

// Input -----------------------------------------------------------------------------------------

void OnButtonDown(HWND window, TabState& state, POINT point)
{
    const Layout layout = Measure(window, state);
    // The buttons only move the view: the selection stays and the parent hears nothing. At either
    // end the clamp leaves firstShown as it was.
    if (layout.scrolls && (PtInRect(&layout.left, point) || PtInRect(&layout.right, point))) {
        const int first = std::clamp(state.firstShown, 0, layout.lastFirst);
        state.firstShown = std::clamp(first + (PtInRect(&layout.left, point) ? -1 : 1), 0, layout.lastFirst);
        Redraw(window);
        return;
    }
    const int index = HitTab(window, state, point);
    if (index < 0)
        return;
    // Taking the focus sends messages to other windows, so state is not touched after this;
    // ChooseTab looks it up again from the window.
    if ((StyleOf(window) & TCS_FOCUSNEVER) == 0 && GetFocus() != window)
        SetFocus(window);
    ChooseTab(window, index);
}

void OnKeyDown(HWND window, const TabState& state, WPARAM key)
{
    const int count = Count(state);
    if (count == 0)
        return;
    switch (key) {
    case VK_LEFT:
        // Covers both the first tab and no selection at all, where selected is -1.
        if (state.selected > 0)
            ChooseTab(window, state.selected - 1);
        break;
    case VK_RIGHT:
        // On the last tab this gives the current index, which ChooseTab ignores. With nothing
        // selected it gives 0, the first tab.
        ChooseTab(window, std::min(state.selected + 1, count - 1));
        break;
    case VK_HOME:
        ChooseTab(window, 0);
        break;
    case VK_END:
        ChooseTab(window, count - 1);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached before anything else can use it. Messages that come while there is
    // none get the default handling below.
    if (message == WM_NCCREATE) {
        AttachControlState(window, new TabState);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    TabState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // The state pointer is dead after this, so only the default handling may follow.
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        // Asks the dialog code to leave the arrow keys to the control, where it would otherwise
        // use them to move the focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        // Claims the background is done, which avoids flicker; Paint fills all of it.
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        // Another font changes the tab widths, so the selected tab may have moved out of view,
        // even when no redraw was asked for.
        ScrollIntoView(window, *state);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SIZE:
        ScrollIntoView(window, *state);
        Redraw(window);
        return 0;
    case WM_ENABLE:
        Redraw(window);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        Redraw(window);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(window, *state, wParam);
        return 0;
    case TCM_GETITEMCOUNT:
        return Count(*state);
    case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (item == nullptr || static_cast<INT_PTR>(wParam) < 0)
            return -1;
        // An index past the end appends: 10 with three tabs becomes 3, and that is the answer.
        const int index = std::min<int>(static_cast<int>(static_cast<INT_PTR>(wParam)), Count(*state));
        Tab tab;
        SetItem(tab, *item);
        state->tabs.insert(state->tabs.begin() + index, tab);
        // Keeps the same tab selected when one goes in at or before it: with 2 selected, an insert
        // at 1 makes it 3.
        if (state->selected >= index)
            ++state->selected;
        // With nothing selected, tab 0 becomes the selection, whichever tab was inserted, and no
        // notification is sent.
        if (state->selected < 0)
            state->selected = 0;
        ScrollIntoView(window, *state);
        Redraw(window);
        return index;
    }
    case TCM_SETITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (item == nullptr || !ValidIndex(*state, wParam))
            return FALSE;
        SetItem(state->tabs[wParam], *item);
        ScrollIntoView(window, *state);
        Redraw(window);
        return TRUE;
    }
    case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        if (item == nullptr || !ValidIndex(*state, wParam))
            return FALSE;
        return GetItem(*state, static_cast<int>(wParam), *item);
    }
    case TCM_DELETEITEM: {
        if (!ValidIndex(*state, wParam))
            return FALSE;
        const int index = static_cast<int>(wParam);
        state->tabs.erase(state->tabs.begin() + index);
        // Deleting the selected tab leaves none selected and picks no neighbour. For a tab before
        // it the index moves down: 3 selected, 1 deleted, gives 2.
        if (state->selected == index)
            state->selected = -1;
        else if (state->selected > index)
            --state->selected;
        ScrollIntoView(window, *state);
        Redraw(window);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        state->tabs.clear();
        state->selected = -1;
        // Reset by hand, because ScrollIntoView does nothing without a selection.
        state->firstShown = 0;
        Redraw(window);
        return TRUE;
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !ValidIndex(*state, wParam))
            return FALSE;
        *rect = Measure(window, *state).tabs[wParam];
        // The rectangle is the plain one, without the raise of the selected tab, and has a
        // negative left when the tab is scrolled away to the left.
        return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
        return state->selected;
    // Selects without asking or telling the parent. The answer is the old index, so -1 means
    // either a bad index or that nothing was selected before.
    case TCM_SETCURSEL: {
        if (!ValidIndex(*state, wParam))
            return -1;
        const int old = state->selected;
        state->selected = static_cast<int>(wParam);
        ScrollIntoView(window, *state);
        Redraw(window);
        return old;
    }
    case TCM_SETCURFOCUS:
        if (ValidIndex(*state, wParam))
            ChooseTab(window, static_cast<int>(wParam));
        return 0;
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (info == nullptr)
            return -1;
        const int index = HitTab(window, *state, info->pt);
        // A tab with an image answers TCHT_ONITEM wherever it is hit, one without answers
        // TCHT_ONITEMLABEL.
        info->flags = index < 0 ? TCHT_NOWHERE
                      : state->tabs[static_cast<size_t>(index)].image >= 0 && state->images != nullptr
                          ? TCHT_ONITEM
                          : TCHT_ONITEMLABEL;
        return index;
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect != nullptr)
            AdjustRect(window, *state, static_cast<BOOL>(wParam), *rect);
        return 0;
    }
    case TCM_SETITEMSIZE: {
        // Measured before the change, because the answer is the size in effect until now: the
        // first tab's width and the row height.
        const Layout layout = Measure(window, *state);
        const int oldWidth = layout.tabs.empty() ? state->itemSize.cx : layout.tabs[0].right - layout.tabs[0].left;
        const LRESULT old = MAKELRESULT(static_cast<WORD>(oldWidth), static_cast<WORD>(layout.rowHeight));
        // The words are read as signed and negatives raised to 0, which means "from the text". The
        // width matters only with TCS_FIXEDWIDTH, the height in any case.
        state->itemSize = SIZE{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                               static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
        state->itemSize.cx = std::max<LONG>(state->itemSize.cx, 0);
        state->itemSize.cy = std::max<LONG>(state->itemSize.cy, 0);
        ScrollIntoView(window, *state);
        Redraw(window);
        return old;
    }
    case TCM_SETPADDING:
        state->padding = SIZE{std::max<LONG>(0, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)))),
                              std::max<LONG>(0, static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))))};
        ScrollIntoView(window, *state);
        Redraw(window);
        return 0;
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(state->images);
    case TCM_SETIMAGELIST: {
        const HIMAGELIST old = state->images;
        state->images = reinterpret_cast<HIMAGELIST>(lParam);
        ScrollIntoView(window, *state);
        Redraw(window);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

// Registers the class with TabProc, after which windows can be created under WC_TABCONTROL.
void RegisterTabControlClass()
{
    RegisterControlClass(WC_TABCONTROL, TabProc, CS_PARENTDC);
}

} // namespace WindowSystem
