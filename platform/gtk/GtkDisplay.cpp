/*
 * Shows the window system's windows through GTK and brings GTK's input back to them. Each window
 * has an entry in m_windows with a cairo surface and, if it was created on the GTK thread, a GTK
 * window whose drawing area paints that surface. The input handlers only queue events;
 * WaitForInput runs the GTK loop, takes the queue and passes each event to the window system
 * through Deliver. m_mutex guards the map and the queue, and is released before GTK windows are
 * changed or events delivered, because those calls can come back into the display.
 */
#include "platform/gtk/GtkDisplay.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gtk/GtkKeys.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowText.h"

namespace {

// Upper bound of one blocking wait in WaitForInput, so its caller gets control back regularly even
// when GTK has nothing to report.
constexpr guint kLongestWaitMs = 100;
// The wheel distance reported for one full notch.
constexpr int kWheelDelta = 120;
// Key under which a GTK widget stores the HWND it belongs to; MakeGtkWindow sets it on both the
// window and its drawing area.
constexpr const char* kWindowKey = "tessarel-hwnd";

// Sizes come in window units and the surface is in device pixels: 100 by 50 at scale 2 gives 200
// by 100. Each side is at least 1, so an empty window still has a surface that can be drawn to.
cairo_surface_t* NewSurface(int width, int height, double scale)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(static_cast<int>(std::ceil(width * scale)), 1),
                                      std::max(static_cast<int>(std::ceil(height * scale)), 1));
}

HWND WindowOfWidget(GtkWidget* widget)
{
    return static_cast<HWND>(g_object_get_data(G_OBJECT(widget), kWindowKey));
}

// A popup without a caption, such as a dropped list.
bool IsBarePopup(HWND window)
{
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is compared:
    // a popup with just a border still counts as bare.
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return (style & WS_POPUP) != 0 && (style & WS_CAPTION) != WS_CAPTION;
}

// A variable that is set but empty counts as unset.
bool HasText(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

} // namespace

// The GTK signal handlers: each reports to the display and answers at once.
struct GtkDisplayHandlers
{
    static CGtkDisplay* Display(gpointer data) { return static_cast<CGtkDisplay*>(data); }

