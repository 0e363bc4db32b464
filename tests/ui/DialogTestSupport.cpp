#include "DialogTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/atl/AtlBaseModule.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/script/ScriptText.h"
#include "platform/ui/script/UiScript.h"
#include "shellext/Resource.h"

namespace KivUiTest {

namespace {

// The instance the test program's resources are registered under.
char g_instanceTag;
HINSTANCE TestInstance()
{
    return &g_instanceTag;
}

constexpr char kScriptWindowClass[] = "KivScriptWindow";

} // namespace

DialogTest::DialogTest()
{
    static const bool registered = RegisterModuleResources(TestInstance()) != FALSE;
    EXPECT_TRUE(registered);
    _AtlBaseModule.SetResourceInstance(TestInstance());
    m_previousBeep = SetMessageBeepHandler([this](UINT) { m_reports.push_back("beep"); });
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
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = kScriptWindowClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    m_window = CreateWindowExA(0, kScriptWindowClass, "script", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(m_window, nullptr);
}

ScriptWindow::~ScriptWindow()
{
    DestroyWindow(m_window);
}

struct ScriptSession::State
{
    State(HWND owner, const std::string& script, std::function<void()> prepareFirst)
        : in(script), runner(owner, in, "script", out, err), prepare(std::move(prepareFirst))
    {
        if (!prepare)
            return;
        // The runner's input source, after the preparation.
        scriptInput = DefaultOffscreenDisplay().SetInputSource([this] {
            if (prepare) {
                const std::function<void()> once = std::move(prepare);
                prepare = nullptr;
                once();
                return true;
            }
            return scriptInput();
        });
    }
    ~State()
    {
        if (scriptInput)
            DefaultOffscreenDisplay().SetInputSource(scriptInput);
    }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CUiScriptRunner runner;
    std::function<void()> prepare;
    COffscreenDisplay::InputSource scriptInput;
};

ScriptSession::ScriptSession(const std::string& script, std::function<void()> prepare)
    : m_state(std::make_unique<State>(m_owner, script, std::move(prepare)))
{
}

ScriptSession::~ScriptSession() = default;

int ScriptSession::Finish(std::string& err)
{
    const int code = m_state->runner.Run();
    err = m_state->err.str();
    return code;
}

std::string Quoted(const std::string& text)
{
    return UiScript::QuoteText(text);
}

std::string ExpectTexts(const std::vector<int>& ids, const std::vector<std::string>& texts)
{
    EXPECT_EQ(ids.size(), texts.size());
    std::string lines;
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

std::string SnapshotLine(const std::string& name)
{
    const char* output = std::getenv("KIV_TEST_OUTPUT_DIR");
    const std::filesystem::path folder = std::filesystem::path(output != nullptr ? output : ".") / "ui";
    std::filesystem::create_directories(folder);
    return "snapshot " + Quoted((folder / (name + ".png")).string()) + "\n";
}

} // namespace KivUiTest
