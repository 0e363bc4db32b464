// Copies a text into a caller's fixed-size buffer, as the database layer's text getters do.
#pragma once

#include <cstddef>
#include <cstring>

// Copies at most size - 1 bytes of text (length bytes long) into out and ends it with a zero.
// A null out or a size below 1 copies nothing.
inline void DbCopyText(char* out, int size, const char* text, size_t length)
{
    if (!out || size < 1)
        return;
    size_t n = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    if (n)
        std::memcpy(out, text, n);
    out[n] = '\0';
}
