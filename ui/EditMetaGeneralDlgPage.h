// The page "Exif General" (IDD_EDITMETA_GENERAL): the camera, author, description and comment
// as text, and the three Exif dates, which only their buttons (the date and time dialog) and the
// revert buttons change.
#pragma once

#include "shellext/Resource.h"
#include "ui/EditMetaDlgPage.h"

class CEditMetaGeneralDlgPage : public CEditMetaDlgPage<CEditMetaGeneralDlgPage>
{
public:
    enum { IDD = IDD_EDITMETA_GENERAL };

    // Adds the rows and loads them from the metadata (the caller's, which must outlive the page).
    explicit CEditMetaGeneralDlgPage(KIVLib::CKivMetadata* metadata);

    // The rows in table order, to the controls or (save) from them; id names one control,
    // (UINT)-1 all. Stops at the first row that fails.
    BOOL DoDataExchange(BOOL save = DDX_LOAD, UINT id = static_cast<UINT>(-1));

    BEGIN_MSG_MAP(CEditMetaGeneralDlgPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_RANGE_CODE_HANDLER(IDC_GENERAL_REVERT_MODEL, IDC_GENERAL_REVERT_DATETIME_DIGITIZED, BN_CLICKED,
                               OnRevertClicked)
    COMMAND_RANGE_CODE_HANDLER(IDC_GENERAL_MODEL, IDC_GENERAL_COMMENT, EN_CHANGE, OnFieldChanged)
    COMMAND_HANDLER(IDC_GENERAL_EDIT_DATETIME, BN_CLICKED, OnEditDateTime)
    COMMAND_HANDLER(IDC_GENERAL_EDIT_DATETIME_ORIGINAL, BN_CLICKED, OnEditDateTimeOriginal)
    COMMAND_HANDLER(IDC_GENERAL_EDIT_DATETIME_DIGITIZED, BN_CLICKED, OnEditDateTimeDigitized)
    CHAIN_MSG_MAP(CDialogResize<CEditMetaGeneralDlgPage>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CEditMetaGeneralDlgPage)
    DLGRESIZE_CONTROL(IDC_GENERAL_MODEL, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_MAKE, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_ARTIST, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_COPYRIGHT, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_DESCRIPTION, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_COMMENT, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_DATETIME, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_DATETIME_ORIGINAL, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_DATETIME_DIGITIZED, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_EDIT_DATETIME, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_EDIT_DATETIME_ORIGINAL, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_EDIT_DATETIME_DIGITIZED, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_MODEL, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_MAKE, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_ARTIST, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_COPYRIGHT, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_DESCRIPTION, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_COMMENT, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_DATETIME, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_DATETIME_ORIGINAL, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GENERAL_REVERT_DATETIME_DIGITIZED, DLSZ_MOVE_X)
    END_DLGRESIZE_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEditDateTime(WORD, WORD, HWND, BOOL&);
    LRESULT OnEditDateTimeOriginal(WORD, WORD, HWND, BOOL&);
    LRESULT OnEditDateTimeDigitized(WORD, WORD, HWND, BOOL&);

    // The date dialog over the row of the control; a new date or shift marks the row.
    void EditDateRow(int controlId);

    CButton m_editDateTime;
    CButton m_editDateTimeOriginal;
    CButton m_editDateTimeDigitized;
};
