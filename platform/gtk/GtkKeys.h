// GDK key values as the window system's virtual keys (VirtualKeys.h).
#pragma once

// The virtual key of a GDK key value (a letter in either case is its upper-case letter, the
// punctuation keys those of a US keyboard); 0 for a key the window system has no code for.
int VirtualKeyOfKeyval(unsigned keyval);
