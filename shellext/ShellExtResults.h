// Result codes of the shell extension's own (the platform's and the library's failures are
// passed on as they are).
#pragma once

#include "platform/win32/WinTypes.h"

// The image file was changed or replaced by another program while the command handled it.
constexpr HRESULT SHX_E_FILE_CHANGED = static_cast<HRESULT>(0x80040400u);
// The image path is a symbolic link: neither it nor the file it points to is replaced.
constexpr HRESULT SHX_E_SYMBOLIC_LINK = static_cast<HRESULT>(0x80040403u);
// The image file is read-only (its owner has no write permission): it is not replaced.
constexpr HRESULT SHX_E_READ_ONLY = static_cast<HRESULT>(0x80040404u);
// The command failed for at least one of the selected files; the message named each.
constexpr HRESULT SHX_E_COMMAND_FAILED = static_cast<HRESULT>(0x80040405u);
// The import read its source, but applied none of its rows to the image (which is left as it was).
constexpr HRESULT SHX_E_NO_ROW_APPLIES = static_cast<HRESULT>(0x80040406u);
// The image file was replaced, but its folder could not be flushed to disk afterwards: after a
// system crash the path may name the old file again.
constexpr HRESULT SHX_E_NOT_FLUSHED = static_cast<HRESULT>(0x80040407u);
