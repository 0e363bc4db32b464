#include "ui/EditDateTimeDlg.h"

#include <cstring>

#include "kivlib/values/Conversions.h"
#include "kivlib/values/KivVarDates.h"

using namespace KIVLib;

namespace {

constexpr char kTimeFormat[] = "HH:mm:ss";
constexpr int kMostDaysBySpin = 100;

// 2000-01-01 at a time of day: the pickers of the spans show and give only the time.
SYSTEMTIME DayOfTheSpans(int hour, int minute, int second)
{
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDayOfWeek = 6; // a Saturday
    time.wDay = 1;
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether the text is a whole count of days (blanks around it allowed) beyond what a count can
// hold, which the count's read refuses as if it were no number.
bool IsCountBeyondUnsigned(const CStringA& text)
{
    const char* at = text;
    while (IsBlank(*at))
        ++at;
    while (*at == '0')
        ++at;
    const char* digits = at;
    while (*at >= '0' && *at <= '9')
        ++at;
    const size_t length = static_cast<size_t>(at - digits);
    while (IsBlank(*at))
        ++at;
    if (*at != '\0')
        return false;
    return length > 10 || (length == 10 && std::strncmp(digits, "4294967295", 10) > 0);
}

} // namespace

void CEditDateTimeDlg::SetValue(CKivPtr<CKivVar> value)
{
    if (!value || !value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)))
        return;
    const auto* date = static_cast<const CKivVarExifDateTime*>(value.Get());
    switch (date->GetOperation()) {
    case '+':
        m_mode = ModeAdd;
        m_shift = date->GetTimeShift();
        break;
    case '-':
        m_mode = ModeSubtract;
        m_shift = date->GetTimeShift();
        break;
    case '=':
        m_mode = ModeSet;
        m_date = date->GetDateTime();
        break;
    default:
        break;
    }
}

CKivPtr<CKivVarExifDateTime> CEditDateTimeDlg::GetValue() const
{
    CKivPtr<CKivVarExifDateTime> value;
    value.CreateInstance();
    switch (m_mode) {
    case ModeSet:
        value->SetDateTime(m_date);
        return value;
    case ModeAdd:
        value->SetTimeShift('+', m_shift);
        return value;
    case ModeSubtract:
        value->SetTimeShift('-', m_shift);
        return value;
    default:
        return nullptr;
    }
}

CStringA CEditDateTimeDlg::GetValueText() const
{
    CStringA text;
    if (!m_changed)
        return text;
    switch (m_mode) {
    case ModeSet:
        FormatLocalDateTime(m_date, text);
        break;
    case ModeAdd:
        FormatTimeShift(m_shift, '+', text);
        break;
    case ModeSubtract:
        FormatTimeShift(m_shift, '-', text);
        break;
    default:
        break;
    }
    return text;
}

void CEditDateTimeDlg::SetValueText(const CStringA& text)
{
    const char* first = text;
    while (IsBlank(*first))
        ++first;
    if (*first >= '0' && *first <= '9') {
        if (ParseLocalDateTime(CStringA(first), m_date))
            m_mode = ModeSet;
    } else if (*first == '+' || *first == '-') {
        int sign = 0;
        if (ParseTimeShift(CStringA(first), m_shift, sign) && (sign == '+' || sign == '-'))
            m_mode = sign == '+' ? ModeAdd : ModeSubtract;
    } else {
        m_date = COleDateTime::GetCurrentTime();
    }
}

