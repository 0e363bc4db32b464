// The commands of the UI script (UiScript.h): each turns its words into steps, which the runner
// carries out one at a time, each when the message loop has taken all the input posted before.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/ui/Window.h"
#include "platform/ui/script/ScriptText.h"

namespace UiScript {

enum class StepResult {
    Done,   // carried out; on to the next step
    Again,  // carried out part of it (posted input); run this step again afterwards
    Failed, // could not be carried out; the reason says why
};

typedef std::function<StepResult(std::string& reason)> Step;

// What a command is carried out with.
struct CommandContext
{
    HWND active;       // the active window as the command starts
    std::ostream& out; // where dump prints
    // Queues the answer (an id of MessageBox.h, the button's name) for the next message box.
    std::function<void(int id, const std::string& name)> addAnswer;
};

// The steps of the command whose words are given (the first is its name); false with the reason
// for an unknown command, wrong arguments or a target that names nothing.
bool BuildCommand(const std::vector<Word>& words, const CommandContext& context, std::vector<Step>& steps,
                  std::string& reason);

} // namespace UiScript
