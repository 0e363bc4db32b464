/*
 * Feeds a script to a window one step at a time, from inside whatever message loop is running.
 * When a loop on the off-screen display runs out of messages, the display calls NextInput, which
 * carries out one pending step or reads lines until one yields a step. Control then returns to
 * that loop, which dispatches what the step caused before asking again. Message boxes and beeps
 * come in through handlers that the constructor installs and the destructor puts back. The first
 * failure stops all further input and decides the exit code.
 */
#include "platform/ui/script/UiScript.h"

#include <cstdio>
#include <istream>
#include <ostream>

#include "platform/ui/Dialog.h"
#include "platform/ui/script/ScriptTargets.h"

using namespace UiScript;

CUiScriptRunner::CUiScriptRunner(HWND window, std::istream& script, const std::string& name, std::ostream& out,
                                 std::ostream& err)
    : m_window(window), m_thread(GetCurrentThreadId()), m_script(script), m_name(name), m_out(out), m_err(err)
{
    m_offscreen = &CurrentDisplay() == &DefaultOffscreenDisplay();
    // The three handlers hold this, so the runner must stay at its address until the destructor
    // has removed them. They are replaced before the checks below, so the destructor has something
    // to restore even after a failed check.
    m_previousSource = DefaultOffscreenDisplay().SetInputSource([this] { return NextInput(); });
    m_previousBox = SetMessageBoxHandler([this](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
        return OnMessageBox(owner, text, caption, type);
    });
    m_previousBeep = SetMessageBeepHandler([this](UINT type) { OnBeep(type); });
    if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != m_thread ||
        GetAncestor(window, GA_ROOT) != window)
        Fail(0, "the script's window is not a top-level window of this thread");
    else if (!m_offscreen)
        Fail(0, "the script runs on the off-screen display only");
}

// Puts back what was found at construction, so runners that overlap must be destroyed in reverse
// order.
CUiScriptRunner::~CUiScriptRunner()
{
    DefaultOffscreenDisplay().SetInputSource(m_previousSource);
    SetMessageBoxHandler(m_previousBox);
    SetMessageBeepHandler(m_previousBeep);
}

int CUiScriptRunner::Run()
{
    bool quit = false;
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Posted again because PeekMessageA has removed it, and a loop outside this one
                // has to see the quit as well.
                PostQuitMessage(static_cast<int>(msg.wParam));
                quit = true;
                break;
            }
            HWND active = ActiveScriptWindow(m_window);
            if (active == nullptr || !IsDialogMessageA(active, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        // Tested only once the queue is empty, so the messages caused by the last step are still
        // dispatched before the loop ends.
        if (m_failed || m_ended || !CurrentDisplay().WaitForInput())
            break;
    }
    // HasLinesLeft runs before m_line is read, so the message names the first line not carried
    // out, or the current command's line when steps of it remain.
    if (quit && !m_failed && (!m_steps.empty() || HasLinesLeft()))
        Fail(m_line, "the message loop was asked to quit");
    CheckAnswersUsed();
    return m_failed ? 1 : 0;
}

// Consumes the lines it looks at, so it is for use only when the script will not go on. Blank and
// comment lines do not count; a line that cannot be split does.
bool CUiScriptRunner::HasLinesLeft()
{
    std::string line;
    while (!m_ended && std::getline(m_script, line)) {
        ++m_line;
        std::vector<Word> words;
        std::string reason;
        if (!SplitLine(line, words, reason) || !words.empty())
            return true;
    }
    m_ended = true;
    return false;
}

bool CUiScriptRunner::NextInput()
{
    // m_busy turns away a request that comes while a step or line is still at work, for example
    // from a loop run inside it, so that commands do not overlap.
    if (m_failed || m_busy || GetCurrentThreadId() != m_thread)
        return false;
    m_busy = true;
    bool more = true;
    for (;;) {
        if (!m_steps.empty()) {
            std::string reason;
            const StepResult result = m_steps.front()(reason);
            if (result == StepResult::Failed) {
                Fail(m_line, reason);
                more = false;
            } else if (result == StepResult::Done) {
                m_steps.pop_front();
            }
            // One step for each request, whatever its result. A step that is neither done nor
            // failed stays at the front and runs again next time.
            break;
        }
        std::string line;
        if (m_ended || !std::getline(m_script, line)) {
            m_ended = true;
            more = false;
            break;
        }
        ++m_line;
        if (!StartLine(line)) {
            more = false;
            break;
        }
    }
    m_busy = false;
    return more;
}

bool CUiScriptRunner::StartLine(const std::string& line)
{
    std::vector<Word> words;
    std::string reason;
    if (!SplitLine(line, words, reason)) {
        Fail(m_line, reason);
        return false;
    }
    if (words.empty())
        return true;
    const int number = m_line;
    // The active window is looked up anew for each line, so a line after the one that opened a
    // dialog works in that dialog. The line number is copied because m_line will have moved on by
    // the time a box takes the answer.
    CommandContext context{ActiveScriptWindow(m_window), m_out, [this, number](int id, const std::string& name) {
                               m_answers.push_back(Answer{id, name, number});
                           }};
    std::vector<Step> steps;
    if (!BuildCommand(words, context, steps, reason)) {
        Fail(m_line, reason);
        return false;
    }
    m_steps.assign(steps.begin(), steps.end());
    return true;
}

// Later failures are dropped, so the error stream gets one line for the run, such as "name:12:
// reason".
void CUiScriptRunner::Fail(int line, const std::string& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_steps.clear();
    m_err << m_name << ':' << line << ": " << reason << std::endl;
}

void CUiScriptRunner::CheckAnswersUsed()
{
    // Checked after the loop has ended, since a box may come long after its answer line. The
    // oldest unused answer is the one reported.
    if (!m_answers.empty() && !m_failed)
        Fail(m_answers.front().line, "no message box came for the answer " + m_answers.front().name);
    m_answers.clear();
}

int CUiScriptRunner::OnMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const bool ours = GetCurrentThreadId() == m_thread;
    int answer;
    // The earlier handler is called even when the script has an answer, so the host still shows
    // the box; its own answer is then replaced.
    if (m_previousBox) {
        answer = m_previousBox(owner, text, caption, type);
    } else {
        if (ours)
            m_out << MessageBoxAsText(text, caption, type) << std::flush;
        else
            std::fputs(MessageBoxAsText(text, caption, type).c_str(), stdout);
        answer = MessageBoxDefaultAnswer(type);
    }
    // Boxes of other threads leave the queue alone, so they cannot use up an answer meant for the
    // script's thread.
    if (!ours || m_answers.empty())
        return answer;
    const Answer scripted = m_answers.front();
    m_answers.pop_front();
    if (MessageBoxHasButton(type, scripted.id))
        return scripted.id;
    Fail(scripted.line, "the message box has no button " + scripted.name);
    return answer;
}

void CUiScriptRunner::OnBeep(UINT type)
{
    if (m_previousBeep)
        m_previousBeep(type);
    else if (GetCurrentThreadId() == m_thread)
        m_out << "beep" << std::endl;
    else
        std::fputs("beep\n", stdout);
}

// The runner lives only for this call, so the earlier handlers are back in place when it returns,
// after a failure too.
int RunUiScript(HWND window, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err)
{
    CUiScriptRunner runner(window, script, name, out, err);
    return runner.Run();
}
