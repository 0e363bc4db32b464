// The date and time values: the Exif date-time (a date, or a shift to apply to another date),
// the file system's date-time, and the IPTC date and time.
#pragma once

#include <cstdint>

#include "kivlib/values/KivVar.h"
#include "platform/atl/COleDateTime.h"
#include "platform/atl/COleDateTimeSpan.h"

namespace KIVLib {

// The value of the Exif date tags (KivTypeAscii, raw form "YYYY:MM:DD HH:MM:SS"). Its operation
// says which member counts: '=' the date; '+' or '-' the shift, which CopyTo applies to the
// target's date in that direction. Byte orders and maxItems are ignored.
class CKivVarExifDateTime : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarExifDateTime)

    // 1899-12-30 00:00:00, operation '=', zero shift.
    CKivVarExifDateTime();
    CKivVarExifDateTime(const CKivVarExifDateTime& other);
    CKivVarExifDateTime& operator=(const CKivVarExifDateTime&) = delete;
    ~CKivVarExifDateTime() override;

    COleDateTime GetDateTime() const { return m_date; }
    COleDateTimeSpan GetTimeShift() const { return m_shift; }
    int GetOperation() const { return m_operation; }
    // date = the argument, operation '='; always true.
    bool SetDateTime(const COleDateTime& date);
    // operation and shift = the arguments (the operation taken as given), the date kept; always true.
    bool SetTimeShift(int operation, const COleDateTimeSpan& shift);
    void CopyFrom(const CKivVarExifDateTime& other);

    // The operation is '=', '+' or '-' (the date's status is not looked at).
    bool IsValid() const override;
    CKivPtr<CKivVar> Clone() const override;
    // Into a CKivVarExifDateTime: '=' sets its date to this date, '+' ('-') moves its date forwards
    // (backwards) by this shift, each through its SetDateTime; another operation changes nothing.
    // Into anything else: target becomes a clone, so a shift stays a shift.
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    int GetCount() const override; // 19
    int GetSize() const override;  // 19
    // 0 when other is not a CKivVarExifDateTime or either date is not valid; otherwise -1, 0 or 1
    // by date. Operations and shifts are not compared.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    bool GetLong(int32_t* out, int index) const override; // false
    bool SetLong(int32_t value, int index) override;      // false
    // Reads "%4d:%2d:%2d %2d:%2d:%2d" from the bytes within length (which need not end with a zero).
    // False, nothing changed, when data is null, length is below count or count is below 19;
    // when the six numbers are read the date is set from them and the result is whether it is
    // valid. The operation is kept.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    // Writes the 19 bytes "YYYY:MM:DD HH:MM:SS" (years below 1000 zero-padded), no terminating
    // zero. False, nothing written, when buffer is null or length is below 19, when the value
    // holds a shift (its date is no date of the file's) or when the date is invalid or null.
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // '=': the date in the user's locale; '+' and '-': the shift ("+ 5 / 01:02:03"). False, out
    // unchanged, for another operation.
    bool ToText(CStringA& out, int maxItems) const override;
    // Skips leading blanks and tabs. A digit: a date in the user's locale, which on success
    // makes the value a plain date ('='); on failure the date becomes invalid. '+' or '-': a
    // shift read from that character on, which sets the shift and the operation (both kept on
    // failure). Anything else: false, nothing changed.
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override; // ToText(out, 0)

private:
    COleDateTime m_date;
    int m_operation;
    COleDateTimeSpan m_shift;
};

// A date and time of the file system, in local time (KivTypeSysDateTime). Read-only: no raw
// form, no text input.
class CKivVarSysDateTime : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarSysDateTime)

    CKivVarSysDateTime(); // 1899-12-30 00:00:00
    explicit CKivVarSysDateTime(const COleDateTime& date);
    CKivVarSysDateTime(const CKivVarSysDateTime& other);
    CKivVarSysDateTime& operator=(const CKivVarSysDateTime&) = delete;
    ~CKivVarSysDateTime() override;

    COleDateTime GetDateTime() const { return m_date; }
    bool SetDateTime(const COleDateTime& date); // always true
    void CopyFrom(const CKivVarSysDateTime& other);

    bool IsValid() const override; // true
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    int GetCount() const override; // 1
    int GetSize() const override;  // 8
    // 1 when other is null or of another type; otherwise -1, 0 or 1 by date, 0 when either date
    // is not valid.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    bool GetLong(int32_t* out, int index) const override;                             // false
    bool SetLong(int32_t value, int index) override;                                  // false
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override; // false
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;         // false
    // "%d.%m.%Y %H:%M:%S" ("18.12.2026 14:03:05"; "Invalid DateTime" or "" for an invalid or
    // null date); true.
    bool ToText(CStringA& out, int maxItems) const override;
    bool FromText(const CStringA& text, int maxItems) override; // false
    bool ToShortText(CStringA& out) const override;             // ToText(out, 0)

