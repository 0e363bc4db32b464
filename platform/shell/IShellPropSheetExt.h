// Stands in for IShellPropSheetExt, through which the shell asks an extension for pages of a
// file's Properties sheet, with the page handle and the add-page callback it passes. The
// functions that make and destroy pages are not here.
#pragma once

#include "platform/com/Unknwn.h"
#include "platform/win32/WinTypes.h"

// {000214E9-0000-0000-C000-000000000046}
inline constexpr IID IID_IShellPropSheetExt = {0x000214E9, 0x0000, 0x0000,
                                               {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct PROPSHEETPAGE_HANDLE; // opaque
typedef PROPSHEETPAGE_HANDLE* HPROPSHEETPAGE;
// Adds a page to the sheet; FALSE when the sheet refuses it (the caller then destroys the page).
typedef BOOL (*LPFNADDPROPSHEETPAGE)(HPROPSHEETPAGE page, LPARAM lParam);

struct IShellPropSheetExt : IUnknown
{
    virtual HRESULT AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM lParam) = 0;
    virtual HRESULT ReplacePage(UINT pageId, LPFNADDPROPSHEETPAGE replaceWith, LPARAM lParam) = 0;

protected:
    ~IShellPropSheetExt() = default;
};
