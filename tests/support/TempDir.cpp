/*
 * Creates a uniquely named folder with mkdtemp, hands out paths below it and deletes the whole
 * tree in the destructor.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace KivTest {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
    pattern += "/kivtest-XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
    // null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder from " + pattern + ": " + std::strerror(errno));
    m_root = buffer.data();
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::string TempDir::Path(const std::string& name) const
{
    return m_root + "/" + name;
}

} // namespace KivTest
