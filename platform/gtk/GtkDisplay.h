// The live display: every top-level window of the window system is a GTK 3 window holding one
// drawing area that shows the window's backing surface, and GTK's input becomes the window
// system's input (Input.h). Kept out of the platform library, so that a program without a live
// display never loads GTK; a program that wants one links this library and chooses it with
// SetDisplay.
//
// - Surfaces are image surfaces in memory, ScaleFactor() times the window's size each way; the
//   drawing area paints them at the screen's scale. The scale is the screen's (GDK_SCALE, or the
//   monitor's), read once when the display opens.
// - A window with a caption is a normal window that the window manager frames, titled with the
//   window's text and kept above its owner; a popup without a caption (a dropped list) is an
//   override-redirect window placed where the window system puts it. Only WS_THICKFRAME windows
//   can be resized by the user.
// - Mouse presses, releases, moves and wheel notches, keys and typed text (through GTK's input
//   method, so a key's text is the text of the keyboard layout or of the input method, as
//   WM_CHAR) go in through Input.h. Keys that type text post only their WM_CHAR, except Space,
//   which posts VK_SPACE (TranslateMessage types its blank); keys with Control or Alt, and keys
//   that type nothing, post WM_KEYDOWN / WM_KEYUP. Keys held when a window loses the keyboard are
//   let go.
// - The window manager's close (WM_DELETE_WINDOW) posts WM_CLOSE; a move or a resize by the user
//   moves or sizes the window (SetWindowPos). A disabled window takes neither: its close and its
//   presses bring the active window (a modal dialog over it) to the front instead.
// - GTK is driven from the thread that opened the display. WaitForInput on that thread runs GTK's
//   main loop until something happened (at most 100 ms), then delivers what GTK reported; it
//   answers false when no window of the display is shown. Windows of other threads get surfaces
//   in memory that are never shown, and WaitForInput there answers false, as off-screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Display.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkIMContext GtkIMContext;

class CGtkDisplay : public CDisplay
{
public:
    // Opens the display of the environment (DISPLAY, WAYLAND_DISPLAY). Null, with the reason in
    // error, when there is none or it cannot be opened.
    static std::unique_ptr<CGtkDisplay> Open(std::string& error);
    ~CGtkDisplay() override;

    cairo_surface_t* CreateSurface(HWND window, int width, int height) override;
    cairo_surface_t* ResizeSurface(HWND window, int width, int height) override;
    void ShowSurface(HWND window, bool shown) override;
    void DestroySurface(HWND window) override;
    void Present(HWND window, const RECT& dirty) override;
    bool WaitForInput() override;
    double ScaleFactor() const override;
    SIZE ScreenSize() const override;

    // Not part of the display interface: the GTK window of a window (null when it has none), for
    // dialogs of GTK's own (the open dialog) that belong above it, and for tests.
    GtkWidget* GtkWindowOf(HWND window) const;

    // What a GTK handler reports, delivered by WaitForInput (a GTK handler never calls the window
    // system, whose procedures could then run inside GTK's event dispatch).
    struct Event
    {
        enum Kind { Button, Move, Wheel, Key, Text, Close, Configure, Focus };
        Event(Kind what, HWND to) : kind(what), window(to) {}
        Kind kind;
        HWND window;
        POINT point{};
        int code = 0; // the button, the virtual key or the wheel's delta
        SIZE size{};  // the window's new size
        bool down = false;
        std::string text;
    };

private:
    struct Window
    {
        cairo_surface_t* surface = nullptr;
        GtkWidget* gtkWindow = nullptr; // null for a window of another thread
        GtkWidget* area = nullptr;
        bool shown = false;
        bool resizable = false;
        POINT placed{INT32_MIN, INT32_MIN}; // where GTK and the window system agree it is
        std::string title;
    };

    CGtkDisplay(double scale, SIZE screen);
    bool OnGtkThread() const;
    void MakeGtkWindow(HWND window, Window& entry, int width, int height);
    // The window system's position and title of the window to GTK.
    void SyncToGtk(HWND window);
    void Deliver(const Event& event);
    void DeliverConfigure(HWND window, SIZE size);
    void PresentActiveOver(HWND disabled);

    friend struct GtkDisplayHandlers;
    void Report(Event event);

    const double m_scale;
    const SIZE m_screen;
    const std::thread::id m_thread;
    GtkIMContext* m_input = nullptr; // the input method, for the window with the keyboard
    HWND m_keyboardWindow = nullptr;
    std::vector<int> m_keysDown; // virtual keys posted down and not yet up

    mutable std::mutex m_mutex;
    std::map<HWND, Window> m_windows;
    std::vector<Event> m_events;
};
