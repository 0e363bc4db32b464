// The date-time picker, SysDateTimePick32 (CommCtrl.h says what it does).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ControlSupport.h"

namespace {

constexpr int kInset = 3; // the text inside the border
constexpr int kButtonWidth = Theme::DropDownButtonWidth;

// ParseFormat turns the format into a list of these, and the value functions further down switch
// on them. DayAbbrev and DayName follow from the date, so they are drawn but cannot be selected.
enum class Kind {
    Literal,
    Year,        // yyyy
    ShortYear,   // yy
    Month,       // MM, M
    MonthAbbrev, // MMM
    MonthName,   // MMMM
    DayAbbrev,   // ddd (shown only)
    DayName,     // dddd (shown only)
    Day,         // dd, d
    Hour,        // HH, H
    Hour12,      // hh, h
    Minute,      // mm, m
    Second,      // ss, s
    AmPm,        // tt
    AmPmLetter,  // t
};

// pad matters to the month, day, hour, minute and second numbers. FieldText pads both kinds of
// year whatever it says.
struct Field
{
    Kind kind = Kind::Literal;
    bool pad = false;    // two digits
    std::string literal; // Kind::Literal
};

// One per window: created in WM_NCCREATE and deleted in WM_NCDESTROY. selected, typed, typedTaken
// and scroll all refer to the present fields, so whatever replaces fields must reset them too, as
// UseFormat does. A notification runs the parent's code, which may destroy the window and this
// state with it; code that carries on after one asks StateOf again.
struct PickerState
{
    std::string format; // DTM_SETFORMATA's; empty for the style's
    std::vector<Field> fields;
    SYSTEMTIME time{};
    bool none = false; // DTS_SHOWNONE's check box is clear
    Calendar::Range range;
    int selected = -1;      // the field being edited, an index into fields
    std::string typed;      // digits typed into it since it was selected
    bool typedTaken = true; // whether those digits are its value (else they are shown as typed)
    int scroll = 0;         // the text's offset when it does not fit
    bool focused = false;
    HFONT font = nullptr;
    HWND calendar = nullptr; // the drop-down while it is open
    int pressedArrow = 0;    // the up-down pair: +1 upper, -1 lower, while pressed
};

constexpr auto StateOf = &ControlStateOf<PickerState>;

bool UsesUpDown(DWORD style)
{
    return (style & DTS_UPDOWN) != 0;
}

// Formats ---------------------------------------------------------------------------------------

const char* StyleFormat(DWORD style)
{
    // Both sides are masked because DTS_TIMEFORMAT in the Windows headers also contains the
    // DTS_UPDOWN bit. Comparing just the format bits recognises the time style whether or not the
    // up-down bit is set; the other format styles share the date format.
    return (style & 0x000C) == (DTS_TIMEFORMAT & 0x000C) ? "HH:mm:ss" : "yyyy-MM-dd";
}

// Joins neighbouring literals into one field: in "d 'of' MMM" the space, the quoted word and the
// second space become the single literal " of ".
void AddLiteral(std::vector<Field>& fields, const std::string& text)
{
    if (text.empty())
        return;
    if (!fields.empty() && fields.back().kind == Kind::Literal)
        fields.back().literal += text;
    else
        fields.push_back(Field{Kind::Literal, false, text});
}

// count is the length of the run of letter. Runs longer than a known form fall back to the longest
// one: yyy reads as yyyy, HHH as HH and MMMMM as MMMM.
Field FieldOf(char letter, size_t count)
{
    switch (letter) {
    case 'y':
        return Field{count >= 3 ? Kind::Year : Kind::ShortYear, true, {}};
    case 'M':
        return Field{count >= 4 ? Kind::MonthName : count == 3 ? Kind::MonthAbbrev : Kind::Month, count == 2, {}};
    case 'd':
        return Field{count >= 4 ? Kind::DayName : count == 3 ? Kind::DayAbbrev : Kind::Day, count == 2, {}};
    case 'H':
        return Field{Kind::Hour, count >= 2, {}};
    case 'h':
        return Field{Kind::Hour12, count >= 2, {}};
    case 'm':
        return Field{Kind::Minute, count >= 2, {}};
    case 's':
        return Field{Kind::Second, count >= 2, {}};
    default: // 't'
        return Field{count >= 2 ? Kind::AmPm : Kind::AmPmLetter, false, {}};
    }
}

// Walks the format once, at being the next unread byte. "HH 'o''clock'" gives a padded Hour and
// then the literal " o'clock", since the space and the quoted text are merged by AddLiteral.
// Letters with no meaning here, and punctuation, stand for themselves.
std::vector<Field> ParseFormat(const std::string& format)
{
    std::vector<Field> fields;
    for (size_t at = 0; at < format.size();) {
        const char c = format[at];
        if (c == '\'') {
            // Quoted text; '' is a quote, inside quotes or not.
            std::string text;
            ++at;
            // Tested before the loop below, which would take the second quote as the end of an
            // empty quoted text and drop both.
            if (at < format.size() && format[at] == '\'') {
                AddLiteral(fields, "'");
                ++at;
                continue;
            }
            // A quote that is not closed takes in the rest of the format.
            while (at < format.size()) {
                if (format[at] == '\'') {
                    if (at + 1 < format.size() && format[at + 1] == '\'') {
                        text += '\'';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += format[at++];
            }
            AddLiteral(fields, text);
            continue;
        }
        if (c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't') {
            size_t count = 1;
            // A field ends where the letter changes, so MMdd is two fields with no literal between
            // them.
            while (at + count < format.size() && format[at + count] == c)
                ++count;
            fields.push_back(FieldOf(c, count));
            at += count;
            continue;
        }
        AddLiteral(fields, std::string(1, c));
        ++at;
    }
    return fields;
}

bool Editable(Kind kind)
{
    return kind != Kind::Literal && kind != Kind::DayAbbrev && kind != Kind::DayName;
}

// A format with nothing to edit gives -1. It is stored as the selection, and SelectedField then
// answers null, so stepping and typing do nothing.
int FirstEditable(const std::vector<Field>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (Editable(fields[i].kind))
            return static_cast<int>(i);
    }
    return -1;
}

// The editable field after (direction 1) or before (-1) the one at index; -1 for none.
int NextEditable(const std::vector<Field>& fields, int index, int direction)
{
    for (int i = index + direction; i >= 0 && i < static_cast<int>(fields.size()); i += direction) {
        if (Editable(fields[static_cast<size_t>(i)].kind))
            return i;
    }
    return -1;
}

std::string Number(int value, bool pad)
{
    char text[16];
    std::snprintf(text, sizeof text, pad ? "%02d" : "%d", value);
    return text;
}

std::string FieldText(const Field& field, const SYSTEMTIME& time)
{
    switch (field.kind) {
    case Kind::Literal:
        return field.literal;
    case Kind::Year: {
        char text[16];
        std::snprintf(text, sizeof text, "%04u", time.wYear);
        return text;
    }
    case Kind::ShortYear:
        return Number(time.wYear % 100, true);
    case Kind::Month:
        return Number(time.wMonth, field.pad);
    case Kind::MonthAbbrev:
        return std::string(Calendar::MonthName(time.wMonth)).substr(0, 3);
    case Kind::MonthName:
        return Calendar::MonthName(time.wMonth);
    case Kind::DayAbbrev:
        return std::string(Calendar::DayName(time.wDayOfWeek)).substr(0, 3);
    case Kind::DayName:
        return Calendar::DayName(time.wDayOfWeek);
    case Kind::Day:
        return Number(time.wDay, field.pad);
    case Kind::Hour:
        return Number(time.wHour, field.pad);
    case Kind::Hour12:
        // Midnight and noon both read 12: hour 0 and hour 12 leave remainder 0, while 13 shows as
        // 1.
        return Number(time.wHour % 12 == 0 ? 12 : time.wHour % 12, field.pad);
    case Kind::Minute:
        return Number(time.wMinute, field.pad);
    case Kind::Second:
        return Number(time.wSecond, field.pad);
    case Kind::AmPm:
        return time.wHour < 12 ? "AM" : "PM";
    case Kind::AmPmLetter:
        return time.wHour < 12 ? "A" : "P";
    }
    return {};
}

// What the picker shows: the fields' texts joined, with where each begins (a byte offset), and
// the end.
struct Text
{
    std::string text;
    std::vector<int> starts; // fields.size() + 1 offsets
};

// The typed digits stand in for the selected field's text only while they are not a value it can
// take. A 0 typed into MM shows as 0, not as the old month, until the next digit settles it. Field
// i covers starts[i] up to starts[i + 1], and the extra last entry makes that hold for the last
// field too.
Text ShownText(const PickerState& state)
{
    Text shown;
    for (size_t i = 0; i < state.fields.size(); ++i) {
        shown.starts.push_back(static_cast<int>(shown.text.size()));
        if (static_cast<int>(i) == state.selected && !state.typedTaken && !state.typed.empty())
            shown.text += state.typed;
        else
            shown.text += FieldText(state.fields[i], state.time);
    }
    shown.starts.push_back(static_cast<int>(shown.text.size()));
    return shown;
}

// Values of fields ------------------------------------------------------------------------------

struct Limits
{
    // Both ends are inclusive.
    int low;
    int high;
};

// The values a field steps through.
Limits StepLimits(const PickerState& state, Kind kind)
{
    switch (kind) {
    case Kind::Year:
    case Kind::ShortYear:
        // A two-digit year also steps through whole years, so going up from 1999 shows 00 and
        // means 2000 if the range reaches that far.
        return {state.range.Earliest().wYear, state.range.Latest().wYear};
    case Kind::Month:
    case Kind::MonthAbbrev:
    case Kind::MonthName:
        return {1, 12};
    case Kind::Day:
        // Depends on the month now set: 28 for February 2023, 29 for February 2024.
        return {1, Calendar::DaysInMonth(state.time.wYear, state.time.wMonth)};
    case Kind::Hour:
    case Kind::Hour12:
        // A 12-hour field steps over the whole day, so one step up from 11 AM gives 12 PM and the
        // AM/PM text follows.
        return {0, 23};
    case Kind::Minute:
    case Kind::Second:
        return {0, 59};
    default: // AM or PM
        return {0, 1};
    }
}

// The numbers that can be typed into a field.
Limits TypedLimits(const PickerState& state, Kind kind)
{
    // Two kinds are typed as they are shown and not as they are stored, so their limits differ
    // from the stepping ones. TypedValue converts the number afterwards.
    switch (kind) {
    case Kind::ShortYear:
        return {0, 99};
    case Kind::Hour12:
        return {1, 12};
    default:
        return StepLimits(state, kind);
    }
}

// Reads a field on the same scale on which WithValue writes it, so that StepField can add to the
// result and hand it back.
int ValueOf(const SYSTEMTIME& time, Kind kind)
{
    switch (kind) {
    case Kind::Year:
    case Kind::ShortYear:
        return time.wYear;
    case Kind::Month:
    case Kind::MonthAbbrev:
    case Kind::MonthName:
        return time.wMonth;
    case Kind::Day:
        return time.wDay;
    case Kind::Hour:
    case Kind::Hour12:
        return time.wHour;
    case Kind::Minute:
        return time.wMinute;
    case Kind::Second:
        return time.wSecond;
    default:
        return time.wHour < 12 ? 0 : 1;
    }
}

// The time with the field set to value (a step value: the year, the hour of 24, 0 AM or 1 PM);
// the day is kept within the month.
SYSTEMTIME WithValue(SYSTEMTIME time, Kind kind, int value)
{
    int year = time.wYear;
    int month = time.wMonth;
    int hour = time.wHour;
    int minute = time.wMinute;
    int second = time.wSecond;
    switch (kind) {
    case Kind::Year:
    case Kind::ShortYear:
        year = value;
        break;
    case Kind::Month:
    case Kind::MonthAbbrev:
    case Kind::MonthName:
        month = value;
        break;
    case Kind::Day:
        // Returns here because the code after the switch would put the old day back.
        return Calendar::Make(year, month, value, hour, minute, second);
    case Kind::Hour:
    case Kind::Hour12:
        hour = value;
        break;
    case Kind::Minute:
        minute = value;
        break;
    case Kind::Second:
        second = value;
        break;
    default:
        // Keeps the hour within its half of the day: 9 with value 1 gives 9 + 12 = 21, 21 with
        // value 0 gives 9, and setting the half it is already in changes nothing.
        hour = hour % 12 + 12 * value;
        break;
    }
    // 31 January with the month set to 2 in 2023 becomes 28 February, and 29 February 2024 with
    // the year set to 2023 becomes the 28th. The earlier day is not remembered, so going on to
    // March leaves it at 28.
    const int day = std::min<int>(time.wDay, Calendar::DaysInMonth(year, month));
    return Calendar::Make(year, month, day, hour, minute, second);
}

// A typed number as the field's step value.
int TypedValue(const SYSTEMTIME& time, Kind kind, int typed)
{
    // Two digits are placed between 1930 and 2029: 29 gives 2029, 30 gives 1930.
    if (kind == Kind::ShortYear)
        return typed < 30 ? 2000 + typed : 1900 + typed;
    // The typed hour stays in the present half of the day: 5 in the afternoon gives 5 + 12 = 17,
    // and 12 gives 0 + 12 = 12, noon. In the morning 12 gives 0, midnight.
    if (kind == Kind::Hour12)
        return typed % 12 + (time.wHour >= 12 ? 12 : 0);
    return typed;
}

// The most digits a field takes. Month names are typed as the month's number, so they take two as
// well.
int DigitsOf(Kind kind)
{
    return kind == Kind::Year ? 4 : 2;
}

// Layout ----------------------------------------------------------------------------------------

struct Layout
{
    RECT check{};  // DTS_SHOWNONE's box; empty without it
    RECT text{};   // where the fields are drawn
    RECT button{}; // the drop-down button or the up-down pair
    Text shown;
    std::vector<int> x; // the x of each field's start (fields.size() + 1), before scrolling
    int textTop = 0;
};

// Works out the whole layout afresh from the client size, style, font and state. Painting, hit
// testing, scrolling and DTM_GETDATETIMEPICKERINFO all go through here, so what is drawn and what
// is clicked agree. The state's font has to be selected first, as Paint does, or the measured
// offsets would not match the drawn text.
Layout Measure(HWND window, const PickerState& state)
{
    CDrawContext context;
    if (state.font != nullptr)
        context.SelectFont(state.font);
    const DWORD style = StyleOf(window);
    RECT client;
    GetClientRect(window, &client);
    Layout layout;
    // The limits keep the coordinates from going negative when the window is smaller than the
    // button and its border.
    layout.button = RECT{std::max<LONG>(0, client.right - 1 - kButtonWidth), 1, std::max<LONG>(0, client.right - 1),
                         std::max<LONG>(1, client.bottom - 1)};
    int left = kInset;
    if ((style & DTS_SHOWNONE) != 0) {
        const int top = (client.bottom - Theme::CheckBoxSize) / 2;
        layout.check = RECT{kInset, top, kInset + Theme::CheckBoxSize, top + Theme::CheckBoxSize};
        left = layout.check.right + Theme::CheckBoxGap;
    }
    // The right edge is held at or beyond the left, so a very narrow window gives an empty text
    // area and not an inverted one.
    layout.text = RECT{left, 1, std::max<LONG>(left, layout.button.left - 1), std::max<LONG>(1, client.bottom - 1)};
    layout.shown = ShownText(state);
    const std::vector<int> offsets =
        context.CharacterOffsets(layout.shown.text.c_str(), static_cast<int>(layout.shown.text.size()));
    // Starts are byte offsets and the last one equals the length of the text, so CharacterOffsets
    // has to supply an entry for the end as well as for each byte. Even with no fields x gets that
    // one entry, which ScrollToSelected relies on when it calls back().
    for (int start : layout.shown.starts)
        layout.x.push_back(offsets[static_cast<size_t>(start)]);
    layout.textTop = (client.bottom - context.LineHeight()) / 2;
    return layout;
}

// Keeps the selected field in view.
void ScrollToSelected(HWND window, PickerState& state)
{
    const Layout layout = Measure(window, state);
    const int width = layout.text.right - layout.text.left - 1;
    const int total = layout.x.back();
    // Text that fits is not scrolled. Without a selection the old offset is kept, but brought back
    // within the text in case the text or the window has changed. The clamp runs when total
    // exceeds width, so its upper bound is above zero, as std::clamp needs.
    if (total <= width || state.selected < 0) {
        state.scroll = total <= width ? 0 : std::clamp(state.scroll, 0, total - width);
        return;
    }
    const int start = layout.x[static_cast<size_t>(state.selected)];
    const int end = layout.x[static_cast<size_t>(state.selected) + 1];
    // The end is brought into view first and the start second, so a field wider than the area
    // shows its beginning. With a width of 60, a field from 70 to 90 and no scroll, the end asks
    // for 90 - 60 = 30, and the start at 70 is then already visible.
    if (end - state.scroll > width)
        state.scroll = end - width;
    if (start - state.scroll < 0)
        state.scroll = start;
    state.scroll = std::clamp(state.scroll, 0, total - width);
}

// An index, typed digits or scroll offset kept from the old fields would mean nothing in the new
// ones, so all are reset before ScrollToSelected measures with them.
void UseFormat(HWND window, PickerState& state)
{
    state.fields = ParseFormat(state.format.empty() ? StyleFormat(StyleOf(window)) : state.format);
    state.selected = FirstEditable(state.fields);
    state.typed.clear();
    state.typedTaken = true;
    state.scroll = 0;
    ScrollToSelected(window, state);
    Redraw(window);
}

// Changes by the user ---------------------------------------------------------------------------

void NotifyChange(HWND window, const PickerState& state)
{
    NMDATETIMECHANGE change{};
    change.nmhdr = NMHDR{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), DTN_DATETIMECHANGE};
    // With the box clear the time in the notification stays all zero, so the parent has to look at
    // dwFlags before st.
    change.dwFlags = state.none ? GDT_NONE : GDT_VALID;
    if (!state.none)
        change.st = state.time;
    // SendMessageA returns after the parent has handled the notification, and by then the parent
    // may have changed or destroyed the picker. Callers therefore send it as their last use of the
    // state, or look the state up again.
    if (HWND parent = GetParent(window))
        SendMessageA(parent, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

void NotifyCode(HWND window, UINT code)
{
    NMHDR header{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
    if (HWND parent = GetParent(window))
        SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// Takes a time the user made (kept within the range); DTN_DATETIMECHANGE when it changed.
void Change(HWND window, PickerState& state, const SYSTEMTIME& time)
{
    const SYSTEMTIME taken = state.range.Clamp(time);
    // Done before the comparison, because the caller may have altered the selection or the typed
    // digits, which changes the picture even when the time stays the same.
    Redraw(window);
    // A time that the range brings back to the present one ends here, so pushing against the edge
    // of the range sends nothing.
    if (Calendar::Key(taken) == Calendar::Key(state.time))
        return;
    // Stored before the parent is told, so that DTM_GETSYSTEMTIME sent from its handler already
    // gives the new time.
    state.time = taken;
    ScrollToSelected(window, state);
    NotifyChange(window, state);
}

void SelectField(HWND window, PickerState& state, int index)
{
    // NextEditable and FieldAt give -1 when there is no such field. Keeping the selection then
    // makes the arrow keys stop at the first and last editable fields.
    if (index < 0)
        return;
    state.selected = index;
    state.typed.clear();
    state.typedTaken = true;
    ScrollToSelected(window, state);
    Redraw(window);
}

// Null while the check box is clear, which is how stepping, typing and AM/PM keys are turned off
// in that state. The result points into state.fields and dangles once UseFormat replaces them, so
// it must not be kept across a notification.
const Field* SelectedField(const PickerState& state)
{
    if (state.none || state.selected < 0 || state.selected >= static_cast<int>(state.fields.size()))
        return nullptr;
    return &state.fields[static_cast<size_t>(state.selected)];
}

void StepField(HWND window, PickerState& state, int direction)
{
    const Field* field = SelectedField(state);
    if (field == nullptr)
        return;
    state.typed.clear();
    state.typedTaken = true;
    const Limits limits = StepLimits(state, field->kind);
    int value = ValueOf(state.time, field->kind) + direction;
    // Wraps within the field and carries nothing over: December goes to January of the same year,
    // and minute 59 to 0 in the same hour. AM and PM have the limits 0 and 1, so a step either way
    // switches between them.
    if (value > limits.high)
        value = limits.low;
    else if (value < limits.low)
        value = limits.high;
    Change(window, state, WithValue(state.time, field->kind, value));
}

void FieldToLimit(HWND window, PickerState& state, bool high)
{
    const Field* field = SelectedField(state);
    if (field == nullptr)
        return;
    state.typed.clear();
    state.typedTaken = true;
    const Limits limits = StepLimits(state, field->kind);
    // The limits are the field's own, such as the last day of the month. Change then applies the
    // picker's range, which may stop the time short of them.
    Change(window, state, WithValue(state.time, field->kind, high ? limits.high : limits.low));
}

// A digit typed into the selected field: the digits typed so far give its value when they are a
// value it can take; the field is full at its number of digits, or when no further digit could
// fit, and then the next field is selected.
void TypeDigit(HWND window, PickerState& state, int digit)
{
    const Field* field = SelectedField(state);
    if (field == nullptr || field->kind == Kind::AmPm || field->kind == Kind::AmPmLetter)
        return;
    const Kind kind = field->kind;
    const int digits = DigitsOf(kind);
    const Limits limits = TypedLimits(state, kind);
    std::string typed = state.typed + static_cast<char>('0' + digit);
    int value = std::stoi(typed);
    // A second digit that makes the number too large starts a new number. In HH, 2 and then 7
    // would be 27, so the field takes 7.
    if (digits == 2 && static_cast<int>(typed.size()) == 2 && value > limits.high) {
        typed = std::string(1, static_cast<char>('0' + digit)); // begins again
        value = digit;
    }
    // In MM a 1 waits, since 10 is still a month, but a 2 fills the field at once because 20 is
    // past 12. A 0 waits too, so that 05 can be typed.
    const bool full = static_cast<int>(typed.size()) >= digits || value * 10 > limits.high;
    const bool takes = value >= limits.low && value <= limits.high;
    // A full field forgets its digits, so the next digit begins a new number, in the next field
    // or, after the last one, in the same field again.
    state.typed = full ? std::string() : typed;
    state.typedTaken = takes;
    const int index = state.selected;
    if (full) {
        // The selection moves on before the time changes, so Change scrolls to the new field. That
        // is why the code below uses the copied kind and not the selected field's.
        const int next = NextEditable(state.fields, index, 1);
        if (next >= 0)
            state.selected = next;
    }
    Redraw(window);
    // A number is taken as soon as it is a value, before the field is full: 1 and then 2 typed
    // into MM set January and then December.
    if (takes) {
        Change(window, state, WithValue(state.time, kind, TypedValue(state.time, kind, value)));
    } else if (full) {
        // The field filled up without becoming a value, as 00 does in MM. The digits are dropped
        // and the old value shows again.
        state.typedTaken = true;
    }
    // Change may have notified the parent, so the state is looked up again in case the window has
    // gone.
    if (PickerState* now = StateOf(window))
        ScrollToSelected(window, *now);
}

// The letters act just while an AM/PM field is selected. Choosing the half already set changes
// nothing, and Change sends no notification for it.
void SetAmPm(HWND window, PickerState& state, bool pm)
{
    const Field* field = SelectedField(state);
    if (field == nullptr || (field->kind != Kind::AmPm && field->kind != Kind::AmPmLetter))
        return;
    Change(window, state, WithValue(state.time, field->kind, pm ? 1 : 0));
}

// The time is kept while the box is clear, so setting the box again brings it back. The parent is
// told both ways.
void ToggleNone(HWND window, PickerState& state)
{
    state.none = !state.none;
    state.typed.clear();
    state.typedTaken = true;
    Redraw(window);
    NotifyChange(window, state);
}

// The drop-down -----------------------------------------------------------------------------------

void CloseCalendar(HWND window, PickerState& state)
{
    HWND calendar = state.calendar;
    if (calendar == nullptr)
        return;
    // Forgotten before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED and
    // its handler calls this function again. That inner call finds no calendar and returns, so the
    // window is destroyed once and one DTN_CLOSEUP goes out.
    state.calendar = nullptr;
    if (GetCapture() == window)
        ReleaseCapture();
    DestroyWindow(calendar);
    Redraw(window);
    NotifyCode(window, DTN_CLOSEUP);
}

void OpenCalendar(HWND window, PickerState& state)
{
    if (state.calendar != nullptr || UsesUpDown(StyleOf(window)))
        return;
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    HWND calendar =
        CreateWindowExA(0, MONTHCAL_CLASS, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, window, nullptr, instance, nullptr);
    // Nothing has been stored yet, so a failed creation leaves the picker closed and sends no
    // DTN_DROPDOWN.
    if (calendar == nullptr)
        return;
    state.calendar = calendar;
    SendMessageA(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    SYSTEMTIME limits[2] = {state.range.Earliest(), state.range.Latest()};
    SendMessageA(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(limits));
    SendMessageA(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&state.time));
    RECT size{};
    SendMessageA(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size));
    // The calendar reports the size its contents need; this adds the border so that its client
    // area comes out at that size.
    AdjustWindowRectEx(&size, WS_POPUP | WS_BORDER, FALSE, 0);
    const int width = size.right - size.left;
    RECT picker;
    GetWindowRect(window, &picker);
    const int x = (StyleOf(window) & DTS_RIGHTALIGN) != 0 ? picker.right - width : picker.left;
    // Neither this nor SW_SHOWNA activates the calendar. The picker has to keep the focus, since
    // WM_KILLFOCUS closes the calendar and the keys reach it through OnKeyDown.
    SetWindowPos(calendar, HWND_TOP, x, picker.bottom, width, size.bottom - size.top, SWP_NOACTIVATE);
    ShowWindow(calendar, SW_SHOWNA);
    // With the capture, mouse messages outside the picker arrive here too, for RouteToCalendar to
    // pass on or to take as a reason to close.
    SetCapture(window);
    Redraw(window);
    // Sent last, with the calendar filled and visible, so the parent can already fetch it with
    // DTM_GETMONTHCAL while handling this.
    NotifyCode(window, DTN_DROPDOWN);
}

// The day chosen in the calendar, at the picker's time of day.
void TakeCalendarDay(HWND window, PickerState& state)
{
    SYSTEMTIME day{};
    // Read before CloseCalendar, which destroys the window holding the selection.
    const bool chosen = SendMessageA(state.calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day)) != FALSE;
    CloseCalendar(window, state);
    // Closing sent DTN_CLOSEUP, and the parent may have destroyed the picker in answer.
    PickerState* now = StateOf(window);
    if (now == nullptr || !chosen)
        return;
    const SYSTEMTIME time =
        Calendar::Make(day.wYear, day.wMonth, day.wDay, now->time.wHour, now->time.wMinute, now->time.wSecond);
    // Picking a day also sets the check box. This does not go through Change, which would send
    // nothing if the day picked equals the time kept while the box was clear, although going from
    // no time to a time is a change in itself.
    if (now->none) {
        now->none = false;
        now->time = now->range.Clamp(time);
        Redraw(window);
        NotifyChange(window, *now);
        return;
    }
    Change(window, *now, time);
}

// While the calendar is open the picker holds the capture: input over the calendar goes on to
// it, a press anywhere else closes it.
bool RouteToCalendar(HWND window, PickerState& state, UINT message, LPARAM lParam)
{
    if (state.calendar == nullptr)
        return false;
    // Captured points may lie left of or above the picker, so the coordinates have to be read as
    // signed.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &point);
    RECT calendar;
    GetWindowRect(state.calendar, &calendar);
    if (PtInRect(&calendar, point)) {
        ScreenToClient(state.calendar, &point);
        SendMessageA(state.calendar, message, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        return true;
    }
    // The press that closes the calendar is used up, as the true below tells the caller. A press
    // on the drop-down button therefore closes the calendar without opening it again.
    if (message == WM_LBUTTONDOWN)
        CloseCalendar(window, state);
    return true;
}

// Input -----------------------------------------------------------------------------------------

int FieldAt(const Layout& layout, const PickerState& state, int x)
{
    int best = -1;
    int distance = 0;
    for (size_t i = 0; i < state.fields.size(); ++i) {
        if (!Editable(state.fields[i].kind))
            continue;
        const int start = layout.text.left + layout.x[i] - state.scroll;
        const int end = layout.text.left + layout.x[i + 1] - state.scroll;
        // Distance is 0 inside the field, whose end is exclusive. With fields at 10 to 30 and 36
        // to 50, x = 32 is 32 - 30 + 1 = 3 from the first and 4 from the second, so the first is
        // chosen. On a tie the earlier field stays.
        const int away = x < start ? start - x : x >= end ? x - end + 1 : 0;
        if (best < 0 || away < distance) {
            best = static_cast<int>(i);
            distance = away;
        }
    }
    return best;
}

void OnButtonDown(HWND window, PickerState& state, POINT point)
{
    if (GetFocus() != window) {
        // SetFocus sends focus messages before it returns, and code run by them may destroy the
        // window, hence the test that follows.
        SetFocus(window);
        if (StateOf(window) == nullptr)
            return;
    }
    const DWORD style = StyleOf(window);
    const Layout layout = Measure(window, state);
    // Everything left of the text counts as the check box, including the gap beside it and the
    // space above and below.
    if ((style & DTS_SHOWNONE) != 0 && point.x < layout.text.left) {
        ToggleNone(window, state);
        return;
    }
    if (PtInRect(&layout.button, point)) {
        if (!UsesUpDown(style)) {
            OpenCalendar(window, state);
            return;
        }
        if (state.none)
            return;
        state.pressedArrow = point.y < (layout.button.top + layout.button.bottom) / 2 ? 1 : -1;
        // Taken before the step, so that the button release comes here even if the mouse has left
        // the picker, and the arrow can be shown as up again.
        SetCapture(window);
        StepField(window, state, state.pressedArrow);
        return;
    }
    if (!state.none)
        SelectField(window, state, FieldAt(layout, state, point.x));
}

// GetKeyState sets the high bit while the key is down, which makes its SHORT result negative.
bool AltHeld()
{
    return GetKeyState(VK_MENU) < 0;
}

void OnKeyDown(HWND window, PickerState& state, WPARAM key)
{
    // The focus stays on the picker while the calendar is open, so keys that neither close it nor
    // choose a day are handed on to it.
    if (state.calendar != nullptr) {
        if (key == VK_ESCAPE || key == VK_F4 || (key == VK_UP && AltHeld()))
            CloseCalendar(window, state);
        else if (key == VK_RETURN)
            TakeCalendarDay(window, state);
        else
            SendMessageA(state.calendar, WM_KEYDOWN, key, 0);
        return;
    }
    if (key == VK_F4 || (key == VK_DOWN && AltHeld())) {
        OpenCalendar(window, state);
        return;
    }
    // Comes before the test of none, or the space bar could clear the box but not set it again.
    // Opening the calendar is likewise possible with the box clear.
    if (key == VK_SPACE && (StyleOf(window) & DTS_SHOWNONE) != 0) {
        ToggleNone(window, state);
        return;
    }
    if (state.none)
        return;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        SelectField(window, state, NextEditable(state.fields, state.selected, key == VK_LEFT ? -1 : 1));
        break;
    case VK_UP:
    case VK_DOWN:
        StepField(window, state, key == VK_UP ? 1 : -1);
        break;
    case VK_HOME:
    case VK_END:
        FieldToLimit(window, state, key == VK_END);
        break;
    default:
        break;
    }
}

void OnChar(HWND window, PickerState& state, WPARAM code)
{
    // Digits and letters typed while the calendar is open must not edit the fields beneath it.
    if (state.calendar != nullptr)
        return;
    if (code >= '0' && code <= '9')
        TypeDigit(window, state, static_cast<int>(code - '0'));
    else if (code == 'a' || code == 'A' || code == 'p' || code == 'P')
        SetAmPm(window, state, code == 'p' || code == 'P');
}

// A dialog normally takes Enter for its default button and Escape for cancelling. While the
// calendar is open the picker claims both, to choose the day or close the calendar; otherwise they
// are left to the dialog. lParam is null when the question is not about a particular message.
LRESULT DialogCode(const PickerState& state, LPARAM lParam)
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (state.calendar != nullptr && msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
        code |= DLGC_WANTMESSAGE;
    return code;
}

// Painting --------------------------------------------------------------------------------------

void PaintCheck(CDrawContext& context, const RECT& box, bool checked, bool enabled)
{
    context.FillRect(box, GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DLIGHT));
    context.FrameRect(box, GetSysColor(COLOR_BTNSHADOW));
    if (checked)
        context.DrawGlyph(Glyph::CheckMark, box, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

void PaintArrow(CDrawContext& context, const RECT& rect, Glyph glyph, bool pressed, bool active)
{
    context.FillRect(rect, GetSysColor(pressed ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT));
    context.Line(POINT{rect.left, rect.top}, POINT{rect.left, rect.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
    context.DrawGlyph(glyph, ArrowBox(rect), GetSysColor(active ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void Paint(HWND window, const PickerState& state)
{
    const CPaintScope paint(window);
    if (CDrawContext* context = paint.Context()) {
        if (state.font != nullptr)
            context->SelectFont(state.font);
        context->SetBkMode(TRANSPARENT);
        const DWORD style = StyleOf(window);
        const bool enabled = IsWindowEnabled(window) != FALSE;
        const Layout layout = Measure(window, state);
        RECT client;
        GetClientRect(window, &client);
        // Covers the whole client area, as WM_ERASEBKGND leaves it unpainted.
        context->FillRect(client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        context->FrameRect(client, GetSysColor(state.focused && enabled ? COLOR_HOTLIGHT : COLOR_BTNSHADOW));
        if ((style & DTS_SHOWNONE) != 0)
            PaintCheck(*context, layout.check, !state.none, enabled);

        // Scrolled text can run past its area on either side. Save and Restore limit the clip to
        // the text, so the arrows drawn afterwards are not cut off.
        context->Save();
        context->IntersectClip(layout.text);
        context->SetTextColor(GetSysColor(enabled && !state.none ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        int selStart = 0;
        int selEnd = 0;
        // The selected field is highlighted while keys would edit it: with the focus, enabled, a
        // time present and no calendar open. Otherwise start and end stay equal and mark nothing.
        if (state.focused && enabled && !state.none && state.selected >= 0 && state.calendar == nullptr) {
            selStart = layout.shown.starts[static_cast<size_t>(state.selected)];
            selEnd = layout.shown.starts[static_cast<size_t>(state.selected) + 1];
        }
        context->DrawTextLine(layout.shown.text.c_str(), static_cast<int>(layout.shown.text.size()),
                              layout.text.left - state.scroll, layout.textTop, selStart, selEnd);
        context->Restore();

        const bool active = enabled && !state.none;
        if (UsesUpDown(style)) {
            const int middle = (layout.button.top + layout.button.bottom) / 2;
            PaintArrow(*context, RECT{layout.button.left, layout.button.top, layout.button.right, middle},
                       Glyph::ArrowUp, state.pressedArrow > 0, active);
            PaintArrow(*context, RECT{layout.button.left, middle, layout.button.right, layout.button.bottom},
                       Glyph::ArrowDown, state.pressedArrow < 0, active);
            context->Line(POINT{layout.button.left, middle}, POINT{layout.button.right - 1, middle},
                          GetSysColor(COLOR_BTNSHADOW));
        } else {
            // Takes enabled and not active, since the drop-down still works with the check box
            // clear. The up-down pair does nothing then and is drawn grey.
            PaintArrow(*context, layout.button, Glyph::ArrowDown, state.calendar != nullptr, enabled);
        }
    }
}

// Messages --------------------------------------------------------------------------------------

void Initialise(PickerState& state)
{
    SYSTEMTIME now{};
    if (!COleDateTime::GetCurrentTime().GetAsSystemTime(now) || !Calendar::IsValid(now))
        now = Calendar::Make(2000, 1, 1);
    // Built from the six parts the picker works with, so the clock's milliseconds are not passed
    // on.
    state.time =
        state.range.Clamp(Calendar::Make(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond));
}

// The program's way of setting the time. A time outside the range is refused and not clamped as
// the user's are, and no DTN_DATETIMECHANGE is sent. A refusal returns before anything has
// changed.
BOOL SetSystemTime(HWND window, PickerState& state, WPARAM flags, const SYSTEMTIME* time)
{
    if (flags == GDT_NONE) {
        if ((StyleOf(window) & DTS_SHOWNONE) == 0)
            return FALSE;
        state.none = true;
    } else if (flags == GDT_VALID) {
        if (time == nullptr || !Calendar::IsValid(*time) || !state.range.Holds(*time))
            return FALSE;
        state.time = Calendar::Make(time->wYear, time->wMonth, time->wDay, time->wHour, time->wMinute, time->wSecond);
        state.none = false;
        // Keeps an open calendar in step with the new time.
        if (state.calendar != nullptr)
            SendMessageA(state.calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&state.time));
    } else {
        return FALSE;
    }
    state.typed.clear();
    state.typedTaken = true;
    ScrollToSelected(window, state);
    Redraw(window);
    return TRUE;
}

LRESULT CALLBACK PickerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is attached here so that WM_CREATE and later messages find it. Messages that come
    // before this, or after WM_NCDESTROY, find none and get the default handling.
    if (message == WM_NCCREATE) {
        auto* state = new PickerState;
        Initialise(*state);
        AttachControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    PickerState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        UseFormat(window, *state);
        return 0;
    case WM_DESTROY:
        if (state->calendar != nullptr) {
            // Destroyed directly and not through CloseCalendar, so no DTN_CLOSEUP is sent while
            // the picker itself is going away.
            DestroyWindow(state->calendar);
            state->calendar = nullptr;
        }
        return 0;
    case WM_NCDESTROY:
        // Frees the state, which must not be touched after this line.
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(*state, lParam);
    case WM_ERASEBKGND:
        // Tells Windows that the background is dealt with. Paint fills it, and erasing it first
        // would flicker.
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        ScrollToSelected(window, *state);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SIZE:
        ScrollToSelected(window, *state);
        Redraw(window);
        return 0;
    case WM_STYLECHANGED:
        // A format set by DTM_SETFORMATA outlasts style changes; the style's own format has to be
        // chosen again.
        if (wParam == static_cast<WPARAM>(GWL_STYLE) && state->format.empty())
            UseFormat(window, *state);
        Redraw(window);
        return 0;
    case WM_ENABLE:
        if (wParam == FALSE)
            CloseCalendar(window, *state);
        Redraw(window);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        Redraw(window);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // A half-typed number is dropped, so typing starts afresh when the focus returns.
        state->typed.clear();
        state->typedTaken = true;
        Redraw(window);
        CloseCalendar(window, *state);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture, null after ReleaseCapture. Once the capture is
        // lost the picker would miss the button release or the press outside the calendar, so the
        // arrow is let up and the calendar closed here.
        if (reinterpret_cast<HWND>(lParam) != window) {
            if (state->pressedArrow != 0) {
                state->pressedArrow = 0;
                Redraw(window);
            }
            CloseCalendar(window, *state);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
        if (RouteToCalendar(window, *state, message, lParam))
            return 0;
        if (message == WM_LBUTTONDOWN) {
            OnButtonDown(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        } else if (message == WM_LBUTTONUP && state->pressedArrow != 0) {
            // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds no arrow to let
            // up.
            state->pressedArrow = 0;
            ReleaseCapture();
            Redraw(window);
        }
        return 0;
    }
    case WM_GETTEXT: {
        auto* text = reinterpret_cast<char*>(lParam);
        if (text == nullptr || wParam == 0)
            return 0;
        const std::string shown = ShownText(*state).text;
        // wParam counts the terminating null: a buffer of 5 for "2024-01-02" gets "2024" and the
        // result is 4. The test for 0 above keeps the subtraction from wrapping round.
        const size_t length = std::min(shown.size(), static_cast<size_t>(wParam) - 1);
        shown.copy(text, length);
        text[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
        // Uses the same text as WM_GETTEXT, digits still being typed included, so the two lengths
        // agree.
        return static_cast<LRESULT>(ShownText(*state).text.size());
    case WM_KEYDOWN:
        OnKeyDown(window, *state, wParam);
        return 0;
    case WM_CHAR:
        OnChar(window, *state, wParam);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The calendar's window is owned by the picker, so its notifications arrive here and go no
        // further; MCN_SELECT is the user choosing a day.
        if (header != nullptr && header->hwndFrom == state->calendar && header->code == MCN_SELECT)
            TakeCalendarDay(window, *state);
        return 0;
    }
    case DTM_GETSYSTEMTIME: {
        auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
        // The cast through int keeps the sign when the value is widened to a 64-bit LRESULT, so
        // callers can compare it with GDT_ERROR.
        if (time == nullptr)
            return static_cast<LRESULT>(static_cast<int>(GDT_ERROR));
        if (state->none)
            return GDT_NONE;
        *time = state->time;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME:
        return SetSystemTime(window, *state, wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_GETRANGE:
        return state->range.Get(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_SETRANGE:
        if (!state->range.Set(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam)))
            return FALSE;
        // A time now outside the range moves to its nearest end without DTN_DATETIMECHANGE, as the
        // user did not make the change.
        state->time = state->range.Clamp(state->time);
        Redraw(window);
        return TRUE;
    case DTM_SETFORMATA:
        // Copied into the state, so the caller's string need not outlive the message. A null or
        // empty one brings back the style's format.
        state->format = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        UseFormat(window, *state);
        return TRUE;
    case DTM_GETMONTHCAL:
        return reinterpret_cast<LRESULT>(state->calendar);
    case DTM_CLOSEMONTHCAL:
        CloseCalendar(window, *state);
        return 0;
    case DTM_GETDATETIMEPICKERINFO: {
        auto* info = reinterpret_cast<DATETIMEPICKERINFO*>(lParam);
        // The caller has to fill in cbSize first; any other size leaves the structure untouched.
        if (info == nullptr || info->cbSize != sizeof(DATETIMEPICKERINFO))
            return 0;
        const Layout layout = Measure(window, *state);
        info->rcCheck = layout.check;
        info->stateCheck = (StyleOf(window) & DTS_SHOWNONE) == 0 ? STATE_SYSTEM_INVISIBLE
                           : state->none                         ? 0
                                                                 : STATE_SYSTEM_CHECKED;
        info->rcButton = layout.button;
        info->stateButton = state->calendar != nullptr ? STATE_SYSTEM_PRESSED : 0;
        info->hwndEdit = nullptr;
        info->hwndUD = nullptr;
        info->hwndDropDown = state->calendar;
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

// Has to run before the first picker is created, since CreateWindowExA needs the class to be
// registered.
void RegisterDateTimePickerClass()
{
    RegisterControlClass(DATETIMEPICK_CLASS, PickerProc, CS_PARENTDC);
}

} // namespace WindowSystem