    // Copies the window's surface to the screen. The lock keeps ResizeSurface and DestroySurface
    // on another thread from freeing the surface while it is painted.
    static gboolean Draw(GtkWidget* area, cairo_t* cr, gpointer data)
    {
        CGtkDisplay* display = Display(data);
        std::lock_guard<std::mutex> lock(display->m_mutex);
        auto found = display->m_windows.find(WindowOfWidget(area));
        if (found == display->m_windows.end() || found->second.surface == nullptr)
            return FALSE;
        cairo_save(cr);
        // The surface has m_scale pixels per GTK unit, so it is shrunk by that factor; at scale 2
        // its 200 pixels fill 100 units, which GTK maps back to 200 device pixels.
        cairo_scale(cr, 1.0 / display->m_scale, 1.0 / display->m_scale);
        cairo_set_source_surface(cr, found->second.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        return TRUE;
    }

    // Rounds down rather than toward zero, so a pointer just outside the left or top edge, at
    // -0.5, gives -1 and not 0, which would be inside.
    static POINT PointOf(double x, double y)
    {
        return POINT{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y))};
    }

    static gboolean Button(GtkWidget* area, GdkEventButton* event, gpointer data)
    {
        // Double clicks are the window system's own; GTK's extra press events are left out.
        if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
            return TRUE;
        int button;
        switch (event->button) {
        case 1:
            button = VK_LBUTTON;
            break;
        case 2:
            button = VK_MBUTTON;
            break;
        case 3:
            button = VK_RBUTTON;
            break;
        // Other buttons are swallowed without a report.
        default:
            return TRUE;
        }
        CGtkDisplay::Event report(CGtkDisplay::Event::Button, WindowOfWidget(area));
        report.point = PointOf(event->x, event->y);
        report.code = button;
        report.down = event->type == GDK_BUTTON_PRESS;
        Display(data)->Report(std::move(report));
        return TRUE;
    }

    static gboolean Motion(GtkWidget* area, GdkEventMotion* event, gpointer data)
    {
        CGtkDisplay::Event report(CGtkDisplay::Event::Move, WindowOfWidget(area));
        report.point = PointOf(event->x, event->y);
        Display(data)->Report(std::move(report));
        return TRUE;
    }

    static gboolean Scroll(GtkWidget* area, GdkEventScroll* event, gpointer data)
    {
        // Upward is positive here, while GTK's smooth delta_y is positive downward, hence the
        // minus sign: a delta_y of 0.25 becomes -30. Sideways scrolling leaves 0 and is dropped.
        int delta = 0;
        if (event->direction == GDK_SCROLL_UP)
            delta = kWheelDelta;
        else if (event->direction == GDK_SCROLL_DOWN)
            delta = -kWheelDelta;
        else if (event->direction == GDK_SCROLL_SMOOTH)
            delta = static_cast<int>(std::lround(-event->delta_y * kWheelDelta));
        if (delta == 0)
            return TRUE;
        CGtkDisplay::Event report(CGtkDisplay::Event::Wheel, WindowOfWidget(area));
        report.point = PointOf(event->x, event->y);
        report.code = delta;
        Display(data)->Report(std::move(report));
        return TRUE;
    }

    // Makes window the one the input method works for. Commit carries no window of its own, so it
    // sends its text to m_keyboardWindow, which is set here.
    static void TakeKeyboard(CGtkDisplay* display, GtkWidget* window)
    {
        const HWND handle = WindowOfWidget(window);
        if (display->m_keyboardWindow == handle)
            return;
        display->m_keyboardWindow = handle;
        gtk_im_context_set_client_window(display->m_input, gtk_widget_get_window(window));
        gtk_im_context_focus_in(display->m_input);
    }

    // Turns a key event into a Key report, unless the input method takes it, in which case any
    // text arrives through Commit. Space and Ctrl or Alt chords bypass the input method and are
    // reported as keys. Returning TRUE keeps GTK from applying its own key handling as well.
    static gboolean Key(GtkWidget* window, GdkEventKey* event, gpointer data)
    {
        CGtkDisplay* display = Display(data);
        TakeKeyboard(display, window);
        const int key = VirtualKeyOfKeyval(event->keyval);
        const bool down = event->type == GDK_KEY_PRESS;
        const bool chord = (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
        // Keys that type text go through the input method, which commits their text.
        if (key != VK_SPACE && !chord && gtk_im_context_filter_keypress(display->m_input, event))
            return TRUE;
        if (key == 0)
            return TRUE;
        // Holds the keys whose press was reported, each once. An auto-repeated press is reported
        // again but not added again, and a release is passed on only if its press was. For a typed
        // letter the input method takes the press, so a release that it lets through is dropped
        // here.
        std::vector<int>& held = display->m_keysDown;
        const auto at = std::find(held.begin(), held.end(), key);
        if (down && at == held.end())
            held.push_back(key);
        else if (!down && at == held.end())
            return TRUE; // its press went to the input method
        else if (!down)
            held.erase(at);
        CGtkDisplay::Event report(CGtkDisplay::Event::Key, WindowOfWidget(window));
        report.code = key;
        report.down = down;
        display->Report(std::move(report));
        return TRUE;
    }

    static void Commit(GtkIMContext*, const gchar* text, gpointer data)
    {
        CGtkDisplay* display = Display(data);
        if (display->m_keyboardWindow == nullptr || text == nullptr || text[0] == '\0')
            return;
        CGtkDisplay::Event report(CGtkDisplay::Event::Text, display->m_keyboardWindow);
        report.text = text;
        display->Report(std::move(report));
    }

    static gboolean FocusIn(GtkWidget* window, GdkEventFocus*, gpointer data)
    {
        CGtkDisplay* display = Display(data);
        TakeKeyboard(display, window);
        display->Report(CGtkDisplay::Event(CGtkDisplay::Event::Focus, WindowOfWidget(window)));
        return FALSE;
    }

    // Ends the input method's work for this window and reports the keys still held, whose releases
    // would go to whichever window has the focus next. The list is then emptied, so a late release
    // is ignored by Key.
    static gboolean FocusOut(GtkWidget* window, GdkEventFocus*, gpointer data)
    {
        CGtkDisplay* display = Display(data);
        const HWND handle = WindowOfWidget(window);
        if (display->m_keyboardWindow == handle) {
            gtk_im_context_focus_out(display->m_input);
            display->m_keyboardWindow = nullptr;
        }
        for (int key : display->m_keysDown) {
            CGtkDisplay::Event report(CGtkDisplay::Event::Key, handle);
            report.code = key;
            display->Report(std::move(report));
        }
        display->m_keysDown.clear();
        return FALSE;
    }

    static gboolean Delete(GtkWidget* window, GdkEvent*, gpointer data)
    {
        Display(data)->Report(CGtkDisplay::Event(CGtkDisplay::Event::Close, WindowOfWidget(window)));
        return TRUE; // the window system decides
    }

    static gboolean Configure(GtkWidget* window, GdkEventConfigure* event, gpointer data)
    {
        CGtkDisplay::Event report(CGtkDisplay::Event::Configure, WindowOfWidget(window));
        // Only the size is taken from the event; DeliverConfigure asks GDK for the position when
        // the report is delivered.
        report.size = SIZE{event->width, event->height};
        Display(data)->Report(std::move(report));
        return FALSE;
    }

    // Timer callback of WaitForInput; fired points to a local variable there, so the timer must
    // not outlive that wait.
    static gboolean Timeout(gpointer fired)
    {
        *static_cast<bool*>(fired) = true;
        return G_SOURCE_REMOVE;
    }
};