private:
    COleDateTime m_date;
};

// An IPTC date (KivTypeIptcDate, raw form CCYYMMDD in 8 bytes), at 00:00:00.
class CKivVarIptcDate : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarIptcDate)

    CKivVarIptcDate(); // 1899-12-30
    CKivVarIptcDate(const CKivVarIptcDate& other);
    CKivVarIptcDate& operator=(const CKivVarIptcDate&) = delete;
    ~CKivVarIptcDate() override;

    COleDateTime GetDate() const { return m_date; }
    bool SetDate(const COleDateTime& date); // always true
    void CopyFrom(const CKivVarIptcDate& other);

    bool IsValid() const override; // true
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    int GetCount() const override; // 1
    int GetSize() const override;  // 8
    // 1 when other is null or of another type; otherwise -1, 0 or 1 by date, 0 when either date
    // is not valid.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    bool GetLong(int32_t* out, int index) const override; // false
    bool SetLong(int32_t value, int index) override;      // false
    // Reads "%4d%2d%2d" from exactly 8 bytes (count is not looked at). False, nothing changed,
    // when data is null, length is not 8 or fewer than three numbers are read; otherwise the
    // date becomes that day and the result is whether it is valid.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    // Writes the 8 bytes CCYYMMDD (years below 1000 zero-padded), no terminating zero. False,
    // nothing written, when buffer is null, length is below 8 or the date is invalid or null.
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // The date alone in the user's locale; true.
    bool ToText(CStringA& out, int maxItems) const override;
    // A date alone in the user's locale; on failure the date becomes invalid.
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override; // ToText(out, 0)

private:
    COleDateTime m_date;
};

// An IPTC time with its offset from UTC (KivTypeIptcTime, raw form HHMMSS followed by the sign
// and HHMM of the offset, 11 bytes). The sign is 0 until one is read or copied; the value is
// valid only with '+' or '-'.
class CKivVarIptcTime : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarIptcTime)

    CKivVarIptcTime(); // 00:00:00, sign 0, offset 0
    CKivVarIptcTime(const CKivVarIptcTime& other);
    CKivVarIptcTime& operator=(const CKivVarIptcTime&) = delete;
    ~CKivVarIptcTime() override;

    COleDateTime GetTime() const { return m_time; }
    bool SetTime(const COleDateTime& time); // always true; sign and offset are kept
    // Copies the time, the sign and the offset.
    void CopyFrom(const CKivVarIptcTime& other);

    bool IsValid() const override; // the sign is '+' or '-'
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    int GetCount() const override; // 1
    int GetSize() const override;  // 11
    // 1 when other is null or of another type; otherwise -1, 0 or 1 by time of day, 0 when
    // either time is not valid. Offsets are not compared.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    bool GetLong(int32_t* out, int index) const override; // false
    bool SetLong(int32_t value, int index) override;      // false
    // Reads "%2d%2d%2d%1c%2d%2d" from exactly 11 bytes (count is not looked at): the time, the
    // sign character as it stands, the offset's hours and minutes. False, nothing changed, when
    // data is null, length is not 11, fewer than six fields are read or an offset field is
    // negative; otherwise the result is whether the time is valid (it becomes invalid when not).
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    // Writes the 11 bytes "HHMMSS+HHMM" ("140300+0100"), no terminating zero. False, nothing
    // written, when buffer is null or length is below 11, when the time is invalid or null, when
    // the sign is neither '+' nor '-', or when the offset does not fit two digits of hours.
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // The time alone in the user's locale, " + " for sign '+' and " - " otherwise, then the
    // offset as "HH:MM" ("14:03:00 + 01:00"); true.
    bool ToText(CStringA& out, int maxItems) const override;
    // Reads what ToText writes: a time alone in the user's locale, optionally followed by the
    // sign ('+' or '-', blanks allowed around it) and "HH:MM" of the offset (minutes 00 to 59).
    // Without an offset the sign becomes '+' and the offset zero. On success time, sign and
    // offset are set; on failure the time becomes invalid and sign and offset are kept.
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override; // ToText(out, 0)

private:
    COleDateTime m_time;
    int m_sign;
    COleDateTimeSpan m_offset;
};

} // namespace KIVLib
