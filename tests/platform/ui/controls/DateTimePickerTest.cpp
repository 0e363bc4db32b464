/*
 * Checks a date and time picker from outside, through its messages, its notifications and injected
 * keys and clicks. The fixture's host passes what the pickers send to a recorder that keeps it as
 * lines of text. Tests drive a picker with short strings of key letters, then compare the shown
 * text with the time read back by message, since the two can differ while a field is half typed.
 * Making a picker clears the log, so a test sees what its own steps caused. The last tests use a
 * dialog template instead, one of them with the helpers' messages going through the dialog's key
 * handling.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "CommonControlsTestSupport.h"
#include "ControlTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"

using KivTest::ClickAt;
using KivTest::ControlHost;
using KivTest::Key;
using KivTest::TextOf;
using KivTest::Time;
using KivTest::TimeText;

namespace {

// Right-aligned time with arrows in place of the drop-down and a check box for "no time". The
// check box tests, the info test and item 1063 of the dialog share it, so a change here moves the
// parts that those tests click on.
constexpr DWORD kGpsTime = DTS_TIMEFORMAT | DTS_UPDOWN | DTS_SHOWNONE | DTS_RIGHTALIGN;

// Pickers are children of one host window and mostly reuse the same place and id, which is why the
// table tests destroy each picker before they make the next one.
class DateTimePickerTest : public ::testing::Test
{
protected:
    // Makes a picker, gives it the format and then the time, and clears the log last, so that
    // nothing from the setup counts as a notification of the test. The time must be one the picker
    // accepts, or the expectation in here fails. Tests that need a particular id in the
    // notification texts pass it as the last argument.
    HWND Picker(DWORD style, const char* format = nullptr, const SYSTEMTIME& time = Time(2026, 12, 18, 14, 5, 30),
                RECT rect = RECT{20, 20, 200, 41}, int id = 1063)
    {
        HWND picker = host.Make(DATETIMEPICK_CLASS, "", WS_TABSTOP | style, rect, id);
        // Null sends no message and leaves the style's own format in force, whereas an empty
        // string is sent, so a test can check what the control makes of it.
        if (format != nullptr) {
            EXPECT_TRUE(SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format)));
        }
        EXPECT_TRUE(Set(picker, time));
        log.Clear();
        return picker;
    }
    // Hands back the control's own answer instead of expecting success, because the refusal tests
    // need the FALSE as much as the setup needs the TRUE.
    static BOOL Set(HWND picker, const SYSTEMTIME& time)
    {
        return static_cast<BOOL>(SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)));
    }
    // "none", or the time.
    static std::string Get(HWND picker)
    {
        SYSTEMTIME time{};
        // The answer decides whether the struct means anything: it is turned into text only for
        // GDT_VALID. Any other answer gives "none" or "error", neither of which can equal an
        // expected time.
        const auto answer =
            static_cast<DWORD>(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)));
        return answer == GDT_NONE ? "none" : answer == GDT_VALID ? TimeText(time) : "error";
    }
    // As the UI script does: a click on the picker, then Left to its first field.
    static void FocusFirstField(HWND picker)
    {
        // The click gives the picker the focus but may land on any field, so the Left presses that
        // follow bring the selection to a known place. They rely on Left stopping at the first
        // field: six presses are more than the three or four fields of the formats used with this
        // helper.
        ClickWindow(picker);
        KivTest::Pump();
        for (int i = 0; i < 6; ++i)
            Key(VK_LEFT);
    }
    // Digits and "a"/"p" typed; L, R, U, D, H, E for Left, Right, Up, Down, Home and End.
    static void Drive(const char* steps)
    {
        // Only the seven capitals below are keys; any other character is typed. "RRp" is therefore
        // two presses of Right and a typed p, and "R309" is one Right followed by three digits.
        // The keys go to whatever has the focus, so the picker must have it first.
        for (const char* step = steps; *step != '\0'; ++step) {
            switch (*step) {
            case 'L':
                Key(VK_LEFT);
                break;
            case 'R':
                Key(VK_RIGHT);
                break;
            case 'U':
                Key(VK_UP);
                break;
            case 'D':
                Key(VK_DOWN);
                break;
            case 'H':
                Key(VK_HOME);
                break;
            case 'E':
                Key(VK_END);
                break;
            default:
                KivTest::Type(std::string(1, *step).c_str());
                break;
            }
        }
    }
    static RECT ClientOf(HWND window)
    {
        RECT rect;
        GetClientRect(window, &rect);
        return rect;
    }
    // Null while no calendar is open, which makes this the test for open and closed as well as the
    // way to reach the window.
    static HWND Calendar(HWND picker) { return reinterpret_cast<HWND>(SendMessageA(picker, DTM_GETMONTHCAL, 0, 0)); }
    // Eight pixels in from the right edge at half height: in a client area of 96 by 21 that is the
    // point (88, 10). It holds for pickers with a drop-down; with DTS_UPDOWN the same strip holds
    // the arrow pair.
    static POINT DropDownButton(HWND picker)
    {
        const RECT client = ClientOf(picker);
        return POINT{client.right - 8, client.bottom / 2};
    }

    // Declared before the host, so it is built first and destroyed last. The host's recorder
    // writes into it, and the windows can still send messages while the host is being destroyed.
    KivTest::NotificationLog log;
    ControlHost host{RECT{0, 0, 400, 300}, log.Recorder()};
};

// A single letter gives a number without a leading zero and a doubled one pads it, so 2026-02-03
// is "26/2/3" with yy/M/d. Hour 0 is 12 on the twelve-hour clock. Quoted text is copied as it is,
// two quotes in a row stand for one, and a quote that is never closed runs to the end of the
// format.
TEST_F(DateTimePickerTest, TheFormatSaysHowTheTimeIsShown)
{
    struct Case
    {
        DWORD style;
        const char* format; // null: the style's
        SYSTEMTIME time;
        const char* shown;
    };
    const Case cases[] = {
        {DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18, 14, 5, 30), "2026-12-18"},
        {DTS_LONGDATEFORMAT, nullptr, Time(2026, 12, 18, 14, 5, 30), "2026-12-18"},
        {DTS_TIMEFORMAT, nullptr, Time(2026, 12, 18, 14, 5, 30), "14:05:30"},
        {DTS_TIMEFORMAT, "HH:mm:ss", Time(2000, 1, 1, 1, 2, 3), "01:02:03"},
        {0, "yy/M/d H:m:s", Time(2026, 2, 3, 4, 5, 6), "26/2/3 4:5:6"},
        {0, "hh:mm tt", Time(2026, 2, 3, 14, 5, 6), "02:05 PM"},
        {0, "h t", Time(2026, 2, 3, 0, 5, 6), "12 A"},
        {0, "dddd, d MMMM yyyy", Time(2026, 12, 18), "Friday, 18 December 2026"},
        {0, "ddd d MMM", Time(2026, 12, 18), "Fri 18 Dec"},
        {0, "'Day' dd 'o''clock' HH''", Time(2026, 12, 18, 14, 5, 30), "Day 18 o'clock 14'"},
        {0, "yyyy-MM-dd'T'HH:mm", Time(2026, 12, 18, 14, 5, 30), "2026-12-18T14:05"},
        {0, "'unclosed", Time(2026, 12, 18), "unclosed"},
        {0, "", Time(2026, 12, 18), "2026-12-18"}, // empty: the style's
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown);
        HWND picker = Picker(each.style, each.format, each.time);
        EXPECT_EQ(TextOf(picker), each.shown);
        // The length must agree with the text itself, since callers size their buffer by it.
        EXPECT_EQ(SendMessageA(picker, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(std::string(each.shown).size()));
        DestroyWindow(picker);
    }
    // Back to the style's format.
    HWND picker = Picker(DTS_TIMEFORMAT, "H 'h'");
    EXPECT_EQ(TextOf(picker), "14 h");
    // A null format drops "H 'h'" and brings back the one the style implies, so the same time
    // changes from "14 h" to "14:05:30".
    SendMessageA(picker, DTM_SETFORMATA, 0, 0);
    EXPECT_EQ(TextOf(picker), "14:05:30");
    // The log was last cleared when this picker was made, so this covers the return to the style's
    // format: a new format changes the text but not the time, and tells the parent nothing.
    EXPECT_TRUE(log.Notes().empty());
}

// A field collects digits until no further one could fit, then the selection moves on by itself.
// That is why "140530" fills three fields without a single Right.
TEST_F(DateTimePickerTest, TypedDigitsFillTheFieldsOneAfterAnother)
{
    struct Case
    {
        const char* name;
        DWORD style;
        const char* format;
        SYSTEMTIME start;
        const char* steps;
        const char* shown;
        // Kept apart from the shown text because a year typed in part is displayed before it is
        // taken: after "20" the picker shows "20-12-18" while its time is still in 2026.
        const char* time;
    };
    // With "R309" the 3 cannot begin a two-digit month, so it is March at once and 09 goes to the
    // day. With "259" the hour 25 does not fit, so the 5 starts the hour again, completes it, and
    // the 9 becomes the minutes. January 31 with month 02 falls back to day 28. The year 1700 lies
    // before the calendar's start in 1752, so 2026 stays. In the afternoon a typed 11 means 23
    // hours.
    const Case cases[] = {
        {"a time, two digits a field", DTS_TIMEFORMAT, "HH:mm:ss", Time(2000, 1, 1), "140530", "14:05:30",
         "2000-01-01 14:05:30"},
        {"a date, field by field", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18), "20270415", "2027-04-15",
         "2027-04-15 00:00:00"},
        {"a month no second digit could follow", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18), "R309", "2026-03-09",
         "2026-03-09 00:00:00"},
        {"a day beyond the new month's end", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 1, 31), "R02", "2026-02-28",
         "2026-02-28 00:00:00"},
        {"a second digit that does not fit begins again", DTS_TIMEFORMAT, nullptr, Time(2000, 1, 1), "259", "05:09:00",
         "2000-01-01 05:09:00"},
        {"a year typed in part shows as typed", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18), "20", "20-12-18",
         "2026-12-18 00:00:00"},
        {"and goes when the field is left", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18), "20R", "2026-12-18",
         "2026-12-18 00:00:00"},
        {"a year outside the range is not taken", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18), "1700",
         "2026-12-18", "2026-12-18 00:00:00"},
        {"two-digit years of this century", 0, "yy-MM-dd", Time(2026, 12, 18), "05", "05-12-18", "2005-12-18 00:00:00"},
        {"and of the last", 0, "yy-MM-dd", Time(2026, 12, 18), "99", "99-12-18", "1999-12-18 00:00:00"},
        {"hours of twelve keep the afternoon", 0, "hh:mm tt", Time(2026, 1, 1, 14, 0), "11", "11:00 PM",
         "2026-01-01 23:00:00"},
        {"and p and a choose it", 0, "hh:mm tt", Time(2026, 1, 1, 9, 30), "RRp", "09:30 PM", "2026-01-01 21:30:00"},
        {"Right stays at the last field", DTS_TIMEFORMAT, nullptr, Time(2000, 1, 1, 1, 2, 3), "RRRRR9", "01:02:09",
         "2000-01-01 01:02:09"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh picker for each row keeps half-typed digits and the selected field of one case
        // out of the next.
        HWND picker = Picker(each.style, each.format, each.start);
        FocusFirstField(picker);
        Drive(each.steps);
        EXPECT_EQ(TextOf(picker), each.shown);
        EXPECT_EQ(Get(picker), each.time);
        DestroyWindow(picker);
    }
}

// Six digits give five notifications. The hour goes from 0 to 1 to 14, the first minute digit
// leaves 0 as it was, and then come 5, 3 and 30. A notification follows a change of the time, not
// a key press.
TEST_F(DateTimePickerTest, EachTypedChangeIsNotifiedOnce)
{
    HWND picker = Picker(DTS_TIMEFORMAT, "HH:mm:ss", Time(2000, 1, 1), RECT{20, 20, 200, 41}, 1033);
    FocusFirstField(picker);
    Drive("140530");
    EXPECT_EQ(log.Notes(), (std::vector<std::string>{
                               "DTN_DATETIMECHANGE 1033 2000-01-01 01:00:00",
                               "DTN_DATETIMECHANGE 1033 2000-01-01 14:00:00",
                               // "0" into the minutes changes nothing
                               "DTN_DATETIMECHANGE 1033 2000-01-01 14:05:00",
                               "DTN_DATETIMECHANGE 1033 2000-01-01 14:05:03",
                               "DTN_DATETIMECHANGE 1033 2000-01-01 14:05:30",
                           }));
    log.Clear();
    // The text below proves that the new time was taken, so the empty log means that a time set by
    // message is not reported, rather than that nothing happened.
    Set(picker, Time(2000, 1, 1, 8, 0, 0));
    EXPECT_EQ(TextOf(picker), "08:00:00");
    EXPECT_TRUE(log.Notes().empty());
}

// Stepping changes the selected field and wraps inside it without carrying: 10:20:59 goes up to
// 10:20:00, not 10:21:00. Other fields move only where the date would not exist or would leave the
// range. March 31 stepped to February becomes the 28th, and Home on the year of 2026-02-10 gives
// 1752-09-14, because February 1752 is too early.
TEST_F(DateTimePickerTest, UpDownHomeAndEndStepTheSelectedFieldWithinItself)
{
    struct Case
    {
        const char* name;
        DWORD style;
        const char* format;
        SYSTEMTIME start;
        const char* steps;
        const char* shown;
    };
    const Case cases[] = {
        {"seconds wrap without carrying", DTS_TIMEFORMAT, nullptr, Time(2000, 1, 1, 10, 20, 59), "RRU", "10:20:00"},
        {"hours wrap down", DTS_TIMEFORMAT, nullptr, Time(2000, 1, 1, 0, 20, 0), "D", "23:20:00"},
        {"days wrap within the month", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 31), "RRU", "2026-12-01"},
        {"months wrap within the year", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18), "RU", "2026-01-18"},
        {"a month keeps its day within it", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 3, 31), "RD", "2026-02-28"},
        {"End on the day", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 2, 10), "RRE", "2026-02-28"},
        {"Home on the day", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 2, 10), "RRH", "2026-02-01"},
        {"End on the year", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 2, 10), "E", "9999-02-10"},
        {"Home on the year stops at the range", DTS_SHORTDATEFORMAT, nullptr, Time(2026, 2, 10), "H", "1752-09-14"},
        {"AM and PM twelve hours apart", 0, "hh tt", Time(2026, 1, 1, 3, 0), "RU", "03 PM"},
        {"the hours of twelve step through the day", 0, "hh tt", Time(2026, 1, 1, 11, 0), "U", "12 PM"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HWND picker = Picker(each.style, each.format, each.start);
        FocusFirstField(picker);
        Drive(each.steps);
        EXPECT_EQ(TextOf(picker), each.shown);
        // Every row has exactly one key that changes the time. The click and the Left and Right
        // presses that lead to the field must therefore stay silent for this count to hold.
        EXPECT_EQ(log.Notes().size(), 1u);
        DestroyWindow(picker);
        log.Clear();
    }
}

// The arrow pair acts on the selected field, here the minutes of 23:59:00. Up wraps 59 to 0 and
// leaves the hour at 23; two steps down then go over 59 to 58.
TEST_F(DateTimePickerTest, TheUpDownPairStepsTheSelectedField)
{
    HWND picker = Picker(DTS_TIMEFORMAT, "HH:mm:ss", Time(2000, 1, 1, 23, 59, 0), RECT{20, 20, 120, 41}, 1033);
    FocusFirstField(picker);
    Key(VK_RIGHT);
    log.Clear();
    const RECT client = ClientOf(picker);
    // A quarter of the height lies in the upper arrow and three quarters in the lower one, with
    // both points clear of the border between them.
    ClickAt(picker, POINT{client.right - 8, client.bottom / 4});
    EXPECT_EQ(TextOf(picker), "23:00:00");
    ClickAt(picker, POINT{client.right - 8, client.bottom * 3 / 4});
    // This second quick click at the same point arrives as a double click and must step as a
    // single one does. Otherwise the minutes would stop at 59 and a notification would be missing.
    ClickAt(picker, POINT{client.right - 8, client.bottom * 3 / 4});
    EXPECT_EQ(TextOf(picker), "23:58:00");
    EXPECT_EQ(log.Notes().size(), 3u);
    EXPECT_EQ(Calendar(picker), nullptr); // no drop-down with DTS_UPDOWN
    Key(VK_F4);
    EXPECT_EQ(Calendar(picker), nullptr);
    EXPECT_EQ(GetFocus(), picker);
}

// Clearing the box hides the time from readers of the control but does not lose it: checking it
// again gives back the same date and time. Click and Space toggle it alike, and each toggle is
// reported.
TEST_F(DateTimePickerTest, TheNoneCheckBoxClearsAndGivesBackTheTime)
{
    HWND picker = Picker(kGpsTime, "HH:mm:ss", Time(2026, 5, 1, 14, 5, 30), RECT{20, 20, 140, 41});
    EXPECT_EQ(Get(picker), "2026-05-01 14:05:30");
    // Eight pixels from the left edge at half height falls inside the check box that DTS_SHOWNONE
    // puts before the fields.
    const POINT box{8, ClientOf(picker).bottom / 2};
    ClickAt(picker, box);
    EXPECT_EQ(Get(picker), "none");
    EXPECT_EQ(TextOf(picker), "14:05:30"); // still shown, greyed
    // The fields take nothing while there is no time.
    Drive("U9");
    ClickAt(picker, POINT{ClientOf(picker).right - 8, 4});
    EXPECT_EQ(Get(picker), "none");
    ClickAt(picker, box);
    EXPECT_EQ(Get(picker), "2026-05-01 14:05:30");
    Key(VK_SPACE);
    EXPECT_EQ(Get(picker), "none");
    Key(VK_SPACE);
    // Four toggles give four notes. The typed "U9" and the click on the arrow in between add none,
    // which shows that they were ignored and not merely undone.
    EXPECT_EQ(log.Notes(), (std::vector<std::string>{
                               "DTN_DATETIMECHANGE 1063 none", "DTN_DATETIMECHANGE 1063 2026-05-01 14:05:30",
                               "DTN_DATETIMECHANGE 1063 none", "DTN_DATETIMECHANGE 1063 2026-05-01 14:05:30"}));
    // By message: no notification; GDT_NONE only with DTS_SHOWNONE.
    log.Clear();
    EXPECT_TRUE(SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(Get(picker), "none");
    // A valid time set by message also ends the "none" state, with no separate step to check the
    // box.
    EXPECT_TRUE(Set(picker, Time(2026, 5, 1, 1, 2, 3)));
    EXPECT_EQ(Get(picker), "2026-05-01 01:02:03");
    EXPECT_TRUE(log.Notes().empty());
    HWND plain = Picker(DTS_TIMEFORMAT);
    // Without a check box there is no way to show "no time", so the request is refused and the
    // picker keeps the time it had.
    EXPECT_FALSE(SendMessageA(plain, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(Get(plain), "2026-12-18 14:05:30");
}

TEST_F(DateTimePickerTest, ThePickerInfoSaysWhereItsPartsAreAndTheirStates)
{
    HWND picker = Picker(kGpsTime, "HH:mm:ss", Time(2026, 5, 1, 14, 5, 30), RECT{20, 20, 140, 41});
    HWND plain = Picker(DTS_SHORTDATEFORMAT, nullptr, Time(2026, 5, 1), RECT{20, 50, 140, 71});
    // The size has to be filled in before the message is sent, because the picker compares it with
    // the struct's before writing. Each call returns a new snapshot, so it must be repeated after
    // a click to see the changed state.
    const auto Info = [](HWND window) {
        DATETIMEPICKERINFO info{};
        info.cbSize = sizeof info;
        SendMessageA(window, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    };
    DATETIMEPICKERINFO info = Info(picker);
    EXPECT_EQ(info.stateCheck, STATE_SYSTEM_CHECKED);
    EXPECT_LT(info.rcCheck.left, info.rcCheck.right);
    // The check box is at the left and the button at the right, with a gap between them for the
    // fields. The button ends one pixel before the client area does.
    EXPECT_LT(info.rcCheck.right, info.rcButton.left);
    EXPECT_EQ(info.rcButton.right, ClientOf(picker).right - 1);
    // A click at the middle of the box it names clears it.
    ClickAt(picker, POINT{(info.rcCheck.left + info.rcCheck.right) / 2, (info.rcCheck.top + info.rcCheck.bottom) / 2});
    EXPECT_EQ(Get(picker), "none");
    EXPECT_EQ(Info(picker).stateCheck, 0u);

    info = Info(plain);
    // Without DTS_SHOWNONE the check box is reported as invisible and with no width, not merely as
    // unchecked, which would be 0.
    EXPECT_EQ(info.stateCheck, STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(info.rcCheck.right - info.rcCheck.left, 0);
    EXPECT_EQ(info.stateButton, 0u);
    ClickAt(plain,
            POINT{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2});
    info = Info(plain);
    // The button counts as pressed for as long as the calendar is open, and the struct names the
    // same window as DTM_GETMONTHCAL.
    EXPECT_EQ(info.stateButton, STATE_SYSTEM_PRESSED);
    EXPECT_NE(info.hwndDropDown, nullptr);
    EXPECT_EQ(info.hwndDropDown, Calendar(plain));
    SendMessageA(plain, DTM_CLOSEMONTHCAL, 0, 0);

    // A size that is not the struct's fills nothing.
    DATETIMEPICKERINFO wrong{};
    // One byte short is enough to be refused. The struct starts zeroed and a filled one has the
    // button near the right edge, so a right edge of 0 proves that nothing was written.
    wrong.cbSize = sizeof wrong - 1;
    SendMessageA(picker, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&wrong));
    EXPECT_EQ(wrong.rcButton.right, 0);
    EXPECT_EQ(SendMessageA(picker, DTM_GETDATETIMEPICKERINFO, 0, 0), 0);
}

TEST_F(DateTimePickerTest, TimesThatAreNoTimesOrOutOfRangeAreRefused)
{
    HWND picker = Picker(DTS_SHORTDATEFORMAT);
    struct Case
    {
        const char* name;
        SYSTEMTIME time;
    };
    SYSTEMTIME milliseconds = Time(2026, 1, 1);
    // A second has milliseconds 0 to 999, so 1000 is the first value that is out of range.
    milliseconds.wMilliseconds = 1000;
    // clang-format off
    const Case cases[] = {
        {"month 13", Time(2026, 13, 1)},        {"month 0", Time(2026, 0, 1)},
        {"day 32", Time(2026, 1, 32)},          {"29 February of a common year", Time(2026, 2, 29)},
        {"day 0", Time(2026, 1, 0)},            {"hour 24", Time(2026, 1, 1, 24, 0, 0)},
        {"minute 60", Time(2026, 1, 1, 0, 60, 0)}, {"second 60", Time(2026, 1, 1, 0, 0, 60)},
        {"1000 milliseconds", milliseconds},    {"before the range", Time(1752, 9, 13, 23, 59, 59)},
        {"year 10000", Time(10000, 1, 1)},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_FALSE(Set(picker, each.time));
    }
    EXPECT_FALSE(SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, 0));
    EXPECT_FALSE(SendMessageA(picker, DTM_SETSYSTEMTIME, 5, reinterpret_cast<LPARAM>(&cases[0].time)));
    // None of the refused calls may leave a trace: the picker still has the time it was made with,
    // including the time of day.
    EXPECT_EQ(Get(picker), "2026-12-18 14:05:30");
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, 0)), GDT_ERROR);
    // The limits themselves and a leap day are taken; the day of the week is filled in.
    EXPECT_TRUE(Set(picker, Time(1752, 9, 14)));
    // The earliest time just taken comes one second after the refused 1752-09-13 23:59:59, and
    // this one is the last second before the refused year 10000, so both ends are checked from
    // either side.
    EXPECT_TRUE(Set(picker, Time(9999, 12, 31, 23, 59, 59)));
    EXPECT_TRUE(Set(picker, Time(2024, 2, 29)));
    SYSTEMTIME time{};
    SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    EXPECT_EQ(time.wDayOfWeek, 4); // a Thursday
    EXPECT_TRUE(log.Notes().empty());
}

TEST_F(DateTimePickerTest, TheRangeLimitsWhatIsTakenAndWhatTheUserMakes)
{
    HWND picker = Picker(DTS_SHORTDATEFORMAT, nullptr, Time(2026, 12, 18));
    // Filled with year 1 beforehand, so that the zero year read below can only have been written
    // by the control. With no limits set it answers 0 and clears the entries.
    SYSTEMTIME limits[2] = {Time(1, 1, 1), Time(1, 1, 1)};
    EXPECT_EQ(SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)), 0);
    EXPECT_EQ(limits[0].wYear, 0);

    // The latest limit has a time of day, which counts: 12:00:00 on that day is within the range
    // and 12:00:01 is refused.
    SYSTEMTIME range[2] = {Time(2000, 1, 1), Time(2030, 6, 30, 12, 0, 0)};
    ASSERT_TRUE(SendMessageA(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    EXPECT_EQ(SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(TimeText(limits[1]), "2030-06-30 12:00:00");
    EXPECT_FALSE(Set(picker, Time(1999, 12, 31)));
    EXPECT_FALSE(Set(picker, Time(2030, 6, 30, 12, 0, 1)));
    FocusFirstField(picker);
    Drive("E");
    EXPECT_EQ(Get(picker), "2030-06-30 12:00:00"); // December 2030 is beyond: the latest
    Drive("H");
    // Home takes the year 2000 and keeps month, day and time. June 30 of 2000 is after the
    // earliest limit, so nothing more has to move.
    EXPECT_EQ(Get(picker), "2000-06-30 12:00:00");

    // Only a minimum; a time before it is moved up to it.
    SYSTEMTIME later[2] = {Time(2001, 1, 1), {}};
    // Setting only the minimum also drops the maximum of the earlier call, as the flags and the
    // zero year below show. The current 2000-06-30 is now too early and becomes 2001-01-01.
    ASSERT_TRUE(SendMessageA(picker, DTM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(later)));
    EXPECT_EQ(SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)), GDTR_MIN);
    EXPECT_EQ(limits[1].wYear, 0);
    EXPECT_EQ(Get(picker), "2001-01-01 00:00:00");

    struct Case
    {
        const char* name;
        DWORD flags;
        SYSTEMTIME earliest;
        SYSTEMTIME latest;
    };
    const Case refused[] = {
        {"the earliest after the latest", GDTR_MIN | GDTR_MAX, Time(2030, 1, 1), Time(2020, 1, 1)},
        {"a limit that is no date", GDTR_MAX, Time(2030, 1, 1), Time(2030, 2, 30)},
        {"before the calendar's start", GDTR_MIN, Time(1700, 1, 1), Time(2030, 1, 1)},
    };
    for (const Case& each : refused) {
        SCOPED_TRACE(each.name);
        SYSTEMTIME pair[2] = {each.earliest, each.latest};
        EXPECT_FALSE(SendMessageA(picker, DTM_SETRANGE, each.flags, reinterpret_cast<LPARAM>(pair)));
    }
    EXPECT_FALSE(SendMessageA(picker, DTM_SETRANGE, GDTR_MIN, 0));
    // The refused calls left the limits as they were: only the minimum set further up is still
    // there.
    EXPECT_EQ(SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)), GDTR_MIN);
}

TEST_F(DateTimePickerTest, TheDropDownOpensUnderThePickerOnItsSide)
{
    struct Case
    {
        const char* name;
        DWORD style;
        std::function<void(HWND)> open;
    };
    const Case cases[] = {
        {"a click on the button", DTS_SHORTDATEFORMAT, [](HWND picker) { ClickAt(picker, DropDownButton(picker)); }},
        {"F4, right-aligned", DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN,
         [](HWND picker) {
             // Keys go to the window with the focus, and these two rows do not click the picker,
             // so it has to be given the focus first.
             SetFocus(picker);
             Key(VK_F4);
         }},
        {"Alt+Down", DTS_SHORTDATEFORMAT,
         [](HWND picker) {
             SetFocus(picker);
             Key(VK_DOWN, false, false, true);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HWND picker = Picker(each.style, nullptr, Time(2026, 12, 18), RECT{150, 20, 246, 41}, 1032);
        each.open(picker);
        HWND calendar = Calendar(picker);
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(IsWindowVisible(calendar));
        EXPECT_EQ(GetActiveWindow(), host.Window()); // the calendar does not take the activation
        EXPECT_EQ(GetFocus(), picker);
        RECT pickerRect;
        RECT calendarRect;
        GetWindowRect(picker, &pickerRect);
        GetWindowRect(calendar, &calendarRect);
        // Both rectangles are in screen coordinates, so they compare directly. The calendar hangs
        // from the picker's bottom edge and lines up with its right edge under DTS_RIGHTALIGN,
        // otherwise with its left.
        EXPECT_EQ(calendarRect.top, pickerRect.bottom);
        if ((each.style & DTS_RIGHTALIGN) != 0) {
            EXPECT_EQ(calendarRect.right, pickerRect.right);
        } else {
            EXPECT_EQ(calendarRect.left, pickerRect.left);
        }
        SYSTEMTIME shown{};
        SendMessageA(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
        EXPECT_EQ(TimeText(shown), "2026-12-18 00:00:00");
        EXPECT_EQ(log.Notes(), std::vector<std::string>{"DTN_DROPDOWN 1032"});
        DestroyWindow(picker);
        // The calendar is a window of its own, yet it must go when its picker does, even though it
        // was still open.
        EXPECT_FALSE(IsWindow(calendar));
        log.Clear();
    }
}

TEST_F(DateTimePickerTest, ADayClickedInTheCalendarIsTakenAndEscapeOrAClickOutsideTakesNothing)
{
    // All cases use this one picker in order, so each expected time builds on the row before it.
    // The calendar chooses a date only, which is why 14:05:30 survives every choice.
    HWND picker = Picker(DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN, nullptr, Time(2026, 12, 18, 14, 5, 30),
                         RECT{150, 20, 246, 41}, 1032);
    struct Case
    {
        const char* name;
        std::function<void(HWND calendar)> act;
        const char* time;
        std::vector<std::string> notes;
    };
    const SYSTEMTIME third = Time(2026, 12, 3);
    const SYSTEMTIME nextMonth = Time(2027, 1, 20);
    // From 2027-01-20 Right gives the 21st and Down a week later, the 28th, which Enter takes. In
    // the next row Right moves on, but Escape drops that and the 28th stays. Where a day is taken,
    // the close is reported before the change; where none is, the close alone.
    const Case cases[] = {
        {"a day of the month",
         [&](HWND calendar) { ClickAt(calendar, KivTest::CalendarPoint(calendar, MCHT_CALENDARDATE, &third)); },
         "2026-12-03 14:05:30",
         {"DTN_CLOSEUP 1032", "DTN_DATETIMECHANGE 1032 2026-12-03 14:05:30"}},
        {"a day of the next month shown by its button",
         [&](HWND calendar) {
             ClickAt(calendar, KivTest::CalendarPoint(calendar, MCHT_TITLEBTNNEXT));
             ClickAt(calendar, KivTest::CalendarPoint(calendar, MCHT_CALENDARDATE, &nextMonth));
         },
         "2027-01-20 14:05:30",
         {"DTN_CLOSEUP 1032", "DTN_DATETIMECHANGE 1032 2027-01-20 14:05:30"}},
        {"arrows in the calendar and Enter",
         [](HWND) {
             Key(VK_RIGHT);
             Key(VK_DOWN);
             Key(VK_RETURN);
         },
         "2027-01-28 14:05:30",
         {"DTN_CLOSEUP 1032", "DTN_DATETIMECHANGE 1032 2027-01-28 14:05:30"}},
        {"Escape",
         [](HWND) {
             Key(VK_RIGHT);
             Key(VK_ESCAPE);
         },
         "2027-01-28 14:05:30",
         {"DTN_CLOSEUP 1032"}},
        {"a click outside",
         [&](HWND) {
             ClickAt(host.Window(), POINT{10, 200});
         },
         "2027-01-28 14:05:30",
         {"DTN_CLOSEUP 1032"}},
        {"the button again",
         [&](HWND) { ClickAt(picker, DropDownButton(picker)); },
         "2027-01-28 14:05:30",
         {"DTN_CLOSEUP 1032"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ClickAt(picker, DropDownButton(picker));
        HWND calendar = Calendar(picker);
        ASSERT_NE(calendar, nullptr);
        // Drops the note about the opening, so that the expected lists hold only what the action
        // itself caused.
        log.Clear();
        each.act(calendar);
        EXPECT_EQ(Calendar(picker), nullptr);
        EXPECT_FALSE(IsWindow(calendar));
        // A capture left behind after the calendar has closed would send later clicks to the wrong
        // window.
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Get(picker), each.time);
        EXPECT_EQ(log.Notes(), each.notes);
    }
}

// Counts the cancels in the dialog's own user slot, which starts at 0, so no global is needed. It
// handles the command without closing the dialog, so a test can go on after Escape and read the
// count.
INT_PTR CALLBACK CountCancels(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        SetWindowLongPtrA(dialog, DWLP_USER, GetWindowLongPtrA(dialog, DWLP_USER) + 1);
        return TRUE;
    }
    return FALSE;
}

// The order is the tab order: Tab goes from 1032 to 1033, which the Escape test depends on. The
// tests find the pickers by these ids, and the one in the dialog that has a check box is 1063.
constexpr DLGITEMTEMPLATE kDateItems[] = {
    {"", 1032, DATETIMEPICK_CLASSA, WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN, 28, 28, 64, 13},
    {"", 1033, DATETIMEPICK_CLASSA, WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT | DTS_RIGHTALIGN, 117, 28, 64, 13},
    {"", 1038, DATETIMEPICK_CLASSA, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | DTS_TIMEFORMAT, 117, 59, 64, 13},
    {"", 1063, DATETIMEPICK_CLASSA, WS_VISIBLE | WS_TABSTOP | kGpsTime, 28, 59, 64, 13},
    {"", 1064, DATETIMEPICK_CLASSA, WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 28, 88, 64, 13},
    {"OK", IDOK, "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 116, 50, 14},
    {"Cancel", IDCANCEL, "Button", WS_VISIBLE | WS_TABSTOP, 146, 116, 50, 14},
};
constexpr DLGTEMPLATE kDateDialog = {0,
                                     0,
                                     203,
                                     137,
                                     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                     0,
                                     "Edit Date and Time",
                                     8,
                                     "MS Shell Dlg",
                                     kDateItems,
                                     static_cast<WORD>(std::size(kDateItems))};

TEST_F(DateTimePickerTest, InADialogEscapeClosesTheOpenCalendarAndOnlyThenCancels)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kDateDialog, nullptr, CountCancels, 0);
    ASSERT_NE(dialog, nullptr);
    // From here Escape and Tab are treated as in a real dialog, where an Escape that the focused
    // control does not claim becomes a cancel command. The setting outlives the test, so it is
    // reset below before the dialog goes.
    KivTest::PumpThroughDialog(dialog);
    HWND picker = GetDlgItem(dialog, 1032);
    SetFocus(picker);
    Key(VK_F4);
    ASSERT_NE(Calendar(picker), nullptr);
    Key(VK_ESCAPE);
    EXPECT_EQ(Calendar(picker), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), 0);
    // Tab leaves a picker whose calendar is open: it closes.
    Key(VK_F4);
    Key(VK_TAB);
    EXPECT_EQ(Calendar(picker), nullptr);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1033));
    // The focus is now on a picker without an open calendar, so this Escape reaches the dialog,
    // and the count goes from 0 to 1.
    Key(VK_ESCAPE);
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), 1);
    // Arrows stay in the picker.
    Key(VK_UP);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1033));
    EXPECT_EQ(SendMessageA(picker, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
    KivTest::PumpThroughDialog(nullptr);
    DestroyWindow(dialog);
}

TEST_F(DateTimePickerTest, ASnapshotShowsThePickersInTheirStatesAndTheCalendar)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kDateDialog, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    const SYSTEMTIME time = Time(2026, 12, 18, 14, 5, 30);
    for (int id : {1032, 1033, 1038, 1063, 1064})
        SendDlgItemMessageA(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    // Possible for this picker because it has the check box style. The picture then has an empty,
    // a disabled and a set picker next to each other.
    SendDlgItemMessageA(dialog, 1063, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    SendDlgItemMessageA(dialog, 1064, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("dddd, d MMMM yyyy"));
    HWND picker = GetDlgItem(dialog, 1032);
    FocusFirstField(picker);
    Key(VK_RIGHT);
    KivTest::KeepPicture(dialog, "date-time-picker.png");
    for (int id : {1032, 1033, 1038, 1063, 1064}) {
        EXPECT_GT(KivTest::InkOf(GetDlgItem(dialog, id), GetSysColor(COLOR_BTNFACE)), 0);
    }
    // A long text scrolls to show the field being edited.
    HWND longer = GetDlgItem(dialog, 1064);
    FocusFirstField(longer);
    Drive("RR");
    // Scrolling moves only what is visible, so the text read by message is still the whole one.
    EXPECT_EQ(TextOf(longer), "Friday, 18 December 2026");
    KivTest::KeepPicture(longer, "date-time-picker-scrolled.png");

    Key(VK_F4);
    HWND calendar = Calendar(longer);
    ASSERT_NE(calendar, nullptr);
    KivTest::KeepPicture(calendar, "month-calendar-drop-down.png");
    EXPECT_GT(KivTest::InkOf(calendar, GetSysColor(COLOR_WINDOW)), 0);
    DestroyWindow(dialog);
}

} // namespace
