// The module's resources. There are no resource sections here: the registry scripts are texts
// compiled into the module (RegistryScripts.cpp), and the menu bitmap does not exist, so its
// handle is null and the menu items are shown without it.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT IDR_TESSARELSHLEXT = 102; // registry script of the class (type "REGISTRY")
constexpr UINT IDB_MENUITEM = 201;       // 16 x 16 bitmap drawn beside the menu items
constexpr UINT IDR_TYPELIB = 1;          // the type library (type "TYPELIB")

// The text of the registry script resource id; null for an id that is not one.
const char* FindRegistryScript(UINT id);

// The menu bitmap resource: always null here (no bitmaps can be loaded).
HBITMAP LoadMenuBitmap(HINSTANCE module, UINT id);
