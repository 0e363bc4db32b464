// A temporary home for one test: $HOME points into a fresh folder, and XDG_CONFIG_HOME,
// XDG_DATA_HOME and TESSAREL_REGISTRY are unset, so the registry file and the Trash of the
// stand-ins land there and never in the real ones. Everything is restored and removed when the
// object dies.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace PlatformTest {

class IsolatedHome
{
public:
    IsolatedHome()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
        pattern += "/kivhome-XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr)
            throw std::runtime_error("cannot make a temporary home");
        m_root = pattern;
        std::filesystem::create_directories(Home());
        std::filesystem::create_directories(Files());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TESSAREL_REGISTRY"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
            ::unsetenv(name);
        }
        ::setenv("HOME", Home().c_str(), 1);
    }

    ~IsolatedHome()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

    const std::string& Root() const { return m_root; }
    std::string Home() const { return m_root + "/home"; }
    // A folder for the test's own files, outside the home.
    std::string Files() const { return m_root + "/files"; }
    std::string File(const std::string& name) const { return Files() + "/" + name; }
    std::string Trash() const { return Home() + "/.local/share/Trash"; }
    std::string RegistryFile() const { return Home() + "/.config/tessarel/registry.txt"; }

    static void Write(const std::string& path, const std::string& content)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static bool Exists(const std::string& path)
    {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0;
    }

    // The names in a folder, sorted; empty when it does not exist.
    static std::vector<std::string> Names(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace PlatformTest
