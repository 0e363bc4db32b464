/*
 * Checks the array values of unsigned and signed 32-bit fractions: their text and raw forms,
 * comparison, copying and agreement with Exiv2. Behaviour common to both classes runs as a typed
 * suite fed by ClassFacts, while the rest is mostly tables of cases whose factories build a new
 * value for each use. Two views of a value are used throughout: Stored prints the fields as held,
 * and the text functions print reduced fractions. Which view a check compares decides whether a
 * change of terms, such as 2/4 becoming 1/2, counts as a failure.
 */
#include "kivlib/values/KivVarRationals.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarIntegers.h"
#include "ArrayValueTesting.h"

using namespace KIVLib;
using namespace KIVLib::ArrayValueTesting;

namespace {

// Returns the base pointer type, so one table can mix unsigned and signed factories; an empty list
// gives a value without items.
CKivPtr<CKivVar> U(std::initializer_list<CKivURational> items)
{
    return Make<CKivVarRational>(items);
}
CKivPtr<CKivVar> S(std::initializer_list<CKivRational> items)
{
    return Make<CKivVarSRational>(items);
}

// The stored items, unreduced: "n/d n/d".
template <class V>
std::string Stored(const CKivVar& value)
{
    // The cast is unchecked: V must be the value's real class, which is why callers with mixed
    // tables pick V from a flag.
    const V& v = static_cast<const V&>(value);
    std::string text;
    for (int i = 0; i < v.GetCount(); ++i) {
        if (i > 0)
            text += ' ';
        // Reads the fields directly, so 10/20 prints as "10/20" and 7/0 as "7/0", where ToText
        // would give "1/2" and "<infinite>".
        text += std::to_string(v.GetAt(i).numerator) + "/" + std::to_string(v.GetAt(i).denominator);
    }
    return text;
}

// ---- What the two classes share, as a typed suite

template <class V>
struct ClassFacts;

template <>
struct ClassFacts<CKivVarRational>
{
    static constexpr const char* kName = "KIVLib::CKivVarRational";
    static constexpr KivTypeCode kCode = KivTypeURational;
    // The samples cover a reducible fraction, a zero numerator, both kinds of zero denominator and
    // the largest 32-bit value on either side. At least one zero denominator must stay, because
    // the round-trip test asserts that it met one.
    static std::vector<CKivURational> Samples()
    {
        return {{1, 2}, {10, 20}, {0, 5}, {7, 0}, {0, 0}, {4294967295u, 1}, {1, 4294967295u}};
    }
};
template <>
struct ClassFacts<CKivVarSRational>
{
    static constexpr const char* kName = "KIVLib::CKivVarSRational";
    static constexpr KivTypeCode kCode = KivTypeSRational;
    // Signs appear on either side, and the lowest int32 is used as numerator and as denominator
    // because its magnitude does not fit a positive int32. The 5/0 item is the one zero
    // denominator that the round-trip test needs.
    static std::vector<CKivRational> Samples()
    {
        return {{-1, 2}, {6, -10}, {0, -5}, {5, 0}, {INT32_MIN, 1}, {INT32_MAX, INT32_MIN}, {3, 7}};
    }
};

template <class V>
class RationalArrayTest : public ::testing::Test
{
protected:
    // A value holding the class's sample items.
    static CKivPtr<V> Sampled() { return MakeFrom<V>(ClassFacts<V>::Samples()); }
};

using RationalClasses = ::testing::Types<CKivVarRational, CKivVarSRational>;
// Each TYPED_TEST below is compiled and run once for each of the two classes, with TypeParam as
// the class.
TYPED_TEST_SUITE(RationalArrayTest, RationalClasses);

TYPED_TEST(RationalArrayTest, CarriesItsOwnRecordCodeAndWidth)
{
    using Facts = ClassFacts<TypeParam>;
    // The fixture's base depends on the template parameter, so the inherited helper is only found
    // through this->.
    CKivPtr<TypeParam> value = this->Sampled();
    EXPECT_STREQ(value->GetRuntimeClass()->m_pszName, Facts::kName);
    EXPECT_EQ(value->GetRuntimeClass()->m_pBaseClass, KIV_RUNTIME_CLASS(CKivVar));
    EXPECT_EQ(value->GetType(), Facts::kCode);
    // An item is two 32-bit parts, so seven samples take 56 bytes.
    EXPECT_EQ(value->GetSize(), 8 * value->GetCount());
    EXPECT_TRUE(value->IsValid());
}

TYPED_TEST(RationalArrayTest, EmptyValueIsInvalidAndRefusesText)
{
    CKivPtr<TypeParam> value(new TypeParam);
    EXPECT_FALSE(value->IsValid());
    EXPECT_EQ(value->GetSize(), 0);
    // Filled beforehand so that a refusal which still cleared or wrote the output would show.
    CStringA out("kept");
    EXPECT_FALSE(value->ToText(out, 0));
    EXPECT_FALSE(value->ToShortText(out));
    EXPECT_EQ(out, "kept");
    uint8_t buffer[1] = {0x77};
    // An empty value needs no bytes, so a capacity of zero is enough and the call succeeds without
    // touching the buffer.
    EXPECT_TRUE(value->WriteRaw(buffer, 0, 2));
    EXPECT_EQ(buffer[0], 0x77);
}

TYPED_TEST(RationalArrayTest, HasNoIntegerView)
{
    CKivPtr<TypeParam> value = this->Sampled();
    int32_t out = 4242;
    EXPECT_FALSE(value->GetLong(&out, 0));
    EXPECT_EQ(out, 4242);
    EXPECT_FALSE(value->SetLong(1, 0));
    // Compared with a newly built sample, which shows that the refused SetLong left the items
    // alone.
    EXPECT_EQ(AllText(*value), AllText(*this->Sampled()));
}

TYPED_TEST(RationalArrayTest, ConstructorsCloneAndCopyTo)
{
    using Item = typename TypeParam::Item;
    // A count of zero and a negative count both give an empty value.
    EXPECT_EQ(TypeParam(0, Item{}).GetCount(), 0);
    EXPECT_EQ(TypeParam(-1, Item{}).GetCount(), 0);
    const TypeParam filled(2, Item{});
    // A default item is 0/1, not 0/0, which would print as "<infinite>".
    EXPECT_EQ(AllText(filled), "0/1 0/1");
    EXPECT_THROW(filled.GetAt(2), std::out_of_range);

    CKivPtr<TypeParam> source = this->Sampled();
    // Compared unreduced, so a copy that brought 10/20 down to 1/2 would fail here.
    EXPECT_EQ(Stored<TypeParam>(TypeParam(*source)), Stored<TypeParam>(*source));

    CKivPtr<CKivVar> clone = source->Clone();
    EXPECT_TRUE(clone->IsExactClass(KIV_RUNTIME_CLASS(TypeParam)));
    EXPECT_NE(clone.Get(), source.Get());
    EXPECT_EQ(Stored<TypeParam>(*clone), Stored<TypeParam>(*source));

    CKivPtr<CKivVar> target(new TypeParam(1, Item{}));
    // A second holder of the same object tells filling in place from replacement: with a target of
    // the same class, CopyTo must write into the existing object, and other holders see the new
    // items.
    CKivPtr<CKivVar> otherHolder = target;
    source->CopyTo(target);
    EXPECT_EQ(target.Get(), otherHolder.Get());
    EXPECT_EQ(Stored<TypeParam>(*otherHolder), Stored<TypeParam>(*source));

    // A target of another class cannot take the items, so CopyTo puts an object of the source's
    // class into the caller's pointer instead.
    CKivPtr<CKivVar> foreign(new CKivVarLong(1, 5));
    source->CopyTo(foreign);
    EXPECT_TRUE(foreign->IsExactClass(KIV_RUNTIME_CLASS(TypeParam)));

    // An index equal to the count is refused; SetAt replaces items and does not append.
    EXPECT_FALSE(source->SetAt(Item{}, source->GetCount()));
    EXPECT_TRUE(source->SetAt(Item{}, 0));
    // The first sample has denominator 2 in both classes, so reading 1 proves that the default
    // item was stored.
    EXPECT_EQ(source->GetAt(0).denominator, 1);
}

TYPED_TEST(RationalArrayTest, TextRoundTripsToEqualQuotients)
{
    // The finite samples: their reduced text reads back to the same quotients and text.
    std::vector<typename TypeParam::Item> finite;
    // Zero denominators are left out here because their text drops the numerator: 7/0 prints as
    // "<infinite>" and returns as 0/0, whose quotient is 0 and no longer infinite.
    for (const auto& item : ClassFacts<TypeParam>::Samples())
        if (item.denominator != 0)
            finite.push_back(item);
    CKivPtr<TypeParam> source = MakeFrom<TypeParam>(finite);
    CStringA text;
    ASSERT_TRUE(source->ToText(text, 0));
    CKivPtr<TypeParam> back(new TypeParam);
    EXPECT_TRUE(back->FromText(text, 0)) << text.GetString();
    ASSERT_EQ(back->GetCount(), source->GetCount()) << text.GetString();
    // Quotients are compared instead of fields because the text is reduced: 10/20 is written as
    // "1/2" and comes back as 1/2, and both give 0.5.
    for (int i = 0; i < back->GetCount(); ++i)
        EXPECT_EQ(back->GetAt(i).ToDouble(), source->GetAt(i).ToDouble()) << text.GetString() << " item " << i;
    EXPECT_EQ(AllText(*back), std::string(text.GetString()));

    // "<infinite>" reads back as 0/0: every item comes back, each zero denominator as 0/0.
    CKivPtr<TypeParam> all = this->Sampled();
    ASSERT_TRUE(all->ToText(text, 0));
    CKivPtr<TypeParam> whole(new TypeParam);
    EXPECT_TRUE(whole->FromText(text, 0));
    ASSERT_EQ(whole->GetCount(), all->GetCount()) << text.GetString();
    bool sawInfinite = false;
    for (int i = 0; i < all->GetCount(); ++i) {
        if (all->GetAt(i).denominator != 0)
            continue;
        sawInfinite = true;
        EXPECT_EQ(whole->GetAt(i).numerator, 0) << text.GetString() << " item " << i;
        EXPECT_EQ(whole->GetAt(i).denominator, 0) << text.GetString() << " item " << i;
    }
    // Keeps the loop from passing without a single check if the samples ever lost their zero
    // denominators.
    EXPECT_TRUE(sawInfinite) << text.GetString();
}

// ---- Text out

TEST(KivVarRationalsTest, ToTextReducesCopiesAndShowsInfinity)
{
    struct Case
    {
        const char* name;
        Factory make;
        int maxItems;
        const char* expected;
    };
    const auto twenty = [] {
        CKivPtr<CKivVarRational> value(new CKivVarRational(20, CKivURational(2, 4)));
        return CKivPtr<CKivVar>(value);
    };
    // The short text shows at most 16 items and then the cut mark. Each item here leaves a
    // trailing space and the mark starts with another, hence two spaces before the dots, as in the
    // "cut" case below.
    const std::string sixteenHalves = [] {
        std::string s;
        for (int i = 0; i < 16; ++i)
            s += "1/2 ";
        return s + " ...";
    }();
    // A maxItems of 0 means all items. Reduction divides both parts by their common divisor and
    // leaves each sign where it was, so 6/-10 becomes 3/-5 and 0/-5 becomes 0/-1. A zero
    // denominator prints as "<infinite>" whatever the numerator, 0/0 included.
    const std::vector<Case> cases = {
        {"unsigned",
         [] {
             return U({{10, 20}, {0, 5}, {7, 0}, {0, 0}});
         },
         0, "1/2 0/1 <infinite> <infinite>"},
        {"signed",
         [] {
             return S({{-6, 10}, {6, -10}, {0, -5}, {INT32_MIN, 2}, {5, 0}});
         },
         0, "-3/5 3/-5 0/-1 -1073741824/1 <infinite>"},
        {"signed lowest over itself",
         [] {
             // The common divisor is 2147483648, one more than int32 can hold, so the result -1/-1
             // needs the magnitudes handled in a wider or unsigned type.
             return S({{INT32_MIN, INT32_MIN}});
         },
         0, "-1/-1"},
        {"signed lowest over one",
         [] {
             return S({{INT32_MIN, 1}});
         },
         0, "-2147483648/1"},
        {"unsigned top",
         [] {
             return U({{4294967295u, 4294967295u}, {4294967295u, 3}});
         },
         0, "1/1 1431655765/1"},
        {"cut",
         [] {
             return U({{1, 2}, {1, 3}, {1, 4}});
         },
         2, "1/2 1/3  ..."},
        {"max above count",
         [] {
             return U({{1, 2}, {1, 3}});
         },
         5, "1/2 1/3"},
        {"twenty, all", twenty, 20, nullptr},
    };
    for (const Case& c : cases) {
        CStringA out;
        EXPECT_TRUE(c.make()->ToText(out, c.maxItems)) << c.name;
        if (c.expected) {
            EXPECT_EQ(std::string(out.GetString()), c.expected) << c.name;
        } else {
            // Twenty items of three characters with 19 separators make 79, and no cut mark follows
            // when maxItems equals the count.
            EXPECT_EQ(out.GetLength(), 20 * 4 - 1) << c.name;
        }
    }

    CStringA shortText;
    EXPECT_TRUE(twenty()->ToShortText(shortText));
    EXPECT_EQ(std::string(shortText.GetString()), sixteenHalves);

    // Text out leaves the stored items as they were.
    CKivPtr<CKivVar> value = U({{10, 20}, {0, 5}, {7, 0}, {0, 0}});
    CStringA out;
    value->ToText(out, 0);
    EXPECT_EQ(Stored<CKivVarRational>(*value), "10/20 0/5 7/0 0/0");
}

TEST(KivVarRationalsTest, ReduceSRationalKeepsEachSign)
{
    // The sign of each part survives on its own: -6/-10 gives -3/-5, not 3/5. A zero denominator
    // leaves the item alone, so 7/0 does not become 1/0. INT32_MAX/INT32_MIN has no common divisor
    // and also stays as it is.
    struct Case
    {
        CKivRational in;
        CKivRational out;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{-6, 10}, {-3, 5}},   {{6, -10}, {3, -5}},        {{-6, -10}, {-3, -5}},
        {{0, -5}, {0, -1}},    {{0, 5}, {0, 1}},           {{7, 0}, {7, 0}},
        {{INT32_MIN, 2}, {-1073741824, 1}}, {{INT32_MIN, INT32_MIN}, {-1, -1}},
        {{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}}, {{12, 8}, {3, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Reduction works in place, so it gets a copy and the input remains available for the
        // failure message.
        CKivRational r = c.in;
        ReduceSRational(r);
        EXPECT_EQ(r.numerator, c.out.numerator) << c.in.numerator << "/" << c.in.denominator;
        EXPECT_EQ(r.denominator, c.out.denominator) << c.in.numerator << "/" << c.in.denominator;
    }
}

// ---- Text in

struct FromTextCase
{
    const char* name;
    Factory make;
    const char* text;
    int maxItems;
    // True as soon as one whole fraction was read, even if a later token stopped the reading.
    bool result;
    const char* stored; // the items afterwards, unreduced; "" for none
    // Selects the class that Stored casts to, so it must match what make builds.
    bool isSigned;
};

TEST(KivVarRationalsTest, FromTextReadsWholeFractions)
{
    const auto emptyU = [] { return U({}); };
    const auto emptyS = [] { return S({}); };
    // Blanks and commas separate fractions, so "1 / 2" offers a lone "1" and is refused. Signed
    // parts follow the %i prefixes: 0x10 is 16 and 010 is octal 8. The range cases sit just past
    // the limits: 4294967296 would wrap to 0 in 32 bits, and 0xFFFFFFFF would wrap to -1 as a
    // signed number.
    const std::vector<FromTextCase> cases = {
        {"two fractions", emptyU, "1/2, 3/4", 0, true, "1/2 3/4", false},
        {"stored unreduced", emptyU, "2/4", 0, true, "2/4", false},
        {"zero denominator", emptyU, "5/0", 0, true, "5/0", false},
        {"no denominator", emptyU, "5", 0, false, "", false},
        {"slash without denominator", emptyU, "5/", 0, false, "", false},
        {"blanks split a fraction", emptyU, "1 / 2", 0, false, "", false},
        {"overwrites the first",
         [] {
             // One fraction read into three items replaces only the first; the count stays three
             // and the later items are kept.
             return U({{1, 1}, {2, 1}, {3, 1}});
         },
         "5/8", 0, true, "5/8 2/1 3/1", false},
        {"maxItems", emptyU, "1/2 1/3 1/4", 2, true, "1/2 1/3", false},
        {"stops at the first bad token", emptyU, "1/2 x 1/4", 0, true, "1/2", false},
        {"signed", emptyS, "-6/10 6/-10", 0, true, "-6/10 6/-10", true},
        {"signed %i prefixes", emptyS, "0x10/010", 0, true, "16/8", true},
        {"signed lowest", emptyS, "-2147483648/1", 0, true, "-2147483648/1", true},
        // Trailing characters and out-of-range parts are refused, not cut or wrapped.
        {"three parts", emptyU, "3/4/5", 0, false, "", false},
        {"trailing garbage", emptyU, "1/2abc", 0, false, "", false},
        {"decimal fraction", emptyU, "1.5/2", 0, false, "", false},
        {"unsigned negative", emptyU, "-1/2", 0, false, "", false},
        {"unsigned above range", emptyU, "4294967296/1", 0, false, "", false},
        {"unsigned top", emptyU, "4294967295/4294967295", 0, true, "4294967295/4294967295", false},
        {"signed above range", emptyS, "2147483648/1", 0, false, "", true},
        {"signed hex above range", emptyS, "1/0xFFFFFFFF", 0, false, "", true},
        {"infinite reads as 0/0", emptyU, "1/2 <infinite> 3/4", 0, true, "1/2 0/0 3/4", false},
        {"signed infinite reads as 0/0", emptyS, "<infinite> -1/2", 0, true, "0/0 -1/2", true},
        {"infinite only whole", emptyU, "<infinite>x", 0, false, "", false},
    };
    for (const FromTextCase& c : cases) {
        CKivPtr<CKivVar> value = c.make();
        EXPECT_EQ(value->FromText(c.text, c.maxItems), c.result) << c.name;
        // Checked after failures too: the refused rows start empty and must still be empty.
        const std::string stored = c.isSigned ? Stored<CKivVarSRational>(*value) : Stored<CKivVarRational>(*value);
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

// ---- Compare

TEST(KivVarRationalsTest, CompareByQuotientOfTheFirstItems)
{
    struct Case
    {
        const char* name;
        Factory a;
        Factory b;
        int expected;
    };
    // Besides "greater", 1 is the answer whenever the two cannot be compared: another class, an
    // empty side or a null pointer. It is therefore no strict ordering: unsigned with signed gives
    // 1 in both directions, and so does 1/0 with 2/0. Callers can rely on 0 and -1, but 1 may mean
    // either.
    const std::vector<Case> cases = {
        {"equal in other terms",
         [] {
             return U({{1, 2}});
         },
         [] {
             return U({{2, 4}});
         },
         0},
        {"less",
         [] {
             return U({{1, 3}});
         },
         [] {
             return U({{1, 2}});
         },
         -1},
        {"greater",
         [] {
             return U({{3, 4}});
         },
         [] {
             return U({{1, 2}});
         },
         1},
        {"two infinities",
         [] {
             return U({{1, 0}});
         },
         [] {
             return U({{2, 0}});
         },
         1},
        {"zero over zero is zero",
         [] {
             // The quotient of 0/0 is defined as 0.0, so it equals 0/7 instead of behaving like a
             // NaN.
             return U({{0, 0}});
         },
         [] {
             return U({{0, 7}});
         },
         0},
        {"signed less",
         [] {
             return S({{-1, 2}});
         },
         [] {
             return S({{1, 2}});
         },
         -1},
        {"signed equal",
         [] {
             return S({{1, -2}});
         },
         [] {
             return S({{-2, 4}});
         },
         0},
        {"unsigned with signed",
         [] {
             return U({{1, 2}});
         },
         [] {
             return S({{1, 2}});
         },
         1},
        {"signed with unsigned",
         [] {
             return S({{1, 2}});
         },
         [] {
             return U({{1, 2}});
         },
         1},
        {"with an integer",
         [] {
             return U({{1, 2}});
         },
         [] { return CKivPtr<CKivVar>(new CKivVarLong(1, 0)); }, 1},
        {"with an empty one",
         [] {
             return U({{1, 2}});
         },
         [] { return U({}); }, 1},
        {"empty with one", [] { return S({}); },
         [] {
             return S({{1, 2}});
         },
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a()->Compare(c.b().Get()), c.expected) << c.name;
    EXPECT_EQ(U({{1, 2}})->Compare(nullptr), 1);
}

// A class of the same code that is not a CKivVarRational, as the GPS coordinate is.
class SameCodeRational : public CKivVarRationalArray<SameCodeRational, CKivURationalCodec, KivTypeURational>
{
    KIV_DECLARE_RUNTIME_CLASS(SameCodeRational)
};
// The class gets its own runtime record directly under CKivVar, so only its type code, not its
// record, matches CKivVarRational.
KIV_IMPLEMENT_RUNTIME_CLASS(SameCodeRational, CKivVar)

TEST(KivVarRationalsTest, ClassOfTheSameCodeIsNeitherComparedNorCopiedInto)
{
    CKivPtr<SameCodeRational> sameCode(new SameCodeRational);
    sameCode->Fill(1, {1, 2});
    CKivPtr<CKivVar> ours = U({{1, 2}});
    // Both hold 1/2, so a comparison going by type code alone would return 0; the class itself has
    // to match.
    EXPECT_EQ(ours->Compare(sameCode.Get()), 1);

    // The sameCode pointer keeps the old object alive through CopyTo, so its address cannot be
    // reused and the inequality below is meaningful.
    CKivPtr<CKivVar> target(sameCode);
    ours->CopyTo(target);
    EXPECT_NE(target.Get(), sameCode.Get());
    EXPECT_TRUE(target->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)));
}

// ---- Raw form

TEST(KivVarRationalsTest, RawFormIsNumeratorThenDenominatorInTheByteOrder)
{
    // The same eight bytes are read in both orders: 2 is big-endian and gives 1/2, 1 is
    // little-endian and gives 0x01000000/0x02000000, that is 16777216/33554432.
    const std::vector<uint8_t> half = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
    CKivVarRational value;
    ASSERT_TRUE(value.ReadRaw(half.data(), 8, 1, 2));
    EXPECT_EQ(Stored<CKivVarRational>(value), "1/2");
    ASSERT_TRUE(value.ReadRaw(half.data(), 8, 1, 1));
    EXPECT_EQ(Stored<CKivVarRational>(value), "16777216/33554432");
    // The common divisor is 16777216, so the text is the same for either order; only the stored
    // fields show which one was used.
    EXPECT_EQ(AllText(value), "1/2");
    // Seven bytes are one short of an item. A refused read, whether for length or for a null
    // pointer, must leave the earlier items in place, as the last check of the group confirms.
    EXPECT_FALSE(value.ReadRaw(half.data(), 7, 1, 2));
    EXPECT_FALSE(value.ReadRaw(nullptr, 8, 1, 2));
    EXPECT_EQ(Stored<CKivVarRational>(value), "16777216/33554432");

    struct Case
    {
        const char* name;
        Factory make;
        int byteOrder;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"unsigned little-endian",
         [] {
             return U({{1, 2}});
         },
         1,
         {0x01, 0, 0, 0, 0x02, 0, 0, 0}},
        {"unsigned big-endian",
         [] {
             return U({{1, 2}});
         },
         2,
         {0, 0, 0, 0x01, 0, 0, 0, 0x02}},
        {"signed big-endian",
         [] {
             return S({{-1, 3}});
         },
         2,
         {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x03}},
        {"signed little-endian",
         [] {
             // Passed with byte order 0, which writes the low byte first just as 1 does.
             return S({{-2, -1}});
         },
         0,
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        CKivPtr<CKivVar> v = c.make();
        // One byte longer than the item and filled with 0x77, so a write past the eighth byte
        // shows in the last one.
        std::vector<uint8_t> buffer(c.bytes.size() + 1, 0x77);
        // A buffer that is too small is refused before anything is written, so not even the
        // numerator, which would fit, may appear.
        EXPECT_FALSE(v->WriteRaw(buffer.data(), 7, c.byteOrder)) << c.name;
        EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 0x77)) << c.name;
        EXPECT_TRUE(v->WriteRaw(buffer.data(), static_cast<int>(buffer.size()), c.byteOrder)) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end() - 1), c.bytes) << c.name;
        EXPECT_EQ(buffer.back(), 0x77) << c.name;

