/*
 * Implements a single-selection list box and the dropped list of a combo box with one window
 * procedure and one ListState per window. Messages change the items, selection or view; the view
 * is then clamped, the scroll bars are set from it and the window is redrawn, with Paint drawing
 * from the state. Programmatic selection goes through Select and is silent, while keys and mouse
 * also notify the owner. Messages to the owner run its code at once, which may change or destroy
 * the list, so handlers look the state up again before going on.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ComboListBox.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/ListBoxControl.h"

namespace {

// Used when no stops are set; TabStops turns it into pixels.
constexpr int kDefaultTabStop = 32; // dialog units
constexpr int kWheelItems = 3;
// Upper bound both for what an owner answers to WM_MEASUREITEM and for LB_SETITEMHEIGHT.
constexpr int kMaxItemHeight = 255;

// In a list without strings, text stays empty and data holds the lParam the item was added with;
// otherwise data starts at 0 and LB_SETITEMDATA sets it.
struct Item
{
    std::string text;
    ULONG_PTR data = 0;
    int height = 0; // LBS_OWNERDRAWVARIABLE
};

// Between messages, selected is -1 or a valid index, and caretIndex is valid or 0 in an empty
// list. ClampView keeps top and scrollX within what can be shown, so code that changes items,
// heights or the extent has to call it before painting.
struct ListState
{
    std::vector<Item> items;
    int selected = -1;
    int caretIndex = 0; // the focus item
    int top = 0;        // the first item shown
    int scrollX = 0;
    int extent = 0;            // LB_SETHORIZONTALEXTENT
    int itemHeight = 0;        // every item's, unless of variable height
    std::vector<int> tabStops; // pixels; empty: every kDefaultTabStop units
    bool focused = false;
    bool tracking = false;    // the left button went down on it and is not up yet
    int trackedFrom = -1;     // the selection when that press came
    bool verticalBar = false; // made with WS_VSCROLL / WS_HSCROLL: it keeps those bars
    bool horizontalBar = false;
    // Setting a bar can resize the client area and bring WM_SIZE, which updates the bars again;
    // this flag stops that recursion.
    bool updatingBars = false;
    HFONT font = nullptr;
    HWND combo = nullptr;        // a combo box's dropped list: the combo box
    bool comboPress = false;     // the button is down from the press that dropped it
    bool comboScrolling = false; // its own scroll bar has the mouse
};

// Finds the state attached at WM_NCCREATE. Callers test for null after a message has gone out,
// since the window may have been destroyed meanwhile.
constexpr auto StateOf = &ControlStateOf<ListState>;

bool IsOwnerDrawn(DWORD style)
{
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsVariable(DWORD style)
{
    return (style & LBS_OWNERDRAWVARIABLE) != 0;
}

// An owner-drawn list keeps texts only with LBS_HASSTRINGS. This decides whether lParam is a text
// pointer or plain item data when adding, finding and comparing.
bool HasStrings(DWORD style)
{
    return !IsOwnerDrawn(style) || (style & LBS_HASSTRINGS) != 0;
}

int Count(const ListState& state)
{
    return static_cast<int>(state.items.size());
}

// The cast turns a WPARAM of -1 into a negative int, so "no item" is refused like an index past
// the end.
bool InRange(const ListState& state, WPARAM index)
{
    return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(state);
}

// Who hears of the list: its combo box, or its parent.
HWND Owner(HWND window, const ListState& state)
{
    if (state.combo != nullptr)
        return state.combo;
    return (StyleOf(window) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
}

// A plain list needs LBS_NOTIFY to report, but a combo box hears from its list regardless. The
// message is sent, not posted, and the owner may destroy the list in answer, so callers make this
// their last use of the state.
void Notify(HWND window, const ListState& state, WORD code)
{
    if (state.combo == nullptr && (StyleOf(window) & LBS_NOTIFY) == 0)
        return;
    if (HWND owner = Owner(window, state))
        SendMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

// Line height of the list's font, or of the context's default when none is set, plus two pixels.
// It needs no window, so it works during creation.
int DefaultItemHeight(const ListState& state)
{
    CDrawContext context;
    if (state.font != nullptr)
        context.SelectFont(state.font);
    return context.LineHeight() + 2;
}

// For a list of variable height the index must be valid; otherwise it is not looked at.
int HeightOf(HWND window, const ListState& state, int index)
{
    return IsVariable(StyleOf(window)) ? state.items[static_cast<size_t>(index)].height : state.itemHeight;
}

// Texts compare without regard to case, as Windows' default sort does.
int CompareTexts(const std::string& a, const std::string& b)
{
    const size_t length = std::min(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        // tolower is defined for unsigned char values, so bytes above 127 are cast before the
        // call.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins with the other, the shorter sorts first: "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// An empty prefix matches any text, so LB_FINDSTRING with an empty string stops at the first item
// it tries.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && CompareTexts(text.substr(0, prefix.size()), prefix) == 0;
}

// Geometry ----------------------------------------------------------------------------------------

// The y of an item's top, the first item shown at 0.
int TopOf(HWND window, const ListState& state, int index)
{
    if (!IsVariable(StyleOf(window)))
        return (index - state.top) * state.itemHeight;
    int y = 0;
    if (index >= state.top) {
        for (int i = state.top; i < index; ++i)
            y += state.items[static_cast<size_t>(i)].height;
    } else {
        for (int i = index; i < state.top; ++i)
            y -= state.items[static_cast<size_t>(i)].height;
    }
    return y;
}

// Spans the wider of client area and extent, shifted by the scroll: extent 300, client 200 and
// scrollX 50 give -50 to 250. An index past the items gets the common height, which lets an empty
// list show a focus rectangle.
RECT ItemRect(HWND window, const ListState& state, int index)
{
    const RECT client = ClientOf(window);
    const int y = TopOf(window, state, index);
    const int height = index < Count(state) ? HeightOf(window, state, index) : state.itemHeight;
    return RECT{-state.scrollX, y, std::max<int>(client.right, state.extent) - state.scrollX, y + height};
}

// How many items from first fit whole in the client area (at least one).
int FittingFrom(HWND window, const ListState& state, int first)
{
    const int height = ClientOf(window).bottom;
    int used = 0;
    int count = 0;
    for (int i = first; i < Count(state); ++i) {
        used += HeightOf(window, state, i);
        if (used > height)
            break;
        ++count;
    }
    return std::max(1, count);
}

// The highest first item that leaves no room below the last one.
int MaxTop(HWND window, const ListState& state)
{
    const int height = ClientOf(window).bottom;
    int used = 0;
    int top = Count(state);
    while (top > 0 && used + HeightOf(window, state, top - 1) <= height) {
        used += HeightOf(window, state, top - 1);
        --top;
    }
    return std::min(top, std::max(0, Count(state) - 1));
}

// The item under a client y; -1 above the first or below the last.
int ItemAtY(HWND window, const ListState& state, int y)
{
    if (y < 0)
        return -1;
    int bottom = 0;
    for (int i = state.top; i < Count(state); ++i) {
        bottom += HeightOf(window, state, i);
        if (y < bottom)
            return i;
        if (bottom > ClientOf(window).bottom)
            break;
    }
    return -1;
}

// Handles the bars the window was created with. It also clamps top and scrollX again, as the room
// may change while the bars are being set.
void UpdateScrollBars(HWND window, ListState& state)
{
    if (state.updatingBars)
        return;
    state.updatingBars = true;
    const UINT keep = (StyleOf(window) & LBS_DISABLENOSCROLL) != 0 ? SIF_DISABLENOSCROLL : 0;
    // Showing or hiding one bar changes the room the other measures: twice settles both.
    for (int pass = 0; pass < 2; ++pass) {
        if (state.verticalBar) {
            // The page is what shows at the end, so the thumb reaches the end with the last item.
            const int maxTop = MaxTop(window, state);
            // Ten items with a MaxTop of 7 give the range 0 to 9 and a page of 3. A scroll bar's
            // last position is range end minus page plus one, here 7, which is MaxTop again.
            const int count = Count(state);
            state.top = std::clamp(state.top, 0, maxTop);
            SCROLLINFO info{sizeof(SCROLLINFO),
                            SIF_RANGE | SIF_PAGE | SIF_POS | keep,
                            0,
                            std::max(0, count - 1),
                            static_cast<UINT>(count == 0 ? 0 : count - maxTop),
                            state.top,
                            0};
            SetScrollInfo(window, SB_VERT, &info, TRUE);
        }
        if (state.horizontalBar) {
            // The same rule in pixels: an extent of 300 in a width of 200 gives the range 0 to 299
            // and a page of 200, so the last position is 100.
            const int width = ClientOf(window).right;
            state.scrollX = std::clamp(state.scrollX, 0, std::max(0, state.extent - width));
            SCROLLINFO info{sizeof(SCROLLINFO),
                            SIF_RANGE | SIF_PAGE | SIF_POS | keep,
                            0,
                            std::max(0, state.extent - 1),
                            static_cast<UINT>(width),
                            state.scrollX,
                            0};
            SetScrollInfo(window, SB_HORZ, &info, TRUE);
        }
    }
    state.updatingBars = false;
}

// Keeps the view within the items and the extent.
void ClampView(HWND window, ListState& state)
{
    state.top = std::clamp(state.top, 0, MaxTop(window, state));
    state.scrollX = std::clamp(state.scrollX, 0, std::max(0, state.extent - static_cast<int>(ClientOf(window).right)));
}

// Takes any number, since the clamp comes before the comparison: asking for 12 when MaxTop is 7
// shows item 7, and repeating it redraws nothing. The bars are updated either way.
void SetTop(HWND window, ListState& state, int top)
{
    const int old = state.top;
    state.top = top;
    ClampView(window, state);
    if (state.top != old)
        Redraw(window);
    UpdateScrollBars(window, state);
}

void SetScrollX(HWND window, ListState& state, int x)
{
    const int old = state.scrollX;
    state.scrollX = x;
    ClampView(window, state);
    if (state.scrollX != old)
        Redraw(window);
    UpdateScrollBars(window, state);
}

// Moves the view as little as needed. An item above becomes the top; for one below, top rises
// until the item's bottom fits. In a height of 50 with items of 16, going from top 0 to item 5
// stops at top 3, as 32 + 16 is 48.
void ScrollIntoView(HWND window, ListState& state, int index)
{
    if (index < 0 || index >= Count(state))
        return;
    int top = state.top;
    if (index < top) {
        top = index;
    } else {
        const int height = ClientOf(window).bottom;
        // Stops at the item itself, so one taller than the client area is shown from its top edge.
        while (top < index &&
               TopOf(window, state, index) - TopOf(window, state, top) + HeightOf(window, state, index) > height)
            ++top;
    }
    SetTop(window, state, top);
}

// Items ---------------------------------------------------------------------------------------------

void SendDeleteItem(HWND window, const ListState& state, int index)
{
    const Item& item = state.items[static_cast<size_t>(index)];
    if (item.data == 0)
        return;
    HWND owner = Owner(window, state);
    if (owner == nullptr)
        return;
    DELETEITEMSTRUCT deleted{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window)), static_cast<UINT>(index), window,
                             item.data};
    SendMessageA(owner, WM_DELETEITEM, static_cast<WPARAM>(deleted.CtlID), reinterpret_cast<LPARAM>(&deleted));
}

// Asks the owner for an item's height. The item is passed by reference because it may not be in
// the list yet: Insert measures before inserting, and WM_CREATE measures an empty one.
int Measure(HWND window, const ListState& state, int index, const Item& item)
{
    // The height field starts at the list's common height, so an owner that leaves it alone gets
    // that. The last field is the text pointer in a list with strings, else the item's data.
    MEASUREITEMSTRUCT measure{ODT_LISTBOX,
                              static_cast<UINT>(GetDlgCtrlID(window)),
                              static_cast<UINT>(index),
                              static_cast<UINT>(ClientOf(window).right),
                              static_cast<UINT>(state.itemHeight),
                              HasStrings(StyleOf(window)) ? reinterpret_cast<ULONG_PTR>(item.text.c_str()) : item.data};
    if (HWND owner = Owner(window, state))
        SendMessageA(owner, WM_MEASUREITEM, static_cast<WPARAM>(measure.CtlID), reinterpret_cast<LPARAM>(&measure));
    return std::clamp<int>(static_cast<int>(measure.itemHeight), 1, kMaxItemHeight);
}

// Where a sorted list puts a new item: after the items that sort before it or equal it.
int SortedIndex(HWND window, const ListState& state, const Item& item)
{
    const DWORD style = StyleOf(window);
    for (int i = 0; i < Count(state); ++i) {
        const Item& other = state.items[static_cast<size_t>(i)];
        int order;
        if (HasStrings(style)) {
            order = CompareTexts(item.text, other.text);
        } else {
            // The new item has no index yet and is named -1. A negative answer from the owner puts
            // it before the other one; with no owner the comparisons count as equal and it goes
            // last.
            COMPAREITEMSTRUCT compare{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(window)),
                                      window,      static_cast<UINT>(-1),
                                      item.data,   static_cast<UINT>(i),
                                      other.data,  0};
            HWND owner = Owner(window, state);
            order = owner == nullptr
                        ? 0
                        : static_cast<int>(SendMessageA(owner, WM_COMPAREITEM, static_cast<WPARAM>(compare.CtlID),
                                                        reinterpret_cast<LPARAM>(&compare)));
        }
        if (order < 0)
            return i;
    }
    return Count(state);
}

// Adds one item and answers its index. An index of -1 means the end, and LBS_SORT is obeyed for
// LB_ADDSTRING but not for LB_INSERTSTRING, which keeps the position asked for.
LRESULT Insert(HWND window, int index, LPARAM lParam, bool sorted)
{
    ListState* state = StateOf(window);
    const DWORD style = StyleOf(window);
    Item item;
    if (HasStrings(style))
        item.text = lParam == 0 ? "" : reinterpret_cast<const char*>(lParam);
    else
        item.data = static_cast<ULONG_PTR>(lParam);
    if (sorted && (style & LBS_SORT) != 0)
        index = SortedIndex(window, *state, item);
    // Sorting may have sent WM_COMPAREITEM to the owner, whose handler can destroy the list.
    state = StateOf(window);
    if (state == nullptr)
        return LB_ERR;
    if (index == -1)
        index = Count(*state);
    // An index equal to the count is valid and appends.
    if (index < 0 || index > Count(*state))
        return LB_ERR;
    // Measured before it goes in, so painting doesn't meet an item without a height. The owner may
    // shorten the list while answering, hence the second check of the index.
    if (IsVariable(style)) {
        item.height = Measure(window, *state, index, item);
        state = StateOf(window);
        if (state == nullptr || index > Count(*state))
            return LB_ERR;
    }
    state->items.insert(state->items.begin() + index, std::move(item));
    // Keeps the selection on the same item: with 2 selected, inserting at 1 makes it 3, while
    // inserting at 3 leaves it.
    if (state->selected >= index)
        ++state->selected;
    // The count already includes the new item, so the first item added to an empty list leaves the
    // focus at 0.
    if (state->caretIndex >= index && Count(*state) > 1)
        ++state->caretIndex;
    ClampView(window, *state);
    UpdateScrollBars(window, *state);
    Redraw(window);
    return index;
}

// Answers how many items remain. The owner is told first, while the index still names the item,
// and the index is checked again because its handler may have altered the list.
LRESULT Delete(HWND window, ListState& state, WPARAM wParam)
{
    if (!InRange(state, wParam))
        return LB_ERR;
    const int index = static_cast<int>(wParam);
    SendDeleteItem(window, state, index);
    ListState* again = StateOf(window);
    if (again == nullptr || !InRange(*again, wParam))
        return LB_ERR;
    again->items.erase(again->items.begin() + index);
    // Deleting the selected item leaves nothing selected, without a notification; a selection
    // further down moves up with its item.
    if (again->selected == index)
        again->selected = -1;
    else if (again->selected > index)
        --again->selected;
    // The focus follows its item, or steps back when the last item goes: with three items and the
    // focus on 2, deleting 2 puts it on 1.
    if (again->caretIndex > index || again->caretIndex >= Count(*again))
        again->caretIndex = std::max(0, again->caretIndex - 1);
    ClampView(window, *again);
    UpdateScrollBars(window, *again);
    Redraw(window);
    return Count(*again);
}

// Resets items, selection and scroll position, but keeps the font, extent, tab stops and common
// item height. The owner hears of the items before they are cleared.
void ResetContent(HWND window, ListState& state)
{
    for (int i = 0; i < Count(state); ++i)
        SendDeleteItem(window, state, i);
    ListState* again = StateOf(window);
    if (again == nullptr)
        return;
    again->items.clear();
    again->selected = -1;
    again->caretIndex = 0;
    again->top = 0;
    again->scrollX = 0;
    UpdateScrollBars(window, *again);
    Redraw(window);
}

// Begins after start and wraps round, trying start itself last: of five items with start 3, the
// order is 4, 0, 1, 2, 3. Repeated calls with the last hit therefore go through the matches in
// turn.
LRESULT Find(HWND window, const ListState& state, WPARAM start, LPARAM lParam, bool exact)
{
    const int count = Count(state);
    if (count == 0)
        return LB_ERR;
    const bool strings = HasStrings(StyleOf(window));
    const std::string wanted = strings && lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    // Anything outside the list counts as -1, which makes item 0 the first one tried.
    int from = static_cast<int>(start);
    if (from < -1 || from >= count)
        from = -1;
    for (int step = 1; step <= count; ++step) {
        const int i = (from + step) % count;
        const Item& item = state.items[static_cast<size_t>(i)];
        // Without strings the item's data is compared with lParam itself, and exact makes no
        // difference.
        const bool found = !strings ? item.data == static_cast<ULONG_PTR>(lParam)
                           : exact  ? CompareTexts(item.text, wanted) == 0
                                    : StartsWith(item.text, wanted);
        if (found)
            return i;
    }
    return LB_ERR;
}

// Selection -----------------------------------------------------------------------------------------

void Select(HWND window, ListState& state, int index)
{
    if (index >= Count(state))
        index = -1;
    if (state.selected != index) {
        state.selected = index;
        Redraw(window);
    }
    // Done even if the selection is unchanged, so selecting an item again brings it back into view
    // after scrolling.
    if (index >= 0) {
        state.caretIndex = index;
        ScrollIntoView(window, state, index);
    }
}

// The user moved the selection to index: the parent hears of a change.
void UserSelect(HWND window, ListState& state, int index)
{
    if (Count(state) == 0)
        return;
    index = std::clamp(index, 0, Count(state) - 1);
    const int old = state.selected;
    Select(window, state, index);
    if (old != index)
        Notify(window, state, LBN_SELCHANGE);
}

// Moves from the selection, or from the focus item when nothing is selected.
void KeyDown(HWND window, ListState& state, int key)
{
    const int from = state.selected >= 0 ? state.selected : state.caretIndex;
    // One less than fits, so an item of the old page stays in view: with three fitting, a page is
    // two. At least one, so that paging still moves in a very low list.
    const int page = std::max(1, FittingFrom(window, state, state.top) - 1);
    const bool none = state.selected < 0;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        // With nothing selected, the first arrow key selects the focus item instead of stepping
        // past it.
        UserSelect(window, state, none ? from : from - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        UserSelect(window, state, none ? from : from + 1);
        break;
    case VK_PRIOR:
        UserSelect(window, state, from - page);
        break;
    case VK_NEXT:
        UserSelect(window, state, from + page);
        break;
    case VK_HOME:
        UserSelect(window, state, 0);
        break;
    case VK_END:
        UserSelect(window, state, Count(state) - 1);
        break;
    default:
        break;
    }
}

// Scrolling ------------------------------------------------------------------------------------------

void Scroll(HWND window, ListState& state, UINT message, WPARAM wParam)
{
    const bool vertical = message == WM_VSCROLL;
    const int at = vertical ? state.top : state.scrollX;
    const int page = vertical ? std::max(1, FittingFrom(window, state, state.top) - 1)
                              : std::max(1, static_cast<int>(ClientOf(window).right));
    const int line = vertical ? 1 : Theme::DialogBaseUnitX;
    const std::optional<int> to = ScrollTarget(window, vertical, wParam, at, line, page);
    if (!to)
        return;
    if (vertical)
        SetTop(window, state, *to);
    else
        SetScrollX(window, state, *to);
}

// Painting -------------------------------------------------------------------------------------------

std::vector<int> TabStops(const ListState& state)
{
    if (!state.tabStops.empty())
        return state.tabStops;
    return {kDefaultTabStop * Theme::DialogBaseUnitX / 4};
}

// The bytes of a text to draw from x on, at most: what can show left of limit (a character
// takes a pixel at least) and a little more.
size_t Drawable(size_t start, size_t end, int x, int limit)
{
    const long long room = std::max<long long>(0, static_cast<long long>(limit) - x) + 64;
    return std::min<size_t>(end - start, static_cast<size_t>(room));
}

// Draws a text whose tabs go to the next stop after what is drawn, up to limit.
void DrawTabbed(CDrawContext& context, const std::string& text, int x, int y, const std::vector<int>& stops, int limit)
{
    const int origin = x;
    size_t start = 0;
    while (x < limit) {
        const size_t tab = text.find('\t', start);
        const size_t end = tab == std::string::npos ? text.size() : tab;
        const int length = static_cast<int>(Drawable(start, end, x, limit));
        context.DrawTextLine(text.data() + start, length, x, y);
        if (tab == std::string::npos)
            return;
        x += context.MeasureText(text.data() + start, length).cx;
        // The next stop right of x; past the last, stops keep the last spacing.
        const int at = x - origin;
        const int last = stops.back();
        // With stops at 40 and 100 the spacing is 60, so a text ending at 130 continues at 160. A
        // single stop of 64 repeats at 128, 192 and so on. The minimum of 1 keeps the division
        // valid.
        const int spacing = stops.size() > 1 ? std::max(1, last - stops[stops.size() - 2]) : std::max(1, last);
        int next = 0;
        for (int stop : stops) {
            if (stop > at) {
                next = stop;
                break;
            }
        }
        if (next == 0)
            next = last + ((at - last) / spacing + 1) * spacing;
        x = origin + next;
        start = tab + 1;
    }
}

// Draws one item that the caller has already clipped to its rectangle. An owner-drawn item is left
// entirely to the owner, highlight and focus included.
void DrawItem(HWND window, const ListState& state, CDrawContext& context, HDC dc, int index, const RECT& rect,
              bool enabled, bool owner)
{
    const bool selected = index == state.selected;
    // A dropped list shows no focus rectangle, whatever its focus flag says.
    const bool focus = state.focused && index == state.caretIndex && state.combo == nullptr;
    if (owner) {
        DRAWITEMSTRUCT draw{ODT_LISTBOX,
                            static_cast<UINT>(GetDlgCtrlID(window)),
                            static_cast<UINT>(index),
                            ODA_DRAWENTIRE,
                            (selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED),
                            window,
                            dc,
                            rect,
                            state.items[static_cast<size_t>(index)].data};
        if (HWND parent = Owner(window, state)) {
            // Save and Restore bracket the owner's drawing, so colours or fonts it sets don't
            // carry over to what is drawn next.
            context.Save();
            SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(draw.CtlID), reinterpret_cast<LPARAM>(&draw));
            context.Restore();
        }
        return;
    }
    const Item& item = state.items[static_cast<size_t>(index)];
    if (selected)
        context.FillRect(rect, GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_3DLIGHT));
    context.SetTextColor(GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int y = rect.top + (rect.bottom - rect.top - context.LineHeight()) / 2;
    // The rectangle's left edge already includes the horizontal scroll, so the text moves with it.
    const int x = rect.left + Theme::TextMargin;
    const int limit = ClientOf(window).right;
    if ((StyleOf(window) & LBS_USETABSTOPS) != 0)
        DrawTabbed(context, item.text, x, y, TabStops(state), limit);
    else
        context.DrawTextLine(item.text.c_str(), static_cast<int>(Drawable(0, item.text.size(), x, limit)), x, y);
    if (focus)
        context.FocusRect(rect);
}

// Fills the whole background, then draws from the top item down to the client's bottom edge.
// WM_ERASEBKGND does nothing, so the fill here is what clears old content.
void Paint(HWND window, ListState& state)
{
    const CPaintScope paint(window);
    const HDC dc = paint.Dc();
    CDrawContext* context = paint.Context();
    if (context == nullptr)
        return;
    const RECT client = ClientOf(window);
    HWND owner = Owner(window, state);
    FillRect(dc, &client, ControlBrush(window, owner, WM_CTLCOLORLISTBOX, dc, COLOR_WINDOW));
    // Choosing the brush involves the owner through WM_CTLCOLORLISTBOX, so the state is looked up
    // again before use.
    ListState* live = StateOf(window);
    if (live == nullptr)
        return;
    if (live->font != nullptr)
        context->SelectFont(live->font);
    context->SetBkMode(TRANSPARENT);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const bool owner_drawn = IsOwnerDrawn(StyleOf(window));
    // An empty list with the focus still shows it, where its first item would be. An owner-drawn
    // one is asked to draw it, with -1 as the item since there is none.
    if (Count(*live) == 0) {
        if (live->focused && live->combo == nullptr) {
            const RECT rect = ItemRect(window, *live, 0);
            if (owner_drawn) {
                DRAWITEMSTRUCT draw{ODT_LISTBOX,
                                    static_cast<UINT>(GetDlgCtrlID(window)),
                                    static_cast<UINT>(-1),
                                    ODA_FOCUS,
                                    ODS_FOCUS | (enabled ? 0u : ODS_DISABLED),
                                    window,
                                    dc,
                                    rect,
                                    0};
                if (owner != nullptr)
                    SendMessageA(owner, WM_DRAWITEM, static_cast<WPARAM>(draw.CtlID), reinterpret_cast<LPARAM>(&draw));
            } else {
                context->FocusRect(rect);
            }
        }
        return;
    }
    int y = 0;
    for (int index = live->top; index < Count(*live) && y < client.bottom; ++index) {
        const RECT rect = ItemRect(window, *live, index);
        y = rect.bottom;
        context->Save();
        // Clipping to the item keeps an owner or a tall font from painting over its neighbours.
        context->IntersectClip(RECT{client.left, std::max<LONG>(rect.top, 0), client.right, rect.bottom});
        DrawItem(window, *live, *context, dc, index, rect, enabled, owner_drawn);
        context->Restore();
        // WM_DRAWITEM may have destroyed the list; the loop also reads the item count afresh for
        // the next round.
        live = StateOf(window);
        if (live == nullptr)
            break;
    }
}

// The mouse ---------------------------------------------------------------------------------------------

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool InClient(HWND window, POINT point)
{
    const RECT client = ClientOf(window);
    return PtInRect(&client, point) != FALSE;
}

// The item nearest a point, for a drag that leaves the list: the first or last one shown.
int ItemNear(HWND window, const ListState& state, POINT point)
{
    const int at = ItemAtY(window, state, point.y);
    if (at >= 0)
        return at;
    if (point.y < 0)
        return std::max(0, state.top - 1);
    return std::min(Count(state) - 1, state.top + FittingFrom(window, state, state.top));
}

// A press on a dropped list's own scroll bar: the frame's handling, then the list holds the mouse
// again.
bool ComboScrollBarPress(HWND window, ListState& state, POINT point)
{
    RECT whole;
    GetWindowRect(window, &whole);
    POINT screen = point;
    ClientToScreen(window, &screen);
    if (InClient(window, point) || !PtInRect(&whole, screen))
        return false;
    const LRESULT hit =
        SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    if (hit != HTVSCROLL && hit != HTHSCROLL)
        return false;
    // Scroll bar tracking takes the capture away; the flag keeps WM_CAPTURECHANGED from reading
    // that as a cancel.
    state.comboScrolling = true;
    DefWindowProcA(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
                   MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    // DefWindowProcA returns when the tracking is over. By then the list may be gone or hidden,
    // and taking the capture back would be wrong for a hidden list.
    if (ListState* again = StateOf(window)) {
        again->comboScrolling = false;
        if (IsWindowVisible(window) && GetCapture() != window)
            SetCapture(window);
    }
    return true;
}

// In a dropped list the selection follows the pointer without notifying. Releasing the button over
// an item makes the choice, and a press outside cancels.
LRESULT ComboMouse(HWND window, ListState& state, UINT message, LPARAM lParam)
{
    const POINT point = PointOf(lParam);
    const bool inside = InClient(window, point);
    const int item = inside ? ItemAtY(window, state, point.y) : -1;
    switch (message) {
    case WM_MOUSEMOVE:
        if (item >= 0)
            Select(window, state, item);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (ComboScrollBarPress(window, state, point))
            return 0;
        if (!inside) {
            Notify(window, state, LBN_SELCANCEL);
            return 0;
        }
        state.tracking = true;
        if (item >= 0)
            Select(window, state, item);
        return 0;
    case WM_LBUTTONUP: {
        // The release counts after a press on the list or after the press that dropped it, so one
        // can press, drag to an item and let go. A release away from the items sends nothing.
        const bool pressed = state.tracking || state.comboPress;
        state.tracking = false;
        state.comboPress = false;
        if (pressed && item >= 0) {
            Select(window, state, item);
            // Sent even when the item was selected already, unlike in a plain list, because the
            // combo box needs to hear that a choice was made.
            Notify(window, state, LBN_SELCHANGE);
        }
        return 0;
    }
    default:
        return 0;
    }
}

// For a plain list, a press selects at once and dragging moves the selection, but LBN_SELCHANGE
// waits for the release. Dropped lists go to ComboMouse.
LRESULT Mouse(HWND window, ListState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (state->combo != nullptr)
        return ComboMouse(window, *state, message, lParam);
    const POINT point = PointOf(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!state->focused)
            SetFocus(window);
        // SetFocus leads to WM_SETFOCUS and its notification, during which the parent may destroy
        // the list.
        state = StateOf(window);
        if (state == nullptr)
            return 0;
        const int item = ItemAtY(window, *state, point.y);
        // Remembers the selection before the press, for comparison at the release. A double-click
        // that arrives while a press is still tracked keeps the older value.
        if (message == WM_LBUTTONDOWN || !state->tracking) {
            state->trackedFrom = state->selected;
            state->tracking = true;
            SetCapture(window);
        }
        if (item >= 0)
            Select(window, *state, item);
        // Sent on the second press, before the button comes up, and not when the click falls below
        // the last item.
        if (message == WM_LBUTTONDBLCLK && item >= 0)
            Notify(window, *state, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->tracking && (wParam & MK_LBUTTON) != 0 && Count(*state) > 0)
            Select(window, *state, ItemNear(window, *state, point));
        return 0;
    case WM_LBUTTONUP: {
        if (!state->tracking)
            return 0;
        // Cleared before ReleaseCapture, which brings WM_CAPTURECHANGED back to this window before
        // it returns.
        state->tracking = false;
        ReleaseCapture();
        state = StateOf(window);
        // A drag from item 2 to 5 and back to 2 has changed nothing, so the parent is not told.
        if (state != nullptr && state->selected != state->trackedFrom)
            Notify(window, *state, LBN_SELCHANGE);
        return 0;
    }
    default:
        return 0;
    }
}

// Messages -----------------------------------------------------------------------------------------------

LRESULT SetTabStops(HWND window, ListState& state, WPARAM count, LPARAM lParam)
{
    if ((StyleOf(window) & LBS_USETABSTOPS) == 0)
        return FALSE;
    const auto* stops = reinterpret_cast<const int*>(lParam);
    if (count > 0 && stops == nullptr)
        return FALSE;
    int baseX = LOWORD(static_cast<DWORD>(GetDialogBaseUnits()));
    HWND parent = GetParent(window);
    // Four horizontal dialog units map to one base unit, so the mapped right edge is the base
    // width of the parent dialog's font. If the parent can't map it, the system base unit stays.
    // With a base of 8, a stop at 32 becomes 64 pixels.
    RECT units{0, 0, 4, 8};
    if (parent != nullptr && MapDialogRect(parent, &units))
        baseX = units.right;
    state.tabStops.clear();
    for (WPARAM i = 0; i < count; ++i) {
        const int stop = stops[i] * baseX / 4;
        // Drops stops that are not positive or not beyond the one before, which gives DrawTabbed
        // its ascending order: pixel stops 40, 30, 60 become 40, 60.
        if (stop > 0 && (state.tabStops.empty() || stop > state.tabStops.back()))
            state.tabStops.push_back(stop);
    }
    Redraw(window);
    return TRUE;
}

// Answers the LB_ messages. Changes made here send no LBN_ notifications, and messages without a
// case answer LB_ERR.
LRESULT ListMessage(HWND window, ListState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD style = StyleOf(window);
    switch (message) {
    case LB_ADDSTRING:
        return Insert(window, -1, lParam, true);
    case LB_INSERTSTRING:
        return Insert(window, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING:
        return Delete(window, state, wParam);
    case LB_RESETCONTENT:
        ResetContent(window, state);
        return 0;
    case LB_GETCOUNT:
        return Count(state);
    case LB_SETCURSEL:
        // Clearing the selection succeeds yet answers LB_ERR, as Windows does, so callers can't
        // take that answer alone for a failure.
        if (static_cast<int>(wParam) == -1) {
            Select(window, state, -1);
            return LB_ERR;
        }
        if (!InRange(state, wParam))
            return LB_ERR;
        Select(window, state, static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case LB_GETCURSEL:
        return state.selected >= 0 ? state.selected : LB_ERR;
    case LB_GETSEL:
        if (!InRange(state, wParam))
            return LB_ERR;
        return static_cast<int>(wParam) == state.selected ? 1 : 0;
    // The caller's buffer must hold the text and its final zero, one byte more than LB_GETTEXTLEN
    // answers. A list without strings copies the item's data, the size of a pointer.
    case LB_GETTEXT: {
        if (!InRange(state, wParam) || lParam == 0)
            return LB_ERR;
        const Item& item = state.items[wParam];
        if (!HasStrings(style)) {
            std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof(item.data));
            return sizeof(item.data);
        }
        std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
        return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
        if (!InRange(state, wParam))
            return LB_ERR;
        return HasStrings(style) ? static_cast<LRESULT>(state.items[wParam].text.size())
                                 : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETITEMDATA:
        if (!InRange(state, wParam))
            return LB_ERR;
        return static_cast<LRESULT>(state.items[wParam].data);
    case LB_SETITEMDATA:
        if (!InRange(state, wParam))
            return LB_ERR;
        state.items[wParam].data = static_cast<ULONG_PTR>(lParam);
        // An ordinary list draws the text alone, so new data changes nothing visible there.
        if (IsOwnerDrawn(style))
            Redraw(window);
        return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(window, state, wParam, lParam, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        const LRESULT found = Find(window, state, wParam, lParam, false);
        if (found != LB_ERR)
            Select(window, state, static_cast<int>(found));
        return found;
    }
    case LB_GETTOPINDEX:
        return state.top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted in an empty list as well, here and for LB_GETITEMRECT.
        if (!InRange(state, wParam) && !(wParam == 0 && Count(state) == 0))
            return LB_ERR;
        SetTop(window, state, static_cast<int>(wParam));
        return LB_OKAY;
    case LB_GETITEMRECT:
        if (lParam == 0 || (!InRange(state, wParam) && !(wParam == 0 && Count(state) == 0)))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(window, state, static_cast<int>(wParam));
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        if (IsVariable(style)) {
            if (!InRange(state, wParam))
                return LB_ERR;
            return state.items[wParam].height;
        }
        return state.itemHeight;
    // Heights from 1 to kMaxItemHeight are taken. With variable heights wParam names the item;
    // otherwise it is ignored and the height applies to the whole list.
    case LB_SETITEMHEIGHT: {
        const int height = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        if (height <= 0 || height > kMaxItemHeight)
            return LB_ERR;
        if (IsVariable(style)) {
            if (!InRange(state, wParam))
                return LB_ERR;
            state.items[wParam].height = height;
        } else {
            state.itemHeight = height;
        }
        ClampView(window, state);
        UpdateScrollBars(window, state);
        Redraw(window);
        return LB_OKAY;
    }
    // The low word is the item and the high word 0 when the point is on it. Otherwise the high
    // word is 1 and the item is the nearest one, or 0 in an empty list.
    case LB_ITEMFROMPOINT: {
        if (Count(state) == 0)
            return MAKELRESULT(0, 1);
        const POINT point = PointOf(lParam);
        const int item = InClient(window, point) ? ItemAtY(window, state, point.y) : -1;
        return MAKELRESULT(static_cast<WORD>(item >= 0 ? item : ItemNear(window, state, point)), item >= 0 ? 0 : 1);
    }
    case LB_GETHORIZONTALEXTENT:
        return state.extent;
    case LB_SETHORIZONTALEXTENT:
        state.extent = std::max(0, static_cast<int>(wParam));
        ClampView(window, state);
        UpdateScrollBars(window, state);
        Redraw(window);
        return 0;
    case LB_SETTABSTOPS:
        return SetTabStops(window, state, wParam, lParam);
    case LB_GETCARETINDEX:
        return state.caretIndex;
    // Moves the focus item and scrolls to it, leaving the selection as it is.
    case LB_SETCARETINDEX:
        if (!InRange(state, wParam))
            return LB_ERR;
        state.caretIndex = static_cast<int>(wParam);
        ScrollIntoView(window, state, state.caretIndex);
        Redraw(window);
        return LB_OKAY;
    default:
        return LB_ERR;
    }
}

// Lists without LBS_NOINTEGRALHEIGHT show whole items only: their height is cut to a whole number.
bool IntegralHeight(HWND window)
{
    const DWORD style = StyleOf(window);
    return (style & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) == 0;
}

// Trims a size the window is about to get. For a height of 104 with a frame of 4 and items of 16,
// the client's 100 leaves a remainder of 4, so the window becomes 100 high and shows six whole
// items.
void CutToWholeItems(HWND window, const ListState& state, WINDOWPOS& pos)
{
    // Before WM_CREATE the item height is still 0, and dividing by it has to be avoided; without a
    // size change cy has no meaning.
    if ((pos.flags & SWP_NOSIZE) != 0 || state.itemHeight <= 0)
        return;
    RECT whole;
    GetWindowRect(window, &whole);
    const int frame = (whole.bottom - whole.top) - ClientOf(window).bottom;
    const int client = pos.cy - frame;
    // A client area no higher than one item is left alone.
    if (client > state.itemHeight)
        pos.cy -= client % state.itemHeight;
}

// The state lives from WM_NCCREATE to WM_NCDESTROY; messages outside that span go to the default
// handling.
LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* state = new ListState;
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr) {
            state->verticalBar = (create->style & WS_VSCROLL) != 0;
            state->horizontalBar = (create->style & WS_HSCROLL) != 0;
            char className[16] = {};
            GetClassNameA(window, className, sizeof className);
            // The combo box passes its own handle as the creation parameter of its list. The class
            // name is checked because in a plain list box that parameter belongs to the
            // application.
            if (std::strcmp(className, WC_COMBOLBOXA) == 0)
                state->combo = static_cast<HWND>(create->lpCreateParams);
        }
        AttachControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ListState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        // Set before measuring, because Measure offers it to the owner as the starting value.
        state->itemHeight = DefaultItemHeight(*state);
        if ((StyleOf(window) & LBS_OWNERDRAWFIXED) != 0) {
            state->itemHeight = Measure(window, *state, 0, Item{});
            state = StateOf(window);
            // The owner destroyed the list while measuring; -1 makes the creation fail.
            if (state == nullptr)
                return -1;
        }
        // The first size was set while no item height was known. Asking for the same size again
        // sends WM_WINDOWPOSCHANGING, where CutToWholeItems can now trim it.
        if (IntegralHeight(window)) {
            RECT whole;
            GetWindowRect(window, &whole);
            SetWindowPos(window, nullptr, 0, 0, whole.right - whole.left, whole.bottom - whole.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (ListState* again = StateOf(window))
            UpdateScrollBars(window, *again);
        return 0;
    }
    // The owner hears of the remaining items here, while the window still exists; the state itself
    // is freed at WM_NCDESTROY.
    case WM_DESTROY:
        for (int i = 0; i < Count(*state); ++i)
            SendDeleteItem(window, *state, i);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    // Claims the arrow keys, which a dialog would otherwise use to move between controls.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        // An owner-drawn list keeps the height its owner gave. Other lists take the new font's,
        // which replaces a height set with LB_SETITEMHEIGHT.
        if (!IsOwnerDrawn(StyleOf(window)))
            state->itemHeight = DefaultItemHeight(*state);
        ClampView(window, *state);
        UpdateScrollBars(window, *state);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_WINDOWPOSCHANGING:
        if (IntegralHeight(window) && lParam != 0)
            CutToWholeItems(window, *state, *reinterpret_cast<WINDOWPOS*>(lParam));
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SIZE:
        ClampView(window, *state);
        UpdateScrollBars(window, *state);
        Redraw(window);
        return 0;
    case WM_ENABLE:
        Redraw(window);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        Redraw(window);
        Notify(window, *state, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // Losing the focus during a drag ends it: the selection stays where the drag left it and
        // no LBN_SELCHANGE follows.
        if (state->tracking) {
            state->tracking = false;
            ReleaseCapture();
        }
        Redraw(window);
        if (ListState* again = StateOf(window))
            Notify(window, *again, LBN_KILLFOCUS);
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on a dropped list must not activate it, so the window that was active stays so.
        if (state->combo != nullptr)
            return MA_NOACTIVATE;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return Mouse(window, state, message, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) == window)
            return 0;
        // If another window takes the mouse while the list is dropped, the combo box is told to
        // cancel. Hiding the list also gives up the capture, and that must not cancel again; nor
        // must its own scroll bar.
        if (state->combo != nullptr && !state->comboScrolling && IsWindowVisible(window)) {
            state->tracking = false;
            Notify(window, *state, LBN_SELCANCEL);
        } else {
            state->tracking = false;
        }
        return 0;
    // The combo box says whether the button that dropped the list is still down, so that the
    // coming release can choose an item.
    case LBCB_STARTTRACK:
        state->comboPress = wParam != 0;
        state->tracking = false;
        return 0;
    case WM_KEYDOWN:
        KeyDown(window, *state, static_cast<int>(wParam));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        Scroll(window, *state, message, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        // A full wheel notch up, WHEEL_DELTA, moves top from 10 to 7, and one down moves it to 13;
        // SetTop clamps the result.
        SetTop(window, *state, state->top - GET_WHEEL_DELTA_WPARAM(wParam) * kWheelItems / WHEEL_DELTA);
        return 0;
    default:
        if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT)
            return ListMessage(window, *state, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The extra window bytes hold one pointer, the room for the attached ListState.
void Register(LPCSTR name, UINT style)
{
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = ListBoxProc;
    wc.cbWndExtra = sizeof(ListState*);
    wc.lpszClassName = name;
    WindowSystem::RegisterSystemClass(wc);
}

} // namespace

namespace WindowSystem {

// Both classes share ListBoxProc, which tells them apart by name at WM_NCCREATE. CS_DBLCLKS is
// needed in each for WM_LBUTTONDBLCLK to arrive.
void RegisterListBoxClasses()
{
    Register(WC_LISTBOX, CS_GLOBALCLASS | CS_PARENTDC | CS_DBLCLKS);
    Register(WC_COMBOLBOXA, CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS);
}

} // namespace WindowSystem
