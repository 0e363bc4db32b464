/*
 * Hosts controls in a popup window, feeds them injected mouse and keyboard input, and reads back
 * their commands, text, selection and pixels. The input helpers end by pumping the queue, so the
 * effects of posted messages are in place when they return. Commands are picked out of the shared
 * MessageRecord, which the host clears once it is set up. Pump routes messages through the dialog
 * set for the current thread, if there is one.
 */
#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/EditControl.h"
#include "support/TestOutput.h"

namespace KivTest {

namespace {

thread_local HWND t_dialog = nullptr;

// Converts through screen coordinates to an offset from the root's window rectangle, not its
// client area: with the root at 100,100 and the control's client origin at 110,110, the point 5,5
// becomes 15,15.
POINT InRoot(HWND control, POINT point)
{
    HWND root = GetAncestor(control, GA_ROOT);
    ClientToScreen(control, &point);
    RECT rect;
    GetWindowRect(root, &rect);
    return POINT{point.x - rect.left, point.y - rect.top};
}

} // namespace

ControlHost::ControlHost(RECT rect, Answer answer)
{
    m_window = MakeWindow("host", WS_POPUP | WS_VISIBLE, nullptr, 0, rect, std::move(answer));
    SetActiveWindow(m_window);
    // Creation and activation messages are drained before the record is cleared, so they don't
    // turn up in a test's first look at it.
    Pump();
    MessageRecord::Current().Clear();
}

ControlHost::~ControlHost()
{
    DestroyWindow(m_window);
}

HWND ControlHost::Make(LPCSTR className, LPCSTR text, DWORD style, RECT rect, int id, DWORD exStyle) const
{
    // For a child window the menu argument carries the control's id, which comes back in the low
    // word of WM_COMMAND.
    HWND control = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, m_window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (control != nullptr)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

std::vector<Command> ControlHost::TakeCommands() const
{
    std::vector<Command> commands;
    for (const Received& each : MessageRecord::Current().All()) {
        // A control's WM_COMMAND has its window in lParam, while menus and accelerators send 0. A
        // wParam of 0x03000064 splits into id 100 and code 768.
        if (each.window == "host" && each.message == WM_COMMAND && each.lParam != 0)
            commands.push_back(Command{LOWORD(each.wParam), HIWORD(each.wParam)});
    }
    // This empties the whole record, not only the commands, so other messages must be looked at
    // before this call.
    MessageRecord::Current().Clear();
    return commands;
}

void PumpThroughDialog(HWND dialog)
{
    t_dialog = dialog;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the dialog has processed must not be dispatched again, or it would be handled
        // twice.
        if (t_dialog != nullptr && IsDialogMessageA(t_dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Type(const char* text)
{
    InjectText(text);
    Pump();
}

void Key(int virtualKey, bool shift, bool control, bool alt)
{
    // The modifiers go down before the key and come up after it in reverse order, so they are held
    // for the whole keystroke.
    if (shift)
        InjectKey(VK_SHIFT, TRUE);
    if (control)
        InjectKey(VK_CONTROL, TRUE);
    if (alt)
        InjectKey(VK_MENU, TRUE);
    InjectKey(virtualKey, TRUE);
    InjectKey(virtualKey, FALSE);
    if (alt)
        InjectKey(VK_MENU, FALSE);
    if (control)
        InjectKey(VK_CONTROL, FALSE);
    if (shift)
        InjectKey(VK_SHIFT, FALSE);
    Pump();
}

void ClickAt(HWND control, POINT point)
{
    HWND root = GetAncestor(control, GA_ROOT);
    const POINT at = InRoot(control, point);
    InjectMouseButton(root, at, VK_LBUTTON, TRUE);
    InjectMouseButton(root, at, VK_LBUTTON, FALSE);
    Pump();
}

void DragAt(HWND control, POINT from, POINT to)
{
    HWND root = GetAncestor(control, GA_ROOT);
    InjectMouseButton(root, InRoot(control, from), VK_LBUTTON, TRUE);
    // The press is handled before the move is injected, so the control is already tracking from
    // the start point if it does so at all.
    Pump();
    InjectMouseMove(root, InRoot(control, to));
    InjectMouseButton(root, InRoot(control, to), VK_LBUTTON, FALSE);
    Pump();
}

std::string TextOf(HWND window)
{
    // The extra character is room for the terminator, which the count from WM_GETTEXT leaves out:
    // "abc" needs 4, and the resize trims it back to 3.
    std::string text(static_cast<size_t>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(
        static_cast<size_t>(SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::pair<int, int> SelectionOf(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    // The positions are taken through the pointers because the message's return value has only 16
    // bits for each.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void ExpectAnswers(HWND control, std::initializer_list<MessageAnswer> cases)
{
    for (const MessageAnswer& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SendMessageA(control, each.message, each.wParam, each.lParam), each.answer);
    }
}

bool KeepPicture(HWND window, const std::string& name)
{
    const std::string path = TestOutputPath(name);
    return !path.empty() && RenderWindowToPng(window, path.c_str());
}

// Counts the pixels in the window's rectangle that differ from colour, so pass the background to
// measure what is drawn on it. Without a surface the result is 0, the same as for a window wholly
// of that colour.
int InkOf(HWND window, COLORREF colour)
{
    HWND root = GetAncestor(window, GA_ROOT);
    // Pending painting has to reach the surface, and cairo has to flush it, before the pixels are
    // read directly.
    UpdateWindow(root);
    cairo_surface_t* surface = DefaultOffscreenDisplay().Surface(root);
    if (surface == nullptr)
        return 0;
    cairo_surface_flush(surface);
    RECT rect;
    GetWindowRect(window, &rect);
    RECT rootRect;
    GetWindowRect(root, &rootRect);
    // The surface starts at the root's top left corner, so the screen rectangle is shifted to
    // match it; the loops below clamp it to the surface to stay inside the pixel data.
    OffsetRect(&rect, -rootRect.left, -rootRect.top);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // COLORREF keeps red in the low byte, the surface's pixels keep blue there: RGB(20, 180, 40)
    // is 0x28B414 as a COLORREF and 0x14B428 here. The comparison masks off the top byte, which
    // holds no colour.
    const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int ink = 0;
    for (int y = std::max<int>(0, rect.top); y < std::min<int>(height, rect.bottom); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = std::max<int>(0, rect.left); x < std::min<int>(width, rect.right); ++x) {
            if ((row[x] & 0xFFFFFF) != wanted)
                ++ink;
        }
    }
    return ink;
}

} // namespace KivTest