// Starts GTK and measures the monitor. Returns null with error set when no display is named or it
// cannot be opened. The calling thread becomes the GTK thread, the one on which CreateSurface
// makes GTK windows and WaitForInput runs.
std::unique_ptr<CGtkDisplay> CGtkDisplay::Open(std::string& error)
{
    if (!HasText("DISPLAY") && !HasText("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // X11 first (also through XWayland): windows are placed where the window system puts them.
    gdk_set_allowed_backends("x11,*");
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* name = HasText("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
        error = std::string("cannot open the display ") + name;
        return nullptr;
    }
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // Some displays name no primary monitor; the first one then serves. With no monitor at all,
    // the scale of 1 and the size set below remain.
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    double scale = 1.0;
    SIZE screen{1920, 1080};
    if (monitor != nullptr) {
        scale = std::max(gdk_monitor_get_scale_factor(monitor), 1);
        GdkRectangle geometry;
        gdk_monitor_get_geometry(monitor, &geometry);
        screen = SIZE{geometry.width, geometry.height};
    }
    return std::unique_ptr<CGtkDisplay>(new CGtkDisplay(scale, screen));
}

CGtkDisplay::CGtkDisplay(double scale, SIZE screen)
    : m_scale(scale), m_screen(screen), m_thread(std::this_thread::get_id())
{
    m_input = gtk_im_multicontext_new();
    g_signal_connect(m_input, "commit", G_CALLBACK(GtkDisplayHandlers::Commit), this);
}

CGtkDisplay::~CGtkDisplay()
{
    for (auto& [window, entry] : m_windows) {
        if (entry.gtkWindow != nullptr)
            gtk_widget_destroy(entry.gtkWindow);
        cairo_surface_destroy(entry.surface);
    }
    g_object_unref(m_input);
    // Lets GTK finish the work left by the destroyed windows while this object, which the handlers
    // receive as their data, still exists.
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
}

bool CGtkDisplay::OnGtkThread() const
{
    return std::this_thread::get_id() == m_thread;
}

// Builds the GTK window with its drawing area and connects the handlers, storing the results in
// entry. Must be called without m_mutex, because GtkWindowOf takes it to find the owner and GTK
// may call the handlers. The window is not shown yet; ShowSurface does that.
void CGtkDisplay::MakeGtkWindow(HWND window, Window& entry, int width, int height)
{
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const bool popup = IsBarePopup(window);
    // A GTK popup window is not managed by the window manager, so it gets no frame, which suits
    // dropped lists.
    GtkWidget* gtkWindow = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    GtkWidget* area = gtk_drawing_area_new();
    g_object_set_data(G_OBJECT(gtkWindow), kWindowKey, window);
    g_object_set_data(G_OBJECT(area), kWindowKey, window);
    gtk_container_add(GTK_CONTAINER(gtkWindow), area);
    entry.resizable = (style & WS_THICKFRAME) != 0;
    gtk_window_set_resizable(GTK_WINDOW(gtkWindow), entry.resizable);
    // A resizable window gets a starting size that the user can change. GTK sizes a fixed window
    // by what its content requests, so there the size is set on the drawing area.
    if (entry.resizable)
        gtk_window_set_default_size(GTK_WINDOW(gtkWindow), width, height);
    else
        gtk_widget_set_size_request(area, width, height);
    const HWND owner = GetWindow(window, GW_OWNER);
    if (GtkWidget* ownerWindow = owner != nullptr ? GtkWindowOf(owner) : nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(gtkWindow), GTK_WINDOW(ownerWindow));
    if (!popup)
        gtk_window_set_type_hint(GTK_WINDOW(gtkWindow),
                                 owner != nullptr ? GDK_WINDOW_TYPE_HINT_DIALOG : GDK_WINDOW_TYPE_HINT_NORMAL);
    // A drawing area does not receive pointer events unless they are asked for. Pointer events are
    // taken from the area, so their coordinates are relative to it; keys, focus, closing and
    // configuring come from the window.
    gtk_widget_add_events(area,
                          GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK);
    gtk_widget_add_events(gtkWindow,
                          GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
    g_signal_connect(area, "draw", G_CALLBACK(GtkDisplayHandlers::Draw), this);
    g_signal_connect(area, "button-press-event", G_CALLBACK(GtkDisplayHandlers::Button), this);
    g_signal_connect(area, "button-release-event", G_CALLBACK(GtkDisplayHandlers::Button), this);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(GtkDisplayHandlers::Motion), this);
    g_signal_connect(area, "scroll-event", G_CALLBACK(GtkDisplayHandlers::Scroll), this);
    g_signal_connect(gtkWindow, "key-press-event", G_CALLBACK(GtkDisplayHandlers::Key), this);
    g_signal_connect(gtkWindow, "key-release-event", G_CALLBACK(GtkDisplayHandlers::Key), this);
    g_signal_connect(gtkWindow, "focus-in-event", G_CALLBACK(GtkDisplayHandlers::FocusIn), this);
    g_signal_connect(gtkWindow, "focus-out-event", G_CALLBACK(GtkDisplayHandlers::FocusOut), this);
    g_signal_connect(gtkWindow, "delete-event", G_CALLBACK(GtkDisplayHandlers::Delete), this);
    g_signal_connect(gtkWindow, "configure-event", G_CALLBACK(GtkDisplayHandlers::Configure), this);
    entry.gtkWindow = gtkWindow;
    entry.area = area;
}

// Returns the surface for window, creating it at the first call; a later call returns the existing
// one, whatever size it asks for. Off the GTK thread only the surface is made, and the other
// methods then skip their GTK work because gtkWindow and area are null.
cairo_surface_t* CGtkDisplay::CreateSurface(HWND window, int width, int height)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Window& entry = m_windows[window];
    if (entry.surface != nullptr)
        return entry.surface;
    entry.surface = NewSurface(width, height, m_scale);
    cairo_surface_t* surface = entry.surface;
    if (!OnGtkThread())
        return surface;
    // GTK's calls run without the lock: they may call the handlers.
    Window made;
    lock.unlock();
    MakeGtkWindow(window, made, width, height);
    lock.lock();
    // The entry is looked up again because the map may have changed while the lock was released.
    Window& now = m_windows[window];
    now.gtkWindow = made.gtkWindow;
    now.area = made.area;
    now.resizable = made.resizable;
    return surface;
}

// Replaces the surface with one of the new size that keeps the old picture in its top left corner.
// The old surface is destroyed, so callers must go on with the returned one; the result is null
// for an unknown window.
cairo_surface_t* CGtkDisplay::ResizeSurface(HWND window, int width, int height)
{
    GtkWidget* gtkWindow;
    GtkWidget* area;
    bool resizable;
    cairo_surface_t* surface;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        if (found == m_windows.end())
            return nullptr;
        surface = NewSurface(width, height, m_scale);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, found->second.surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(found->second.surface);
        found->second.surface = surface;
        gtkWindow = found->second.gtkWindow;
        area = found->second.area;
        resizable = found->second.resizable;
    }
    // The GTK members were copied under the lock, so the calls below run without it.
    if (gtkWindow == nullptr)
        return surface;
    if (!resizable)
        gtk_widget_set_size_request(area, width, height);
    // Skipped when the area already has this size, as after a resize by the user that came in
    // through DeliverConfigure; asking again would only cause another round.
    if (gtk_widget_get_allocated_width(area) != width || gtk_widget_get_allocated_height(area) != height)
        gtk_window_resize(GTK_WINDOW(gtkWindow), width, height);
    gtk_widget_queue_draw(area);
    return surface;
}

