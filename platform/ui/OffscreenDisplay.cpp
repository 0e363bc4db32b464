/*
 * Keeps an in-memory cairo surface and a shown flag for each window, in a map guarded by one
 * mutex. The display owns the surfaces: creating adds an entry, resizing replaces its surface,
 * destroying removes both. Input is delegated to a replaceable function that WaitForInput calls.
 */
#include "platform/ui/OffscreenDisplay.h"

#include <algorithm>

namespace {

constexpr SIZE kScreen{1920, 1080};

cairo_surface_t* NewSurface(int width, int height)
{
    // Sizes below 1 become 1, so an empty window still has a surface to draw on: 0 by 30 gives 1
    // by 30.
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
}

} // namespace

COffscreenDisplay::~COffscreenDisplay()
{
    for (auto& [window, entry] : m_windows)
        cairo_surface_destroy(entry.surface);
}

COffscreenDisplay::InputSource COffscreenDisplay::SetInputSource(InputSource source)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // After the swap the parameter holds the former source, which is returned.
    std::swap(m_source, source);
    return source;
}

cairo_surface_t* COffscreenDisplay::CreateSurface(HWND window, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Window& entry = m_windows[window];
    // A window that already has a surface keeps it, and the requested size is ignored.
    if (entry.surface == nullptr)
        entry.surface = NewSurface(width, height);
    return entry.surface;
}

cairo_surface_t* COffscreenDisplay::ResizeSurface(HWND window, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return nullptr;
    cairo_surface_t* surface = NewSurface(width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, found->second.surface, 0, 0);
    // Replaces pixels with their alpha instead of blending. Growing from 100 by 50 to 150 by 50
    // keeps the old picture at the top left and leaves columns 100 to 149 transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Drops the display's reference to the old surface, so callers must go on with the returned
    // one.
    cairo_surface_destroy(found->second.surface);
    found->second.surface = surface;
    return surface;
}

void COffscreenDisplay::ShowSurface(HWND window, bool shown)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_windows.find(window);
    if (found != m_windows.end())
        found->second.shown = shown;
}

void COffscreenDisplay::DestroySurface(HWND window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_windows.find(window);
    if (found == m_windows.end())
        return;
    cairo_surface_destroy(found->second.surface);
    m_windows.erase(found);
}

void COffscreenDisplay::Present(HWND, const RECT&) {}

bool COffscreenDisplay::WaitForInput()
{
    InputSource source;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Works on a copy, as the mutex is not recursive: a source that calls SetInputSource or
        // Surface would otherwise deadlock.
        source = m_source;
    }
    return source ? source() : false;
}

double COffscreenDisplay::ScaleFactor() const
{
    return 1.0;
}

SIZE COffscreenDisplay::ScreenSize() const
{
    return kScreen;
}

cairo_surface_t* COffscreenDisplay::Surface(HWND window) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_windows.find(window);
    // The display keeps ownership; the caller must not destroy the surface, and a resize replaces
    // it.
    return found == m_windows.end() ? nullptr : found->second.surface;
}

bool COffscreenDisplay::IsShown(HWND window) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_windows.find(window);
    return found != m_windows.end() && found->second.shown;
}

COffscreenDisplay& DefaultOffscreenDisplay()
{
    // Never destroyed: windows may outlive static destruction order.
    static COffscreenDisplay* display = new COffscreenDisplay;
    return *display;
}
