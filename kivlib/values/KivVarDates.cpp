/*
 * Holds date and time metadata values and converts them between fixed-width raw bytes, text and
 * COleDateTime members. Raw input is copied into a bounded, zero-terminated text, parsed into
 * numbers and turned into a date whose status decides the result; raw output goes the other way
 * and reaches the caller's buffer only once the text has exactly the expected length. The Exif
 * value can also hold a shift, which takes effect when it is copied onto another Exif value.
 * Copies and comparisons test the exact run-time class before they cast.
 */
#include "kivlib/values/KivVarDates.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "kivlib/values/Conversions.h"

namespace KIVLib {

// CopyTo and Compare pass these records to IsExactClass, and their static_casts rely on the
// answer. A value class therefore needs a record of its own, not its base's.
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarExifDateTime, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarSysDateTime, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarIptcDate, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarIptcTime, CKivVar)

namespace {

// The raw lengths leave out a terminating zero. The Exif reader takes this length as a minimum,
// while the IPTC readers demand exactly theirs.
constexpr int kExifDateLength = 19; // "YYYY:MM:DD HH:MM:SS"
constexpr int kIptcDateLength = 8;  // "CCYYMMDD"
constexpr int kIptcTimeLength = 11; // "HHMMSS+HHMM"

bool IsBlank(char c)
{
    // Plain comparisons do not depend on the C locale and are defined for negative char values
    // too, which the <cctype> functions are not.
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsValidDate(const COleDateTime& date)
{
    // Tests for the valid status, so a null date is refused just like an invalid one.
    return date.GetStatus() == COleDateTime::valid;
}

// -1, 0 or 1 as a is before, equal to or after b; 0 when either is not valid.
int CompareDates(const COleDateTime& a, const COleDateTime& b)
{
    // The status is checked first because the stored number of a date that is not valid has no
    // meaningful order. A result of 0 therefore means equal or not comparable.
    if (!IsValidDate(a) || !IsValidDate(b))
        return 0;
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}

// The date, invalid, as a parse that read fields which form no date leaves it.
COleDateTime InvalidDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// Copies text of exactly length characters (no terminating zero) into buffer when it fits;
// false, nothing written, otherwise.
bool PutText(uint8_t* buffer, int length, const char* text, int textLength)
{
    // The whole length is checked before the copy, so a buffer that is too short is left untouched
    // rather than partly filled.
    if (buffer == nullptr || textLength < 0 || length < textLength)
        return false;
    std::memcpy(buffer, text, static_cast<size_t>(textLength));
    return true;
}

// The offset in whole hours and minutes within the hour; false when the offset is not valid
// or negative.
bool SplitOffset(const COleDateTimeSpan& offset, long long& hours, int& minutes)
{
    if (offset.GetStatus() != COleDateTimeSpan::valid)
        return false;
    // The cast drops any part of a minute. An offset of 90 minutes gives 90 / 60 = 1 hour and 90 %
    // 60 = 30 minutes; days are counted into the hours, so one day and one hour gives 25. The out
    // arguments are set only on success.
    const long long total = static_cast<long long>(offset.GetTotalMinutes());
    if (total < 0)
        return false;
    hours = total / 60;
    minutes = static_cast<int>(total % 60);
    return true;
}

// Both values of exactly the class whose record is pClass and of code type.
bool IsSameDateClass(const CKivVar* other, const CKivRuntimeClass* pClass, KivTypeCode type)
{
    // The null test must come first, since the other two dereference the pointer. Callers cast
    // other to their own class only after this returns true.
    return other != nullptr && other->GetType() == type && other->IsExactClass(pClass);
}

} // namespace

// ---- CKivVarExifDateTime

CKivVarExifDateTime::CKivVarExifDateTime() : CKivVar(KivTypeAscii), m_operation('=') {}

// Delegating to the default constructor builds the base afresh with its type code instead of
// copying the base part of other; CopyFrom then takes over the content.
CKivVarExifDateTime::CKivVarExifDateTime(const CKivVarExifDateTime& other) : CKivVarExifDateTime()
{
    CopyFrom(other);
}

CKivVarExifDateTime::~CKivVarExifDateTime() = default;

bool CKivVarExifDateTime::SetDateTime(const COleDateTime& date)
{
    // The shift is not cleared. It stays stored but is not used while the operation is '='.
    m_date = date;
    m_operation = '=';
    return true;
}

bool CKivVarExifDateTime::SetTimeShift(int operation, const COleDateTimeSpan& shift)
{
    // Any number is stored as it comes. One other than '=', '+' or '-' shows up later: IsValid,
    // ToText and WriteRaw return false for it.
    m_operation = operation;
    m_shift = shift;
    return true;
}

void CKivVarExifDateTime::CopyFrom(const CKivVarExifDateTime& other)
{
    m_operation = other.m_operation;
    m_shift = other.m_shift;
    m_date = other.m_date;
}

bool CKivVarExifDateTime::IsValid() const
{
    return m_operation == '=' || m_operation == '+' || m_operation == '-';
}

CKivPtr<CKivVar> CKivVarExifDateTime::Clone() const
{
    return CKivPtr<CKivVar>(new CKivVarExifDateTime(*this));
}

void CKivVarExifDateTime::CopyTo(CKivPtr<CKivVar>& target) const
{
    // Without an Exif value to act on there is no date to shift, so the target gets a clone that
    // keeps the operation and can still be applied later.
    if (!target || !target->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime))) {
        target = Clone();
        return;
    }
    auto* other = static_cast<CKivVarExifDateTime*>(target.Get());
    // Read before writing: target may hold this very object.
    const COleDateTime mine = m_date;
    const COleDateTimeSpan shift = m_shift;
    switch (m_operation) {
    case '=':
        other->SetDateTime(mine);
        break;
    case '+':
        // Going through SetDateTime leaves the target a plain date with operation '='. A target at
        // 2026:12:18 14:03:05 and a '+' shift of 5 days 01:02:03 give 2026:12:23 15:05:08.
        // Applying the same shift again moves the date again.
        other->SetDateTime(other->m_date + shift);
        break;
    case '-':
        other->SetDateTime(other->m_date - shift);
        break;
    default:
        break;
    }
}

