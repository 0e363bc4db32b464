// The "Edit Date and Time" dialog (IDD_EDITDATETIME): one Exif date value, set anew (operation
// '='), or a span of days and a time of day to add to each file's own date ('+') or to subtract
// from it ('-').
//
// Use: SetValue with the row's value, DoModal, and only on IDOK with IsChanged the row's value
// becomes GetValue.
#pragma once

#include "kivlib/object/KivPtr.h"
#include "kivlib/values/KivVar.h"
#include "kivlib/values/KivVarDates.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/atl/COleDateTime.h"
#include "platform/wtl/CommonControls.h"
#include "platform/wtl/Controls.h"
#include "platform/wtl/DDX.h"
#include "shellext/Resource.h"

class CEditDateTimeDlg : public CDialogImpl<CEditDateTimeDlg>, public CWinDataExchange<CEditDateTimeDlg>
{
public:
    enum { IDD = IDD_EDITDATETIME };

    // The radio group's index.
    enum Mode {
        ModeSet = 0,
        ModeAdd = 1,
        ModeSubtract = 2,
    };

    CEditDateTimeDlg() = default;

    // A CKivVarExifDateTime: '=' chooses "Set up new" with its date, '+' and '-' adding or
    // subtracting its shift. Anything else (null, another class, another operation) changes
    // nothing. Before DoModal.
    void SetValue(KIVLib::CKivPtr<KIVLib::CKivVar> value);
    // Whether OK took a new date or span from the controls.
    bool IsChanged() const { return m_changed; }
    // A new CKivVarExifDateTime of the mode: the date set, or the span as a shift '+' or '-'.
    KIVLib::CKivPtr<KIVLib::CKivVarExifDateTime> GetValue() const;
    // The value as a text ("" unless changed): the date in the user's locale, or the shift.
    CStringA GetValueText() const;
    // Reads a text after its leading blanks: a digit starts a date ("Set up new" when it reads),
    // '+' or '-' a shift (adding or subtracting when it reads); any other text sets the date to
    // now.
    void SetValueText(const CStringA& text);

    BEGIN_MSG_MAP(CEditDateTimeDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_HANDLER(IDOK, BN_CLICKED, OnOK)
    COMMAND_HANDLER(IDCANCEL, BN_CLICKED, OnCancel)
    COMMAND_RANGE_CODE_HANDLER(IDC_DATETIME_SET, IDC_DATETIME_SUBTRACT, BN_CLICKED, OnModeClicked)
    END_MSG_MAP()

    // The mode and the two day counts (no range: more than the up-down's 100 days can be typed);
    // stops at the first count that does not read, which becomes 0.
    BEGIN_DDX_MAP(CEditDateTimeDlg)
    DDX_RADIO(IDC_DATETIME_SET, m_mode)
    DDX_CONTROL_HANDLE(IDC_DATETIME_DATE, m_datePicker)
    DDX_CONTROL_HANDLE(IDC_DATETIME_TIME, m_timePicker)
    DDX_UINT(IDC_DATETIME_ADDDAYS, m_daysToAdd)
    DDX_CONTROL_HANDLE(IDC_DATETIME_ADDDAYS, m_addDaysEdit)
    DDX_CONTROL_HANDLE(IDC_DATETIME_ADDTIME, m_addTimePicker)
    DDX_UINT(IDC_DATETIME_SUBDAYS, m_daysToSubtract)
    DDX_CONTROL_HANDLE(IDC_DATETIME_SUBDAYS, m_subtractDaysEdit)
    DDX_CONTROL_HANDLE(IDC_DATETIME_SUBTIME, m_subtractTimePicker)
    END_DDX_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnOK(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
    LRESULT OnModeClicked(WORD, WORD, HWND, BOOL&);

    void UpdateControls();
    // The span of the days and the time of day of the picker; false when the picker gives no
    // time. A span too long for any date is taken too (and is not valid).
    bool ReadShift(unsigned days, const CDateTimePickerCtrl& picker, COleDateTimeSpan& shift) const;

    COleDateTime m_date;      // mode 0
    COleDateTimeSpan m_shift; // modes 1 and 2
    bool m_changed = false;
    int m_mode = ModeSet;
    unsigned m_daysToAdd = 0;
    unsigned m_daysToSubtract = 0;

    CDateTimePickerCtrl m_datePicker;
    CDateTimePickerCtrl m_timePicker;
    CEdit m_addDaysEdit;
    CDateTimePickerCtrl m_addTimePicker;
    CEdit m_subtractDaysEdit;
    CDateTimePickerCtrl m_subtractTimePicker;
};
