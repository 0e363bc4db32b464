#include "kivlib/values/KivVarGpsCoord.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "kivlib/values/Conversions.h"
#include "kivlib/values/NumberText.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVarExifGpsCoord, CKivVar)

namespace {

constexpr int kItemSize = 8;   // numerator and denominator, 32 bits each
constexpr int kCoordItems = 3; // degrees, minutes, seconds
constexpr unsigned kMaxDegrees = 180;
constexpr unsigned kMaxMinutes = 60;
constexpr double kMaxSeconds = 60.0;
constexpr int kDecimals = 3; // the setters' denominator 1000

// The degree sign of the texts, in UTF-8 (the formats below spell it out).
constexpr std::string_view kDegreeSign("\xC2\xB0");

// The length of the delimiter at text[i], 0 when none is there: blank, the apostrophe, the double
// quote and the degree sign, in UTF-8 or as the single byte 0xB0 of Windows-1252 that older texts
// hold.
size_t DelimiterAt(std::string_view text, size_t i)
{
    if (text.compare(i, kDegreeSign.size(), kDegreeSign) == 0)
        return kDegreeSign.size();
    const char c = text[i];
    return c == ' ' || c == '\'' || c == '"' || c == '\xB0' ? 1 : 0;
}

// True when the rational is a whole number: 0, or a numerator that its denominator divides.
bool IsWhole(const CKivURational& r)
{
    // The numerator test comes first so that 0/0 counts as zero and the remainder is never taken
    // by a zero denominator.
    return r.numerator == 0 || (r.denominator != 0 && r.numerator % r.denominator == 0);
}

// True when the rational is a multiple of 1/1000, which the decimal-minutes text and its reader
// keep exactly.
bool HasThreeDecimals(const CKivURational& r)
{
    return r.numerator == 0 || (r.denominator != 0 && (uint64_t{r.numerator} * 1000) % r.denominator == 0);
}

// The whole number of a rational for which IsWhole holds.
unsigned WholeOf(const CKivURational& r)
{
    return r.numerator == 0 ? 0 : r.numerator / r.denominator;
}

// Splits text at runs of delimiters; false, token untouched, when no token is left.
bool NextToken(std::string_view& rest, std::string_view& token)
{
    size_t first = 0;
    while (first < rest.size()) {
        const size_t n = DelimiterAt(rest, first);
        if (n == 0)
            break;
        first += n;
    }
    if (first == rest.size()) {
        rest = std::string_view();
        return false;
    }
    rest.remove_prefix(first);
    size_t end = 0;
    while (end < rest.size() && DelimiterAt(rest, end) == 0)
        ++end;
    token = rest.substr(0, end);
    rest.remove_prefix(end);
    return true;
}

// x truncated towards zero as degrees or minutes; false for a negative x or one beyond the
// unsigned range (the setter's limits then judge the rest).
bool TruncateField(double x, unsigned& out)
{
    // The negated test also catches NaN. The upper bound is 2 to the power 32: converting a double
    // outside the unsigned range is undefined, so this must come before the cast. 41.9 gives 41.
    if (!(x >= 0.0) || x >= 4294967296.0)
        return false;
    out = static_cast<unsigned>(x);
    return true;
}

} // namespace

CKivVarExifGpsCoord::CKivVarExifGpsCoord() : CKivVar(KivTypeURational) {}

CKivVarExifGpsCoord::CKivVarExifGpsCoord(const CKivVarExifGpsCoord& other) : CKivVarExifGpsCoord()
{
    CopyFrom(other);
}

CKivVarExifGpsCoord::CKivVarExifGpsCoord(const CKivURational& value) : CKivVarExifGpsCoord()
{
    for (int i = 0; i < kCoordItems; ++i)
        m_items.Add(value);
}

CKivVarExifGpsCoord::~CKivVarExifGpsCoord() = default;

CKivURational CKivVarExifGpsCoord::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return CKivURational();
    return m_items[static_cast<size_t>(index)];
}