        // And back.
        CKivPtr<CKivVar> back = c.make();
        ASSERT_TRUE(back->ReadRaw(c.bytes.data(), 8, 1, c.byteOrder)) << c.name;
        EXPECT_EQ(AllText(*back), AllText(*v)) << c.name;
    }
}

TEST(KivVarRationalsTest, ItemQuotients)
{
    EXPECT_EQ(CKivURational(0, 0).ToDouble(), 0.0);
    EXPECT_EQ(CKivURational(1, 4).ToDouble(), 0.25);
    EXPECT_TRUE(std::isinf(CKivURational(3, 0).ToDouble()));
}

// ---- Round trip through Exiv2's values

class RationalExiv2RoundTripTest : public ::testing::Test
{
protected:
    // The log level is global to Exiv2, so setting it once covers every test of the suite.
    static void SetUpTestSuite() { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }
};

TEST_F(RationalExiv2RoundTripTest, ItemsSurviveExiv2InBothByteOrders)
{
    struct Case
    {
        const char* name;
        Exiv2::TypeId typeId;
        Factory make;
        std::vector<uint8_t> bigEndian;
    };
    // Big-endian items: the unsigned row holds 1/2, 4294967295/3 and 7/0, the signed row -6/10,
    // -2147483648/2 and 5/-1. Type id, factory and bytes of a row must agree, since the casts
    // below go by the type id.
    const std::vector<Case> cases = {
        {"unsigned", Exiv2::unsignedRational, [] { return U({}); }, {0,    0,    0,    0x01, 0, 0, 0, 0x02,
                                                                     0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x03,
                                                                     0,    0,    0,    0x07, 0, 0, 0, 0}},
        {"signed", Exiv2::signedRational, [] { return S({}); }, {0xFF, 0xFF, 0xFF, 0xFA, 0,    0,    0,    0x0A,
                                                                 0x80, 0,    0,    0,    0,    0,    0,    0x02,
                                                                 0,    0,    0,    0x05, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            auto exiv = Exiv2::Value::create(c.typeId);
            ASSERT_EQ(exiv->read(c.bigEndian.data(), static_cast<long>(c.bigEndian.size()), Exiv2::bigEndian), 0)
                << c.name;

            CKivPtr<CKivVar> ours = c.make();
            // A fatal assertion inside a helper only leaves the helper; the wrapper ends the test
            // body as well, so the items are not compared after a failed read.
            ASSERT_NO_FATAL_FAILURE(ReadAsTheReaderDoes(*exiv, *ours));
            for (int i = 0; i < ours->GetCount(); ++i) {
                const Exiv2::Rational theirs = exiv->toRational(i);
                if (c.typeId == Exiv2::unsignedRational) {
                    const CKivURational item = static_cast<const CKivVarRational&>(*ours).GetAt(i);
                    // Exiv2's Rational is a signed pair, so 4294967295 arrives as -1 and the cast
                    // to uint32_t restores it.
                    EXPECT_EQ(item.numerator, static_cast<uint32_t>(theirs.first)) << c.name << " item " << i;
                    EXPECT_EQ(item.denominator, static_cast<uint32_t>(theirs.second)) << c.name << " item " << i;
                } else {
                    const CKivRational item = static_cast<const CKivVarSRational&>(*ours).GetAt(i);
                    EXPECT_EQ(item.numerator, theirs.first) << c.name << " item " << i;
                    EXPECT_EQ(item.denominator, theirs.second) << c.name << " item " << i;
                }
            }

            ASSERT_NO_FATAL_FAILURE(ExpectExiv2ReadsTheRawFormBack(*ours, *exiv));
            std::vector<uint8_t> raw(ours->GetSize());
            ASSERT_TRUE(ours->WriteRaw(raw.data(), static_cast<int>(raw.size()), Exiv2::bigEndian)) << c.name;
            // Comparing all 24 bytes also proves the item count, which the loop above, running
            // only to our own count, does not.
            EXPECT_EQ(raw, c.bigEndian) << c.name;
        }
        catch (const Exiv2::AnyError& e) {
            // Turns an Exiv2 exception into a failure that names the case.
            FAIL() << c.name << ": " << e.what();
        }
    }
}

} // namespace
