// Not a Windows interface: the UI script, which drives windows as a user would. One command a
// line; "#" starts a comment; texts in double quotes with \", \\ and \n. Every command works on
// the active window: the topmost visible, enabled dialog owned by the script's window (a modal
// dialog), else the script's window itself. A target is a control id in decimal or a quoted text
// naming a button, radio button, check box or tab with that text ("&" ignored); the first visible
// window that matches, depth first in z-order, else the first hidden one.
//
//   click <target>                 a press and release at the centre of it
//   type <target> "<text>"         clicks it, selects all (Control+A) and types the text
//                                  (one WM_CHAR per character; "\n" is the Enter key)
//   key <name>                     Tab, Shift+Tab, Enter, Escape, Space, Up, Down, Left,
//                                  Right, Home, End, Delete, Backspace
//   select <target> "<item>"       clicks a list box's row (a property list's by its name), or
//                                  opens a combo box and clicks the row in its dropped list
//                                  (scrolled into view with the list's scroll arrows); the
//                                  item must then be selected
//   tab "<text>"                   clicks the tab with that text (of a tab control or the tab
//                                  strip), scrolled into view with the row's arrows
//   check <target> on|off          clicks a check box, or a date-time picker's "none" check
//                                  box, when its state differs, until it is as asked
//   date <target> YYYY-MM-DD       clicks a date-time picker's fields, goes to the first with
//   time <target> HH:MM:SS         Left and types the digits (fields in the order yyyy-MM-dd or
//                                  HH:mm:ss); the picker must then hold them
//   answer <button>                the answer to the next message box (OK, Cancel, Abort,
//                                  Retry, Ignore, Yes, No, "Try Again", Continue)
//   expect <target> "<text>"       the window text
//   expect-enabled <target> yes|no
//   expect-checked <target> yes|no a check box's or radio button's check, a picker's "none"
//                                  box, a tab's selection
//   expect-focus <target>          the focus is on it (or on a window inside it)
//   snapshot "<path.png>"          a picture of the active window (RenderWindowToPng)
//   dump                           the active window's tree (WindowDump.h)
//
// The script is an input source of the off-screen display (OffscreenDisplay.h): a message loop
// that finds its queue empty asks the display for input, and the script carries out its next
// command, or the next step of a command that needs several (the click that opens a dropped
// list, then the click on the row). So a command that opens a modal dialog leaves the following
// lines to run inside that dialog's loop. When the script ends, or fails, no more input comes:
// every open modal loop cancels its dialog as Escape would, and Run answers. The script's window
// is left open; closing it is the caller's.
//
// Message boxes and beeps go to the handlers that were installed before (a host prints them as
// they happen); without one they are printed on the script's output, "message box: <caption>
// [<icon>]" with the text's lines below (MessageBoxAsText) and "beep". A box takes the next
// answer of the script, else its default answer.
//
// A failure (a target that names nothing, an unknown command, a failed expectation, a refused
// click, an answer the box has no button for, an answer no box took) is written on the error
// stream as "<name>:<line>: <reason>"; the script then ends with exit code 1. 0 when every line
// was carried out.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/ui/MessageBeep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/script/ScriptCommands.h"

class CUiScriptRunner
{
public:
    // Takes the script's input source, message-box and beep handlers at once, so that a loop the
    // caller runs (DoModal of a dialog over window) is driven by the script too. window is the
    // script's top-level window, of the calling thread; the streams must outlive the runner.
    CUiScriptRunner(HWND window, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err);
    // Gives back the input source and the handlers it replaced.
    ~CUiScriptRunner();
    CUiScriptRunner(const CUiScriptRunner&) = delete;
    CUiScriptRunner& operator=(const CUiScriptRunner&) = delete;

    // Takes and dispatches messages of the calling thread, running the rest of the script, until
    // it has ended or failed; answers the exit code (0 every line carried out, 1 a failure).
    int Run();

private:
    bool NextInput();
    bool StartLine(const std::string& line);
    bool HasLinesLeft();
    void Fail(int line, const std::string& reason);
    void CheckAnswersUsed();
    int OnMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    void OnBeep(UINT type);

    HWND m_window;
    DWORD m_thread;
    std::istream& m_script;
    std::string m_name;
    std::ostream& m_out;
    std::ostream& m_err;
    int m_line = 0;
    bool m_ended = false; // every line was read
    bool m_failed = false;
    bool m_busy = false; // a command is being carried out
    bool m_offscreen = false;
    std::deque<UiScript::Step> m_steps; // what is left of the command being carried out
    struct Answer
    {
        int id;
        std::string name;
        int line;
    };
    std::deque<Answer> m_answers;
    COffscreenDisplay::InputSource m_previousSource;
    MessageBoxHandler m_previousBox;
    MessageBeepHandler m_previousBeep;
};

// Runs a whole script against the top-level window: CUiScriptRunner(...).Run().
int RunUiScript(HWND window, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err);
