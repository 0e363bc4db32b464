// The month calendar, SysMonthCal32 (CommCtrl.h says what it does): the date-time picker's
// drop-down, and a control of its own.
#include <algorithm>
#include <string>

#include "platform/atl/COleDateTime.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ArrowBox.h"
#include "platform/ui/controls/Calendar.h"
#include "platform/ui/controls/ControlSupport.h"

namespace {

// Pixels left free on each side. Measure, CellRect and the header loop in Paint all start their
// columns at it, so the weekday names stay above their days.
constexpr int kMargin = 4;
// Six rows are enough for the longest case: a month of 31 days that starts on a Sunday has 6 cells
// before it and needs 37. Measure counts the same six rows for the height.
constexpr int kCells = 42; // six weeks
// Monday comes first, which FirstCell relies on when it steps back to the start of the week.
const char* const kWeekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// Where the parts lie, in client coordinates. It depends on the font alone, not on the month shown
// or the size of the window.
struct Layout
{
    RECT title{};
    RECT previous{};
    RECT next{};
    RECT header{};
    int cellWidth = 0;
    int cellHeight = 0;
    int gridTop = 0;
    SIZE size{};
};

// The data of one calendar window, made in WM_NCCREATE and deleted in WM_NCDESTROY. The month
// shown is kept apart from the selected date, since the arrows in the title turn the page without
// selecting anything.
struct CalendarState
{
    SYSTEMTIME selected{}; // a date, at 00:00:00
    int shownYear = 0;     // the month shown
    int shownMonth = 0;
    Calendar::Range range;
    HWND notify = nullptr; // the window given as parent at creation
    HFONT font = nullptr;
    int pressed = -1; // the cell the left button went down on
    bool focused = false;
    // Mutable so that Measure can fill it through a const state; WM_SETFONT empties it again.
    mutable Layout layout; // measured once for the font (size.cx 0 until then)
};

constexpr auto StateOf = &ControlStateOf<CalendarState>;

// Works from the top down, each part placed from the one above. With a line of 16 pixels and a
// widest text of 14, a cell is 24 by 20, the title runs from 4 to 30, the header from 30 to 50,
// the grid starts at 52, and the whole is 176 by 176.
Layout Measure(const CalendarState& state)
{
    // A measured width includes both margins and so is above 0, which lets 0 mean not measured
    // yet.
    if (state.layout.size.cx > 0)
        return state.layout;
    CDrawContext context;
    // The font has to be selected before LineHeight and MeasureText, or the cells would be sized
    // for another one.
    if (state.font != nullptr)
        context.SelectFont(state.font);
    const int line = context.LineHeight();
    Layout layout;
    layout.cellWidth = std::max(context.MeasureText("We", 2).cx, context.MeasureText("30", 2).cx) + 10;
    layout.cellHeight = line + 4;
    const int titleHeight = line + 10;
    layout.size.cx = 2 * kMargin + 7 * layout.cellWidth;
    layout.title = RECT{kMargin, kMargin, layout.size.cx - kMargin, kMargin + titleHeight};
    layout.previous = RECT{kMargin, kMargin, kMargin + titleHeight, kMargin + titleHeight};
    layout.next =
        RECT{layout.size.cx - kMargin - titleHeight, kMargin, layout.size.cx - kMargin, kMargin + titleHeight};
    layout.header =
        RECT{kMargin, layout.title.bottom, layout.size.cx - kMargin, layout.title.bottom + layout.cellHeight};
    // The gap leaves room for the line that Paint draws at header.bottom.
    layout.gridTop = layout.header.bottom + 2;
    layout.size.cy = layout.gridTop + 6 * layout.cellHeight + kMargin;
    state.layout = layout;
    return layout;
}

// Cells count from 0, row by row. Cell 9 is column 2 of row 1: with cells of 24 by 20 and a grid
// top of 52 its left is 4 + 48 = 52 and its top 72.
RECT CellRect(const Layout& layout, int cell)
{
    const int left = kMargin + (cell % 7) * layout.cellWidth;
    const int top = layout.gridTop + (cell / 7) * layout.cellHeight;
    return RECT{left, top, left + layout.cellWidth, top + layout.cellHeight};
}

// The day number of the first cell: the Monday on or before the first of the month shown.
long long FirstCell(const CalendarState& state)
{
    // Sunday counts as 0 here, and (weekday + 6) % 7 turns that into days since Monday: a first on
    // a Wednesday (3) steps back 2 days, on a Monday (1) none, on a Sunday (0) 6.
    const int weekday = Calendar::DayOfWeek(state.shownYear, state.shownMonth, 1);
    return Calendar::DayNumber(state.shownYear, state.shownMonth, 1) - (weekday + 6) % 7;
}

// Goes through day numbers, so cells before the first or after the last of the month run into the
// neighbouring months, and into another year where needed.
SYSTEMTIME CellDate(const CalendarState& state, int cell)
{
    int year;
    int month;
    int day;
    Calendar::FromDayNumber(FirstCell(state) + cell, year, month, day);
    return Calendar::Make(year, month, day);
}

// Whether a date (any time of it) is in the range.
bool DayInRange(const CalendarState& state, const SYSTEMTIME& date)
{
    // The end of the day is held against the earliest limit and the date itself against the
    // latest, so a day that a limit cuts through still counts. With an earliest of 10 March 15:00,
    // 10 March passes because its 23:59:59 is later. Callers pass dates at midnight.
    const SYSTEMTIME end = Calendar::Make(date.wYear, date.wMonth, date.wDay, 23, 59, 59);
    return Calendar::Key(end) >= Calendar::Key(state.range.Earliest()) &&
           Calendar::Key(date) <= Calendar::Key(state.range.Latest());
}

// Numbers the months in one sequence, so that a step over the end of a year is still 1: December
// 2024 is 24299 and January 2025 is 24300.
int MonthIndex(int year, int month)
{
    return year * 12 + month - 1;
}

// Compares whole months with both ends included, so a month that is only partly in the range can
// be shown.
bool CanShow(const CalendarState& state, int index)
{
    return index >= MonthIndex(state.range.Earliest().wYear, state.range.Earliest().wMonth) &&
           index <= MonthIndex(state.range.Latest().wYear, state.range.Latest().wMonth);
}

// Only stores the month. Callers check it against the range and redraw.
void Show(CalendarState& state, int year, int month)
{
    state.shownYear = year;
    state.shownMonth = month;
}

// Sends rather than posts, so the parent's handler runs before this returns and may destroy the
// calendar. Callers must not touch the state afterwards.
void Notify(HWND window, const CalendarState& state, UINT code)
{
    NMSELCHANGE change{};
    change.nmhdr = NMHDR{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
    change.stSelStart = state.selected;
    change.stSelEnd = state.selected;
    // The creation parent may be gone by now, hence the IsWindow test; the present parent then
    // takes its place.
    HWND target = state.notify != nullptr && IsWindow(state.notify) ? state.notify : GetParent(window);
    if (target != nullptr)
        SendMessageA(target, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

// Selects a date of the range, showing its month; MCN_SELCHANGE when it changed.
void Select(HWND window, CalendarState& state, SYSTEMTIME date)
{
    // Without its time of day the date can be compared by key with the selected one, which is kept
    // at midnight too.
    date = Calendar::Make(date.wYear, date.wMonth, date.wDay);
    // A date outside the range changes nothing, not even the month shown; the arrow and page keys
    // rely on this to stop at the limits.
    if (!DayInRange(state, date))
        return;
    // Comes before the test for an unchanged date, so selecting the same date again brings back
    // its month after the user has turned the page.
    Show(state, date.wYear, date.wMonth);
    Redraw(window);
    if (Calendar::Key(date) == Calendar::Key(state.selected))
        return;
    // Stored before the notification, so a parent that asks with MCM_GETCURSEL while handling it
    // gets the new date.
    state.selected = date;
    Notify(window, state, MCN_SELCHANGE);
}

// Painting --------------------------------------------------------------------------------------

void PaintButton(CDrawContext& context, const RECT& rect, Glyph glyph, bool active)
{
    context.DrawGlyph(glyph, ArrowBox(rect, 16), GetSysColor(active ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

// Paints in layers: the background, the title with its arrows, the weekday names, then the 42
// days.
void Paint(HWND window, const CalendarState& state)
{
    const CPaintScope paint(window);
    if (CDrawContext* context = paint.Context()) {
        if (state.font != nullptr)
            context->SelectFont(state.font);
        context->SetBkMode(TRANSPARENT);
        const bool enabled = IsWindowEnabled(window) != FALSE;
        const Layout layout = Measure(state);
        RECT client;
        GetClientRect(window, &client);
        // Covers the whole client area, because WM_ERASEBKGND leaves the background to this
        // function.
        context->FillRect(client, GetSysColor(COLOR_WINDOW));

        context->FillRect(layout.title, GetSysColor(COLOR_BTNFACE));
        const int shown = MonthIndex(state.shownYear, state.shownMonth);
        // An arrow is grey when its month cannot be shown. OnButtonDown makes the same CanShow
        // test, so a grey arrow does nothing when clicked.
        PaintButton(*context, layout.previous, Glyph::ArrowLeft, enabled && CanShow(state, shown - 1));
        PaintButton(*context, layout.next, Glyph::ArrowRight, enabled && CanShow(state, shown + 1));
        const std::string title =
            std::string(Calendar::MonthName(state.shownMonth)) + " " + std::to_string(state.shownYear);
        // The text is centred between the two arrows, not over them.
        RECT titleText{layout.previous.right, layout.title.top, layout.next.left, layout.title.bottom};
        context->SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        context->DrawText(title.c_str(), static_cast<int>(title.size()), titleText,
                          DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

        context->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        for (int column = 0; column < 7; ++column) {
            RECT cell{kMargin + column * layout.cellWidth, layout.header.top, kMargin + (column + 1) * layout.cellWidth,
                      layout.header.bottom};
            context->DrawText(kWeekdays[column], 2, cell, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        context->Line(POINT{layout.header.left, layout.header.bottom},
                      POINT{layout.header.right - 1, layout.header.bottom}, GetSysColor(COLOR_3DLIGHT));

        for (int cell = 0; cell < kCells; ++cell) {
            const SYSTEMTIME date = CellDate(state, cell);
            const RECT rect = CellRect(layout, cell);
            const bool selected = Calendar::Key(date) == Calendar::Key(state.selected);
            // The month number is enough without the year, since 42 days never reach the same
            // month of another year.
            const bool ofMonth = date.wMonth == state.shownMonth;
            COLORREF colour =
                GetSysColor(enabled && ofMonth && DayInRange(state, date) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            // The selected date is marked even where it appears as a day of a neighbouring month;
            // its highlight colour replaces the colour chosen above.
            if (selected) {
                RECT mark = rect;
                InflateRect(&mark, -1, -1);
                context->FillRect(mark, GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_3DLIGHT));
                if (enabled)
                    colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
                if (state.focused) {
                    context->FocusRect(mark);
                }
            }
            const std::string day = std::to_string(date.wDay);
            RECT text = rect;
            context->SetTextColor(colour);
            context->DrawText(day.c_str(), static_cast<int>(day.size()), text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
    }
}

// Input -----------------------------------------------------------------------------------------

int HitCell(const CalendarState& state, POINT point)
{
    // The cells touch without overlapping and PtInRect leaves out the right and bottom edges, so a
    // point falls in one cell at most. A point outside the grid answers -1.
    const Layout layout = Measure(state);
    for (int cell = 0; cell < kCells; ++cell) {
        const RECT rect = CellRect(layout, cell);
        if (PtInRect(&rect, point))
            return cell;
    }
    return -1;
}

// Fills info.st only for a point on a day and leaves it zeroed for the other parts.
UINT HitTest(const CalendarState& state, MCHITTESTINFO& info)
{
    const Layout layout = Measure(state);
    info.st = SYSTEMTIME{};
    // The arrows lie inside the title's rectangle, so they have to be tested before it.
    if (PtInRect(&layout.previous, info.pt))
        return MCHT_TITLEBTNPREV;
    if (PtInRect(&layout.next, info.pt))
        return MCHT_TITLEBTNNEXT;
    if (PtInRect(&layout.title, info.pt))
        return MCHT_TITLEBK;
    if (PtInRect(&layout.header, info.pt))
        return MCHT_CALENDARDAY;
    const int cell = HitCell(state, info.pt);
    if (cell < 0) {
        // Takes in the side margins, the gap under the header and the bottom margin. The margin
        // above and beside the title answers MCHT_NOWHERE.
        const RECT body{0, layout.header.top, layout.size.cx, layout.size.cy};
        return PtInRect(&body, info.pt) ? MCHT_CALENDARBK : MCHT_NOWHERE;
    }
    info.st = CellDate(state, cell);
    // Compares month indexes because month numbers fail at a year's end: with December 2024 shown,
    // a day of January 2025 has 24300 against 24299 and is rightly the next month.
    const int month = MonthIndex(info.st.wYear, info.st.wMonth);
    const int shown = MonthIndex(state.shownYear, state.shownMonth);
    return month < shown ? MCHT_CALENDARDATEPREV : month > shown ? MCHT_CALENDARDATENEXT : MCHT_CALENDARDATE;
}

void OnButtonDown(HWND window, CalendarState& state, POINT point)
{
    // Only a child window takes the focus; a popup calendar leaves it where it is, in line with
    // WM_MOUSEACTIVATE. SetFocus runs other handlers, which may destroy this window, so the state
    // is looked up again before it is used.
    if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0 && GetFocus() != window) {
        SetFocus(window);
        if (StateOf(window) == nullptr)
            return;
    }
    const Layout layout = Measure(state);
    const int shown = MonthIndex(state.shownYear, state.shownMonth);
    if (PtInRect(&layout.previous, point) || PtInRect(&layout.next, point)) {
        const int index = shown + (PtInRect(&layout.previous, point) ? -1 : 1);
        if (CanShow(state, index)) {
            // Undoes MonthIndex: 24299 gives 24299 / 12 = 2024 and 24299 % 12 + 1 = 12.
            Show(state, index / 12, index % 12 + 1);
            Redraw(window);
        }
        // The pressed cell stays unset after a click in an arrow, so the release sends no
        // MCN_SELECT.
        return;
    }
    const int cell = HitCell(state, point);
    if (cell < 0 || !DayInRange(state, CellDate(state, cell)))
        return;
    // Set before Select, whose notification may destroy the calendar and the state with it.
    state.pressed = cell;
    Select(window, state, CellDate(state, cell));
}

void OnButtonUp(HWND window, CalendarState& state, POINT point)
{
    // Taken and cleared first, because the state may be gone after the notification.
    const int pressed = state.pressed;
    state.pressed = -1;
    // Compares positions, not dates: clicking a day of a neighbouring month turns the page under
    // the mouse, yet the release still counts, and Notify sends the selected date. A release over
    // another cell keeps the new selection but sends no MCN_SELECT.
    if (pressed >= 0 && HitCell(state, point) == pressed)
        Notify(window, state, MCN_SELECT); // the parent may destroy the calendar here
}

void OnKeyDown(HWND window, CalendarState& state, WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Left and Right move by a day, Up and Down by a row of the grid, which is 7 days.
        const int days = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : key == VK_UP ? -7 : 7;
        Select(window, state, Calendar::AddDays(state.selected, days));
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        Select(window, state, Calendar::AddMonths(state.selected, key == VK_PRIOR ? -1 : 1));
        break;
    case VK_RETURN:
        Notify(window, state, MCN_SELECT);
        break;
    default:
        break;
    }
}

// Runs before the state is attached to the window, so it neither redraws nor notifies.
void Initialise(CalendarState& state, const CREATESTRUCTA& create)
{
    state.notify = create.hwndParent;
    SYSTEMTIME today{};
    // Falls back to a fixed date when the current time cannot be had, so that there is a valid
    // date to select and a month to show.
    if (!COleDateTime::GetCurrentTime().GetAsSystemTime(today) || !Calendar::IsValid(today))
        today = Calendar::Make(2000, 1, 1);
    state.selected = state.range.Clamp(Calendar::Make(today.wYear, today.wMonth, today.wDay));
    Show(state, state.selected.wYear, state.selected.wMonth);
}

LRESULT CALLBACK CalendarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is filled in before it is attached, so later messages find it complete. Messages
    // that come before this one or after WM_NCDESTROY find no state and get the default handling.
    if (message == WM_NCCREATE) {
        auto* state = new CalendarState;
        Initialise(*state, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        AttachControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    CalendarState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus between its controls.
        return DLGC_WANTARROWS;
    // A popup calendar must not become the active window when clicked, so that the window it
    // dropped down from stays active.
    case WM_MOUSEACTIVATE:
        return (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0 ? DefWindowProcA(window, message, wParam, lParam)
                                                                      : MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        // Sizes measured for the old font no longer hold; Measure works them out again at its next
        // call. The font itself is not deleted here and stays the caller's.
        state->layout = Layout{};
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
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
    case WM_LBUTTONUP:
        OnButtonUp(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(window, *state, wParam);
        return 0;
    case MCM_GETCURSEL: {
        auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (time == nullptr)
            return FALSE;
        *time = state->selected;
        return TRUE;
    }
    case MCM_SETCURSEL: {
        const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (time == nullptr)
            return FALSE;
        // Drops the time of day before the checks. Unlike Select, this sends no MCN_SELCHANGE, as
        // the change comes from the program and not from the user.
        SYSTEMTIME date = Calendar::Make(time->wYear, time->wMonth, time->wDay);
        if (!Calendar::IsValid(date) || !DayInRange(*state, date))
            return FALSE;
        state->selected = date;
        Show(*state, date.wYear, date.wMonth);
        Redraw(window);
        return TRUE;
    }
    case MCM_GETMINREQRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return FALSE;
        // The size of the contents alone, with no window frame added.
        const SIZE size = Measure(*state).size;
        *rect = RECT{0, 0, size.cx, size.cy};
        return TRUE;
    }
    case MCM_HITTEST: {
        auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
        // A structure that is too small is refused before HitTest writes to it.
        if (info == nullptr || info->cbSize < sizeof(MCHITTESTINFO))
            return static_cast<LRESULT>(-1);
        info->uHit = HitTest(*state, *info);
        return static_cast<LRESULT>(info->uHit);
    }
    case MCM_GETRANGE:
        return state->range.Get(reinterpret_cast<SYSTEMTIME*>(lParam));
    case MCM_SETRANGE: {
        if (!state->range.Set(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam)))
            return FALSE;
        // The old selection may lie outside the new range, so it is moved in and set back to
        // midnight, in case a limit brings a time of day with it. The parent is not notified.
        const SYSTEMTIME clamped = state->range.Clamp(state->selected);
        state->selected = Calendar::Make(clamped.wYear, clamped.wMonth, clamped.wDay);
        Show(*state, state->selected.wYear, state->selected.wMonth);
        Redraw(window);
        return TRUE;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

// Has to run before a window of this class can be created.
void RegisterMonthCalendarClass()
{
    RegisterControlClass(MONTHCAL_CLASS, CalendarProc, 0);
}

} // namespace WindowSystem
