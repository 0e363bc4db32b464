// A fresh temporary folder for one test, removed with everything in it when the object dies.
#pragma once

#include <string>

namespace KivTest {

class TempDir
{
public:
    // Makes a new folder under $TMPDIR (or /tmp when it is unset or empty); throws
    // std::runtime_error when it cannot.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself, without a trailing slash.
    const std::string& Root() const { return m_root; }
    // The path of name inside the folder; nothing is created.
    std::string Path(const std::string& name) const;

private:
    std::string m_root;
};

} // namespace KivTest
