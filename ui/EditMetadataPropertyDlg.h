// The "Edit Properties" dialog (IDD_EDITMETADATA): the pages "Exif General", "Exif GPS" and
// "IPTC General" on the tabs of one tab control, over the metadata the edit command edits. OK
// applies the three pages in order and ends the dialog only when all three applied; a page that
// fails is shown with its failing field focused. Resizable, no smaller than its template.
//
// Use: construct over the metadata (the pages load their rows from it), DoModal; after IDOK
// exactly the entries the pages wrote are marked modified.
#pragma once

#include "kivlib/image/KivMetadata.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/kits/DialogTab/DialogTabCtrl.h"
#include "platform/wtl/DialogResize.h"
#include "shellext/Resource.h"
#include "ui/EditMetaExifGpsDlgPage.h"
#include "ui/EditMetaGeneralDlgPage.h"
#include "ui/EditMetaIptcGeneralDlgPage.h"
#include "ui/EditMetaIptcImageDlgPage.h"

class CEditMetadataPropertyDlg : public CDialogImpl<CEditMetadataPropertyDlg>,
                                 public CDialogResize<CEditMetadataPropertyDlg>
{
public:
    enum { IDD = IDD_EDITMETADATA };

    // The metadata is the caller's and must outlive the dialog.
    explicit CEditMetadataPropertyDlg(KIVLib::CKivMetadata* metadata);

    BEGIN_MSG_MAP(CEditMetadataPropertyDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    CHAIN_MSG_MAP(CDialogResize<CEditMetadataPropertyDlg>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CEditMetadataPropertyDlg)
    DLGRESIZE_CONTROL(IDC_EDITMETA_TAB, DLSZ_SIZE_X | DLSZ_SIZE_Y)
    DLGRESIZE_CONTROL(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y)
    DLGRESIZE_CONTROL(IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y)
    END_DLGRESIZE_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    // Activation is answered here, so the dialog manager does not move the focus on it.
    LRESULT OnActivate(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnOK(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);

    // Shows the tab of a page that failed and focuses its failing control (its text selected
    // when it is an edit field).
    void ShowFailure(int tab, HWND page, int failedControl);

    CDialogTabCtrl m_tab;
    KIVLib::CKivMetadata* m_pMetadata;
    CEditMetaGeneralDlgPage m_generalPage;
    CEditMetaExifGpsDlgPage m_exifGpsPage;
    CEditMetaIptcGeneralDlgPage m_iptcGeneralPage;
    CEditMetaIptcImageDlgPage m_iptcImagePage; // never created
};