int CKivVarExifDateTime::GetCount() const
{
    return kExifDateLength;
}

int CKivVarExifDateTime::GetSize() const
{
    return GetCount() * GetType().GetElementSize();
}

int CKivVarExifDateTime::Compare(const CKivVar* other) const
{
    // The exact class is tested, not the type code, because text values can share KivTypeAscii and
    // the cast below needs this very class.
    if (other == nullptr || !other->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)))
        return 0;
    return CompareDates(m_date, static_cast<const CKivVarExifDateTime*>(other)->m_date);
}

bool CKivVarExifDateTime::GetLong(int32_t*, int) const
{
    return false;
}

bool CKivVarExifDateTime::SetLong(int32_t, int)
{
    return false;
}

bool CKivVarExifDateTime::ReadRaw(const uint8_t* data, int length, int count, int)
{
    // Together the two length tests guarantee at least 19 readable bytes. Beyond that, count is
    // not used: the text is built from length bytes.
    if (data == nullptr || length < count || count < kExifDateLength)
        return false;
    // Bounded copy: the bytes need not end with a zero.
    const CStringA text(reinterpret_cast<const char*>(data), length);
    return ParseExifDateTime(text.GetString(), m_date);
}

bool CKivVarExifDateTime::WriteRaw(uint8_t* buffer, int length, int) const
{
    // The operation is tested because m_date keeps its old content while the value holds a shift,
    // and that date must not be written out as the value.
    if (buffer == nullptr || length < kExifDateLength || m_operation != '=' || !IsValidDate(m_date))
        return false;
    CStringA text;
    FormatExifDateTime(m_date, text);
    // PutText copies a fixed 19 characters, so the formatted text must really have that many
    // before its pointer is handed over.
    if (text.GetLength() != kExifDateLength)
        return false;
    return PutText(buffer, length, text.GetString(), kExifDateLength);
}

bool CKivVarExifDateTime::ToText(CStringA& out, int) const
{
    if (m_operation == '=')
        return FormatLocalDateTime(m_date, out);
    if (m_operation == '+' || m_operation == '-')
        return FormatTimeShift(m_shift, m_operation, out);
    return false;
}

bool CKivVarExifDateTime::FromText(const CStringA& text, int)
{
    int first = 0;
    while (first < text.GetLength() && IsBlank(text.GetAt(first)))
        ++first;
    // The first character that is not blank picks the parser. Empty or blank text gives '\0',
    // which matches neither branch and ends in false.
    const char c = first < text.GetLength() ? text.GetAt(first) : '\0';
    if (IsDigit(c)) {
        if (!ParseLocalDateTime(text, m_date))
            return false;
        // Set only after the parse succeeds, so a value that held a shift keeps its operation when
        // the text is no date.
        m_operation = '=';
        return true;
    }
    // The sign stays at the front of the passed text, since the shift parser has to set the
    // operation as well as the span.
    if (c == '+' || c == '-')
        return ParseTimeShift(text.Mid(first), m_shift, m_operation);
    return false;
}

