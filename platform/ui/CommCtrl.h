// Stands in for the part of CommCtrl.h that the dialogs use: InitCommonControlsEx, and the tab
// control (SysTabControl32), the date-time picker (SysDateTimePick32) with its month calendar
// (SysMonthCal32) and the up-down control (msctls_updown32): class names, styles, messages,
// notifications and their structs, numbers as on Windows. The controls themselves are in
// controls/TabControl.cpp, DateTimePicker.cpp, MonthCalendar.cpp and UpDown.cpp; each
// behaviour is described beside its numbers below. Notifications come to the parent in
// WM_NOTIFY (wParam the control's id, lParam the NMHDR-headed struct); the up-down control also
// sends WM_VSCROLL.
#pragma once

#include "platform/ui/ImageList.h"
#include "platform/ui/Window.h"
#include "platform/win32/SystemTime.h"

// InitCommonControlsEx ------------------------------------------------------------------------

struct INITCOMMONCONTROLSEX
{
    DWORD dwSize; // sizeof(INITCOMMONCONTROLSEX)
    DWORD dwICC;  // ICC_* classes wanted
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x00000002;
constexpr DWORD ICC_BAR_CLASSES = 0x00000004;
constexpr DWORD ICC_TAB_CLASSES = 0x00000008;  // SysTabControl32
constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010; // msctls_updown32
constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
constexpr DWORD ICC_HOTKEY_CLASS = 0x00000040;
constexpr DWORD ICC_ANIMATE_CLASS = 0x00000080;
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
constexpr DWORD ICC_DATE_CLASSES = 0x00000100; // SysDateTimePick32 and SysMonthCal32
constexpr DWORD ICC_USEREX_CLASSES = 0x00000200;
constexpr DWORD ICC_COOL_CLASSES = 0x00000400;
constexpr DWORD ICC_INTERNET_CLASSES = 0x00000800;
constexpr DWORD ICC_PAGESCROLLER_CLASS = 0x00001000;
constexpr DWORD ICC_NATIVEFNTCTL_CLASS = 0x00002000;
constexpr DWORD ICC_STANDARD_CLASSES = 0x00004000; // Button, Static, Edit, ListBox, ComboBox
constexpr DWORD ICC_LINK_CLASS = 0x00008000;

// Registers the window system's classes (all of them, whichever flags are given: they are
// registered once per process, as on first use by CreateWindowExA). FALSE with
// ERROR_INVALID_PARAMETER for a null struct or a dwSize that is not the struct's.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
// The old form: registers them too.
void InitCommonControls();

// Notification ranges (NMHDR::code) --------------------------------------------------------

constexpr UINT TCN_FIRST = 0U - 550U; // tab control
constexpr UINT TCN_LAST = 0U - 580U;
constexpr UINT UDN_FIRST = 0U - 721U; // up-down control
constexpr UINT UDN_LAST = 0U - 729U;
constexpr UINT DTN_FIRST = 0U - 740U; // date-time picker (the W forms)
constexpr UINT DTN_LAST = 0U - 745U;
constexpr UINT MCN_FIRST = 0U - 746U; // month calendar
constexpr UINT MCN_LAST = 0U - 752U;
constexpr UINT DTN_FIRST2 = 0U - 753U; // date-time picker
constexpr UINT DTN_LAST2 = 0U - 799U;

// The tab control --------------------------------------------------------------------------
//
// A row of tabs along the top of the control and the display area below it, framed. A click on
// a tab, or Left, Right, Home and End with the focus, sends TCN_SELCHANGING (a nonzero answer
// keeps the old tab), selects the tab and sends TCN_SELCHANGE; TCM_SETCURSEL selects without
// notifying. The first tab inserted is selected at once (without notifying); deleting the
// selected tab leaves none selected (-1). Tabs that do not fit the width scroll: two arrow
// buttons at the right end of the row move the first tab shown, and selecting a tab scrolls it
// into view. TCS_MULTILINE, TCS_BUTTONS, TCS_VERTICAL and TCS_BOTTOM are drawn as the single
// row of tabs. A click gives the control the focus unless TCS_FOCUSNEVER; the selected tab
// shows the focus.

#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

// Tab control styles.
constexpr DWORD TCS_SCROLLOPPOSITE = 0x0001;
constexpr DWORD TCS_BOTTOM = 0x0002;
constexpr DWORD TCS_RIGHT = 0x0002;
constexpr DWORD TCS_MULTISELECT = 0x0004;
constexpr DWORD TCS_FLATBUTTONS = 0x0008;
constexpr DWORD TCS_FORCEICONLEFT = 0x0010;
constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
constexpr DWORD TCS_HOTTRACK = 0x0040;
constexpr DWORD TCS_VERTICAL = 0x0080;
constexpr DWORD TCS_TABS = 0x0000; // tabs (the default)
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_SINGLELINE = 0x0000; // one row (the default)
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_RIGHTJUSTIFY = 0x0000;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400; // every tab TCM_SETITEMSIZE's width
constexpr DWORD TCS_RAGGEDRIGHT = 0x0800;
constexpr DWORD TCS_FOCUSONBUTTONDOWN = 0x1000;
constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr DWORD TCS_TOOLTIPS = 0x4000;
constexpr DWORD TCS_FOCUSNEVER = 0x8000; // a click does not take the focus

// Tab control messages.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2; // the image list of the tabs' icons
constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3; // lParam the image list; answers the old one
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEMA = TCM_FIRST + 5; // wParam index, lParam TCITEMA* (mask in)
constexpr UINT TCM_SETITEMA = TCM_FIRST + 6; // wParam index, lParam TCITEMA*
constexpr UINT TCM_INSERTITEMA =
    TCM_FIRST + 7; // wParam index (past the end: appends), lParam TCITEMA*; answers the index, -1 on failure
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8; // wParam index
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10; // wParam index, lParam RECT* (client coordinates)
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;   // the selected index, -1 for none
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;   // wParam index; answers the old one, -1 on failure; no notification
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;     // lParam TCHITTESTINFO*; answers the index, -1 for none
constexpr UINT TCM_SETITEMEXTRA = TCM_FIRST + 14;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;  // wParam FALSE: window to display rectangle, TRUE: back; lParam RECT*
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41; // lParam MAKELPARAM(cx, cy); answers the old size the same way
constexpr UINT TCM_REMOVEIMAGE = TCM_FIRST + 42;
constexpr UINT TCM_SETPADDING = TCM_FIRST + 43; // lParam MAKELPARAM(cx, cy): room around a tab's text
constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;
constexpr UINT TCM_GETTOOLTIPS = TCM_FIRST + 45;
constexpr UINT TCM_SETTOOLTIPS = TCM_FIRST + 46;
constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47; // the tab with the focus: the selected one
constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48; // wParam index: selects it, notifying as a click does
constexpr UINT TCM_SETMINTABWIDTH = TCM_FIRST + 49;
constexpr UINT TCM_DESELECTALL = TCM_FIRST + 50;
constexpr UINT TCM_HIGHLIGHTITEM = TCM_FIRST + 51;
constexpr UINT TCM_SETEXTENDEDSTYLE = TCM_FIRST + 52;
constexpr UINT TCM_GETEXTENDEDSTYLE = TCM_FIRST + 53;
constexpr UINT TCM_GETITEM = TCM_GETITEMA;
constexpr UINT TCM_SETITEM = TCM_SETITEMA;
constexpr UINT TCM_INSERTITEM = TCM_INSERTITEMA;

// Tab control notifications.
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;   // -551: another tab was selected by the user
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2; // -552: about to; a nonzero answer vetoes
constexpr UINT TCN_GETOBJECT = TCN_FIRST - 3;
constexpr UINT TCN_FOCUSCHANGE = TCN_FIRST - 4;

// TCITEMA::mask.
constexpr UINT TCIF_TEXT = 0x0001;  // pszText (and cchTextMax when getting)
constexpr UINT TCIF_IMAGE = 0x0002; // iImage: an index in the image list, -1 for none
constexpr UINT TCIF_RTLREADING = 0x0004;
constexpr UINT TCIF_PARAM = 0x0008; // lParam: the application's value
constexpr UINT TCIF_STATE = 0x0010; // dwState within dwStateMask
// TCITEMA::dwState.
constexpr DWORD TCIS_BUTTONPRESSED = 0x0001; // the selected tab
constexpr DWORD TCIS_HIGHLIGHTED = 0x0002;

struct TCITEMHEADERA
{
    UINT mask;
    UINT lpReserved1;
    UINT lpReserved2;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
};

struct TCITEMA
{
    UINT mask; // TCIF_*: which fields count
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;  // setting: the text; getting: the buffer
    int cchTextMax; // getting: the buffer's size
    int iImage;
    LPARAM lParam;
};
typedef TCITEMA* LPTCITEMA;
typedef TCITEMA TCITEM;

// TCHITTESTINFO::flags.
constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCHITTESTINFO
{
    POINT pt;   // client coordinates
    UINT flags; // out: TCHT_*
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;

// The date-time picker -----------------------------------------------------------------------
//
// Shows a date or a time as fields (year, month, day, hours, minutes, seconds, AM/PM) between
// literal texts, from a format: the style's (the short date "yyyy-MM-dd" and the time
// "HH:mm:ss" of the fixed user default locale; the long date is shown as the short one) or
// DTM_SETFORMATA's. Format letters: yyyy (yyy) the year, yy (y) its last two digits (typed two
// digits mean 1930 to 2029), MMMM the month's name, MMM its first three letters, MM and M its
// number with and without a leading zero, dddd and ddd the weekday's name (shown, not edited),
// dd and d the day, HH and H the hours of 24, hh and h the hours of 12, mm and m the minutes,
// ss and s the seconds, tt "AM"/"PM" and t "A"/"P"; text in single quotes is literal ('' is
// one quote), and so is every other character.
//
// The user: a click selects the field under it (and takes the focus); Left and Right move
// between fields (staying at the first and the last); digits fill the selected field, which moves on to the next when it is full
// (two digits, four for yyyy) or when no further digit could fit ("3" in a month); Up and Down
// step the field by one, wrapping within it; Home and End set it to its least and greatest
// value; "a" and "p" set AM and PM. A day beyond the new month's end becomes its last day; a
// time beyond the range becomes the range's limit. DTS_UPDOWN puts an up-down pair at the right
// that steps the selected field as Up and Down do; otherwise a drop-down button opens the month
// calendar (also F4 and Alt+Down; DTS_RIGHTALIGN aligns it with the picker's right edge): a
// click on a day takes that date and closes it, Escape or a click outside closes it without a
// change (while it is open, arrows, Page Up and Page Down move its day and Enter takes it).
// DTS_SHOWNONE puts a check box at the left (13 pixels square, 3 pixels in; clicked, or Space):
// clear, the picker holds no time (DTM_GETSYSTEMTIME answers GDT_NONE) and its fields are greyed
// and take no keys. Every change by the user sends DTN_DATETIMECHANGE; DTM_SETSYSTEMTIME does
// not. The window text (WM_GETTEXT) is the text shown. A whole date or time is typed as a user
// would: a click on the picker, Left until the first field, then every field's digits in turn
// ("20261218", "140530").

#define DATETIMEPICK_CLASSA "SysDateTimePick32"
#define DATETIMEPICK_CLASS DATETIMEPICK_CLASSA

// Date-time picker styles.
constexpr DWORD DTS_UPDOWN = 0x0001;                 // an up-down pair instead of the drop-down
constexpr DWORD DTS_SHOWNONE = 0x0002;               // a check box: clear means no time
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;        // the short date, "yyyy-MM-dd"
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;         // the long date (the short one here)
constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C; // the short date with a four-digit year
constexpr DWORD DTS_TIMEFORMAT = 0x0009;             // the time, "HH:mm:ss" (with DTS_UPDOWN)
constexpr DWORD DTS_APPCANPARSE = 0x0010;
constexpr DWORD DTS_RIGHTALIGN = 0x0020; // the calendar aligned with the right edge

// DTM_GETSYSTEMTIME answers and DTM_SETSYSTEMTIME's wParam; NMDATETIMECHANGE::dwFlags.
constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1); // no time could be given (a null pointer)
constexpr DWORD GDT_VALID = 0;                      // the SYSTEMTIME holds the time
constexpr DWORD GDT_NONE = 1;                       // no time: DTS_SHOWNONE's check box is clear

// DTM_GETRANGE answers and DTM_SETRANGE's wParam: which of the two SYSTEMTIMEs count.
constexpr DWORD GDTR_MIN = 0x0001; // [0], the earliest
constexpr DWORD GDTR_MAX = 0x0002; // [1], the latest

// Date-time picker messages.
constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1; // lParam SYSTEMTIME*; answers GDT_*
constexpr UINT DTM_SETSYSTEMTIME =
    DTM_FIRST +
    2; // wParam GDT_VALID or GDT_NONE, lParam SYSTEMTIME*; FALSE for a time that is not one or is out of range
constexpr UINT DTM_GETRANGE = DTM_FIRST + 3; // lParam SYSTEMTIME[2]; answers the GDTR_* set (the others zeroed)
constexpr UINT DTM_SETRANGE = DTM_FIRST + 4; // wParam GDTR_*, lParam SYSTEMTIME[2]; a limit left out is the default one
constexpr UINT DTM_SETFORMATA = DTM_FIRST + 5; // lParam the format; null: the style's again
constexpr UINT DTM_SETMCCOLOR = DTM_FIRST + 6;
constexpr UINT DTM_GETMCCOLOR = DTM_FIRST + 7;
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8; // the month calendar while it is open, else null
constexpr UINT DTM_SETMCFONT = DTM_FIRST + 9;
constexpr UINT DTM_GETMCFONT = DTM_FIRST + 10;
constexpr UINT DTM_SETMCSTYLE = DTM_FIRST + 11;
constexpr UINT DTM_GETMCSTYLE = DTM_FIRST + 12;
constexpr UINT DTM_CLOSEMONTHCAL = DTM_FIRST + 13;         // closes the month calendar without a change
constexpr UINT DTM_GETDATETIMEPICKERINFO = DTM_FIRST + 14; // lParam DATETIMEPICKERINFO* with cbSize set
constexpr UINT DTM_GETIDEALSIZE = DTM_FIRST + 15;
constexpr UINT DTM_SETFORMAT = DTM_SETFORMATA;

// DATETIMEPICKERINFO::stateCheck and stateButton (with STATE_SYSTEM_PRESSED, ComboBoxControl.h).
constexpr DWORD STATE_SYSTEM_CHECKED = 0x00000010;

// Where the picker's parts are, in its client coordinates.
struct DATETIMEPICKERINFO
{
    DWORD cbSize;      // sizeof(DATETIMEPICKERINFO)
    RECT rcCheck;      // DTS_SHOWNONE's check box; empty without it
    DWORD stateCheck;  // STATE_SYSTEM_CHECKED while it holds a time; STATE_SYSTEM_INVISIBLE without the box
    RECT rcButton;     // the drop-down button or the up-down pair
    DWORD stateButton; // STATE_SYSTEM_PRESSED while the month calendar is open
    HWND hwndEdit;     // null: the fields are the picker's own
    HWND hwndUD;       // null: the up-down pair is the picker's own
    HWND hwndDropDown; // the month calendar while it is open
};
typedef DATETIMEPICKERINFO* LPDATETIMEPICKERINFO;

// Date-time picker notifications.
constexpr UINT DTN_CLOSEUP = DTN_FIRST2;      // -753: the month calendar closed
constexpr UINT DTN_DROPDOWN = DTN_FIRST2 - 1; // -754: the month calendar opened
constexpr UINT DTN_FORMATQUERYA = DTN_FIRST2 - 2;
constexpr UINT DTN_FORMATA = DTN_FIRST2 - 3;
constexpr UINT DTN_WMKEYDOWNA = DTN_FIRST2 - 4;
constexpr UINT DTN_USERSTRINGA = DTN_FIRST2 - 5;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6; // -759: the user changed the time; NMDATETIMECHANGE

struct NMDATETIMECHANGE
{
    NMHDR nmhdr;
    DWORD dwFlags; // GDT_VALID or GDT_NONE
    SYSTEMTIME st; // the new time with GDT_VALID
};
typedef NMDATETIMECHANGE* LPNMDATETIMECHANGE;

// The month calendar -------------------------------------------------------------------------
//
// One month: a title with the month and year between a previous and a next button, the weekdays
// (Monday first) and six weeks of days, the selected day marked. A click on a day of the range
// (days of the months before and after show greyed and may be clicked too) selects it and sends
// MCN_SELCHANGE and MCN_SELECT; the buttons show the month before or after. Arrows move the
// selection by a day or a week, Page Up and Page Down by a month (MCN_SELCHANGE), Enter sends
// MCN_SELECT. Notifications go to the window given as parent at creation (the picker for its
// drop-down), else to the parent.

#define MONTHCAL_CLASSA "SysMonthCal32"
#define MONTHCAL_CLASS MONTHCAL_CLASSA

// Month calendar messages.
constexpr UINT MCM_FIRST = 0x1000;
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1; // lParam SYSTEMTIME*; FALSE for null
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2; // lParam SYSTEMTIME*; FALSE for a date that is not one or is out of range
constexpr UINT MCM_GETMINREQRECT = MCM_FIRST + 9; // lParam RECT*: the size a month needs
constexpr UINT MCM_HITTEST = MCM_FIRST + 14;      // lParam MCHITTESTINFO*; answers its uHit
constexpr UINT MCM_GETRANGE = MCM_FIRST + 17;     // as DTM_GETRANGE
constexpr UINT MCM_SETRANGE = MCM_FIRST + 18;     // as DTM_SETRANGE

// Month calendar notifications.
constexpr UINT MCN_SELECT = MCN_FIRST; // -746: the user chose a day; NMSELCHANGE
constexpr UINT MCN_GETDAYSTATE = MCN_FIRST - 1;
constexpr UINT MCN_SELCHANGE = MCN_FIRST - 3; // -749: the selected day changed; NMSELCHANGE

// MCHITTESTINFO::uHit: what lies at the point.
constexpr UINT MCHT_NOWHERE = 0x00000000;
constexpr UINT MCHT_TITLE = 0x00010000;
constexpr UINT MCHT_CALENDAR = 0x00020000;
constexpr UINT MCHT_NEXT = 0x01000000;
constexpr UINT MCHT_PREV = 0x02000000;
constexpr UINT MCHT_TITLEBK = MCHT_TITLE;                             // the title
constexpr UINT MCHT_TITLEBTNNEXT = MCHT_TITLE | MCHT_NEXT | 0x0003;   // the next button
constexpr UINT MCHT_TITLEBTNPREV = MCHT_TITLE | MCHT_PREV | 0x0003;   // the previous button
constexpr UINT MCHT_CALENDARBK = MCHT_CALENDAR;                       // between the days
constexpr UINT MCHT_CALENDARDATE = MCHT_CALENDAR | 0x0001;            // a day of the month shown
constexpr UINT MCHT_CALENDARDATENEXT = MCHT_CALENDARDATE | MCHT_NEXT; // a day of the month after
constexpr UINT MCHT_CALENDARDATEPREV = MCHT_CALENDARDATE | MCHT_PREV; // a day of the month before
constexpr UINT MCHT_CALENDARDAY = MCHT_CALENDAR | 0x0002;             // a weekday's name

struct MCHITTESTINFO
{
    UINT cbSize;   // at least the size up to st
    POINT pt;      // client coordinates
    UINT uHit;     // out: MCHT_*
    SYSTEMTIME st; // out: the day at the point, for MCHT_CALENDARDATE*
};
typedef MCHITTESTINFO* PMCHITTESTINFO;

struct NMSELCHANGE
{
    NMHDR nmhdr;
    SYSTEMTIME stSelStart; // the day, at 00:00:00
    SYSTEMTIME stSelEnd;   // the same day
};
typedef NMSELCHANGE* LPNMSELCHANGE;
typedef NMSELCHANGE NMSELECT;

// The up-down control ------------------------------------------------------------------------
//
// Two arrows, one above the other, stepping a position within a range. A press on the upper
// arrow moves the position one step towards the range's maximum, on the lower one towards its
// minimum (the range may run either way; by default minimum 100, maximum 0, as on Windows):
// UDN_DELTAPOS first (a nonzero answer vetoes the step), then the position changes (clamped at
// the range's ends, or wrapping round with UDS_WRAP), the buddy's text is written
// (UDS_SETBUDDYINT) and the parent gets WM_VSCROLL with SB_THUMBPOSITION and the position; the
// release sends WM_VSCROLL SB_ENDSCROLL. The buddy is a window beside it: UDS_AUTOBUDDY takes
// the window before it in z-order (the previous control of a template) at creation. With
// UDS_SETBUDDYINT the position is written into the buddy as a decimal number (with "," between
// thousands unless UDS_NOTHOUSANDS; as "0x" and four hexadecimal digits in base 16), and the
// buddy's text is read before each step and by UDM_GETPOS (a text that is not a number reads as
// the current position, and is reported by UDM_GETPOS). UDS_ARROWKEYS makes Up and Down in the
// buddy step as the arrows do (the buddy is subclassed). UDS_ALIGNRIGHT and UDS_ALIGNLEFT put the
// control on the buddy's right or left edge, as tall as the buddy, and take its width off the
// buddy. The control takes no focus; it is drawn and acts as disabled when it or its buddy is.
// Left out: UDS_HORZ (drawn and acting as vertical), UDS_HOTTRACK, UDM_SETACCEL/GETACCEL
// (answer 0: a press steps once, it does not repeat).

#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

// Up-down styles.
constexpr DWORD UDS_WRAP = 0x0001;        // past one end comes the other
constexpr DWORD UDS_SETBUDDYINT = 0x0002; // the buddy's text is the position
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;  // on the buddy's right edge
constexpr DWORD UDS_ALIGNLEFT = 0x0008;   // on the buddy's left edge
constexpr DWORD UDS_AUTOBUDDY = 0x0010;   // the previous window in z-order is the buddy
constexpr DWORD UDS_ARROWKEYS = 0x0020;   // Up and Down in the buddy step
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080; // no thousands separator in the buddy's text
constexpr DWORD UDS_HOTTRACK = 0x0100;

constexpr int UD_MAXVAL = 0x7FFF; // the 16-bit range's limits
constexpr int UD_MINVAL = -UD_MAXVAL;

// Up-down messages.
constexpr UINT UDM_SETRANGE = WM_USER + 101; // lParam MAKELPARAM(maximum, minimum), 16 bits each
constexpr UINT UDM_GETRANGE = WM_USER + 102; // answers MAKELONG(maximum, minimum)
constexpr UINT UDM_SETPOS = WM_USER + 103;   // LOWORD(lParam) the position (clamped); answers the old one
constexpr UINT UDM_GETPOS = WM_USER + 104; // LOWORD the position, HIWORD nonzero when the buddy's text is not a number
constexpr UINT UDM_SETBUDDY = WM_USER + 105; // wParam the buddy; answers the old one
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107; // left out: answers FALSE
constexpr UINT UDM_GETACCEL = WM_USER + 108; // left out: answers 0
constexpr UINT UDM_SETBASE = WM_USER + 109;  // wParam 10 or 16; answers the old base, 0 for another
constexpr UINT UDM_GETBASE = WM_USER + 110;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111; // wParam the minimum, lParam the maximum
constexpr UINT UDM_GETRANGE32 = WM_USER + 112; // wParam int* minimum, lParam int* maximum (either may be null)
constexpr UINT UDM_SETPOS32 = WM_USER + 113;   // lParam the position (clamped); answers the old one
constexpr UINT UDM_GETPOS32 = WM_USER + 114;   // lParam BOOL*: TRUE when the buddy's text is not a number

// Up-down notification.
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1; // -722: a step is about to happen; NMUPDOWN; nonzero vetoes

struct NMUPDOWN
{
    NMHDR hdr;
    int iPos;   // the position before the step
    int iDelta; // the step: +1 or -1
};
typedef NMUPDOWN* LPNMUPDOWN;

struct UDACCEL
{
    UINT nSec;
    UINT nInc;
};
typedef UDACCEL* LPUDACCEL;
