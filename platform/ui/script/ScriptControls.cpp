/*
 * Finds out what list boxes, combo boxes, tab rows, check boxes and date-time pickers hold, and
 * builds the steps that operate them with posted mouse and key input. The control's messages are
 * used to read state and geometry, while changes are made by clicking or typing as a user would. A
 * typical command resolves its target, clicks, and in a later step or rerun reads the control back
 * to see that the change took effect. Steps that may need several clicks return Again and keep
 * their count in a shared integer, which bounds the number of tries.
 */
#include "platform/ui/script/ScriptControls.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/kits/PropertyList/PropertyList.h"
#include "platform/kits/TabStrip/DotNetTabCtrl.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/ListBoxControl.h"

namespace UiScript {

namespace {

typedef std::vector<Word> Words;

// Push buttons and group boxes have the same window class as check boxes and radio buttons, so the
// type bits of the style must decide.
bool IsCheckable(HWND window)
{
    if (!IsClass(window, WC_BUTTON))
        return false;
    switch (GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

// The text of a row of a list box (LB_*) or combo box (CB_*).
std::string RowText(HWND window, UINT lengthMessage, UINT textMessage, int index)
{
    // An error is a negative length and gives an empty text, the same as an empty row.
    const LRESULT length = SendMessageA(window, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return std::string();
    // One more byte than the length, for the terminating null that the control writes; the resize
    // below drops it again and never goes past the announced length.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got =
        SendMessageA(window, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? std::min(static_cast<size_t>(got), static_cast<size_t>(length)) : 0);
    return text;
}

bool IsListBox(HWND window)
{
    // ComboLBox is the class of the list that belongs to a combo box; it answers the same LB_
    // messages.
    return IsClass(window, WC_LISTBOX) || IsClass(window, "ComboLBox");
}

// Whether a list box shows texts a user can read (an owner-drawn one without LBS_HASSTRINGS
// keeps only data).
bool HasTexts(HWND list)
{
    const LONG_PTR style = GetWindowLongPtrA(list, GWL_STYLE);
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 || (style & LBS_HASSTRINGS) != 0;
}

// Clicks the up or down arrow of the window's vertical scroll bar; false without one.
bool ClickScrollArrow(HWND window, bool down)
{
    if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_VSCROLL) == 0)
        return false;
    POINT client{0, 0};
    RECT area;
    if (!ClientToScreen(window, &client) || !GetClientRect(window, &area))
        return false;
    // The scroll bar lies outside the client area, just right of it. With the client area at
    // (100,200) on screen, 80 wide and 60 high, and a bar and arrows of 16 pixels, the down arrow
    // is hit at (188,252) and the up arrow at (188,208).
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const POINT screen{client.x + area.right + width / 2,
                       down ? client.y + area.bottom - arrow / 2 : client.y + arrow / 2};
    HWND root = GetAncestor(window, GA_ROOT);
    RECT rootRect;
    // The click is given up when another window lies over the arrow, since it would land there
    // instead.
    if (root == nullptr || !GetWindowRect(root, &rootRect) || WindowFromPoint(screen) != window)
        return false;
    // The mouse input is posted to the root window in coordinates relative to its outer rectangle.
    // With the root at (50,50), the screen point (188,252) becomes (138,202).
    const POINT point{screen.x - rootRect.left, screen.y - rootRect.top};
    return InjectMouseButton(root, point, VK_LBUTTON, TRUE) && InjectMouseButton(root, point, VK_LBUTTON, FALSE);
}

// A step that clicks a row of a list box, first scrolling it into view with the scroll bar's
// arrows as a user would. The click is at the middle of the row's visible part, or at three
// quarters of it in a property list, whose middle may be the splitter between its columns. label
// names the list in messages.
Step ClickRow(std::function<HWND()> list, int index, std::string label)
{
    // The count is shared because the step is run again after each scroll, and a plain captured
    // integer could not be changed in this lambda.
    auto scrolls = std::make_shared<int>(0);
    return [list, index, label, scrolls](std::string& why) {
        // The window is asked for on every run, because the list of a combo box may have closed in
        // the meantime.
        HWND window = list();
        if (window == nullptr) {
            why = label + " is not open";
            return StepResult::Failed;
        }
        RECT row{};
        RECT area{};
        GetClientRect(window, &area);
        if (SendMessageA(window, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) ==
            LB_ERR) {
            why = label + " has no row " + std::to_string(index);
            return StepResult::Failed;
        }
        const LONG middle = (row.top + row.bottom) / 2;
        // A row counts as in view when its vertical middle is inside the client area. With an area
        // from 0 to 45, a row from 40 to 60 has its middle at 50 and is scrolled further, although
        // its top shows.
        if (middle >= area.top && middle < area.bottom) {
            const LONG left = std::max(row.left, area.left);
            const LONG right = std::min(row.right, area.right);
            std::vector<PropertyRow> rows;
            // For a visible part from 0 to 200 this gives x = 150 in a property list and x = 100
            // in any other list.
            const POINT point{PropertyRows(window, rows) ? left + (right - left) * 3 / 4 : (left + right) / 2, middle};
            if (ClickWindowAt(window, point))
                return StepResult::Done;
            why = label + " " + ClickRefusal(window);
            return StepResult::Failed;
        }
        const LRESULT count = SendMessageA(window, LB_GETCOUNT, 0, 0);
        // Allows one arrow click more than there are rows, so a list that does not move ends in a
        // failure and not in an endless rerun: with 3 rows, 4 clicks are made and the fifth try
        // fails.
        if (++*scrolls > count + 1 || !ClickScrollArrow(window, middle >= area.bottom)) {
            why = "the row of " + label + " cannot be scrolled into view";
            return StepResult::Failed;
        }
        return StepResult::Again;
    };
}

// Matches the whole text exactly; of several equal rows the first is taken, so "b" in a, b, b
// gives 1. Returns -1 when there is none.
int FindRow(const std::vector<std::string>& items, const std::string& text)
{
    const auto at = std::find(items.begin(), items.end(), text);
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

// Clicks the row in one step and compares the selection in the next, after the click has been
// taken.
bool BuildListSelect(const Target& target, const std::string& text, int index, std::vector<Step>& steps)
{
    HWND list = target.window;
    steps.push_back(ClickRow([list] { return list; }, index, target.name));
    steps.push_back([target, text, index](std::string& why) {
        if (SendMessageA(target.window, LB_GETCURSEL, 0, 0) == index)
            return StepResult::Done;
        why = target.name + " did not select " + QuoteText(text);
        return StepResult::Failed;
    });
    return true;
}

// The size must be filled in before the message is sent, as the control uses it to recognise the
// structure. Null when the combo box does not answer.
HWND DroppedList(HWND combo)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)))
        return nullptr;
    return info.hwndList;
}

