/*
 * Exercises a GPS coordinate value that holds degrees, minutes and seconds as unsigned rationals,
 * through its setters, raw bytes, texts, comparison and copying. Tables of cases drive the larger
 * tests: Make builds a value through ReadRaw, the operation runs, and ItemsText turns the result
 * into a string to compare. A refused operation must leave its target alone, so values start as
 * "1/1 2/1 3/1" and texts as "before", where a partial change would show. Exiv2 acts as an
 * independent reader and writer of the raw form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <exiv2/exiv2.hpp>
#include <limits>
#include <string>
#include <vector>

#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/Conversions.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

using Items = std::vector<CKivURational>;

// NaN makes every ordered comparison false, so a limit test written as "refuse if below 0 or above
// 60" would let it through. The NaN rows below hold the setters to refusing it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The items as "n/d n/d ...", for readable comparisons.
std::string ItemsText(const CKivVarExifGpsCoord& value)
{
    std::string text;
    for (int i = 0; i < value.GetCount(); ++i) {
        const CKivURational r = value.GetAt(i);
        // The blank goes before each item except the first, so an empty coordinate gives "".
        // Fractions are printed as stored: "0/1" and "0/1000" are equal in value but differ here,
        // which lets the tests see which form a setter chose.
        text += (i ? " " : "") + std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
    }
    return text;
}

// A coordinate holding exactly these items, made as the image reader makes it (raw, then reduced).
CKivVarExifGpsCoord Make(const Items& items)
{
    // Eight bytes per item: a 32-bit numerator, then a 32-bit denominator.
    std::vector<uint8_t> raw(items.size() * 8);
    for (size_t i = 0; i < items.size(); ++i) {
        WriteUInt32(&raw[i * 8], items[i].numerator, 1);
        WriteUInt32(&raw[i * 8 + 4], items[i].denominator, 1);
    }
    CKivVarExifGpsCoord value;
    // ReadRaw has to get the byte order used for writing above, 1 for little-endian. EXPECT is
    // needed because the ASSERT macros return without a value and cannot stand in a function that
    // returns one. Items come out in lowest terms, so {2424, 100} is stored as 606/25; a test that
    // needs an unreduced fraction has to use SetAt.
    EXPECT_TRUE(value.ReadRaw(raw.data(), static_cast<int>(raw.size()), static_cast<int>(items.size()), 1));
    return value;
}

// The degree sign of the texts: "°" in UTF-8.
std::string Deg(const std::string& before, const std::string& after)
{
    // The escape stays in a literal of its own because a hex escape takes in all hex digits that
    // follow: "\xB0" directly followed by 24 in one literal would be read as a single, too large
    // escape.
    return before + "\xC2\xB0" + after;
}

// The degree sign as older texts hold it: the single byte 0xB0 of Windows-1252.
std::string OldDeg(const std::string& before, const std::string& after)
{
    return before + "\xB0" + after;
}

TEST(KivVarExifGpsCoord, RecordCodeAndConstructors)
{
    CKivPtr<CKivVar> value(new CKivVarExifGpsCoord);
    EXPECT_TRUE(value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)));
    EXPECT_STREQ(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)->m_pszName, "KIVLib::CKivVarExifGpsCoord");
    EXPECT_EQ(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)->m_pBaseClass, KIV_RUNTIME_CLASS(CKivVar));
    EXPECT_TRUE(value->GetType() == KivTypeURational);
    // Without arguments the value starts with no items, which makes it invalid. The constructor
    // with one rational, used below, repeats it in three items, giving 3 * 8 = 24 bytes.
    EXPECT_EQ(value->GetCount(), 0);
    EXPECT_EQ(value->GetSize(), 0);
    EXPECT_FALSE(value->IsValid());

    const CKivVarExifGpsCoord three(CKivURational(7, 2));
    EXPECT_EQ(ItemsText(three), "7/2 7/2 7/2");
    EXPECT_EQ(three.GetSize(), 24);
    EXPECT_TRUE(three.IsValid());
    const CKivVarExifGpsCoord copy(three);
    EXPECT_EQ(ItemsText(copy), "7/2 7/2 7/2");

    // The integer view is refused even for index 0, which exists, and the output variable has to
    // keep its 5.
    int32_t untouched = 5;
    EXPECT_FALSE(three.GetLong(&untouched, 0));
    EXPECT_EQ(untouched, 5);
    CKivVarExifGpsCoord mutableThree(three);
    EXPECT_FALSE(mutableThree.SetLong(1, 0));
}

TEST(KivVarExifGpsCoord, ItemAccessStaysWithinTheItems)
{
    CKivVarExifGpsCoord value(CKivURational(1, 1));
    EXPECT_TRUE(value.SetAt(CKivURational(5, 2), 2));
    EXPECT_EQ(ItemsText(value), "1/1 1/1 5/2");
    // The value has three items, so index 3 is the first one outside. SetAt refuses it instead of
    // growing the value.
    EXPECT_FALSE(value.SetAt(CKivURational(9, 1), 3));
    EXPECT_FALSE(value.SetAt(CKivURational(9, 1), -1));
    EXPECT_EQ(ItemsText(value), "1/1 1/1 5/2");
    // Reading outside the items does not throw here, unlike GetAt of the integer arrays. The two
    // lines look at one half of the returned fraction each: numerator 0 past the end, denominator
    // 1 before the start.
    EXPECT_EQ(value.GetAt(3).numerator, 0u);
    EXPECT_EQ(value.GetAt(-1).denominator, 1u);
    // 1 degree, 1 minute and 5/2 seconds: 2.5 / 60 is added to the minutes, and that sum / 60 to
    // the degrees, about 1.017361. An empty coordinate also gives a number, 0.0, so the result
    // alone cannot tell it from a real zero; IsValid can.
    EXPECT_DOUBLE_EQ(value.ToDecimalDegrees(), 1.0 + (1.0 + 2.5 / 60.0) / 60.0);
    EXPECT_DOUBLE_EQ(CKivVarExifGpsCoord().ToDecimalDegrees(), 0.0);
}

// ---- Setters

TEST(KivVarExifGpsCoord, SettersStoreTheirFormsAndRefuseBrokenLimits)
{
    enum Setter { DegMinSec, DegDecimalMinutes, DecimalDegrees };
    struct Case
    {
        const char* name;
        Setter setter;
        unsigned degrees;
        // Held as a double so that one field serves all three setters; SetDegMinSec gets it cast
        // to a whole number.
        double minutes; // also the decimal degrees of SetDecimalDegrees
        double seconds;
        const char* items; // null: refused, the items stay "1/1 2/1 3/1"
    };
    // Limits are inclusive and tested part by part, so 180, 60, 60 is accepted although it adds up
    // to more than 180 degrees. Fractions are stored in thousandths with a half rounded down:
    // 0.0005 seconds is 0.5 thousandths and becomes 0/1000. For 41.40339 degrees, 0.40339 * 60 =
    // 24.2034 minutes, stored as 24203/1000. Setters do not reduce, and the two forms without
    // seconds store 0/1 in their place.
    const Case cases[] = {
        {"dms limits", DegMinSec, 180, 60, 60.0, "180/1 60/1 60000/1000"},
        {"dms 60 minutes not carried", DegMinSec, 0, 60, 0.0, "0/1 60/1 0/1000"},
        {"dms seconds half rounds down", DegMinSec, 1, 2, 0.0005, "1/1 2/1 0/1000"},
        {"dms degrees 181", DegMinSec, 181, 0, 0.0, nullptr},
        {"dms minutes 61", DegMinSec, 0, 61, 0.0, nullptr},
        {"dms seconds above 60", DegMinSec, 0, 0, 60.0001, nullptr},
        {"dms seconds below 0", DegMinSec, 0, 0, -0.5, nullptr},
        {"dms seconds NaN", DegMinSec, 0, 0, kNaN, nullptr},
        {"dms seconds infinite", DegMinSec, 0, 0, kInfinity, nullptr},
        {"dms negative degrees wrap", DegMinSec, static_cast<unsigned>(-1), 0, 0.0, nullptr},
        {"dm", DegDecimalMinutes, 10, 30.25, 0, "10/1 30250/1000 0/1"},
        {"dm exact half down", DegDecimalMinutes, 10, 30.0005, 0, "10/1 30000/1000 0/1"},
        {"dm limits", DegDecimalMinutes, 180, 60.0, 0, "180/1 60000/1000 0/1"},
        {"dm degrees 181", DegDecimalMinutes, 181, 0, 0, nullptr},
        {"dm minutes above 60", DegDecimalMinutes, 0, 60.0001, 0, nullptr},
        {"dm minutes below 0", DegDecimalMinutes, 0, -0.001, 0, nullptr},
        {"dm minutes NaN", DegDecimalMinutes, 0, kNaN, 0, nullptr},
        {"dm minutes infinite", DegDecimalMinutes, 0, kInfinity, 0, nullptr},
        {"dd 41.5", DecimalDegrees, 0, 41.5, 0, "41/1 30000/1000 0/1"},
        {"dd 180", DecimalDegrees, 0, 180.0, 0, "180/1 0/1000 0/1"},
        {"dd 0", DecimalDegrees, 0, 0.0, 0, "0/1 0/1000 0/1"},
        {"dd 41.40339", DecimalDegrees, 0, 41.40339, 0, "41/1 24203/1000 0/1"},
        {"dd above 180", DecimalDegrees, 0, 180.0001, 0, nullptr},
        {"dd below 0", DecimalDegrees, 0, -1.0, 0, nullptr},
        {"dd NaN", DecimalDegrees, 0, kNaN, 0, nullptr},
        {"dd infinite", DecimalDegrees, 0, kInfinity, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarExifGpsCoord value = Make({{1, 1}, {2, 1}, {3, 1}});
        bool result = false;
        switch (c.setter) {
        case DegMinSec:
            // Converting a NaN, a negative number below -1 or a too large double to unsigned is
            // undefined, so DegMinSec rows must keep small whole numbers in minutes. Odd values
            // for minutes belong in the DegDecimalMinutes rows.
            result = value.SetDegMinSec(c.degrees, static_cast<unsigned>(c.minutes), c.seconds);
            break;
        case DegDecimalMinutes:
            result = value.SetDegDecimalMinutes(c.degrees, c.minutes);
            break;
        case DecimalDegrees:
            result = value.SetDecimalDegrees(c.minutes);
            break;
        }
        // The items string carries both expectations: non-null means that the setter succeeds with
        // these items, null that it fails and changes nothing.
        EXPECT_EQ(result, c.items != nullptr);
        EXPECT_EQ(ItemsText(value), c.items ? c.items : "1/1 2/1 3/1");
    }
}

TEST(KivVarExifGpsCoord, SettersMakeThreeItemsFromAnyCount)
{
    CKivVarExifGpsCoord value;
    ASSERT_TRUE(value.SetDegMinSec(1, 2, 3.0));
    EXPECT_EQ(value.GetCount(), 3);
    // Going from five items to three shows that the setter replaces the whole list: a leftover 4/1
    // or 5/1 would appear in the text. 1.5 degrees becomes 1 degree and 0.5 * 60 = 30 minutes.
    CKivVarExifGpsCoord five = Make({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    ASSERT_TRUE(five.SetDecimalDegrees(1.5));
    EXPECT_EQ(ItemsText(five), "1/1 30000/1000 0/1");
}

// ---- Raw form

TEST(KivVarExifGpsCoord, RawFormIsReducedRationalsInEitherByteOrder)
{
    // 41/1, 2424/100, 0/1 big-endian.
    const uint8_t big[24] = {0, 0, 0, 41, 0, 0, 0, 1, 0, 0, 0x09, 0x78, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 1};
    // The same three fractions with the bytes of each 32-bit number reversed; 0x0978 is 2424. The
    // loop below also reads this array with byte order 0, which has to mean little-endian too.
    const uint8_t little[24] = {41, 0, 0, 0, 1, 0, 0, 0, 0x78, 0x09, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    struct Case
    {
        const uint8_t* data;
        int byteOrder;
    };
    for (const Case& c : {Case{big, 2}, Case{little, 1}, Case{little, 0}}) {
        SCOPED_TRACE(c.byteOrder);
        CKivVarExifGpsCoord value;
        ASSERT_TRUE(value.ReadRaw(c.data, 24, 3, c.byteOrder));
        // The middle fraction arrives as 2424/100 and is divided by the common factor 4.
        EXPECT_EQ(ItemsText(value), "41/1 606/25 0/1");

        for (int outOrder : {1, 2}) {
            // The buffer is longer than the 24 bytes offered to WriteRaw, and its filler 0xEE at
            // index 24 shows whether the write went too far.
            std::vector<uint8_t> out(30, 0xEE);
            ASSERT_TRUE(value.WriteRaw(out.data(), 24, outOrder));
            CKivVarExifGpsCoord back;
            ASSERT_TRUE(back.ReadRaw(out.data(), 24, 3, outOrder));
            EXPECT_EQ(ItemsText(back), "41/1 606/25 0/1");
            // Looks at the bytes directly, since WriteRaw and ReadRaw could share a mistake that a
            // round trip hides. The second item starts at byte 8, its denominator at byte 12.
            EXPECT_EQ(ReadUInt32(&out[8], outOrder), 606u);
            EXPECT_EQ(ReadUInt32(&out[12], outOrder), 25u);
            EXPECT_EQ(out[24], 0xEE);
        }
    }
}

TEST(KivVarExifGpsCoord, ReadRawTakesAnyCountButRefusesShortOrMissingData)
{
    // The last fraction is 7/0. Reading has to keep it unchanged, neither refusing it nor reducing
    // it to 1/0.
    const uint8_t raw[24] = {41, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        const uint8_t* data;
        int length;
        int count;
        bool result;
        const char* items; // afterwards; the value starts as "1/1 2/1 3/1"
    };
    // The data may be longer than the count needs, as in "two", but not shorter. In the last row
    // 0x20000000 items * 8 bytes is 2^32, which is 0 in 32-bit arithmetic; a length test that
    // wrapped this way would accept 24 bytes for half a billion items.
    const Case cases[] = {
        {"three", raw, 24, 3, true, "41/1 24/1 7/0"},
        {"two", raw, 24, 2, true, "41/1 24/1"},
        {"none", raw, 0, 0, true, ""},
        {"short", raw, 23, 3, false, "1/1 2/1 3/1"},
        {"null", nullptr, 24, 3, false, "1/1 2/1 3/1"},
        {"negative count", raw, 24, -1, false, "1/1 2/1 3/1"},
        {"count too large for the length", raw, 24, 0x20000000, false, "1/1 2/1 3/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivVarExifGpsCoord value = Make({{1, 1}, {2, 1}, {3, 1}});
        EXPECT_EQ(value.ReadRaw(c.data, c.length, c.count, 1), c.result);
        EXPECT_EQ(ItemsText(value), c.items);
    }

    // Two items can be stored and written but do not make a valid coordinate, so ToText refuses
    // them and leaves the text alone. WriteRaw needs 2 * 8 = 16 bytes and has to refuse 15.
    CKivVarExifGpsCoord two = Make({{41, 1}, {24, 1}});
    EXPECT_FALSE(two.IsValid());
    CStringA text("before");
    EXPECT_FALSE(two.ToText(text, 0));
    EXPECT_STREQ(text.GetString(), "before");
    uint8_t buffer[16];
    EXPECT_FALSE(two.WriteRaw(buffer, 15, 1));
    EXPECT_FALSE(two.WriteRaw(nullptr, 16, 1));
    EXPECT_TRUE(two.WriteRaw(buffer, 16, 1));
}

TEST(KivVarExifGpsCoord, RawFormRoundTripsThroughExiv2sURationalValue)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    for (Exiv2::ByteOrder order : {Exiv2::littleEndian, Exiv2::bigEndian}) {
        const int byteOrder = order == Exiv2::bigEndian ? 2 : 1;
        SCOPED_TRACE(byteOrder);
        try {
            Exiv2::URationalValue stored;
            // Exiv2 keeps 2424/100 as given, while the coordinate reduces it on reading. This is
            // why the text expected back from Exiv2 below says 606/25.
            ASSERT_EQ(stored.read("41/1 2424/100 0/1"), 0);
            ASSERT_EQ(stored.count(), 3);
            std::vector<uint8_t> raw(static_cast<size_t>(stored.size()));
            stored.copy(raw.data(), order);

            CKivVarExifGpsCoord value;
            ASSERT_TRUE(
                value.ReadRaw(raw.data(), static_cast<int>(raw.size()), static_cast<int>(stored.count()), byteOrder));
            EXPECT_EQ(ItemsText(value), "41/1 606/25 0/1");

            std::vector<uint8_t> out(static_cast<size_t>(value.GetSize()));
            ASSERT_TRUE(value.WriteRaw(out.data(), static_cast<int>(out.size()), byteOrder));
            Exiv2::URationalValue written;
            ASSERT_EQ(written.read(out.data(), static_cast<long>(out.size()), order), 0);
            // The cast reaches the base class's toString() without arguments, which the derived
            // class's own one-argument overload hides.
            EXPECT_EQ(static_cast<const Exiv2::Value&>(written).toString(), "41/1 606/25 0/1");
        }
        catch (const Exiv2::AnyError& e) {
            FAIL() << "Exiv2: " << e.what();
        }
    }
}

// ---- Text

TEST(KivVarExifGpsCoord, ToTextShowsTheTrueValueInTheFittingForm)
{
    struct Case
    {
        const char* name;
        Items items;
        std::string text; // empty: ToText refuses
    };
    // Rows with whole degrees, zero seconds and minutes that fit thousandths show decimal minutes;
    // the other accepted rows show seconds. Fractions move down and overflow moves up: 41/2
    // degrees is 20 degrees 30 minutes, another 30 minutes makes 21 degrees, and 45/2 seconds
    // stays 22.5. 242034/10000 minutes is too fine for thousandths and becomes 24' and 0.2034 * 60
    // = 12.204 seconds. 0/0 counts as zero, but a nonzero numerator over zero is refused.
    const Case cases[] = {
        {"seconds", {{41, 1}, {24, 1}, {12200, 1000}}, Deg("41", " 24' 12.200000\"")},
        {"decimal minutes", {{41, 1}, {24203, 1000}, {0, 1}}, Deg("41", " 24.203000'")},
        {"whole minutes, no seconds", {{41, 1}, {24, 1}, {0, 1}}, Deg("41", " 24.000000'")},
        {"a hundredth of a second", {{41, 1}, {24, 1}, {1, 100}}, Deg("41", " 24' 0.010000\"")},
        {"hundredths of minutes", {{41, 1}, {2424, 100}, {0, 1}}, Deg("41", " 24.240000'")},
        {"180 degrees", {{180, 1}, {0, 1000}, {0, 1}}, Deg("180", " 0.000000'")},
        {"zero numerators over zero", {{0, 0}, {0, 0}, {0, 0}}, Deg("0", " 0.000000'")},
        {"half degrees and half minutes", {{83, 2}, {49, 2}, {0, 1}}, Deg("41", " 54' 30.000000\"")},
        {"half degrees", {{83, 2}, {0, 1}, {0, 1}}, Deg("41", " 30' 0.000000\"")},
        {"half minutes", {{41, 1}, {49, 2}, {0, 1}}, Deg("41", " 24.500000'")},
        {"half minutes and seconds", {{41, 1}, {49, 2}, {3, 1}}, Deg("41", " 24' 33.000000\"")},
        {"ten-thousandths of minutes", {{41, 1}, {242034, 10000}, {0, 1}}, Deg("41", " 24' 12.204000\"")},
        {"carried into the degrees", {{41, 2}, {30, 1}, {45, 2}}, Deg("21", " 0' 22.500000\"")},
        {"decimal degrees", {{413833, 10000}, {0, 1}, {0, 1}}, Deg("41", " 22' 59.880000\"")},
        {"zero denominator", {{41, 0}, {24, 1}, {0, 1}}, ""},
        {"zero denominator in the seconds", {{41, 1}, {24, 1}, {5, 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with three items because SetAt changes existing items and refuses other indexes.
        CKivVarExifGpsCoord value(CKivURational(0, 1));
        for (int i = 0; i < 3; ++i)
            value.SetAt(c.items[static_cast<size_t>(i)], i); // as given, not reduced
        CStringA text("before");
        EXPECT_EQ(value.ToText(text, 0), !c.text.empty());
        EXPECT_EQ(std::string(text.GetString()), c.text.empty() ? "before" : c.text);
        CStringA shortText("before");
        EXPECT_EQ(value.ToShortText(shortText), !c.text.empty());
        EXPECT_STREQ(shortText.GetString(), text.GetString());
    }
}

TEST(KivVarExifGpsCoord, FromTextReadsOneTwoOrThreeWholeNumbers)
{
    struct Case
    {
        std::string text;
        const char* items; // null: refused, the items stay "1/1 2/1 3/1"
    };
    // One number is decimal degrees, two are degrees and decimal minutes, three add seconds, and
    // what follows the third is ignored, even "x". Parts that must be whole are cut, so 10.7 gives
    // 10 and 180.9 still passes as 180. The sign has to be tested before the cut, or "-0.5 30"
    // would become 0 degrees. Likewise 4294967296 is 2^32 and would wrap to 0 in 32 bits. A comma
    // is neither a decimal point nor a delimiter.
    const Case cases[] = {
        {"41.40339", "41/1 24203/1000 0/1"},
        {Deg("41", " 24.203000'"), "41/1 24203/1000 0/1"},
        {Deg("41", " 24' 12.200000\""), "41/1 24/1 12200/1000"},
        {"41 24 12.2 99", "41/1 24/1 12200/1000"},
        {"41 24 12.2 x", "41/1 24/1 12200/1000"},
        {"10.7 20 30", "10/1 20/1 30000/1000"},
        {"10.9 30.25", "10/1 30250/1000 0/1"},
        {"180.9 60", "180/1 60000/1000 0/1"},
        {Deg("  ''", "41\"\""), "41/1 0/1000 0/1"},
        {OldDeg("41", " 24.203000'"), "41/1 24203/1000 0/1"},
        {OldDeg("41", " 24' 12.200000\""), "41/1 24/1 12200/1000"},
        {OldDeg("41", Deg("", "24") + "\xB0" + "12"), "41/1 24/1 12000/1000"},
        {"41\xC2\xB0\xC2\xB0"
         "24",
         "41/1 24000/1000 0/1"},
        {"+41.5", "41/1 30000/1000 0/1"},
        {"", nullptr},
        {Deg(" ' ", "\""), nullptr},
        {"41\xC2"
         "24",
         nullptr}, // half a degree sign is no delimiter
        {"N 41", nullptr},
        {"41,5", nullptr},
        {"41 24,5", nullptr},
        {"41 24 12,2", nullptr},
        {"41.5N", nullptr},
        {"nan", nullptr},
        {"41 nan", nullptr},
        {"inf", nullptr},
        {"41 24 inf", nullptr},
        {"1e999", nullptr},
        {"0x29", nullptr},
        {"-1", nullptr},
        {"181", nullptr},
        {"-0.5 30", nullptr},
        {"41 -3 0", nullptr},
        {"4294967296 0", nullptr},
        {"181 0 0", nullptr},
        {"41 61", nullptr},
        {"41 24 60.5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        CKivVarExifGpsCoord value = Make({{1, 1}, {2, 1}, {3, 1}});
        EXPECT_EQ(value.FromText(CStringA(c.text.c_str()), 0), c.items != nullptr);
        EXPECT_EQ(ItemsText(value), c.items ? c.items : "1/1 2/1 3/1");
    }
}

TEST(KivVarExifGpsCoord, ExportThenImportKeepsTheCoordinate)
{
    // Half a thousandth of a second: what the text reader's three decimals of seconds can lose.
    const double tolerance = 0.0005 / 3600.0 + 1e-12;
    // The rows include values with no exact decimal form, such as 49/3 minutes. The last one adds
    // up to 180 degrees and 29.5 seconds; it can be read back because three-part text has its
    // limits tested part by part.
    const Items cases[] = {
        {{41, 1}, {24, 1}, {12200, 1000}},  {{41, 1}, {24203, 1000}, {0, 1}},    {{41, 1}, {2424, 100}, {0, 1}},
        {{41, 1}, {24, 1}, {1234, 100}},    {{0, 1}, {60, 1}, {0, 1}},           {{180, 1}, {0, 1}, {0, 1}},
        {{83, 2}, {49, 2}, {0, 1}},         {{41, 1}, {49, 2}, {3, 1}},          {{41, 1}, {49, 3}, {0, 1}},
        {{41, 1}, {242034, 10000}, {0, 1}}, {{41, 1}, {24, 1}, {122034, 10000}}, {{1, 3}, {0, 1}, {0, 1}},
        {{413833, 10000}, {0, 1}, {0, 1}},  {{41, 2}, {30, 1}, {45, 2}},         {{179, 1}, {119, 2}, {119, 2}},
    };
    for (const Items& items : cases) {
        const CKivVarExifGpsCoord value = Make(items);
        CStringA text;
        ASSERT_TRUE(value.ToText(text, 0));
        SCOPED_TRACE(ItemsText(value) + " as " + text.GetString());
        CKivVarExifGpsCoord back;
        ASSERT_TRUE(back.FromText(text, 0));
        // Degrees are compared because the items may differ in form, 61/5 against 12200/1000. The
        // tolerance also depends on ToText choosing seconds for fine minutes: 24.2034 minutes cut
        // to 24.203 would lose 0.024 seconds, far more than the 0.0005 allowed.
        EXPECT_NEAR(back.ToDecimalDegrees(), value.ToDecimalDegrees(), tolerance);

        // From then on the text stays as it is.
        CStringA again;
        ASSERT_TRUE(back.ToText(again, 0));
        CKivVarExifGpsCoord twice;
        ASSERT_TRUE(twice.FromText(again, 0));
        CStringA third;
        ASSERT_TRUE(twice.ToText(third, 0));
        // After the first import the fractions are already in thousandths, so another export and
        // import has nothing left to round.
        EXPECT_STREQ(third.GetString(), again.GetString());
        EXPECT_EQ(twice.Compare(&back), 0);
    }
}

// ---- Compare and copies

TEST(KivVarExifGpsCoord, CompareByDecimalDegrees)
{
    const CKivVarExifGpsCoord halfByMinutes = Make({{41, 1}, {30, 1}, {0, 1}});
    // 29 minutes and 60 seconds are 30 minutes, so this is the same 41.5 degrees as the value
    // above with other items.
    const CKivVarExifGpsCoord halfBySeconds = Make({{41, 1}, {29, 1}, {60, 1}});
    const CKivVarExifGpsCoord more = Make({{41, 1}, {30, 1}, {1, 100}});
    const CKivVarExifGpsCoord two = Make({{41, 1}, {30, 1}});
    const CKivVarExifGpsCoord infinite = Make({{41, 0}, {0, 1}, {0, 1}});
    const CKivVarRational rational(3, CKivURational(41, 1));
    struct Case
    {
        const char* name;
        const CKivVarExifGpsCoord* a;
        const CKivVar* b;
        int expected;
    };
    // A result of 0 does not prove equality: it is also returned when either side is not valid.
    // Infinity minus infinity is NaN, so the infinite row needs a defined answer, again 0. A null
    // pointer or another class gives 1, even for a rational array whose items could be read as a
    // coordinate.
    const Case cases[] = {
        {"same point, other items", &halfByMinutes, &halfBySeconds, 0},
        {"less", &halfByMinutes, &more, -1},
        {"greater", &more, &halfBySeconds, 1},
        {"other not valid", &more, &two, 0},
        {"this not valid", &two, &more, 0},
        {"infinite against infinite", &infinite, &infinite, 0},
        {"a rational array", &halfByMinutes, &rational, 1},
        {"nothing", &halfByMinutes, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->Compare(c.b), c.expected);
    }
}

TEST(KivVarExifGpsCoord, CopyToFillsACoordinateInPlaceAndClonesOtherwise)
{
    const CKivVarExifGpsCoord source = Make({{41, 1}, {606, 25}, {0, 1}});

    CKivPtr<CKivVarExifGpsCoord> same(new CKivVarExifGpsCoord);
    CKivPtr<CKivVar> slot(same);
    source.CopyTo(slot);
    // The slot already holds a coordinate, so the object is filled rather than replaced, and the
    // other holder, same, sees the new items.
    EXPECT_EQ(slot.Get(), same.Get());
    EXPECT_EQ(ItemsText(*same), "41/1 606/25 0/1");

    CKivPtr<CKivVar> rational(new CKivVarRational(3, CKivURational(1, 1)));
    CKivPtr<CKivVar> empty;
    for (CKivPtr<CKivVar>* target : {&rational, &empty}) {
        source.CopyTo(*target);
        ASSERT_TRUE(*target);
        ASSERT_TRUE((*target)->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifGpsCoord)));
        EXPECT_EQ(ItemsText(*static_cast<CKivVarExifGpsCoord*>(target->Get())), "41/1 606/25 0/1");
        // The new clone must belong to the target alone; a higher count would mean a reference
        // that nobody releases.
        EXPECT_EQ((*target)->GetRefCount(), 1);
    }
}

} // namespace
} // namespace KIVLib
