// Stands in for the property sheets of prsht.h: pages (PROPSHEETPAGEA, CreatePropertySheetPageA,
// DestroyPropertySheetPage and the page callback), with the numbers as on Windows.
//
// A page handle (HPROPSHEETPAGE) is a handle of the window system's one handle space, never
// reused: a destroyed or made-up handle is refused, never followed. The page keeps its own copy
// of the PROPSHEETPAGEA it was made from (dwSize bytes, so data a caller appends after the
// structure comes along); its callback and its dialog see that copy. Safe from any thread; the
// callbacks are called on the caller's thread, without any lock held.
#pragma once

#include "platform/ui/Dialog.h"

struct PROPSHEETPAGE_HANDLE; // opaque
typedef PROPSHEETPAGE_HANDLE* HPROPSHEETPAGE;
// Adds a page to a sheet; FALSE when the sheet refuses it (the caller then destroys the page).
typedef BOOL (*LPFNADDPROPSHEETPAGE)(HPROPSHEETPAGE page, LPARAM lParam);

struct PROPSHEETPAGEA;
// The page callback: hwnd is null; the answer matters for PSPCB_CREATE only (0 refuses the page's
// dialog).
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND hwnd, UINT message, PROPSHEETPAGEA* page);

struct PROPSHEETPAGEA
{
    DWORD dwSize;               // sizeof(PROPSHEETPAGEA), or more with the caller's data after it
    DWORD dwFlags;              // PSP_*
    HINSTANCE hInstance;        // the module whose resources hold the template and the icon
    union {
        LPCSTR pszTemplate;     // the dialog template's name (MAKEINTRESOURCEA)
        LPCDLGTEMPLATEA pResource; // with PSP_DLGINDIRECT: the template itself
    };
    union {
        HICON hIcon;            // with PSP_USEHICON
        LPCSTR pszIcon;         // with PSP_USEICONID: the icon's name
    };
    LPCSTR pszTitle;            // with PSP_USETITLE: the tab's text (else the template's caption)
    DLGPROC pfnDlgProc;         // the page dialog's procedure
    LPARAM lParam;              // the caller's; the procedure finds it in WM_INITDIALOG's copy
    LPFNPSPCALLBACKA pfnCallback; // with PSP_USECALLBACK
    UINT* pcRefParent;          // with PSP_USEREFPARENT: counted up while the page lives
};
typedef PROPSHEETPAGEA* LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;

// PROPSHEETPAGEA::dwFlags.
constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;  // pResource, not pszTemplate
constexpr DWORD PSP_USEHICON = 0x0002;     // hIcon is the tab's icon
constexpr DWORD PSP_USEICONID = 0x0004;    // pszIcon names the tab's icon
constexpr DWORD PSP_USETITLE = 0x0008;     // pszTitle is the tab's text
constexpr DWORD PSP_RTLREADING = 0x0010;
constexpr DWORD PSP_HASHELP = 0x0020;      // the sheet's Help button is enabled on this page
constexpr DWORD PSP_USEREFPARENT = 0x0040; // *pcRefParent counts the page
constexpr DWORD PSP_USECALLBACK = 0x0080;  // pfnCallback hears of the page's life

// The page callback's messages.
constexpr UINT PSPCB_ADDREF = 0;  // the page was made (CreatePropertySheetPageA)
constexpr UINT PSPCB_RELEASE = 1; // the page is being destroyed: the last call
constexpr UINT PSPCB_CREATE = 2;  // the page's dialog is about to be made

// Makes a page of a copy of page. With PSP_USEREFPARENT *pcRefParent is counted up, with
// PSP_USECALLBACK the callback gets PSPCB_ADDREF. Null with ERROR_INVALID_PARAMETER for a null
// page or a dwSize below sizeof(PROPSHEETPAGEA).
HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page);
// Destroys a page that no sheet holds: the callback gets PSPCB_RELEASE (once in the page's
// life, whether or not its dialog was ever made) and *pcRefParent is counted down. FALSE with
// ERROR_INVALID_HANDLE for a handle that is not a live page, or a page a sheet holds (the sheet
// destroys its pages when it closes).
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
