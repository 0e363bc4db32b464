/*
 * Implements a window class whose procedure writes each message to a per-thread record before a
 * test's own answer or DefWindowProcA deals with it. MakeWindow hands name and answer to the
 * procedure through a thread-local pointer, and the first message of the new window moves them
 * into a map shared by all threads. That entry lives until WM_NCDESTROY and is what NameOf reads.
 * The rest scripts input for the off-screen display, drains the message queue and measures
 * windows.
 */
#include "WindowTestSupport.h"

#include <map>
#include <mutex>

#include "platform/ui/Dialog.h"

namespace KivTest {

namespace {

struct Registered
{
    std::string name;
    Answer answer;
};

// Guards g_windows, which windows of several threads share.
std::mutex g_mutex;
std::map<HWND, Registered> g_windows;
// Points to a local of MakeWindow while CreateWindowExA runs and is null otherwise. Being per
// thread, it cannot be picked up by a window another thread is making.
thread_local Registered* t_creating = nullptr;

// Looks up the window's entry under the lock but works on a copy of it afterwards. The answer may
// send messages or make windows, which enters this procedure again, and std::mutex must not be
// locked twice by one thread.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Registered registered;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto found = g_windows.find(window);
        // Whatever message comes first registers the window, since some can arrive before
        // WM_NCCREATE.
        if (found == g_windows.end() && t_creating != nullptr) {
            found = g_windows.emplace(window, *t_creating).first;
        } else if (found == g_windows.end() && message == WM_NCCREATE) {
            // Made by someone else (a dialog template): named by its text.
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            const char* text = create == nullptr || create->lpszName == nullptr ? "" : create->lpszName;
            found = g_windows.emplace(window, Registered{text, nullptr}).first;
        }
        if (found != g_windows.end())
            registered = found->second;
    }
    // Recorded before the answer runs, so messages that the answer causes come later in the
    // record. A window without an entry is recorded under an empty name.
    MessageRecord::Current().Add(Received{registered.name, message, wParam, lParam});
    LRESULT answer = 0;
    const bool answered = registered.answer && registered.answer(window, message, wParam, lParam, answer);
    // WM_NCDESTROY is the last message of a window. Dropping the entry here keeps a later window
    // with the same handle value from inheriting the old name and answer.
    if (message == WM_NCDESTROY) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_windows.erase(window);
    }
    return answered ? answer : DefWindowProcA(window, message, wParam, lParam);
}

void RegisterOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSA wc{};
        // A global class is found whatever instance handle is given; MakeWindow passes null.
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = RecordingProc;
        wc.cbWndExtra = 2 * sizeof(LONG_PTR);
        wc.lpszClassName = "KivTestWindow";
        RegisterClassA(&wc);
    });
}

struct MessageNameEntry
{
    UINT message;
    const char* name;
};

// clang-format off
constexpr MessageNameEntry kMessageNames[] = {
    {WM_CREATE, "WM_CREATE"},           {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},               {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},       {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},     {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},         {WM_GETTEXT, "WM_GETTEXT"},
    {WM_PAINT, "WM_PAINT"},             {WM_CLOSE, "WM_CLOSE"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},   {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETFONT, "WM_SETFONT"},         {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_NOTIFY, "WM_NOTIFY"},
    {WM_STYLECHANGING, "WM_STYLECHANGING"}, {WM_STYLECHANGED, "WM_STYLECHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},       {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},   {WM_NCPAINT, "WM_NCPAINT"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},   {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},         {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},               {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},         {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_CANCELMODE, "WM_CANCELMODE"},   {WM_NCHITTEST, "WM_NCHITTEST"},
};
// clang-format on

} // namespace

MessageRecord& MessageRecord::Current()
{
    // One record per thread, living as long as the thread. Tests run on the same thread therefore
    // share it.
    thread_local MessageRecord record;
    return record;
}

std::vector<std::string> MessageRecord::Of(const std::vector<UINT>& messages) const
{
    std::vector<std::string> lines;
    for (const Received& each : m_received) {
        for (UINT wanted : messages) {
            if (each.message == wanted) {
                lines.push_back(each.window + ":" + MessageName(each.message));
                // A message listed twice in the request still gives one line per recorded message.
                break;
            }
        }
    }
    return lines;
}

HWND MakeWindow(const std::string& name, DWORD style, HWND parent, int id, RECT rect, Answer answer, DWORD exStyle)
{
    RegisterOnce();
    Registered registered{name, std::move(answer)};
    t_creating = &registered;
    // The rectangle's corners become position and size, and the id travels in the menu parameter,
    // where child windows carry it.
    HWND window = CreateWindowExA(exStyle, "KivTestWindow", name.c_str(), style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // The local it points to ends with this call.
    t_creating = nullptr;
    return window;
}

std::string NameOf(HWND window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_windows.find(window);
    return found == g_windows.end() ? std::string() : found->second.name;
}

std::string MessageName(UINT message)
{
    for (const MessageNameEntry& each : kMessageNames) {
        if (each.message == message)
            return each.name;
    }
    // A message outside the table, such as 275, comes back as \"275\".
    return std::to_string(message);
}

ScriptedInput::ScriptedInput(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
{
    m_previous = DefaultOffscreenDisplay().SetInputSource([this] {
        if (m_next >= m_steps.size())
            return false;
        // The index moves on before the step runs, so a step that itself waits for input gets the
        // next step and not itself again.
        m_steps[m_next++]();
        return true;
    });
}

ScriptedInput::~ScriptedInput()
{
    // The installed function holds a pointer to this object and must go with it. Nested objects
    // have to end in reverse order for the right source to return.
    DefaultOffscreenDisplay().SetInputSource(m_previous);
}

void PumpMessages()
{
    MSG msg;
    // Messages posted by a handler are picked up too: the loop ends only when the queue is empty.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

RECT PlaceOf(HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    // A RECT is laid out as two points, so both corners are converted in one call; the null source
    // window stands for the screen.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE SizeOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace KivTest