bool CKivVarExifDateTime::ToShortText(CStringA& out) const
{
    return ToText(out, 0);
}

// ---- CKivVarSysDateTime

CKivVarSysDateTime::CKivVarSysDateTime() : CKivVar(KivTypeSysDateTime) {}

CKivVarSysDateTime::CKivVarSysDateTime(const COleDateTime& date) : CKivVarSysDateTime()
{
    SetDateTime(date);
}

CKivVarSysDateTime::CKivVarSysDateTime(const CKivVarSysDateTime& other) : CKivVarSysDateTime()
{
    CopyFrom(other);
}

CKivVarSysDateTime::~CKivVarSysDateTime() = default;

bool CKivVarSysDateTime::SetDateTime(const COleDateTime& date)
{
    m_date = date;
    return true;
}

void CKivVarSysDateTime::CopyFrom(const CKivVarSysDateTime& other)
{
    m_date = other.m_date;
}

bool CKivVarSysDateTime::IsValid() const
{
    // The date's own status is not consulted here; Compare looks at it separately.
    return true;
}

CKivPtr<CKivVar> CKivVarSysDateTime::Clone() const
{
    return CKivPtr<CKivVar>(new CKivVarSysDateTime(*this));
}

void CKivVarSysDateTime::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(*this, target);
}

int CKivVarSysDateTime::GetCount() const
{
    return 1;
}

int CKivVarSysDateTime::GetSize() const
{
    return GetType().GetElementSize();
}

int CKivVarSysDateTime::Compare(const CKivVar* other) const
{
    if (!IsSameDateClass(other, KIV_RUNTIME_CLASS(CKivVarSysDateTime), KivTypeSysDateTime))
        return 1;
    return CompareDates(m_date, static_cast<const CKivVarSysDateTime*>(other)->m_date);
}

bool CKivVarSysDateTime::GetLong(int32_t*, int) const
{
    return false;
}

bool CKivVarSysDateTime::SetLong(int32_t, int)
{
    return false;
}

bool CKivVarSysDateTime::ReadRaw(const uint8_t*, int, int, int)
{
    return false;
}

bool CKivVarSysDateTime::WriteRaw(uint8_t*, int, int) const
{
    return false;
}

bool CKivVarSysDateTime::ToText(CStringA& out, int) const
{
    // The pattern is fixed, so unlike the IPTC values this text does not follow the user's date
    // order.
    out = m_date.Format("%d.%m.%Y %H:%M:%S");
    return true;
}

bool CKivVarSysDateTime::FromText(const CStringA&, int)
{
    return false;
}

bool CKivVarSysDateTime::ToShortText(CStringA& out) const
{
    return ToText(out, 0);
}

// ---- CKivVarIptcDate

CKivVarIptcDate::CKivVarIptcDate() : CKivVar(KivTypeIptcDate) {}

CKivVarIptcDate::CKivVarIptcDate(const CKivVarIptcDate& other) : CKivVarIptcDate()
{
    CopyFrom(other);
}

CKivVarIptcDate::~CKivVarIptcDate() = default;

bool CKivVarIptcDate::SetDate(const COleDateTime& date)
{
    m_date = date;
    return true;
}

void CKivVarIptcDate::CopyFrom(const CKivVarIptcDate& other)
{
    m_date = other.m_date;
}

bool CKivVarIptcDate::IsValid() const
{
    return true;
}

CKivPtr<CKivVar> CKivVarIptcDate::Clone() const
{
    return CKivPtr<CKivVar>(new CKivVarIptcDate(*this));
}

void CKivVarIptcDate::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(*this, target);
}

int CKivVarIptcDate::GetCount() const
{
    return 1;
}

int CKivVarIptcDate::GetSize() const
{
    return GetType().GetElementSize();
}

int CKivVarIptcDate::Compare(const CKivVar* other) const
{
    if (!IsSameDateClass(other, KIV_RUNTIME_CLASS(CKivVarIptcDate), KivTypeIptcDate))
        return 1;
    return CompareDates(m_date, static_cast<const CKivVarIptcDate*>(other)->m_date);
}

bool CKivVarIptcDate::GetLong(int32_t*, int) const
{
    return false;
}

bool CKivVarIptcDate::SetLong(int32_t, int)
{
    return false;
}

