// The formatters and parsers that replace the text operations of a few Exif tags, and the
// signed rationals made from floats.
#include "kivlib/registry/ValueFormatters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "kivlib/registry/SRationalHelpers.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

// Subclasses of the four classes that the formatters take: none of them is accepted.
class RationalSubclass : public CKivVarRational
{
    KIV_DECLARE_RUNTIME_CLASS(RationalSubclass)
};
class SRationalSubclass : public CKivVarSRational
{
    KIV_DECLARE_RUNTIME_CLASS(SRationalSubclass)
};
class UndefinedSubclass : public CKivVarUndefined
{
    KIV_DECLARE_RUNTIME_CLASS(UndefinedSubclass)
};
class ByteSubclass : public CKivVarByte
{
    KIV_DECLARE_RUNTIME_CLASS(ByteSubclass)
};

// Each declaration inside a class is matched here by an implementation that names the direct base.
// That link lets IsKindOf in Stored treat a RationalSubclass as a CKivVarRational, while the
// formatters and parsers must still refuse it.
KIV_IMPLEMENT_RUNTIME_CLASS(RationalSubclass, CKivVarRational)
KIV_IMPLEMENT_RUNTIME_CLASS(SRationalSubclass, CKivVarSRational)
KIV_IMPLEMENT_RUNTIME_CLASS(UndefinedSubclass, CKivVarUndefined)
KIV_IMPLEMENT_RUNTIME_CLASS(ByteSubclass, CKivVarByte)

template <class V, class Item>
CKivPtr<CKivVar> Make(std::initializer_list<Item> items)
{
    // The value is sized with blank items first, because SetAt then overwrites them by index. Item
    // is deduced from the list, so all elements need one type; that is why byte lists passed
    // straight to Make spell out uint8_t{...}.
    CKivPtr<V> value(new V);
    value->Fill(static_cast<int>(items.size()), Item{});
    int i = 0;
    for (const Item& item : items)
        value->SetAt(item, i++);
    return value;
}

// In a call such as U({{1, 60}, {5, 1}}) the outer braces are the list and each inner pair is one
// item, numerator first. U makes unsigned rationals and S signed ones, so negative numerators
// belong in S.
CKivPtr<CKivVar> U(std::initializer_list<CKivURational> items)
{
    return Make<CKivVarRational>(items);
}
CKivPtr<CKivVar> S(std::initializer_list<CKivRational> items)
{
    return Make<CKivVarSRational>(items);
}
CKivPtr<CKivVar> Undefined(std::initializer_list<uint8_t> bytes)
{
    return Make<CKivVarUndefined>(bytes);
}
CKivPtr<CKivVar> Bytes(std::initializer_list<uint8_t> bytes)
{
    return Make<CKivVarByte>(bytes);
}

// A marker that no expected text equals. It lets Formatted tell a refusal that left the output
// alone from one that wrote to it first.
const char kUntouched[] = "<untouched>";

// The formatter's text, or "<refused>" when it answers 0; a refusing formatter must leave the
// output as it was.
std::string Formatted(TagValueTextFn format, const CKivPtr<CKivVar>& value)
{
    CStringA out(kUntouched);
    // The second refusal text equals no expected value in the tables, so a formatter that clears
    // or half fills the output before answering 0 fails its row.
    if (format(value, &out) == 0)
        return out == kUntouched ? "<refused>" : "<refused, output changed>";
    return out.GetString();
}

// The stored items of the value: "n/d n/d" for rationals, decimal numbers for bytes.
std::string Stored(const CKivPtr<CKivVar>& value)
{
    std::string text;
    // The blank goes in front of every item but the first, so an empty value gives an empty
    // string.
    auto join = [&text](const std::string& item) { text += (text.empty() ? "" : " ") + item; };
    // Generic because the two rational classes below are handled as separate types; it needs just
    // GetCount and GetAt from them. Fractions are written as stored, unreduced, so 550/100 stays
    // distinct from 11/2.
    auto joinRationals = [&join](const auto& r) {
        for (int i = 0; i < r.GetCount(); ++i)
            join(std::to_string(r.GetAt(i).numerator) + "/" + std::to_string(r.GetAt(i).denominator));
    };
    // IsKindOf also accepts derived classes, so a RationalSubclass is printed as fractions too.
    // ParsersTakeExactlyTheirClass relies on this when it compares a refused value before and
    // after.
    if (value->IsKindOf(KIV_RUNTIME_CLASS(CKivVarRational))) {
        joinRationals(static_cast<const CKivVarRational&>(*value));
    } else if (value->IsKindOf(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord))) {
        joinRationals(static_cast<const CKivVarExifGpsCoord&>(*value));
    } else {
        // Bytes and undefined bytes end up here. Signed rationals have no branch of their own and
        // would also come this way, so a test that wants their fractions needs another branch
        // first.
        for (int i = 0; i < value->GetCount(); ++i) {
            int32_t item = 0;
            value->GetLong(&item, i);
            join(std::to_string(item));
        }
    }
    return text;
}

