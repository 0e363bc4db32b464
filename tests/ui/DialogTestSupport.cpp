/*
 * Helpers for dialog tests that drive windows with a script of text lines. A Script gathers lines
 * and C++ checks, ScriptBuffer feeds them to the script runner as one input stream, and
 * ScriptSession owns the streams and the runner until Finish runs it. DialogTest records beeps and
 * message boxes in m_reports instead of showing them. The free functions at the end build script
 * lines, or act on the active window and the clipboard directly, which suits the checks between
 * lines.
 */
#include "DialogTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <istream>
#include <sstream>
#include <streambuf>

#include "platform/com/HGlobal.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/controls/EditControl.h"

#include "platform/ui/script/ScriptText.h"
#include "platform/ui/script/UiScript.h"

namespace KivUiTest {

namespace {

constexpr char kScriptWindowClass[] = "KivScriptWindow";

} // namespace

DialogTest::DialogTest()
{
    m_previousBeep = SetMessageBeepHandler([this](UINT) { m_reports.push_back("beep"); });
    // The box is answered at once with its default button, so a test does not wait for a user.
    // Both handlers hold this and must not outlive the object, so the destructor puts the previous
    // ones back.
    m_previousBox = SetMessageBoxHandler([this](HWND, LPCSTR text, LPCSTR, UINT type) {
        m_reports.push_back(std::string("box: ") + text);
        return MessageBoxDefaultAnswer(type);
    });
}

DialogTest::~DialogTest()
{
    SetMessageBoxHandler(m_previousBox);
    SetMessageBeepHandler(m_previousBeep);
}

ScriptWindow::ScriptWindow()
{
    // A window class can be registered once per process under its name; a static lets later
    // ScriptWindow objects use the first registration.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = kScriptWindowClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    // Not an ASSERT, which returns from the function and so cannot be used in a constructor.
    EXPECT_TRUE(registered);
    m_window = CreateWindowExA(0, kScriptWindowClass, "script", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(m_window, nullptr);
}

ScriptWindow::~ScriptWindow()
{
    DestroyWindow(m_window);
}

namespace {

// The script's lines part by part: a part's check runs when the runner reads past the lines
// before it, that is when it asks for its next line.
class ScriptBuffer : public std::streambuf
{
public:
    // Copies the parts, so the Script may be a temporary that is gone before the runner reads.
    explicit ScriptBuffer(const std::vector<Script::Part>& parts) : m_parts(parts) {}

protected:
    int_type underflow() override
    {
        // A loop, because a part may have no lines: its check still runs, and the next part is
        // taken until there is a character to give or no part is left.
        while (gptr() == egptr()) {
            if (m_next >= m_parts.size())
                return traits_type::eof();
            const Script::Part& part = m_parts[m_next++];
            if (part.before)
                part.before();
            // The read area points into m_lines, so it must be set again after each assignment.
            m_lines = part.lines;
            setg(m_lines.data(), m_lines.data(), m_lines.data() + m_lines.size());
        }
        // The conversion keeps a character such as 0xFF from being taken for the end of the input.
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<Script::Part> m_parts;
    size_t m_next = 0;
    std::string m_lines;
};

// Ends the text with a line break, so the last line of one part cannot run into the first of the
// next: "a" becomes "a\n". Empty text stays empty and adds no blank line.
std::string WholeLines(std::string lines)
{
    if (!lines.empty() && lines.back() != '\n')
        lines += '\n';
    return lines;
}

} // namespace

Script::Script(const std::string& lines) : m_parts{Part{nullptr, WholeLines(lines)}}, m_text(WholeLines(lines)) {}

// The check runs after the lines given so far and before the new ones. Returns the script, so
// calls can be chained.
Script& Script::Then(std::function<void()> check, const std::string& lines)
{
    m_parts.push_back(Part{std::move(check), WholeLines(lines)});
    // The marker goes into the readable text alone, not into the part's lines, where the runner
    // would meet it as a command.
    m_text += "(a check)\n" + WholeLines(lines);
    return *this;
}

struct ScriptSession::State
{
    State(HWND owner, const Script& script) : buffer(script.Parts()), in(&buffer), runner(owner, in, "script", out, err)
    {
    }

    // The order of these members matters: the stream reads from the buffer, and the runner is
    // built with the three streams. Each must be constructed before what uses it and destroyed
    // after it.
    ScriptBuffer buffer;
    std::istream in;
    std::ostringstream out;
    std::ostringstream err;
    CUiScriptRunner runner;
};

ScriptSession::ScriptSession(const Script& script) : m_state(std::make_unique<State>(m_owner, script)) {}

// Defaulted here, where State is complete, as unique_ptr needs to delete it.
ScriptSession::~ScriptSession() = default;

int ScriptSession::Finish(std::string& err, std::string& out)
{
    const int code = m_state->runner.Run();
    err = m_state->err.str();
    out = m_state->out.str();
    return code;
}

HWND FindControl(int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search{id, nullptr};
    // Returning FALSE ends the search at the first control with this id.
    EnumChildWindows(
        GetActiveWindow(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (GetDlgCtrlID(window) != s->id)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // A miss is recorded as a failure, but the caller goes on with a null handle.
    EXPECT_NE(search.found, nullptr) << "no control " << id;
    return search.found;
}

void Paste(int id, const std::string& text)
{
    // One byte more for the closing null that CF_TEXT needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here the clipboard owns the memory, so it is not freed in this function.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    HWND control = FindControl(id);
    // Selects the whole text, so the paste replaces it instead of adding to it.
    SendMessageA(control, EM_SETSEL, 0, -1);
    SendMessageA(control, WM_PASTE, 0, 0);
}

std::string Quoted(const std::string& text)
{
    return UiScript::QuoteText(text);
}

std::string ExpectTexts(const std::vector<int>& ids, const std::vector<std::string>& texts)
{
    EXPECT_EQ(ids.size(), texts.size());
    std::string lines;
    // Stops at the shorter list: unequal lengths have already failed the test above, and this
    // keeps the indexes in range.
    for (size_t i = 0; i < ids.size() && i < texts.size(); ++i)
        lines += "expect " + std::to_string(ids[i]) + " " + Quoted(texts[i]) + "\n";
    return lines;
}

std::string ExpectEnabled(const std::vector<int>& ids, const std::vector<bool>& enabled)
{
    EXPECT_EQ(ids.size(), enabled.size());
    std::string lines;
    for (size_t i = 0; i < ids.size() && i < enabled.size(); ++i)
        lines += "expect-enabled " + std::to_string(ids[i]) + (enabled[i] ? " yes\n" : " no\n");
    return lines;
}

// Expects the focus to start on the last id, or wherever one Tab leads to the first. For ids 1, 2,
// 3 it checks 1, 2, 3 going forward, then 2, 1, 3 going back, so the walk also covers the wrap
// from first to last. An empty list gives no lines.
std::string TabWalk(const std::vector<int>& ids)
{
    std::string lines;
    for (int id : ids)
        lines += "key Tab\nexpect-focus " + std::to_string(id) + "\n";
    for (size_t i = ids.size(); i-- > 0;) {
        const int before = i > 0 ? ids[i - 1] : ids.back();
        lines += "key Shift+Tab\nexpect-focus " + std::to_string(before) + "\n";
    }
    return lines;
}

std::string SnapshotLine(const std::string& name)
{
    const char* output = std::getenv("KIV_TEST_OUTPUT_DIR");
    const std::filesystem::path folder = std::filesystem::path(output != nullptr ? output : ".") / "ui";
    // Made while the script text is being built, so the folder is there when the snapshot command
    // runs. One that already exists is no error.
    std::filesystem::create_directories(folder);
    return "snapshot " + Quoted((folder / (name + ".png")).string()) + "\n";
}

} // namespace KivUiTest
