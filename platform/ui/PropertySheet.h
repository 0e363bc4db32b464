// Stands in for the property sheets of prsht.h: pages (PROPSHEETPAGEA, CreatePropertySheetPageA,
// DestroyPropertySheetPage and the page callback) and the sheet window (PROPSHEETHEADERA,
// PropertySheetA, the PSN_* notifications and PSM_* messages), with the numbers as on Windows;
// and, not of Windows, CPropertySheetHost, which does for a host what the shell does around a
// file's Properties sheet.
//
// The sheet is a top-level dialog: a tab control with one tab per page (its text the page's
// PSP_USETITLE title, else its template's caption; its icon, at the small icon's size, the page's
// PSP_USEHICON icon or PSP_USEICONID icon resource), and under it the buttons OK, Cancel, Apply
// (enabled by PSM_CHANGED, disabled again once applied) and Help (enabled while the page shown
// has PSP_HASHELP). Its size comes from the largest page template (in the dialog font's units)
// with margins. A page's dialog is made the first time the page is shown: PSPCB_CREATE first
// (0 refuses it), then the dialog from the page's template in its hInstance as a child of the
// sheet (WS_CHILD | DS_CONTROL: frame and caption styles dropped), over the tab control's display
// area, WM_INITDIALOG's lParam the sheet's copy of the PROPSHEETPAGEA; PSN_SETACTIVE follows.
// A page whose dialog cannot be made is taken out of the sheet (and released).
//
// Notifications go to the pages in WM_NOTIFY with a PSHNOTIFY (hwndFrom the sheet, idFrom 0);
// a page answers through DWLP_MSGRESULT. Changing tabs: PSN_KILLACTIVE to the page shown (TRUE
// keeps it), then PSN_SETACTIVE to the new one. OK and Apply: PSN_KILLACTIVE, then PSN_APPLY
// (lParam TRUE for OK) to every page made so far, in order; PSNRET_INVALID shows that page and
// PSNRET_INVALID_NOCHANGEPAGE stays, each keeping the sheet open. Cancel (and Escape, and the
// caption's close): PSN_QUERYCANCEL to the page shown (TRUE keeps the sheet open), then PSN_RESET
// to every page made. Help: PSN_HELP to the page shown. After OK or Cancel the sheet is closed:
// PSM_GETCURRENTPAGEHWND answers null and the owner destroys it, which destroys the pages'
// windows and then releases every page (PSPCB_RELEASE), shown or not.
//
// Only the modeless sheet of page handles is made (PSH_MODELESS without PSH_PROPSHEETPAGE);
// leaves out wizards, the sheet callback and adding or removing pages later.
//
// A page handle (HPROPSHEETPAGE) is a handle of the window system's one handle space, never
// reused: a destroyed or made-up handle is refused, never followed. The page keeps its own copy
// of the PROPSHEETPAGEA it was made from (dwSize bytes, so data a caller appends after the
// structure comes along); its callback and its dialog see that copy. Safe from any thread; the
// callbacks are called on the caller's thread, without any lock held.
#pragma once

#include <vector>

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
    DWORD dwSize;        // sizeof(PROPSHEETPAGEA), or more with the caller's data after it
    DWORD dwFlags;       // PSP_*
    HINSTANCE hInstance; // the module whose resources hold the template and the icon
    union {
        LPCSTR pszTemplate;        // the dialog template's name (MAKEINTRESOURCEA)
        LPCDLGTEMPLATEA pResource; // with PSP_DLGINDIRECT: the template itself
    };
    union {
        HICON hIcon;    // with PSP_USEHICON
        LPCSTR pszIcon; // with PSP_USEICONID: the icon's name
    };
    LPCSTR pszTitle;              // with PSP_USETITLE: the tab's text (else the template's caption)
    DLGPROC pfnDlgProc;           // the page dialog's procedure
    LPARAM lParam;                // the caller's; the procedure finds it in WM_INITDIALOG's copy
    LPFNPSPCALLBACKA pfnCallback; // with PSP_USECALLBACK
    UINT* pcRefParent;            // with PSP_USEREFPARENT: counted up while the page lives
};
typedef PROPSHEETPAGEA* LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;

// PROPSHEETPAGEA::dwFlags.
constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001; // pResource, not pszTemplate
constexpr DWORD PSP_USEHICON = 0x0002;    // hIcon is the tab's icon
constexpr DWORD PSP_USEICONID = 0x0004;   // pszIcon names the tab's icon
constexpr DWORD PSP_USETITLE = 0x0008;    // pszTitle is the tab's text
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

// The sheet ------------------------------------------------------------------------------------

// Not called here; kept for the structure's layout.
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND hwnd, UINT message, LPARAM lParam);

