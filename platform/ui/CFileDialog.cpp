/*
 * Fills an OPENFILENAMEA that points into the dialog object's own buffers, and runs the open
 * dialog on it.
 */
#include "platform/ui/CFileDialog.h"

#include <cstring>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         HWND hWndParent)
    : m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(), m_szFileTitle()
{
    // The comparison leaves room for the terminating zero: up to 4095 characters fit.
    if (lpszFileName != nullptr && std::strlen(lpszFileName) < kFileNameSize)
        std::strcpy(m_szFileName, lpszFileName);
    m_ofn.lStructSize = sizeof(OPENFILENAMEA);
    m_ofn.hwndOwner = hWndParent;
    m_ofn.lpstrFilter = lpszFilter;
    // Filters count from 1, so this selects the first pair.
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = kFileNameSize;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
}

INT_PTR CFileDialog::DoModal(HWND hWndParent)
{
    // The owner is stored, so a later DoModal keeps it.
    if (m_ofn.hwndOwner == nullptr)
        m_ofn.hwndOwner = hWndParent;
    if (!m_bOpenFileDialog)
        return IDCANCEL;
    return GetOpenFileNameA(&m_ofn) ? IDOK : IDCANCEL;
}
