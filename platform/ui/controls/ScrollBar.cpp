/*
 * Lets the user resize a top-level window by dragging a size box inside it, and paints that box
 * or, for the other styles, a bare track. A left press makes BeginDrag note the top-level window,
 * its size and the mouse's screen point; Track works out each new size from these while the button
 * is down. The drag is over when WM_CAPTURECHANGED arrives, whether the button was released or
 * another window took the capture. The state lives from WM_NCCREATE to WM_NCDESTROY.
 */
#include "platform/ui/DrawContext.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/ScrollBarControl.h"

namespace {

// A drag of the size box: the top-level window being resized, where the drag began and the
// window's size then.
struct ScrollBarState
{
    bool dragging = false;
    HWND root = nullptr;
    POINT start{};
    SIZE size{};
};

constexpr auto StateOf = &ControlStateOf<ScrollBarState>;

bool IsSizeBox(DWORD style)
{
    return (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

// The screen point of the message being handled (as posted, so a window that moved since does
// not shift it).
POINT MessagePoint()
{
    // The macros keep the sign, so points on a screen left of or above the main one come out
    // negative as they should.
    const DWORD pos = GetMessagePos();
    return POINT{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
}

void PlaceSizeBox(HWND window, const CREATESTRUCTA& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    if (!IsSizeBox(style))
        return;
    const int size = Theme::GripperSize;
    // Bottom right wins if both alignments are set. A box created at 100, 50 with a size of 200 by
    // 100 gets its far corner at 300, 150. With neither style the box stays as created.
    if ((style & SBS_SIZEBOXBOTTOMRIGHTALIGN) != 0)
        MoveWindow(window, create.x + create.cx - size, create.y + create.cy - size, size, size, FALSE);
    else if ((style & SBS_SIZEBOXTOPLEFTALIGN) != 0)
        MoveWindow(window, create.x, create.y, size, size, FALSE);
}

void BeginDrag(HWND window, ScrollBarState& state)
{
    HWND root = GetAncestor(window, GA_ROOT);
    // A box that is itself the top-level window has nothing to resize.
    if (!IsSizeBox(StyleOf(window)) || root == nullptr || root == window ||
        (GetWindowLongPtrA(root, GWL_STYLE) & WS_THICKFRAME) == 0)
        return;
    RECT rect;
    GetWindowRect(root, &rect);
    state.root = root;
    state.start = MessagePoint();
    state.size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    SetCapture(window);
    // Set after SetCapture, so a WM_CAPTURECHANGED sent during that call cannot end the new drag.
    state.dragging = true;
}

// Measures from the start of the drag, not from the last move, so steps held back by size limits
// do not add up. A window of 400 by 300 dragged from 500, 400 to 530, 390 becomes 430 by 290.
void Track(const ScrollBarState& state)
{
    const POINT now = MessagePoint();
    SetWindowPos(state.root, nullptr, 0, 0, state.size.cx + now.x - state.start.x,
                 state.size.cy + now.y - state.start.y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Paint(HWND window)
{
    const CPaintScope paint(window);
    if (CDrawContext* context = paint.Context()) {
        RECT client;
        GetClientRect(window, &client);
        const DWORD style = StyleOf(window);
        context->FillRect(client, GetSysColor(IsSizeBox(style) ? COLOR_BTNFACE : COLOR_SCROLLBAR));
        if ((style & SBS_SIZEGRIP) != 0)
            context->DrawGlyph(Glyph::SizeGripper, client, GetSysColor(COLOR_BTNSHADOW));
    }
}

LRESULT CALLBACK ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        AttachControlState(window, new ScrollBarState);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ScrollBarState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
        if (lParam != 0)
            PlaceSizeBox(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_LBUTTONDOWN:
        BeginDrag(window, *state);
        return 0;
    case WM_MOUSEMOVE:
        if (state->dragging)
            Track(*state);
        return 0;
    case WM_LBUTTONUP:
        if (state->dragging) {
            // Takes in the release point, which may differ from the last move. ReleaseCapture then
            // brings WM_CAPTURECHANGED, which clears the dragging flag.
            Track(*state);
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        state->dragging = false;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

void RegisterScrollBarClass()
{
    RegisterControlClass(WC_SCROLLBAR, ScrollBarProc, CS_PARENTDC);
}

} // namespace WindowSystem
