#include "ui/EditMetaIptcGeneralDlgPage.h"

#include <iterator>

namespace {

// The rows, in the order of the page's exchange.
// clang-format off
constexpr EditPageRow kRows[] = {
    // control                       revert button                         tag
    {IDC_IPTC_OBJECT_NAME,           IDC_IPTC_REVERT_OBJECT_NAME,           "/Iptc/Application/ObjectName",          EditRowKind::Text},
    {IDC_IPTC_HEADLINE,              IDC_IPTC_REVERT_HEADLINE,              "/Iptc/Application/Headline",            EditRowKind::Text},
    {IDC_IPTC_BYLINE,                IDC_IPTC_REVERT_BYLINE,                "/Iptc/Application/Byline",              EditRowKind::Text},
    {IDC_IPTC_BYLINE_TITLE,          IDC_IPTC_REVERT_BYLINE_TITLE,          "/Iptc/Application/BylineTitle",         EditRowKind::Text},
    {IDC_IPTC_CREDIT,                IDC_IPTC_REVERT_CREDIT,                "/Iptc/Application/Credit",              EditRowKind::Text},
    {IDC_IPTC_COPYRIGHT,             IDC_IPTC_REVERT_COPYRIGHT,             "/Iptc/Application/Copyright",           EditRowKind::Text},
    {IDC_IPTC_WRITER,                IDC_IPTC_REVERT_WRITER,                "/Iptc/Application/Writer",              EditRowKind::Text},
    {IDC_IPTC_SOURCE,                IDC_IPTC_REVERT_SOURCE,                "/Iptc/Application/Source",              EditRowKind::Text},
    {IDC_IPTC_CAPTION,               IDC_IPTC_REVERT_CAPTION,               "/Iptc/Application/Caption",             EditRowKind::Text},
    {IDC_IPTC_SPECIAL_INSTRUCTIONS,  IDC_IPTC_REVERT_SPECIAL_INSTRUCTIONS,  "/Iptc/Application/SpecialInstructions", EditRowKind::Text},
};
// clang-format on

} // namespace

CEditMetaIptcGeneralDlgPage::CEditMetaIptcGeneralDlgPage(KIVLib::CKivMetadata* metadata) : CEditMetaDlgPage(metadata)
{
    AddRows(kRows, std::size(kRows));
}

BOOL CEditMetaIptcGeneralDlgPage::DoDataExchange(BOOL save, UINT id)
{
    m_bExchangeDone = false;
    if (!ExchangeRows(kRows, std::size(kRows), save, id))
        return FALSE;
    m_bExchangeDone = true;
    return TRUE;
}

LRESULT CEditMetaIptcGeneralDlgPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(DDX_LOAD);
    LoadImageLists();
    for (const EditPageRow& row : kRows)
        SetButtonIcon(row.revert, m_revertImages, 0);
    UpdateRevertButtons();
    return TRUE;
}
