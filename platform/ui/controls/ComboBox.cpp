/*
 * Runs a combo box as a field window that keeps the selection while a separate list box window
 * holds the items. ComboBoxProc takes the messages, and ComboMessage answers the CB_* ones, many
 * by passing them to the list. SetSelected brings the selected index, the edit and the window's
 * own text into step, and DropDown and CloseUp bracket the time the list is shown with the mouse
 * capture. Notifications run the parent's code before they return, and that code may destroy the
 * combo box, so the state is looked up again after them where it is still needed.
 */
#include <algorithm>
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/Display.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ComboListBox.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/ListBoxControl.h"

namespace {

constexpr int kEditId = 1001; // the ids Windows gives a combo box's edit and list
constexpr int kListId = 1000;
// The most rows a dropped list shows before it has to scroll, until CB_SETMINVISIBLE changes it.
constexpr int kDefaultMinVisible = 30;
constexpr int kFieldPadding = 6; // the selection field's height beyond its text's

// One for each combo box window, attached at WM_NCCREATE and deleted at WM_NCDESTROY. The items
// themselves are not here but in the list window.
struct ComboState
{
    HWND list = nullptr; // a ComboLBox popup, or for CBS_SIMPLE a child list box
    HWND edit = nullptr; // CBS_DROPDOWN and CBS_SIMPLE
    // An index into the list, -1 for none. The list has a selection mark of its own, which is
    // taken over here when CloseUp accepts it, so code that changes one has to bring the other
    // along.
    int selected = -1;
    bool dropped = false;
    // True while the combo box or its edit has the focus, so that passing it between the two sends
    // no notifications.
    bool focused = false;
    bool settingEdit = false; // the combo box writes its edit: no CBN_EDIT* for that
    HFONT font = nullptr;
    int minVisible = kDefaultMinVisible;
    // The least width of the dropped list, from CB_SETDROPPEDWIDTH; DroppedRect may make it wider.
    int droppedWidth = 0;
    // The whole height of the field with padding and borders; 0 until WM_CREATE sets the first
    // font, and until then WM_WINDOWPOSCHANGING leaves the height alone.
    int fieldHeight = 0;
};

constexpr auto StateOf = &ControlStateOf<ComboState>;

DWORD KindOf(DWORD style)
{
    // The low two bits are a number, not flags: 1 simple, 2 drop-down, 3 drop-down list. A style
    // with neither bit counts as simple.
    const DWORD kind = style & 0x3;
    return kind == 0 ? CBS_SIMPLE : kind;
}

DWORD KindOf(HWND window)
{
    return KindOf(StyleOf(window));
}

bool Drops(HWND window)
{
    return KindOf(window) != CBS_SIMPLE;
}

// The parent handles the message before this returns, so a caller must not use an earlier state
// pointer afterwards. A combo box that is no child window stays silent, since GetParent could then
// answer its owner.
void Notify(HWND window, WORD code)
{
    HWND parent = GetParent(window);
    if (parent != nullptr && (StyleOf(window) & WS_CHILD) != 0)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

LRESULT ToList(const ComboState& state, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Without a list the answer is the same LB_ERR that a failed request gives, so callers need
    // one test for both.
    return state.list == nullptr ? LB_ERR : SendMessageA(state.list, message, wParam, lParam);
}

int Count(const ComboState& state)
{
    // LB_ERR is negative and counts as an empty list.
    return static_cast<int>(std::max<LRESULT>(0, ToList(state, LB_GETCOUNT)));
}

std::string ItemText(const ComboState& state, int index)
{
    // An index without an item, -1 included, ends in an empty string.
    const LRESULT length = ToList(state, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return std::string();
    // LB_GETTEXT writes a closing null too, so the buffer is one longer than the text and is cut
    // back afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ToList(state, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// With a line of 16 and a border of 1 the field is 16 + 6 + 2 = 24 high. A null font measures with
// the one the drawing context starts with.
int FieldHeight(HFONT font)
{
    CDrawContext context;
    if (font != nullptr)
        context.SelectFont(font);
    return context.LineHeight() + kFieldPadding + 2 * Theme::BorderWidth;
}

RECT ButtonRect(HWND window, const ComboState& state)
{
    // The result is in client coordinates. The height follows the field rather than the client
    // area, and the larger of the two left edges keeps the button inside the border of a very
    // narrow window.
    const RECT client = ClientOf(window);
    const int border = Theme::BorderWidth;
    return RECT{std::max<int>(border, client.right - border - Theme::DropDownButtonWidth), border,
                client.right - border, std::min<int>(client.bottom, state.fieldHeight) - border};
}

// The selection field: where the selected text (or the edit) is.
RECT ItemRect(HWND window, const ComboState& state)
{
    const RECT client = ClientOf(window);
    // A simple combo box has no button, so its edit gets the full width; the others leave one
    // pixel to the border and to the button.
    if (!Drops(window))
        return RECT{0, 0, client.right, state.fieldHeight};
    const RECT button = ButtonRect(window, state);
    return RECT{Theme::BorderWidth + 1, Theme::BorderWidth + 1, button.left - 1, button.bottom - 1};
}

void Layout(HWND window, const ComboState& state)
{
    // Only a simple combo box has its list placed here, filling what the field leaves of the
    // client area. A popup list gets its place from DroppedRect each time it drops.
    const RECT client = ClientOf(window);
    if (state.edit != nullptr) {
        const RECT item = ItemRect(window, state);
        MoveWindow(state.edit, item.left, item.top, item.right - item.left, item.bottom - item.top, TRUE);
    }
    if (!Drops(window) && state.list != nullptr)
        MoveWindow(state.list, 0, state.fieldHeight, client.right, std::max<int>(0, client.bottom - state.fieldHeight),
                   TRUE);
}

// The text of the selected item goes to the field (and to the window system's copy of the text).
void SetSelected(HWND window, ComboState& state, int index)
{
    // An index outside the list becomes -1 and empties the field. The list's own mark is not
    // touched here; callers that need it moved send LB_SETCURSEL themselves.
    state.selected = index >= 0 && index < Count(state) ? index : -1;
    const std::string text = state.selected >= 0 ? ItemText(state, state.selected) : std::string();
    if (state.edit != nullptr) {
        // Setting the text makes the edit send EN_UPDATE and EN_CHANGE before the call returns.
        // ChildCommand drops them while this flag is up, so the parent does not take a chosen item
        // for typing.
        state.settingEdit = true;
        SetWindowTextA(state.edit, text.c_str());
        // Selects the whole text, so that typing replaces it.
        SendMessageA(state.edit, EM_SETSEL, 0, -1);
        // The calls above ran other window procedures, so the flag is lowered only if the state is
        // still there.
        if (ComboState* again = StateOf(window))
            again->settingEdit = false;
    }
    // Goes straight to the default procedure: without an edit, this window's own WM_SETTEXT would
    // search the list and call SetSelected again.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Redraw(window);
}

// Dropping and closing ------------------------------------------------------------------------------

RECT DroppedRect(HWND window, const ComboState& state)
{
    RECT combo;
    GetWindowRect(window, &combo);
    // At least 1, because a failed request answers a negative number.
    const int itemHeight = static_cast<int>(std::max<LRESULT>(1, ToList(state, LB_GETITEMHEIGHT)));
    const int count = Count(state);
    // An empty list still shows one row; with a limit of 30, 5 items show 5 rows and 50 items show
    // 30. The limit must be at least 1 for the clamp to be valid, which CB_SETMINVISIBLE sees to.
    const int visible = std::clamp(count, 1, state.minVisible);
    const int height = visible * itemHeight + 2 * Theme::BorderWidth;
    // Wide enough for the widest item, so no text of it is cut, within the screen.
    CDrawContext context;
    if (state.font != nullptr)
        context.SelectFont(state.font);
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = ItemText(state, i);
        widest = std::max<int>(widest, context.MeasureText(text.c_str(), static_cast<int>(text.size())).cx);
    }
    // Room for the scroll bar is added only when there are more items than rows, as it would
    // otherwise cover the ends of the texts.
    const int needed = widest + 2 * Theme::TextMargin + 2 * Theme::BorderWidth +
                       (count > state.minVisible ? Theme::ScrollBarWidth : 0);
    // The widest of the combo box, the width asked for and the width needed, cut to the screen.
    const int width = std::min<int>(std::max<int>({combo.right - combo.left, state.droppedWidth, needed}),
                                    CurrentDisplay().ScreenSize().cx);
    const SIZE screen = CurrentDisplay().ScreenSize();
    int top = combo.bottom;
    // The list opens upwards only if it does not fit below and does fit above. On a screen 768
    // high, a combo box from 700 to 724 with a list of 100 would reach 824, so the list starts at
    // 600. If neither side fits, it stays below.
    if (top + height > screen.cy && combo.top - height >= 0)
        top = combo.top - height;
    // Moves the list left until its right edge is on the screen, but not beyond the left edge.
    const int left = std::max<int>(0, std::min<int>(combo.left, screen.cx - width));
    return RECT{left, top, left + width, top + height};
}

void DropDown(HWND window, bool byMouse)
{
    ComboState* state = StateOf(window);
    if (state == nullptr || state->dropped || !Drops(window) || state->list == nullptr)
        return;
    // Sent before anything is measured, so that a parent which fills the list in answer gets a
    // list sized for the new items. It may also have dropped the list or destroyed the window,
    // hence the second check.
    Notify(window, CBN_DROPDOWN);
    state = StateOf(window);
    if (state == nullptr || state->dropped)
        return;
    const RECT rect = DroppedRect(window, *state);
    // Shown without activation, so the focus and the keys stay with the combo box.
    SetWindowPos(state->list, HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Scrolls the selected item into view before the list is marked.
    if (state->selected >= 0)
        ToList(*state, LB_SETTOPINDEX, static_cast<WPARAM>(state->selected));
    // The list's mark starts at the combo box's selection; -1 clears one left from before.
    ToList(*state, LB_SETCURSEL, static_cast<WPARAM>(state->selected));
    state->dropped = true;
    SendMessageA(state->list, LBCB_STARTTRACK, byMouse ? TRUE : FALSE, 0);
    // With the capture the list also receives mouse presses outside it, which would otherwise go
    // to the window under the pointer.
    SetCapture(state->list);
    Redraw(window);
}

// Closes the list: with ok the list's selection is the choice (a click on an item also sends
// CBN_SELCHANGE), without it the selection stays.
void CloseUp(HWND window, bool ok, bool clicked)
{
    ComboState* state = StateOf(window);
    if (state == nullptr || !state->dropped)
        return;
    // Cleared before anything else, so that a call which leads back here from the messages below
    // returns at once.
    state->dropped = false;
    // Accepting takes the list's mark as the selection; cancelling sets the mark back to the
    // selection.
    if (ok)
        SetSelected(window, *state, static_cast<int>(ToList(*state, LB_GETCURSEL)));
    else
        ToList(*state, LB_SETCURSEL, static_cast<WPARAM>(state->selected));
    // Sent once the selection is settled, so a parent that asks for CB_GETCURSEL here already gets
    // the result. The list is still showing at this point.
    Notify(window, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    state = StateOf(window);
    if (state == nullptr)
        return;
    ShowWindow(state->list, SW_HIDE);
    // The parent may have given the capture to another window while handling the notification;
    // that one is left alone.
    if (GetCapture() == state->list)
        ReleaseCapture();
    Redraw(window);
    Notify(window, CBN_CLOSEUP);
    // Only a click needs this, since MoveSelection reports each change by key as it happens. The
    // window is tested because CBN_CLOSEUP may have destroyed it.
    if (ok && clicked && IsWindow(window))
        Notify(window, CBN_SELCHANGE);
}

// Keys -----------------------------------------------------------------------------------------------

// The user moves the selection: CBN_SELCHANGE when it changed.
void MoveSelection(HWND window, ComboState& state, int key)
{
    const int count = Count(state);
    if (count == 0)
        return;
    // A page keeps one row in common with the last: with a limit of 30, 100 items move by 29 and
    // 10 items by 9. The outer maximum keeps the step at 1 for a single item.
    const int page = std::max(1, std::min(state.minVisible, count) - 1);
    const int from = state.selected;
    int to = from;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        // With nothing selected, either direction starts at the first item.
        to = from < 0 ? 0 : from - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        to = from < 0 ? 0 : from + 1;
        break;
    case VK_PRIOR:
        to = from - page;
        break;
    case VK_NEXT:
        to = from + page;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = count - 1;
        break;
    default:
        return;
    }
    // Steps past an end stop there. If that is where the selection already was, nothing is sent.
    to = std::clamp(to, 0, count - 1);
    if (to == from)
        return;
    // The field and the list's mark are both moved before the parent is told, so it finds them in
    // agreement.
    SetSelected(window, state, to);
    ToList(state, LB_SETCURSEL, static_cast<WPARAM>(to));
    Notify(window, CBN_SELCHANGE);
}

bool IsToggleKey(int key)
{
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    const bool alt = GetKeyState(VK_MENU) < 0;
    return key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP));
}

void KeyDown(HWND window, ComboState& state, int key)
{
    if (IsToggleKey(key)) {
        // The same key opens and closes the list, and closing this way accepts the marked item.
        if (state.dropped)
            CloseUp(window, true, false);
        else
            DropDown(window, false);
        return;
    }
    // Enter accepts and Escape cancels. With the list closed both reach MoveSelection, which
    // ignores them.
    if (state.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseUp(window, key == VK_RETURN, false);
        return;
    }
    // The edit of CBS_DROPDOWN and CBS_SIMPLE keeps Left, Right, Home and End for its caret.
    if (state.edit != nullptr && (key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END))
        return;
    MoveSelection(window, state, key);
}

// Whether a message asks about Enter or Escape, which a dropped combo box wants for itself.
bool AsksForEnterOrEscape(LPARAM lParam)
{
    // WM_GETDLGCODE carries the message being asked about, or null when the question is a general
    // one.
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    return msg != nullptr && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

// The focus ------------------------------------------------------------------------------------------

void FocusCame(HWND window)
{
    ComboState* state = StateOf(window);
    // The flag lets one notification through for each arrival. In a combo box with an edit this is
    // reached from the edit, after the combo box has passed the focus on.
    if (state == nullptr || state->focused)
        return;
    state->focused = true;
    Redraw(window);
    Notify(window, CBN_SETFOCUS);
}

// The focus left the combo box (and its edit) for another window.
void FocusLeft(HWND window, HWND to)
{
    ComboState* state = StateOf(window);
    // Focus that moves to the combo box or its edit has not left. A null target has: no window
    // receives the focus then.
    if (state == nullptr || !state->focused || to == window || (to != nullptr && to == state->edit))
        return;
    // An open list is cancelled, not accepted, and its closing notifications come before
    // CBN_KILLFOCUS.
    CloseUp(window, false, false);
    state = StateOf(window);
    if (state == nullptr)
        return;
    state->focused = false;
    Redraw(window);
    Notify(window, CBN_KILLFOCUS);
}

// The edit of CBS_DROPDOWN and CBS_SIMPLE: its keys for the list go to the combo box.
LRESULT CALLBACK ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    // MakeChildren keeps the edit's former procedure in its user data. A message that arrives
    // before it is stored there finds null and gets the default handling.
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_USERDATA));
    HWND combo = GetParent(edit);
    ComboState* state = StateOf(combo);
    if (original == nullptr)
        return DefWindowProcA(edit, message, wParam, lParam);
    if (state == nullptr)
        return CallWindowProcA(original, edit, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN: {
        const int key = static_cast<int>(wParam);
        // These keys are taken before the edit sees them. Enter and Escape are taken only while
        // the list is down; otherwise the edit receives them as usual.
        if (IsToggleKey(key) || key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
            (state->dropped && (key == VK_RETURN || key == VK_ESCAPE))) {
            KeyDown(combo, *state, key);
            return 0;
        }
        break;
    }
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(original, edit, message, wParam, lParam);
        // Claiming the key keeps a dialog from pressing its default button or cancelling itself
        // when the user only means to close the list.
        if (state->dropped && AsksForEnterOrEscape(lParam))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFOCUS: {
        // The edit handles the change first, so its own focus state is settled before the combo
        // box's parent hears of it.
        const LRESULT answer = CallWindowProcA(original, edit, message, wParam, lParam);
        FocusCame(combo);
        return answer;
    }
    case WM_KILLFOCUS: {
        const LRESULT answer = CallWindowProcA(original, edit, message, wParam, lParam);
        FocusLeft(combo, reinterpret_cast<HWND>(wParam));
        return answer;
    }
    case WM_MOUSEWHEEL:
        // The combo box decides what the wheel does: it scrolls a dropped list and otherwise
        // leaves the message to the default.
        return SendMessageA(combo, message, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcA(original, edit, message, wParam, lParam);
}

// What the combo box's own children tell it.
void ChildCommand(HWND window, ComboState& state, WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    const WORD code = HIWORD(static_cast<DWORD_PTR>(wParam));
    // The null test matters because a drop-down list has no edit: a command with a zero lParam
    // would otherwise count as coming from it.
    if (from == state.edit && from != nullptr) {
        if (state.settingEdit)
            return;
        if (code == EN_UPDATE)
            Notify(window, CBN_EDITUPDATE);
        else if (code == EN_CHANGE)
            Notify(window, CBN_EDITCHANGE);
        return;
    }
    if (from != state.list || from == nullptr)
        return;
    // In a dropping combo box a selection change reported by the list is a finished choice, so it
    // closes the list and counts as a click.
    if (Drops(window)) {
        if (code == LBN_SELCHANGE)
            CloseUp(window, true, true);
        else if (code == LBN_SELCANCEL)
            CloseUp(window, false, false);
        return;
    }
    // CBS_SIMPLE's list shows all the time: its selection is the combo box's.
    if (code == LBN_SELCHANGE) {
        // The field is updated first, so the parent reads the new selection when it is told.
        SetSelected(window, state, static_cast<int>(ToList(state, LB_GETCURSEL)));
        Notify(window, CBN_SELCHANGE);
    } else if (code == LBN_DBLCLK) {
        Notify(window, CBN_DBLCLK);
    }
}

// Painting ---------------------------------------------------------------------------------------------

void Paint(HWND window, const ComboState& state)
{
    const CPaintScope paint(window);
    const HDC dc = paint.Dc();
    CDrawContext* context = paint.Context();
    // A simple combo box is covered by its edit and list, so only the background between them is
    // filled.
    if (context == nullptr || !Drops(window)) {
        if (context != nullptr) {
            const RECT client = ClientOf(window);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        }
        return;
    }
    const RECT client = ClientOf(window);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const RECT field{client.left, client.top, client.right, std::min<LONG>(client.bottom, state.fieldHeight)};
    // The parent may choose the brush and colours for the field; a disabled field asks as a static
    // control would. Asking runs the parent's code, so the state is fetched again below before it
    // is used.
    const HBRUSH brush = ControlBrush(window, GetParent(window), enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc,
                                      enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    ComboState* live = StateOf(window);
    if (live == nullptr)
        return;
    FillRect(dc, &field, brush);
    if (live->font != nullptr)
        context->SelectFont(live->font);
    context->SetBkMode(TRANSPARENT);
    // With an edit the text is the edit's to draw, so only a drop-down list draws it here.
    if (live->edit == nullptr) {
        RECT item = ItemRect(window, *live);
        // The highlight shows the focus on a closed list; once it is dropped, the list marks the
        // item instead.
        const bool highlighted = live->focused && !live->dropped && enabled;
        if (highlighted)
            context->FillRect(item, GetSysColor(COLOR_HIGHLIGHT));
        context->SetTextColor(GetSysColor(!enabled      ? COLOR_GRAYTEXT
                                          : highlighted ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_WINDOWTEXT));
        const std::string text = live->selected >= 0 ? ItemText(*live, live->selected) : std::string();
        item.left += Theme::TextMargin;
        context->DrawText(text.c_str(), static_cast<int>(text.size()), item,
                          DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    const RECT button = ButtonRect(window, *live);
    context->FillRect(button, GetSysColor(live->dropped ? COLOR_3DLIGHT : COLOR_BTNFACE));
    context->Line(POINT{button.left, button.top}, POINT{button.left, button.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
    RECT arrow = button;
    // Leaves 4 pixels at each side and about 8 rows in the middle: a button 20 high shrinks by 6
    // above and below.
    InflateRect(&arrow, -4, -(button.bottom - button.top - 8) / 2);
    context->DrawGlyph(Glyph::ArrowDown, arrow, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // The frame is drawn last, so the fills before it cannot cover it.
    context->FrameRect(field, GetSysColor(live->focused && enabled ? COLOR_HOTLIGHT : COLOR_BTNSHADOW));
}

// Messages -----------------------------------------------------------------------------------------------

void MakeChildren(HWND window, ComboState& state, const CREATESTRUCTA& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    const DWORD kind = KindOf(style);
    // Sorting is done by the list, so the combo box's style is handed on to it.
    const DWORD sort = (style & CBS_SORT) != 0 ? LBS_SORT : 0;
    HINSTANCE instance = create.hInstance;
    if (kind != CBS_DROPDOWNLIST) {
        // The window's title becomes the edit's first text, unless it is a resource number in
        // place of a string pointer. The size is zero until Layout places the edit.
        state.edit = CreateWindowExA(
            0, WC_EDIT, create.lpszName != nullptr && !IS_INTRESOURCE(create.lpszName) ? create.lpszName : "",
            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (kind == CBS_SIMPLE ? WS_BORDER : 0), 0, 0, 0, 0, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance, nullptr);
        if (state.edit != nullptr) {
            // The former procedure is known only once it has been replaced, so it is stored right
            // after; ComboEditProc passes on to it whatever it does not handle.
            const LONG_PTR original =
                SetWindowLongPtrA(state.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProc));
            SetWindowLongPtrA(state.edit, GWLP_USERDATA, original);
        }
    }
    // A simple combo box gets a child list, which reports by WM_COMMAND and is destroyed along
    // with it. The others get a popup with no parent, so that it can reach beyond the combo box;
    // it receives the combo box as its creation parameter, and WM_DESTROY has to destroy it.
    if (kind == CBS_SIMPLE)
        state.list = CreateWindowExA(
            0, WC_LISTBOX, "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | sort,
            0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance, nullptr);
    else
        state.list = CreateWindowExA(WS_EX_TOOLWINDOW, WC_COMBOLBOXA, "",
                                     WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                                         LBS_COMBOBOX | sort,
                                     0, 0, 0, 0, nullptr, nullptr, instance, window);
}

void SetFont(HWND window, ComboState& state, HFONT font, BOOL redraw)
{
    state.font = font;
    state.fieldHeight = FieldHeight(font);
    // The list needs the font as well as the edit, as its rows and texts are measured for
    // DroppedRect.
    for (HWND child : {state.edit, state.list}) {
        if (child != nullptr)
            SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    // A dropping combo box takes its height from the font; a simple one keeps the size it was
    // given.
    if (Drops(window)) {
        RECT rect;
        GetWindowRect(window, &rect);
        SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, state.fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Called directly because no WM_SIZE comes when the window's size did not change, though the
    // field inside it may have.
    Layout(window, state);
    if (redraw)
        Redraw(window);
}

LRESULT GetText(const ComboState& state, WPARAM size, LPARAM buffer)
{
    // The edit's text may have been typed and need not match an item.
    if (state.edit != nullptr)
        return SendMessageA(state.edit, WM_GETTEXT, size, buffer);
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0)
        return 0;
    const std::string text = state.selected >= 0 ? ItemText(state, state.selected) : std::string();
    // The size counts the closing null: "Monday" into 4 bytes gives "Mon" and the answer 3.
    const size_t copied = std::min(text.size(), static_cast<size_t>(size) - 1);
    text.copy(out, copied);
    out[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

// Keeps the selection on its item when another is added or removed before it.
void Inserted(ComboState& state, LRESULT index)
{
    // An item added at or before the selection pushes it down by one: with 2 selected, an
    // insertion at 2 makes it 3. Failed insertions answer a negative index and change nothing, and
    // neither does an insertion when nothing is selected.
    if (index >= 0 && state.selected >= index)
        ++state.selected;
}

LRESULT ComboMessage(HWND window, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING: {
        // A sorted list chooses the place itself, so the index it answers is the one that counts.
        const LRESULT index = ToList(state, LB_ADDSTRING, 0, lParam);
        Inserted(state, index);
        return index;
    }
    case CB_INSERTSTRING: {
        const LRESULT index = ToList(state, LB_INSERTSTRING, wParam, lParam);
        Inserted(state, index);
        return index;
    }
    case CB_DELETESTRING: {
        const int index = static_cast<int>(wParam);
        const LRESULT left = ToList(state, LB_DELETESTRING, wParam);
        // Removing the selected item empties the field; removing an earlier one moves the index
        // down, so with 5 selected, deleting item 2 leaves 4.
        if (left != LB_ERR) {
            if (index == state.selected)
                SetSelected(window, state, -1);
            else if (index < state.selected)
                --state.selected;
        }
        return left;
    }
    case CB_RESETCONTENT:
        ToList(state, LB_RESETCONTENT);
        // Emptying the list may send WM_DELETEITEM on to the parent, so the state is looked up
        // again before the field is cleared.
        if (ComboState* again = StateOf(window))
            SetSelected(window, *again, -1);
        return CB_OKAY;
    case CB_GETCOUNT:
        return Count(state);
    case CB_GETCURSEL:
        return state.selected >= 0 ? state.selected : CB_ERR;
    case CB_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        // Passing -1 is the usual way to clear the selection, and it too answers CB_ERR. No
        // CBN_SELCHANGE is sent, since that reports the user's choices.
        const bool valid = index >= 0 && index < Count(state);
        SetSelected(window, state, valid ? index : -1);
        ToList(state, LB_SETCURSEL, valid ? wParam : static_cast<WPARAM>(-1));
        return valid ? index : CB_ERR;
    }
    case CB_GETLBTEXT:
        return ToList(state, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(state, LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA:
        return ToList(state, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        return ToList(state, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING:
        return ToList(state, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(state, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        // Finds the first item that begins with the text, searching from the one after wParam; -1
        // searches from the top. When none is found the selection stays.
        const LRESULT found = ToList(state, LB_FINDSTRING, wParam, lParam);
        if (found != LB_ERR) {
            SetSelected(window, state, static_cast<int>(found));
            ToList(state, LB_SETCURSEL, static_cast<WPARAM>(found));
        }
        return found;
    }
    case CB_SHOWDROPDOWN:
        // Hiding the list this way cancels it, so an item marked but not accepted is not chosen.
        if (wParam != 0)
            DropDown(window, false);
        else
            CloseUp(window, false, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        if (lParam == 0)
            return CB_ERR;
        RECT rect;
        GetWindowRect(window, &rect);
        // The answer covers the field and the list together. While the list is closed, the place
        // where it would open is worked out instead.
        if (Drops(window)) {
            RECT list;
            if (state.dropped)
                GetWindowRect(state.list, &list);
            else
                list = DroppedRect(window, state);
            UnionRect(&rect, &rect, &list);
        }
        *reinterpret_cast<RECT*>(lParam) = rect;
        return TRUE;
    }
    case CB_SETMINVISIBLE:
        // Zero or less is refused because DroppedRect uses this as the upper bound of a clamp that
        // starts at 1.
        if (static_cast<int>(wParam) <= 0)
            return FALSE;
        state.minVisible = static_cast<int>(wParam);
        return TRUE;
    case CB_GETMINVISIBLE:
        return state.minVisible;
    case CB_GETDROPPEDWIDTH:
    case CB_SETDROPPEDWIDTH: {
        // Setting and asking share one answer: the stored width, or the window's own if that is
        // larger.
        if (message == CB_SETDROPPEDWIDTH)
            state.droppedWidth = static_cast<int>(wParam);
        RECT rect;
        GetWindowRect(window, &rect);
        return std::max<LRESULT>(state.droppedWidth, rect.right - rect.left);
    }
    case CB_SETITEMHEIGHT: {
        const int height = static_cast<int>(lParam);
        if (height <= 0 || height > 255)
            return CB_ERR;
        // An index of -1 means the field; any other means the rows of the list, which are set
        // through item 0.
        if (static_cast<int>(wParam) != -1)
            return ToList(state, LB_SETITEMHEIGHT, 0, lParam);
        // The height given is the text part, so padding and borders are added; CB_GETITEMHEIGHT
        // takes the same amounts off, and a height set as 20 reads back as 20.
        state.fieldHeight = height + kFieldPadding + 2 * Theme::BorderWidth;
        if (Drops(window)) {
            RECT rect;
            GetWindowRect(window, &rect);
            SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, state.fieldHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Layout(window, state);
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return state.fieldHeight - kFieldPadding - 2 * Theme::BorderWidth;
        return ToList(state, LB_GETITEMHEIGHT, 0);
    case CB_GETTOPINDEX:
        return ToList(state, LB_GETTOPINDEX);
    case CB_SETTOPINDEX:
        return ToList(state, LB_SETTOPINDEX, wParam);
    case CB_GETHORIZONTALEXTENT:
        return ToList(state, LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT:
        return ToList(state, LB_SETHORIZONTALEXTENT, wParam);
    case CB_LIMITTEXT:
        if (state.edit == nullptr)
            return CB_ERR;
        SendMessageA(state.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (state.edit == nullptr)
            return CB_ERR;
        return SendMessageA(state.edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL: {
        if (state.edit == nullptr)
            return CB_ERR;
        // The two positions are packed as 16-bit numbers and widened with their sign, so 0xFFFF
        // arrives as -1, which as the end means the end of the text.
        const auto start = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        const auto end = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        SendMessageA(state.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
        return TRUE;
    }
    case CB_GETCOMBOBOXINFO: {
        auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
        // The caller fills in cbSize beforehand; with another size nothing is written.
        if (info == nullptr || info->cbSize != sizeof(COMBOBOXINFO))
            return FALSE;
        info->rcItem = ItemRect(window, state);
        info->rcButton = Drops(window) ? ButtonRect(window, state) : RECT{0, 0, 0, 0};
        info->stateButton = !Drops(window) ? STATE_SYSTEM_INVISIBLE : state.dropped ? STATE_SYSTEM_PRESSED : 0;
        info->hwndCombo = window;
        // Without an edit the combo box itself stands for the item.
        info->hwndItem = state.edit != nullptr ? state.edit : window;
        info->hwndList = state.list;
        return TRUE;
    }
    default:
        return CB_ERR;
    }
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The state belongs to the window from here on and is deleted at WM_NCDESTROY.
        AttachControlState(window, new ComboState);
        // Scroll bars are its list's, not its own.
        const DWORD style = StyleOf(window);
        if ((style & (WS_VSCROLL | WS_HSCROLL)) != 0)
            SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Messages before WM_NCCREATE and after WM_NCDESTROY find no state and get the default
    // handling.
    ComboState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create == nullptr)
            return -1;
        MakeChildren(window, *state, *create);
        state = StateOf(window);
        // Answering -1 makes the creation of the window fail; without a list there would be
        // nowhere to keep items.
        if (state == nullptr || state->list == nullptr)
            return -1;
        // Sets the first field height and places the children, which were created with no size.
        SetFont(window, *state, nullptr, FALSE);
        return 0;
    }
    case WM_DESTROY:
        // The capture is given up before its window goes, and the flag is cleared so that a later
        // CloseUp sends no notifications during destruction.
        if (state->dropped && GetCapture() == state->list)
            ReleaseCapture();
        state->dropped = false;
        // A popup list is not a child window, so it would outlive the combo box if it were not
        // destroyed here.
        if (Drops(window) && state->list != nullptr)
            DestroyWindow(state->list);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        // A dropping combo box is as high as its field; the list drops below it.
        if (Drops(window) && lParam != 0 && state->fieldHeight > 0) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            // Whatever height the caller asks for is replaced, so a dialog that gives the height
            // of the open list still gets a field. With SWP_NOSIZE the height is ignored anyway.
            if ((pos->flags & SWP_NOSIZE) == 0)
                pos->cy = state->fieldHeight;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SIZE:
        Layout(window, *state);
        Redraw(window);
        return 0;
    case WM_GETDLGCODE: {
        // Asks a dialog to leave the arrow keys here, where they move the selection, instead of
        // using them to move the focus.
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (state->dropped && AsksForEnterOrEscape(lParam))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, because Paint fills it and erasing first would flicker.
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        SetFont(window, *state, reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
        // A combo box being disabled cancels its open list first; the children then follow its
        // enabled state.
        if (!wParam)
            CloseUp(window, false, false);
        if (ComboState* again = StateOf(window)) {
            for (HWND child : {again->edit, again->list}) {
                if (child != nullptr)
                    EnableWindow(child, wParam != 0 ? TRUE : FALSE);
            }
        }
        Redraw(window);
        return 0;
    case WM_GETTEXT:
        return GetText(*state, wParam, lParam);
    case WM_GETTEXTLENGTH:
        if (state->edit != nullptr)
            return SendMessageA(state->edit, WM_GETTEXTLENGTH, 0, 0);
        return state->selected >= 0 ? ToList(*state, LB_GETTEXTLEN, static_cast<WPARAM>(state->selected)) : 0;
    case WM_SETTEXT: {
        if (state->edit != nullptr) {
            // With an edit any text is accepted, and the selected index stays as it was.
            SendMessageA(state->edit, WM_SETTEXT, 0, lParam);
            DefWindowProcA(window, WM_SETTEXT, 0, lParam);
            return TRUE;
        }
        // Without an edit the text has to be that of an item, compared in full but without regard
        // to case; otherwise nothing changes.
        const LRESULT found = ToList(*state, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (found == LB_ERR)
            return CB_ERR;
        SetSelected(window, *state, static_cast<int>(found));
        ToList(*state, LB_SETCURSEL, static_cast<WPARAM>(found));
        return TRUE;
    }
    case WM_SETFOCUS:
        if (state->edit != nullptr) {
            // The edit holds the focus for the combo box. This window gets WM_KILLFOCUS on the
            // way, which FocusLeft ignores because the focus goes to its own edit.
            SetFocus(state->edit);
            return 0;
        }
        FocusCame(window);
        return 0;
    case WM_KILLFOCUS:
        FocusLeft(window, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Skipped when the focus is already here or in the edit, as it would otherwise leave and
        // come back for nothing.
        if (GetFocus() != window && (state->edit == nullptr || GetFocus() != state->edit))
            SetFocus(window);
        // The focus change has run the parent's code, so the state is fetched again.
        state = StateOf(window);
        if (state == nullptr || !Drops(window))
            return 0;
        const RECT button = ButtonRect(window, *state);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A drop-down list opens from a press anywhere in it; with an edit only the button opens
        // the list.
        if (state->edit == nullptr || PtInRect(&button, point))
            DropDown(window, true);
        return 0;
    }
    case WM_KEYDOWN:
        KeyDown(window, *state, static_cast<int>(wParam));
        return 0;
    case WM_SYSKEYDOWN: // Alt+Down and Alt+Up
        if (wParam == VK_DOWN || wParam == VK_UP) {
            KeyDown(window, *state, static_cast<int>(wParam));
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_MOUSEWHEEL:
        // With the list closed the wheel goes on by the default handling, so scrolling over a
        // combo box does not change its selection.
        if (state->dropped)
            return SendMessageA(state->list, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_COMMAND:
        ChildCommand(window, *state, wParam, lParam);
        return 0;
    case WM_DELETEITEM: {
        // The list's items are the combo box's: its parent hears of them as such.
        auto* deleted = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        HWND parent = GetParent(window);
        if (deleted == nullptr || parent == nullptr || (StyleOf(window) & WS_CHILD) == 0)
            return TRUE;
        // A copy is changed, so the list's own structure stays as it was; the item's index and
        // data go on unaltered.
        DELETEITEMSTRUCT forwarded = *deleted;
        forwarded.CtlType = ODT_COMBOBOX;
        forwarded.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
        forwarded.hwndItem = window;
        return SendMessageA(parent, WM_DELETEITEM, forwarded.CtlID, reinterpret_cast<LPARAM>(&forwarded));
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        // The colours of its edit and list are asked of the combo box's parent.
        HWND parent = GetParent(window);
        if (parent != nullptr && (StyleOf(window) & WS_CHILD) != 0)
            return SendMessageA(parent, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    default:
        // The CB_* messages from the first to the last of this range go to ComboMessage. The two
        // for the visible rows have numbers outside it and need their own test, as would another
        // message added out there.
        if (message >= CB_GETEDITSEL && message <= CB_GETCOMBOBOXINFO)
            return ComboMessage(window, *state, message, wParam, lParam);
        if (message == CB_SETMINVISIBLE || message == CB_GETMINVISIBLE)
            return ComboMessage(window, *state, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info)
{
    char name[16] = {};
    // An invalid window answers 0 here. A class name too long for the buffer is cut to 15
    // characters and so cannot equal the shorter name it is compared with.
    if (GetClassNameA(combo, name, sizeof name) == 0 || std::string(name) != WC_COMBOBOX)
        return FALSE;
    return SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)) != 0 ? TRUE : FALSE;
}

namespace WindowSystem {

void RegisterComboBoxClass()
{
    // CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which ComboBoxProc treats
    // like a first one. The class has to be registered before a combo box can be created.
    RegisterControlClass(WC_COMBOBOX, ComboBoxProc, CS_PARENTDC | CS_DBLCLKS);
}

} // namespace WindowSystem
