/*
 * Checks the window under the table lock, paints its root with that lock released, then crops the
 * root's surface to the window and writes the crop.
 */
#include "platform/ui/Snapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Display.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/RenderPass.h"

using namespace WindowSystem;

BOOL RenderWindowToPng(HWND window, LPCSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HWND root;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return FALSE;
        if (!IsVisibleLocked(*found)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // Only the handle outlives the lock; the Window pointer must not.
        root = RootLocked(*found).handle;
    }
    RenderWindowTree(root);
    cairo_surface_t* surface = EnsureSurface(root);
    if (surface == nullptr)
        return FALSE;
    RECT part;
    {
        // The table was unlocked during painting, so the window is looked up again and may be
        // gone.
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return FALSE;
        part = RectInRootLocked(*found);
    }
    const double scale = CurrentDisplay().ScaleFactor();
    // Rounds outward so partly covered pixels are kept: at scale 1.5, 3 to 5 becomes 4 to 8.
    part = RECT{static_cast<LONG>(std::floor(part.left * scale)), static_cast<LONG>(std::floor(part.top * scale)),
                static_cast<LONG>(std::ceil(part.right * scale)), static_cast<LONG>(std::ceil(part.bottom * scale))};
    const RECT whole{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    // An empty window, or one wholly off the surface, leaves nothing to write.
    if (!IntersectRect(&part, &part, &whole))
        return FALSE;
    return WritePngFile(surface, &part, path) ? TRUE : FALSE;
}