// ---- Formatters

struct FormatCase
{
    const char* name;
    TagValueTextFn format;
    CKivPtr<CKivVar> value;
    // Compared with the result of Formatted, so a row that expects a refusal says "<refused>"
    // here.
    const char* expected;
};

void ExpectFormats(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        // The trace puts the row's name into a failure message. The check below is an EXPECT, so
        // one failing row does not hide the rows after it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Formatted(c.format, c.value), c.expected);
    }
}

TEST(ValueFormattersTest, ExposureTimeIsAFractionOfASecondUpToAQuarter)
{
    // Up to and including 0.25 the text is 1 over the rounded reciprocal: 25/100 gives 1/0.25 = 4,
    // and 2/9 gives 4.5, which rounds up to 5. Anything longer is shown with two decimals, so 1/3
    // becomes 0.33. Zero has no reciprocal and takes the decimal form as well.
    ExpectFormats({
        {"1/250", FormatExposureTime, U({{1, 250}}), "1/250 sec"},
        {"1/4", FormatExposureTime, U({{1, 4}}), "1/4 sec"},
        {"25/100", FormatExposureTime, U({{25, 100}}), "1/4 sec"},
        {"1/3000", FormatExposureTime, U({{1, 3000}}), "1/3000 sec"},
        {"2/9 rounds", FormatExposureTime, U({{2, 9}}), "1/5 sec"},
        {"1/3", FormatExposureTime, U({{1, 3}}), "0.33 sec"},
        {"3/10", FormatExposureTime, U({{3, 10}}), "0.30 sec"},
        {"2/1", FormatExposureTime, U({{2, 1}}), "2.00 sec"},
        {"zero numerator", FormatExposureTime, U({{0, 1}}), "0.00 sec"},
        {"only item 0 counts", FormatExposureTime, U({{1, 60}, {5, 1}}), "1/60 sec"},
        // Denominators beyond an int: 2^-31 and the float quotient of 1/4294967295, 2^-32.
        {"1/2147483648", FormatExposureTime, U({{1, 2147483648u}}), "1/2147483648 sec"},
        {"1/4294967295", FormatExposureTime, U({{1, 4294967295u}}), "1/4294967296 sec"},
        {"zero denominator", FormatExposureTime, U({{1, 0}}), "inf sec"},
    });
}

TEST(ValueFormattersTest, ApertureAndFocalLengthTexts)
{
    // The f-number is the plain quotient, 28/10 = 2.8, while the apex aperture is an exponent: the
    // f-number is 2 to the power of half the value. So 5/1 gives 2^2.5 = 5.66, shown as 5.7, and
    // 0/1 gives 1.0.
    ExpectFormats({
        {"f-number 28/10", FormatFNumber, U({{28, 10}}), "f/2.8"},
        {"f-number 0/1", FormatFNumber, U({{0, 1}}), "f/0.0"},
        {"aperture 4/1", FormatApertureApex, U({{4, 1}}), "f/4.0"},
        {"aperture 5/1", FormatApertureApex, U({{5, 1}}), "f/5.7"},
        {"aperture 0/1", FormatApertureApex, U({{0, 1}}), "f/1.0"},
        {"aperture 30/10", FormatApertureApex, U({{30, 10}}), "f/2.8"},
        {"focal length 50/1", FormatFocalLength, U({{50, 1}}), "50.00 mm"},
        {"focal length 185/10", FormatFocalLength, U({{185, 10}}), "18.50 mm"},
    });
}

