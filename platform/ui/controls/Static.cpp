/*
 * Shows a fixed text, icon or bitmap and takes no keyboard input. Each window keeps a StaticState
 * from WM_NCCREATE to WM_NCDESTROY, holding its font and its image with a note of who owns that
 * image. The image comes from the resources at creation (LoadNamedImage) or later from the program
 * (SetImage), and both go through ReleaseImage when they end. Paint picks text or image by the
 * window's style and reads text and style afresh each time, so a change needs no more than an
 * invalidation.
 */
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemClasses.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/controls/ControlSupport.h"
#include "platform/ui/controls/StaticControl.h"
#include "platform/ui/WindowText.h"

namespace {

struct StaticState
{
    HFONT font = nullptr;
    HANDLE image = nullptr;
    // Says what kind of handle the image is, and so how it is drawn and destroyed; it must change
    // together with the image.
    UINT imageType = IMAGE_ICON;
    bool ownsImage = false; // loaded from the resources at creation
};

constexpr auto StateOf = &ControlStateOf<StaticState>;

bool IsImage(DWORD type)
{
    return type == SS_ICON || type == SS_BITMAP;
}

// Destroys an image that the control loaded itself and merely forgets one set by the program. It
// reads imageType to pick the call, so it has to run before a new type is stored.
void ReleaseImage(StaticState& state)
{
    if (state.ownsImage && state.image != nullptr) {
        if (state.imageType == IMAGE_ICON)
            DestroyIcon(state.image);
        else
            DeleteObject(state.image);
    }
    state.image = nullptr;
    state.ownsImage = false;
}

// An icon or bitmap static names its image in its text.
void LoadNamedImage(HWND window, StaticState& state, const CREATESTRUCTA& create)
{
    const DWORD type = static_cast<DWORD>(create.style) & SS_TYPEMASK;
    if (!IsImage(type) || create.lpszName == nullptr)
        return;
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    state.imageType = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
    state.image = LoadImageA(instance, create.lpszName, state.imageType, 0, 0, 0);
    // A failed load leaves no image and nothing to own, and PaintImage then draws nothing.
    state.ownsImage = state.image != nullptr;
}

// Turns the style into DrawText flags. The type is a number within SS_TYPEMASK and not a set of
// bits, hence the switch; the other styles are bits and are tested one by one.
UINT TextFormat(DWORD style)
{
    UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    // DT_VCENTER works only on a single line, so word wrapping has to go: SS_CENTER with
    // SS_CENTERIMAGE ends as DT_CENTER, DT_SINGLELINE and DT_VCENTER.
    if ((style & SS_CENTERIMAGE) != 0)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // Each of the ellipsis styles is drawn with the dots at the end of the text.
    if ((style & SS_ELLIPSISMASK) != 0)
        format |= DT_END_ELLIPSIS;
    return format;
}

void PaintImage(CDrawContext& context, const StaticState& state, const RECT& client, DWORD style, bool enabled)
{
    if (state.image == nullptr)
        return;
    // The size serves only to centre the image and stays 0 by 0 if it cannot be found.
    SIZE size{0, 0};
    if (state.imageType == IMAGE_ICON) {
        GetIconSize(state.image, &size);
    } else if (cairo_surface_t* image = BitmapImage(state.image)) {
        size = SIZE{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
        // Gives back the surface that BitmapImage returned; only its size was needed.
        cairo_surface_destroy(image);
    }
    int x = client.left;
    int y = client.top;
    if ((style & SS_CENTERIMAGE) != 0) {
        // An image of 32 pixels in a client area of 100 starts at 34. One wider than the area
        // starts left of it, at -6 for an area of 20, and loses as much on both sides.
        x = (client.left + client.right - size.cx) / 2;
        y = (client.top + client.bottom - size.cy) / 2;
    }
    const UINT look = enabled ? IMAGE_STYLE_NORMAL : IMAGE_STYLE_DISABLED;
    if (state.imageType == IMAGE_ICON)
        context.DrawIcon(state.image, x, y, 0, 0, look);
    else
        context.DrawBitmap(state.image, x, y, nullptr, CLR_NONE, look);
}

void Paint(HWND window, StaticState& state)
{
    const CPaintScope paint(window);
    const HDC dc = paint.Dc();
    if (CDrawContext* context = paint.Context()) {
        RECT client;
        GetClientRect(window, &client);
        const DWORD style = StyleOf(window);
        const bool enabled = IsWindowEnabled(window) != FALSE;
        // Fills the whole client area, as WM_ERASEBKGND does not. The parent has its say on the
        // background through WM_CTLCOLORSTATIC.
        FillRect(dc, &client, ControlBrush(window, GetParent(window), WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE));
        if (IsImage(style & SS_TYPEMASK)) {
            PaintImage(*context, state, client, style, enabled);
        } else {
            const std::string text = WindowSystem::WindowText(window);
            if (state.font != nullptr)
                context->SelectFont(state.font);
            context->SetBkMode(TRANSPARENT);
            // Comes after the parent was asked for its colours, so that a disabled text is grey
            // whatever the parent chose.
            if (!enabled)
                context->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
            context->DrawText(text.c_str(), static_cast<int>(text.size()), client, TextFormat(style));
        }
    }
}

LRESULT SetImage(HWND window, StaticState& state, UINT type, HANDLE image)
{
    if (type != IMAGE_ICON && type != IMAGE_BITMAP)
        return 0;
    // Read before ReleaseImage clears the handle. An image the control loaded is about to be
    // destroyed, so its handle is not given out; an image of the other type answers 0 as well.
    const HANDLE old = state.ownsImage || type != state.imageType ? nullptr : state.image;
    ReleaseImage(state);
    // The new image stays the caller's: ReleaseImage has just cleared ownsImage.
    state.image = image;
    state.imageType = type;
    InvalidateRect(window, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* state = new StaticState;
        AttachControlState(window, state);
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr && IsImage(static_cast<DWORD>(create->style) & SS_TYPEMASK)) {
            LoadNamedImage(window, *state, *create);
            return TRUE; // the text names the image: it is not the window's text
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    StaticState* state = StateOf(window);
    if (state == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // Has to come before the state is deleted, since the state holds the only note of an image
        // loaded at creation.
        ReleaseImage(*state);
        DeleteControlState(window, state);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCHITTEST:
        // Without SS_NOTIFY the mouse passes through to the window underneath, so the control gets
        // no clicks.
        if ((StyleOf(window) & SS_NOTIFY) == 0)
            return HTTRANSPARENT;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
        // The default handling stores the text first; the repaint then reads it from the window.
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case STM_SETICON:
        return SetImage(window, *state, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
        return state->imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(state->image) : 0;
    case STM_SETIMAGE:
        return SetImage(window, *state, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
        // Answers 0 when the program asks for a kind of image other than the one held, so that an
        // icon is never taken for a bitmap.
        return static_cast<UINT>(wParam) == state->imageType ? reinterpret_cast<LRESULT>(state->image) : 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

namespace WindowSystem {

// Has to run before a dialog or window can create a control of this class.
void RegisterStaticClass()
{
    RegisterControlClass(WC_STATIC, StaticProc, CS_PARENTDC);
}

} // namespace WindowSystem