void CGtkDisplay::ShowSurface(HWND window, bool shown)
{
    GtkWidget* gtkWindow;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        if (found == m_windows.end())
            return;
        found->second.shown = shown;
        gtkWindow = found->second.gtkWindow;
    }
    if (gtkWindow == nullptr)
        return;
    if (shown) {
        // Title and position are set before the window appears, so it does not show up with old
        // ones.
        SyncToGtk(window);
        gtk_widget_show_all(gtkWindow);
    } else {
        gtk_widget_hide(gtkWindow);
    }
}

// Forgets the window and its queued events first and destroys the GTK window last, without the
// lock, since that can call handlers. A Draw arriving in between finds no entry and paints
// nothing.
void CGtkDisplay::DestroySurface(HWND window)
{
    GtkWidget* gtkWindow;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        if (found == m_windows.end())
            return;
        cairo_surface_destroy(found->second.surface);
        gtkWindow = found->second.gtkWindow;
        m_windows.erase(found);
        m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                      [window](const Event& event) { return event.window == window; }),
                       m_events.end());
    }
    // Otherwise Commit could still send text to the destroyed window.
    if (m_keyboardWindow == window && OnGtkThread()) {
        gtk_im_context_focus_out(m_input);
        m_keyboardWindow = nullptr;
    }
    if (gtkWindow != nullptr)
        gtk_widget_destroy(gtkWindow);
}

