// The up-down control, msctls_updown32 (CommCtrl.h says what it does).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ArrowBox.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/WindowText.h"

namespace {

// Draws two arrows that step a number through a range, and can keep that number as text in a
// neighbouring "buddy" window. Arrow clicks, and the up and down keys caught in the buddy by
// BuddyProc, both lead to Step, which reads the buddy's text, asks the parent, then stores, writes
// back and reports the new position. SetBuddy ties the two windows together through Detach, Attach
// and Align, in that order. The links live in a table shared by all up-down controls and guarded
// by a mutex, while the other state belongs to one window. The minimum may be greater than the
// maximum, and then stepping up lowers the number.
struct UpDownState
{
    int minimum = 100; // Windows' default range runs from 100 down to 0
    int maximum = 0;
    int position = 0;
    int base = 10;
    HWND buddy = nullptr;
    int pressed = 0; // +1 the upper arrow, -1 the lower one, while the button is down on it
};

constexpr auto StateOf = &ControlStateOf<UpDownState>;

// Buddies ---------------------------------------------------------------------------------------
//
// A buddy is subclassed while it is one: its procedure is BuddyProc, which finds its up-down
// control and the procedure it replaced here.

struct BuddyLink
{
    HWND upDown = nullptr; // null once the up-down control let go while another subclass sat above
    // Gets every message BuddyProc does not handle itself, so the buddy goes on working as its own
    // class.
    WNDPROC previous = nullptr;
};

// Held only around access to the table, never while a message is sent or a window procedure is
// called: those can come back into BuddyProc, which takes the same lock.
std::mutex g_buddiesMutex;
// Keyed by the buddy, so a window has one link and serves one up-down control at a time.
std::unordered_map<HWND, BuddyLink> g_buddies;

// Copies the link out, so the caller can use it after the lock is released.
bool FindLink(HWND buddy, BuddyLink& link)
{
    std::lock_guard<std::mutex> lock(g_buddiesMutex);
    auto found = g_buddies.find(buddy);
    if (found == g_buddies.end())
        return false;
    link = found->second;
    return true;
}

void Step(HWND window, int direction);
void EndScroll(HWND window);

// Runs in place of the buddy's own procedure. It takes the arrow keys when the control has
// UDS_ARROWKEYS and passes nearly everything else on.
LRESULT CALLBACK BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    BuddyLink link;
    if (!FindLink(buddy, link))
        return DefWindowProcA(buddy, message, wParam, lParam);
    // The control may be gone or may have let go; the buddy is then served by its previous
    // procedure alone.
    HWND upDown = link.upDown != nullptr && IsWindow(link.upDown) ? link.upDown : nullptr;
    const bool arrowKeys = upDown != nullptr && (StyleOf(upDown) & UDS_ARROWKEYS) != 0;
    switch (message) {
    case WM_NCDESTROY: {
        {
            std::lock_guard<std::mutex> lock(g_buddiesMutex);
            // The entry must not outlive the window. The copy in link still holds the previous
            // procedure for the call at the end.
            g_buddies.erase(buddy);
        }
        if (upDown != nullptr) {
            // Clears the control's pointer only if it still names this window, as it may have been
            // given another buddy.
            if (UpDownState* state = StateOf(upDown); state != nullptr && state->buddy == buddy)
                state->buddy = nullptr;
        }
        break;
    }
    case WM_GETDLGCODE:
        // Adds the arrows to what the buddy itself asks for, so a dialog does not use them to move
        // the focus.
        if (arrowKeys)
            return CallWindowProcA(link.previous, buddy, message, wParam, lParam) | DLGC_WANTARROWS;
        break;
    case WM_KEYDOWN:
        if (arrowKeys && (wParam == VK_UP || wParam == VK_DOWN)) {
            // The key is used up here and never reaches the buddy's own procedure.
            Step(upDown, wParam == VK_UP ? 1 : -1);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (arrowKeys && (wParam == VK_UP || wParam == VK_DOWN)) {
            // Letting go of the key ends the scroll, as letting go of the mouse button does.
            EndScroll(upDown);
            return 0;
        }
        break;
    // The arrows are drawn grey while the buddy is disabled, so they need a repaint.
    case WM_ENABLE:
        if (upDown != nullptr)
            InvalidateRect(upDown, nullptr, FALSE);
        break;
    default:
        break;
    }
    return CallWindowProcA(link.previous, buddy, message, wParam, lParam);
}

void Attach(HWND upDown, HWND buddy)
{
    if (buddy == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(g_buddiesMutex);
        auto found = g_buddies.find(buddy);
        if (found != g_buddies.end()) {
            // Subclassing a second time would store BuddyProc as its own previous procedure, and
            // it would call itself without end.
            found->second.upDown = upDown; // already subclassed: it changes hands
            return;
        }
    }
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc)));
    // The buddy's procedure was not replaced, so no link is stored.
    if (previous == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_buddiesMutex);
    g_buddies[buddy] = BuddyLink{upDown, previous};
}

