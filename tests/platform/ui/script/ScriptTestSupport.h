// Test helpers for UI scripts: a script run over a window from a string, with what it printed
// and the errors it gave, and a table of scripts that must each fail with their error.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/ui/script/UiScript.h"

namespace KivTest {

struct ScriptOutcome
{
    int code;
    std::string out;
    std::string err;
};

inline ScriptOutcome RunScript(HWND window, const std::string& script, const std::string& name = "test.ui")
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunUiScript(window, in, name, out, err);
    return ScriptOutcome{code, out.str(), err.str()};
}

struct ScriptFailure
{
    const char* script;
    const char* error; // all of the error output
};

// Each script, run on its own, fails (1) with its error.
inline void ExpectScriptFailures(HWND window, std::initializer_list<ScriptFailure> cases)
{
    for (const ScriptFailure& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptOutcome outcome = RunScript(window, each.script);
        EXPECT_EQ(outcome.code, 1);
        EXPECT_EQ(outcome.err, each.error);
    }
}

} // namespace KivTest
