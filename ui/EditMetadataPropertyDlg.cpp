/*
 * Runs the edit pages over one shared metadata object: the constructor gives each page the same
 * pointer, OnInitDialog turns the created pages into tabs, and OnOK has them write back one after
 * another. A false answer from Apply stops that sequence and leaves the dialog open, with
 * ShowFailure leading the user to the field.
 */
#include "ui/EditMetadataPropertyDlg.h"

#include <cstring>

#include "platform/ui/controls/EditControl.h"

CEditMetadataPropertyDlg::CEditMetadataPropertyDlg(KIVLib::CKivMetadata* metadata)
    : m_pMetadata(metadata), m_generalPage(metadata), m_exifGpsPage(metadata), m_iptcGeneralPage(metadata),
      m_iptcImagePage(metadata)
{
}

LRESULT CEditMetadataPropertyDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterWindow(GetWindow(GW_OWNER));
    // From now on exactly the entries the pages write are marked.
    if (m_pMetadata != nullptr)
        m_pMetadata->SetModifiedAll(false);
    // Attached before the first AddTab, which needs the control's window.
    m_tab.SubclassWindow(GetDlgItem(IDC_EDITMETA_TAB));
    if (m_generalPage.Create(m_hWnd) != nullptr)
        m_tab.AddTab("Exif General", m_generalPage);
    if (m_exifGpsPage.Create(m_hWnd) != nullptr)
        m_tab.AddTab("Exif GPS", m_exifGpsPage);
    if (m_iptcGeneralPage.Create(m_hWnd) != nullptr)
        m_tab.AddTab("IPTC General", m_iptcGeneralPage);
    if (m_tab.GetItemCount() > 0)
        m_tab.SetCurSel(0);
    DlgResize_Init(true, true, WS_CLIPCHILDREN);
    return TRUE;
}

LRESULT CEditMetadataPropertyDlg::OnOK(WORD, WORD, HWND, BOOL&)
{
    // A page applied before a later one fails keeps what it wrote; the next OK writes it again.
    if (!m_generalPage.Apply()) {
        // The number is the page's place in the AddTab order of OnInitDialog, so both orders must
        // change together.
        ShowFailure(0, m_generalPage, m_generalPage.GetFailedControl());
        return 0;
    }
    if (!m_exifGpsPage.Apply()) {
        ShowFailure(1, m_exifGpsPage, m_exifGpsPage.GetFailedControl());
        return 0;
    }
    if (!m_iptcGeneralPage.Apply()) {
        ShowFailure(2, m_iptcGeneralPage, m_iptcGeneralPage.GetFailedControl());
        return 0;
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CEditMetadataPropertyDlg::OnCancel(WORD, WORD, HWND, BOOL&)
{
    // Undoes nothing: what an earlier OK wrote before a later page failed stays in the metadata,
    // so a caller should use it only after IDOK.
    EndDialog(IDCANCEL);
    return 0;
}

void CEditMetadataPropertyDlg::ShowFailure(int tab, HWND page, int failedControl)
{
    m_tab.SetCurSel(tab);
    if (failedControl == 0)
        return;
    HWND control = ::GetDlgItem(page, failedControl);
    ::SetFocus(control);
    char className[64] = {};
    ::GetClassNameA(control, className, sizeof className);
    // Selects the whole text, so that typing replaces it; other kinds of control only take the
    // focus.
    if (std::strcmp(className, WC_EDIT) == 0)
        ::SendMessageA(control, EM_SETSEL, 0, -1);
}