// Takes the subclass off the buddy; when another subclass was put on above it, the buddy's
// procedure stays in the chain, passing everything on.
void Detach(HWND upDown, HWND buddy)
{
    if (buddy == nullptr)
        return;
    BuddyLink link;
    // Another up-down control may have taken the buddy over in the meantime, and its link must
    // stay.
    if (!FindLink(buddy, link) || link.upDown != upDown)
        return;
    // Only the topmost procedure can be taken off. Putting the old one back while another subclass
    // sits above would cut that one out.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(buddy, GWLP_WNDPROC)) == BuddyProc) {
        // Restored before the link is erased, so that BuddyProc is not left in place without a
        // link to find its previous procedure.
        SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(link.previous));
        std::lock_guard<std::mutex> lock(g_buddiesMutex);
        g_buddies.erase(buddy);
    } else {
        std::lock_guard<std::mutex> lock(g_buddiesMutex);
        // The subclass above still calls BuddyProc, which needs the entry to pass messages on.
        // Without an upDown it does nothing more than that.
        g_buddies[buddy].upDown = nullptr;
    }
}

// With UDS_ALIGNRIGHT or UDS_ALIGNLEFT the control sits on that edge of the buddy, as tall as
// it, and the buddy gives up the control's width.
void Align(HWND window, HWND buddy)
{
    const DWORD style = StyleOf(window);
    // The new positions are in the parent's coordinates, so both windows must have the same
    // parent.
    if (buddy == nullptr || (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0 || GetParent(buddy) != GetParent(window))
        return;
    RECT own;
    RECT other;
    GetWindowRect(window, &own);
    GetWindowRect(buddy, &other);
    HWND parent = GetParent(window);
    // Turns the screen rectangle into the parent's coordinates, taking its two corners as two
    // points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&other), 2);
    const int width = std::min<int>(own.right - own.left, other.right - other.left);
    const int height = other.bottom - other.top;
    // A buddy from 10 to 110 with a control 16 wide: aligned right, the buddy keeps 10 to 94 and
    // the control gets 94 to 110. Aligned left, the control gets 10 to 26 and the buddy 26 to 110.
    if ((style & UDS_ALIGNRIGHT) != 0) {
        MoveWindow(buddy, other.left, other.top, other.right - other.left - width, height, TRUE);
        MoveWindow(window, other.right - width, other.top, width, height, TRUE);
    } else {
        MoveWindow(buddy, other.left + width, other.top, other.right - other.left - width, height, TRUE);
        MoveWindow(window, other.left, other.top, width, height, TRUE);
    }
}

// Positions -------------------------------------------------------------------------------------

int Low(const UpDownState& state)
{
    // The range may be given in either direction; with the default of 100 down to 0 this is 0 and
    // High is 100.
    return std::min(state.minimum, state.maximum);
}

int High(const UpDownState& state)
{
    return std::max(state.minimum, state.maximum);
}

// Base 16 gives at least four digits, so 255 becomes 0x00FF. Otherwise the number is decimal, with
// commas between thousands if asked for.
std::string PositionText(int position, int base, bool thousands)
{
    char text[32];
    if (base == 16) {
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(position));
        return text;
    }
    // Works on the unsigned magnitude, because the lowest int has no positive counterpart and
    // negating it would overflow.
    std::snprintf(text, sizeof text, "%u",
                  position < 0 ? 0u - static_cast<unsigned>(position) : static_cast<unsigned>(position));
    std::string digits = text;
    if (thousands) {
        // Goes from the right so that earlier places stay valid: 1234567 becomes 1234,567 and then
        // 1,234,567.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), ",");
    }
    // The sign is added after the grouping, or -123 would be counted as four characters and become
    // "-,123".
    return position < 0 ? "-" + digits : digits;
}