// Asks GTK to repaint the dirty part; the pixels reach the screen later, when GTK calls Draw.
void CGtkDisplay::Present(HWND window, const RECT& dirty)
{
    GtkWidget* area;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        if (found == m_windows.end())
            return;
        area = found->second.area;
    }
    if (area == nullptr)
        return;
    SyncToGtk(window);
    gtk_widget_queue_draw_area(area, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
}

// Brings the GTK window's position and title in line with the window system's. It runs at every
// Present, so it compares with the values last sent and calls GTK only for a difference.
void CGtkDisplay::SyncToGtk(HWND window)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    const std::string title = WindowSystem::WindowText(window);
    GtkWidget* gtkWindow;
    bool move;
    bool retitle;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        if (found == m_windows.end() || found->second.gtkWindow == nullptr)
            return;
        Window& entry = found->second;
        gtkWindow = entry.gtkWindow;
        move = entry.placed.x != rect.left || entry.placed.y != rect.top;
        // DeliverConfigure also records positions in placed, so a move made by the user is not
        // sent back to GTK as a new one.
        entry.placed = POINT{rect.left, rect.top};
        retitle = entry.title != title;
        entry.title = title;
    }
    if (move)
        gtk_window_move(GTK_WINDOW(gtkWindow), rect.left, rect.top);
    if (retitle)
        gtk_window_set_title(GTK_WINDOW(gtkWindow), title.c_str());
}

void CGtkDisplay::Report(Event event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
}

// Runs GTK until there is input or the wait times out, then delivers what was queued. Returns
// false off the GTK thread, or when no window is shown and nothing is queued, since no input could
// then arrive; true does not promise that an event was delivered.
bool CGtkDisplay::WaitForInput()
{
    if (!OnGtkThread())
        return false;
    bool waiting;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool anyShown = std::any_of(m_windows.begin(), m_windows.end(), [](const auto& each) {
            return each.second.shown && each.second.gtkWindow != nullptr;
        });
        if (!anyShown && m_events.empty())
            return false;
        // With events already queued, the blocking step is skipped and they go out at once.
        waiting = m_events.empty();
    }
    if (waiting) {
        bool fired = false;
        const guint timer = g_timeout_add(kLongestWaitMs, GtkDisplayHandlers::Timeout, &fired);
        g_main_context_iteration(nullptr, TRUE);
        // A timer that fired has removed itself; one still pending must be removed, as it would
        // write to fired after this block ends.
        if (!fired)
            g_source_remove(timer);
    }
    // The limit of 100 keeps a steady stream of GTK events from delaying delivery.
    for (int more = 0; more < 100 && g_main_context_pending(nullptr); ++more)
        g_main_context_iteration(nullptr, FALSE);
    // The queue is swapped out so that the lock is free during delivery, where handling an event
    // may create, resize or destroy windows. Events reported meanwhile wait for the next call.
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        events.swap(m_events);
    }
    for (const Event& event : events)
        Deliver(event);
    return true;
}

