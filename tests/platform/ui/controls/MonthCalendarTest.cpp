/*
 * Drives a month calendar control in a real window through MCM_ messages, clicks and key presses,
 * then checks the selected day, the days on show and the notifications the parent received. The
 * fixture makes a fresh calendar for each test with 18 December 2026 selected and an empty log, so
 * expected dates count from that day. Notifications are compared as text in order of arrival,
 * which is why tests clear the log between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonControlsTestSupport.h"
#include "ControlTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"

using KivTest::CalendarPoint;
using KivTest::ClickAt;
using KivTest::ControlHost;
using KivTest::Key;
using KivTest::Time;
using KivTest::TimeText;

namespace {

class MonthCalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RECT size{};
        // A throwaway 10 x 10 calendar is asked for the size one month needs; the calendar under
        // test is then made at exactly that size, so its whole grid can be hit.
        HWND probe = host.Make(MONTHCAL_CLASS, "", 0, RECT{0, 0, 10, 10}, 1);
        ASSERT_TRUE(SendMessageA(probe, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size)));
        DestroyWindow(probe);
        calendar = host.Make(MONTHCAL_CLASS, "", WS_TABSTOP, RECT{10, 10, 10 + size.right, 10 + size.bottom}, 1050);
        ASSERT_TRUE(Select(Time(2026, 12, 18)));
        // Clearing comes last, so a test that finds the log empty knows its own steps sent
        // nothing.
        log.Clear();
    }
    BOOL Select(const SYSTEMTIME& day) const
    {
        return static_cast<BOOL>(SendMessageA(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day)));
    }
    std::string Selected() const
    {
        SYSTEMTIME day{};
        SendMessageA(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
        return TimeText(day).substr(0, 10);
    }
    // The earliest day the grid shows.
    SYSTEMTIME FirstShown() const
    {
        // Probes the client area every 3 pixels with MCM_HITTEST and keeps the smallest date
        // found. A zero year marks that nothing has been found yet. Dates are compared as text,
        // which orders them correctly because TimeText puts year, month and day first.
        RECT client;
        GetClientRect(calendar, &client);
        SYSTEMTIME first{};
        for (int y = 0; y < client.bottom; y += 3) {
            for (int x = 0; x < client.right; x += 3) {
                MCHITTESTINFO info{};
                info.cbSize = sizeof info;
                info.pt = POINT{x, y};
                const auto hit =
                    static_cast<UINT>(SendMessageA(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
                // The greyed days of the neighbouring months carry the MCHT_CALENDARDATE bits plus
                // a previous or next flag, so comparing under the mask accepts them too. A plain
                // equality test would miss 30 November in the December grid.
                if ((hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE &&
                    (first.wYear == 0 || TimeText(info.st) < TimeText(first)))
                    first = info.st;
            }
        }
        return first;
    }

    // Declared before host, whose initializer takes a recorder from it: members are built in this
    // order and destroyed in reverse, so the log outlives the window.
    KivTest::NotificationLog log;
    ControlHost host{RECT{0, 0, 400, 300}, log.Recorder()};
    HWND calendar = nullptr;
};

TEST_F(MonthCalendarTest, TheGridShowsSixWeeksFromTheMondayBeforeTheFirst)
{
    struct Case
    {
        SYSTEMTIME day;
        const char* first; // the top left day
    };
    // For September 1752, counting back from Thursday the 14th makes the 1st a Friday, so its grid
    // starts on Monday 28 August, before the calendar's first day.
    const Case cases[] = {
        {Time(2026, 12, 18), "2026-11-30"}, // 1 December 2026 is a Tuesday
        {Time(2026, 6, 1), "2026-06-01"},   // a Monday
        {Time(2024, 2, 29), "2024-01-29"},
        {Time(1752, 9, 14), "1752-08-28"}, // the Gregorian calendar's first day, a Thursday
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.first);
        ASSERT_TRUE(Select(each.day));
        EXPECT_EQ(TimeText(FirstShown()).substr(0, 10), each.first);
        // The month's days are there, the days around it are of the months before and after.
        const SYSTEMTIME first = Time(each.day.wYear, each.day.wMonth, 1);
        EXPECT_GE(CalendarPoint(calendar, MCHT_CALENDARDATE, &first).x, 0);
    }
    EXPECT_GE(CalendarPoint(calendar, MCHT_TITLEBTNPREV).x, 0);
    EXPECT_GE(CalendarPoint(calendar, MCHT_TITLEBTNNEXT).x, 0);
    EXPECT_GE(CalendarPoint(calendar, MCHT_CALENDARDAY).x, 0);
    // Selecting by message sends the parent nothing; only user input is reported.
    EXPECT_TRUE(log.Notes().empty());
}

TEST_F(MonthCalendarTest, AClickOnADaySelectsItAndTheButtonsTurnTheMonths)
{
    const SYSTEMTIME fifth = Time(2026, 12, 5);
    ClickAt(calendar, CalendarPoint(calendar, MCHT_CALENDARDATE, &fifth));
    EXPECT_EQ(Selected(), "2026-12-05");
    EXPECT_EQ(GetFocus(), calendar);
    EXPECT_EQ(log.Notes(), (std::vector<std::string>{"MCN_SELCHANGE 1050 2026-12-05", "MCN_SELECT 1050 2026-12-05"}));
    log.Clear();
    // A day of the next month shown greyed is taken too, and its month shows.
    const SYSTEMTIME january = Time(2027, 1, 2);
    // The December grid runs 42 days from 30 November to 10 January, so 2 January can be clicked
    // there.
    ClickAt(calendar, CalendarPoint(calendar, MCHT_CALENDARDATENEXT, &january));
    EXPECT_EQ(Selected(), "2027-01-02");
    const SYSTEMTIME first = Time(2027, 1, 1);
    EXPECT_GE(CalendarPoint(calendar, MCHT_CALENDARDATE, &first).x, 0);
    // The buttons show other months and leave the selection.
    log.Clear();
    // January is on show, so two steps back reach November.
    ClickAt(calendar, CalendarPoint(calendar, MCHT_TITLEBTNPREV));
    ClickAt(calendar, CalendarPoint(calendar, MCHT_TITLEBTNPREV));
    const SYSTEMTIME november = Time(2026, 11, 15);
    EXPECT_GE(CalendarPoint(calendar, MCHT_CALENDARDATE, &november).x, 0);
    EXPECT_EQ(Selected(), "2027-01-02");
    EXPECT_TRUE(log.Notes().empty());
}

TEST_F(MonthCalendarTest, KeysMoveTheSelectionByDaysWeeksAndMonths)
{
    SetFocus(calendar);
    struct Case
    {
        int key;
        const char* selected;
    };
    // Each case starts from the day the one before it reached, so their order matters.
    const Case cases[] = {
        {VK_RIGHT, "2026-12-19"}, {VK_DOWN, "2026-12-26"},  {VK_DOWN, "2027-01-02"}, {VK_LEFT, "2027-01-01"},
        {VK_UP, "2026-12-25"},    {VK_PRIOR, "2026-11-25"}, {VK_NEXT, "2026-12-25"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.selected);
        log.Clear();
        Key(each.key);
        EXPECT_EQ(Selected(), each.selected);
        EXPECT_EQ(log.Notes(), std::vector<std::string>{std::string("MCN_SELCHANGE 1050 ") + each.selected});
    }
    // January's 31st has no counterpart in February, so a month forward lands on the 28th.
    ASSERT_TRUE(Select(Time(2026, 1, 31)));
    Key(VK_NEXT);
    EXPECT_EQ(Selected(), "2026-02-28");
    log.Clear();
    Key(VK_RETURN);
    EXPECT_EQ(log.Notes(), std::vector<std::string>{"MCN_SELECT 1050 2026-02-28"});
    EXPECT_EQ(SendMessageA(calendar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(MonthCalendarTest, TheRangeKeepsTheSelectionAndTheMonthsWithinIt)
{
    SYSTEMTIME range[2] = {Time(2026, 12, 10), Time(2027, 1, 20)};
    ASSERT_TRUE(SendMessageA(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    // Before the range: no click, no key, no earlier month.
    const SYSTEMTIME ninth = Time(2026, 12, 9);
    ClickAt(calendar, CalendarPoint(calendar, MCHT_CALENDARDATE, &ninth));
    EXPECT_EQ(Selected(), "2026-12-18");
    ASSERT_TRUE(Select(Time(2026, 12, 10)));
    SetFocus(calendar);
    Key(VK_LEFT);
    EXPECT_EQ(Selected(), "2026-12-10");
    // November's grid would end on 6 December, so finding the 10th afterwards proves that the
    // month did not turn.
    ClickAt(calendar, CalendarPoint(calendar, MCHT_TITLEBTNPREV));
    const SYSTEMTIME tenth = Time(2026, 12, 10);
    EXPECT_GE(CalendarPoint(calendar, MCHT_CALENDARDATE, &tenth).x, 0);
    EXPECT_TRUE(log.Notes().empty());

    struct Case
    {
        const char* name;
        SYSTEMTIME day;
        BOOL taken;
    };
    const Case cases[] = {
        {"the last day of the range", Time(2027, 1, 20), TRUE},
        {"after it", Time(2027, 1, 21), FALSE},
        {"month 13", Time(2026, 13, 1), FALSE},
        {"30 February", Time(2027, 2, 30), FALSE},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Select(each.day), each.taken);
    }
    // The refused days leave the last accepted one selected.
    EXPECT_EQ(Selected(), "2027-01-20");
    EXPECT_FALSE(SendMessageA(calendar, MCM_SETCURSEL, 0, 0));
    EXPECT_FALSE(SendMessageA(calendar, MCM_GETCURSEL, 0, 0));
    EXPECT_FALSE(SendMessageA(calendar, MCM_GETMINREQRECT, 0, 0));
    EXPECT_EQ(SendMessageA(calendar, MCM_HITTEST, 0, 0), -1);
    MCHITTESTINFO small{};
    // Eight bytes hold cbSize and half of the point, with no room for the results, so the call
    // must answer -1 as it does for a null pointer.
    small.cbSize = 8;
    EXPECT_EQ(SendMessageA(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&small)), -1);
    SYSTEMTIME limits[2]{};
    EXPECT_EQ(SendMessageA(calendar, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(TimeText(limits[0]), "2026-12-10 00:00:00");
}

TEST_F(MonthCalendarTest, ASnapshotShowsTheMonthWithItsSelectedAndGreyedDays)
{
    // Starting on the 3rd puts 1 and 2 December outside the range while the 18th stays selected.
    // The picture's content is not compared; the check asks only that something was drawn.
    SYSTEMTIME range[2] = {Time(2026, 12, 3), Time(2027, 6, 30)};
    SendMessageA(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    SetFocus(calendar);
    KivTest::KeepPicture(host.Window(), "month-calendar.png");
    EXPECT_GT(KivTest::InkOf(calendar, GetSysColor(COLOR_WINDOW)), 0);
}

} // namespace
