#include "platform/shell/ReplacementLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "support/IsolatedHome.h"
#include "platform/win32/WinError.h"

namespace {

using PlatformTest::IsolatedHome;

TEST(ReplacementLockTest, ASecondLockWaitsForTheFirstAndGivesUpAtItsTimeOut)
{
    IsolatedHome home;
    const std::string path = home.File("photo.jpg");
    IsolatedHome::Write(path, "image");
    CReplacementLock first;
    ASSERT_EQ(first.Lock(path.c_str(), 0), ERROR_SUCCESS);
    CReplacementLock second;
    EXPECT_EQ(second.Lock(path.c_str(), 100), ERROR_LOCK_VIOLATION);
    first.Unlock();
    EXPECT_EQ(second.Lock(path.c_str(), 0), ERROR_SUCCESS);
}

// The holder renames its new file over the locked one and lets go: the waiter then holds the new
// file, the one a third replacement finds at the path.
TEST(ReplacementLockTest, AWaiterEndsUpHoldingTheFileTheHolderLeft)
{
    IsolatedHome home;
    const std::string path = home.File("photo.jpg");
    IsolatedHome::Write(path, "old image");
    CReplacementLock holder;
    ASSERT_EQ(holder.Lock(path.c_str(), 0), ERROR_SUCCESS);
    std::thread replacement([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string temp = home.File("KIV1.TMP");
        IsolatedHome::Write(temp, "new image");
        std::rename(temp.c_str(), path.c_str());
        holder.Unlock();
    });
    CReplacementLock waiter;
    const DWORD waited = waiter.Lock(path.c_str(), 10000);
    replacement.join();
    ASSERT_EQ(waited, ERROR_SUCCESS);
    CReplacementLock third;
    EXPECT_EQ(third.Lock(path.c_str(), 0), ERROR_LOCK_VIOLATION);
    waiter.Unlock();
    EXPECT_EQ(third.Lock(path.c_str(), 0), ERROR_SUCCESS);
}

// Nothing to lock is no failure: the replacement then fails or refuses on its own. A pipe is
// not opened for reading in a way that would wait for a writer.
TEST(ReplacementLockTest, WhatCannotBeLockedIsLeftToTheReplacement)
{
    IsolatedHome home;
    const std::string pipe = home.File("pipe.jpg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = home.File("link.jpg");
    IsolatedHome::Write(home.File("target.jpg"), "image");
    ASSERT_EQ(::symlink("target.jpg", link.c_str()), 0);
    for (const std::string& path : {home.File("missing.jpg"), home.Files(), pipe, link}) {
        CReplacementLock lock;
        EXPECT_EQ(lock.Lock(path.c_str(), 0), ERROR_SUCCESS) << path;
    }
    CReplacementLock none;
    EXPECT_EQ(none.Lock(nullptr, 0), ERROR_SUCCESS);
}

} // namespace
