// Whole files as text for the file tests of the platform and the library, over the support
// library's byte helpers (which throw when the file cannot be read or written).
#pragma once

#include <string>

#include "support/FixtureImages.h"

// Creates or truncates path.
inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    KivTest::WriteFileBytes(path, KivTest::Bytes(bytes.begin(), bytes.end()));
}

inline std::string ReadWholeFile(const std::string& path)
{
    const KivTest::Bytes bytes = KivTest::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}
