/*
 * Exercises global memory handles: lock counting, sizes, freeing and the last error that each call
 * leaves. A handle is valid from GlobalAlloc to GlobalFree and its value is not given out again,
 * so stale handles can be told from live ones.
 */
#include "platform/com/HGlobal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(HGlobalTest, LockCountsNestAndTheMemoryIsZeroed)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), 64u);
    unsigned char* first = static_cast<unsigned char*>(GlobalLock(memory));
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(first[i], 0) << i;
    // The second lock gives the same address and raises the count to two. The first unlock returns
    // true as one lock remains, the second returns false with ERROR_SUCCESS, and the third is an
    // error.
    EXPECT_EQ(GlobalLock(memory), first);
    EXPECT_TRUE(GlobalUnlock(memory));
    // Another error is set first, so that ERROR_SUCCESS must come from the unlock that drops the
    // count to zero.
    SetLastError(ERROR_INVALID_FUNCTION);
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST(HGlobalTest, FreedAndMadeUpHandlesAreRefused)
{
    HGLOBAL freed = GlobalAlloc(GHND, 8);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    int local = 0;
    // None of these may be followed as a pointer; 0x10, for one, is not an address that can be
    // read.
    const HGLOBAL refused[] = {freed, nullptr, &local, reinterpret_cast<HGLOBAL>(0x10)};
    for (HGLOBAL memory : refused) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GlobalLock(memory), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(GlobalUnlock(memory));
        EXPECT_EQ(GlobalSize(memory), 0u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        // GlobalFree returns null on success and the handle itself on failure.
        EXPECT_EQ(GlobalFree(memory), memory);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST(HGlobalTest, HandlesAreNeverReused)
{
    HGLOBAL first = GlobalAlloc(GHND, 16);
    ASSERT_EQ(GlobalFree(first), nullptr);
    HGLOBAL second = GlobalAlloc(GHND, 16);
    EXPECT_NE(second, first);
    EXPECT_EQ(GlobalLock(first), nullptr);
    GlobalFree(second);
}

TEST(HGlobalTest, ALockedBlockCanBeFreedAndAnEmptyBlockHasAnAddress)
{
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), 0u);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_NE(GlobalLock(memory), nullptr);
    // The lock taken just above is still held, and the free succeeds all the same.
    EXPECT_EQ(GlobalFree(memory), nullptr);
    EXPECT_EQ(GlobalLock(memory), nullptr);
}

} // namespace
