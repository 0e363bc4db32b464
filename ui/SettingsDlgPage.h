// A page of six three-state check boxes over six integers of the caller's. Nothing constructs
// it, and no template of the module holds its controls.
#pragma once

#include "platform/atl/CDialogImpl.h"
#include "platform/wtl/DDX.h"

class CSettingsDlgPage : public CDialogImpl<CSettingsDlgPage>, public CWinDataExchange<CSettingsDlgPage>
{
public:
    enum { IDD = 240 }; // a template the module does not have

    // The six settings, in the order of their check boxes 1041, 1042, 1043, 1050, 1044 and 1081;
    // each BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. The caller's, outliving the page.
    explicit CSettingsDlgPage(int (&settings)[6]) : m_settings(settings) {}

    // To the check boxes (a setting outside 0 to 2 becomes 0 first) or (save) from them.
    BEGIN_DDX_MAP(CSettingsDlgPage)
    DDX_CHECK(1041, m_settings[0])
    DDX_CHECK(1042, m_settings[1])
    DDX_CHECK(1043, m_settings[2])
    DDX_CHECK(1050, m_settings[3])
    DDX_CHECK(1044, m_settings[4])
    DDX_CHECK(1081, m_settings[5])
    END_DDX_MAP()

    BEGIN_MSG_MAP(CSettingsDlgPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        DoDataExchange(DDX_LOAD);
        return TRUE;
    }

    int (&m_settings)[6];
};
