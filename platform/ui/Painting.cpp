/*
 * Keeps the invalid rectangle of each window up to date and hands out the drawing contexts that
 * windows paint through. Invalidation runs through InvalidateLocked and InvalidateCoveredLocked,
 * which call each other down the children and across the siblings; validation trims the same
 * rectangle. MakeContext records a context in a per-thread table and EndContext takes it out
 * again, reporting the painted area to the render pass or presenting it at once. The functions
 * named Locked expect the caller to hold the window table's lock, which is released before a
 * message is sent or a render pass is started.
 */
#include "platform/ui/Painting.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/ui/Display.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/RenderPass.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

// Inverted rectangles count as empty too; ValidateLocked relies on this when trimming opposite
// sides makes them cross.
bool Empty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT Offset(RECT rect, LONG dx, LONG dy)
{
    OffsetRect(&rect, dx, dy);
    return rect;
}

RECT ClientSize(const Window& window)
{
    return RECT{0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}

// The child's rectangle in its parent's client coordinates is its rect; its client area there
// is offset by its frame.
RECT ChildClientInParent(const Window& child)
{
    return Offset(ClientSize(child), child.rect.left + child.client.left, child.rect.top + child.client.top);
}

enum class Children {
    Auto, // as WS_CLIPCHILDREN says
    All,  // RDW_ALLCHILDREN
    None, // RDW_NOCHILDREN
};

// Declared ahead because it and InvalidateCoveredLocked call each other.
void InvalidateLocked(Window& window, RECT rect, bool erase, bool frame, Children children, bool siblings);

// Invalidates the part of other (a sibling or child) that rect covers; rect is in the
// coordinates other's rect is kept in.
void InvalidateCoveredLocked(Window& other, const RECT& rect, bool erase, Children children)
{
    RECT covered;
    if (!IntersectRect(&covered, &rect, &other.rect))
        return;
    const RECT client =
        Offset(ClientSize(other), other.rect.left + other.client.left, other.rect.top + other.client.top);
    RECT inClient;
    // The frame needs painting when the covered part reaches outside the client area. With
    // other.rect (10,10)-(110,60) and its client at (12,30)-(108,58), a covered part
    // (50,10)-(60,40) meets the client in (50,30)-(60,40), which differs, so frame is true and
    // clientPart becomes (38,0)-(48,10).
    const bool frame = !EqualRect(&covered, &client) &&
                       (!IntersectRect(&inClient, &covered, &client) || !EqualRect(&inClient, &covered));
    // Stays empty when just the frame is covered; InvalidateLocked then marks the frame and leaves
    // the client area alone.
    RECT clientPart{0, 0, 0, 0};
    if (IntersectRect(&clientPart, &covered, &client))
        clientPart = Offset(clientPart, -client.left, -client.top);
    // Siblings are off here: the caller is already walking them, and each one would otherwise
    // start a walk of its own.
    InvalidateLocked(other, clientPart, erase, frame, children, false);
}

void InvalidateLocked(Window& window, RECT rect, bool erase, bool frame, Children children, bool siblings)
{
    // Stops the whole branch: the children of a hidden window, or of one with redraw off, are not
    // reached either.
    if (!window.redraw || !IsVisibleLocked(window))
        return;
    if (frame)
        window.frameInvalid = true;
    const RECT client = ClientSize(window);
    // A failed intersection leaves rect empty. With frame set the code goes on, but the steps
    // below then add nothing, since an empty rect covers no child.
    if (!IntersectRect(&rect, &rect, &client) && !frame)
        return;
    if (!Empty(rect)) {
        // UnionRect ignores an empty operand, so the first rectangle is taken as it is. Adding
        // (50,50)-(60,60) to (0,0)-(10,10) gives (0,0)-(60,60).
        UnionRect(&window.invalid, &window.invalid, &rect);
        // Once wanted, erasing stays wanted: a later invalidation without erase does not cancel
        // it.
        window.erase = window.erase || erase;
    }
    if (children == Children::All || (children == Children::Auto && (window.style & WS_CLIPCHILDREN) == 0)) {
        for (HWND each : window.children) {
            if (Window* child = FindLocked(each))
                InvalidateCoveredLocked(*child, rect, erase, children);
        }
    }
    // A window that does not clip its siblings paints over those above it: they paint again.
    if (siblings && window.parent != nullptr && (window.style & WS_CLIPSIBLINGS) == 0 && !Empty(rect)) {
        // The siblings' rectangles are kept in the parent's client coordinates, so rect is moved
        // there before it is compared with them.
        const RECT inParent = Offset(rect, window.rect.left + window.client.left, window.rect.top + window.client.top);
        for (HWND each : SiblingsLocked(window)) {
            // The list is walked from the top, so stopping at the window itself leaves out the
            // siblings below it.
            if (each == window.handle)
                break;
            if (Window* sibling = FindLocked(each))
                InvalidateCoveredLocked(*sibling, inParent, erase, Children::Auto);
        }
    }
}

void ValidateLocked(Window& window, const RECT* rect, bool children)
{
    if (rect == nullptr) {
        window.invalid = RECT{0, 0, 0, 0};
        window.erase = false;
    } else {
        RECT& invalid = window.invalid;
        // What remains must still be one rectangle, so a side moves only when rect spans the full
        // width (here) or the full height (below). From (0,0)-(100,100), validating (0,0)-(100,40)
        // leaves (0,40)-(100,100), while (0,40)-(100,60) changes nothing.
        if (rect->left <= invalid.left && rect->right >= invalid.right) {
            if (rect->top <= invalid.top)
                invalid.top = std::max(invalid.top, rect->bottom);
            if (rect->bottom >= invalid.bottom)
                invalid.bottom = std::min(invalid.bottom, rect->top);
        }
        if (rect->top <= invalid.top && rect->bottom >= invalid.bottom) {
            if (rect->left <= invalid.left)
                invalid.left = std::max(invalid.left, rect->right);
            if (rect->right >= invalid.right)
                invalid.right = std::min(invalid.right, rect->left);
        }
        // Validating everything drives opposite sides past each other; the result is put back to
        // zeros so that a later union starts afresh, and there is nothing left to erase.
        if (Empty(invalid)) {
            invalid = RECT{0, 0, 0, 0};
            window.erase = false;
        }
    }
    if (!children)
        return;
    for (HWND each : window.children) {
        if (Window* child = FindLocked(each)) {
            if (rect == nullptr) {
                ValidateLocked(*child, nullptr, true);
            } else {
                RECT part;
                if (IntersectRect(&part, rect, &child->rect)) {
                    const RECT client = ChildClientInParent(*child);
                    // The recursion expects the child's own client coordinates, while part is
                    // still in the parent's.
                    part = Offset(part, -client.left, -client.top);
                    ValidateLocked(*child, &part, true);
                }
            }
        }
    }
}

// The drawing contexts handed out on this thread, by their HDC.
struct DeviceContext
{
    std::unique_ptr<CDrawContext> context;
    HWND window = nullptr;
    HWND root = nullptr;
    RECT painted{};       // what it may have drawn, in the root's coordinates
    bool present = false; // presented when it ends (outside a render pass)
};

// Per thread, so an HDC ended on another thread is not found there and EndContext answers FALSE.
thread_local std::unordered_map<HDC, DeviceContext> t_contexts;

// Makes and records a context for the client area, or for the whole window when whole is set.
// limit, in the context's own coordinates, narrows the clip further. Null for the desktop, for a
// window FindOwnLocked does not find and when there is no surface.
HDC MakeContext(HWND handle, bool whole, const RECT* limit, bool present)
{
    HWND root;
    PaintArea area;
    {
        Lock lock = LockTable();
        Window* window = FindOwnLocked(handle);
        if (window == nullptr || window->handle == TheState().desktop)
            return nullptr;
        root = RootLocked(*window).handle;
        area = PaintAreaLocked(*window, whole);
    }
    cairo_surface_t* surface = EnsureSurface(root);
    if (surface == nullptr)
        return nullptr;
    RECT clip = area.clip;
    // No overlap still gives a valid context, one with an empty clip that draws nowhere.
    if (limit != nullptr && !IntersectRect(&clip, &clip, limit))
        clip = RECT{0, 0, 0, 0};
    auto context = std::make_unique<CDrawContext>(surface, area.origin, clip, CurrentDisplay().ScaleFactor());
    for (const RECT& hole : area.excluded)
        context->ExcludeClip(hole);
    HDC dc = context->Handle();
    DeviceContext& entry = t_contexts[dc];
    entry.window = handle;
    entry.root = root;
    // The bounding clip moved into the root's coordinates: origin (20,30) and clip (0,0)-(50,10)
    // give (20,30)-(70,40). The excluded holes are not taken off, so this can be more than was
    // drawn.
    entry.painted = Offset(clip, area.origin.x, area.origin.y);
    entry.present = present;
    entry.context = std::move(context);
    return dc;
}

BOOL EndContext(HDC dc)
{
    auto found = t_contexts.find(dc);
    if (found == t_contexts.end())
        return FALSE;
    // Copied out first, because erasing the entry destroys it together with its drawing context.
    const HWND root = found->second.root;
    const RECT painted = found->second.painted;
    const bool present = found->second.present && !InRenderPass(root);
    t_contexts.erase(found);
    // During a render pass the area is only noted, as the pass presents the surface itself.
    if (InRenderPass(root))
        NotePainted(root, painted);
    else if (present && !Empty(painted))
        CurrentDisplay().Present(root, painted);
    return TRUE;
}

} // namespace

