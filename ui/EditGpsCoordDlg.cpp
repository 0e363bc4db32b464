#include "ui/EditGpsCoordDlg.h"

#include <climits>
#include <cmath>
#include <iterator>

#include "kivlib/values/KivVarGpsCoord.h"
#include "platform/ui/MessageBox.h"

using namespace KIVLib;

namespace {

constexpr double kMaxDegrees = 180;
constexpr double kMaxMinutes = 60; // and seconds

constexpr int kFields[] = {IDC_GPS_DMS_DEGREES, IDC_GPS_DMS_MINUTES, IDC_GPS_DMS_SECONDS,
                           IDC_GPS_DM_DEGREES,  IDC_GPS_DM_MINUTES,  IDC_GPS_DEGREES};

// The whole part of a quotient as an unsigned field; a quotient beyond the type's range (which
// breaks the limits anyway) is held as the largest number.
unsigned WholePart(double quotient)
{
    const double whole = std::floor(quotient);
    return whole >= static_cast<double>(UINT_MAX) ? UINT_MAX : static_cast<unsigned>(whole);
}

bool Within(double value, double most)
{
    return value >= 0 && value <= most; // false for NaN
}

// An item that its quotient cannot be read from: n/0 with n not 0 (0/d counts as 0).
bool HasNoQuotient(const CKivURational& item)
{
    return item.denominator == 0 && item.numerator != 0;
}

} // namespace

bool CEditGpsCoordDlg::SetValue(CKivPtr<CKivVar> value)
{
    if (!value || !value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)))
        return false;
    const auto* coord = static_cast<const CKivVarExifGpsCoord*>(value.Get());
    if (coord->GetCount() < 3)
        return false;
    const CKivURational d = coord->GetAt(0);
    const CKivURational m = coord->GetAt(1);
    const CKivURational s = coord->GetAt(2);
    if (HasNoQuotient(d) || HasNoQuotient(m) || HasNoQuotient(s))
        return false;

    // The degrees, and the minutes beside seconds, are read in single precision.
    if (s.numerator != 0) {
        m_mode = ModeDegMinSec;
        m_dmsDegrees = WholePart(d.ToFloat());
        m_dmsMinutes = WholePart(m.ToFloat());
        m_dmsSeconds = s.ToDouble();
        return FromDegMinSec();
    }
    m_mode = ModeDegDecimalMinutes;
    m_dmDegrees = WholePart(d.ToFloat());
    m_dmMinutes = m.ToDouble();
    return FromDegDecimalMinutes();
}

CKivPtr<CKivVarExifGpsCoord> CEditGpsCoordDlg::GetValue() const
{
    CKivPtr<CKivVarExifGpsCoord> coord;
    coord.CreateInstance();
    bool set = false;
    switch (m_mode) {
    case ModeDegMinSec:
        set = coord->SetDegMinSec(m_dmsDegrees, m_dmsMinutes, m_dmsSeconds);
        break;
    case ModeDegDecimalMinutes:
        set = coord->SetDegDecimalMinutes(m_dmDegrees, m_dmMinutes);
        break;
    case ModeDecimalDegrees:
        set = coord->SetDecimalDegrees(m_degrees);
        break;
    default:
        break;
    }
    return set ? coord : CKivPtr<CKivVarExifGpsCoord>();
}

BOOL CEditGpsCoordDlg::DoDataExchange(BOOL save, UINT id)
{
    m_guard = false;
    const BOOL exchanged = ExchangeFields(save, id);
    m_guard = true;
    return exchanged;
}

BOOL CEditGpsCoordDlg::ExchangeFields(BOOL save, UINT id)
{
    const auto takesPart = [id](int control) {
        return id == static_cast<UINT>(-1) || id == static_cast<UINT>(control);
    };
    if (takesPart(IDC_GPS_NONE))
        DDX_Radio(IDC_GPS_NONE, m_mode, save);
    if (takesPart(IDC_GPS_DMS_DEGREES) && !DDX_Int(IDC_GPS_DMS_DEGREES, m_dmsDegrees, FALSE, save, TRUE, 0u, 180u))
        return FALSE;
    if (takesPart(IDC_GPS_DMS_MINUTES) && !DDX_Int(IDC_GPS_DMS_MINUTES, m_dmsMinutes, FALSE, save, TRUE, 0u, 60u))
        return FALSE;
    if (takesPart(IDC_GPS_DMS_SECONDS) && !DDX_Float(IDC_GPS_DMS_SECONDS, m_dmsSeconds, save, TRUE, 0., kMaxMinutes))
        return FALSE;
    if (takesPart(IDC_GPS_DM_DEGREES) && !DDX_Int(IDC_GPS_DM_DEGREES, m_dmDegrees, FALSE, save, TRUE, 0u, 180u))
        return FALSE;
    if (takesPart(IDC_GPS_DM_MINUTES) && !DDX_Float(IDC_GPS_DM_MINUTES, m_dmMinutes, save, TRUE, 0., kMaxMinutes))
        return FALSE;
    if (takesPart(IDC_GPS_DEGREES) && !DDX_Float(IDC_GPS_DEGREES, m_degrees, save, TRUE, 0., kMaxDegrees))
        return FALSE;
    return TRUE;
}