// The buddy's text as a number of the base; false for a text that is not one.
bool ReadNumber(const std::string& text, int base, long long& value)
{
    size_t at = 0;
    size_t end = text.size();
    while (at < end && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    while (end > at && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    bool negative = false;
    // A sign is accepted only in base 10.
    if (base == 10 && at < end && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    // The prefix is optional and needs at least one character after it; "0x" alone is refused at
    // the x.
    if (base == 16 && end - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
        at += 2;
    long long number = 0;
    int digits = 0;
    for (; at < end; ++at) {
        const char c = text[at];
        // Commas after the first digit of a decimal number are skipped wherever they stand, so
        // "1,234" reads as 1234. Any other character makes the whole text invalid.
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        else if (base == 10 && c == ',' && digits > 0)
            continue;
        else
            return false;
        number = number * base + digit;
        // Checked after every digit, so the sum stays far from overflowing however long the text
        // is. The largest magnitude accepted is 2147483647.
        if (number > 0x7FFFFFFFLL)
            return false;
        ++digits;
    }
    // An empty text, only blanks or a lone sign is not a number, and value is left untouched.
    if (digits == 0)
        return false;
    value = negative ? -number : number;
    return true;
}

// Does nothing unless there is a buddy and UDS_SETBUDDYINT is set. 1234 is written as "1,234", or
// as "1234" with UDS_NOTHOUSANDS.
void WriteBuddy(HWND window, const UpDownState& state)
{
    const DWORD style = StyleOf(window);
    if (state.buddy == nullptr || (style & UDS_SETBUDDYINT) == 0)
        return;
    SetWindowTextA(state.buddy, PositionText(state.position, state.base, (style & UDS_NOTHOUSANDS) == 0).c_str());
}

// Takes the buddy's number as the position (its nearest end when out of the range); false when
// the buddy's text is not a number.
bool ReadBuddy(HWND window, UpDownState& state)
{
    // Without a buddy to read, the stored position already counts, so this is no failure.
    if (state.buddy == nullptr || (StyleOf(window) & UDS_SETBUDDYINT) == 0)
        return true;
    const std::string text = WindowSystem::WindowText(state.buddy);
    long long value;
    if (!ReadNumber(text, state.base, value))
        return false;
    // Clamped while still a long long. With a range of 0 to 100, a typed 500 gives 100; the
    // buddy's text itself is not corrected here.
    state.position = static_cast<int>(std::clamp<long long>(value, Low(state), High(state)));
    return true;
}

// A disabled buddy makes the control inactive too: it is drawn grey and ignores clicks and steps.
bool IsActive(HWND window, const UpDownState& state)
{
    return IsWindowEnabled(window) && (state.buddy == nullptr || IsWindowEnabled(state.buddy));
}

// Reports to the parent in the form of a scroll bar message. Only the low 16 bits of the position
// fit: 70000 arrives as 4464.
void Scrolled(HWND window, WORD code, int position)
{
    HWND parent = GetParent(window);
    if (parent != nullptr)
        SendMessageA(parent, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(window));
}

// One step towards the maximum (direction 1) or the minimum (-1). The parent may veto it, and
// may destroy the control while it is told: the state is looked up again after each message.
void Step(HWND window, int direction)
{
    UpDownState* state = StateOf(window);
    if (state == nullptr || !IsActive(window, *state))
        return;
    // The user may have typed a new number, and the step starts from that. A text that is not a
    // number leaves the stored position as the start.
    ReadBuddy(window, *state);
    // With the default range of 100 down to 0, direction 1 gives -1, so the upper arrow counts
    // towards 0.
    const int delta = (state->maximum >= state->minimum ? 1 : -1) * direction;
    NMUPDOWN change{};
    change.hdr = NMHDR{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), UDN_DELTAPOS};
    change.iPos = state->position;
    change.iDelta = delta;
    if (HWND parent = GetParent(window)) {
        // Any answer but 0 forbids the step; nothing has been stepped yet.
        if (SendMessageA(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0)
            return;
    }
    state = StateOf(window);
    if (state == nullptr)
        return;
    const bool wrap = (StyleOf(window) & UDS_WRAP) != 0;
    int position = state->position + delta;
    // In a range of 0 to 100, a step up from 100 goes to 0 with UDS_WRAP and stays at 100 without
    // it.
    if (position > High(*state))
        position = wrap ? Low(*state) : High(*state);
    else if (position < Low(*state))
        position = wrap ? High(*state) : Low(*state);
    // Position and buddy are brought up to date before the parent is told, so it finds the new
    // value in both.
    state->position = position;
    WriteBuddy(window, *state);
    InvalidateRect(window, nullptr, FALSE);
    // Sent even when the position stayed at an end. It comes last, as the parent may destroy the
    // control in here.
    Scrolled(window, SB_THUMBPOSITION, position);
}

void EndScroll(HWND window)
{
    // The control may have been destroyed during the step before; then there is nothing to report.
    if (UpDownState* state = StateOf(window))
        Scrolled(window, SB_ENDSCROLL, state->position);
}

// Sets the position from the program's side: it is clamped and written to the buddy, but the
// parent gets no message.
void SetPosition(HWND window, UpDownState& state, int position)
{
    state.position = std::clamp(position, Low(state), High(state));
    WriteBuddy(window, state);
    InvalidateRect(window, nullptr, FALSE);
}

void SetBuddy(HWND window, UpDownState& state, HWND buddy)
{
    // The old buddy has to be let go while the state still names it.
    Detach(window, state.buddy);
    // A dead window, or the control itself, counts as no buddy.
    state.buddy = buddy != nullptr && IsWindow(buddy) && buddy != window ? buddy : nullptr;
    Attach(window, state.buddy);
    Align(window, state.buddy);
    InvalidateRect(window, nullptr, FALSE);
}

// Painting --------------------------------------------------------------------------------------

void PaintArrow(CDrawContext& context, const RECT& rect, Glyph glyph, bool pressed, bool active)
{
    context.FillRect(rect, GetSysColor(pressed ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT));
    context.FrameRect(rect, GetSysColor(COLOR_BTNSHADOW));
    RECT mark = ArrowBox(rect);
    // Moves the arrow down a pixel, so the button looks pushed in.
    if (pressed)
        OffsetRect(&mark, 0, 1);
    context.DrawGlyph(glyph, mark, GetSysColor(active ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void Paint(HWND window, const UpDownState& state)
{
    const CPaintScope paint(window);
    if (CDrawContext* context = paint.Context()) {
        RECT client;
        GetClientRect(window, &client);
        // The same halving as in WM_LBUTTONDOWN, so a click hits the arrow that is seen. At a
        // height of 21 the upper one has 10 rows and the lower one 11.
        const int middle = client.bottom / 2;
        const bool active = IsActive(window, state);
        PaintArrow(*context, RECT{0, 0, client.right, middle}, Glyph::ArrowUp, state.pressed > 0, active);
        PaintArrow(*context, RECT{0, middle, client.right, client.bottom}, Glyph::ArrowDown, state.pressed < 0, active);
    }
}

LRESULT CALLBACK UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        AttachControlState(window, new UpDownState);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    UpDownState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // Takes the window just before it in the Z order among its siblings as the buddy.
        if ((StyleOf(window) & UDS_AUTOBUDDY) != 0)
            SetBuddy(window, *state, GetWindow(window, GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        // Gives the buddy its own procedure back while the control still exists, and forgets it so
        // nothing reaches for it later.
        Detach(window, state->buddy);
        state->buddy = nullptr;
        return 0;
    case WM_NCDESTROY:
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN: {
        if (!IsActive(window, *state))
            return 0;
        RECT client;
        GetClientRect(window, &client);
        state->pressed = GET_Y_LPARAM(lParam) < client.bottom / 2 ? 1 : -1;
        // With the capture, the button's release arrives here even when the mouse has left the
        // control.
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
        // Last, because the parent may destroy the control during the step.
        Step(window, state->pressed);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // Covers a release without a press and a capture that only passes to the control itself.
        if (state->pressed == 0 || (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == window))
            return 0;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that message then
        // finds 0 and returns, so the end is reported once.
        state->pressed = 0;
        InvalidateRect(window, nullptr, FALSE);
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        EndScroll(window);
        return 0;
    case UDM_SETRANGE:
        // The maximum is in the low word and the minimum in the high one, both signed 16-bit
        // values, so negative limits work.
        state->maximum = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        state->minimum = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(state->maximum), static_cast<WORD>(state->minimum));
    case UDM_SETRANGE32:
        state->minimum = static_cast<int>(wParam);
        state->maximum = static_cast<int>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case UDM_GETRANGE32:
        // Either pointer may be null when the caller wants only one of the limits.
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = state->minimum;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = state->maximum;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = state->position;
        // UDM_SETPOS carries a signed 16-bit position in the low word, UDM_SETPOS32 a full int.
        SetPosition(window, *state,
                    message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)))
                                          : static_cast<int>(lParam));
        return message == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(old)) : old;
    }
    case UDM_GETPOS: {
        const bool read = ReadBuddy(window, *state);
        // A high word of 1 says the buddy's text was not a number; the low word is then the last
        // known position.
        return MAKELONG(static_cast<WORD>(state->position), read ? 0 : 1);
    }
    case UDM_GETPOS32: {
        const bool read = ReadBuddy(window, *state);
        // The flag means failure, so it is the reverse of what ReadBuddy answers.
        if (lParam != 0)
            *reinterpret_cast<BOOL*>(lParam) = read ? FALSE : TRUE;
        return state->position;
    }
    case UDM_SETBUDDY: {
        const HWND old = state->buddy;
        SetBuddy(window, *state, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state->buddy);
    case UDM_SETBASE: {
        // PositionText and ReadNumber know only these two bases. The answer 0 tells the caller
        // that another one was refused.
        if (wParam != 10 && wParam != 16)
            return 0;
        const int old = state->base;
        state->base = static_cast<int>(wParam);
        // Shows the same position in the new base at once: 255 turns into 0x00FF.
        WriteBuddy(window, *state);
        return old;
    }
    case UDM_GETBASE:
        return state->base;
    case UDM_SETACCEL:
        return FALSE;
    case UDM_GETACCEL:
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

// Makes UPDOWN_CLASS available for creating windows, served by UpDownProc.
void RegisterUpDownClass()
{
    RegisterControlClass(UPDOWN_CLASS, UpDownProc, CS_PARENTDC);
}

} // namespace WindowSystem
