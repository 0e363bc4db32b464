/*
 * Checks how a CWindowImpl object gets in front of a window's procedure, either by subclassing an
 * existing window or by creating one, and how it lets go again. The handlers and the plain
 * procedure Original note their names in the shared g_seen, so one list shows who saw a message
 * and in which order. Tests clear the list just before the messages they want to judge. The last
 * test lays a class over the system's button and checks that the button still works beneath it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atl/CWindowImpl.h"
#include "platform/ui/Input.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/StaticControl.h"

namespace {

std::vector<std::string> g_seen;

// Notes WM_USER and leaves every answer to DefWindowProcA, which gives 0 for it. That 0 tells the
// old procedure's answer from the object's.
LRESULT CALLBACK Original(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        g_seen.push_back("original");
    return DefWindowProcA(window, message, wParam, lParam);
}

class CSubclasser : public CWindowImpl<CSubclasser>
{
public:
    BEGIN_MSG_MAP(CSubclasser)
    MESSAGE_HANDLER(WM_USER, OnUser)
    MESSAGE_HANDLER(WM_NCDESTROY, OnNcDestroy)
    END_MSG_MAP()

    LRESULT OnUser(UINT, WPARAM wParam, LPARAM, BOOL& handled)
    {
        g_seen.push_back("object");
        // Without arguments, DefWindowProc passes the current message to the replaced procedure.
        // Its 0 plus 10 makes the 10 the test expects, which shows that the answer travels back
        // through the handler.
        if (wParam == 1) // ask the procedure it replaced
            return DefWindowProc() + 10;
        // With wParam 2 this turns false: the 1 returned below is dropped and the old procedure
        // answers instead.
        handled = wParam == 0;
        return 1;
    }
    LRESULT OnNcDestroy(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_seen.push_back("WM_NCDESTROY");
        return 0; // handled: the object still hears its final message
    }
    void OnFinalMessage(HWND window) override
    {
        g_seen.push_back("final");
        finalWindow = window;
    }

    HWND finalWindow = nullptr;
};

HWND OriginalWindow()
{
    // The static runs the registration once for the process, since RegisterClassA fails for a name
    // that is already registered.
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Original;
        wc.lpszClassName = "KivOriginal";
        return RegisterClassA(&wc);
    }();
    return CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(CWindowImplTest, ASubclassingObjectSeesMessagesFirstAndHandsTheRestToTheOldProcedure)
{
    HWND window = OriginalWindow();
    CSubclasser object;
    ASSERT_TRUE(object.SubclassWindow(window));
    EXPECT_EQ(object.m_hWnd, window);
    g_seen.clear();
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 1);
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 10);
    EXPECT_EQ(SendMessageA(window, WM_USER, 2, 0), 0); // declined: the old procedure answers
    // wParam 0 stops at the object, while 1 and 2 reach the old procedure too, one through the
    // handler's own call and the other by being declined.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"object", "object", "original", "object", "original"}));

    CSubclasser second;
    EXPECT_FALSE(second.SubclassWindow(window)); // one object per window
    EXPECT_EQ(object.UnsubclassWindow(), window);
    EXPECT_EQ(object.m_hWnd, nullptr);
    g_seen.clear();
    SendMessageA(window, WM_USER, 0, 0);
    EXPECT_EQ(g_seen, std::vector<std::string>{"original"});
    EXPECT_TRUE(second.SubclassWindow(window)); // free again
    second.UnsubclassWindow();
    DestroyWindow(window);
}

TEST(CWindowImplTest, UnsubclassingIsRefusedWhileAnotherProcedureSitsOnTopUnlessForced)
{
    HWND window = OriginalWindow();
    CSubclasser object;
    object.SubclassWindow(window);
    // Puts another procedure over the object's, as a later subclasser would. Restoring the old one
    // now would cut that procedure off, so the plain call answers null and leaves things as they
    // are.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original));
    EXPECT_EQ(object.UnsubclassWindow(), nullptr);
    EXPECT_EQ(object.UnsubclassWindow(TRUE), window);
    DestroyWindow(window);
}

TEST(CWindowImplTest, TheFinalMessageComesOnceAfterWmNcDestroyAndTheObjectLetsGo)
{
    CSubclasser object;
    ASSERT_NE(object.Create(nullptr, nullptr, "made", WS_POPUP), nullptr);
    // The handle is copied because the object's own is null once the window is gone.
    HWND window = object.m_hWnd;
    char name[32];
    GetClassNameA(window, name, sizeof name);
    // The class declares no window class name, so it gets a generated one, of which just the
    // prefix is checked.
    EXPECT_EQ(std::string(name).substr(0, 4), "ATL:");
    g_seen.clear();
    DestroyWindow(window);
    // The handler treats WM_NCDESTROY as handled, yet OnFinalMessage still follows it, once.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"WM_NCDESTROY", "final"}));
    EXPECT_EQ(object.finalWindow, window);
    EXPECT_EQ(object.m_hWnd, nullptr);
    // A second object of the class registers nothing again.
    CSubclasser another;
    EXPECT_NE(another.Create(nullptr, nullptr, "again", WS_POPUP), nullptr);
    another.DestroyWindow();
}

// A button class of its own over the system's BUTTON.
class CCountingButton : public CWindowImpl<CCountingButton>
{
public:
    DECLARE_WND_SUPERCLASS("KivCountingButton", WC_BUTTON)

    BEGIN_MSG_MAP(CCountingButton)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
    END_MSG_MAP()

    LRESULT OnButtonUp(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        ++ups;
        handled = FALSE; // the button still clicks
        return 0;
    }

    int ups = 0;
};

TEST(CWindowImplTest, ASuperclassBehavesAsItsBaseClassWithTheObjectInFront)
{
    HWND parent = CreateWindowExA(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    CCountingButton button;
    const RECT rect{10, 10, 90, 40};
    ASSERT_NE(button.Create(parent, &rect, "Box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 5), nullptr);
    EXPECT_TRUE(ClickWindow(button));
    MSG msg;
    // Dispatches what the click left in the queue, so that the results are read after the button
    // has done its work.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(button.ups, 1);
    // An automatic check box changes its state itself when clicked. Being checked proves that the
    // button-up message went on to the base class after the object had counted it.
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
    char name[32];
    GetClassNameA(button, name, sizeof name);
    EXPECT_STREQ(name, "KivCountingButton");
    // Destroying the parent destroys the child as well, and the button object must notice this and
    // drop its handle.
    DestroyWindow(parent);
    EXPECT_EQ(button.m_hWnd, nullptr);
}

} // namespace