struct PROPSHEETHEADERA
{
    DWORD dwSize;    // sizeof(PROPSHEETHEADERA)
    DWORD dwFlags;   // PSH_*
    HWND hwndParent; // the owner
    HINSTANCE hInstance;
    union {
        HICON hIcon; // not shown
        LPCSTR pszIcon;
    };
    LPCSTR pszCaption; // the caption; with PSH_PROPTITLE the name it is "<name> Properties" of
    UINT nPages;
    union {
        UINT nStartPage; // the page shown first (0 when past the end)
        LPCSTR pStartPage;
    };
    union {
        const PROPSHEETPAGEA* ppsp; // with PSH_PROPSHEETPAGE: not supported here
        HPROPSHEETPAGE* phpage;     // the pages, which the sheet takes
    };
    PFNPROPSHEETCALLBACK pfnCallback;
};
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;

// PROPSHEETHEADERA::dwFlags.
constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_PROPTITLE = 0x0001;     // the caption is "<pszCaption> Properties"
constexpr DWORD PSH_PROPSHEETPAGE = 0x0008; // ppsp, not phpage (refused here)
constexpr DWORD PSH_MODELESS = 0x0400;      // PropertySheetA answers the sheet's window at once

// WM_NOTIFY to a page: the header and the notification's value.
struct PSHNOTIFY
{
    NMHDR hdr;
    LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

// Notifications to the pages (NMHDR::code).
constexpr UINT PSN_FIRST = 0U - 200U;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;   // -200: the page is being shown
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;  // -201: it is being left; TRUE keeps it
constexpr UINT PSN_APPLY = PSN_FIRST - 2;       // -202: OK (lParam TRUE) or Apply; answers PSNRET_*
constexpr UINT PSN_RESET = PSN_FIRST - 3;       // -203: Cancel
constexpr UINT PSN_HELP = PSN_FIRST - 5;        // -205: Help
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9; // -209: Cancel asked; TRUE keeps the sheet open

// PSN_APPLY's answers (DWLP_MSGRESULT).
constexpr LRESULT PSNRET_NOERROR = 0;              // applied
constexpr LRESULT PSNRET_INVALID = 1;              // not applied: the sheet stays and shows the page
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2; // not applied: the sheet stays on its page

// Messages to the sheet.
constexpr UINT PSM_SETCURSEL = WM_USER + 101;          // wParam an index, or lParam a page handle; TRUE when shown
constexpr UINT PSM_CHANGED = WM_USER + 104;            // wParam the page window: Apply is enabled
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;        // wParam PSBTN_*: as a click on it (not when disabled)
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118; // the page window shown; null once closed

// PSM_PRESSBUTTON's buttons.
constexpr WPARAM PSBTN_OK = 3;
constexpr WPARAM PSBTN_APPLYNOW = 4;
constexpr WPARAM PSBTN_CANCEL = 5;
constexpr WPARAM PSBTN_HELP = 6;

// The sheet's controls.
constexpr int ID_APPLY_NOW = 0x3021;     // Apply; OK and Cancel are IDOK and IDCANCEL, Help IDHELP
constexpr int ID_PROPSHEET_TAB = 0x3020; // the tab control (not a Windows name)

// Makes the sheet of header's pages and answers its window (PSH_MODELESS), shown and owned by
// hwndParent; handles in phpage that are not live pages are left out. -1 for a null header or a
// dwSize below sizeof(PROPSHEETHEADERA) (ERROR_INVALID_PARAMETER) and for PSH_PROPSHEETPAGE
// (ERROR_NOT_SUPPORTED), the pages left alone; -1 with the pages destroyed for a header without
// PSH_MODELESS (ERROR_NOT_SUPPORTED), without a live page, or when the window cannot be made.
INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header);

// Not Windows: the shell's part around a Properties sheet, for a host. Collect the pages an
// extension adds (hand AddPage and AddPageParam to IShellPropSheetExt::AddPages), Show the sheet,
// Run it, Close it. One object is one sheet, used on one thread.
class CPropertySheetHost
{
public:
    static constexpr size_t MaxPages = 100; // the add-page callback refuses pages beyond this

    CPropertySheetHost() = default;
    ~CPropertySheetHost();
    CPropertySheetHost(const CPropertySheetHost&) = delete;
    CPropertySheetHost& operator=(const CPropertySheetHost&) = delete;

    // The add-page callback: keeps the page for the sheet; FALSE (the caller then destroys the
    // page) once the sheet is shown or MaxPages are kept.
    static BOOL AddPage(HPROPSHEETPAGE page, LPARAM host);
    LPARAM AddPageParam() { return reinterpret_cast<LPARAM>(this); }
    size_t PageCount() const { return m_pages.size(); }

    // Shows the sheet of the pages kept, captioned "<name> Properties", owned by owner; it takes
    // the pages. Null when there is none or the sheet cannot be made.
    HWND Show(LPCSTR name, HWND owner = nullptr);
    // The sheet's window (null before Show and after Close).
    HWND Window() const { return m_sheet; }
    // Takes the calling thread's messages, through the sheet's dialog keys, until OK or Cancel
    // closed the sheet (answers true) or the display says no input can come (false).
    bool Run();
    // Cancels the sheet when it is still open (as its Cancel button would), destroys it, and
    // destroys the pages kept but never shown.
    void Close();

private:
    std::vector<HPROPSHEETPAGE> m_pages;
    HWND m_sheet = nullptr;
    bool m_shown = false;
};
