// Test helpers for the controls: a top-level window that holds them and notes what they tell it,
// and user input as a person would give it (typed text, keys with modifiers, clicks at a point of
// a control), each followed by taking and dispatching the messages it caused, and tables of
// messages with the answers a control must give.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../WindowTestSupport.h"

namespace KivTest {

// A notification a control sent its parent in WM_COMMAND: the control's id and the code.
struct Command
{
    int id;
    WORD code;
    bool operator==(const Command& other) const { return id == other.id && code == other.code; }
};

// A visible, active popup window at rect on the screen, holding controls. answer (may be empty)
// sees its messages first, as MakeWindow's does.
class ControlHost
{
public:
    explicit ControlHost(RECT rect = RECT{0, 0, 400, 300}, Answer answer = nullptr);
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    HWND Window() const { return m_window; }
    // A child control of the class (WS_CHILD | WS_VISIBLE added), with the dialog font.
    HWND Make(LPCSTR className, LPCSTR text, DWORD style, RECT rect, int id, DWORD exStyle = 0) const;
    // The WM_COMMAND notifications the host got since the last call (or since it was made).
    std::vector<Command> TakeCommands() const;

private:
    HWND m_window = nullptr;
};

// Types UTF-8 text into the focused control, one character at a time.
void Type(const char* text);
// Presses and releases a key with the modifiers held.
void Key(int virtualKey, bool shift = false, bool control = false, bool alt = false);
// Presses and releases the left button at a point of a control's client area (a quick second
// call at the same point is a double click).
void ClickAt(HWND control, POINT point);
// Presses at one point of a control's client area, moves to another and releases there.
void DragAt(HWND control, POINT from, POINT to);

// From now on the helpers dispatch through IsDialogMessageA of the dialog, as a dialog's loop
// does (null: plainly, the default).
void PumpThroughDialog(HWND dialog);
// Dispatches the waiting messages in the chosen way.
void Pump();

// The control's text (WM_GETTEXT) and an edit's selection (EM_GETSEL) as start, end.
std::string TextOf(HWND window);
std::pair<int, int> SelectionOf(HWND edit);

// A message sent to a control and what it must answer.
struct MessageAnswer
{
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
};
// Sends each message to the control in turn and checks its answer.
void ExpectAnswers(HWND control, std::initializer_list<MessageAnswer> cases);

// Writes a picture of the window to name in the test output folder; false when it could not.
bool KeepPicture(HWND window, const std::string& name);
// The pixels of the window's part of its picture that differ from colour.
int InkOf(HWND window, COLORREF colour);

} // namespace KivTest
