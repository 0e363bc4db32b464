// The value of the Exif GPS coordinates: degrees, minutes and seconds as three unsigned
// rationals, with a readable text and setters for the three ways of writing a coordinate.
#pragma once

#include <cstdint>

#include "kivlib/values/KivRational.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CAtlArray.h"

namespace KIVLib {

// KivTypeURational; item 0 the degrees, 1 the minutes, 2 the seconds. Valid with exactly three
// items. The hemisphere lives in the reference tags, not here. Byte orders are Exiv2's.
class CKivVarExifGpsCoord : public CKivVar
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarExifGpsCoord)

    CKivVarExifGpsCoord(); // no items
    CKivVarExifGpsCoord(const CKivVarExifGpsCoord& other);
    // Three copies of value.
    explicit CKivVarExifGpsCoord(const CKivURational& value);
    CKivVarExifGpsCoord& operator=(const CKivVarExifGpsCoord&) = delete;
    ~CKivVarExifGpsCoord() override;

    // A copy of item index (0 degrees, 1 minutes, 2 seconds); 0/1 when index is not below
    // GetCount.
    CKivURational GetAt(int index) const;
    // d + (m + s/60)/60, an item with numerator 0 counting as 0. Missing items count as 0.
    double ToDecimalDegrees() const;
    // Replaces item index; false when index is not within the count.
    bool SetAt(const CKivURational& value, int index);

    // The setters make exactly three items and answer true, or answer false and change nothing
    // when a limit is broken (inclusive limits: 180 degrees, 60 minutes or seconds) or a number
    // is NaN or infinite.
    // d/1, m/1, seconds with three decimals (denominator 1000).
    bool SetDegMinSec(unsigned degrees, unsigned minutes, double seconds);
    // d/1, minutes with three decimals (denominator 1000), 0/1.
    bool SetDegDecimalMinutes(unsigned degrees, double minutes);
    // 0 to 180: the whole degrees and the rest as decimal minutes.
    bool SetDecimalDegrees(double degrees);
    void CopyFrom(const CKivVarExifGpsCoord& other);

    bool IsValid() const override; // three items
    CKivPtr<CKivVar> Clone() const override;
    void CopyTo(CKivPtr<CKivVar>& target) const override;
    int GetCount() const override;
    int GetSize() const override; // GetCount() x 8
    // 1 when other is not a CKivVarExifGpsCoord; 0 when either value is not valid or the
    // decimal degrees do not compare (a zero denominator); otherwise the sign of this value's
    // decimal degrees minus the other's.
    int Compare(const CKivVar* other) const override;
    using CKivVar::GetLong;
    bool GetLong(int32_t* out, int index) const override; // false
    bool SetLong(int32_t value, int index) override;      // false
    // count rationals, numerator then denominator, each reduced. False, nothing changed, when
    // data is null, count is negative or length is below count x 8; true for any other count,
    // 0 included.
    bool ReadRaw(const uint8_t* data, int length, int count, int byteOrder) override;
    bool WriteRaw(uint8_t* buffer, int length, int byteOrder) const override;
    // False, out unchanged, when the value is not valid or an item has a zero denominator.
    // Whole degrees, seconds 0 and minutes in thousandths: decimal minutes, "41° 24.203000'".
    // Whole degrees and minutes: "41° 24' 12.200000\"". Otherwise the same point in whole
    // degrees, whole minutes and decimal seconds ("41° 54' 30.000000\"" for 83/2, 49/2, 0/1).
    // The degree sign is "°" in UTF-8; maxItems is ignored.
    bool ToText(CStringA& out, int maxItems) const override;
    // One, two or three numbers separated by blanks, degree signs (UTF-8, or the single byte 0xB0
    // of older texts), "'" or '"': decimal degrees;
    // degrees and decimal minutes; degrees, minutes and seconds (the fractions of whole fields
    // dropped). A fourth token is not looked at. False, nothing changed, when there is no token,
    // when one of the first three does not read as a whole number (NaN, infinity, "41,5"), when
    // degrees or minutes are negative, or when the setter refuses. maxItems is ignored.
    bool FromText(const CStringA& text, int maxItems) override;
    bool ToShortText(CStringA& out) const override; // ToText(out, 16)

private:
    CAtlArray<CKivURational> m_items;
};

} // namespace KIVLib
