// The window system's one handle space: menus, windows and GDI objects (bitmaps, icons, brushes,
// fonts, image lists) all take their handles from here, so a handle of one kind is never a live
// handle of another and a stale handle is never mistaken for a newer object.
#pragma once

#include <cstdint>

// Not a Windows function: a new handle value, never 0, never reused in the life of the process.
// Values are multiples of 16 from 0x10010 up, far from small made-up numbers. Safe from any thread.
uintptr_t AllocateUserHandle();
