// Test helpers for the common controls: a log of the notifications and scroll messages they send
// their parent, as short texts, to give a ControlHost as its answer; times to set and read; and
// where the parts of a month calendar are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../WindowTestSupport.h"
#include "platform/ui/CommCtrl.h"
#include "platform/win32/SystemTime.h"

namespace KivTest {

// "yyyy-MM-dd HH:mm:ss" of the fields.
std::string TimeText(const SYSTEMTIME& time);
// A SYSTEMTIME of the fields (day of week and milliseconds 0).
SYSTEMTIME Time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A point of the month calendar's client area where MCM_HITTEST answers hit (and, for a day,
// that day); {-1, -1} when there is none.
POINT CalendarPoint(HWND calendar, UINT hit, const SYSTEMTIME* day = nullptr);

class NotificationLog
{
public:
    // The answer of the parent window: it writes down WM_NOTIFY, WM_VSCROLL and WM_HSCROLL as
    // "TCN_SELCHANGING 7" (the code and the control's id), "TCN_SELCHANGE 7",
    // "DTN_DATETIMECHANGE 7 2026-12-18 14:05:30", "DTN_DATETIMECHANGE 7 none", "DTN_DROPDOWN 7",
    // "DTN_CLOSEUP 7", "UDN_DELTAPOS 7 5 +1" (the position and the step), "MCN_SELECT 7 2026-12-18",
    // "WM_VSCROLL SB_THUMBPOSITION 6", "WM_VSCROLL SB_ENDSCROLL 6" (the position).
    Answer Recorder();
    const std::vector<std::string>& Notes() const { return m_notes; }
    void Clear() { m_notes.clear(); }
    // What WM_NOTIFY answers (0 when empty): vetoes.
    std::function<LRESULT(const NMHDR&)> answer;

private:
    std::vector<std::string> m_notes;
};

} // namespace KivTest
