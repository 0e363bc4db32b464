// Window texts are 8-bit strings in the system code page (CP_ACP); pango takes UTF-8. This is the
// one conversion between them, through the platform's code-page functions (CodePages.h), so it
// follows whatever CP_ACP is. A byte that does not convert, and a zero byte, become U+FFFD: the
// result is always valid UTF-8 without zeros, whatever the input.
#pragma once

#include <string>
#include <vector>

struct WindowTextUtf8
{
    std::string utf8;
    // For each byte offset 0..length of the source, its offset in utf8; an offset inside a
    // character maps to that character's start. length + 1 values.
    std::vector<int> offsets;
};

// length bytes of text (-1: up to its zero; null: empty).
WindowTextUtf8 WindowTextToUtf8(const char* text, int length);