double CKivVarExifGpsCoord::ToDecimalDegrees() const
{
    const double d = GetAt(0).ToDouble();
    const double m = GetAt(1).ToDouble();
    const double s = GetAt(2).ToDouble();
    // For 41, 24 and 12.2: 12.2/60 is 0.20333, 24.20333/60 is 0.40339, so the result is 41.40339.
    return d + (m + s / 60.0) / 60.0;
}

bool CKivVarExifGpsCoord::SetAt(const CKivURational& value, int index)
{
    // Only existing items can be replaced. A newly made value has none, so a setter, CopyFrom or
    // ReadRaw has to fill it first.
    if (index < 0 || index >= GetCount())
        return false;
    m_items[static_cast<size_t>(index)] = value;
    return true;
}

bool CKivVarExifGpsCoord::SetDegMinSec(unsigned degrees, unsigned minutes, double seconds)
{
    // The comparisons are written so that NaN fails them.
    if (degrees > kMaxDegrees || minutes > kMaxMinutes || !(seconds >= 0.0 && seconds <= kMaxSeconds))
        return false;
    // Brings an empty value, or one read with another count, to three items, which makes it valid.
    m_items.SetCount(kCoordItems);
    m_items[0] = CKivURational(degrees, 1);
    m_items[1] = CKivURational(minutes, 1);
    m_items[2] = DoubleToRational(seconds, kDecimals);
    return true;
}

bool CKivVarExifGpsCoord::SetDegDecimalMinutes(unsigned degrees, double minutes)
{
    if (degrees > kMaxDegrees || !(minutes >= 0.0 && minutes <= kMaxMinutes))
        return false;
    m_items.SetCount(kCoordItems);
    m_items[0] = CKivURational(degrees, 1);
    m_items[1] = DoubleToRational(minutes, kDecimals);
    m_items[2] = CKivURational(0, 1);
    return true;
}

bool CKivVarExifGpsCoord::SetDecimalDegrees(double degrees)
{
    if (!(degrees >= 0.0 && degrees <= kMaxDegrees))
        return false;
    const double whole = std::floor(degrees);
    // 41.5 becomes 41 degrees and 0.5 * 60 = 30 minutes. The remainder is below one degree, so the
    // other setter's limits hold.
    return SetDegDecimalMinutes(static_cast<unsigned>(whole), (degrees - whole) * 60.0);
}

void CKivVarExifGpsCoord::CopyFrom(const CKivVarExifGpsCoord& other)
{
    m_items.Copy(other.m_items);
}

bool CKivVarExifGpsCoord::IsValid() const
{
    return GetCount() == kCoordItems;
}

CKivPtr<CKivVar> CKivVarExifGpsCoord::Clone() const
{
    return CKivPtr<CKivVar>(new CKivVarExifGpsCoord(*this));
}

void CKivVarExifGpsCoord::CopyTo(CKivPtr<CKivVar>& target) const
{
    CopyToExactClass(*this, target);
}

int CKivVarExifGpsCoord::GetCount() const
{
    return static_cast<int>(m_items.GetCount());
}

int CKivVarExifGpsCoord::GetSize() const
{
    return GetCount() * kItemSize;
}

int CKivVarExifGpsCoord::Compare(const CKivVar* other) const
{
    if (other == nullptr || !other->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)))
        return 1;
    const auto* theirs = static_cast<const CKivVarExifGpsCoord*>(other);
    // The type was settled above, so 0 here means "not comparable" as well as "equal"; a caller
    // that needs equality must check IsValid itself.
    if (!IsValid() || !theirs->IsValid())
        return 0;
    // Comparing the combined degrees makes different spellings of one point equal: 41, 49/2, 0 and
    // 41, 24, 30 both give 24.5 minutes.
    const double difference = ToDecimalDegrees() - theirs->ToDecimalDegrees();
    if (difference < 0.0)
        return -1;
    return difference > 0.0 ? 1 : 0; // NaN gives 0
}

bool CKivVarExifGpsCoord::GetLong(int32_t*, int) const
{
    return false;
}

bool CKivVarExifGpsCoord::SetLong(int32_t, int)
{
    return false;
}

