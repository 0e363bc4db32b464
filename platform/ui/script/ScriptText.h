// The words of a UI script line: bare words, and texts in double quotes with the escapes \",
// \\ and \n. "#" outside a text starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <vector>

namespace UiScript {

struct Word
{
    std::string text;
    bool quoted = false;
};

// Splits a line into its words; false with the reason for a text without its closing quote or
// an escape that is not one of the three.
bool SplitLine(const std::string& line, std::vector<Word>& words, std::string& reason);

// The text in double quotes with the same escapes (and none else), as messages and the dump
// show texts.
std::string QuoteText(const std::string& text);

} // namespace UiScript
