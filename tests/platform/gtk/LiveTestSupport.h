// Test helpers for the live display on a virtual X server (with-xvfb.sh): the display opened once
// for the program, real X input by xdotool started beside the test, and screen positions of
// windows as X sees them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gtk/GtkDisplay.h"

namespace KivTest {

// The live display of the program, opened on first use (a test fails when it cannot be).
CGtkDisplay* LiveDisplay();

// The X window of a top-level window shown on the live display (0 when it has none).
unsigned long XWindowOf(HWND window);
// The screen point, in X's pixels, of a point in a window's client area.
POINT ScreenPixel(HWND window, POINT client);
// The centre of a window (a control) in X's pixels.
POINT CentreOnScreen(HWND window);

// Runs xdotool with the arguments, beside the test (never waited for here; Reap waits).
void StartXdotool(const std::vector<std::string>& arguments);
// Runs xdotool once for each list of arguments, one after the other (a "type" takes every
// argument after it, so typing is a run of its own).
void StartXdotoolInTurn(const std::vector<std::vector<std::string>>& runs);
// Runs the program that closes a window as a window manager would (WM_DELETE_WINDOW).
void StartWmClose(HWND window);
// Waits for the programs started by StartXdotool and StartWmClose; false when one failed.
bool ReapStarted();

// While a loop runs on the live display, calls each step once its condition holds, in turn,
// checking every 20 ms from GTK's main loop; after timeoutMs it cancels GTK's dialogs and ends
// the active dialog with -2 (or closes the active window) so that a test never hangs. Steps only read windows and start
// programs: they run inside GTK's event dispatch.
class LiveSteps
{
public:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> action;
    };
    explicit LiveSteps(std::vector<Step> steps, int timeoutMs = 10000);
    ~LiveSteps();
    bool TimedOut() const { return m_timedOut; }
    size_t Taken() const { return m_next; }

private:
    static int Tick(void* self);
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_left;
    bool m_timedOut = false;
    unsigned m_source = 0;
};

// Whether the window is shown on the live display and its surface was drawn on the screen.
bool IsShownLive(HWND window);

// Runs the calling thread's messages and the live display until the condition holds; false at
// the time limit.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

} // namespace KivTest
