// What a UI script's commands work on: the active window, and the control a target names in it.
#pragma once

#include <string>

#include "platform/ui/Window.h"
#include "platform/ui/script/ScriptText.h"

namespace UiScript {

// The topmost visible, enabled dialog of the calling thread ("#32770") owned by the script's
// window (a modal dialog over it, or over another such dialog); else the script's window; null
// when that is gone.
HWND ActiveScriptWindow(HWND scriptWindow);

// A control a target named: a window, or a tab of a tab control or tab strip.
struct Target
{
    HWND window = nullptr;
    int tab = -1;     // the tab's index in window, or -1
    std::string name; // as the script wrote it: 1034, "OK"
};

// The control named by a word in the active window's tree: a decimal control id, or a quoted
// text naming a button (not a group box), radio button, check box or tab, "&" of the text
// ignored ("&&" is "&"). The first visible match, depth first in z-order, else the first hidden
// one. With tabsOnly, only a tab counts. False with the reason when it names nothing.
bool FindTarget(HWND active, const Word& word, Target& target, std::string& reason, bool tabsOnly = false);

// The window's class name.
std::string ClassOf(HWND window);
// Whether the window is of the class (compared without regard to ASCII case).
bool IsClass(HWND window, const char* className);

// Why a click on the window would be refused ("is hidden", "is disabled", ...), or "" when a
// user could click it.
std::string ClickRefusal(HWND window);

} // namespace UiScript
