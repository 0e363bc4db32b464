/*
 * Runs the scroll bars in a window's frame from a small state per bar: range, page, position and
 * drag position. Setters change that state under the table lock, clamp it and show or hide the bar
 * through the window's style bits. Painting and mouse tracking both derive the geometry from
 * LayoutLocked, so what is drawn and what is hit agree. A press becomes scroll messages to the
 * window, which is expected to set the new position itself. Messages and frame changes go out
 * after the lock is released, so the window must be looked up afresh whenever the lock is taken
 * again.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/ui/Display.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Painting.h"
#include "platform/ui/RenderPass.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

// Everything but SB_VERT counts as horizontal, so SB_BOTH and SB_CTL must be sorted out before
// this is called.
DWORD StyleBitOf(int bar)
{
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Also guards the indexing of Window::scroll, which is done with the bar's number, 0 or 1.
bool IsFrameBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

// Both ends count, so 0 to 100 is 101 positions. The 64-bit arithmetic keeps a range across all of
// int from overflowing.
long long RangeOf(const ScrollBarState& state)
{
    return std::max<long long>(0, static_cast<long long>(state.max) - state.min + 1);
}

// The highest position: the range's end less the page.
int MaxPosOf(const ScrollBarState& state)
{
    // With max 100 and page 10 the top is 100 - 9 = 91, where the last page just reaches the end.
    // A page of 0 or 1 takes nothing off, so the top is max itself.
    const long long top =
        static_cast<long long>(state.max) - std::max<long long>(0, static_cast<long long>(state.page) - 1);
    return static_cast<int>(std::max<long long>(state.min, top));
}

// For 0 to 99, a page of 99 still needs the bar and a page of 100 does not. A range of a single
// position never needs one.
bool IsNeeded(const ScrollBarState& state)
{
    return state.max > state.min && static_cast<long long>(state.page) < RangeOf(state);
}

// The order matters: the range is put right first, then the page is cut to it, then the position
// is limited by a top that depends on both. With 0 to 100 and a page of 500, the page becomes 101
// and the position can only be 0.
void Clamp(ScrollBarState& state)
{
    if (state.max < state.min)
        state.max = state.min;
    state.page = static_cast<UINT>(std::min<long long>(state.page, RangeOf(state)));
    state.pos = std::clamp(state.pos, state.min, MaxPosOf(state));
}

// Where the parts of a bar lie, in window coordinates.
struct BarLayout
{
    bool shown = false;
    // False also when the window or a parent is disabled; such a bar is drawn grey, has no thumb
    // and ignores presses.
    bool enabled = false;
    bool vertical = false;
    RECT bar{};
    RECT less{};  // the up (left) arrow
    RECT more{};  // the down (right) arrow
    RECT track{}; // between the arrows
    RECT thumb{}; // empty when there is none
};

int Along(const RECT& rect, bool vertical)
{
    return vertical ? rect.bottom - rect.top : rect.right - rect.left;
}

// Computes the geometry afresh from the style bits, the client rectangle and the bar's state;
// nothing is cached. The caller holds the table lock. A bar without its style bit gives an empty
// layout with shown false.
BarLayout LayoutLocked(const Window& window, int bar)
{
    BarLayout layout;
    if ((window.style & StyleBitOf(bar)) == 0)
        return layout;
    const FrameLayout frame = LayoutOfFrame(window.style, window.exStyle);
    const RECT& client = window.client;
    layout.shown = true;
    layout.vertical = bar == SB_VERT;
    // Each bar lies just outside the client area and is only as long as that side, so the corner
    // where two bars would meet belongs to neither.
    layout.bar = layout.vertical
                     ? RECT{client.right, client.top, client.right + frame.verticalScroll, client.bottom}
                     : RECT{client.left, client.bottom, client.right, client.bottom + frame.horizontalScroll};
    const ScrollBarState& state = window.scroll[bar];
    layout.enabled = !state.disabled && IsNeeded(state) && IsEnabledChainLocked(window);
    const int length = Along(layout.bar, layout.vertical);
    // On a very short bar the arrows share the length by halves, so they never overlap and the
    // track shrinks to nothing or one pixel.
    const int arrow = std::min(Theme::ScrollBarWidth, length / 2);
    layout.less = layout.bar;
    layout.more = layout.bar;
    layout.track = layout.bar;
    if (layout.vertical) {
        layout.less.bottom = layout.bar.top + arrow;
        layout.more.top = layout.bar.bottom - arrow;
        layout.track.top = layout.less.bottom;
        layout.track.bottom = layout.more.top;
    } else {
        layout.less.right = layout.bar.left + arrow;
        layout.more.left = layout.bar.right - arrow;
        layout.track.left = layout.less.right;
        layout.track.right = layout.more.left;
    }
    const int track = Along(layout.track, layout.vertical);
    // A disabled bar, or a track too short for the smallest thumb, keeps its arrows and track but
    // leaves the thumb empty. This also keeps the bounds of the clamp below in order.
    if (!layout.enabled || track < Theme::ScrollThumbMinimum)
        return layout;
    const long long range = RangeOf(state);
    // The thumb takes the page's share of the track: track 200, page 25 and range 0 to 99 give 200
    // * 25 / 100 = 50. Without a page there is no share to show, so a fixed length is used.
    int thumb =
        state.page == 0 ? Theme::ScrollBarWidth : static_cast<int>(track * static_cast<long long>(state.page) / range);
    thumb = std::clamp(thumb, Theme::ScrollThumbMinimum, track);
    const long long span = static_cast<long long>(MaxPosOf(state)) - state.min;
    // Spreads the positions over the room the thumb leaves free. In the same example the top
    // position is 75 and the free room 150, so position 30 puts the thumb 60 pixels down the
    // track. During a drag the drag position counts, so the thumb follows the mouse even if the
    // window has not set its position yet.
    const int offset =
        span <= 0 ? 0
                  : static_cast<int>((track - thumb) *
                                     (static_cast<long long>(state.tracking ? state.trackPos : state.pos) - state.min) /
                                     span);
    layout.thumb = layout.track;
    if (layout.vertical) {
        layout.thumb.top = layout.track.top + offset;
        layout.thumb.bottom = layout.thumb.top + thumb;
    } else {
        layout.thumb.left = layout.track.left + offset;
        layout.thumb.right = layout.thumb.left + thumb;
    }
    return layout;
}

// The position that puts the thumb's leading edge at start (window coordinates).
int PositionAt(const Window& window, int bar, int start)
{
    const BarLayout layout = LayoutLocked(window, bar);
    const ScrollBarState& state = window.scroll[bar];
    const int track = Along(layout.track, layout.vertical);
    const int thumb = Along(layout.thumb, layout.vertical);
    const long long span = static_cast<long long>(MaxPosOf(state)) - state.min;
    // With no room to move or no positions to choose from, the answer is the minimum; this also
    // keeps the division below from dividing by zero.
    if (track <= thumb || span <= 0)
        return state.min;
    const int from = start - (layout.vertical ? layout.track.top : layout.track.left);
    // The inverse of the offset in LayoutLocked, with half the divisor added to round to the
    // nearest position. With 75 positions over 150 pixels, 60 gives 30 and 61, exactly 30.5, gives
    // 31. Pointers beyond the track are held to its ends.
    const long long pos =
        state.min + (span * std::clamp(from, 0, track - thumb) + (track - thumb) / 2) / (track - thumb);
    return static_cast<int>(pos);
}

void RedrawFrameLocked(Window& window)
{
    // The rectangle is empty rather than null, because null would invalidate the whole client
    // area; only the frame is marked.
    const RECT none{0, 0, 0, 0};
    InvalidateWindowLocked(window, &none, false, true);
}

// Shows or hides the bar's room in the frame; the caller measures the frame again.
bool ShowLocked(Window& window, int bar, bool show)
{
    const DWORD bit = StyleBitOf(bar);
    if (((window.style & bit) != 0) == show)
        return false;
    // Returns true only when the style really changed, which tells the caller to call FrameChanged
    // once the lock is released.
    window.style = show ? (window.style | bit) : (window.style & ~bit);
    return true;
}

// Moves and sizes nothing; SWP_FRAMECHANGED alone makes the frame be measured again with the new
// style bits.
void FrameChanged(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Send(HWND window, int bar, WORD code, int pos)
{
    // Only the low 16 bits of the position fit in the message: 70000 arrives as 4464. A window
    // with a longer range can ask GetScrollInfo for SIF_TRACKPOS during the drag.
    SendMessageA(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONUP);
}

// Drags the thumb until the button is let go, the capture is lost or no input can come.
void DragThumb(HWND window, int bar, int grab)
{
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        found->scroll[bar].tracking = true;
        // The drag starts from the current position, so a press and release without a move reports
        // that position unchanged.
        found->scroll[bar].trackPos = found->scroll[bar].pos;
    }
    SetCapture(window);
    for (;;) {
        // Handlers run inside this loop and may destroy the window or take the capture, so both
        // are checked on every round.
        if (!IsWindow(window) || GetCapture() != window)
            break;
        MSG msg;
        // Takes messages for every window of the thread, so timers, painting and other work go on
        // while the thumb is held.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CurrentDisplay().WaitForInput())
                break;
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit message has been taken off the queue here; posting it again lets the outer
            // message loop see it and end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP)
            break;
        // Mouse messages are kept from the windows during the drag: moves are used below and other
        // presses are dropped.
        if (!IsMouseMessage(msg.message)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE)
            continue;
        int pos;
        {
            // Wherever the move was sent, its screen point tells where the thumb goes.
            Lock lock = LockTable();
            Window* found = FindLocked(window);
            if (found == nullptr)
                break;
            const POINT origin = WindowOriginLocked(*found);
            const int at = bar == SB_VERT ? msg.pt.y - origin.y : msg.pt.x - origin.x;
            pos = PositionAt(*found, bar, at - grab);
            // Moves that round to the same position are skipped, so SB_THUMBTRACK is sent only
            // when the value changes.
            if (pos == found->scroll[bar].trackPos)
                continue;
            found->scroll[bar].trackPos = pos;
            RedrawFrameLocked(*found);
        }
        // Sent without the lock, since the handler will usually call SetScrollInfo or
        // SetScrollPos, which take it.
        Send(window, bar, SB_THUMBTRACK, pos);
    }
    int pos = 0;
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        // Every way out of the loop ends here, a lost capture included, so the last tracked
        // position is the one reported.
        pos = found->scroll[bar].trackPos;
    }
    // Released only while it is still held here; another window may have taken it during the drag.
    if (GetCapture() == window)
        ReleaseCapture();
    Send(window, bar, SB_THUMBPOSITION, pos);
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        // Cleared only after SB_THUMBPOSITION, so its handler can still read the drag position.
        // From here the thumb shows the position the window has set, and springs back if it set
        // none.
        found->scroll[bar].tracking = false;
        RedrawFrameLocked(*found);
    }
    Send(window, bar, SB_ENDSCROLL, 0);
}

} // namespace

namespace WindowSystem {

// Copies both layouts under the lock and draws after releasing it. Colours and glyphs come from
// the layout alone, so a change made meanwhile shows at the next paint.
void PaintScrollBars(HWND window, CDrawContext& context)
{
    BarLayout layouts[2];
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        layouts[0] = LayoutLocked(*found, SB_HORZ);
        layouts[1] = LayoutLocked(*found, SB_VERT);
    }
    for (const BarLayout& layout : layouts) {
        if (!layout.shown)
            continue;
        const COLORREF mark = GetSysColor(layout.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        context.FillRect(layout.track, GetSysColor(COLOR_SCROLLBAR));
        const Glyph glyphs[2] = {layout.vertical ? Glyph::ArrowUp : Glyph::ArrowLeft,
                                 layout.vertical ? Glyph::ArrowDown : Glyph::ArrowRight};
        const RECT arrows[2] = {layout.less, layout.more};
        for (int i = 0; i < 2; ++i) {
            context.FillRect(arrows[i], GetSysColor(COLOR_BTNFACE));
            RECT glyph = arrows[i];
            InflateRect(&glyph, -4, -4);
            context.DrawGlyph(glyphs[i], glyph, mark);
        }
        if (!IsRectEmpty(&layout.thumb)) {
            RECT thumb = layout.thumb;
            // The thumb is inset by 3 pixels across the bar and 1 along it, leaving track visible
            // on both sides.
            if (layout.vertical)
                InflateRect(&thumb, -3, -1);
            else
                InflateRect(&thumb, -1, -3);
            context.FillRoundRect(thumb, 3, GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

// Turns one press at a screen point into messages. An arrow or the track sends a single code and
// the end code; a press on the thumb stays in DragThumb until the drag is over.
void TrackScrollBar(HWND window, int bar, POINT screen)
{
    WORD code;
    int grab = 0;
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        const BarLayout layout = LayoutLocked(*found, bar);
        if (!layout.enabled)
            return;
        const POINT origin = WindowOriginLocked(*found);
        const POINT point{screen.x - origin.x, screen.y - origin.y};
        const int at = layout.vertical ? point.y : point.x;
        const int thumbStart = layout.vertical ? layout.thumb.top : layout.thumb.left;
        const int thumbEnd = layout.vertical ? layout.thumb.bottom : layout.thumb.right;
        // The vertical codes serve both bars, since SB_LINELEFT and SB_PAGELEFT and their
        // opposites have the same values.
        if (PtInRect(&layout.less, point))
            code = SB_LINEUP;
        else if (PtInRect(&layout.more, point))
            code = SB_LINEDOWN;
        else if (!PtInRect(&layout.track, point) || IsRectEmpty(&layout.thumb))
            return;
        else if (at < thumbStart)
            code = SB_PAGEUP;
        else if (at >= thumbEnd)
            code = SB_PAGEDOWN;
        else {
            code = SB_THUMBTRACK;
            // Keeps the pressed spot of the thumb under the pointer: a thumb starting at 40 and
            // pressed at 47 gives 7, so a pointer at 57 puts its start at 50.
            grab = at - thumbStart;
        }
    }
    if (code == SB_THUMBTRACK) {
        DragThumb(window, bar, grab);
        return;
    }
    Send(window, bar, code, 0);
    Send(window, bar, SB_ENDSCROLL, 0);
}

} // namespace WindowSystem

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (info == nullptr || !IsFrameBar(bar) || info->cbSize != sizeof(SCROLLINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool frameChanged = false;
    int pos;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return 0;
        ScrollBarState& state = found->scroll[bar];
        if ((info->fMask & SIF_RANGE) != 0) {
            state.min = info->nMin;
            state.max = info->nMax;
        }
        if ((info->fMask & SIF_PAGE) != 0)
            state.page = info->nPage;
        if ((info->fMask & SIF_POS) != 0)
            state.pos = info->nPos;
        // Runs whatever the mask says, so a shorter range or a larger page also pulls an older
        // position back into bounds.
        Clamp(state);
        // Only a new range or page decides whether the bar shows. Setting the position alone
        // leaves a bar shown or hidden by ShowScrollBar as it is.
        if ((info->fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
            const bool needed = IsNeeded(state);
            const bool keep = (info->fMask & SIF_DISABLENOSCROLL) != 0;
            // For 0 to 99 with page 100, SIF_DISABLENOSCROLL keeps the bar in grey; without it the
            // bar is hidden and not marked disabled.
            state.disabled = !needed && keep;
            frameChanged = ShowLocked(*found, bar, needed || keep);
        }
        pos = state.pos;
        // When the bar appears or goes, FrameChanged below takes the place of this redraw.
        if (redraw && !frameChanged)
            RedrawFrameLocked(*found);
    }
    if (frameChanged)
        FrameChanged(window);
    return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (info == nullptr || !IsFrameBar(bar) || info->cbSize != sizeof(SCROLLINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return FALSE;
    const ScrollBarState& state = found->scroll[bar];
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = state.min;
        info->nMax = state.max;
    }
    if ((info->fMask & SIF_PAGE) != 0)
        info->nPage = state.page;
    if ((info->fMask & SIF_POS) != 0)
        info->nPos = state.pos;
    // Outside a drag there is no drag position, so the current one is answered.
    if ((info->fMask & SIF_TRACKPOS) != 0)
        info->nTrackPos = state.tracking ? state.trackPos : state.pos;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw)
{
    const int old = GetScrollPos(window, bar);
    // The mask names the position alone, so the zeros given for range and page are not applied.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND window, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw)
{
    // Checked up front because SetScrollInfo answers a position, and a 0 from it may be a valid
    // one.
    if (!IsWindow(window) || !IsFrameBar(bar))
        return FALSE;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, LPINT min, LPINT max)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (min == nullptr || max == nullptr || !GetScrollInfo(window, bar, &info))
        return FALSE;
    *min = info.nMin;
    *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool changed = false;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return FALSE;
        for (int each : {SB_HORZ, SB_VERT}) {
            // ShowLocked stands before the || so that it still runs for the second bar when the
            // first has already changed.
            if (bar == each || bar == SB_BOTH)
                changed = ShowLocked(*found, each, show != FALSE) || changed;
        }
    }
    // The frame is measured once, even when both bars changed.
    if (changed)
        FrameChanged(window);
    return TRUE;
}