LRESULT CEditDateTimeDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DoDataExchange(DDX_LOAD);
    for (CDateTimePickerCtrl* picker : {&m_timePicker, &m_addTimePicker, &m_subtractTimePicker})
        picker->SetFormat(kTimeFormat);
    for (int id : {IDC_DATETIME_ADDSPIN, IDC_DATETIME_SUBSPIN}) {
        CUpDownCtrl spin = GetDlgItem(id);
        spin.SetRange(0, kMostDaysBySpin);
        spin.SetPos(0);
    }
    const SYSTEMTIME midnight = DayOfTheSpans(0, 0, 0);
    m_addTimePicker.SetSystemTime(GDT_VALID, &midnight);
    m_subtractTimePicker.SetSystemTime(GDT_VALID, &midnight);

    switch (m_mode) {
    case ModeSet: {
        SYSTEMTIME date{};
        if (m_date.GetAsSystemTime(date)) {
            m_datePicker.SetSystemTime(GDT_VALID, &date);
            m_timePicker.SetSystemTime(GDT_VALID, &date);
        }
        break;
    }
    case ModeAdd:
    case ModeSubtract: {
        const SYSTEMTIME time = DayOfTheSpans(m_shift.GetHours(), m_shift.GetMinutes(), m_shift.GetSeconds());
        if (m_mode == ModeAdd) {
            m_daysToAdd = static_cast<unsigned>(m_shift.GetDays());
            m_addTimePicker.SetSystemTime(GDT_VALID, &time);
        } else {
            m_daysToSubtract = static_cast<unsigned>(m_shift.GetDays());
            m_subtractTimePicker.SetSystemTime(GDT_VALID, &time);
        }
        break;
    }
    default:
        break;
    }

    DoDataExchange(DDX_LOAD);
    UpdateControls();
    return TRUE;
}

LRESULT CEditDateTimeDlg::OnOK(WORD, WORD, HWND, BOOL&)
{
    // A count of the mode too large to read is more days than any date can be moved by: refused
    // as such a span is below, not read as 0.
    DoDataExchange(DDX_SAVE, IDC_DATETIME_SET);
    const int count = m_mode == ModeAdd ? IDC_DATETIME_ADDDAYS : m_mode == ModeSubtract ? IDC_DATETIME_SUBDAYS : 0;
    if (count != 0) {
        CStringA typed;
        CWindow(GetDlgItem(count)).GetWindowText(typed);
        if (IsCountBeyondUnsigned(typed)) {
            OnDataExchangeError(static_cast<UINT>(count), TRUE);
            return 0;
        }
    }
    DoDataExchange(DDX_SAVE); // a count that does not read has beeped and is 0
    switch (m_mode) {
    case ModeSet: {
        SYSTEMTIME date{};
        SYSTEMTIME time{};
        if (m_datePicker.GetSystemTime(&date) == GDT_VALID && m_timePicker.GetSystemTime(&time) == GDT_VALID) {
            m_date = COleDateTime(date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute, time.wSecond);
            m_changed = true;
        }
        break;
    }
    case ModeAdd:
    case ModeSubtract: {
        const bool adding = m_mode == ModeAdd;
        COleDateTimeSpan shift;
        if (!ReadShift(adding ? m_daysToAdd : m_daysToSubtract, adding ? m_addTimePicker : m_subtractTimePicker, shift))
            break;
        // A span longer than any date can be moved by is refused here rather than stored.
        if (shift.GetStatus() != COleDateTimeSpan::valid) {
            OnDataExchangeError(adding ? IDC_DATETIME_ADDDAYS : IDC_DATETIME_SUBDAYS, TRUE);
            return 0;
        }
        m_shift = shift;
        m_changed = true;
        break;
    }
    default:
        break;
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CEditDateTimeDlg::OnCancel(WORD, WORD, HWND, BOOL&)
{
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CEditDateTimeDlg::OnModeClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(DDX_SAVE);
    UpdateControls();
    return 0;
}

void CEditDateTimeDlg::UpdateControls()
{
    if (m_mode != ModeSet && m_mode != ModeAdd && m_mode != ModeSubtract)
        return;
    m_datePicker.EnableWindow(m_mode == ModeSet);
    m_timePicker.EnableWindow(m_mode == ModeSet);
    m_addDaysEdit.EnableWindow(m_mode == ModeAdd);
    m_addTimePicker.EnableWindow(m_mode == ModeAdd);
    m_subtractDaysEdit.EnableWindow(m_mode == ModeSubtract);
    m_subtractTimePicker.EnableWindow(m_mode == ModeSubtract);
}

bool CEditDateTimeDlg::ReadShift(unsigned days, const CDateTimePickerCtrl& picker, COleDateTimeSpan& shift) const
{
    SYSTEMTIME time{};
    if (picker.GetSystemTime(&time) != GDT_VALID)
        return false;
    shift = COleDateTimeSpan(static_cast<double>(days) + time.wHour / 24.0 + time.wMinute / 1440.0 +
                             time.wSecond / 86400.0);
    return true;
}
