// Stands in for the global memory blocks that data objects hand over (GlobalAlloc, GlobalLock,
// GlobalUnlock, GlobalFree, GlobalSize). Every block is movable: the handle is never the
// address of the memory, only GlobalLock gives that. Handles are never reused, so a stale or
// made-up handle is refused (ERROR_INVALID_HANDLE), never followed. The memory is always zeroed.
// Leaves out GlobalReAlloc, discardable memory and the lock-count queries.
#pragma once

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

typedef HANDLE HGLOBAL;

constexpr UINT GMEM_FIXED = 0x0000; // accepted; the block is movable all the same
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040; // accepted; every block is zeroed
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

constexpr DWORD ERROR_NOT_LOCKED = 158; // GlobalUnlock of a block that is not locked

// A new block of bytes bytes (0 allowed); null with ERROR_NOT_ENOUGH_MEMORY when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);

// The block's memory, its lock count raised by one; null with ERROR_INVALID_HANDLE for a handle
// that is not a live block. The address stays valid until the block is freed.
LPVOID GlobalLock(HGLOBAL memory);

// Lowers the lock count. TRUE while the block stays locked; FALSE with ERROR_SUCCESS when the
// count reached 0, with ERROR_NOT_LOCKED when it was 0 already, with ERROR_INVALID_HANDLE for a
// handle that is not a live block.
BOOL GlobalUnlock(HGLOBAL memory);

// Frees the block (also a locked one, as Windows does). Null on success; the handle itself with
// ERROR_INVALID_HANDLE when it is not a live block. A null handle is refused the same way.
HGLOBAL GlobalFree(HGLOBAL memory);

// The block's size as allocated; 0 with ERROR_INVALID_HANDLE for a handle that is not a live block
// (a live block of 0 bytes answers 0 with ERROR_SUCCESS).
SIZE_T GlobalSize(HGLOBAL memory);
