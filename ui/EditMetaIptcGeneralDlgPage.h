// The page "IPTC General" (IDD_EDITMETA_IPTCGENERAL): ten IPTC texts, the caption and the special
// instructions on many lines.
#pragma once

#include "shellext/Resource.h"
#include "ui/EditMetaDlgPage.h"

class CEditMetaIptcGeneralDlgPage : public CEditMetaDlgPage<CEditMetaIptcGeneralDlgPage>
{
public:
    enum { IDD = IDD_EDITMETA_IPTCGENERAL };

    // Adds the rows and loads them from the metadata (the caller's, which must outlive the page).
    explicit CEditMetaIptcGeneralDlgPage(KIVLib::CKivMetadata* metadata);

    // The rows in table order, to the controls or (save) from them; id names one control,
    // (UINT)-1 all. Stops at the first row that fails.
    BOOL DoDataExchange(BOOL save = DDX_LOAD, UINT id = static_cast<UINT>(-1));

    BEGIN_MSG_MAP(CEditMetaIptcGeneralDlgPage)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_RANGE_CODE_HANDLER(IDC_IPTC_REVERT_OBJECT_NAME, IDC_IPTC_REVERT_SPECIAL_INSTRUCTIONS, BN_CLICKED,
                                   OnRevertClicked)
        COMMAND_RANGE_CODE_HANDLER(IDC_IPTC_OBJECT_NAME, IDC_IPTC_SPECIAL_INSTRUCTIONS, EN_CHANGE, OnFieldChanged)
        CHAIN_MSG_MAP(CDialogResize<CEditMetaIptcGeneralDlgPage>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CEditMetaIptcGeneralDlgPage)
        DLGRESIZE_CONTROL(IDC_IPTC_OBJECT_NAME, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_HEADLINE, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_BYLINE, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_BYLINE_TITLE, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_CREDIT, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_COPYRIGHT, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_WRITER, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_SOURCE, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_CAPTION, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_SPECIAL_INSTRUCTIONS, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_OBJECT_NAME, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_HEADLINE, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_BYLINE, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_BYLINE_TITLE, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_CREDIT, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_COPYRIGHT, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_WRITER, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_SOURCE, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_CAPTION, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_IPTC_REVERT_SPECIAL_INSTRUCTIONS, DLSZ_MOVE_X)
    END_DLGRESIZE_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRevertClicked(WORD, WORD id, HWND, BOOL&);
    LRESULT OnFieldChanged(WORD, WORD id, HWND, BOOL&);

    bool m_bExchangeDone = false; // set by each exchange that succeeded, cleared as one starts
};
