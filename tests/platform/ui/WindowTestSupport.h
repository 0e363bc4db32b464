// Test helpers for the window system: a window class that records the messages its windows get
// and lets a test answer some of them, an input source for the off-screen display, and where
// windows are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/MessageLoop.h"
#include "platform/ui/OffscreenDisplay.h"

namespace KivTest {

// One message a recording window got: who (the name it was made with) and what.
struct Received
{
    std::string window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What a recording window answers for a message it is given: an answer, or nothing to let
// DefWindowProcA answer.
typedef std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> Answer;

// The messages recorded since the last Clear, in the order they came, on the calling thread.
class MessageRecord
{
public:
    static MessageRecord& Current();
    void Clear() { m_received.clear(); }
    void Add(const Received& received) { m_received.push_back(received); }
    const std::vector<Received>& All() const { return m_received; }
    // "name:message" for each recorded message that is one of those listed, in order.
    std::vector<std::string> Of(const std::vector<UINT>& messages) const;

private:
    std::vector<Received> m_received;
};

// A window of the recording class "KivTestWindow". answer (may be empty) sees every message
// first. Top-level windows get WS_OVERLAPPED unless style says otherwise.
HWND MakeWindow(const std::string& name, DWORD style, HWND parent, int id = 0, RECT rect = RECT{0, 0, 100, 80},
                Answer answer = nullptr, DWORD exStyle = 0);
// The name a recording window was made with ("" for any other window).
std::string NameOf(HWND window);
// The short name of a message ("WM_CREATE"), or its number.
std::string MessageName(UINT message);

// Installs an input source on the default off-screen display for the life of the object: each
// step is called when a loop waits for input; when they are used up, no input can come.
class ScriptedInput
{
public:
    explicit ScriptedInput(std::vector<std::function<void()>> steps);
    ~ScriptedInput();
    size_t StepsTaken() const { return m_next; }

private:
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    COffscreenDisplay::InputSource m_previous;
};

// Dispatches every message waiting in the calling thread's queue (and paints what is pending).
void PumpMessages();

// "left,top,right,bottom", so that a failed comparison shows the values.
std::string RectText(const RECT& rect);
// A child's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND child);
// A window's size, its frame included.
SIZE SizeOf(HWND window);
// The middle of a rectangle (rounded towards its top left).
POINT Centre(const RECT& rect);

} // namespace KivTest