void CGtkDisplay::Deliver(const Event& event)
{
    // An earlier event of the same batch may have destroyed the window, and DestroySurface clears
    // only m_events, not this batch.
    if (!IsWindow(event.window))
        return;
    const bool enabled = IsWindowEnabled(event.window) != FALSE;
    switch (event.kind) {
    case Event::Button:
        // A press on a disabled window, such as the owner of an open dialog, brings the active
        // window to the front; the press itself is still passed on.
        if (event.down && !enabled)
            PresentActiveOver(event.window);
        InjectMouseButton(event.window, event.point, event.code, event.down);
        break;
    case Event::Move:
        InjectMouseMove(event.window, event.point);
        break;
    case Event::Wheel:
        InjectMouseWheel(event.window, event.point, event.code);
        break;
    case Event::Key:
        InjectKey(event.code, event.down);
        break;
    case Event::Text:
        InjectText(event.text.c_str());
        break;
    case Event::Close:
        if (enabled)
            PostMessageA(event.window, WM_CLOSE, 0, 0);
        else
            PresentActiveOver(event.window);
        break;
    case Event::Configure:
        DeliverConfigure(event.window, event.size);
        break;
    case Event::Focus:
        // Bare popups do not become active, so a dropped list leaves its owner active. The check
        // against the active window avoids activating it twice.
        if (enabled && !IsBarePopup(event.window) && GetActiveWindow() != event.window)
            SetActiveWindow(event.window);
        break;
    }
}

// Applies a move or resize made on the desktop to the window system's window. Hidden windows are
// skipped, so their positions are not taken over.
void CGtkDisplay::DeliverConfigure(HWND window, SIZE size)
{
    GtkWidget* area;
    bool resizable;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        if (found == m_windows.end() || found->second.area == nullptr || !found->second.shown)
            return;
        area = found->second.area;
        resizable = found->second.resizable;
    }
    GdkWindow* gdkWindow = gtk_widget_get_window(area);
    RECT rect;
    if (gdkWindow == nullptr || !GetWindowRect(window, &rect))
        return;
    // Where the window's surface is on the screen, and its size.
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdkWindow, &x, &y);
    const int width = size.cx;
    const int height = size.cy;
    const bool moved = x != rect.left || y != rect.top;
    // Sizes of 1 are ignored, because GTK windows can report them before their real layout. For a
    // window at (10,10) to (310,210), a report of 300 by 200 with origin (14,40) is a move only,
    // so SWP_NOSIZE is set.
    const bool sized =
        resizable && width > 1 && height > 1 && (width != rect.right - rect.left || height != rect.bottom - rect.top);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_windows.find(window);
        // Recorded before SetWindowPos, so that a SyncToGtk it leads to finds the position
        // unchanged and does not move the GTK window again.
        if (found != m_windows.end())
            found->second.placed = POINT{x, y};
    }
    if (moved || sized)
        SetWindowPos(window, nullptr, x, y, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE));
}

// Raises the active window, usually the dialog that disabled this one, so the user sees what has
// to be answered first. Does nothing when no other window is active.
void CGtkDisplay::PresentActiveOver(HWND disabled)
{
    const HWND active = GetActiveWindow();
    if (active == nullptr || active == disabled)
        return;
    if (GtkWidget* gtkWindow = GtkWindowOf(active))
        gtk_window_present(GTK_WINDOW(gtkWindow));
}

double CGtkDisplay::ScaleFactor() const
{
    return m_scale;
}

SIZE CGtkDisplay::ScreenSize() const
{
    return m_screen;
}

// Null for an unknown window and for one created off the GTK thread. Takes m_mutex, so it must not
// be called with the lock held.
GtkWidget* CGtkDisplay::GtkWindowOf(HWND window) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second.gtkWindow;
}
