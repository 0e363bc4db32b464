// Stands in for IShellExtInit, through which the shell hands a shell extension the items it
// acts on. Item id lists (the folder argument) are opaque here and always null.
#pragma once

#include "platform/com/ObjIdl.h"
#include "platform/com/Unknwn.h"
#include "platform/win32/Registry.h"
#include "platform/win32/WinTypes.h"

// {000214E8-0000-0000-C000-000000000046}
inline constexpr IID IID_IShellExtInit = {0x000214E8, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct ITEMIDLIST; // left out
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

struct IShellExtInit : IUnknown
{
    // folder: the folder the items are in (may be null); dataObject: the selected items, as a
    // CF_HDROP drop list; programKey: the registry key of the file type (may be null).
    virtual HRESULT Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* dataObject, HKEY programKey) = 0;

protected:
    ~IShellExtInit() = default;
};
