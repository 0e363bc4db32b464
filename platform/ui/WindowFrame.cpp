#include "platform/ui/WindowFrame.h"

#include <algorithm>
#include <string>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WindowTable.h"

namespace WindowSystem {

FrameLayout LayoutOfFrame(DWORD style, DWORD exStyle)
{
    FrameLayout layout{};
    if ((style & (WS_THICKFRAME | WS_DLGFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
        layout.border = Theme::FrameWidth;
    else if ((style & WS_BORDER) != 0)
        layout.border = Theme::BorderWidth;
    layout.caption = CaptionHeight(style);
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        layout.edge += Theme::EdgeWidth;
    if ((exStyle & WS_EX_STATICEDGE) != 0)
        layout.edge += Theme::BorderWidth;
    layout.verticalScroll = (style & WS_VSCROLL) != 0 ? Theme::ScrollBarWidth : 0;
    layout.horizontalScroll = (style & WS_HSCROLL) != 0 ? Theme::ScrollBarWidth : 0;
    return layout;
}

RECT FrameInsets(DWORD style, DWORD exStyle)
{
    const FrameLayout layout = LayoutOfFrame(style, exStyle);
    const int side = layout.border + layout.edge;
    return RECT{side, side + layout.caption, side + layout.verticalScroll, side + layout.horizontalScroll};
}

int CaptionHeight(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION ? Theme::CaptionHeight : 0;
}

bool MeasureFrame(HWND window)
{
    RECT rect;
    RECT oldClient;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return false;
        rect = found->rect;
        oldClient = found->client;
    }
    RECT measured = rect;
    SendMessageA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&measured));
    Lock lock = LockTable();
    Window* found = FindLocked(window);
    if (found == nullptr)
        return false;
    const LONG width = found->rect.right - found->rect.left;
    const LONG height = found->rect.bottom - found->rect.top;
    RECT client{measured.left - rect.left, measured.top - rect.top, measured.right - rect.left,
                measured.bottom - rect.top};
    client.left = std::clamp<LONG>(client.left, 0, width);
    client.top = std::clamp<LONG>(client.top, 0, height);
    client.right = std::clamp<LONG>(client.right, client.left, width);
    client.bottom = std::clamp<LONG>(client.bottom, client.top, height);
    found->client = client;
    return !EqualRect(&client, &oldClient);
}

void SendSizeAndMove(HWND window)
{
    RECT client;
    RECT rect;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        client = found->client;
        rect = found->rect;
    }
    SendMessageA(
        window, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
    SendMessageA(window, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(rect.left + client.left), static_cast<WORD>(rect.top + client.top)));
}

void PaintFrame(HWND window)
{
    DWORD style;
    DWORD exStyle;
    RECT client;
    RECT whole;
    std::string text;
    bool active;
    bool topLevel;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        style = found->style;
        exStyle = found->exStyle;
        client = found->client;
        whole = RECT{0, 0, found->rect.right - found->rect.left, found->rect.bottom - found->rect.top};
        text = found->text;
        active = found->activeFrame;
        topLevel = found->parent == nullptr;
    }
    const FrameLayout layout = LayoutOfFrame(style, exStyle);
    if (EqualRect(&client, &whole))
        return;
    HDC dc = GetWindowDC(window);
    CDrawContext* context = DrawContextFromHdc(dc);
    if (context == nullptr)
        return;
    context->ExcludeClip(client);
    RECT rect = whole;
    if (layout.border > 0) {
        context->FrameRect(rect, GetSysColor(topLevel ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW), layout.border);
        InflateRect(&rect, -layout.border, -layout.border);
    }
    if (layout.caption > 0) {
        const RECT bar{rect.left, rect.top, rect.right, rect.top + layout.caption};
        context->FillRect(bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        context->SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        context->SetBkMode(TRANSPARENT);
        RECT title = bar;
        InflateRect(&title, -Theme::CaptionHeight / 3, 0);
        context->DrawText(text.c_str(), static_cast<int>(text.size()), title,
                          DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        rect.top += layout.caption;
    }
    if (layout.edge > 0) {
        context->FrameRect(rect, GetSysColor(COLOR_BTNSHADOW), 1);
        if (layout.edge > 1) {
            RECT inner = rect;
            InflateRect(&inner, -1, -1);
            context->FrameRect(inner, GetSysColor(COLOR_3DLIGHT), layout.edge - 1);
        }
        InflateRect(&rect, -layout.edge, -layout.edge);
    }
    if (layout.verticalScroll > 0 && layout.horizontalScroll > 0)
        context->FillRect(
            RECT{rect.right - layout.verticalScroll, rect.bottom - layout.horizontalScroll, rect.right, rect.bottom},
            GetSysColor(COLOR_BTNFACE));
    PaintScrollBars(window, *context);
    ReleaseDC(window, dc);
}

} // namespace WindowSystem

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECT insets = WindowSystem::FrameInsets(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}
