/*
 * Joins a file name to the folder that an environment variable gives, creating the folder first,
 * and reports failure as an empty string, not an exception.
 */
#include "support/TestOutput.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace KivTest {

std::string TestOutputPath(const std::string& name)
{
    const char* folder = std::getenv("KIV_TEST_OUTPUT_DIR");
    if (folder == nullptr || *folder == '\0')
        return std::string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::string();
    return std::string(folder) + "/" + name;
}

} // namespace KivTest