bool CKivVarExifGpsCoord::ReadRaw(const uint8_t* data, int length, int count, int byteOrder)
{
    // The product is formed in 64 bits because a large count times 8 would overflow an int and
    // could slip past the length check.
    if (data == nullptr || count < 0 || static_cast<long long>(length) < static_cast<long long>(count) * kItemSize)
        return false;
    CAtlArray<CKivURational> items;
    if (!items.SetCount(static_cast<size_t>(count)))
        return false;
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = data + static_cast<size_t>(i) * kItemSize;
        CKivURational r(ReadUInt32(p, byteOrder), ReadUInt32(p + 4, byteOrder));
        // Raw bytes are not kept as read: 4100/100 is stored, and later written, as 41/1.
        ReduceRational(r);
        items[static_cast<size_t>(i)] = r;
    }
    // The items are built aside and moved in last, so a failed read leaves the old value.
    m_items = std::move(items);
    return true;
}

bool CKivVarExifGpsCoord::WriteRaw(uint8_t* buffer, int length, int byteOrder) const
{
    if (buffer == nullptr || length < GetSize())
        return false;
    // Writes as many items as there are, valid or not; two items give 16 bytes.
    for (size_t i = 0; i < m_items.GetCount(); ++i) {
        uint8_t* p = buffer + i * kItemSize;
        WriteUInt32(p, m_items[i].numerator, byteOrder);
        WriteUInt32(p + 4, m_items[i].denominator, byteOrder);
    }
    return true;
}

bool CKivVarExifGpsCoord::ToText(CStringA& out, int) const
{
    if (!IsValid())
        return false;
    const CKivURational& d = m_items[0];
    const CKivURational& m = m_items[1];
    const CKivURational& s = m_items[2];
    for (const CKivURational* r : {&d, &m, &s}) {
        if (r->numerator != 0 && r->denominator == 0)
            return false;
    }

    if (IsWhole(d) && s.numerator == 0 && HasThreeDecimals(m)) {
        out.Format("%u\xC2\xB0 %lf'", WholeOf(d), m.ToDouble());
    } else if (IsWhole(d) && IsWhole(m)) {
        out.Format("%u\xC2\xB0 %u' %lf\"", WholeOf(d), WholeOf(m), s.ToDouble());
    } else {
        // A fraction that the forms above would lose: the same point in whole degrees, whole
        // minutes and decimal seconds, which the text reader keeps to a thousandth of a second.
        double degrees = std::floor(d.ToDouble());
        double rest = (d.ToDouble() - degrees) * 3600.0 + m.ToDouble() * 60.0 + s.ToDouble();
        const double carry = std::floor(rest / 3600.0);
        degrees += carry;
        rest -= carry * 3600.0;
        const double minutes = std::floor(rest / 60.0);
        const double seconds = std::fmax(rest - minutes * 60.0, 0.0);
        out.Format("%.0f\xC2\xB0 %.0f' %lf\"", degrees, minutes, seconds);
    }
    return true;
}

bool CKivVarExifGpsCoord::FromText(const CStringA& text, int)
{
    std::string_view rest(text.GetString(), static_cast<size_t>(text.GetLength()));
    double numbers[kCoordItems] = {};
    int n = 0;
    std::string_view token;
    while (n < kCoordItems && NextToken(rest, token)) {
        // Numbers are gathered in a local array, so a bad token ends the call before any setter
        // has touched the value.
        if (!ScanDouble(token, numbers[n]))
            return false;
        ++n;
    }

    unsigned degrees = 0;
    unsigned minutes = 0;
    // "41.5" goes in as decimal degrees, "41 24.203" as decimal minutes, "41 24 12.2" as all three
    // fields. The setters apply the limits.
    switch (n) {
    case 1:
        return SetDecimalDegrees(numbers[0]);
    case 2:
        return TruncateField(numbers[0], degrees) && SetDegDecimalMinutes(degrees, numbers[1]);
    case 3:
        return TruncateField(numbers[0], degrees) && TruncateField(numbers[1], minutes) &&
               SetDegMinSec(degrees, minutes, numbers[2]);
    default:
        return false;
    }
}

bool CKivVarExifGpsCoord::ToShortText(CStringA& out) const
{
    // ToText ignores the 16, so the short text equals the full one.
    return ToText(out, 16);
}

} // namespace KIVLib