TEST(ValueFormattersTest, ApexShutterSpeedAndExposureBiasAreSigned)
{
    // The shutter time is 2 to the power of minus the value: 8 gives 1/256 s and -3 gives 8 s.
    // Times below one second are shown as 1 over the rounded reciprocal, so 1/2 gives 0.707 s,
    // whose reciprocal 1.41 rounds to 1 and reads "1/1 s". The sign may sit in either half of the
    // fraction, as 1/-1 shows.
    ExpectFormats({
        {"shutter 8/1", FormatShutterSpeedApex, S({{8, 1}}), "1/256 s"},
        {"shutter 0/1", FormatShutterSpeedApex, S({{0, 1}}), "1.0 s"},
        {"shutter t exactly 1", FormatShutterSpeedApex, S({{0, 7}}), "1.0 s"},
        {"shutter -1/1", FormatShutterSpeedApex, S({{-1, 1}}), "2.0 s"},
        {"shutter 1/-1", FormatShutterSpeedApex, S({{1, -1}}), "2.0 s"},
        {"shutter -3/1", FormatShutterSpeedApex, S({{-3, 1}}), "8.0 s"},
        {"shutter 1/2", FormatShutterSpeedApex, S({{1, 2}}), "1/1 s"},
        {"bias -1/3", FormatExposureBias, S({{-1, 3}}), "-0.3 EV"},
        {"bias 2/3", FormatExposureBias, S({{2, 3}}), "0.7 EV"},
        {"bias -2/3", FormatExposureBias, S({{-2, 3}}), "-0.7 EV"},
        {"bias 1/2", FormatExposureBias, S({{1, 2}}), "0.5 EV"},
        {"bias 0/1", FormatExposureBias, S({{0, 1}}), "0.0 EV"},
    });
}

TEST(ValueFormattersTest, UndefinedBytesAsVersionCharactersAndChannels)
{
    // Version bytes are copied as characters up to the first zero. Channel bytes 1 to 3 give Y, Cb
    // and Cr, 4 to 6 give R, G and B, 0 adds nothing and the other values tested give a question
    // mark. Both formatters accept a value without bytes and answer with an empty text, unlike
    // those that need an item to compute with.
    ExpectFormats({
        {"version 0220", FormatVersionBytes, Undefined({0x30, 0x32, 0x32, 0x30}), "0220"},
        {"version stops at a zero byte", FormatVersionBytes, Undefined({0x30, 0x00, 0x31, 0x32}), "0"},
        {"version of no bytes", FormatVersionBytes, Undefined({}), ""},
        {"channels YCbCr", FormatComponentsConfiguration, Undefined({1, 2, 3, 0}), "YCbCr"},
        {"channels RGB and unknown", FormatComponentsConfiguration, Undefined({4, 5, 6, 9}), "RGB?"},
        {"channel byte 7 and 255", FormatComponentsConfiguration, Undefined({7, 255}), "??"},
        {"no channels", FormatComponentsConfiguration, Undefined({0, 0, 0, 0}), ""},
        {"channels of no bytes", FormatComponentsConfiguration, Undefined({}), ""},
    });
}

TEST(ValueFormattersTest, GpsVersionIdAndAltitude)
{
    // The version needs exactly four bytes, so both three and five are refused. The altitude is
    // the quotient with two decimals.
    ExpectFormats({
        {"version 2.2.0.0", FormatGpsVersionId, Bytes({2, 2, 0, 0}), "2.2.0.0"},
        {"version 255.0.1.254", FormatGpsVersionId, Bytes({255, 0, 1, 254}), "255.0.1.254"},
        {"version of 3 bytes", FormatGpsVersionId, Bytes({2, 2, 0}), "<refused>"},
        {"version of 5 bytes", FormatGpsVersionId, Bytes({2, 2, 0, 0, 0}), "<refused>"},
        {"altitude 12346/100", FormatGpsAltitude, U({{12346, 100}}), "123.46 m"},
        {"altitude 0/1", FormatGpsAltitude, U({{0, 1}}), "0.00 m"},
    });
}

