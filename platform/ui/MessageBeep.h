// Stands in for MessageBeep. There is no sound: the beep goes to a handler that the host installs
// (a terminal host prints it, a test records it). Without one, "beep" is printed on standard
// output.
#pragma once

#include <functional>

#include "platform/win32/WinTypes.h"

// The sound asked for: 0xFFFFFFFF (the simple beep), MB_OK or an MB_ICON* value of MessageBox.h.
typedef std::function<void(UINT type)> MessageBeepHandler;

// Installs the handler for every thread of the process (an empty one restores the default) and
// answers the one it replaces (empty for the default).
MessageBeepHandler SetMessageBeepHandler(MessageBeepHandler handler);

// Beeps through the handler; always TRUE.
BOOL MessageBeep(UINT type);