// Opens the list, clicks the row, then checks that the row is selected and the list closed. The
// list of a simple combo box is permanently visible, so it gets no opening step.
bool BuildComboSelect(const Target& target, const std::string& text, int index, std::vector<Step>& steps)
{
    HWND combo = target.window;
    // The low two bits of the style hold the combo box type; the types are numbers and not flags,
    // so they are compared after masking.
    const bool simple = (GetWindowLongPtrA(combo, GWL_STYLE) & 3) == CBS_SIMPLE;
    if (!simple) {
        steps.push_back([target](std::string& why) {
            // An open list is left alone, because another click on the combo box would close it.
            if (SendMessageA(target.window, CB_GETDROPPEDSTATE, 0, 0))
                return StepResult::Done;
            return ClickTarget(target, why);
        });
    }
    steps.push_back(ClickRow(
        [combo, simple]() -> HWND {
            // A closed list still has a window, so the dropped state is asked for first; null
            // makes ClickRow report that the list is not open.
            if (!simple && !SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0))
                return nullptr;
            return DroppedList(combo);
        },
        index, "the list of " + target.name));
    steps.push_back([target, text, index](std::string& why) {
        if (SendMessageA(target.window, CB_GETCURSEL, 0, 0) != index)
            why = target.name + " did not select " + QuoteText(text);
        else if (SendMessageA(target.window, CB_GETDROPPEDSTATE, 0, 0))
            why = "the list of " + target.name + " stayed open";
        else
            return StepResult::Done;
        return StepResult::Failed;
    });
    return true;
}

