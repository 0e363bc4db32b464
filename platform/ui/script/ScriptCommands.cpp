/*
 * Turns one script command, already split into words, into steps that are run later. BuildCommand
 * finds the command in a table, checks the number of arguments and passes the remaining words to
 * that row's builder. Builders check their words and resolve their target at once, so a bad
 * command fails before it posts input; what they push are lambdas holding copies of the values
 * they need. Input is posted in one step and its effect is looked at in a later one. The answer
 * command differs: it queues its answer while it is being built and adds no step.
 */
#include "platform/ui/script/ScriptCommands.h"

#include <strings.h>

#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/script/ScriptControls.h"
#include "platform/ui/script/ScriptTargets.h"
#include "platform/ui/script/WindowDump.h"
#include "platform/ui/WindowText.h"

namespace UiScript {

namespace {

typedef std::vector<Word> Words;
// The words passed here no longer include the command's name, and their number has already been
// checked, so a builder may index args up to its count in kCommands.
typedef bool (*Builder)(const Words& args, const CommandContext& context, std::vector<Step>& steps,
                        std::string& reason);

// The keys of the key command: the key, with Shift held or not.
struct KeyName
{
    const char* name;
    int key;
    bool shift;
};

// Names are compared exactly, so "tab" or "shift+tab" finds nothing here.
constexpr KeyName kKeys[] = {
    {"Tab", VK_TAB, false},        {"Shift+Tab", VK_TAB, true}, {"Enter", VK_RETURN, false},
    {"Escape", VK_ESCAPE, false},  {"Space", VK_SPACE, false},  {"Up", VK_UP, false},
    {"Down", VK_DOWN, false},      {"Left", VK_LEFT, false},    {"Right", VK_RIGHT, false},
    {"Home", VK_HOME, false},      {"End", VK_END, false},      {"Delete", VK_DELETE, false},
    {"Backspace", VK_BACK, false},
};

// The buttons a message box can have, by the names they show.
struct ButtonName
{
    const char* name;
    int id;
};

constexpr ButtonName kButtons[] = {
    {"OK", IDOK},   {"Cancel", IDCANCEL}, {"Abort", IDABORT},        {"Retry", IDRETRY},       {"Ignore", IDIGNORE},
    {"Yes", IDYES}, {"No", IDNO},         {"Try Again", IDTRYAGAIN}, {"Continue", IDCONTINUE},
};

// Posts Shift down if wanted, then the key down and up, then Shift up. A failure stops the presses
// that follow it, but the release of Shift is sent regardless, so that Shift does not stay held
// for later input.
bool PressKey(int key, bool shift)
{
    bool posted = true;
    if (shift)
        posted = InjectKey(VK_SHIFT, TRUE) != FALSE;
    posted = posted && InjectKey(key, TRUE) && InjectKey(key, FALSE);
    if (shift)
        InjectKey(VK_SHIFT, FALSE);
    return posted;
}

// A word that is one of two: yes/no, on/off.
bool Choice(const Word& word, const char* yes, const char* no, bool& value, std::string& reason)
{
    // The comparison is exact, and value is written only when one of the two words matches.
    if (word.text == yes || word.text == no) {
        value = word.text == yes;
        return true;
    }
    reason = std::string("expected ") + yes + " or " + no + ", not " + word.text;
    return false;
}

// Describes a window for messages: its id, or its class and text when it has none.
std::string Describe(HWND window)
{
    const int id = GetDlgCtrlID(window);
    if (id != 0)
        return std::to_string(id);
    return ClassOf(window) + " " + QuoteText(WindowSystem::WindowText(window));
}

// A focused child counts too, because some controls let an inner window take the keys, as a combo
// box does with its edit field.
bool HasFocus(HWND window)
{
    HWND focus = GetFocus();
    return focus != nullptr && (focus == window || IsChild(window, focus));
}

bool BuildClick(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    if (!FindTarget(context.active, args[0], target, reason))
        return false;
    steps.push_back(ClickStep(target));
    return true;
}

// Types in two steps: the first clicks the target, the second checks that the focus arrived and
// then replaces the text. They must stay apart, because the focus moves only once the posted click
// has been taken.
bool BuildType(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    if (!FindTarget(context.active, args[0], target, reason))
        return false;
    // A copy is needed, since args is a temporary that BuildCommand drops before the steps run.
    const std::string text = args[1].text;
    steps.push_back(ClickStep(target));
    steps.push_back([target, text](std::string& why) {
        if (!HasFocus(target.window)) {
            why = target.name + " did not take the focus";
            return StepResult::Failed;
        }
        // Control+A selects the whole text, then the text replaces it as typed (Delete takes it
        // away for an empty text).
        InjectKey(VK_CONTROL, TRUE);
        InjectKey('A', TRUE);
        InjectKey('A', FALSE);
        InjectKey(VK_CONTROL, FALSE);
        if (text.empty())
            PressKey(VK_DELETE, false);
        size_t start = 0;
        // Sends the lines as text and each line break as the Enter key: "ab\n\ncd" gives ab,
        // Enter, Enter, cd, with the empty run skipped. With a break at the very end, start equals
        // the size; the loop runs once more, finds an empty run and stops.
        for (size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
            const std::string run = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!run.empty())
                InjectText(run.c_str());
            if (end == std::string::npos)
                break;
            PressKey(VK_RETURN, false);
            start = end + 1;
        }
        return StepResult::Done;
    });
    return true;
}

// The key goes to whatever has the focus when the step runs; no target is looked up or clicked
// first.
bool BuildKey(const Words& args, const CommandContext&, std::vector<Step>& steps, std::string& reason)
{
    for (const KeyName& each : kKeys) {
        if (args[0].text != each.name)
            continue;
        const KeyName key = each;
        steps.push_back([key](std::string& why) {
            if (PressKey(key.key, key.shift))
                return StepResult::Done;
            why = "no window takes keys";
            return StepResult::Failed;
        });
        return true;
    }
    reason = "unknown key " + args[0].text;
    return false;
}

// Queues the answer straight away, as a message box may open while the steps of a later command
// run. It leaves steps empty, and the name passed on is the table's spelling: "try again" is
// queued as "Try Again".
bool BuildAnswer(const Words& args, const CommandContext& context, std::vector<Step>&, std::string& reason)
{
    for (const ButtonName& each : kButtons) {
        if (strcasecmp(args[0].text.c_str(), each.name) == 0) {
            context.addAnswer(each.id, each.name);
            return true;
        }
    }
    reason = "no message-box button " + QuoteText(args[0].text);
    return false;
}

// The window is found now, but its text is read when the step runs. It is compared once and in
// full, including case and line breaks, with no retry.
bool BuildExpect(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    if (!FindTarget(context.active, args[0], target, reason))
        return false;
    const std::string expected = args[1].text;
    steps.push_back([target, expected](std::string& why) {
        const std::string text = WindowSystem::WindowText(target.window);
        if (text == expected)
            return StepResult::Done;
        why = "the text of " + target.name + " is " + QuoteText(text) + ", not " + QuoteText(expected);
        return StepResult::Failed;
    });
    return true;
}

bool BuildExpectEnabled(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    bool wanted = false;
    // The word is checked before the target, so when both are wrong the reason speaks of the word.
    if (!Choice(args[1], "yes", "no", wanted, reason) || !FindTarget(context.active, args[0], target, reason))
        return false;
    steps.push_back([target, wanted](std::string& why) {
        const bool enabled = IsWindowEnabled(target.window) != FALSE;
        if (enabled == wanted)
            return StepResult::Done;
        why = target.name + (enabled ? " is enabled" : " is disabled");
        return StepResult::Failed;
    });
    return true;
}

bool BuildExpectChecked(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    bool wanted = false;
    if (!Choice(args[1], "yes", "no", wanted, reason) || !FindTarget(context.active, args[0], target, reason))
        return false;
    steps.push_back([target, wanted](std::string& why) {
        bool checked = false;
        // A target without any check state fails for "no" as well as for "yes", rather than
        // counting as unchecked.
        if (!IsChecked(target, checked)) {
            why = target.name + " has no check";
            return StepResult::Failed;
        }
        if (checked == wanted)
            return StepResult::Done;
        why = target.name + (checked ? " is checked" : " is not checked");
        return StepResult::Failed;
    });
    return true;
}

bool BuildExpectFocus(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string& reason)
{
    Target target;
    if (!FindTarget(context.active, args[0], target, reason))
        return false;
    steps.push_back([target](std::string& why) {
        if (HasFocus(target.window))
            return StepResult::Done;
        // Asks again for the focused window merely to name it in the message; null has to be told
        // apart before Describe is given the handle.
        HWND focus = GetFocus();
        why = focus == nullptr ? "no window has the focus"
                               : "the focus is on " + Describe(focus) + ", not on " + target.name;
        return StepResult::Failed;
    });
    return true;
}

bool BuildSnapshot(const Words& args, const CommandContext& context, std::vector<Step>& steps, std::string&)
{
    // Captures the window that was active when the command started, so the picture is of that one
    // even if another has become active since.
    HWND active = context.active;
    const std::string path = args[0].text;
    steps.push_back([active, path](std::string& why) {
        if (RenderWindowToPng(active, path.c_str()))
            return StepResult::Done;
        why = "could not write " + QuoteText(path);
        return StepResult::Failed;
    });
    return true;
}

bool BuildDump(const Words&, const CommandContext& context, std::vector<Step>& steps, std::string&)
{
    HWND active = context.active;
    // The step keeps a pointer to the stream and not the context itself, so the stream must
    // outlive the step.
    std::ostream* out = &context.out;
    steps.push_back([active, out](std::string&) {
        DumpWindowTree(active, *out);
        return StepResult::Done;
    });
    return true;
}

struct CommandSpec
{
    const char* name;
    const char* usage;
    // The number of words after the command's name.
    size_t arguments;
    Builder build;
};

// A new command needs a row here. Its count must cover every argument its builder reads: a builder
// that uses args[1] needs 2.
constexpr CommandSpec kCommands[] = {
    {"click", "click <target>", 1, BuildClick},
    {"type", "type <target> \"<text>\"", 2, BuildType},
    {"key", "key <name>", 1, BuildKey},
    {"select", "select <target> \"<item text>\"", 2, BuildSelect},
    {"tab", "tab \"<text>\"", 1, BuildTab},
    {"check", "check <target> on|off", 2, BuildCheck},
    {"date", "date <target> YYYY-MM-DD", 2, BuildDate},
    {"time", "time <target> HH:MM:SS", 2, BuildTime},
    {"answer", "answer <button text>", 1, BuildAnswer},
    {"expect", "expect <target> \"<text>\"", 2, BuildExpect},
    {"expect-enabled", "expect-enabled <target> yes|no", 2, BuildExpectEnabled},
    {"expect-checked", "expect-checked <target> yes|no", 2, BuildExpectChecked},
    {"expect-focus", "expect-focus <target>", 1, BuildExpectFocus},
    {"snapshot", "snapshot \"<path.png>\"", 1, BuildSnapshot},
    {"dump", "dump", 0, BuildDump},
};

} // namespace

// Needs at least one word, since the first is read unchecked. On false the reason is set and steps
// is empty, because the builders push nothing until their checks have passed.
bool BuildCommand(const std::vector<Word>& words, const CommandContext& context, std::vector<Step>& steps,
                  std::string& reason)
{
    steps.clear();
    const Word& name = words.front();
    for (const CommandSpec& each : kCommands) {
        // A quoted word is never a command name, so "click" in quotes is reported as unknown, with
        // its quotes shown.
        if (name.quoted || name.text != each.name)
            continue;
        // The name itself is one of the words: click takes 1 argument and so needs exactly 2
        // words.
        if (words.size() != each.arguments + 1) {
            reason = std::string("usage: ") + each.usage;
            return false;
        }
        // Checked for every command, including key and answer, which do not look at the window
        // themselves.
        if (context.active == nullptr) {
            reason = "the script's window is gone";
            return false;
        }
        return each.build(Words(words.begin() + 1, words.end()), context, steps, reason);
    }
    reason = "unknown command " + (name.quoted ? QuoteText(name.text) : name.text);
    return false;
}

} // namespace UiScript
