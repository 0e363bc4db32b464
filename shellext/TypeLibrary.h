// The module's type library (resource "TYPELIB" 1): library TessarelLib 1.0 with the coclass
// TessarelShlExt and its dual interface ITessarelShlExt. There are no type-library files here:
// registering it writes the keys that RegisterTypeLib writes for such a library, and
// unregistering removes them as UnRegisterTypeLib does.
#pragma once

#include "platform/win32/WinTypes.h"

// HKCR\TypeLib\{LIBID}\1.0 (with its help string, the module path under 0\win32, FLAGS and
// HELPDIR) and HKCR\Interface\{IID} (name, proxy-stub class, type library and version). S_OK or
// the registry's failure as an HRESULT.
HRESULT RegisterTypeLibrary(const char* modulePath);
// Removes the version key (and the library key when no other version is left) and the
// interface key. Keys that are missing already are no failure.
HRESULT UnregisterTypeLibrary(const char* modulePath);
