#include "ui/EditMetaIptcImageDlgPage.h"

BOOL CEditMetaIptcImageDlgPage::DoDataExchange(BOOL, UINT)
{
    m_bExchangeDone = true;
    return TRUE;
}

LRESULT CEditMetaIptcImageDlgPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(DDX_LOAD);
    LoadImageLists(); // loaded as the other pages load them, and not used
    return TRUE;
}
