/*
 * Runs and draws push buttons, check boxes, radio buttons and group boxes. ButtonProc attaches a
 * ButtonState at WM_NCCREATE, works on it in later messages and deletes it at WM_NCDESTROY. The
 * mouse, the space key and BM_CLICK all end in Click, which sets the check of the automatic types
 * through BM_SETCHECK and then tells the parent. Changes of state only ask for a redraw; the
 * drawing itself happens in WM_PAINT, where Paint picks the painter by type. Whatever is sent to
 * the parent may destroy the button and its state with it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/WindowText.h"

namespace {

// The image and the font are handles the button borrows: nothing here frees them, so whoever set
// them must keep them alive while they are in use.
struct ButtonState
{
    // BM_SETCHECK keeps this at 0, 1 or 2 (unchecked, checked, indeterminate); Click's arithmetic
    // and BM_GETSTATE count on it.
    UINT check = BST_UNCHECKED;
    bool pushed = false; // drawn pushed
    bool focused = false;
    bool tracking = false; // the left button went down on it and is not up yet
    // Set while the space key is held, so that key repeat does not press again and a key-up
    // without its key-down does not click.
    bool spaceDown = false;
    HANDLE image = nullptr;
    UINT imageType = IMAGE_ICON;
    HFONT font = nullptr;
};

constexpr auto StateOf = &ControlStateOf<ButtonState>;

// The type is a number in the low style bits, not a set of flags, so it is compared as a whole and
// never tested bit by bit.
DWORD TypeOf(HWND window)
{
    return StyleOf(window) & BS_TYPEMASK;
}

bool IsCheckBox(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Decided by exclusion: a type value not named in these tests, owner-drawn ones included, behaves
// and paints as a push button.
bool IsPush(DWORD type)
{
    return !IsCheckBox(type) && !IsRadio(type) && type != BS_GROUPBOX;
}

// The early return matters while the mouse is dragged, since each move calls this and only a
// crossing of the edge should redraw.
void SetPushed(HWND window, ButtonState& state, bool pushed)
{
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    Redraw(window);
}

// The id goes in the low word and the code in the high word, so an id is cut to 16 bits.
// SendMessageA returns only after the parent has handled the message.
void Notify(HWND window, WORD code)
{
    HWND parent = GetParent(window);
    if (parent != nullptr)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

// The other radio buttons of the window's WS_GROUP group, whatever their state.
std::vector<HWND> GroupRadios(HWND window)
{
    std::vector<HWND> siblings;
    for (HWND each = GetWindow(window, GW_HWNDFIRST); each != nullptr; each = GetWindow(each, GW_HWNDNEXT))
        siblings.push_back(each);
    const auto self = std::find(siblings.begin(), siblings.end(), window);
    if (self == siblings.end())
        return {};
    // A group runs from a sibling with WS_GROUP up to the next one that has it. For siblings A
    // (WS_GROUP), B, C, D (WS_GROUP) and the window B, the range is A to C and the answer A and C.
    // The search for the end starts behind the window, so its own WS_GROUP does not close the
    // group.
    auto first = self;
    while (first != siblings.begin() && (StyleOf(*first) & WS_GROUP) == 0)
        --first;
    auto end = self + 1;
    while (end != siblings.end() && (StyleOf(*end) & WS_GROUP) == 0)
        ++end;
    std::vector<HWND> radios;
    for (auto it = first; it != end; ++it) {
        // Asking by message instead of reading the style passes over other kinds of control in the
        // group, whose low style bits mean something else.
        if (*it != window && (SendMessageA(*it, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
            radios.push_back(*it);
    }
    return radios;
}

// A click: automatic buttons change their check, then the parent hears BN_CLICKED. The
// parent may destroy the button: nothing of it is used afterwards.
void Click(HWND window, ButtonState& state)
{
    switch (TypeOf(window)) {
    case BS_AUTOCHECKBOX:
        SendMessageA(window, BM_SETCHECK, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Goes round 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        SendMessageA(window, BM_SETCHECK, (state.check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        // Clicking a radio button that is already checked changes no check, but the parent still
        // hears BN_CLICKED.
        if (state.check != BST_CHECKED) {
            SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
            for (HWND other : GroupRadios(window))
                SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        break;
    default:
        break;
    }
    Notify(window, BN_CLICKED);
}

// The coordinates are read as signed, because with the capture held the mouse may be left of or
// above the button. The right and bottom edges count as outside.
bool Inside(HWND window, LPARAM lParam)
{
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

// Tells the dialog code what kind of button this is; GroupRadios also depends on DLGC_RADIOBUTTON
// to find its members.
LRESULT DialogCode(HWND window)
{
    const DWORD type = TypeOf(window);
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    if (IsRadio(type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (IsCheckBox(type))
        return DLGC_BUTTON;
    return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// Painting --------------------------------------------------------------------------------------

COLORREF TextColour(bool enabled)
{
    return GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

// BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask too; with neither bit set,
// the caller's alignment applies. DT_VCENTER works only on a single line, so multi-line text
// starts at the top.
UINT TextFormat(DWORD style, UINT horizontal)
{
    UINT format = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return format | DT_LEFT;
    case BS_RIGHT:
        return format | DT_RIGHT;
    case BS_CENTER:
        return format | DT_CENTER;
    default:
        return format | horizontal;
    }
}

void DrawImage(CDrawContext& context, const ButtonState& state, const RECT& rect, bool enabled)
{
    SIZE size{0, 0};
    if (state.imageType == IMAGE_ICON)
        GetIconSize(state.image, &size);
    else if (cairo_surface_t* image = BitmapImage(state.image)) {
        size = SIZE{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
        // BitmapImage hands over a reference to the surface, which has to be given back once the
        // size is read.
        cairo_surface_destroy(image);
    }
    // Centres the image: 16 pixels in a span from 0 to 100 start at 42. An image larger than the
    // space sticks out on both sides.
    const int x = (rect.left + rect.right - size.cx) / 2;
    const int y = (rect.top + rect.bottom - size.cy) / 2;
    const UINT style = enabled ? IMAGE_STYLE_NORMAL : IMAGE_STYLE_DISABLED;
    if (state.imageType == IMAGE_ICON)
        context.DrawIcon(state.image, x, y, 0, 0, style);
    else
        context.DrawBitmap(state.image, x, y, nullptr, CLR_NONE, style);
}

void PaintPush(CDrawContext& context, const ButtonState& state, const RECT& client, const std::string& text,
               DWORD style, bool enabled)
{
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    RECT face = client;
    context.FillRoundRect(face, Theme::ButtonRadius, GetSysColor(state.pushed ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT));
    context.FrameRoundRect(face, Theme::ButtonRadius,
                           GetSysColor(isDefault && enabled ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW),
                           isDefault && enabled ? 2 : 1);
    RECT inner = client;
    InflateRect(&inner, -Theme::FocusInset, -Theme::FocusInset);
    // Shifts the content by a pixel while pushed. The focus rectangle below is taken from the
    // client area afresh, so it stays in place.
    if (state.pushed)
        OffsetRect(&inner, 1, 1);
    // An image shows if the style asks for one or there is no text to show; otherwise the text
    // wins although an image is set.
    if (state.image != nullptr && ((style & (BS_ICON | BS_BITMAP)) != 0 || text.empty())) {
        DrawImage(context, state, inner, enabled);
    } else {
        context.SetTextColor(TextColour(enabled));
        context.DrawText(text.c_str(), static_cast<int>(text.size()), inner,
                         TextFormat(style, DT_CENTER) | DT_END_ELLIPSIS);
    }
    if (state.focused) {
        RECT focus = client;
        InflateRect(&focus, -Theme::FocusInset, -Theme::FocusInset);
        context.FocusRect(focus);
    }
}

void PaintCheck(CDrawContext& context, const ButtonState& state, const RECT& client, const std::string& text,
                DWORD style, bool enabled)
{
    const bool radio = IsRadio(style & BS_TYPEMASK);
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    const int size = Theme::CheckBoxSize;
    const int top = (client.top + client.bottom - size) / 2;
    const int left = boxRight ? client.right - size : client.left;
    const RECT box{left, top, left + size, top + size};
    const COLORREF face = GetSysColor(state.pushed || !enabled ? COLOR_3DLIGHT : COLOR_WINDOW);
    const COLORREF frame = GetSysColor(state.focused ? COLOR_HOTLIGHT : COLOR_BTNSHADOW);
    const COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (radio) {
        context.FillEllipse(box, face);
        context.FrameEllipse(box, frame);
        if (state.check != BST_UNCHECKED)
            context.DrawGlyph(Glyph::RadioDot, box, mark);
    } else {
        context.FillRect(box, face);
        context.FrameRect(box, frame);
        if (state.check == BST_CHECKED)
            context.DrawGlyph(Glyph::CheckMark, box, mark);
        else if (state.check == BST_INDETERMINATE)
            context.DrawGlyph(Glyph::Indeterminate, box, mark);
    }
    RECT label = client;
    if (boxRight)
        label.right = box.left - Theme::CheckBoxGap;
    else
        label.left = box.right + Theme::CheckBoxGap;
    context.SetTextColor(TextColour(enabled));
    context.DrawText(text.c_str(), static_cast<int>(text.size()), label,
                     TextFormat(style, boxRight ? DT_RIGHT : DT_LEFT) | DT_END_ELLIPSIS);
    // The focus rectangle hugs the text rather than the whole label. DT_CALCRECT only measures and
    // draws nothing.
    if (state.focused && !text.empty()) {
        RECT measured = label;
        context.DrawText(text.c_str(), static_cast<int>(text.size()), measured,
                         TextFormat(style, DT_LEFT) | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        // A single line can measure wider than the label, where it is drawn with an ellipsis, so
        // the width is held to the label's.
        const int width = std::min<int>(measured.right - measured.left, label.right - label.left);
        // Follows where TextFormat puts the text: multi-line at the top, a single line in the
        // middle. In a client area 20 high, text 14 high starts at 3, and the focus rectangle runs
        // from 2 to 18.
        const int textTop = (style & BS_MULTILINE) != 0 ? label.top : (client.top + client.bottom - height) / 2;
        const int textLeft = boxRight ? label.right - width : label.left;
        RECT focus{textLeft - 1, textTop - 1, textLeft + width + 1, textTop + height + 1};
        IntersectRect(&focus, &focus, &client);
        context.FocusRect(focus);
    }
}

void PaintGroup(CDrawContext& context, const RECT& client, const std::string& text, bool enabled)
{
    const int line = context.LineHeight();
    RECT frame = client;
    frame.top += line / 2;
    context.FrameRect(frame, GetSysColor(COLOR_BTNSHADOW));
    if (text.empty())
        return;
    RECT title{client.left + 6, client.top, client.right - 6, client.top + line};
    RECT measured = title;
    context.DrawText(text.c_str(), static_cast<int>(text.size()), measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    title.right = std::min(title.right, measured.right + 4);
    // Widened by 2 for the fill only, which wipes the frame's edge behind the title with a little
    // room on the left, then set back so the text starts at its own place.
    title.left -= 2;
    context.FillRect(title, GetSysColor(COLOR_BTNFACE));
    title.left += 2;
    context.SetTextColor(TextColour(enabled));
    context.DrawText(text.c_str(), static_cast<int>(text.size()), title, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void Paint(HWND window, ButtonState& state)
{
    const CPaintScope paint(window);
    const HDC dc = paint.Dc();
    if (CDrawContext* context = paint.Context()) {
        RECT client;
        GetClientRect(window, &client);
        const DWORD style = StyleOf(window);
        const DWORD type = style & BS_TYPEMASK;
        const bool enabled = IsWindowEnabled(window) != FALSE;
        const std::string text = WindowSystem::WindowText(window);
        if (state.font != nullptr)
            context->SelectFont(state.font);
        context->SetBkMode(TRANSPARENT);
        // A group box fills no background, as that would paint over what lies inside its frame.
        if (type != BS_GROUPBOX) {
            const UINT message = IsPush(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
            FillRect(dc, &client, ControlBrush(window, GetParent(window), message, dc, COLOR_BTNFACE));
        }
        if (type == BS_GROUPBOX)
            PaintGroup(*context, client, text, enabled);
        else if (IsCheckBox(type) || IsRadio(type))
            PaintCheck(*context, state, client, text, style, enabled);
        else
            PaintPush(*context, state, client, text, style, enabled);
    }
}

// Before WM_NCCREATE and after WM_NCDESTROY there is no state, and messages go to the default
// procedure.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        AttachControlState(window, new ButtonState);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ButtonState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    const DWORD type = TypeOf(window);
    switch (message) {
    case WM_NCDESTROY:
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(window);
    case WM_NCHITTEST:
        // Lets the mouse through to the windows the group box surrounds.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        // Claims the erasing as done, because Paint fills the background itself, except for a
        // group box; erasing first would only flicker.
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
        // The default procedure stores the text, so it has to run before the redraw.
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        Redraw(window);
        return result;
    }
    case WM_ENABLE:
        Redraw(window);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        Redraw(window);
        if ((StyleOf(window) & BS_NOTIFY) != 0)
            Notify(window, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // Losing the focus drops a press in progress, by key or by mouse, without a click.
        // tracking is cleared before ReleaseCapture so that the WM_CAPTURECHANGED it causes finds
        // nothing to do.
        state->spaceDown = false;
        if (state->tracking) {
            state->tracking = false;
            ReleaseCapture();
        }
        SetPushed(window, *state, false);
        Redraw(window);
        if ((StyleOf(window) & BS_NOTIFY) != 0)
            Notify(window, BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: // a quick second click is a click too
        if (type == BS_GROUPBOX)
            return 0;
        if (GetFocus() != window)
            SetFocus(window);
        // Moving the focus sends messages, and a handler of one may destroy the button, so the
        // state is looked up again.
        state = StateOf(window);
        if (state == nullptr)
            return 0;
        state->tracking = true;
        // With the capture, moves and the release arrive even when the mouse has left the button.
        SetCapture(window);
        SetPushed(window, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        // The button pops up when the mouse is dragged off it and goes down again when it returns.
        if (state->tracking)
            SetPushed(window, *state, Inside(window, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (!state->tracking)
            return 0;
        // Cleared before ReleaseCapture for the same reason as in WM_KILLFOCUS. Letting go outside
        // the button cancels the click.
        state->tracking = false;
        SetPushed(window, *state, false);
        ReleaseCapture();
        if (Inside(window, lParam))
            Click(window, *state);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the press ends without a click; the button's own
        // SetCapture is not a loss.
        if (state->tracking && reinterpret_cast<HWND>(lParam) != window) {
            state->tracking = false;
            SetPushed(window, *state, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && type != BS_GROUPBOX && !state->spaceDown) {
            state->spaceDown = true;
            SetPushed(window, *state, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && state->spaceDown) {
            state->spaceDown = false;
            SetPushed(window, *state, false);
            Click(window, *state);
        }
        return 0;
    case BM_GETCHECK:
        return static_cast<LRESULT>(state->check);
    case BM_SETCHECK: {
        if (!IsCheckBox(type) && !IsRadio(type))
            return 0;
        UINT check = static_cast<UINT>(wParam);
        // Only the three-state types can hold the indeterminate state; for the others it becomes
        // checked, as does a value above 2 for any type.
        if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
            check = BST_CHECKED;
        if (check > BST_INDETERMINATE)
            check = BST_CHECKED;
        if (state->check != check) {
            state->check = check;
            Redraw(window);
        }
        return 0;
    }
    case BM_GETSTATE:
        // The check fills the low two bits and the flags lie above them: checked with the focus
        // gives 1 | 8 = 9.
        return static_cast<LRESULT>(state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
        // Changes the look only: no click follows and the parent hears nothing.
        SetPushed(window, *state, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = StyleOf(window);
        // Replaces the low 16 bits, the button's own styles, and keeps the high 16, which hold the
        // general ones such as WS_VISIBLE.
        SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>((style & 0xFFFF0000u) | LOWORD(wParam)));
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw(window);
        return 0;
    }
    case BM_CLICK:
        if (!IsWindowEnabled(window) || type == BS_GROUPBOX)
            return 0;
        // Goes through the mouse handlers, so it also takes the focus. An lParam of 0 is the point
        // 0, 0, which lies inside unless the client area is empty.
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(window, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETIMAGE:
        return static_cast<UINT>(wParam) == state->imageType ? reinterpret_cast<LRESULT>(state->image) : 0;
    case BM_SETIMAGE: {
        if (wParam != IMAGE_ICON && wParam != IMAGE_BITMAP)
            return 0;
        // The former image goes back to the caller, who alone can free it; if it was of the other
        // type, the answer is null.
        const HANDLE old = static_cast<UINT>(wParam) == state->imageType ? state->image : nullptr;
        state->image = reinterpret_cast<HANDLE>(lParam);
        state->imageType = static_cast<UINT>(wParam);
        Redraw(window);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

void RegisterButtonClass()
{
    // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which ButtonProc handles as an
    // ordinary press.
    RegisterControlClass(WC_BUTTON, ButtonProc, CS_PARENTDC | CS_DBLCLKS);
}

} // namespace WindowSystem
