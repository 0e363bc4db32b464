// The module's exports, with C linkage: the four of an in-process server, with the standard COM
// signatures, and the options of its Properties page, which a host may set; and the types under
// which a host that loads the module finds them.
#pragma once

#include "platform/com/Guid.h"
#include "platform/win32/WinTypes.h"

extern "C" {
HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
// The edit command's options for the pages made from now on (CTessarelModule::SetPageOptions);
// S_OK.
HRESULT TessarelSetPageOptions(BOOL createThumbnail, BOOL allowUndo);
}

typedef HRESULT (*DllGetClassObjectFunction)(REFCLSID clsid, REFIID riid, void** object);
typedef HRESULT (*DllCanUnloadNowFunction)();
typedef HRESULT (*DllRegisterServerFunction)();
typedef HRESULT (*DllUnregisterServerFunction)();
typedef HRESULT (*TessarelSetPageOptionsFunction)(BOOL createThumbnail, BOOL allowUndo);
