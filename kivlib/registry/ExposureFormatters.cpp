// The exposure formatters: times, f-numbers, APEX values, bias and focal length.
#include <cmath>

#include "kivlib/registry/FormatterSupport.h"
#include "kivlib/registry/ValueFormatters.h"
#include "kivlib/values/Conversions.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

const double kLn2 = std::log(2.0);

// Item 0 of an exactly CKivVarRational value; false when it is of another class or empty.
bool FirstUnsigned(const CKivPtr<CKivVar>& value, CKivURational& item)
{
    const CKivVarRational* rational = ExactValue<CKivVarRational>(value);
    if (rational == nullptr || rational->GetCount() < 1)
        return false;
    item = rational->GetAt(0);
    return true;
}

bool FirstSigned(const CKivPtr<CKivVar>& value, CKivRational& item)
{
    const CKivVarSRational* rational = ExactValue<CKivVarSRational>(value);
    if (rational == nullptr || rational->GetCount() < 1)
        return false;
    item = rational->GetAt(0);
    return true;
}

} // namespace

int FormatExposureTime(CKivPtr<CKivVar> value, CStringA* out)
{
    CKivURational item;
    if (out == nullptr || !FirstUnsigned(value, item))
        return 0;
    const float t = item.ToFloat();
    if (t > 0.0f && t < 0.25001f) {
        // t is at least 1/4294967295, so the reciprocal is at most about 2^32: it needs more
        // than an int, but fits a long long.
        const float reciprocal = 1.0f / t + 0.5f;
        out->Format("1/%lld sec", static_cast<long long>(reciprocal));
    } else {
        out->Format("%.2f sec", t);
    }
    return 1;
}

int FormatFNumber(CKivPtr<CKivVar> value, CStringA* out)
{
    CKivURational item;
    if (out == nullptr || !FirstUnsigned(value, item))
        return 0;
    out->Format("f/%.1f", item.ToFloat());
    return 1;
}

int FormatShutterSpeedApex(CKivPtr<CKivVar> value, CStringA* out)
{
    CKivRational item;
    if (out == nullptr || !FirstSigned(value, item))
        return 0;
    const double t = std::exp(SRationalToDouble(item) * kLn2);
    if (t > 1.0)
        out->Format("1/%.0f s", t);
    else
        out->Format("%.1f s", 1.0 / t);
    return 1;
}

int FormatApertureApex(CKivPtr<CKivVar> value, CStringA* out)
{
    CKivURational item;
    if (out == nullptr || !FirstUnsigned(value, item))
        return 0;
    out->Format("f/%.1f", std::exp(item.ToDouble() * kLn2 * 0.5));
    return 1;
}

int FormatExposureBias(CKivPtr<CKivVar> value, CStringA* out)
{
    CKivRational item;
    if (out == nullptr || !FirstSigned(value, item))
        return 0;
    out->Format("%.01f EV", SRationalToDouble(item));
    return 1;
}

int FormatFocalLength(CKivPtr<CKivVar> value, CStringA* out)
{
    CKivURational item;
    if (out == nullptr || !FirstUnsigned(value, item))
        return 0;
    out->Format("%.2f mm", item.ToDouble());
    return 1;
}

} // namespace KIVLib
