#include "kivlib/registry/SRationalHelpers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {

CKivRational SRationalFromFloat(float x)
{
    constexpr float kEpsilon = 0.000001f;
    constexpr float kLimit = 2147483648.0f; // 2^31, the end of the 32-bit range
    constexpr int kMaxDigits = 9;           // 10^9, the largest power of ten a denominator holds

    if (!std::isfinite(x))
        return CKivRational(0, 1);
    if (x >= kLimit)
        return CKivRational(std::numeric_limits<int32_t>::max(), 1);
    if (x < -kLimit)
        return CKivRational(std::numeric_limits<int32_t>::min(), 1);

    // A float of 2^24 or more is whole, so a stops growing before it reaches 10 x 2^24, well
    // within 32 bits; only the denominator needs a bound.
    float d = 1.0f;
    float a = x;
    for (int digits = 0; digits < kMaxDigits; ++digits) {
        float whole = 0.0f;
        if (std::modf(std::fabs(a), &whole) < kEpsilon)
            break;
        d *= 10.0f;
        a = x * d;
    }
    CKivRational r(static_cast<int32_t>(a), static_cast<int32_t>(d));
    ReduceSRational(r);
    return r;
}

} // namespace KIVLib
