// The off-screen display, the default: every surface is an image surface in memory at scale 1 on
// a 1920 by 1080 screen; presenting does nothing (snapshots read the surfaces). Input comes from
// an input source, a function the UI script runner (or a test) installs: WaitForInput calls it,
// and without one answers false.
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/ui/Display.h"

class COffscreenDisplay : public CDisplay
{
public:
    // Delivers the next input (posts it) and answers true, or answers false when it has no more.
    typedef std::function<bool()> InputSource;

    ~COffscreenDisplay() override;

    // Installs the input source (empty: none) and answers the one it replaces. The source is
    // called on the thread of the loop that waits, without the display's lock held.
    InputSource SetInputSource(InputSource source);

    cairo_surface_t* CreateSurface(HWND window, int width, int height) override;
    cairo_surface_t* ResizeSurface(HWND window, int width, int height) override;
    void ShowSurface(HWND window, bool shown) override;
    void DestroySurface(HWND window) override;
    void Present(HWND window, const RECT& dirty) override;
    bool WaitForInput() override;
    double ScaleFactor() const override;
    SIZE ScreenSize() const override;

    // Not part of the display interface: the window's surface (null when it has none) and
    // whether it is shown, for tests.
    cairo_surface_t* Surface(HWND window) const;
    bool IsShown(HWND window) const;

private:
    struct Window
    {
        cairo_surface_t* surface = nullptr;
        bool shown = false;
    };

    mutable std::mutex m_mutex;
    std::map<HWND, Window> m_windows;
    InputSource m_source;
};

// The default display of the process (what CurrentDisplay answers when no other is chosen).
COffscreenDisplay& DefaultOffscreenDisplay();
