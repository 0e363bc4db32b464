// The "Edit Coordinates" dialog (IDD_EDITGPSCOORD): one GPS coordinate, typed in one of three
// forms (degrees, minutes and seconds; degrees and decimal minutes; decimal degrees) or none.
// While the user types, the two other forms are recalculated and shown; OK checks every field
// against its range.
//
// Use: SetValue with the row's value, DoModal, and on IDOK GetValue (null for "None").
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/values/KivVar.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/wtl/DDX.h"
#include "shellext/Resource.h"

class CEditGpsCoordDlg : public CDialogImpl<CEditGpsCoordDlg>, public CWinDataExchange<CEditGpsCoordDlg>
{
public:
    enum { IDD = IDD_EDITGPSCOORD };

    // The radio group's index.
    enum Mode {
        ModeNone = 0,
        ModeDegMinSec = 1,
        ModeDegDecimalMinutes = 2,
        ModeDecimalDegrees = 3,
    };

    CEditGpsCoordDlg() = default;

    // A CKivVarExifGpsCoord of three items: seconds other than 0 give the degrees, minutes and
    // seconds form, else the degrees and decimal minutes form, and the other forms are
    // recalculated; answers whether the numbers are within the limits. Fractions of the degrees
    // (and of the minutes when there are seconds) are dropped. Anything else (null, another
    // class, fewer than three items, an item n/0 that is no number) answers false and leaves
    // "None" with every field 0.
    bool SetValue(KIVLib::CKivPtr<KIVLib::CKivVar> value);
    // A new coordinate of the chosen form; null for "None" or when the numbers break a limit.
    KIVLib::CKivPtr<KIVLib::CKivVarExifGpsCoord> GetValue() const;

    BEGIN_MSG_MAP(CEditGpsCoordDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_HANDLER(IDOK, BN_CLICKED, OnOK)
    COMMAND_HANDLER(IDCANCEL, BN_CLICKED, OnCancel)
    COMMAND_RANGE_CODE_HANDLER(IDC_GPS_NONE, IDC_GPS_DECIMAL, BN_CLICKED, OnModeClicked)
    COMMAND_RANGE_CODE_HANDLER(IDC_GPS_DMS_DEGREES, IDC_GPS_DEGREES, EN_CHANGE, OnCoordChanged)
    END_MSG_MAP()

    // The radio group and the six fields, to the controls or (save) from them with their range
    // checks; id names one control, (UINT)-1 all. Stops at the first field that does not read or
    // is out of range. The fields are not recalculated meanwhile.
    BOOL DoDataExchange(BOOL save = DDX_LOAD, UINT id = static_cast<UINT>(-1));
    // A value out of range: a message box with the value and the limits, then the beep and the
    // focus.
    void OnDataValidateError(UINT id, BOOL save, _XData& data);

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnOK(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
    LRESULT OnModeClicked(WORD, WORD, HWND, BOOL&);
    LRESULT OnCoordChanged(WORD, WORD id, HWND, BOOL&);

    BOOL ExchangeFields(BOOL save, UINT id);
    void UpdateControls();
    bool ReadField(int id);
    void WriteOtherFields(int id);

    // Each false, nothing changed, when its form's numbers break a limit; otherwise the two
    // other forms are set from it.
    bool FromDegMinSec();
    bool FromDegDecimalMinutes();
    bool FromDecimalDegrees();

    bool m_guard = false; // the fields may be recalculated as the user types
    int m_mode = ModeNone;
    unsigned m_dmsDegrees = 0;
    unsigned m_dmsMinutes = 0;
    double m_dmsSeconds = 0;
    unsigned m_dmDegrees = 0;
    double m_dmMinutes = 0;
    double m_degrees = 0;
};
