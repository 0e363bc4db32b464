// Support for the dialogs' tests: the registry, the beeps and message boxes a dialog gives, and
// dialogs run modally while a UI script plays the user. The module's resources are registered by
// the program's module environment (ModuleEnvironment.cpp).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/registry/TagsRegistry.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

namespace KivUiTest {

// What the dialogs reported, in order: "beep", or "box: <text>" for a message box.
typedef std::vector<std::string> Reports;

// Each test: a live registry, and the beeps and boxes recorded (a box answers its default button
// unless the script answers it).
class DialogTest : public ::testing::Test
{
protected:
    DialogTest();
    ~DialogTest() override;

    Reports m_reports;

private:
    KIVLib::CTagsRegistry m_registry;
    MessageBeepHandler m_previousBeep;
    MessageBoxHandler m_previousBox;
};

// A top-level window for a script to work from: the owner of the dialogs it drives.
class ScriptWindow
{
public:
    ScriptWindow();
    ~ScriptWindow();
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;
    operator HWND() const { return m_window; } // intended implicit conversion

private:
    HWND m_window;
};

// A UI script, with checks in C++ between its lines (Then): each check runs in the dialog's loop
// when the lines before it have been carried out (their input taken), before the next line is
// read. For what a script cannot look at or do (a selection, a paste), by messages.
class Script
{
public:
    Script(const std::string& lines = ""); // intended implicit conversion from the lines
    Script& Then(std::function<void()> check, const std::string& lines = "");
    const std::string& Text() const { return m_text; }

    struct Part
    {
        std::function<void()> before;
        std::string lines;
    };
    const std::vector<Part>& Parts() const { return m_parts; }

private:
    std::vector<Part> m_parts;
    std::string m_text; // every line, for messages
};

// Runs the dialog modally over a script window while the script plays the user (its lines after
// the dialog's end run too) and answers what DoModal answered. A script that fails fails the
// test with the script's error; output, when given, gets what the script printed (dump).
template <class Dialog>
INT_PTR RunScript(Dialog& dialog, const Script& script, std::string* output = nullptr);

// The control of that id in the active window's tree (the pages of a dialog included); a failure
// of the test when there is none.
HWND FindControl(int id);
// Puts the text on the clipboard and pastes it over the whole text of that control (FindControl),
// as Control+A and Control+V would: the way a text with any bytes gets into a field.
void Paste(int id, const std::string& text);

// Script lines: the window texts of the controls, one expect line each, and a snapshot of the
// active window as <test output folder>/ui/<name>.png.
std::string ExpectTexts(const std::vector<int>& ids, const std::vector<std::string>& texts);
std::string ExpectEnabled(const std::vector<int>& ids, const std::vector<bool>& enabled);
std::string SnapshotLine(const std::string& name);
// Script lines: Tab through the controls, expecting the focus on each id in turn, then Shift+Tab
// back through them to where the walk began (the last id).
std::string TabWalk(const std::vector<int>& ids);
// A text in the script's quotes.
std::string Quoted(const std::string& text);

// Implementation.

// Starts the script; Finish answers its exit code and writes its error and output.
class ScriptSession
{
public:
    explicit ScriptSession(const Script& script);
    ~ScriptSession();
    HWND Owner() const { return m_owner; }
    int Finish(std::string& err, std::string& out);

private:
    struct State;
    ScriptWindow m_owner;
    std::unique_ptr<State> m_state;
};

template <class Dialog>
INT_PTR RunScript(Dialog& dialog, const Script& script, std::string* output)
{
    ScriptSession session(script);
    const INT_PTR result = dialog.DoModal(session.Owner());
    std::string err;
    std::string out;
    EXPECT_EQ(session.Finish(err, out), 0) << err << "in the script:\n" << script.Text();
    if (output != nullptr)
        *output = out;
    return result;
}

} // namespace KivUiTest