bool CKivVarIptcDate::ReadRaw(const uint8_t* data, int length, int, int)
{
    if (data == nullptr || length != kIptcDateLength)
        return false;
    // One byte more than the raw form, zero-filled, gives sscanf the terminator that the data
    // lacks.
    char text[kIptcDateLength + 1] = {};
    std::memcpy(text, data, kIptcDateLength);
    // Field widths of at most four characters: no number can overflow.
    int year = 0, month = 0, day = 0;
    // "20261218" splits by width into 2026, 12 and 18. The fields go to locals first, so a failed
    // scan leaves m_date as it was; an impossible day such as "20261332" scans but then makes
    // m_date invalid.
    if (std::sscanf(text, "%4d%2d%2d", &year, &month, &day) != 3)
        return false;
    m_date.SetDate(year, month, day);
    return IsValidDate(m_date);
}

bool CKivVarIptcDate::WriteRaw(uint8_t* buffer, int length, int) const
{
    if (buffer == nullptr || length < kIptcDateLength || !IsValidDate(m_date))
        return false;
    char text[16];
    const int written =
        std::snprintf(text, sizeof text, "%04d%02d%02d", m_date.GetYear(), m_date.GetMonth(), m_date.GetDay());
    // The buffer has room to spare, so a text of another length is noticed here instead of being
    // cut to eight characters.
    if (written != kIptcDateLength)
        return false;
    return PutText(buffer, length, text, kIptcDateLength);
}

bool CKivVarIptcDate::ToText(CStringA& out, int) const
{
    out = m_date.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
    return true;
}

bool CKivVarIptcDate::FromText(const CStringA& text, int)
{
    // Parses straight into m_date, so the earlier date is not kept on failure, and WriteRaw then
    // refuses the value.
    return m_date.ParseDateTime(text.GetString(), VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
}

bool CKivVarIptcDate::ToShortText(CStringA& out) const
{
    return ToText(out, 0);
}

// ---- CKivVarIptcTime

CKivVarIptcTime::CKivVarIptcTime() : CKivVar(KivTypeIptcTime), m_sign(0) {}

CKivVarIptcTime::CKivVarIptcTime(const CKivVarIptcTime& other) : CKivVarIptcTime()
{
    CopyFrom(other);
}

CKivVarIptcTime::~CKivVarIptcTime() = default;

bool CKivVarIptcTime::SetTime(const COleDateTime& time)
{
    m_time = time;
    return true;
}

void CKivVarIptcTime::CopyFrom(const CKivVarIptcTime& other)
{
    m_time = other.m_time;
    m_sign = other.m_sign;
    m_offset = other.m_offset;
}

bool CKivVarIptcTime::IsValid() const
{
    // The default sign 0 makes a new value invalid, even after SetTime, until ReadRaw, FromText or
    // CopyFrom brings in a sign.
    return m_sign == '+' || m_sign == '-';
}

CKivPtr<CKivVar> CKivVarIptcTime::Clone() const
{
    return CKivPtr<CKivVar>(new CKivVarIptcTime(*this));
}

void CKivVarIptcTime::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(*this, target);
}

int CKivVarIptcTime::GetCount() const
{
    return 1;
}

int CKivVarIptcTime::GetSize() const
{
    return GetType().GetElementSize();
}

