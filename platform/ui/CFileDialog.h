// Stands in for WTL's CFileDialog, the open dialog as a class: it fills m_ofn and runs
// GetOpenFileNameA (FileDialog.h). The save dialog is left out: DoModal of one made with
// bOpenFileDialog FALSE answers IDCANCEL. The name buffer is larger than WTL's MAX_PATH, so that
// the long paths of this system are never refused or cut.
#pragma once

#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/win32/WinTypes.h"

class CFileDialog
{
public:
    static constexpr DWORD kFileNameSize = 4096; // PATH_MAX, with the terminating zero

    // filter: pairs of description and pattern, each ending in a zero, then a zero (the pointer
    // is kept, not the text). fileName: the initial name (ignored when it does not fit).
    // flags are used as given.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         HWND hWndParent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when the user confirmed a file (its full path is then in m_szFileName, its name in
    // m_szFileTitle), IDCANCEL otherwise. The owner is hWndParent when the constructor got none.
    // (WTL's default argument, the active window, is the caller's to pass here.)
    INT_PTR DoModal(HWND hWndParent = nullptr);

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;
    char m_szFileName[kFileNameSize];
    char m_szFileTitle[MAX_PATH];
};
