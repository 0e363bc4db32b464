/*
 * Turns what common controls send their parent into short strings, and finds points on a month
 * calendar by probing it. The handler from Recorder passes a WM_NOTIFY through Describe, which
 * starts with the code's name and the control's id and adds detail for some codes, and it words
 * scroll messages with ScrollName. The strings gather in m_notes in order of arrival until Clear
 * empties it. TimeText formats the times in the notes, and Time builds values to set or compare.
 */
#include "CommonControlsTestSupport.h"

#include <cstdio>

#include "platform/ui/ScrollBar.h"

namespace KivTest {

namespace {

std::string CodeName(UINT code)
{
    struct Name
    {
        UINT code;
        const char* name;
    };
    // clang-format off
    static const Name names[] = {
        {TCN_SELCHANGE, "TCN_SELCHANGE"},           {TCN_SELCHANGING, "TCN_SELCHANGING"},
        {DTN_DATETIMECHANGE, "DTN_DATETIMECHANGE"}, {DTN_DROPDOWN, "DTN_DROPDOWN"},
        {DTN_CLOSEUP, "DTN_CLOSEUP"},               {UDN_DELTAPOS, "UDN_DELTAPOS"},
        {MCN_SELECT, "MCN_SELECT"},                 {MCN_SELCHANGE, "MCN_SELCHANGE"},
    };
    // clang-format on
    for (const Name& each : names) {
        if (each.code == code)
            return each.name;
    }
    // Notification codes are negative numbers held in a UINT, so the cast keeps an unlisted one
    // readable: 0U-551 prints as -551, not 4294966745.
    return std::to_string(static_cast<int>(code));
}

std::string Describe(const NMHDR& header)
{
    std::string text = CodeName(header.code) + " " + std::to_string(header.idFrom);
    if (header.code == DTN_DATETIMECHANGE) {
        // NMHDR is the first member of the larger structures, and the code tells which one was
        // sent, so each cast is valid only under its own code check.
        const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
        text += change.dwFlags == GDT_NONE ? " none" : " " + TimeText(change.st);
    } else if (header.code == UDN_DELTAPOS) {
        const auto& step = reinterpret_cast<const NMUPDOWN&>(header);
        // to_string writes a minus but no plus, so the plus is added here: a step of 1 from 5
        // gives "5 +1", a step of -1 gives "5 -1".
        text += " " + std::to_string(step.iPos) + (step.iDelta >= 0 ? " +" : " ") + std::to_string(step.iDelta);
    } else if (header.code == MCN_SELECT || header.code == MCN_SELCHANGE) {
        text += " " + TimeText(reinterpret_cast<const NMSELCHANGE&>(header).stSelStart).substr(0, 10);
    }
    return text;
}

std::string ScrollName(WORD code)
{
    switch (code) {
    case SB_THUMBPOSITION:
        return "SB_THUMBPOSITION";
    case SB_ENDSCROLL:
        return "SB_ENDSCROLL";
    default:
        return std::to_string(code);
    }
}

} // namespace

std::string TimeText(const SYSTEMTIME& time)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond);
    return text;
}

SYSTEMTIME Time(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

POINT CalendarPoint(HWND calendar, UINT hit, const SYSTEMTIME* day)
{
    RECT client;
    GetClientRect(calendar, &client);
    // Probes every second pixel, row by row from the top left, so the result lies on the upper
    // edge of the part found, and a part one pixel wide or high can be missed.
    for (int y = 0; y < client.bottom; y += 2) {
        for (int x = 0; x < client.right; x += 2) {
            MCHITTESTINFO info{};
            info.cbSize = sizeof info;
            info.pt = POINT{x, y};
            if (static_cast<UINT>(SendMessageA(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info))) != hit)
                continue;
            if (day == nullptr ||
                (info.st.wYear == day->wYear && info.st.wMonth == day->wMonth && info.st.wDay == day->wDay))
                return info.pt;
        }
    }
    return POINT{-1, -1};
}

Answer NotificationLog::Recorder()
{
    return [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == WM_NOTIFY) {
            // The note is taken before the answer is asked for, so a vetoed notification is logged
            // too.
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            m_notes.push_back(Describe(header));
            result = answer ? answer(header) : 0;
            return true;
        }
        if (message == WM_VSCROLL || message == WM_HSCROLL) {
            // The position is the signed high word: 0xFFFF is written as -1, not 65535.
            m_notes.push_back(std::string(message == WM_VSCROLL ? "WM_VSCROLL " : "WM_HSCROLL ") +
                              ScrollName(LOWORD(wParam)) + " " + std::to_string(static_cast<SHORT>(HIWORD(wParam))));
            result = 0;
            return true;
        }
        return false;
    };
}

} // namespace KivTest
