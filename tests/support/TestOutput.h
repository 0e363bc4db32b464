// Files a test keeps for a person to look at (snapshots of drawn windows): they go to
// $KIV_TEST_OUTPUT_DIR (the build's test-output folder), never compared by the tests.
#pragma once

#include <string>

namespace KivTest {

// The path of name in the test output folder, which is made when missing. Empty when
// KIV_TEST_OUTPUT_DIR is unset or the folder cannot be made: the caller then writes nothing.
std::string TestOutputPath(const std::string& name);

} // namespace KivTest
