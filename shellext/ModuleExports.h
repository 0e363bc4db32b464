// The module's four exports, with C linkage and the standard COM signatures, and the types under
// which a host that loads the module finds them.
#pragma once

#include "platform/com/Guid.h"
#include "platform/win32/WinTypes.h"

extern "C" {
HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

typedef HRESULT (*DllGetClassObjectFunction)(REFCLSID clsid, REFIID riid, void** object);
typedef HRESULT (*DllCanUnloadNowFunction)();
typedef HRESULT (*DllRegisterServerFunction)();
typedef HRESULT (*DllUnregisterServerFunction)();
