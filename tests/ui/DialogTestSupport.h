// Support for the dialogs' tests: the module's resources under a test instance, the registry,
// the beeps and message boxes a dialog gives, and dialogs run modally while a UI script plays
// the user.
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

// Each test: the module's dialogs and bitmaps registered under the ATL resource instance, a live
// registry, and the beeps and boxes recorded (a box answers its default button unless the
// script answers it).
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

// Runs the dialog modally over a script window while the script plays the user (its lines
// after the dialog's end run too) and answers what DoModal answered. A script that fails fails
// the test with the script's error. prepare, when given, runs in the dialog's loop before the
// first line: what a user does that a script cannot say (a paste), by messages.
template <class Dialog>
INT_PTR RunScript(Dialog& dialog, const std::string& script, std::function<void()> prepare = nullptr);

// Script lines: the window texts of the controls, one expect line each, and a snapshot of the
// active window as <test output folder>/ui/<name>.png.
std::string ExpectTexts(const std::vector<int>& ids, const std::vector<std::string>& texts);
std::string ExpectEnabled(const std::vector<int>& ids, const std::vector<bool>& enabled);
std::string SnapshotLine(const std::string& name);
// A text in the script's quotes.
std::string Quoted(const std::string& text);

// Implementation.

// Starts the script; Finish answers its exit code and writes its error into err.
class ScriptSession
{
public:
    ScriptSession(const std::string& script, std::function<void()> prepare);
    ~ScriptSession();
    HWND Owner() const { return m_owner; }
    int Finish(std::string& err);

private:
    struct State;
    ScriptWindow m_owner;
    std::unique_ptr<State> m_state;
};

template <class Dialog>
INT_PTR RunScript(Dialog& dialog, const std::string& script, std::function<void()> prepare)
{
    ScriptSession session(script, std::move(prepare));
    const INT_PTR result = dialog.DoModal(session.Owner());
    std::string err;
    EXPECT_EQ(session.Finish(err), 0) << err << "in the script:\n" << script;
    return result;
}

} // namespace KivUiTest
