// The attributes of an ODBC connection string: "key=value" pairs separated by semicolons, where a
// value in braces may hold semicolons and braces, a closing brace written twice. Keys compare
// without regard to case and the first occurrence of a key counts; parts without "=" (such as a
// leading "ODBC") are skipped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace exceldriver {

class ConnectionString
{
public:
    // False when a braced value has no closing brace.
    bool Parse(const std::string& text);

    // The value of key; false when the string lacks it.
    bool Get(const std::string& key, std::string& value) const;

    // A value as the string form needs it: in braces (closing braces doubled) when it holds a
    // semicolon, a brace or surrounding blanks, else as it is.
    static std::string Quote(const std::string& value);

private:
    std::vector<std::pair<std::string, std::string>> attributes_;
};

} // namespace exceldriver
