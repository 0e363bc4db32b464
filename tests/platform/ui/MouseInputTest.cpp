// Double clicks and the mouse wheel, as injected input reaches windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::PumpMessages;

namespace {

std::vector<std::string>* g_seen = nullptr;

// A class that wants double clicks and notes the button messages it gets.
LRESULT CALLBACK NotingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = nullptr;
    switch (message) {
    case WM_LBUTTONDOWN: name = "down"; break;
    case WM_LBUTTONDBLCLK: name = "double"; break;
    case WM_RBUTTONDOWN: name = "right-down"; break;
    case WM_RBUTTONDBLCLK: name = "right-double"; break;
    default: break;
    }
    if (name != nullptr && g_seen != nullptr)
        g_seen->push_back(name);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeNoting(UINT classStyle, const char* className, HWND parent, RECT rect)
{
    WNDCLASSA wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = NotingProc;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "", (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           nullptr, nullptr, nullptr);
}

void Press(HWND top, POINT point, int button = VK_LBUTTON)
{
    InjectMouseButton(top, point, button, TRUE);
    InjectMouseButton(top, point, button, FALSE);
}

TEST(MouseInputTest, ASecondPressSoonAndNearIsADoubleClickForClassesThatWantThem)
{
    std::vector<std::string> seen;
    g_seen = &seen;
    HWND top = MakeNoting(CS_DBLCLKS, "NotingDoubleClicks", nullptr, RECT{0, 0, 200, 100});
    HWND plain = MakeNoting(0, "NotingPlainClicks", top, RECT{100, 0, 200, 100});
    struct Case
    {
        const char* what;
        std::vector<POINT> presses; // in the top-level window
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two presses", {{10, 10}, {10, 10}}, {"down", "double"}},
        {"a third press starts again", {{10, 10}, {10, 10}, {10, 10}}, {"down", "double", "down"}},
        {"near enough", {{10, 10}, {12, 12}}, {"down", "double"}},
        {"too far", {{10, 10}, {13, 10}}, {"down", "down"}},
        {"a class without CS_DBLCLKS", {{150, 10}, {150, 10}}, {"down", "down"}},
        {"another window between", {{10, 10}, {150, 10}, {10, 10}}, {"down", "down", "down"}},
    };
    for (const Case& each : cases) {
        seen.clear();
        for (POINT point : each.presses)
            Press(top, point);
        PumpMessages();
        EXPECT_EQ(seen, each.expected) << each.what;
        // Far away and on the other window, so the next case starts afresh.
        Press(top, POINT{190, 90});
        PumpMessages();
    }
    seen.clear();
    Press(top, POINT{10, 10}, VK_RBUTTON);
    Press(top, POINT{10, 10}, VK_RBUTTON);
    PumpMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"right-down", "right-double"}));
    g_seen = nullptr;
    DestroyWindow(plain);
    DestroyWindow(top);
}

TEST(MouseInputTest, AQuickSecondClickOnAButtonIsAClickToo)
{
    HWND top = CreateWindowExA(0, WC_BUTTON, "", WS_POPUP | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 100, 20,
                               nullptr, nullptr, nullptr, nullptr);
    Press(top, POINT{10, 10});
    Press(top, POINT{10, 10});
    PumpMessages();
    EXPECT_EQ(SendMessageA(top, BM_GETCHECK, 0, 0), BST_UNCHECKED); // checked and unchecked again
    DestroyWindow(top);
}

TEST(MouseInputTest, TheWheelGoesToTheFocusAndOnToItsParents)
{
    std::vector<std::string> seen;
    KivTest::Answer note = [&seen](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
        if (message == WM_MOUSEWHEEL)
            seen.push_back(KivTest::NameOf(window) + ":" + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)) +
                           "@" + std::to_string(GET_X_LPARAM(lParam)) + "," +
                           std::to_string(GET_Y_LPARAM(lParam)));
        return false;
    };
    HWND top = KivTest::MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{50, 60, 250, 160}, note);
    HWND child = KivTest::MakeWindow("child", WS_CHILD | WS_VISIBLE, top, 1, RECT{0, 0, 50, 50}, note);
    SetActiveWindow(top);
    SetFocus(child);
    EXPECT_TRUE(InjectMouseWheel(top, POINT{150, 70}, -WHEEL_DELTA));
    PumpMessages();
    // The point is in screen coordinates; the child does not take it, so its parent hears it.
    EXPECT_EQ(seen, (std::vector<std::string>{"child:-120@200,130", "top:-120@200,130"}));
    EXPECT_FALSE(InjectMouseWheel(child, POINT{0, 0}, WHEEL_DELTA));
    DestroyWindow(top);
}

} // namespace
