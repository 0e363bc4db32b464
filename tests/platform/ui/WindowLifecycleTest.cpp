/*
 * Follows windows and window classes from creation to destruction, and checks what is left of a
 * handle afterwards. Windows made with MakeWindow log their messages as "name:message" in the
 * shared MessageRecord, and an optional handler can watch or answer them first. The tests clear
 * the record before the step they examine and compare the filtered log with an exact sequence.
 * Several also read GetLastError, which must happen right after the failing call, before another
 * call replaces it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Menus.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;

namespace {

// A filter for the record: messages not listed here are left out, and the log keeps the order in
// which they were sent.
const std::vector<UINT> kLifeMessages = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,  WM_SIZE,
                                         WM_MOVE,     WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY};

TEST(WindowLifecycleTest, CreationAndDestructionSendTheirMessagesInWindowsOrder)
{
    // The record is shared, so entries from earlier windows would otherwise appear in the
    // comparison.
    MessageRecord::Current().Clear();
    HWND top = MakeWindow("top", WS_OVERLAPPED, nullptr);
    HWND child = MakeWindow("child", WS_CHILD | WS_VISIBLE, top, 1);
    HWND grandchild = MakeWindow("grandchild", WS_CHILD, child, 2);
    ASSERT_NE(grandchild, nullptr);
    // Each window completes its creation before the next call begins, so the three groups do not
    // mix. Only the child has WS_VISIBLE, hence the single WM_SHOWWINDOW.
    EXPECT_EQ(
        MessageRecord::Current().Of(kLifeMessages),
        (std::vector<std::string>{"top:WM_NCCREATE", "top:WM_NCCALCSIZE", "top:WM_CREATE", "top:WM_SIZE", "top:WM_MOVE",
                                  "child:WM_NCCREATE", "child:WM_NCCALCSIZE", "child:WM_CREATE", "child:WM_SIZE",
                                  "child:WM_MOVE", "child:WM_SHOWWINDOW", // WS_VISIBLE: shown after its creation
                                  "grandchild:WM_NCCREATE", "grandchild:WM_NCCALCSIZE", "grandchild:WM_CREATE",
                                  "grandchild:WM_SIZE", "grandchild:WM_MOVE"}));

    MessageRecord::Current().Clear();
    EXPECT_TRUE(DestroyWindow(top));
    // WM_DESTROY to each window before its children; WM_NCDESTROY to the children first.
    EXPECT_EQ(MessageRecord::Current().Of({WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::string>{"top:WM_DESTROY", "child:WM_DESTROY", "grandchild:WM_DESTROY",
                                        "grandchild:WM_NCDESTROY", "child:WM_NCDESTROY", "top:WM_NCDESTROY"}));
    // Destroying the top window ends the handles of all its descendants too.
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
}

TEST(WindowLifecycleTest, AWindowIsAliveDuringItsLastMessagesAndDeadAfter)
{
    // Captured by reference in the handler, so it has to stay in scope until the window is
    // destroyed.
    std::vector<bool> alive;
    HWND top = MakeWindow("top", WS_OVERLAPPED, nullptr, 0, RECT{0, 0, 50, 50},
                          [&alive](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
                              if (message == WM_DESTROY || message == WM_NCDESTROY)
                                  alive.push_back(IsWindow(window) != FALSE);
                              return false;
                          });
    DestroyWindow(top);
    EXPECT_EQ(alive, (std::vector<bool>{true, true}));
    // The handle is dead by now: the message reaches no procedure, and the call answers 0 and sets
    // the last error.
    EXPECT_EQ(SendMessageA(top, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WindowLifecycleTest, ARefusedCreationDestroysTheWindowAndAnswersNull)
{
    struct Case
    {
        const char* name;
        UINT refusing;
        LRESULT answer;
        std::vector<std::string> expected;
    };
    // A window refused at WM_NCCREATE never got as far as WM_CREATE, so it receives only
    // WM_NCDESTROY. One refused at WM_CREATE goes through both destruction messages.
    const Case cases[] = {
        {"WM_NCCREATE FALSE", WM_NCCREATE, FALSE, {"w:WM_NCCREATE", "w:WM_NCDESTROY"}},
        {"WM_CREATE -1", WM_CREATE, -1, {"w:WM_NCCREATE", "w:WM_CREATE", "w:WM_DESTROY", "w:WM_NCDESTROY"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MessageRecord::Current().Clear();
        // The failed creation returns null, so the handler notes the handle as it sees the
        // messages. Without it there would be nothing to test with IsWindow.
        HWND made = nullptr;
        HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr, 0, RECT{0, 0, 10, 10},
                                 [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& answer) {
                                     made = hwnd;
                                     if (message != each.refusing)
                                         return false;
                                     answer = each.answer;
                                     return true;
                                 });
        EXPECT_EQ(window, nullptr);
        EXPECT_FALSE(IsWindow(made));
        EXPECT_EQ(MessageRecord::Current().Of({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}), each.expected);
    }
}

TEST(WindowLifecycleTest, OwnedWindowsGoBeforeTheirOwnerAndADestroyingWindowIsDestroyedOnce)
{
    HWND owner = MakeWindow("owner", WS_OVERLAPPED, nullptr);
    HWND child = MakeWindow("child", WS_CHILD, owner, 1);
    int destroyCalls = 0;
    // The child is passed as the parent of a popup, which makes the child's top-level window the
    // owner.
    HWND owned = MakeWindow("owned", WS_POPUP, child, 0, RECT{0, 0, 10, 10},
                            [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
                                if (message == WM_DESTROY) {
                                    // A handler destroying its own window again does nothing.
                                    EXPECT_TRUE(DestroyWindow(window));
                                    // Counts how often WM_DESTROY arrives. The nested
                                    // DestroyWindow must not send it again, or this handler would
                                    // call itself without end.
                                    ++destroyCalls;
                                }
                                return false;
                            });
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner); // the owner is the child's top-level window
    EXPECT_EQ(GetParent(owned), owner);           // a popup's parent is its owner
    MessageRecord::Current().Clear();
    DestroyWindow(owner);
    EXPECT_EQ(destroyCalls, 1);
    // The owned popup is finished first, then the owner gets its message ahead of its own child.
    EXPECT_EQ(MessageRecord::Current().Of({WM_DESTROY}),
              (std::vector<std::string>{"owned:WM_DESTROY", "owner:WM_DESTROY", "child:WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(owned));
}

TEST(WindowLifecycleTest, HandlesThatAreNotLiveWindowsAreRefusedNeverFollowed)
{
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr);
    DestroyWindow(window);
    HMENU menu = CreatePopupMenu();
    HWND live = MakeWindow("live", WS_OVERLAPPED, nullptr);
    struct Case
    {
        const char* name;
        HWND handle;
    };
    // One handle of each unusable kind: once valid, never valid, valid as another kind of object,
    // and null. Treating the made-up one as a pointer could crash the test.
    const Case cases[] = {
        {"destroyed", window},
        {"made up", reinterpret_cast<HWND>(0x4242)},
        {"a menu", reinterpret_cast<HWND>(menu)},
        {"null", nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RECT rect{1, 2, 3, 4};
        // Starts out non-empty, to show that GetWindowTextA writes an empty string even when it
        // fails.
        char text[8] = "x";
        EXPECT_FALSE(IsWindow(each.handle));
        EXPECT_EQ(SendMessageA(each.handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a")), 0);
        if (each.handle != nullptr) { // null posts to the thread
            EXPECT_FALSE(PostMessageA(each.handle, WM_USER, 0, 0));
        }
        EXPECT_FALSE(SetWindowTextA(each.handle, "a"));
        EXPECT_EQ(GetWindowTextA(each.handle, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
        EXPECT_FALSE(GetWindowRect(each.handle, &rect));
        EXPECT_FALSE(ShowWindow(each.handle, SW_SHOW));
        EXPECT_FALSE(EnableWindow(each.handle, FALSE));
        EXPECT_EQ(GetParent(each.handle), nullptr);
        EXPECT_EQ(SetFocus(each.handle), nullptr);
        EXPECT_EQ(GetWindowLongPtrA(each.handle, GWL_STYLE), 0);
        EXPECT_FALSE(SetWindowPos(each.handle, nullptr, 0, 0, 5, 5, SWP_NOZORDER));
        EXPECT_FALSE(DestroyWindow(each.handle));
        EXPECT_EQ(CreateWindowExA(0, "KivTestWindow", "", WS_CHILD, 0, 0, 1, 1, each.handle, nullptr, nullptr, nullptr),
                  nullptr);
        // Read once after the whole series, so it shows the error of the latest call to set one.
        // Null is left out: a child window without a parent fails with ERROR_TLW_WITH_WSCHILD
        // instead, as the last test here shows.
        if (each.handle != nullptr) {
            EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        }
    }
    // A window handle is no menu either.
    EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(live)), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    DestroyWindow(live);
    DestroyMenu(menu);
}

TEST(WindowLifecycleTest, ClassesAreFoundByNameForTheirInstanceAndKeptWhileTheyHaveWindows)
{
    // Only a value to tell instances apart; no module is loaded at this address.
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x5000);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = module;
    wc.lpszClassName = "KivTestLocal";
    const ATOM atom = RegisterClassA(&wc);
    ASSERT_NE(atom, 0);
    // The same name for the same instance is taken, so the second registration answers 0.
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    // Another instance does not see the class; a name is compared without regard to case.
    EXPECT_EQ(CreateWindowExA(0, "KivTestLocal", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                              reinterpret_cast<HINSTANCE>(0x6000), nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    HWND window = CreateWindowExA(0, "kivtestlocal", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, module, nullptr);
    ASSERT_NE(window, nullptr);
    // The atom returned by the registration stands in for the name.
    HWND byAtom =
        CreateWindowExA(0, MAKEINTATOM(atom), "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, module, nullptr);
    EXPECT_NE(byAtom, nullptr);
    char name[32];
    // The result is the length without the terminating null. The name comes back as it was
    // registered, not in the lower case used to create the window.
    EXPECT_EQ(GetClassNameA(window, name, sizeof name), 12);
    EXPECT_STREQ(name, "KivTestLocal");

    // Two windows still use the class, and both have to be destroyed before it can be
    // unregistered.
    EXPECT_FALSE(UnregisterClassA("KivTestLocal", module));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(window);
    DestroyWindow(byAtom);
    EXPECT_TRUE(UnregisterClassA("KivTestLocal", module));
    EXPECT_FALSE(UnregisterClassA("KivTestLocal", module));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);

    // The system classes are there without registering; a made-up name is not.
    WNDCLASSEXA info{};
    // The structure's size has to be filled in before the call.
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetClassInfoExA(nullptr, "BUTTON", &info));
    // Looked up as "BUTTON", the class reports its own spelling.
    EXPECT_STREQ(info.lpszClassName, "Button");
    EXPECT_FALSE(GetClassInfoExA(nullptr, "NoSuchClass", &info));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST(WindowLifecycleTest, AChildNeedsALiveParentOfItsOwnThread)
{
    // WS_CHILD with a null parent is refused outright, with an error that names this very mistake.
    EXPECT_EQ(MakeWindow("orphan", WS_CHILD, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

} // namespace
