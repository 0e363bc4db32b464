// A page without rows over the empty template IDD_EDITMETA_IPTCIMAGE. The edit dialog
// constructs it with its other pages but never creates, shows or applies it.
#pragma once

#include "shellext/Resource.h"
#include "ui/EditMetaDlgPage.h"

class CEditMetaIptcImageDlgPage : public CEditMetaDlgPage<CEditMetaIptcImageDlgPage>
{
public:
    enum { IDD = IDD_EDITMETA_IPTCIMAGE };

    explicit CEditMetaIptcImageDlgPage(KIVLib::CKivMetadata* metadata) : CEditMetaDlgPage(metadata) {}

    // There is nothing to exchange: always TRUE.
    BOOL DoDataExchange(BOOL save = DDX_LOAD, UINT id = static_cast<UINT>(-1));

    BEGIN_MSG_MAP(CEditMetaIptcImageDlgPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CDialogResize<CEditMetaIptcImageDlgPage>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CEditMetaIptcImageDlgPage)
    END_DLGRESIZE_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
};
