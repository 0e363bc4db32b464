// The page "Exif GPS" (IDD_EDITMETA_EXIFGPS): the hemispheres and the altitude's reference as
// lists of their enumerations, latitude and longitude through the coordinate dialog, the
// altitude as text and the time stamp in a time picker that may hold no time.
#pragma once

#include "shellext/Resource.h"
#include "ui/EditMetaDlgPage.h"

class CEditMetaExifGpsDlgPage : public CEditMetaDlgPage<CEditMetaExifGpsDlgPage>
{
public:
    enum { IDD = IDD_EDITMETA_EXIFGPS };

    // Adds the rows and loads them from the metadata (the caller's, which must outlive the page).
    explicit CEditMetaExifGpsDlgPage(KIVLib::CKivMetadata* metadata);

    // The rows in table order, to the controls or (save) from them; id names one control,
    // (UINT)-1 all. Stops at the first row that fails.
    BOOL DoDataExchange(BOOL save = DDX_LOAD, UINT id = static_cast<UINT>(-1));

    BEGIN_MSG_MAP(CEditMetaExifGpsDlgPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_HANDLER(IDC_GPS_EDIT_LATITUDE, BN_CLICKED, OnEditLatitude)
    COMMAND_HANDLER(IDC_GPS_EDIT_LONGITUDE, BN_CLICKED, OnEditLongitude)
    COMMAND_RANGE_CODE_HANDLER(IDC_GPS_REVERT_LATITUDE_REF, IDC_GPS_REVERT_TIMESTAMP, BN_CLICKED, OnRevertClicked)
    COMMAND_RANGE_CODE_HANDLER(IDC_GPS_LATITUDE, IDC_GPS_ALTITUDE, EN_CHANGE, OnFieldChanged)
    COMMAND_RANGE_CODE_HANDLER(IDC_GPS_LATITUDE_REF, IDC_GPS_ALTITUDE_REF, CBN_SELCHANGE, OnFieldChanged)
    NOTIFY_HANDLER(IDC_GPS_TIMESTAMP, DTN_DATETIMECHANGE, OnTimeChanged)
    CHAIN_MSG_MAP(CDialogResize<CEditMetaExifGpsDlgPage>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CEditMetaExifGpsDlgPage)
    DLGRESIZE_CONTROL(IDC_GPS_LATITUDE_REF, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_LATITUDE, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_LONGITUDE_REF, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_LONGITUDE, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_ALTITUDE_REF, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_ALTITUDE, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_TIMESTAMP, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(IDC_GPS_EDIT_LATITUDE, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_EDIT_LONGITUDE, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_LATITUDE_REF, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_LATITUDE, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_LONGITUDE_REF, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_LONGITUDE, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_ALTITUDE_REF, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_ALTITUDE, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(IDC_GPS_REVERT_TIMESTAMP, DLSZ_MOVE_X)
    END_DLGRESIZE_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEditLatitude(WORD, WORD, HWND, BOOL&);
    LRESULT OnEditLongitude(WORD, WORD, HWND, BOOL&);
    LRESULT OnTimeChanged(int id, LPNMHDR, BOOL&);

    // The coordinate dialog over the row of the control; after OK the row's field shows the new
    // coordinate (none for "None"), and its change marks the row.
    void EditCoordinateRow(int controlId);

    CButton m_editLatitude;
    CButton m_editLongitude;
    CDateTimePickerCtrl m_timeStamp;
};
