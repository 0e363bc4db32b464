// Inside the window system and its users: a window's whole text as a string, read with
// GetWindowTextLengthA and GetWindowTextA; not a Windows function.
#pragma once

#include <string>

#include "platform/ui/Window.h"

namespace WindowSystem {

// The text of the window; empty when it has none or is no window.
std::string WindowText(HWND window);

} // namespace WindowSystem
