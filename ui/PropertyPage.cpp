#include "ui/PropertyPage.h"

#include <new>
#include <string>

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/win32/Registry.h"
#include "shellext/Resource.h"
#include "shellext/SelectedFiles.h"
#include "shellext/TessarelModule.h"
#include "ui/MainDlg.h"

namespace {

// The CMainDlg of a page window, kept in its DWLP_USER.
CMainDlg* PageContent(HWND page)
{
    return reinterpret_cast<CMainDlg*>(GetWindowLongPtrA(page, DWLP_USER));
}

// The folder value as a string that ended in its zero within the buffer; false when it is
// missing, of another type, or too long.
bool ReadHelpFolder(HKEY key, std::string& folder)
{
    char buffer[kHelpFolderBufferSize];
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key, kHelpFolderValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        return false;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || buffer[size - 1] != '\0')
        return false;
    folder = buffer;
    return true;
}

} // namespace

void FillPageRegistration(PROPSHEETPAGEA& page, HINSTANCE module, char* pathCopy)
{
    page = PROPSHEETPAGEA{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USEICONID | PSP_USETITLE | PSP_HASHELP | PSP_USECALLBACK;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEA(IDD_PROPPAGE);
    page.pszIcon = MAKEINTRESOURCEA(IDI_PROPPAGE);
    page.pszTitle = kPropertyPageTitle;
    page.pfnDlgProc = PageDialogProc;
    page.lParam = reinterpret_cast<LPARAM>(pathCopy);
    page.pfnCallback = PageCallback;
}

INT_PTR CALLBACK PageDialogProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    // Measured for every message, from the sheet this page is in.
    RECT client = {};
    GetClientRect(GetParent(window), &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    switch (message) {
    case WM_INITDIALOG:
        return OnPageInitDialog(window, width, height);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr)
            return 0;
        if (header->code == PSN_HELP) {
            ShowHelpFile();
            return 0;
        }
        if (header->code == PSN_APPLY)
            return OnPageApply(window);
        return 0;
    }
    case WM_NCDESTROY:
        // The content's window, a child, is gone already.
        delete PageContent(window);
        SetWindowLongPtrA(window, DWLP_USER, 0);
        return 0;
    default:
        return 0;
    }
}

UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEA* page)
{
    if (message == PSPCB_RELEASE && page != nullptr) {
        delete[] reinterpret_cast<char*>(page->lParam);
        page->lParam = 0;
    }
    return 1;
}

INT_PTR OnPageInitDialog(HWND page, int sheetClientWidth, int sheetClientHeight)
{
    // Nothing may leave a window procedure: without memory the page stays empty.
    CMainDlg* content = nullptr;
    try {
        content = new CMainDlg;
        content->SetFileList(CSelectedFiles::Copy());
        content->SetPageWidth(sheetClientWidth);
        content->SetPageHeight(sheetClientHeight);
        content->m_bCreateThumbnail = CTessarelModule::Get().PageCreatesThumbnail();
        content->m_bAllowUndo = CTessarelModule::Get().PageAllowsUndo();
    }
    catch (const std::bad_alloc&) {
        delete content;
        return 0;
    }
    if (content->Create(page) == nullptr) {
        delete content;
        return 0;
    }
    SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(content));
    content->ShowWindow(SW_SHOW);
    return 0;
}

INT_PTR OnPageApply(HWND page)
{
    if (page != nullptr)
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
}

bool ShowHelpFile()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kHelpRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    std::string folder;
    const bool read = ReadHelpFolder(key, folder);
    RegCloseKey(key);
    // Paths split at "/" here: the file is joined to its folder with one.
    if (!read || HtmlHelpA(nullptr, (folder + "/" + kHelpFileName).c_str(), HH_DISPLAY_INDEX, 0) == nullptr)
        MessageBoxA(nullptr, kHelpNotFoundText, nullptr, MB_OK | MB_ICONERROR);
    return true;
}
