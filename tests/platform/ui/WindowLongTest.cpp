/*
 * Exercises the values stored with a window: its procedure, styles, extra bytes, user data and
 * object slot. Setting one of the longs returns the value it replaces, and the subclassing test
 * builds on that: each new procedure keeps the one it displaced and forwards to it. That chain and
 * its log live in globals, because a window procedure has no other way to reach the test's
 * variables here. Rejected indexes and values show up as a 0 result together with the last error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;

namespace {

std::vector<std::string> g_calls;
// What FirstSubclass forwards to, the window's procedure before it. g_second is likewise what
// SecondSubclass forwards to, which is FirstSubclass.
WNDPROC g_first = nullptr;
WNDPROC g_second = nullptr;

LRESULT CALLBACK FirstSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        g_calls.push_back("first");
    // Every message is passed on, including those not logged; the window depends on the procedure
    // below for them.
    return CallWindowProcA(g_first, window, message, wParam, lParam);
}

LRESULT CALLBACK SecondSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        g_calls.push_back("second");
        if (wParam == 1)
            return 7; // handled here: the ones before never see it
    }
    return CallWindowProcA(g_second, window, message, wParam, lParam);
}

TEST(WindowLongTest, SubclassedProceduresChainToThePreviousOnes)
{
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr, 0, RECT{0, 0, 10, 10},
                             [](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
                                 if (message != WM_USER)
                                     return false;
                                 g_calls.push_back("class");
                                 answer = 3;
                                 return true;
                             });
    // The old procedure must be stored before the window gets another message, because
    // FirstSubclass calls through it.
    g_first =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
    g_second =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SecondSubclass)));
    EXPECT_EQ(g_second, FirstSubclass);

    g_calls.clear();
    // With wParam 0 both subclasses forward, so the 3 from the handler at the bottom travels back
    // up unchanged.
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "first", "class"}));
    g_calls.clear();
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 7);
    EXPECT_EQ(g_calls, std::vector<std::string>{"second"});

    // Taking the subclass out again restores the chain below it.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_second));
    g_calls.clear();
    SendMessageA(window, WM_USER, 1, 0);
    // wParam is 1 again, yet the message gets through to the class, since the procedure that
    // stopped it is gone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "class"}));
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_WNDPROC, 0), 0); // a null procedure is refused
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyWindow(window);
}

TEST(WindowLongTest, StyleChangesPassThroughStyleChangingWhichMayAlterThem)
{
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr, 0, RECT{0, 0, 10, 10},
                             [](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
                                 // wParam says which style is changing. GWL_EXSTYLE is negative,
                                 // so it is cast to the unsigned type before comparing.
                                 if (message == WM_STYLECHANGING && wParam == static_cast<WPARAM>(GWL_EXSTYLE))
                                     reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew |= WS_EX_TOPMOST;
                                 return false;
                             });
    MessageRecord::Current().Clear();
    const LONG_PTR old = SetWindowLongPtrA(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(old, 0);
    // Holds the bit asked for and the one the handler added to styleNew on the way.
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_CLIENTEDGE | WS_EX_TOPMOST));
    EXPECT_EQ(MessageRecord::Current().Of({WM_STYLECHANGING, WM_STYLECHANGED}),
              (std::vector<std::string>{"w:WM_STYLECHANGING", "w:WM_STYLECHANGED"}));
    // WS_VISIBLE set as a style bit changes the bit only.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_VISIBLE);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

TEST(WindowLongTest, ExtraBytesAndUserDataKeepValuesWithinTheirRange)
{
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr); // two LONG_PTRs of extra bytes
    EXPECT_EQ(SetWindowLongPtrA(window, 0, 11), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, sizeof(LONG_PTR), 22), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, 0, 12), 11);
    EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR)), 22);
    // The first slot holds 12, which fits in its low four bytes, so the high half was still 0.
    EXPECT_EQ(SetWindowLongA(window, 4, 5), 0); // the high half of the first long
    EXPECT_EQ(GetWindowLongA(window, 4), 5);

    // With 8-byte values in 16 bytes, the last offset that fits is 8. Offset 9 would run to 17, 16
    // starts past the end, and -100 is no index the window knows.
    const int outside[] = {sizeof(LONG_PTR) + 1, 2 * sizeof(LONG_PTR), -100};
    for (int index : outside) {
        // 0 can also be a stored value, so the error is reset first and then tells the two apart.
        SetLastError(0);
        EXPECT_EQ(GetWindowLongPtrA(window, index), 0) << index;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX) << index;
    }
    // A procedure's address is pointer-sized, so the 32-bit call refuses the index.
    EXPECT_EQ(GetWindowLongA(window, GWLP_WNDPROC), 0); // not in 32 bits
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

    SetWindowLongPtrA(window, GWLP_USERDATA, 99);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 99);
    DestroyWindow(window);
}

TEST(WindowLongTest, TheObjectSlotIsSetOnlyOverWhatItHolds)
{
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr);
    int first = 0;
    int second = 0;
    // The second argument is what the slot must hold now and the third is what to put there; on a
    // mismatch nothing changes. The two integers serve only as distinct addresses.
    EXPECT_TRUE(SetWindowObjectSlot(window, nullptr, &first));
    EXPECT_FALSE(SetWindowObjectSlot(window, nullptr, &second)); // taken
    EXPECT_EQ(GetWindowObjectSlot(window), &first);
    EXPECT_TRUE(SetWindowObjectSlot(window, &first, nullptr));
    DestroyWindow(window);
    // Once the window is destroyed, the slot reads as null and can no longer be filled.
    EXPECT_EQ(GetWindowObjectSlot(window), nullptr);
    EXPECT_FALSE(SetWindowObjectSlot(window, nullptr, &first));
}

} // namespace