bool OnOff(const Word& word, bool& on, std::string& reason)
{
    if (word.text == "on" || word.text == "off") {
        on = word.text == "on";
        return true;
    }
    reason = "expected on or off, not " + word.text;
    return false;
}

// The tab control and the tab strip, which answers the tab control's messages.
bool IsTabControl(HWND window)
{
    return IsClass(window, WC_TABCONTROL) || IsClass(window, WC_BUTTONTABSTRIPA);
}

// The tab that a tab control takes a point of its client area for; -1 for none.
int TabAt(HWND window, POINT point)
{
    TCHITTESTINFO hit{point, 0};
    return static_cast<int>(SendMessageA(window, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// Clicks a tab where it shows; when it is scrolled out of the row, clicks the row's scroll arrow
// towards it (both the tab control and the tab strip have two of 16 pixels at the row's right
// end, the left one first) and answers Again.
StepResult ClickTab(const Target& target, int& scrolls, std::string& why)
{
    HWND window = target.window;
    RECT tab{};
    RECT client{};
    GetClientRect(window, &client);
    if (!SendMessageA(window, TCM_GETITEMRECT, static_cast<WPARAM>(target.tab), reinterpret_cast<LPARAM>(&tab))) {
        why = target.name + " is gone";
        return StepResult::Failed;
    }
    const LONG y = (tab.top + tab.bottom) / 2;
    const LONG centre = (tab.left + tab.right) / 2;
    // Tries the tab's centre first, then points every 3 pixels across its visible part. A tab from
    // 10 to 50 gives 30, then 10, 13, 16 and so on to 49, so a partly covered tab can still be
    // clicked where it shows.
    std::vector<LONG> xs = {centre};
    for (LONG x = std::max(tab.left, client.left); x < std::min(tab.right, client.right); x += 3)
        xs.push_back(x);
    for (LONG x : xs) {
        // The control's own hit test decides, so a point that it gives to another tab, or to none,
        // is passed over.
        if (x < client.left || x >= client.right || TabAt(window, POINT{x, y}) != target.tab)
            continue;
        if (ClickWindowAt(window, POINT{x, y}))
            return StepResult::Done;
        why = target.name + " " + ClickRefusal(window);
        return StepResult::Failed;
    }
    const LRESULT count = SendMessageA(window, TCM_GETITEMCOUNT, 0, 0);
    constexpr LONG kArrow = 16;
    // With a client width of 200, the left arrow is clicked at x = 176 and the right one at x =
    // 192. A tab that starts left of 0 needs the left arrow.
    const POINT arrow{tab.left < 0 ? client.right - kArrow - kArrow / 2 : client.right - kArrow / 2, y};
    // At most as many arrow clicks as there are tabs; after that the tab is reported as out of
    // reach.
    if (++scrolls > count || !ClickWindowAt(window, arrow)) {
        why = target.name + " cannot be scrolled into view";
        return StepResult::Failed;
    }
    return StepResult::Again;
}

bool IsPicker(HWND window)
{
    return IsClass(window, DATETIMEPICK_CLASS);
}

bool HasNoneBox(HWND window)
{
    return IsPicker(window) && (GetWindowLongPtrA(window, GWL_STYLE) & DTS_SHOWNONE) != 0;
}

// The structure starts out zeroed, so its rectangles are empty if the picker does not fill them
// in.
DATETIMEPICKERINFO PickerInfo(HWND picker)
{
    DATETIMEPICKERINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(picker, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// Whether the picker holds a time, and which.
bool PickerTime(HWND picker, SYSTEMTIME& time)
{
    // A picker whose "none" box is clear answers GDT_NONE, which gives false here.
    return SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) == GDT_VALID;
}

POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Reads "dddd-dd-dd" (a date) or "dd:dd:dd" (a time) into three numbers.
bool ParseParts(const std::string& text, bool date, int parts[3])
{
    const char* shape = date ? "####-##-##" : "##:##:##";
    if (text.size() != std::char_traits<char>::length(shape))
        return false;
    int part = 0;
    parts[0] = parts[1] = parts[2] = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (shape[i] != '#') {
            if (text[i] != shape[i])
                return false;
            ++part;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        } else {
            // Builds each number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12.
            parts[part] = parts[part] * 10 + (text[i] - '0');
        }
    }
    return true;
}

// Pads with zeros to the same shape that ParseParts accepts, so the two texts can be compared
// directly.
std::string PartsText(const SYSTEMTIME& time, bool date)
{
    char text[48];
    if (date)
        std::snprintf(text, sizeof text, "%04u-%02u-%02u", time.wYear, time.wMonth, time.wDay);
    else
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    return text;
}

// The date and time commands: a click on the picker's fields, Left to the first one, and the
// digits of the three fields in the order of the system's formats (yyyy-MM-dd, HH:mm:ss), each
// field moving on when it is full; then the picker must hold what was typed.
bool BuildPickerTyping(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason,
                       bool date)
{
    Target target;
    int parts[3];
    if (!ParseParts(args[1].text, date, parts)) {
        reason = std::string("expected ") + (date ? "YYYY-MM-DD" : "HH:MM:SS") + ", not " + args[1].text;
        return false;
    }
    if (!FindTarget(context.active, args[0], target, reason))
        return false;
    if (target.tab >= 0 || !IsPicker(target.window)) {
        reason = target.name + " is not a date-time picker";
        return false;
    }
    const std::string wanted = args[1].text;
    // Without a time the picker's fields cannot be typed into, so a clear check box is reported
    // here and not ticked on the script's behalf.
    steps.push_back([target](std::string& why) {
        SYSTEMTIME time{};
        if (!PickerTime(target.window, time)) {
            why = target.name + " holds no time: its check box is clear";
            return StepResult::Failed;
        }
        const DATETIMEPICKERINFO info = PickerInfo(target.window);
        RECT client;
        GetClientRect(target.window, &client);
        // Aims between the check box and the drop-down button, so that neither is hit. With the
        // check box ending at 18 and the button starting at 82, the click is at x = 50. Without
        // them the client edges are used.
        const LONG left = std::max(info.rcCheck.right, client.left);
        const LONG right = info.rcButton.right > info.rcButton.left ? info.rcButton.left : client.right;
        if (ClickWindowAt(target.window, POINT{(left + right) / 2, (client.top + client.bottom) / 2}))
            return StepResult::Done;
        why = target.name + " " + ClickRefusal(target.window);
        return StepResult::Failed;
    });
    std::string digits;
    char field[8];
    // Leaves out the separators, as a full field moves on by itself: 2024-03-05 becomes "20240305"
    // and 09:05:30 becomes "090530".
    std::snprintf(field, sizeof field, date ? "%04d" : "%02d", parts[0]);
    digits += field;
    std::snprintf(field, sizeof field, "%02d%02d", parts[1], parts[2]);
    digits += field;
    steps.push_back([target, digits](std::string& why) {
        HWND focus = GetFocus();
        // The keys go to the focused window, so without this check the digits could end up in
        // another control.
        if (focus != target.window && !IsChild(target.window, focus)) {
            why = target.name + " did not take the focus";
            return StepResult::Failed;
        }
        for (int i = 0; i < 8; ++i) {
            InjectKey(VK_LEFT, TRUE);
            InjectKey(VK_LEFT, FALSE);
        }
        InjectText(digits.c_str());
        return StepResult::Done;
    });
    // Reads the value back in a step of its own, once the posted digits have been taken.
    steps.push_back([target, wanted, date](std::string& why) {
        SYSTEMTIME time{};
        if (!PickerTime(target.window, time)) {
            why = target.name + " holds no time";
            return StepResult::Failed;
        }
        const std::string held = PartsText(time, date);
        if (held == wanted)
            return StepResult::Done;
        why = target.name + " holds " + held + ", not " + wanted;
        return StepResult::Failed;
    });
    return true;
}

} // namespace

// Makes one click attempt. For a tab that is scrolled out of view it clicks the scroll arrow and
// returns Again; the scroll count lasts for this call alone.
StepResult ClickTarget(const Target& target, std::string& why)
{
    if (target.tab < 0) {
        if (ClickWindow(target.window))
            return StepResult::Done;
        why = target.name + " " + ClickRefusal(target.window);
        return StepResult::Failed;
    }
    int scrolls = 0;
    return ClickTab(target, scrolls, why);
}

// Keeps the scroll count across reruns, so that a hidden tab can be reached over several runs
// while the number of scrolls stays bounded. Copies of the step share the count.
Step ClickStep(const Target& target)
{
    auto scrolls = std::make_shared<int>(0);
    return [target, scrolls](std::string& why) {
        return target.tab < 0 ? ClickTarget(target, why) : ClickTab(target, *scrolls, why);
    };
}

// Pushes one text per tab, even an empty one, so that the position in texts equals the tab's
// index.
bool TabTexts(HWND window, std::vector<std::string>& texts)
{
    texts.clear();
    if (!IsTabControl(window))
        return false;
    const LRESULT count = SendMessageA(window, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[1024] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(window, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return true;
}

int SelectedTab(HWND window)
{
    if (IsTabControl(window))
        return static_cast<int>(SendMessageA(window, TCM_GETCURSEL, 0, 0));
    return -1;
}

// Gives the texts a script can select by, in row order, so that an index into items is also the
// row number. False means that the window is no list or combo box, or that its rows have no
// readable text; selected is then -1.
bool ListItems(HWND window, std::vector<std::string>& items, int& selected)
{
    items.clear();
    selected = -1;
    if (IsListBox(window)) {
        std::vector<PropertyRow> rows;
        // A property list is tried first, as its rows go by their property names. One without rows
        // is not recognised as such and goes on to the ordinary list box path.
        if (PropertyRows(window, rows)) {
            for (const PropertyRow& row : rows)
                items.push_back(row.name);
            selected = static_cast<int>(SendMessageA(window, LB_GETCURSEL, 0, 0));
            return true;
        }
        if (!HasTexts(window))
            return false;
        const LRESULT count = SendMessageA(window, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            items.push_back(RowText(window, LB_GETTEXTLEN, LB_GETTEXT, static_cast<int>(i)));
        selected = static_cast<int>(SendMessageA(window, LB_GETCURSEL, 0, 0));
        return true;
    }
    if (IsClass(window, WC_COMBOBOXA)) {
        const LRESULT count = SendMessageA(window, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            items.push_back(RowText(window, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<int>(i)));
        selected = static_cast<int>(SendMessageA(window, CB_GETCURSEL, 0, 0));
        return true;
    }
    return false;
}

// Tells a property list from an ordinary list box by whether it answers PLM_GETROW, so an empty
// list gives false. After a failure part way through, rows may hold the rows read so far, so the
// return value must be looked at.
bool PropertyRows(HWND window, std::vector<PropertyRow>& rows)
{
    rows.clear();
    if (!IsListBox(window))
        return false;
    const LRESULT count = SendMessageA(window, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        PLROWINFOA info{};
        info.cbSize = sizeof info;
        // The first call gets the lengths, as the structure has no buffers yet; the second one,
        // with buffers of that size plus a null, gets the texts.
        if (!SendMessageA(window, PLM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
            return false;
        std::string name(static_cast<size_t>(std::max(info.nameLength, 0)) + 1, '\0');
        std::string value(static_cast<size_t>(std::max(info.valueLength, 0)) + 1, '\0');
        info.name = &name[0];
        info.cchName = static_cast<int>(name.size());
        info.value = &value[0];
        info.cchValue = static_cast<int>(value.size());
        if (!SendMessageA(window, PLM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)))
            return false;
        // Takes off the terminating null's place. The buffer has at least one character even for a
        // length of 0, so this cannot go below zero.
        name.resize(name.size() - 1);
        value.resize(value.size() - 1);
        rows.push_back(PropertyRow{info.kind == PLK_CATEGORY, info.expanded != FALSE, name, value});
    }
    return count > 0;
}

// A tab counts as checked when it is the selected one, and a picker with a "none" box when it
// holds a time. A box in the indeterminate state counts as not checked.
bool IsChecked(const Target& target, bool& checked)
{
    if (target.tab >= 0) {
        checked = SelectedTab(target.window) == target.tab;
        return true;
    }
    if (IsCheckable(target.window)) {
        checked = SendMessageA(target.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return true;
    }
    if (HasNoneBox(target.window)) {
        SYSTEMTIME time{};
        checked = PickerTime(target.window, time);
        return true;
    }
    return false;
}

// Looks up the row while the command is built, so a missing item fails before any click. The steps
// then use the row's index, which holds as long as the list's rows do not change before they run.
bool BuildSelect(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    if (!FindTarget(context.active, args[0], target, reason))
        return false;
    std::vector<std::string> items;
    int selected = -1;
    if (!ListItems(target.window, items, selected)) {
        reason = target.name + " is not a list box or combo box";
        return false;
    }
    const std::string& text = args[1].text;
    const int index = FindRow(items, text);
    if (index < 0) {
        reason = "no item " + QuoteText(text) + " in " + target.name;
        return false;
    }
    if (IsListBox(target.window))
        return BuildListSelect(target, text, index, steps);
    return BuildComboSelect(target, text, index, steps);
}

// Clicks the tab without checking afterwards that it was selected; expect-checked on the tab can
// do that.
bool BuildTab(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    if (!FindTarget(context.active, args[0], target, reason, true))
        return false;
    steps.push_back(ClickStep(target));
    return true;
}

// Leaves a control that is already in the wanted state unclicked. Otherwise it clicks and answers
// Again, so that the rerun reads the state after the click has been taken.
bool BuildCheck(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    bool on = false;
    if (!OnOff(args[1], on, reason) || !FindTarget(context.active, args[0], target, reason))
        return false;
    if (target.tab < 0 && HasNoneBox(target.window)) {
        // The picker's "none" box: checked while it holds a time.
        auto clicks = std::make_shared<int>(0);
        steps.push_back([target, on, clicks](std::string& why) {
            SYSTEMTIME time{};
            const bool checked = PickerTime(target.window, time);
            if (checked == on)
                return StepResult::Done;
            // The box has two states, so one click must be enough; if the state is still wrong on
            // the second run, the step fails.
            if (++*clicks > 1) {
                why = target.name + (checked ? " stays checked" : " stays unchecked");
                return StepResult::Failed;
            }
            if (ClickWindowAt(target.window, Centre(PickerInfo(target.window).rcCheck)))
                return StepResult::Again;
            why = target.name + " " + ClickRefusal(target.window);
            return StepResult::Failed;
        });
        return true;
    }
    if (target.tab >= 0 || !IsCheckable(target.window)) {
        reason = target.name + " is not a check box";
        return false;
    }
    // A three-state box may need more than one click.
    auto clicks = std::make_shared<int>(0);
    const UINT wanted = on ? BST_CHECKED : BST_UNCHECKED;
    // An automatic three-state box goes from unchecked to checked to indeterminate and back.
    // Turning a checked one off therefore takes 2 clicks; after 3 without success the step fails.
    steps.push_back([target, wanted, clicks](std::string& why) {
        const LRESULT state = SendMessageA(target.window, BM_GETCHECK, 0, 0);
        if (state == static_cast<LRESULT>(wanted))
            return StepResult::Done;
        if (++*clicks > 3) {
            why = target.name + (state == BST_CHECKED         ? " stays checked"
                                 : state == BST_INDETERMINATE ? " stays indeterminate"
                                                              : " stays unchecked");
            return StepResult::Failed;
        }
        const StepResult clicked = ClickTarget(target, why);
        // A click that was posted is not yet a changed state, so Done becomes Again and the next
        // run decides.
        return clicked == StepResult::Done ? StepResult::Again : clicked;
    });
    return true;
}

bool BuildDate(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    return BuildPickerTyping(args, context, steps, reason, true);
}

bool BuildTime(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    return BuildPickerTyping(args, context, steps, reason, false);
}

} // namespace UiScript
