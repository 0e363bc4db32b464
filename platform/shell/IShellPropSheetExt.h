// Stands in for IShellPropSheetExt, through which the shell asks an extension for pages of a
// file's Properties sheet. The page handle, the add-page callback and the functions that make
// and destroy pages are in platform/ui/PropertySheet.h.
#pragma once

#include "platform/com/Unknwn.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win32/WinTypes.h"

// {000214E9-0000-0000-C000-000000000046}
inline constexpr IID IID_IShellPropSheetExt = {
    0x000214E9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IShellPropSheetExt : IUnknown
{
    virtual HRESULT AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM lParam) = 0;
    virtual HRESULT ReplacePage(UINT pageId, LPFNADDPROPSHEETPAGE replaceWith, LPARAM lParam) = 0;

protected:
    ~IShellPropSheetExt() = default;
};
