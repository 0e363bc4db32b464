// How the UI script reads and drives the controls a user picks things in: the checks of buttons,
// the tabs of tab controls, the rows of list boxes and combo boxes, the fields of date-time
// pickers. Reading goes through the controls' messages, driving through user input (Input.h).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/script/ScriptCommands.h"
#include "platform/ui/script/ScriptTargets.h"

namespace UiScript {

// Clicks the target: its window at the centre of its visible part, or its tab where it shows
// (Again after clicking a scroll arrow of the row towards a tab out of view).
StepResult ClickTarget(const Target& target, std::string& why);
// A step that clicks the target, scrolling a tab into view first.
Step ClickStep(const Target& target);

// The texts of the tabs of a tab control or tab strip; false for a window that holds no tabs.
bool TabTexts(HWND window, std::vector<std::string>& texts);
// The selected tab of a window that holds tabs; -1 for none.
int SelectedTab(HWND window);

// The rows of a list box or combo box in order (a property list's by their names), and the
// selected one (-1 for none); false for another window.
bool ListItems(HWND window, std::vector<std::string>& items, int& selected);

// A row of the property-list kit, as PLM_GETROW tells it.
struct PropertyRow
{
    bool category = false;
    bool expanded = false;
    std::string name;
    std::string value;
};
// The rows a property list shows, in order; false for a window that is not one (or shows none).
bool PropertyRows(HWND window, std::vector<PropertyRow>& rows);

// Whether the target is checked: a check box or radio button (BST_CHECKED), a tab (selected).
// False for a target that has no check.
bool IsChecked(const Target& target, bool& checked);

// The commands that choose items (ScriptCommands.h).
bool BuildSelect(const std::vector<Word>& args, const CommandContext& context, std::vector<Step>& steps,
                 std::string& reason);
bool BuildTab(const std::vector<Word>& args, const CommandContext& context, std::vector<Step>& steps,
              std::string& reason);
bool BuildCheck(const std::vector<Word>& args, const CommandContext& context, std::vector<Step>& steps,
                std::string& reason);
bool BuildDate(const std::vector<Word>& args, const CommandContext& context, std::vector<Step>& steps,
               std::string& reason);
bool BuildTime(const std::vector<Word>& args, const CommandContext& context, std::vector<Step>& steps,
               std::string& reason);

} // namespace UiScript