TEST(ValueFormattersTest, GpsTimeStampIsAClockTimeWithUnwrappedHours)
{
    // Hours, minutes and seconds are combined into one time before it is split again, which is why
    // 90 minutes read 01:30:00 and half an hour reads 00:30:00. Hours are not reduced to a day.
    // The tenth of a second appears when it is not zero. An item of 0/0 counts as zero, but 14/0
    // is infinite and makes the whole text impossible.
    ExpectFormats({
        {"14:30:05", FormatGpsTimeStamp, U({{14, 1}, {30, 1}, {5, 1}}), "14:30:05"},
        {"14:30:05.5", FormatGpsTimeStamp, U({{14, 1}, {30, 1}, {55, 10}}), "14:30:05.5"},
        {"25 hours", FormatGpsTimeStamp, U({{25, 1}, {0, 1}, {0, 1}}), "25:00:00"},
        {"a million hours", FormatGpsTimeStamp, U({{1000000, 1}, {0, 1}, {0, 1}}), "1000000:00:00"},
        {"90 minutes carry", FormatGpsTimeStamp, U({{0, 1}, {90, 1}, {0, 1}}), "01:30:00"},
        {"half an hour", FormatGpsTimeStamp, U({{1, 2}, {0, 1}, {0, 1}}), "00:30:00"},
        {"2 items", FormatGpsTimeStamp, U({{14, 1}, {30, 1}}), "<refused>"},
        {"4 items", FormatGpsTimeStamp, U({{14, 1}, {30, 1}, {5, 1}, {0, 1}}), "<refused>"},
        // Infinite and out-of-range times have no clock text.
        {"zero denominator in the hours", FormatGpsTimeStamp, U({{14, 0}, {30, 1}, {5, 1}}), "<refused>"},
        {"zero denominator in the seconds", FormatGpsTimeStamp, U({{14, 1}, {30, 1}, {5, 0}}), "<refused>"},
        {"2^32 - 1 hours", FormatGpsTimeStamp, U({{4294967295u, 1}, {0, 1}, {0, 1}}), "<refused>"},
        {"zero items over zero", FormatGpsTimeStamp, U({{0, 0}, {0, 0}, {0, 0}}), "00:00:00"},
    });
}

// ---- Classes and item counts

struct ClassCase
{
    const char* name;
    TagValueTextFn format;
    CKivPtr<CKivVar> accepted; // of the formatter's class
    CKivPtr<CKivVar> subclass;
    // A value of an unrelated class, often one with the same kind of items, so that the item type
    // alone cannot get it accepted.
    CKivPtr<CKivVar> other;
};

TEST(ValueFormattersTest, FormattersTakeExactlyTheirClass)
{
    const CKivURational one(1, 1);
    const CKivRational sone(1, 1);
    // Three items, because FormatGpsTimeStamp refuses other counts; with fewer, its refusal would
    // say nothing about the class. The byte subclass below has four items for the same reason, to
    // suit FormatGpsVersionId.
    const CKivPtr<CKivVar> rationalSub = Make<RationalSubclass>({one, one, one});
    const CKivPtr<CKivVar> sRationalSub = Make<SRationalSubclass>({sone});
    const CKivPtr<CKivVar> undefinedSub = Make<UndefinedSubclass>({uint8_t{0x30}, uint8_t{1}, uint8_t{2}, uint8_t{3}});
    const CKivPtr<CKivVar> byteSub = Make<ByteSubclass>({uint8_t{2}, uint8_t{2}, uint8_t{0}, uint8_t{0}});
    // Also of type urational, but another class.
    const CKivPtr<CKivVar> gpsCoord(new CKivVarExifGpsCoord(one));
    // Handed to the signed formatters as the wrong class: the items are rationals, but unsigned
    // ones. The bytes value plays the same part for the formatters of undefined bytes.
    const CKivPtr<CKivVar> rational = U({one, one, one});
    const CKivPtr<CKivVar> bytes = Bytes({0x30, 1, 2, 3});

    const std::vector<ClassCase> cases = {
        {"ExposureTime", FormatExposureTime, U({one}), rationalSub, gpsCoord},
        {"FNumber", FormatFNumber, U({one}), rationalSub, S({sone})},
        {"ApertureApex", FormatApertureApex, U({one}), rationalSub, gpsCoord},
        {"FocalLength", FormatFocalLength, U({one}), rationalSub, S({sone})},
        {"GpsAltitude", FormatGpsAltitude, U({one}), rationalSub, gpsCoord},
        {"GpsTimeStamp", FormatGpsTimeStamp, U({one, one, one}), rationalSub, gpsCoord},
        {"ShutterSpeedApex", FormatShutterSpeedApex, S({sone}), sRationalSub, rational},
        {"ExposureBias", FormatExposureBias, S({sone}), sRationalSub, rational},
        {"VersionBytes", FormatVersionBytes, Undefined({0x30}), undefinedSub, bytes},
        {"ComponentsConfiguration", FormatComponentsConfiguration, Undefined({1}), undefinedSub, bytes},
        {"GpsVersionId", FormatGpsVersionId, Bytes({2, 2, 0, 0}), byteSub, Undefined({2, 2, 0, 0})},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Formatted(c.format, c.accepted).substr(0, 9), "<refused>");
        // A refusal here means that the formatter compares the exact class; a check in the style
        // of IsKindOf would let the subclass through.
        EXPECT_EQ(Formatted(c.format, c.subclass), "<refused>");
        EXPECT_EQ(Formatted(c.format, c.other), "<refused>");
        EXPECT_EQ(Formatted(c.format, nullptr), "<refused>");
        // The value is one the formatter can handle, so the null output pointer is the sole reason
        // left for answering 0.
        EXPECT_EQ(c.format(c.accepted, nullptr), 0);
    }
}

