// The image file extensions the shell extension acts on: ".jpg", ".jpeg", ".tif", ".tiff",
// ".png", ".dng", ".nef", ".pef", ".crw", ".jp2", ".psd", ".cr2", ".mrw", ".arw", ".sr2", ".orf",
// ".raf", ".rw2", ".pgf", ".sp2", ".raw", ".exv".
#pragma once

#include <cstddef>

// True when the length bytes at path end in one of the supported extensions, compared without
// regard to the case of ASCII letters. A path shorter than an extension never matches it. Only
// the end of the text counts: whether it names a folder is the caller's to test.
bool HasSupportedExtension(const char* path, size_t length);
