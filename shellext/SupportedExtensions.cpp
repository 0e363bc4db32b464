/*
 * Compares the path's last bytes with a fixed table of suffixes, one after another, until one
 * matches.
 */
#include "shellext/SupportedExtensions.h"

#include <cstring>
#include <iterator>

namespace {

// Entries must be lower case: only the path's letters are folded, so a capital here would never
// match.
constexpr const char* kExtensions[] = {
    ".jpg", ".jpeg", ".tif", ".tiff", ".png", ".dng", ".nef", ".pef", ".crw", ".jp2", ".psd",
    ".cr2", ".mrw",  ".arw", ".sr2",  ".orf", ".raf", ".rw2", ".pgf", ".sp2", ".raw", ".exv",
};
static_assert(std::size(kExtensions) == 22, "the 22 supported extensions");

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithNoCase(const char* text, size_t length, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    // Without this the unsigned subtraction below would wrap and tail would point outside the
    // text.
    if (length < suffixLength)
        return false;
    const char* tail = text + (length - suffixLength);
    for (size_t i = 0; i < suffixLength; ++i) {
        if (FoldAscii(tail[i]) != suffix[i])
            return false;
    }
    return true;
}

} // namespace

bool HasSupportedExtension(const char* path, size_t length)
{
    if (path == nullptr)
        return false;
    // The last four bytes of "b.tiff" are "tiff", not ".tif", so each spelling needs its own
    // entry.
    for (const char* extension : kExtensions) {
        if (EndsWithNoCase(path, length, extension))
            return true;
    }
    return false;
}