TEST(ValueFormattersTest, FormattersOfItemsRefuseAnEmptyValue)
{
    // These formatters read items by index, so a count of zero must be caught before the first
    // read. FormatVersionBytes and FormatComponentsConfiguration are absent because an empty value
    // is valid for them and gives an empty text.
    const struct
    {
        const char* name;
        TagValueTextFn format;
        CKivPtr<CKivVar> empty;
    } cases[] = {
        {"ExposureTime", FormatExposureTime, U({})},         {"FNumber", FormatFNumber, U({})},
        {"ApertureApex", FormatApertureApex, U({})},         {"FocalLength", FormatFocalLength, U({})},
        {"GpsAltitude", FormatGpsAltitude, U({})},           {"GpsTimeStamp", FormatGpsTimeStamp, U({})},
        {"ShutterSpeedApex", FormatShutterSpeedApex, S({})}, {"ExposureBias", FormatExposureBias, S({})},
        {"GpsVersionId", FormatGpsVersionId, Bytes({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Formatted(c.format, c.empty), "<refused>");
    }
}

// ---- Parsers

struct ParseCase
{
    std::string text; // may hold zero bytes
    bool accepted;
    // Read just for accepted rows. A refused row is compared with the items of the initial value
    // instead, so its entry is left empty.
    const char* stored; // the items afterwards; for a refused text, the items before
};

void ExpectParses(TagParseFn parse, const CKivPtr<CKivVar>& initial, const std::vector<ParseCase>& cases)
{
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // Every row parses into its own clone, so an accepted text cannot change what the next row
        // starts from, and initial stays available for comparison.
        CKivPtr<CKivVar> value = initial->Clone();
        const CKivVar* before = value.Get();
        // The length is passed along with the data because a text may hold zero bytes; a CStringA
        // built from the pointer alone would end at the first one.
        EXPECT_EQ(parse(value, CStringA(c.text.data(), static_cast<int>(c.text.size()))) != 0, c.accepted);
        EXPECT_EQ(value.Get(), before); // filled in place
        EXPECT_EQ(Stored(value), c.accepted ? c.stored : Stored(initial));
    }
}

TEST(ValueFormattersTest, VersionBytesParseFromExactlyFourCharacters)
{
    // The items are character codes in decimal: "0230" is stored as 48 50 51 48. Bytes from 0x80
    // up are accepted, as 0xe9 = 233 shows, but control characters and 0x7f are not. Some literals
    // are split because an escape takes in the digits after it: "\0" followed by 12 would be read
    // as the one octal escape \012, and "\x01" would swallow 230. The explicit length of 4 keeps
    // the zero bytes in the string.
    ExpectParses(ParseVersionBytes, Undefined({0, 0, 0, 0}),
                 {
                     {"0230", true, "48 50 51 48"},
                     {"ab c", true, "97 98 32 99"},
                     {"023", false, ""},
                     {"02300", false, ""},
                     {"", false, ""},
                     // Its text would end at a zero; control bytes do not survive the exports.
                     {std::string("0\0"
                                  "12",
                                  4),
                      false, ""},
                     {std::string("02\0\0", 4), false, ""},
                     {"\x01"
                      "230",
                      false, ""},
                     {"02\t0", false, ""},
                     {"023\x7f", false, ""},
                     {"\xe9t\xe9!", true, "233 116 233 33"},
                 });
    // A value without bytes gets its four.
    ExpectParses(ParseVersionBytes, Undefined({}), {{"0100", true, "48 49 48 48"}});
}

TEST(ValueFormattersTest, GpsVersionIdParsesFourNumbersUpTo255)
{
    // Blanks around the whole text and leading zeros are accepted; blanks inside, signs, empty
    // parts and a trailing dot are not. The initial nines appear in no accepted row, so a parser
    // that reports success without storing anything is noticed.
    ExpectParses(ParseGpsVersionId, Bytes({9, 9, 9, 9}),
                 {
                     {"2.2.0.0", true, "2 2 0 0"},
                     {"255.0.10.1", true, "255 0 10 1"},
                     {"  2.3.0.0\t", true, "2 3 0 0"},
                     {"002.2.0.0", true, "2 2 0 0"},
                     {"2", false, ""},
                     {"2.2.0", false, ""},
                     {"2.2.0.0.0", false, ""},
                     {"2.2.0.0.", false, ""},
                     {".2.2.0", false, ""},
                     {"2..0.0", false, ""},
                     {"2.2.0.256", false, ""},
                     {"2.2.0.99999999999", false, ""},
                     {"-1.2.0.0", false, ""},
                     {"+2.2.0.0", false, ""},
                     {"2.2 .0.0", false, ""},
                     {"2.2.0.x", false, ""},
                     {"0x2.2.0.0", false, ""},
                     {"2 2 0 0", false, ""},
                     {"", false, ""},
                 });
    // A value that starts without bytes must grow to four, not be refused for its count.
    ExpectParses(ParseGpsVersionId, Bytes({}), {{"2.2.0.0", true, "2 2 0 0"}});
}

TEST(ValueFormattersTest, GpsVersionIdTextReadsBackAsTheSameBytes)
{
    for (const CKivPtr<CKivVar>& original : {Bytes({2, 2, 0, 0}), Bytes({2, 3, 0, 0}), Bytes({255, 0, 128, 7})}) {
        CStringA text;
        // An ASSERT, since there is no text to parse back when formatting fails.
        ASSERT_NE(FormatGpsVersionId(original, &text), 0);
        SCOPED_TRACE(text.GetString());
        // Starts from zeros, which differ from each of the originals, so equality at the end must
        // come from the parsed text.
        CKivPtr<CKivVar> read = Bytes({0, 0, 0, 0});
        ASSERT_NE(ParseGpsVersionId(read, text), 0);
        EXPECT_EQ(Stored(read), Stored(original));
    }
}

TEST(ValueFormattersTest, GpsAltitudeParsesALeadingNumberToHundredths)
{
    // The number is rounded to hundredths over a fixed denominator of 100: 123.456 becomes
    // 12346/100. Text after the number is ignored, text before it is not. The numerator must fit
    // 32 bits, and 42949673 would need 4294967300. 1000000.01 would fit, but single precision
    // steps by 0.0625 there, so it would be shown as 1000000.00. The initial value has two items,
    // and an accepted text leaves one.
    ExpectParses(ParseGpsAltitude, U({{7, 1}, {8, 1}}),
                 {
                     {"123.456", true, "12346/100"},
                     {" 12.5 m", true, "1250/100"},
                     {"0", true, "0/100"},
                     {"-0", true, "0/100"},
                     {"1e2", true, "10000/100"},
                     {"5.", true, "500/100"},
                     {".5", true, "50/100"},
                     {"+3", true, "300/100"},
                     {"99999.99", true, "9999999/100"},
                     {"abc", false, ""},
                     {"", false, ""},
                     {"m 12", false, ""},
                     {".", false, ""},
                     {"- 5", false, ""},
                     // Negative, non-finite, hexadecimal and out-of-range numbers do not wrap.
                     {"-5", false, ""},
                     {"-0.01", false, ""},
                     {"42949673", false, ""},
                     {"1e300", false, ""},
                     {"1e400", false, ""},
                     {"nan", false, ""},
                     {"inf", false, ""},
                     {"-infinity", false, ""},
                     {"0x10", false, ""},
                     // Its text, in single precision, would show another altitude.
                     {"42949672.95", false, ""},
                     {"1000000.01", false, ""},
                 });
}

TEST(ValueFormattersTest, GpsTimeStampParsesThreeColonSeparatedNumbers)
{
    // Empty parts are skipped, so "1::2:3" has three parts and "1:2:" just two; anything after the
    // third is ignored. Hours and minutes lose their fraction, and seconds are kept in hundredths:
    // 1.9:2.9:3.4 becomes 1/1 2/1 340/100. The sign is judged before the fraction is dropped, or
    // -0.5 hours would pass as 0. Seconds such as 3.456 would be stored as 346/100 but shown as
    // 3.5, so they are refused.
    ExpectParses(ParseGpsTimeStamp, U({{7, 1}, {8, 1}, {9, 1}}),
                 {
                     {"14:30:05.5", true, "14/1 30/1 550/100"},
                     {"1::2:3", true, "1/1 2/1 300/100"},
                     {":1:2:3:", true, "1/1 2/1 300/100"},
                     {"1:2:3:4", true, "1/1 2/1 300/100"},
                     {"1:2:3:x", true, "1/1 2/1 300/100"},
                     {"1.9:2.9:3.4", true, "1/1 2/1 340/100"},
                     {" 14h: 30m :05s", true, "14/1 30/1 500/100"},
                     {"25:0:0", true, "25/1 0/1 0/100"},
                     {"1:2", false, ""},
                     {"1:2:", false, ""},
                     {":::", false, ""},
                     {"", false, ""},
                     {"a:2:3", false, ""},
                     {"1:b:3", false, ""},
                     {"1:2:c", false, ""},
                     {"1 2 3", false, ""},
                     // Negative, non-finite and out-of-range numbers do not wrap.
                     {"-1:2:3", false, ""},
                     {"1:-2:3", false, ""},
                     {"1:2:-3", false, ""},
                     {"-0.5:0:0", false, ""},
                     {"4294967296:0:0", false, ""},
                     {"0:0:42949673", false, ""},
                     {"inf:0:0", false, ""},
                     {"0:nan:0", false, ""},
                     {"0:0:1e400", false, ""},
                     // Its text would show other items: minutes and seconds carry, seconds show
                     // to a tenth, hours in single precision.
                     {"25:61:75", false, ""},
                     {"0:0:60", false, ""},
                     {"0:0:59.95", false, ""},
                     {"1.9:2.9:3.456", false, ""},
                     {"14:30:05.25", false, ""},
                     {"4294967295:0:0", false, ""},
                 });
    // A value of another count becomes three items.
    ExpectParses(ParseGpsTimeStamp, U({}), {{"1:2:3", true, "1/1 2/1 300/100"}});
}

TEST(ValueFormattersTest, GpsTimeStampTextReadsBackAsTheSameTime)
{
    // These texts are already in the formatter's own form, with two digits per part and a tenth
    // only when it is not zero. A text such as "1:2:3" parses too, but would come back as 01:02:03
    // and fail the exact comparison.
    for (const char* text : {"14:30:05", "14:30:05.5", "25:00:00", "00:00:59.5"}) {
        SCOPED_TRACE(text);
        CKivPtr<CKivVar> value = U({{0, 1}, {0, 1}, {0, 1}});
        ASSERT_NE(ParseGpsTimeStamp(value, CStringA(text)), 0);
        EXPECT_EQ(Formatted(FormatGpsTimeStamp, value), text);
    }
}

TEST(ValueFormattersTest, ParsersTakeExactlyTheirClass)
{
    const CKivURational one(1, 1);
    const struct
    {
        const char* name;
        TagParseFn parse;
        // Must be a text that the parser accepts for the right class, so that the refusals below
        // can be put down to the class alone.
        const char* text;
        CKivPtr<CKivVar> accepted;
        CKivPtr<CKivVar> subclass;
        CKivPtr<CKivVar> other;
    } cases[] = {
        {"VersionBytes", ParseVersionBytes, "0230", Undefined({0, 0, 0, 0}),
         Make<UndefinedSubclass>({uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}}), Bytes({0, 0, 0, 0})},
        {"GpsVersionId", ParseGpsVersionId, "2.2.0.0", Bytes({0, 0, 0, 0}),
         Make<ByteSubclass>({uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}}), Undefined({0, 0, 0, 0})},
        {"GpsAltitude", ParseGpsAltitude, "12.5", U({one}), Make<RationalSubclass>({one}),
         CKivPtr<CKivVar>(new CKivVarExifGpsCoord(one))},
        {"GpsTimeStamp", ParseGpsTimeStamp, "1:2:3", U({one, one, one}), Make<RationalSubclass>({one, one, one}),
         CKivPtr<CKivVar>(new CKivVarExifGpsCoord(one))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CStringA text(c.text);
        // The table is const, so the parser is given a local pointer to work on.
        CKivPtr<CKivVar> accepted = c.accepted;
        EXPECT_NE(c.parse(accepted, text), 0);
        for (CKivPtr<CKivVar> refused : {c.subclass, c.other}) {
            // Taken before the call, since the refused value must still hold the same items
            // afterwards, not merely cause an answer of 0.
            const std::string before = Stored(refused);
            EXPECT_EQ(c.parse(refused, text), 0);
            EXPECT_EQ(Stored(refused), before);
        }
        // A null pointer must be refused and stay null: the parser may not create a value of its
        // own to fill.
        CKivPtr<CKivVar> null;
        EXPECT_EQ(c.parse(null, text), 0);
        EXPECT_FALSE(null);
    }
}

