// Inside the window system (not a Windows interface): the one table of windows, classes and
// thread queues, under one mutex. Code holding the lock never calls a window procedure, a
// display or a handler; it copies what it needs, unlocks, then calls. A Window found under the
// lock is valid only until the lock is released: look it up again by handle afterwards.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/MessageLoop.h"

namespace WindowSystem {

struct WindowClass
{
    std::string name; // as registered
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    bool system = false; // registered by the window system itself
    int liveWindows = 0;
};

// What the dialog manager keeps of a dialog window.
struct DialogState
{
    bool isDialog = false;
    HFONT font = nullptr; // the template's font; null for the system font
    int baseX = 0;        // the dialog's base units in pixels (MapDialogRect)
    int baseY = 0;
    WORD defaultId = 0;           // DM_SETDEFID's id; 0 for none
    HWND savedFocus = nullptr;    // the control that had the focus when the dialog lost activation
    bool modal = false;           // run by DialogBox*
    HWND disabledOwner = nullptr; // the owner the modal loop disabled, until EndDialog
    bool ended = false;           // EndDialog was called
    INT_PTR result = 0;
};

enum class Life {
    Alive,
    Destroying, // DestroyWindow has begun: no new children, no second destruction
};

// A scroll bar of a window's frame (ScrollBar.h).
struct ScrollBarState
{
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false; // its thumb is being dragged
    bool disabled = false; // shown but not scrollable (SIF_DISABLENOSCROLL)
};

struct Window
{
    HWND handle = nullptr;
    DWORD thread = 0;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    Life life = Life::Alive;
    HWND parent = nullptr;      // null for a top-level window
    HWND owner = nullptr;       // top-level windows only
    std::vector<HWND> children; // z-order, top first
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    RECT rect{};   // in the parent's client coordinates, or the screen's
    RECT client{}; // the client area in window coordinates (origin the rect's)
    UINT_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    void* object = nullptr; // SetWindowObjectSlot
    // Painting: the invalid part of the client area (a bounding rectangle), whether it wants
    // erasing, whether the frame wants painting, and WM_SETREDRAW's switch.
    RECT invalid{};
    bool erase = false;
    bool frameInvalid = false;
    bool redraw = true;
    bool activeFrame = false; // WM_NCACTIVATE's state: the caption shows active
    bool hasSurface = false;  // top-level windows: the display made its surface
    ScrollBarState scroll[2]; // SB_HORZ, SB_VERT
    DialogState dialog;
};

struct QueuedMessage
{
    MSG msg{};
    bool input = false;    // injected input: activation and key state on taking it
    bool keyboard = false; // goes to the focus window as of when it is taken
};

struct ThreadState
{
    DWORD id = 0;
    std::deque<QueuedMessage> queue;
    bool quit = false;
    int quitCode = 0;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    BYTE keys[256] = {}; // GetKeyState: 0x80 down, 0x01 toggled
    POINT messagePos{};  // GetMessagePos: the mouse when the last message taken was posted
    // The last button press taken, for telling a double click: its window, message, time and
    // screen point (window null after a double click, so a third press starts again).
    HWND lastPressWindow = nullptr;
    UINT lastPressMessage = 0;
    DWORD lastPressTime = 0;
    POINT lastPressPoint{};
    HWND leaveTracked = nullptr; // TrackMouseEvent's window, told when the mouse leaves it
    std::condition_variable wake;
};

struct State
{
    std::mutex mutex;
    std::unordered_map<uintptr_t, Window> windows;
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::unordered_map<DWORD, std::shared_ptr<ThreadState>> threads;
    std::vector<HWND> topLevels; // every thread's, z-order, top first
    HWND foreground = nullptr;
    HWND desktop = nullptr;
    ATOM nextAtom = 0xC000;
    BYTE asyncKeys[256] = {};
    POINT cursor{}; // the mouse as injected last, in screen coordinates
};

typedef std::unique_lock<std::mutex> Lock;

State& TheState();
Lock LockTable();

// The window of a handle; null when it is not a live window (the last error untouched).
Window* FindLocked(HWND handle);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* FindOrFailLocked(HWND handle);
// The same, and the window must be of the calling thread (else ERROR_ACCESS_DENIED).
Window* FindOwnLocked(HWND handle);

// The calling thread's state, made on first use.
ThreadState& CurrentThreadLocked();
DWORD CurrentThreadIdLocked();
// A thread's state; null for a thread that never used the window system or has ended.
ThreadState* ThreadLocked(DWORD id);

// The sibling list the window is in (a parent's children, or the top-level windows).
std::vector<HWND>& SiblingsLocked(Window& window);
// The top-level window holding the window (itself for a top-level one).
Window& RootLocked(Window& window);
// Moves the window in its sibling list: to the top for HWND_TOP (and the topmost forms), to
// the bottom for HWND_BOTTOM, else just below the sibling after. Answers whether it moved.
bool PlaceInZOrderLocked(Window& window, HWND after);
// Whether ancestor is the window or above it.
bool IsSelfOrAncestorLocked(HWND ancestor, Window& window);
// Every descendant, depth first in z-order (not the window itself).
void DescendantsLocked(const Window& window, std::vector<HWND>& out);
// Whether the window and its parents all have WS_VISIBLE; whether none of them has WS_DISABLED.
bool IsVisibleLocked(const Window& window);
bool IsEnabledChainLocked(const Window& window);

// The client area's origin in screen coordinates; the window rectangle's top left in screen
// coordinates.
POINT ClientOriginLocked(const Window& window);
POINT WindowOriginLocked(const Window& window);
// The window rectangle in the coordinates of its top-level window (whose top left is 0, 0).
RECT RectInRootLocked(const Window& window);
// The part of the window rectangle that shows, clipped by its parents' client areas, in the
// coordinates of its top-level window; empty when nothing of it shows.
RECT VisibleRectInRootLocked(const Window& window);

// The class CreateWindowExA finds for a name (or MAKEINTATOM) and an instance: the instance's
// own, then a CS_GLOBALCLASS one, then a system class. Null when there is none.
std::shared_ptr<WindowClass> FindClassLocked(LPCSTR name, HINSTANCE instance);
// Registers one of the window system's own classes (global, found by every instance).
ATOM RegisterSystemClass(const WNDCLASSA& wndClass);

// Moves the focus, the activation and the capture out of the window and its descendants (to
// the parent, or to the owner of a top-level window), before it is hidden or destroyed.
void MoveFocusOutOf(HWND window);

// Posts injected input to the queue of the window's thread (Input.h); false for a window that is
// not live.
bool PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts injected key input to a thread: it reaches the thread's focus window (else its active
// window) as of when it is taken.
void PostKeyboardLocked(ThreadState& thread, UINT message, WPARAM wParam, LPARAM lParam);
// Puts a message at the front of a thread's queue (TranslateMessage's WM_CHAR).
void PostFrontLocked(ThreadState& thread, const MSG& msg);

// Calls a window procedure (never with the lock held).
LRESULT CallProcedure(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the window system's own classes on first use (never with the lock held).
void EnsureSystemClasses();

} // namespace WindowSystem
