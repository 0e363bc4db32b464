/*
 * Resolves which window or tab a script command means, and words the reason when it is not found
 * or not clickable. ActiveScriptWindow picks the root of the search from the thread's windows.
 * FindTarget then lists that root's descendants and compares each with the word, asking TabTexts
 * about windows that are not a matching button. Nothing is kept between calls, so each lookup goes
 * by the windows as they are at that moment.
 */
#include "platform/ui/script/ScriptTargets.h"

#include <strings.h>

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/script/ScriptControls.h"
#include "platform/ui/WindowText.h"

namespace UiScript {

namespace {

// Passed through the enumeration's LPARAM: script and root go in, found comes back and stays null
// when no window qualifies.
struct Candidates
{
    HWND script;
    HWND root;
    HWND found = nullptr;
};

// TRUE moves on to the next window, FALSE ends the enumeration at the first that qualifies. The
// script's own window qualifies too, but is passed over while a modal dialog keeps it disabled.
BOOL CALLBACK TakeTopDialog(HWND window, LPARAM param)
{
    auto& candidates = *reinterpret_cast<Candidates*>(param);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    // GA_ROOTOWNER follows parents and owners to the end, so a dialog opened from another dialog
    // still leads to the script's root.
    if (window != candidates.script &&
        (!IsClass(window, WC_DIALOG) || GetAncestor(window, GA_ROOTOWNER) != candidates.root))
        return TRUE;
    candidates.found = window;
    return FALSE;
}

// Every descendant, depth first in z-order.
BOOL CALLBACK Collect(HWND window, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// A button's text as a user reads it: "&" marks the accelerator, "&&" is "&".
std::string WithoutAccelerator(const std::string& text)
{
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping one "&" and appending whatever follows serves both cases: "Save && E&xit"
        // becomes "Save & Exit". A lone "&" at the end has nothing after it and is dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        shown += text[i];
    }
    return shown;
}

// The button type is a number in the low style bits, not a flag, so it is masked out and compared
// whole.
bool IsClickableButton(HWND window)
{
    if (!IsClass(window, WC_BUTTON))
        return false;
    return (GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
}

// The five-digit limit keeps the sum well within an int: 99999 is still computed, then refused as
// above 65535. Leading zeros count as digits, so 00012 gives 12 while 000012 is refused.
bool ParseId(const std::string& text, int& id)
{
    if (text.empty() || text.size() > 5)
        return false;
    id = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        id = id * 10 + (c - '0');
    }
    return id <= 0xFFFF;
}

} // namespace

std::string ClassOf(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsClass(HWND window, const char* className)
{
    return strcasecmp(ClassOf(window).c_str(), className) == 0;
}

HWND ActiveScriptWindow(HWND scriptWindow)
{
    if (!IsWindow(scriptWindow))
        return nullptr;
    Candidates candidates{scriptWindow, GetAncestor(scriptWindow, GA_ROOTOWNER)};
    EnumThreadWindows(GetCurrentThreadId(), TakeTopDialog, reinterpret_cast<LPARAM>(&candidates));
    return candidates.found != nullptr ? candidates.found : scriptWindow;
}

bool FindTarget(HWND active, const Word& word, Target& target, std::string& reason, bool tabsOnly)
{
    target = Target();
    target.name = word.quoted ? QuoteText(word.text) : word.text;
    int id = 0;
    if (tabsOnly && !word.quoted) {
        reason = "a tab is named by its text in quotes, not " + word.text;
        return false;
    }
    if (!word.quoted && !ParseId(word.text, id)) {
        reason = "a target is a control id or a quoted text, not " + word.text;
        return false;
    }
    std::vector<HWND> windows;
    EnumChildWindows(active, Collect, reinterpret_cast<LPARAM>(&windows));
    Target hidden;
    for (HWND each : windows) {
        Target match;
        if (!word.quoted) {
            if (GetDlgCtrlID(each) == id)
                match.window = each;
        } else if (!tabsOnly && IsClickableButton(each) &&
                   WithoutAccelerator(WindowSystem::WindowText(each)) == word.text) {
            match.window = each;
        } else {
            std::vector<std::string> tabs;
            if (TabTexts(each, tabs)) {
                for (size_t i = 0; i < tabs.size() && match.window == nullptr; ++i) {
                    if (WithoutAccelerator(tabs[i]) == word.text) {
                        match.window = each;
                        match.tab = static_cast<int>(i);
                    }
                }
            }
        }
        if (match.window == nullptr)
            continue;
        match.name = target.name;
        // IsWindowVisible takes the parents into account, so a control on a hidden page counts as
        // hidden and a later match on the shown page wins over it.
        if (IsWindowVisible(each)) {
            target = match;
            return true;
        }
        if (hidden.window == nullptr)
            hidden = match;
    }
    if (hidden.window != nullptr) {
        target = hidden;
        return true;
    }
    const std::string where = WindowSystem::WindowText(active).empty() ? std::string("the active window")
                                                                       : QuoteText(WindowSystem::WindowText(active));
    if (tabsOnly)
        reason = "no tab " + target.name + " in " + where;
    else if (word.quoted)
        reason = "no button or tab " + target.name + " in " + where;
    else
        reason = "no control " + target.name + " in " + where;
    return false;
}

std::string ClickRefusal(HWND window)
{
    if (!IsWindow(window))
        return "is gone";
    if (!IsWindowVisible(window))
        return "is hidden";
    // Disabling a parent leaves the child's own enabled state as it was, so the parents are
    // checked as well. The walk ends at the first window without WS_CHILD, because GetParent would
    // go on to its owner, which is normally disabled while a modal dialog is open.
    for (HWND each = window; each != nullptr; each = GetParent(each)) {
        if (!IsWindowEnabled(each))
            return each == window ? "is disabled" : "is in a disabled window";
        if ((GetWindowLongPtrA(each, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return "is out of sight or covered by another window";
}

} // namespace UiScript
