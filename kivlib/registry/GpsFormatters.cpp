// The GPS formatters and parsers: version id, altitude and time stamp.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "kivlib/registry/FormatterSupport.h"
#include "kivlib/registry/ValueFormatters.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/NumberText.h"

namespace KIVLib {
namespace {

constexpr int kVersionIdBytes = 4;
constexpr int kTimeStampItems = 3;

// The view points into text's own buffer, so it must not outlive text or a change to it.
std::string_view View(const CStringA& text)
{
    return std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One number of the version id: 1 to 3 decimal digits, 0 to 255.
bool ScanVersionNumber(std::string_view token, uint8_t& out)
{
    // The empty piece between the dots of "2..0.0" is refused here. The limit of three characters
    // also refuses "0002".
    if (token.empty() || token.size() > 3)
        return false;
    // Checking each character first keeps out signs and inner blanks, so "2. 3.0.0" fails at its
    // second number.
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
    }
    uint32_t number = 0;
    if (!ScanUnsigned32(token, number) || number > 255)
        return false;
    out = static_cast<uint8_t>(number);
    return true;
}

using AltitudeItems = std::array<CKivURational, 1>;
using TimeStampItems = std::array<CKivURational, kTimeStampItems>;

// The leading number in hundredths.
bool ScanAltitude(std::string_view text, AltitudeItems& items)
{
    double altitude = 0.0;
    return ScanLeadingDouble(text, altitude) && HundredthsOf(altitude, items[0]);
}

// Hours and minutes truncated over 1, seconds in hundredths: the first three numbers between
// colons (empty fields skipped; what follows the third is ignored).
bool ScanTimeStamp(std::string_view rest, TimeStampItems& items)
{
    double numbers[kTimeStampItems] = {};
    for (double& number : numbers) {
        while (!rest.empty() && rest.front() == ':')
            rest.remove_prefix(1);
        if (rest.empty())
            return false;
        const size_t end = rest.find(':');
        if (!ScanLeadingDouble(rest.substr(0, end), number))
            return false;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return WholeOf(numbers[0], items[0]) && WholeOf(numbers[1], items[1]) && HundredthsOf(numbers[2], items[2]);
}

// Whether the items, formatted as the tag shows them, scan back to the same items. The texts
// round (single precision, seconds to a tenth) and carry (61 minutes show as an hour and one):
// a parser refuses what its own text would not give back, so that a value exported and imported
// again arrives as it left.
template <size_t N>
bool ShowsItself(int (*format)(CKivPtr<CKivVar>, CStringA*), const std::array<CKivURational, N>& items,
                 bool (*scan)(std::string_view, std::array<CKivURational, N>&))
{
    CKivPtr<CKivVar> value = new CKivVarRational();
    auto* rational = static_cast<CKivVarRational*>(value.Get());
    rational->Fill(static_cast<int>(N), CKivURational());
    for (size_t i = 0; i < N; ++i)
        rational->SetAt(items[i], static_cast<int>(i));
    CStringA shown;
    std::array<CKivURational, N> back;
    if (format(value, &shown) == 0 || !scan(View(shown), back))
        return false;
    for (size_t i = 0; i < N; ++i) {
        if (back[i].numerator != items[i].numerator || back[i].denominator != items[i].denominator)
            return false;
    }
    return true;
}

} // namespace

int FormatGpsVersionId(CKivPtr<CKivVar> value, CStringA* out)
{
    const CKivVarByte* bytes = ExactValue<CKivVarByte>(value);
    if (bytes == nullptr || out == nullptr || bytes->GetCount() != kVersionIdBytes)
        return 0;
    const uint8_t* data = bytes->GetData();
    out->Format("%u.%u.%u.%u", data[0], data[1], data[2], data[3]);
    return 1;
}

int ParseGpsVersionId(CKivPtr<CKivVar>& value, const CStringA& text)
{
    CKivVarByte* bytes = ExactValue<CKivVarByte>(value);
    if (bytes == nullptr)
        return 0;
    // Blanks are trimmed only around the whole text, not around each number.
    std::string_view rest = View(text);
    while (!rest.empty() && IsSpace(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.back()))
        rest.remove_suffix(1);

    // The numbers are gathered here first, so a text refused halfway leaves value as it was.
    uint8_t numbers[kVersionIdBytes] = {};
    for (int i = 0; i < kVersionIdBytes; ++i) {
        // "1.2.3" fails at the third number, which has no dot after it, and "1.2.3.4.5" at the
        // fourth, which still has one.
        const size_t dot = rest.find('.');
        const bool last = i + 1 == kVersionIdBytes;
        // The last number ends the text; each other one ends at a dot.
        if (last != (dot == std::string_view::npos))
            return 0;
        // For the last number dot is npos, so substr takes all that remains.
        if (!ScanVersionNumber(rest.substr(0, dot), numbers[i]))
            return 0;
        if (!last)
            rest.remove_prefix(dot + 1);
    }
    bytes->SetData(numbers, kVersionIdBytes);
    return 1;
}

// Only the first item is printed, and further ones are ignored: 12345/100 gives "123.45 m".
int FormatGpsAltitude(CKivPtr<CKivVar> value, CStringA* out)
{
    const CKivVarRational* rational = ExactValue<CKivVarRational>(value);
    if (rational == nullptr || out == nullptr || rational->GetCount() < 1)
        return 0;
    out->Format("%.2f m", rational->GetAt(0).ToFloat());
    return 1;
}

int ParseGpsAltitude(CKivPtr<CKivVar>& value, const CStringA& text)
{
    CKivVarRational* rational = ExactValue<CKivVarRational>(value);
    AltitudeItems items;
    if (rational == nullptr || !ScanAltitude(View(text), items) || !ShowsItself(FormatGpsAltitude, items, ScanAltitude))
        return 0;
    rational->Fill(1, items[0]);
    return 1;
}

// The three items are summed to seconds and split again, so excess minutes carry over: 1/1, 90/1,
// 0/1 make 9000 s, printed as "02:30:00".
int FormatGpsTimeStamp(CKivPtr<CKivVar> value, CStringA* out)
{
    const CKivVarRational* rational = ExactValue<CKivVarRational>(value);
    if (rational == nullptr || out == nullptr || rational->GetCount() != kTimeStampItems)
        return 0;
    const double hours = rational->GetAt(0).ToFloat();
    const double minutes = rational->GetAt(1).ToFloat();
    const double seconds = rational->GetAt(2).ToFloat();
    const float total = static_cast<float>(hours * 3600.0 + minutes * 60.0 + seconds);
    // An item with a zero denominator makes the time infinite; the hours are printed as an int.
    if (!std::isfinite(total))
        return 0;
    const double t = total;
    const double h = std::trunc(t / 3600.0);
    // Converting a double beyond the int range is undefined behaviour, so such hours are refused
    // before the cast below.
    if (h > 2147483647.0)
        return 0;
    // t has at most 24 significant bits and h * 3600 is whole and below 2^53, so the remainders
    // are exact: m is 0 to 59 and s below 60.
    const double m = std::trunc((t - h * 3600.0) / 60.0);
    const double s = t - h * 3600.0 - m * 60.0;
    CStringA secondsText;
    // Whole seconds print without decimals, others with one, padded to four characters: 37230.5 s
    // ends in "30.5", 5.5 s in "05.5".
    secondsText.Format(t == std::floor(t) ? "%02.0f" : "%04.1f", s);
    out->Format("%02i:%02i:", static_cast<int>(h), static_cast<int>(m));
    *out += secondsText;
    return 1;
}

int ParseGpsTimeStamp(CKivPtr<CKivVar>& value, const CStringA& text)
{
    CKivVarRational* rational = ExactValue<CKivVarRational>(value);
    TimeStampItems items;
    if (rational == nullptr || !ScanTimeStamp(View(text), items) ||
        !ShowsItself(FormatGpsTimeStamp, items, ScanTimeStamp))
        return 0;
    rational->Fill(kTimeStampItems, CKivURational(0, 1));
    for (int i = 0; i < kTimeStampItems; ++i)
        rational->SetAt(items[static_cast<size_t>(i)], i);
    return 1;
}

} // namespace KIVLib
