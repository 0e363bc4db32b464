/*
 * Supplies the tools for tests on a real X display: one shared display, conversion from window to
 * screen positions, and helper programs that send input. Start records the process of each program
 * in g_started, and ReapStarted waits for them all and empties the list. LiveSteps performs
 * planned actions from a GLib timer while a modal call holds the test, and PumpUntil handles
 * messages for tests that keep control themselves.
 */
#include "LiveTestSupport.h"

// Before Xlib's macros (None, Bool) come in.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/ui/Dialog.h"

extern char** environ;

namespace KivTest {

namespace {

// Processes started and not yet waited for.
std::vector<pid_t> g_started;

void Start(const std::vector<std::string>& argv)
{
    // The X server first takes what this process asked of it (a dialog's window destroyed, say),
    // so that the program's input cannot reach a window the test has already seen go.
    gdk_display_sync(gdk_display_get_default());
    std::vector<char*> args;
    for (const std::string& each : argv)
        args.push_back(const_cast<char*>(each.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0)
        g_started.push_back(pid);
    else
        ADD_FAILURE() << "cannot start " << argv[0];
}

} // namespace

CGtkDisplay* LiveDisplay()
{
    // Opened once, on the first call. If that fails, the failure is reported then, and later calls
    // just return null.
    static std::unique_ptr<CGtkDisplay> display = [] {
        std::string error;
        std::unique_ptr<CGtkDisplay> opened = CGtkDisplay::Open(error);
        if (opened == nullptr)
            ADD_FAILURE() << error;
        return opened;
    }();
    return display.get();
}

unsigned long XWindowOf(HWND window)
{
    GtkWidget* gtkWindow = LiveDisplay()->GtkWindowOf(window);
    GdkWindow* gdkWindow = gtkWindow != nullptr ? gtk_widget_get_window(gtkWindow) : nullptr;
    // 0 stands for a window that has no realized GTK window.
    return gdkWindow != nullptr ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

POINT ScreenPixel(HWND window, POINT client)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    const double scale = LiveDisplay()->ScaleFactor();
    // A point at (45, 30) becomes (90, 60) at scale 2.
    return POINT{static_cast<LONG>(screen.x * scale), static_cast<LONG>(screen.y * scale)};
}

POINT CentreOnScreen(HWND window)
{
    RECT rect;
    GetClientRect(window, &rect);
    // A client rectangle starts at (0, 0), so half of right and bottom is the centre.
    return ScreenPixel(window, POINT{rect.right / 2, rect.bottom / 2});
}

void StartXdotool(const std::vector<std::string>& arguments)
{
    // xdotool reads its text in the locale's encoding; the tests run in C.
    std::vector<std::string> argv{"env", "LC_ALL=C.UTF-8", "xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Start(argv);
}

void StartXdotoolInTurn(const std::vector<std::vector<std::string>>& runs)
{
    std::string script;
    for (const std::vector<std::string>& run : runs) {
        // "&&" stops at the first run that fails, and the shell then ends with that run's status,
        // which ReapStarted sees.
        script += script.empty() ? "LC_ALL=C.UTF-8 xdotool" : " && LC_ALL=C.UTF-8 xdotool";
        for (const std::string& argument : run) {
            // Single quotes keep the shell from reading anything in the text; a quote inside
            // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
            std::string quoted = "'";
            for (char c : argument)
                quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            script += " " + quoted + "'";
        }
    }
    Start({"/bin/sh", "-c", script});
}

void StartWmClose(HWND window)
{
    Start({KIV_WM_CLOSE, std::to_string(XWindowOf(window))});
}

bool ReapStarted()
{
    // Goes on after a failure, so that no process is left unwaited for. With nothing started the
    // answer is true.
    bool all = true;
    for (pid_t pid : g_started) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            all = false;
    }
    g_started.clear();
    return all;
}

// The time limit is kept as a number of 20 ms ticks: 5000 ms make 250.
LiveSteps::LiveSteps(std::vector<Step> steps, int timeoutMs) : m_steps(std::move(steps)), m_left(timeoutMs / 20)
{
    m_source = g_timeout_add(20, reinterpret_cast<GSourceFunc>(&LiveSteps::Tick), this);
}

LiveSteps::~LiveSteps()
{
    // The timer holds a pointer to this object, so it must go first. After a timeout m_source is
    // 0, since GLib has removed the source already.
    if (m_source != 0)
        g_source_remove(m_source);
}

int LiveSteps::Tick(void* self)
{
    LiveSteps& steps = *static_cast<LiveSteps*>(self);
    // At most one step per tick, so the next condition is first asked 20 ms later, when the action
    // has had time to work.
    if (steps.m_next < steps.m_steps.size() && steps.m_steps[steps.m_next].ready()) {
        steps.m_steps[steps.m_next].action();
        ++steps.m_next;
    }
    // Counts on after the last step too, so a modal call that fails to end is still broken off.
    if (--steps.m_left > 0)
        return G_SOURCE_CONTINUE;
    steps.m_timedOut = true;
    steps.m_source = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next) {
        if (GTK_IS_DIALOG(each->data))
            gtk_dialog_response(GTK_DIALOG(each->data), GTK_RESPONSE_CANCEL);
    }
    g_list_free(windows);
    const HWND active = GetActiveWindow();
    // The -2 makes the modal call return a value no button has. A window that EndDialog does not
    // accept is asked to close instead.
    if (active != nullptr && !EndDialog(active, -2))
        PostMessageA(active, WM_CLOSE, 0, 0);
    return G_SOURCE_REMOVE;
}

bool IsShownLive(HWND window)
{
    GtkWidget* gtkWindow = LiveDisplay()->GtkWindowOf(window);
    if (gtkWindow == nullptr || !gtk_widget_get_mapped(gtkWindow))
        return false;
    // Placed where the window system has it (GTK reported where X put it).
    GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtkWindow));
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(area), &x, &y);
    RECT rect;
    GetWindowRect(window, &rect);
    return x == rect.left && y == rect.top;
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        // Empties the queue first, so the condition sees the effect of all the messages waiting.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (condition())
            return true;
        LiveDisplay()->WaitForInput();
    }
    // Asked once more after the deadline, so a condition met during the last wait still counts.
    return condition();
}

} // namespace KivTest
