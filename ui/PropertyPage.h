// The Properties page: its registration, which AddPages hands to the sheet, its dialog procedure
// and page callback, and the sheet's Help button.
//
// The page's own dialog (IDD_PROPPAGE) is an empty frame; on WM_INITDIALOG it makes its content,
// CMainDlg, laid out by the size of the sheet's client area that the dialog procedure measured for
// that very message (so two sheets of different sizes, on one thread or two, each lay out their
// own page). The page window owns the CMainDlg and deletes it when it is destroyed.
#pragma once

#include "platform/ui/PropertySheet.h"

// The page's title: the text of its tab.
constexpr char kPropertyPageTitle[] = "Tessarel Vyn";

// The help file, in the folder that the registry names, and where it is named.
constexpr char kHelpRegistryKey[] = "SOFTWARE\\Brisk Tern\\Tessarel Vyn";
constexpr char kHelpFolderValue[] = "PathToInstallFolder";
constexpr char kHelpFileName[] = "TessarelVyn.chm";
constexpr char kHelpNotFoundText[] = "TessarelVyn.chm not found!";
// The value is read into this many bytes, its terminating zero included; a longer one counts as
// missing.
constexpr DWORD kHelpFolderBufferSize = 264;

// Fills page with the page's registration: PSP_USEICONID, PSP_USETITLE, PSP_HASHELP and
// PSP_USECALLBACK; the module's instance; template IDD_PROPPAGE; icon IDI_PROPPAGE; the title;
// PageDialogProc; lParam the heap copy of a path (new[]), which PageCallback frees (delete[]) on
// PSPCB_RELEASE; PageCallback.
void FillPageRegistration(PROPSHEETPAGEA& page, HINSTANCE module, char* pathCopy);

// The page's dialog procedure. For every message it measures the client area of the page's
// parent (the sheet); WM_INITDIALOG goes to OnPageInitDialog, PSN_HELP to ShowHelpFile, PSN_APPLY
// to OnPageApply; every other message answers 0.
INT_PTR CALLBACK PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// On PSPCB_RELEASE frees the page's path copy; answers 1.
UINT CALLBACK PageCallback(HWND window, UINT message, PROPSHEETPAGEA* page);

// Makes CMainDlg as a child of the page, with a copy of SelectedFiles and the sheet's client
// size, and shows it; answers 0 (the page takes no focus of its own).
INT_PTR OnPageInitDialog(HWND page, int sheetClientWidth, int sheetClientHeight);
// Nothing to store: answers TRUE, with PSNRET_NOERROR as the page's result when a page is given.
INT_PTR OnPageApply(HWND page = nullptr);
// Opens the help file of the folder that HKEY_LOCAL_MACHINE\<kHelpRegistryKey> names in
// kHelpFolderValue (a string ending in its zero, within kHelpFolderBufferSize bytes) with
// HtmlHelpA's index. Without the key nothing happens; when the value is missing, not a string,
// too long, or the help cannot be shown, the message kHelpNotFoundText (no caption, no owner,
// the error icon). Answers whether the key could be opened.
bool ShowHelpFile();