void CEditGpsCoordDlg::OnDataValidateError(UINT id, BOOL save, _XData& data)
{
    CStringA text;
    switch (data.nDataType) {
    case ddxDataInt:
        text.Format("Value:%i should be greater than %i and less than %i\n", static_cast<int>(data.intData.nVal),
                    static_cast<int>(data.intData.nMin), static_cast<int>(data.intData.nMax));
        break;
    case ddxDataFloat:
    case ddxDataDouble:
        text.Format("Value:%f should be greater than %f and less than %f\n", data.floatData.nVal, data.floatData.nMin,
                    data.floatData.nMax);
        break;
    default:
        text = "Data is NULL.";
        break;
    }
    ::MessageBoxA(m_hWnd, text, nullptr, MB_ICONEXCLAMATION);
    CWinDataExchange<CEditGpsCoordDlg>::OnDataValidateError(id, save, data);
}

LRESULT CEditGpsCoordDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DoDataExchange(DDX_LOAD);
    UpdateControls();
    return TRUE;
}

LRESULT CEditGpsCoordDlg::OnOK(WORD, WORD, HWND, BOOL&)
{
    if (DoDataExchange(DDX_SAVE))
        EndDialog(IDOK);
    return 0;
}

LRESULT CEditGpsCoordDlg::OnCancel(WORD, WORD, HWND, BOOL&)
{
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CEditGpsCoordDlg::OnModeClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(DDX_SAVE, IDC_GPS_NONE);
    UpdateControls();
    return 0;
}

LRESULT CEditGpsCoordDlg::OnCoordChanged(WORD, WORD id, HWND, BOOL&)
{
    if (!m_guard)
        return 0; // the dialog is writing the fields itself
    if (!ReadField(id))
        return 0;
    // When the form's limits fail, the other fields keep their numbers.
    switch (m_mode) {
    case ModeDegMinSec:
        FromDegMinSec();
        break;
    case ModeDegDecimalMinutes:
        FromDegDecimalMinutes();
        break;
    case ModeDecimalDegrees:
        FromDecimalDegrees();
        break;
    default:
        break;
    }
    WriteOtherFields(id);
    return 0;
}

void CEditGpsCoordDlg::UpdateControls()
{
    // Which fields each mode lets the user type in, in the order of kFields.
    static constexpr bool kEnabled[][std::size(kFields)] = {
        {false, false, false, false, false, false}, // none
        {true, true, true, false, false, false},    // degrees, minutes and seconds
        {false, false, false, true, true, false},   // degrees and decimal minutes
        {false, false, false, false, false, true},  // decimal degrees
    };
    if (m_mode < 0 || m_mode >= static_cast<int>(std::size(kEnabled)))
        return;
    for (size_t i = 0; i < std::size(kFields); ++i)
        ::EnableWindow(GetDlgItem(kFields[i]), kEnabled[m_mode][i]);
}

bool CEditGpsCoordDlg::ReadField(int id)
{
    return DoDataExchange(DDX_SAVE, static_cast<UINT>(id)) != FALSE;
}

void CEditGpsCoordDlg::WriteOtherFields(int id)
{
    m_guard = false;
    for (int field : kFields) {
        if (field != id)
            ExchangeFields(DDX_LOAD, static_cast<UINT>(field));
    }
    m_guard = true;
}

bool CEditGpsCoordDlg::FromDegMinSec()
{
    if (m_dmsDegrees > kMaxDegrees || m_dmsMinutes > kMaxMinutes || !Within(m_dmsSeconds, kMaxMinutes))
        return false;
    m_dmDegrees = m_dmsDegrees;
    m_dmMinutes = m_dmsMinutes + m_dmsSeconds / 60;
    m_degrees = m_dmsDegrees + m_dmMinutes / 60;
    return true;
}

bool CEditGpsCoordDlg::FromDegDecimalMinutes()
{
    if (m_dmDegrees > kMaxDegrees || !Within(m_dmMinutes, kMaxMinutes))
        return false;
    const double wholeMinutes = std::floor(m_dmMinutes);
    m_degrees = m_dmDegrees + m_dmMinutes / 60;
    m_dmsDegrees = m_dmDegrees;
    m_dmsMinutes = static_cast<unsigned>(wholeMinutes);
    m_dmsSeconds = (m_dmMinutes - wholeMinutes) * 60;
    return true;
}

bool CEditGpsCoordDlg::FromDecimalDegrees()
{
    if (!Within(m_degrees, kMaxDegrees))
        return false;
    const double whole = std::floor(m_degrees);
    m_dmDegrees = m_dmsDegrees = static_cast<unsigned>(whole);
    m_dmMinutes = (m_degrees - whole) * 60;
    const double wholeMinutes = std::floor(m_dmMinutes);
    m_dmsMinutes = static_cast<unsigned>(wholeMinutes);
    m_dmsSeconds = (m_dmMinutes - wholeMinutes) * 60;
    return true;
}