// ---- Signed rationals from floats

std::string Fraction(const CKivRational& r)
{
    // Shows both halves as stored, so the tests also see whether a fraction was reduced and where
    // its sign went: 5/10 would not match "1/2".
    return std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
}

TEST(SRationalFromFloatTest, DecimalFractionsAreReduced)
{
    // 0.1f is not exactly a tenth, yet 1/10 is expected, not the long binary fraction. 2.75 is
    // 275/100 reduced to 11/4. 123456.789f needs more digits than a 32-bit numerator has room for
    // with three decimals, so it stops at two and rounds to 12345679/100. The last row is the
    // lowest 32-bit integer and must come through without being clamped.
    const struct
    {
        float x;
        const char* expected;
    } cases[] = {
        {0.5f, "1/2"},
        {-0.25f, "-1/4"},
        {0.0f, "0/1"},
        {-0.0f, "0/1"},
        {3.0f, "3/1"},
        {-7.0f, "-7/1"},
        {0.1f, "1/10"},
        {2.75f, "11/4"},
        {123456.789f, "12345679/100"},
        {2000000000.0f, "2000000000/1"},
        {-2147483648.0f, "-2147483648/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Fraction(SRationalFromFloat(c.x)), c.expected);
    }
}

TEST(SRationalFromFloatTest, EndsOnNonFiniteHugeAndTinyInput)
{
    // NaN and both infinities become 0/1, while finite numbers outside the 32-bit range are
    // clamped to the nearest end. 2147483648.0f is the smallest float above that range, because
    // 2147483647 itself has no float. Numbers too small for any allowed denominator become 0/1.
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float x;
        const char* expected;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "0/1"},
        {inf, "0/1"},
        {-inf, "0/1"},
        {1e20f, "2147483647/1"},
        {-1e20f, "-2147483648/1"},
        {2147483648.0f, "2147483647/1"},
        {std::numeric_limits<float>::max(), "2147483647/1"},
        {1e-30f, "0/1"},
        {std::numeric_limits<float>::denorm_min(), "0/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Fraction(SRationalFromFloat(c.x)), c.expected);
    }
}

TEST(SRationalFromFloatTest, ManyDigitsStopAtADenominatorThatFits)
{
    // None of these ends after a few decimal digits, so the conversion has to stop at its limit on
    // the denominator and return the nearest fraction it has.
    for (float x : {1.0f / 3.0f, -2.0f / 3.0f, 3.14159265f, 1234.5678f, 0.000123f, 1.2345678e-5f, -9.87654e-7f}) {
        SCOPED_TRACE(x);
        const CKivRational r = SRationalFromFloat(x);
        // An ASSERT, because the remainder and the quotient below divide by this number.
        ASSERT_GT(r.denominator, 0);
        // 10^9 is the largest power of ten that fits a signed 32-bit integer.
        EXPECT_LE(r.denominator, 1000000000);
        EXPECT_EQ(1000000000 % r.denominator, 0); // a divisor of a power of ten
        // The quotient is taken in double so that the check adds no float rounding of its own. The
        // tolerance grows with the number: it is 1e-6 up to a magnitude of 1, and about 0.0012 for
        // 1234.5678.
        EXPECT_NEAR(static_cast<double>(r.numerator) / r.denominator, x, 1e-6 * std::max(1.0f, std::fabs(x)));
    }
}

} // namespace
} // namespace KIVLib
