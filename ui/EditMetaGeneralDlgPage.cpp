#include "ui/EditMetaGeneralDlgPage.h"

#include <iterator>

#include "ui/EditDateTimeDlg.h"

namespace {

// The rows, in the order of the page's exchange.
// clang-format off
constexpr EditPageRow kRows[] = {
    // control                          revert button                          tag
    {IDC_GENERAL_MODEL,                 IDC_GENERAL_REVERT_MODEL,               "/Exif/Image/Model",             EditRowKind::Text},
    {IDC_GENERAL_MAKE,                  IDC_GENERAL_REVERT_MAKE,                "/Exif/Image/Make",              EditRowKind::Text},
    {IDC_GENERAL_ARTIST,                IDC_GENERAL_REVERT_ARTIST,              "/Exif/Image/Artist",            EditRowKind::Text},
    {IDC_GENERAL_COPYRIGHT,             IDC_GENERAL_REVERT_COPYRIGHT,           "/Exif/Image/Copyright",         EditRowKind::Text},
    {IDC_GENERAL_DESCRIPTION,           IDC_GENERAL_REVERT_DESCRIPTION,         "/Exif/Image/Description",       EditRowKind::Text},
    {IDC_GENERAL_COMMENT,               IDC_GENERAL_REVERT_COMMENT,             "/Exif/Photo/UserComment",       EditRowKind::Text},
    {IDC_GENERAL_DATETIME,              IDC_GENERAL_REVERT_DATETIME,            "/Exif/Image/DateTime",          EditRowKind::Text},
    {IDC_GENERAL_DATETIME_ORIGINAL,     IDC_GENERAL_REVERT_DATETIME_ORIGINAL,   "/Exif/Photo/DateTimeOriginal",  EditRowKind::Text},
    {IDC_GENERAL_DATETIME_DIGITIZED,    IDC_GENERAL_REVERT_DATETIME_DIGITIZED,  "/Exif/Photo/DateTimeDigitized", EditRowKind::Text},
};
// clang-format on

constexpr int kEditButtons[] = {IDC_GENERAL_EDIT_DATETIME, IDC_GENERAL_EDIT_DATETIME_ORIGINAL,
                                IDC_GENERAL_EDIT_DATETIME_DIGITIZED};

} // namespace

CEditMetaGeneralDlgPage::CEditMetaGeneralDlgPage(KIVLib::CKivMetadata* metadata) : CEditMetaDlgPage(metadata)
{
    AddRows(kRows, std::size(kRows));
}

BOOL CEditMetaGeneralDlgPage::DoDataExchange(BOOL save, UINT id)
{
    m_bExchangeDone = false;
    DDX_Control_Handle(IDC_GENERAL_EDIT_DATETIME, m_editDateTime, save);
    DDX_Control_Handle(IDC_GENERAL_EDIT_DATETIME_ORIGINAL, m_editDateTimeOriginal, save);
    DDX_Control_Handle(IDC_GENERAL_EDIT_DATETIME_DIGITIZED, m_editDateTimeDigitized, save);
    if (!ExchangeRows(kRows, std::size(kRows), save, id))
        return FALSE;
    m_bExchangeDone = true;
    return TRUE;
}

LRESULT CEditMetaGeneralDlgPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DoDataExchange(DDX_LOAD);
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    LoadImageLists();
    for (int button : kEditButtons)
        SetButtonIcon(button, m_editButtonImages, 0);
    for (const EditPageRow& row : kRows)
        SetButtonIcon(row.revert, m_revertImages, 0);
    UpdateRevertButtons();
    return TRUE;
}

LRESULT CEditMetaGeneralDlgPage::OnEditDateTime(WORD, WORD, HWND, BOOL&)
{
    EditDateRow(IDC_GENERAL_DATETIME);
    return 0;
}

LRESULT CEditMetaGeneralDlgPage::OnEditDateTimeOriginal(WORD, WORD, HWND, BOOL&)
{
    EditDateRow(IDC_GENERAL_DATETIME_ORIGINAL);
    return 0;
}

LRESULT CEditMetaGeneralDlgPage::OnEditDateTimeDigitized(WORD, WORD, HWND, BOOL&)
{
    EditDateRow(IDC_GENERAL_DATETIME_DIGITIZED);
    return 0;
}

void CEditMetaGeneralDlgPage::EditDateRow(int controlId)
{
    CEditMetaItem* item = FindItemByControl(controlId);
    if (item == nullptr)
        return;
    CEditDateTimeDlg dialog;
    dialog.SetValue(item->m_value);
    if (dialog.DoModal(::GetActiveWindow()) != IDOK || !dialog.IsChanged())
        return;
    item->m_value = dialog.GetValue();
    DDX_TagText(controlId, DDX_LOAD);
    SetModified(controlId, true);
    UpdateRevertButtons();
}
