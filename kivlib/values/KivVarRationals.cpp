#include "kivlib/values/KivVarRationals.h"

#include "kivlib/values/Conversions.h"

namespace KIVLib {

namespace {

uint32_t Magnitude(int32_t v)
{
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// What AppendFraction writes for every zero denominator.
constexpr std::string_view kInfinite = "<infinite>";

// Splits "a/b" at its first "/" and scans both parts whole with scan; false when there is no
// "/" or either part does not scan ("5", "5/", "3/4/5"). "<infinite>" reads as 0/0: the text
// shows every zero denominator so, and 0/0 is the common one, kept exactly.
template <typename Part, typename Scan>
bool ScanFraction(std::string_view token, Part& numerator, Part& denominator, Scan scan)
{
    if (token == kInfinite) {
        numerator = Part{};
        denominator = Part{};
        return true;
    }
    const size_t slash = token.find('/');
    if (slash == std::string_view::npos)
        return false;
    Part n{};
    Part d{};
    if (!scan(token.substr(0, slash), n) || !scan(token.substr(slash + 1), d))
        return false;
    numerator = n;
    denominator = d;
    return true;
}

// The item reduced by reduce and written with format ("%u/%u"), or "<infinite>" for a zero
// denominator.
template <typename Fraction>
void AppendFraction(CStringA& text, Fraction item, void (*reduce)(Fraction&), const char* format)
{
    if (item.denominator == 0) {
        text.Append(kInfinite.data(), static_cast<int>(kInfinite.size()));
        return;
    }
    reduce(item);
    text.AppendFormat(format, item.numerator, item.denominator);
}

} // namespace

void ReduceSRational(CKivRational& r)
{
    if (r.denominator == 0)
        return;
    // g can be 2^31 (both parts -2147483648), so the division is done in 64 bits.
    const int64_t g = GreatestCommonDivisor(Magnitude(r.numerator), Magnitude(r.denominator));
    r.numerator = static_cast<int32_t>(r.numerator / g);
    r.denominator = static_cast<int32_t>(r.denominator / g);
}

// ---- CKivURationalCodec

CKivURational CKivURationalCodec::Read(const uint8_t* p, int byteOrder)
{
    return {ReadUInt32(p, byteOrder), ReadUInt32(p + 4, byteOrder)};
}

void CKivURationalCodec::Write(uint8_t* p, const Item& item, int byteOrder)
{
    WriteUInt32(p, item.numerator, byteOrder);
    WriteUInt32(p + 4, item.denominator, byteOrder);
}

void CKivURationalCodec::Append(CStringA& text, const Item& item)
{
    AppendFraction(text, item, ReduceRational, "%u/%u");
}

bool CKivURationalCodec::Scan(std::string_view token, Item& item)
{
    return ScanFraction(token, item.numerator, item.denominator,
                        [](std::string_view part, uint32_t& out) { return ScanUnsigned32(part, out); });
}

float CKivURationalCodec::ToFloat(const Item& item)
{
    return item.ToFloat();
}

// ---- CKivSRationalCodec

CKivRational CKivSRationalCodec::Read(const uint8_t* p, int byteOrder)
{
    return {static_cast<int32_t>(ReadUInt32(p, byteOrder)), static_cast<int32_t>(ReadUInt32(p + 4, byteOrder))};
}

void CKivSRationalCodec::Write(uint8_t* p, const Item& item, int byteOrder)
{
    WriteUInt32(p, static_cast<uint32_t>(item.numerator), byteOrder);
    WriteUInt32(p + 4, static_cast<uint32_t>(item.denominator), byteOrder);
}

void CKivSRationalCodec::Append(CStringA& text, const Item& item)
{
    AppendFraction(text, item, ReduceSRational, "%i/%i");
}

bool CKivSRationalCodec::Scan(std::string_view token, Item& item)
{
    return ScanFraction(token, item.numerator, item.denominator,
                        [](std::string_view part, int32_t& out) { return ScanInteger32(part, out); });
}

float CKivSRationalCodec::ToFloat(const Item& item)
{
    return SRationalToFloat(item);
}

// ---- The classes

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarRational, CKivVar)
KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarSRational, CKivVar)

CKivVarRational::~CKivVarRational() = default;
CKivVarSRational::~CKivVarSRational() = default;

} // namespace KIVLib
