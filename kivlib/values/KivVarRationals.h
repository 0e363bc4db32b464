// The rational-array values: the RATIONAL and SRATIONAL field types of TIFF and Exif.
#pragma once

#include <cstdint>
#include <string_view>

#include "kivlib/values/KivRational.h"
#include "kivlib/values/KivVarArray.h"

namespace KIVLib {

// Divides numerator and denominator by the greatest common divisor of their magnitudes, each
// keeping its own sign ("6/-10" gives 3/-5, "0/-5" gives 0/-1); a zero denominator leaves the
// rational as it is.
void ReduceSRational(CKivRational& r);

// ---- Item codecs: numerator then denominator, 4 bytes each in the byte order. The text is the
// reduced fraction, "<infinite>" for a zero denominator; it is read back from one token
// "numerator/denominator", or "<infinite>", which reads as 0/0, and nothing else.

struct CKivURationalCodec
{
    using Item = CKivURational;
    static constexpr int kWidth = 8;
    static Item Read(const uint8_t* p, int byteOrder);
    static void Write(uint8_t* p, const Item& item, int byteOrder);
    static void Append(CStringA& text, const Item& item); // "%u/%u"
    static bool Scan(std::string_view token, Item& item); // both parts 0 to 4294967295
    static float ToFloat(const Item& item);
};

struct CKivSRationalCodec
{
    using Item = CKivRational;
    static constexpr int kWidth = 8;
    static Item Read(const uint8_t* p, int byteOrder);
    static void Write(uint8_t* p, const Item& item, int byteOrder);
    static void Append(CStringA& text, const Item& item); // "%i/%i"
    static bool Scan(std::string_view token, Item& item); // both parts as "%i" reads them
    static float ToFloat(const Item& item);
};

// ---- What the two classes share beyond the array: no integer view, comparison by quotient

template <class Derived, class Codec, KivTypeCode Code>
class CKivVarRationalArray : public CKivVarArray<Derived, Codec, Code>
{
public:
    // 1 unless other is exactly of this class and both hold an item 0; else the sign of the
    // difference of the two items 0 as single-precision quotients (1 when it is not a number,
    // as for two infinite items).
    int Compare(const CKivVar* other) const override
    {
        if (other == nullptr || !other->IsExactClass(KIV_RUNTIME_CLASS(Derived)) || this->m_items.IsEmpty())
            return 1;
        const Derived& theirs = static_cast<const Derived&>(*other);
        if (theirs.GetCount() == 0)
            return 1;
        const float difference = Codec::ToFloat(this->m_items[0]) - Codec::ToFloat(theirs.GetAt(0));
        if (difference == 0.0f)
            return 0;
        return difference < 0.0f ? -1 : 1;
    }

    using CKivVar::GetLong;
    // Rationals have no integer view: always false, nothing touched.
    bool GetLong(int32_t* /*out*/, int /*index*/) const override { return false; }
    bool SetLong(int32_t /*value*/, int /*index*/) override { return false; }

protected:
    CKivVarRationalArray() = default;
    CKivVarRationalArray(const CKivVarRationalArray&) = default;
};

// Unsigned rationals (KivTypeURational).
class CKivVarRational : public CKivVarRationalArray<CKivVarRational, CKivURationalCodec, KivTypeURational>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarRational)

    CKivVarRational() = default;
    CKivVarRational(const CKivVarRational& other) = default;
    // count copies of fill; empty when count is 0 or below.
    CKivVarRational(int count, CKivURational fill) { Fill(count, fill); }
    ~CKivVarRational() override;
};

// Signed rationals (KivTypeSRational).
class CKivVarSRational : public CKivVarRationalArray<CKivVarSRational, CKivSRationalCodec, KivTypeSRational>
{
    KIV_DECLARE_RUNTIME_CLASS(CKivVarSRational)

    CKivVarSRational() = default;
    CKivVarSRational(const CKivVarSRational& other) = default;
    CKivVarSRational(int count, CKivRational fill) { Fill(count, fill); }
    ~CKivVarSRational() override;
};

} // namespace KIVLib
