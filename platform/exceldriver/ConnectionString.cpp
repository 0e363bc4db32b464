/*
 * Splits a connection string into an ordered list of key and value pairs in one forward scan,
 * looks keys up in that list, and turns single values back into string form. Parse fills the list
 * that Get searches, and it starts from an empty list on each call. Quote doubles closing braces
 * just as the scan undoes them, so a quoted value placed after "key=" is read back unchanged.
 */
#include "platform/exceldriver/ConnectionString.h"

#include "platform/exceldriver/AnsiText.h"

namespace exceldriver {
namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace

bool ConnectionString::Parse(const std::string& text)
{
    attributes_.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        // Whichever separator comes first decides: in "ODBC;DSN=x" the semicolon at 4 precedes the
        // equals sign, so the part is skipped and pos becomes 5.
        size_t eq = text.find_first_of("=;", pos);
        if (eq == std::string::npos || text[eq] == ';') { // a part without a value
            pos = eq == std::string::npos ? text.size() : eq + 1;
            continue;
        }
        std::string key = Trim(text.substr(pos, eq - pos));
        size_t v = eq + 1;
        while (v < text.size() && (text[v] == ' ' || text[v] == '\t'))
            ++v;
        std::string value;
        if (v < text.size() && text[v] == '{') {
            size_t i = v + 1;
            for (;; ++i) {
                // On this failure the pairs read before the unclosed brace stay in the list.
                if (i >= text.size())
                    return false;
                if (text[i] == '}') {
                    // A doubled brace adds one to the value and the scan goes on: {a}}b} gives
                    // a}b.
                    if (i + 1 < text.size() && text[i + 1] == '}') {
                        value += '}';
                        ++i;
                        continue;
                    }
                    break;
                }
                value += text[i];
            }
            // Up to the next separator; anything after the closing brace is not part of the value.
            size_t semi = text.find(';', i + 1);
            pos = semi == std::string::npos ? text.size() : semi + 1;
        } else {
            size_t semi = text.find(';', v);
            value = Trim(text.substr(v, semi == std::string::npos ? std::string::npos : semi - v));
            pos = semi == std::string::npos ? text.size() : semi + 1;
        }
        attributes_.emplace_back(key, value);
    }
    return true;
}

bool ConnectionString::Get(const std::string& key, std::string& value) const
{
    for (const auto& a : attributes_) {
        if (EqualNoCase(a.first, key)) {
            value = a.second;
            return true;
        }
    }
    return false;
}

std::string ConnectionString::Quote(const std::string& value)
{
    bool plain = value.find_first_of(";{}") == std::string::npos && Trim(value) == value;
    if (plain)
        return value;
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}')
            out += '}';
    }
    return out + "}";
}

} // namespace exceldriver
