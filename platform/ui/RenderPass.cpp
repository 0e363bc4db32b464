/*
 * Paints the invalid windows of the calling thread, one top-level window's tree at a time, and
 * works out where a window may draw. PaintPendingWindows picks the roots; RenderWindowTree sends
 * WM_NCPAINT and WM_PAINT down each tree and then presents the area that NotePainted gathered
 * meanwhile. The functions ending in Locked need the window table's lock held by their caller; it
 * is let go before messages are sent or the display is called.
 */
#include "platform/ui/RenderPass.h"

#include <algorithm>

#include "platform/ui/Display.h"
#include "platform/ui/MessageLoop.h"

namespace WindowSystem {

namespace {

struct Pass
{
    HWND root = nullptr;
    RECT dirty{};
};

// The passes now running on this thread, innermost last. They point to locals of RenderWindowTree,
// so each must be popped before that function returns.
thread_local std::vector<Pass*> t_passes;

RECT Offset(RECT rect, LONG dx, LONG dy)
{
    OffsetRect(&rect, dx, dy);
    return rect;
}

bool Empty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT WholeRect(const Window& window)
{
    return RECT{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
}

// Unlike HasPendingLocked, this looks upwards: one hidden ancestor, or one with redraw off, keeps
// the window from painting.
bool PaintsLocked(const Window& window)
{
    for (const Window* current = &window; current != nullptr;
         current = current->parent == nullptr ? nullptr : FindLocked(current->parent)) {
        if ((current->style & WS_VISIBLE) == 0 || !current->redraw)
            return false;
    }
    return true;
}

// Parents first, then children from the bottom of the z-order to the top.
void PaintOrderLocked(const Window& window, std::vector<HWND>& out)
{
    if ((window.style & WS_VISIBLE) == 0 || !window.redraw)
        return;
    out.push_back(window.handle);
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        if (const Window* child = FindLocked(*it))
            PaintOrderLocked(*child, out);
    }
}

// A hidden window, or one with redraw off, hides the invalid areas of its whole subtree from this
// search, so they stay pending until it can paint.
bool HasPendingLocked(const Window& window)
{
    if ((window.style & WS_VISIBLE) == 0 || !window.redraw)
        return false;
    if (window.frameInvalid || !Empty(window.invalid))
        return true;
    for (HWND each : window.children) {
        const Window* child = FindLocked(each);
        if (child != nullptr && HasPendingLocked(*child))
            return true;
    }
    return false;
}

} // namespace

// Gives the clip and the excluded rectangles relative to the origin, which is the window's corner
// when whole is set and its client area's corner otherwise.
PaintArea PaintAreaLocked(const Window& window, bool whole)
{
    PaintArea area;
    const RECT inRoot = RectInRootLocked(window);
    area.origin = whole ? POINT{inRoot.left, inRoot.top}
                        : POINT{inRoot.left + window.client.left, inRoot.top + window.client.top};
    RECT visible = VisibleRectInRootLocked(window);
    if (!whole) {
        const RECT client{area.origin.x, area.origin.y, area.origin.x + window.client.right - window.client.left,
                          area.origin.y + window.client.bottom - window.client.top};
        IntersectRect(&visible, &visible, &client);
    }
    area.clip = Empty(visible) ? RECT{0, 0, 0, 0} : Offset(visible, -area.origin.x, -area.origin.y);
    if ((window.style & WS_CLIPCHILDREN) != 0) {
        // Child rectangles count from the client corner. With a client area at (4, 20), a child at
        // (0, 0) lies at (4, 20) in the whole window and at (0, 0) in the client area.
        const LONG dx = whole ? window.client.left : 0;
        const LONG dy = whole ? window.client.top : 0;
        for (HWND each : window.children) {
            const Window* child = FindLocked(each);
            if (child != nullptr && (child->style & WS_VISIBLE) != 0)
                area.excluded.push_back(Offset(child->rect, dx, dy));
        }
    }
    // Climbs through the ancestors too, since a sibling lying over a parent also covers the window
    // inside it.
    for (const Window* current = &window; current->parent != nullptr;) {
        const Window* parent = FindLocked(current->parent);
        if (parent == nullptr)
            break;
        if ((current->style & WS_CLIPSIBLINGS) != 0) {
            const RECT parentClient = RectInRootLocked(*parent);
            // Leads from the parent's client coordinates to the area's: with the parent's client
            // corner at x 10 in the root and the origin at x 60, dx is -50, and a sibling at x 55
            // is excluded from x 5.
            const LONG dx = parentClient.left + parent->client.left - area.origin.x;
            const LONG dy = parentClient.top + parent->client.top - area.origin.y;
            for (HWND each : parent->children) {
                // Children are listed from the top of the z-order down, so only those before this
                // window can cover it.
                if (each == current->handle)
                    break;
                const Window* sibling = FindLocked(each);
                if (sibling != nullptr && (sibling->style & WS_VISIBLE) != 0)
                    area.excluded.push_back(Offset(sibling->rect, dx, dy));
            }
        }
        current = parent;
    }
    return area;
}

cairo_surface_t* EnsureSurface(HWND root)
{
    int width;
    int height;
    bool made;
    bool visible;
    {
        Lock lock = LockTable();
        const Window* window = FindLocked(root);
        if (window == nullptr || window->parent != nullptr)
            return nullptr;
        width = window->rect.right - window->rect.left;
        height = window->rect.bottom - window->rect.top;
        made = window->hasSurface;
        visible = (window->style & WS_VISIBLE) != 0;
    }
    CDisplay& display = CurrentDisplay();
    cairo_surface_t* surface = display.CreateSurface(root, width, height);
    // The display is told of the visibility only when the surface is first made. The window is
    // looked up again because it may have gone while the lock was free.
    if (!made) {
        display.ShowSurface(root, visible);
        Lock lock = LockTable();
        if (Window* window = FindLocked(root))
            window->hasSurface = true;
    }
    return surface;
}

bool InRenderPass(HWND root)
{
    return std::any_of(t_passes.begin(), t_passes.end(), [root](const Pass* pass) { return pass->root == root; });
}

// Adds to every pass on root; outside a pass the call has no effect. The rectangle must be in the
// coordinates Present takes, as the union goes there unchanged.
void NotePainted(HWND root, const RECT& rect)
{
    for (Pass* pass : t_passes) {
        if (pass->root == root)
            UnionRect(&pass->dirty, &pass->dirty, &rect);
    }
}

void RenderWindowTree(HWND root)
{
    // A paint procedure may ask for painting again; the pass already running for this root goes on
    // instead of being nested.
    if (InRenderPass(root))
        return;
    std::vector<HWND> order;
    {
        Lock lock = LockTable();
        const Window* window = FindOwnLocked(root);
        if (window == nullptr || window->parent != nullptr || !HasPendingLocked(*window))
            return;
        PaintOrderLocked(*window, order);
    }
    if (EnsureSurface(root) == nullptr)
        return;
    Pass pass;
    pass.root = root;
    t_passes.push_back(&pass);
    for (HWND each : order) {
        bool frame;
        bool client;
        {
            Lock lock = LockTable();
            Window* window = FindLocked(each);
            // The procedures called so far may have destroyed or hidden windows in the list, so
            // each handle is checked again just before its turn.
            if (window == nullptr || !PaintsLocked(*window))
                continue;
            // Only a window with a frame has anything to paint outside its client area.
            const RECT whole = WholeRect(*window);
            frame = window->frameInvalid && !EqualRect(&window->client, &whole);
            // Cleared even when no WM_NCPAINT follows, or a window without a frame would stay
            // pending for ever. Clearing before the message keeps a frame invalidated during it
            // for a later pass.
            window->frameInvalid = false;
            client = !Empty(window->invalid);
        }
        if (frame)
            SendMessageA(each, WM_NCPAINT, 1, 0);
        if (client) {
            SendMessageA(each, WM_PAINT, 0, 0);
            // A procedure that did not validate would be asked again and again.
            Lock lock = LockTable();
            if (Window* window = FindLocked(each)) {
                window->invalid = RECT{0, 0, 0, 0};
                window->erase = false;
            }
        }
    }
    t_passes.pop_back();
    if (!Empty(pass.dirty))
        CurrentDisplay().Present(root, pass.dirty);
}

} // namespace WindowSystem

void PaintPendingWindows()
{
    using namespace WindowSystem;
    // The roots are gathered first because painting runs window procedures, which may change the
    // list of top-level windows and need the lock free.
    std::vector<HWND> roots;
    {
        Lock lock = LockTable();
        const DWORD me = CurrentThreadIdLocked();
        for (HWND each : TheState().topLevels) {
            const Window* window = FindLocked(each);
            if (window != nullptr && window->thread == me && HasPendingLocked(*window))
                roots.push_back(each);
        }
    }
    for (HWND root : roots)
        RenderWindowTree(root);
}
