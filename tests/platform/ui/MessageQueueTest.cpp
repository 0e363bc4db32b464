/*
 * Checks the message queue behind PeekMessageA, GetMessageA and DispatchMessageA: order, filters,
 * delivery to the window procedure, and the separation between threads. Tests post messages with
 * distinct wParam values and then compare the values taken, which shows both which messages came
 * and in what order. The tests with a second thread join it before they read what it wrote to
 * plain variables.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;

namespace {

// Empties the calling thread's queue without dispatching. Messages other than WM_USER are taken
// and dropped too, so anything still needed must be read before.
std::vector<WPARAM> UserMessagesTaken()
{
    std::vector<WPARAM> taken;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_USER)
            taken.push_back(msg.wParam);
    }
    return taken;
}

TEST(MessageQueueTest, PostedMessagesComeInTheOrderPostedAndQuitComesLast)
{
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr);
    PostMessageA(window, WM_USER, 1, 0);
    // Posted between two messages, the quit still comes after them and after the thread message:
    // it is delivered only when no posted message is left.
    PostQuitMessage(5);
    PostMessageA(window, WM_USER, 2, 0);
    PostMessageA(nullptr, WM_USER, 3, 0); // a thread message

    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u); // looked at, still there
    std::vector<std::string> taken;
    BOOL got;
    // GetMessageA returns 0 for WM_QUIT, which ends the loop with the quit message and its exit
    // code 5 still in msg.
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        taken.push_back(std::to_string(msg.wParam) + (msg.hwnd == nullptr ? " thread" : " window"));
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(taken, (std::vector<std::string>{"1 window", "2 window", "3 thread"}));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)); // the quit is taken once
    DestroyWindow(window);
}

TEST(MessageQueueTest, FiltersTakeOnlyTheirWindowsAndRange)
{
    HWND first = MakeWindow("first", WS_OVERLAPPED, nullptr);
    HWND child = MakeWindow("child", WS_CHILD, first, 1);
    HWND second = MakeWindow("second", WS_OVERLAPPED, nullptr);
    PostMessageA(second, WM_USER, 1, 0);
    PostMessageA(child, WM_USER, 2, 0);
    PostMessageA(first, WM_APP, 3, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, first, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u); // the child's is the first window's too
    // Two messages are still queued, but neither passes: WM_USER 1 belongs to second, and the one
    // for first is WM_APP, outside the range. Skipped messages stay in the queue for the calls
    // below.
    EXPECT_FALSE(PeekMessageA(&msg, first, WM_USER, WM_USER, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(UserMessagesTaken(), std::vector<WPARAM>{1});
    // The error value is -1, not 0, so a loop that only tests for nonzero would take it for a
    // message.
    EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(0x4242), 0, 0), -1); // not a window
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(MessageQueueTest, DispatchReachesTheProcedureAndAGoneWindowAnswersNothing)
{
    // The handler returns whether it answers the message, and its result goes through answer: 21
    // comes back from the dispatch as 42.
    HWND window = MakeWindow("w", WS_OVERLAPPED, nullptr, 0, RECT{0, 0, 10, 10},
                             [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
                                 answer = static_cast<LRESULT>(wParam * 2);
                                 return message == WM_USER;
                             });
    PostMessageA(window, WM_USER, 21, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(DispatchMessageA(&msg), 42);
    PostMessageA(window, WM_USER, 1, 0);
    // The window goes while its message is still queued. Dispatching must give 0, where the
    // handler would have given 2.
    DestroyWindow(window);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&msg), 0);
}

TEST(MessageQueueTest, EachThreadHasItsOwnQueueAndWindowsAndSendingAcrossIsRefused)
{
    HWND mine = MakeWindow("mine", WS_OVERLAPPED | WS_VISIBLE, nullptr);
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> ready{false};
    std::vector<WPARAM> theyTook;
    HWND theirActive = nullptr;
    std::thread other([&] {
        HWND window = MakeWindow("theirs", WS_OVERLAPPED | WS_VISIBLE, nullptr);
        theirActive = GetActiveWindow();
        // The handle is stored before ready is set, so the waiting thread can't see ready with an
        // empty handle.
        theirs = window;
        ready = true;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_USER) {
                theyTook.push_back(msg.wParam);
                // The second value ends the loop, so the main thread has to post both before it
                // joins, or the join would wait forever.
                if (msg.wParam == 2)
                    PostQuitMessage(0);
            }
            DispatchMessageA(&msg);
        }
        // A window can be destroyed only by its own thread; the attempt from the main thread below
        // is refused.
        DestroyWindow(window);
    });
    while (!ready)
        std::this_thread::yield();
    EXPECT_EQ(GetActiveWindow(), mine); // activation is each thread's own
    EXPECT_EQ(SendMessageA(theirs, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DestroyWindow(theirs));
    // Posting works across threads although sending doesn't: the message waits in the other queue
    // until its owner takes it.
    EXPECT_TRUE(PostMessageA(theirs, WM_USER, 1, 0));
    EXPECT_TRUE(PostMessageA(theirs, WM_USER, 2, 0));
    other.join();
    // theyTook and theirActive are plain variables, readable here because the join has ended the
    // thread that wrote them.
    EXPECT_EQ(theyTook, (std::vector<WPARAM>{1, 2}));
    EXPECT_EQ(theirActive, theirs.load());
    EXPECT_FALSE(IsWindow(theirs));
    DestroyWindow(mine);
}

TEST(MessageQueueTest, AThreadThatEndsTakesItsWindowsWithIt)
{
    HWND left = nullptr;
    // The thread ends without destroying its window. The join makes sure that it is over and that
    // left is written before the checks.
    std::thread([&left] { left = MakeWindow("left", WS_OVERLAPPED, nullptr); }).join();
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(IsWindow(left));
    EXPECT_FALSE(PostMessageA(left, WM_USER, 0, 0));
}

} // namespace