int CKivVarIptcTime::Compare(const CKivVar* other) const
{
    if (!IsSameDateClass(other, KIV_RUNTIME_CLASS(CKivVarIptcTime), KivTypeIptcTime))
        return 1;
    const COleDateTime& theirs = static_cast<const CKivVarIptcTime*>(other)->m_time;
    if (!IsValidDate(m_time) || !IsValidDate(theirs))
        return 0;
    // Only the clock time counts, because SetTime stores whatever day its argument carries.
    // 14:03:05 becomes 14 * 3600 + 3 * 60 + 5 = 50585.
    const auto secondOfDay = [](const COleDateTime& t) {
        return t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond();
    };
    const int a = secondOfDay(m_time);
    const int b = secondOfDay(theirs);
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool CKivVarIptcTime::GetLong(int32_t*, int) const
{
    return false;
}

bool CKivVarIptcTime::SetLong(int32_t, int)
{
    return false;
}

bool CKivVarIptcTime::ReadRaw(const uint8_t* data, int length, int, int)
{
    if (data == nullptr || length != kIptcTimeLength)
        return false;
    char text[kIptcTimeLength + 1] = {};
    std::memcpy(text, data, kIptcTimeLength);
    // Field widths of two characters: no number can overflow.
    int hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0;
    char sign = 0;
    // "140300+0100" gives 14, 3, 0, '+', 1 and 0. The sign may be any character here: the read can
    // succeed while IsValid is still false.
    if (std::sscanf(text, "%2d%2d%2d%1c%2d%2d", &hour, &minute, &second, &sign, &offsetHours, &offsetMinutes) != 6)
        return false;
    // The direction is the sign's: a negative field would write back as garbage.
    if (offsetHours < 0 || offsetMinutes < 0)
        return false;
    // Members are written only after the checks above. A time out of range, such as hour 25, is
    // found last, when sign and offset have already been replaced.
    m_offset.SetDateTimeSpan(0, offsetHours, offsetMinutes, 0);
    m_sign = static_cast<unsigned char>(sign);
    m_time.SetTime(hour, minute, second);
    return IsValidDate(m_time);
}

bool CKivVarIptcTime::WriteRaw(uint8_t* buffer, int length, int) const
{
    long long offsetHours = 0;
    int offsetMinutes = 0;
    // SplitOffset has to run before the hours test that uses its result. An offset of 100 hours or
    // more would need a third digit and break the 11-byte layout.
    if (buffer == nullptr || length < kIptcTimeLength || !IsValidDate(m_time) || !IsValid() ||
        !SplitOffset(m_offset, offsetHours, offsetMinutes) || offsetHours > 99)
        return false;
    char text[32];
    const int written =
        std::snprintf(text, sizeof text, "%02d%02d%02d%c%02lld%02d", m_time.GetHour(), m_time.GetMinute(),
                      m_time.GetSecond(), static_cast<char>(m_sign), offsetHours, offsetMinutes);
    if (written != kIptcTimeLength)
        return false;
    return PutText(buffer, length, text, kIptcTimeLength);
}

bool CKivVarIptcTime::ToText(CStringA& out, int) const
{
    long long offsetHours = 0;
    int offsetMinutes = 0;
    // The result is not needed: on failure both numbers keep their zeros and the offset is shown
    // as "00:00".
    SplitOffset(m_offset, offsetHours, offsetMinutes);
    CStringA offset;
    offset.Format("%02lld:%02d", offsetHours, offsetMinutes);
    out = m_time.Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT);
    out += m_sign == '+' ? " + " : " - ";
    out += offset;
    return true;
}

bool CKivVarIptcTime::FromText(const CStringA& text, int)
{
    const std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
    size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1]))
        --end;

    // A trailing "HH:MM" right after a sign (blanks allowed between) is the offset.
    int sign = '+';
    int offsetHours = 0;
    int offsetMinutes = 0;
    size_t timeEnd = end;
    // Matching from the end avoids having to know the locale's time format. In "14:03:00 + 01:00"
    // the last five characters are the offset, the blank before them is skipped, '+' is found at
    // index 9 and the time text is the first 9 characters. A bare "14:03" also matches the pattern
    // but has no sign before it, so it stays the time.
    if (end >= 5 && IsDigit(s[end - 5]) && IsDigit(s[end - 4]) && s[end - 3] == ':' && IsDigit(s[end - 2]) &&
        IsDigit(s[end - 1])) {
        size_t j = end - 5;
        while (j > 0 && IsBlank(s[j - 1]))
            --j;
        if (j > 0 && (s[j - 1] == '+' || s[j - 1] == '-')) {
            sign = s[j - 1];
            offsetHours = (s[end - 5] - '0') * 10 + (s[end - 4] - '0');
            offsetMinutes = (s[end - 2] - '0') * 10 + (s[end - 1] - '0');
            timeEnd = j - 1;
        }
    }
    // SetDateTimeSpan gets the minutes as they are, so 60 to 99 are refused beforehand. The time
    // is made invalid to leave the same state as a failed time parse.
    if (offsetMinutes > 59) {
        m_time = InvalidDate();
        return false;
    }

    // ParseDateTime needs a zero-terminated string, so the part before the sign is copied out.
    const CStringA timeText(s.data(), static_cast<int>(timeEnd));
    if (!m_time.ParseDateTime(timeText.GetString(), VAR_TIMEVALUEONLY, LANG_USER_DEFAULT))
        return false;
    // Sign and offset follow the successful parse, so text that is no time leaves both as they
    // were.
    m_sign = sign;
    m_offset.SetDateTimeSpan(0, offsetHours, offsetMinutes, 0);
    return true;
}

bool CKivVarIptcTime::ToShortText(CStringA& out) const
{
    return ToText(out, 0);
}

} // namespace KIVLib