namespace WindowSystem {

// The caller holds the table lock. Children follow WS_CLIPCHILDREN, and the siblings above are
// included.
void InvalidateWindowLocked(Window& window, const RECT* rect, bool erase, bool frame)
{
    InvalidateLocked(window, rect == nullptr ? ClientSize(window) : *rect, erase, frame, Children::Auto, true);
}

} // namespace WindowSystem

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    Lock lock = LockTable();
    Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return FALSE;
    InvalidateWindowLocked(*found, rect, erase != FALSE, false);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    Lock lock = LockTable();
    Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return FALSE;
    ValidateLocked(*found, rect, false);
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase)
{
    bool wantsErase;
    {
        Lock lock = LockTable();
        const Window* found = FindOrFailLocked(window);
        if (found == nullptr)
            return FALSE;
        // Filled before the test below, so the caller gets an empty rectangle along with FALSE.
        if (rect != nullptr)
            *rect = found->invalid;
        if (Empty(found->invalid))
            return FALSE;
        wantsErase = found->erase;
    }
    if (erase && wantsErase) {
        HDC dc = MakeContext(window, false, rect, true);
        if (dc != nullptr) {
            SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            EndContext(dc);
        }
        Lock lock = LockTable();
        // Looked up again, since the WM_ERASEBKGND handler may have destroyed the window.
        if (Window* found = FindLocked(window))
            found->erase = false;
    }
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* update, HANDLE, UINT flags)
{
    {
        Lock lock = LockTable();
        Window* found = FindOrFailLocked(window);
        if (found == nullptr)
            return FALSE;
        // RDW_ALLCHILDREN wins when both child flags are given.
        const Children children = (flags & RDW_ALLCHILDREN) != 0  ? Children::All
                                  : (flags & RDW_NOCHILDREN) != 0 ? Children::None
                                                                  : Children::Auto;
        // Invalidating wins over RDW_VALIDATE when both are given.
        if ((flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) != 0) {
            const bool erase = (flags & RDW_ERASE) != 0 && (flags & RDW_NOERASE) == 0;
            const bool frame = (flags & RDW_FRAME) != 0;
            const RECT rect = update == nullptr ? ClientSize(*found) : *update;
            InvalidateLocked(*found, rect, erase, frame, children, true);
        } else if ((flags & RDW_VALIDATE) != 0) {
            // Without a child flag validation goes down to the children whatever WS_CLIPCHILDREN
            // says, unlike invalidation.
            ValidateLocked(*found, update, children != Children::None);
            if ((flags & RDW_NOFRAME) == 0 && (flags & RDW_FRAME) != 0)
                found->frameInvalid = false;
        }
    }
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0)
        UpdateWindow(window);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    HWND root;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return FALSE;
        root = RootLocked(*found).handle;
    }
    RenderWindowTree(root);
    return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint)
{
    if (paint == nullptr)
        return nullptr;
    *paint = PAINTSTRUCT{};
    RECT invalid;
    bool erase;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return nullptr;
        invalid = found->invalid;
        erase = found->erase;
        // Cleared before any message goes out, so that what the erase handler or the painting code
        // invalidates is kept for the next paint.
        found->invalid = RECT{0, 0, 0, 0};
        found->erase = false;
    }
    HDC dc = MakeContext(window, false, &invalid, true);
    if (dc == nullptr)
        return nullptr;
    paint->hdc = dc;
    paint->rcPaint = invalid;
    // A nonzero answer means the handler erased, which gives fErase FALSE. When no erasing was
    // wanted it keeps the FALSE from the clearing above.
    if (erase)
        paint->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    // The context is found by its HDC alone; the window argument plays no part.
    return paint == nullptr ? FALSE : EndContext(paint->hdc);
}

HDC GetDC(HWND window)
{
    return MakeContext(window, false, nullptr, true);
}

HDC GetWindowDC(HWND window)
{
    return MakeContext(window, true, nullptr, true);
}

int ReleaseDC(HWND, HDC dc)
{
    return EndContext(dc) ? 1 : 0;
}
