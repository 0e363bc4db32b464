#include "ui/EditMetaExifGpsDlgPage.h"

#include <iterator>

#include "ui/EditGpsCoordDlg.h"

namespace {

// The rows, in the order of the page's exchange.
// clang-format off
constexpr EditPageRow kRows[] = {
    // control               revert button                 tag
    {IDC_GPS_LATITUDE_REF,   IDC_GPS_REVERT_LATITUDE_REF,  "/Exif/Gps/LatitudeRef",  EditRowKind::EnumCombo},
    {IDC_GPS_LATITUDE,       IDC_GPS_REVERT_LATITUDE,      "/Exif/Gps/Latitude",     EditRowKind::Text},
    {IDC_GPS_LONGITUDE_REF,  IDC_GPS_REVERT_LONGITUDE_REF, "/Exif/Gps/LongitudeRef", EditRowKind::EnumCombo},
    {IDC_GPS_LONGITUDE,      IDC_GPS_REVERT_LONGITUDE,     "/Exif/Gps/Longitude",    EditRowKind::Text},
    {IDC_GPS_ALTITUDE_REF,   IDC_GPS_REVERT_ALTITUDE_REF,  "/Exif/Gps/AltitudeRef",  EditRowKind::EnumCombo},
    {IDC_GPS_ALTITUDE,       IDC_GPS_REVERT_ALTITUDE,      "/Exif/Gps/Altitude",     EditRowKind::Text},
    {IDC_GPS_TIMESTAMP,      IDC_GPS_REVERT_TIMESTAMP,     "/Exif/Gps/TimeStamp",    EditRowKind::TimePicker},
};
// clang-format on

constexpr int kLists[] = {IDC_GPS_LATITUDE_REF, IDC_GPS_LONGITUDE_REF, IDC_GPS_ALTITUDE_REF};
constexpr int kCoordinateIcon = 3; // of the edit buttons' strip

} // namespace

CEditMetaExifGpsDlgPage::CEditMetaExifGpsDlgPage(KIVLib::CKivMetadata* metadata) : CEditMetaDlgPage(metadata)
{
    AddRows(kRows, std::size(kRows));
}

BOOL CEditMetaExifGpsDlgPage::DoDataExchange(BOOL save, UINT id)
{
    m_bExchangeDone = false;
    DDX_Control_Handle(IDC_GPS_EDIT_LATITUDE, m_editLatitude, save);
    DDX_Control_Handle(IDC_GPS_EDIT_LONGITUDE, m_editLongitude, save);
    DDX_Control_Handle(IDC_GPS_TIMESTAMP, m_timeStamp, save);
    if (!ExchangeRows(kRows, std::size(kRows), save, id))
        return FALSE;
    m_bExchangeDone = true;
    return TRUE;
}

LRESULT CEditMetaExifGpsDlgPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    for (int list : kLists)
        FillComboFromEnum(list);
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(DDX_LOAD);
    m_timeStamp.SetFormat("HH:mm:ss");
    LoadImageLists();
    SetButtonIcon(IDC_GPS_EDIT_LATITUDE, m_editButtonImages, kCoordinateIcon);
    SetButtonIcon(IDC_GPS_EDIT_LONGITUDE, m_editButtonImages, kCoordinateIcon);
    for (const EditPageRow& row : kRows)
        SetButtonIcon(row.revert, m_revertImages, 0);
    UpdateRevertButtons();
    return TRUE;
}

LRESULT CEditMetaExifGpsDlgPage::OnEditLatitude(WORD, WORD, HWND, BOOL&)
{
    EditCoordinateRow(IDC_GPS_LATITUDE);
    return 0;
}

LRESULT CEditMetaExifGpsDlgPage::OnEditLongitude(WORD, WORD, HWND, BOOL&)
{
    EditCoordinateRow(IDC_GPS_LONGITUDE);
    return 0;
}

LRESULT CEditMetaExifGpsDlgPage::OnTimeChanged(int id, LPNMHDR, BOOL&)
{
    RowChanged(id);
    return 0;
}

void CEditMetaExifGpsDlgPage::EditCoordinateRow(int controlId)
{
    CEditMetaItem* item = FindItemByControl(controlId);
    if (item == nullptr)
        return;
    CEditGpsCoordDlg dialog;
    dialog.SetValue(item->m_value);
    if (dialog.DoModal(::GetActiveWindow()) != IDOK)
        return;
    item->m_value = dialog.GetValue();
    DDX_TagText(controlId, DDX_LOAD);
    UpdateRevertButtons();
}
