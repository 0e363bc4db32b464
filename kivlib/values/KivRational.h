// Fractions of two 32-bit numbers, numerator first: the items of the rational values.
#pragma once

#include <cstdint>

namespace KIVLib {

// Unsigned; 0/1 by default. A zero denominator is allowed (it reads as infinity).
struct CKivURational
{
    constexpr CKivURational() = default;
    constexpr CKivURational(uint32_t num, uint32_t den) : numerator(num), denominator(den) {}

    // 0 when the numerator is 0, else numerator / denominator in double precision.
    double ToDouble() const
    {
        return numerator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    float ToFloat() const { return static_cast<float>(ToDouble()); }

    uint32_t numerator = 0;
    uint32_t denominator = 1;
};

// Signed; 0/1 by default. A zero denominator is allowed.
struct CKivRational
{
    constexpr CKivRational() = default;
    constexpr CKivRational(int32_t num, int32_t den) : numerator(num), denominator(den) {}

    // 0 when the numerator is 0, else numerator / denominator in double precision.
    double ToDouble() const
    {
        return numerator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    float ToFloat() const { return static_cast<float>(ToDouble()); }

    int32_t numerator = 0;
    int32_t denominator = 1;
};

} // namespace KIVLib
