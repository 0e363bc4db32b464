/*
 * Exercises five array values of integers: bytes, undefined bytes, unsigned shorts, and unsigned
 * and signed longs. A typed suite runs the shared behaviour once per class, taking the expected
 * name, type code, width and sample items from ClassFacts. Tables then cover what differs between
 * the classes: text formats, number ranges, the 32-bit integer view, comparison and byte order.
 * Their rows hold factories, so that a case starts from a fresh value, and compare the outcome
 * through AllText, where a value without items appears as "<refused>". The last fixture sends the
 * raw bytes through Exiv2's own value classes.
 */
#include "kivlib/values/KivVarIntegers.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarRationals.h"
#include "ArrayValueTesting.h"

using namespace KIVLib;
using namespace KIVLib::ArrayValueTesting;

namespace {

// ---- What the five classes share, as a typed suite

template <class V>
struct ClassFacts;

// The general template is declared without a body, so a class added to IntegerClasses without its
// own facts fails to compile instead of running with wrong expectations.
template <>
struct ClassFacts<CKivVarByte>
{
    static constexpr const char* kName = "KIVLib::CKivVarByte";
    static constexpr KivTypeCode kCode = KivTypeByte;
    static constexpr int kWidth = 1;
    // Holds both ends of the range and single-digit values, which the text pads to two columns.
    // 0x10 would come back as 10 if the text were read as decimal.
    static std::vector<uint8_t> Samples() { return {0x00, 0x05, 0x0A, 0x10, 0x9F, 0xFF}; }
};
template <>
struct ClassFacts<CKivVarUndefined>
{
    static constexpr const char* kName = "KIVLib::CKivVarUndefined";
    static constexpr KivTypeCode kCode = KivTypeUndefined;
    static constexpr int kWidth = 1;
    // 0x30 and 0x32 are the characters "0" and "2"; the text must still show them as hexadecimal
    // numbers.
    static std::vector<uint8_t> Samples() { return {0x30, 0x32, 0x0A, 0x00, 0xFF}; }
};
template <>
struct ClassFacts<CKivVarShort>
{
    static constexpr const char* kName = "KIVLib::CKivVarShort";
    static constexpr KivTypeCode kCode = KivTypeUShort;
    static constexpr int kWidth = 2;
    static std::vector<uint16_t> Samples() { return {0, 10, 258, 65535}; }
};
template <>
struct ClassFacts<CKivVarLong>
{
    static constexpr const char* kName = "KIVLib::CKivVarLong";
    static constexpr KivTypeCode kCode = KivTypeULong;
    static constexpr int kWidth = 4;
    // The last two items do not fit a signed 32-bit number, so text that went through int32_t
    // would show them as negative.
    static std::vector<uint32_t> Samples() { return {0, 8, 2147483648u, 4294967295u}; }
};
template <>
struct ClassFacts<CKivVarSLong>
{
    static constexpr const char* kName = "KIVLib::CKivVarSLong";
    static constexpr KivTypeCode kCode = KivTypeSLong;
    static constexpr int kWidth = 4;
    // INT32_MIN has no positive counterpart in 32 bits, so a reader that parses the digits first
    // and negates afterwards has to do so in a wider type.
    static std::vector<int32_t> Samples() { return {INT32_MIN, -1, 0, 8, 16, INT32_MAX}; }
};

// Gives the typed tests a fresh value from each call of Sampled, so a test can change one and
// compare it with another. Inside TYPED_TEST the members need "this->", because the base class
// depends on the type parameter.
template <class V>
class IntegerArrayTest : public ::testing::Test
{
protected:
    // A value holding the class's sample items.
    static CKivPtr<V> Sampled() { return MakeFrom<V>(ClassFacts<V>::Samples()); }
    static void ExpectSameItems(const V& a, const V& b)
    {
        // A fatal failure here leaves just this helper, not the calling test. It is still needed:
        // with different counts the loop would run past the end of b, where GetAt throws.
        ASSERT_EQ(a.GetCount(), b.GetCount());
        for (int i = 0; i < a.GetCount(); ++i)
            EXPECT_EQ(a.GetAt(i), b.GetAt(i)) << "item " << i;
    }
};

using IntegerClasses = ::testing::Types<CKivVarByte, CKivVarShort, CKivVarLong, CKivVarSLong, CKivVarUndefined>;
// Has to stand before the TYPED_TEST blocks. They are then instantiated for the five listed
// classes, with TypeParam naming the current one.
TYPED_TEST_SUITE(IntegerArrayTest, IntegerClasses);

TYPED_TEST(IntegerArrayTest, CarriesItsOwnRecordCodeAndWidth)
{
    using Facts = ClassFacts<TypeParam>;
    CKivPtr<TypeParam> value = this->Sampled();
    EXPECT_STREQ(value->GetRuntimeClass()->m_pszName, Facts::kName);
    EXPECT_EQ(value->GetRuntimeClass()->m_pBaseClass, KIV_RUNTIME_CLASS(CKivVar));
    EXPECT_TRUE(value->IsKindOf(KIV_RUNTIME_CLASS(CKivVar)));
    EXPECT_EQ(value->GetType(), Facts::kCode);
    // The type code belongs to the class, not to the contents, so an empty value and a filled one
    // report the same code.
    EXPECT_EQ(TypeParam().GetType(), Facts::kCode);
    EXPECT_EQ(TypeParam(3, 0).GetType(), Facts::kCode);
    EXPECT_EQ(value->GetSize(), value->GetCount() * Facts::kWidth);
    // The library keeps the element size by type code as well; it must agree with the width the
    // class uses for its raw form.
    EXPECT_EQ(Facts::kWidth, CKivVarType::GetElementSize(Facts::kCode));
    EXPECT_EQ(value->GetRefCount(), 1);
}

TYPED_TEST(IntegerArrayTest, EmptyValueIsInvalidAndRefusesText)
{
    CKivPtr<TypeParam> value(new TypeParam);
    EXPECT_FALSE(value->IsValid());
    EXPECT_EQ(value->GetCount(), 0);
    EXPECT_EQ(value->GetSize(), 0);
    // Both text calls below have to refuse without clearing the output.
    CStringA out("kept");
    EXPECT_FALSE(value->ToText(out, 0));
    EXPECT_FALSE(value->ToShortText(out));
    EXPECT_EQ(out, "kept");
    uint8_t buffer[1] = {0x77};
    // Writing no items into no space counts as success, while ToText refuses an empty value. The
    // byte 0x77 shows that nothing was stored.
    EXPECT_TRUE(value->WriteRaw(buffer, 0, 1));
    EXPECT_EQ(buffer[0], 0x77);
    int32_t v = 99;
    EXPECT_FALSE(value->GetLong(&v, 0));
    EXPECT_EQ(v, 99);
    // Index 0 does not exist yet, and SetLong must not create it.
    EXPECT_FALSE(value->SetLong(1, 0));
    EXPECT_EQ(value->GetCount(), 0);
}

TYPED_TEST(IntegerArrayTest, ConstructorsFillAndCopy)
{
    using Item = typename TypeParam::Item;
    EXPECT_EQ(TypeParam(0, Item{7}).GetCount(), 0);
    // For the byte class a literal 0 could also stand for the null data pointer that
    // CKivVarByte(nullptr, 3) takes. The call must compile in all five classes and give an empty
    // value.
    EXPECT_EQ(TypeParam(0, 0).GetCount(), 0);
    const TypeParam zeros(2, 0);
    ASSERT_EQ(zeros.GetCount(), 2);
    EXPECT_EQ(zeros.GetAt(1), Item{0});
    // A negative count is treated as no items; converted to an unsigned size it would ask for a
    // huge array.
    EXPECT_EQ(TypeParam(-2, Item{7}).GetCount(), 0);
    const TypeParam filled(3, Item{7});
    ASSERT_EQ(filled.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(filled.GetAt(i), Item{7});
    // Index 3 is the first one past the end. GetAt throws there and below 0, while SetAt, further
    // down, reports a wrong index by returning false.
    EXPECT_THROW(filled.GetAt(3), std::out_of_range);
    EXPECT_THROW(filled.GetAt(-1), std::out_of_range);

    CKivPtr<TypeParam> sampled = this->Sampled();
    const TypeParam copy(*sampled);
    this->ExpectSameItems(copy, *sampled);
    // The items are copied but the reference count is not: the source is held once and has count
    // 1, while this object on the stack has no holder and stays at 0.
    EXPECT_EQ(copy.GetRefCount(), 0);

    // Starts with five other items so that a leftover from a copy that overwrites without resizing
    // would show in the count.
    TypeParam target(5, 1);
    target.CopyFrom(*sampled);
    this->ExpectSameItems(target, *sampled);
    // Fill takes the new count first and then the item, so the value is resized to two nines.
    // SetAt takes the item first and then the index: SetAt(4, 1) stores 4 in the second place.
    target.Fill(2, 9);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(1), Item{9});
    EXPECT_TRUE(target.SetAt(4, 1));
    EXPECT_FALSE(target.SetAt(4, 2));
    EXPECT_FALSE(target.SetAt(4, -1));
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(1), Item{4});
}

TYPED_TEST(IntegerArrayTest, CloneAndCopyToKeepTheClass)
{
    CKivPtr<TypeParam> source = this->Sampled();
    CKivPtr<CKivVar> clone = source->Clone();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsExactClass(KIV_RUNTIME_CLASS(TypeParam)));
    EXPECT_EQ(clone->GetRefCount(), 1);
    // A clone must be a separate object; sharing the source would let a change to one show up in
    // the other.
    EXPECT_NE(clone.Get(), source.Get());
    this->ExpectSameItems(static_cast<TypeParam&>(*clone), *source);

    // Same class: changed in place, so another holder sees the new items.
    CKivPtr<CKivVar> target(new TypeParam(1, 1));
    CKivPtr<CKivVar> otherHolder = target;
    source->CopyTo(target);
    EXPECT_EQ(target.Get(), otherHolder.Get());
    this->ExpectSameItems(static_cast<TypeParam&>(*otherHolder), *source);

    // Into itself: nothing changes.
    CKivPtr<CKivVar> self(source);
    source->CopyTo(self);
    EXPECT_EQ(self.Get(), source.Get());
    // Comparing the source with itself would prove nothing, so the count is checked against the
    // samples. A copy that cleared its target before reading the source would leave 0 here.
    EXPECT_EQ(source->GetCount(), static_cast<int>(ClassFacts<TypeParam>::Samples().size()));

    // Null target, or another class (the rationals share no integer class): a clone.
    CKivPtr<CKivVar> empty;
    source->CopyTo(empty);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsExactClass(KIV_RUNTIME_CLASS(TypeParam)));
    CKivPtr<CKivVar> foreign(new CKivVarRational(1, CKivURational(1, 2)));
    // Keeps the rational alive after CopyTo replaces the pointer. Its text can then be checked,
    // and the clone cannot get the same address, which would make the comparison of pointers below
    // fail by chance.
    CKivPtr<CKivVar> foreignHolder = foreign;
    source->CopyTo(foreign);
    EXPECT_NE(foreign.Get(), foreignHolder.Get());
    EXPECT_TRUE(foreign->IsExactClass(KIV_RUNTIME_CLASS(TypeParam)));
    EXPECT_EQ(AllText(*foreignHolder), "1/2");
}

TYPED_TEST(IntegerArrayTest, TextRoundTrips)
{
    CKivPtr<TypeParam> source = this->Sampled();
    CStringA text;
    ASSERT_TRUE(source->ToText(text, 0));
    // An undefined value reads into the bytes it holds, so it gets as many as the source.
    CKivPtr<TypeParam> back(new TypeParam(std::is_same_v<TypeParam, CKivVarUndefined> ? source->GetCount() : 0, 0));
    // Byte text is hexadecimal in both directions: 0x10 is written as "10" and has to come back as
    // 16. The leading blank of padded items such as " 5" is read as a separator.
    EXPECT_TRUE(back->FromText(text, 0)) << text.GetString();
    this->ExpectSameItems(*back, *source);
}

TYPED_TEST(IntegerArrayTest, ReadRawRefusesNullAndShortData)
{
    CKivPtr<TypeParam> value = this->Sampled();
    const int width = ClassFacts<TypeParam>::kWidth;
    // Room for exactly three items. The refusals below each break one condition: no data, one byte
    // too few, a negative count.
    const std::vector<uint8_t> bytes(3 * width, 0x01);
    EXPECT_FALSE(value->ReadRaw(nullptr, 100, 3, 1));
    EXPECT_FALSE(value->ReadRaw(bytes.data(), 3 * width - 1, 3, 1));
    EXPECT_FALSE(value->ReadRaw(bytes.data(), 3 * width, -1, 1));
    this->ExpectSameItems(*value, *this->Sampled());

    // The count decides how far to read, here two items. The length passed is greater than the
    // vector's real size, so this call relies on ReadRaw not touching bytes beyond the second
    // item.
    EXPECT_TRUE(value->ReadRaw(bytes.data(), 3 * width + 5, 2, 2)); // extra bytes are ignored
    EXPECT_EQ(value->GetCount(), 2);
    // A count of zero is a valid request and empties the value, unlike the refused calls above,
    // which keep the items.
    EXPECT_TRUE(value->ReadRaw(bytes.data(), 0, 0, 1));
    EXPECT_EQ(value->GetCount(), 0);
}

TYPED_TEST(IntegerArrayTest, WriteRawRefusesNullAndShortBuffers)
{
    CKivPtr<TypeParam> value = this->Sampled();
    // One byte more than the items need, filled with 0x77. It shows a partial write by a refused
    // call and an overrun by the accepted one.
    std::vector<uint8_t> buffer(value->GetSize() + 1, 0x77);
    EXPECT_FALSE(value->WriteRaw(nullptr, 100, 1));
    // One byte too few for the last item. The buffer must stay untouched, which means the size has
    // to be tested before the first item is written.
    EXPECT_FALSE(value->WriteRaw(buffer.data(), value->GetSize() - 1, 1));
    EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 0x77));
    EXPECT_TRUE(value->WriteRaw(buffer.data(), value->GetSize(), 2));
    EXPECT_EQ(buffer.back(), 0x77); // nothing after the items
}

// ---- Text out

struct ToTextCase
{
    const char* name;
    // A function instead of a finished value, so the row can be used again without seeing changes
    // made by an earlier call.
    Factory make;
    // 0 means no limit.
    int maxItems;
    const char* expected;
};

CKivPtr<CKivVar> OneToTwenty()
{
    CKivPtr<CKivVarSLong> value(new CKivVarSLong);
    // The value is built by parsing, so the rows that use it also depend on FromText.
    value->FromText("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", 0);
    return value;
}

TEST(KivVarIntegersTest, ToTextJoinsFormatsAndCuts)
{
    const char* const kOneToTwenty = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";
    // The limit matters only when it is below the count; 20 of 20 and 25 of 20 give the full text
    // with no mark. When items are left out, the last one shown is followed by its blank and then
    // " ...", hence two blanks before the dots. Bytes take two columns with a blank for the
    // missing digit: 0xFF and 0x05 joined give "FF  5".
    const std::vector<ToTextCase> cases = {
        {"all of 20", OneToTwenty, 0, kOneToTwenty},
        {"max 20 of 20", OneToTwenty, 20, kOneToTwenty},
        {"max 25 of 20", OneToTwenty, 25, kOneToTwenty},
        {"cut at 16", OneToTwenty, 16, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16  ..."},
        {"cut at 2 of 3",
         [] {
             return Make<CKivVarShort>({1, 2, 3});
         },
         2, "1 2  ..."},
        {"max 5 of 3",
         [] {
             return Make<CKivVarShort>({1, 2, 3});
         },
         5, "1 2 3"},
        {"bytes in hex",
         [] {
             return Make<CKivVarByte>({0x0A, 0xFF, 0x05});
         },
         0, " A FF  5"},
        {"undefined in hex",
         [] {
             return Make<CKivVarUndefined>({0x0A, 0xFF, 0x05});
         },
         0, " A FF  5"},
        {"one byte", [] { return Make<CKivVarByte>({0x00}); }, 0, " 0"},
        {"bytes cut at 1 of 3",
         [] {
             return Make<CKivVarByte>({0x10, 0x0F, 0xA0});
         },
         1, "10  ..."},
        {"undefined cut at 2 of 3",
         [] {
             // Gives "10", a blank and " F" for the two items shown, then the blank and the dots
             // for the third.
             return Make<CKivVarUndefined>({0x10, 0x0F, 0xA0});
         },
         2, "10  F  ..."},
        {"unsigned long top", [] { return Make<CKivVarLong>({4294967295u}); }, 0, "4294967295"},
        {"signed long ends",
         [] {
             return Make<CKivVarSLong>({INT32_MIN, INT32_MAX});
         },
         0, "-2147483648 2147483647"},
    };
    for (const ToTextCase& c : cases) {
        // Starts with other text to show that ToText replaces the content instead of appending to
        // it.
        CStringA out("old");
        EXPECT_TRUE(c.make()->ToText(out, c.maxItems)) << c.name;
        EXPECT_EQ(std::string(out.GetString()), c.expected) << c.name;
    }

    // The short text is the same as a cut at 16 items.
    CStringA shortText;
    EXPECT_TRUE(OneToTwenty()->ToShortText(shortText));
    EXPECT_EQ(shortText, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16  ...");
}

// Every byte value in the text of both byte classes is what "%2X" prints, joined by blanks, also
// in a value too large to cut.
TEST(KivVarIntegersTest, ByteTextsAreTwoColumnHexOfEveryValue)
{
    std::vector<uint8_t> bytes;
    std::string expected;
    // 64 rounds of 256 values make 16384 items. With two characters for each and a blank between
    // them, the text is 16384 * 3 - 1 = 49151 characters long.
    for (int round = 0; round < 64; ++round) {
        for (int b = 0; b < 256; ++b) {
            char item[4];
            std::snprintf(item, sizeof item, "%2X", static_cast<unsigned>(b));
            // Must run before the push_back: the empty vector marks the first item, the one that
            // gets no blank before it.
            expected += (bytes.empty() ? "" : " ") + std::string(item);
            bytes.push_back(static_cast<uint8_t>(b));
        }
    }
    // The byte array takes the data in its constructor, the undefined value through SetData in a
    // lambda that is called on the spot, so both ways of loading a large block are covered.
    for (const CKivPtr<CKivVar>& value :
         {CKivPtr<CKivVar>(new CKivVarByte(bytes.data(), static_cast<int>(bytes.size()))), [&] {
              CKivPtr<CKivVarUndefined> undefined(new CKivVarUndefined);
              undefined->SetData(bytes.data(), static_cast<int>(bytes.size()));
              return CKivPtr<CKivVar>(undefined);
          }()}) {
        CStringA out;
        ASSERT_TRUE(value->ToText(out, 0));
        // Uses the length the string itself reports, so a wrong length is noticed even if the
        // characters up to the terminator are right.
        EXPECT_EQ(std::string(out.GetString(), static_cast<size_t>(out.GetLength())), expected);
        ASSERT_TRUE(value->ToShortText(out));
        // Sixteen items of three characters, counting the blank after the sixteenth, are 48
        // characters; " ..." follows.
        EXPECT_EQ(std::string(out.GetString()), expected.substr(0, 16 * 3) + " ...");
    }
}

// ---- Text in

struct FromTextCase
{
    const char* name;
    Factory make;
    const char* text;
    // Limits how many tokens are read; 0 means no limit.
    int maxItems;
    bool result;
    const char* items; // AllText afterwards
};

TEST(KivVarIntegersTest, FromTextReadsTokensInOrder)
{
    // Tokens overwrite items from the front and extend the value when they run past its end, and
    // items without a token stay. Reading stops at the first bad token and keeps what came before.
    // In these rows the result is false exactly where the value ends up without items. Except for
    // bytes, the prefix sets the base: "0x10" is 16, "010" is 8, and "08" fails because 8 is no
    // octal digit. Bytes are hexadecimal with at most two digits and no prefix, so "300" and "0x5"
    // fail.
    const std::vector<FromTextCase> cases = {
        {"separators", [] { return Make<CKivVarSLong>({}); }, "7, 8\t9", 0, true, "7 8 9"},
        {"separator runs at both ends", [] { return Make<CKivVarSLong>({}); }, " ,\n1,,2 \t", 0, true, "1 2"},
        {"nothing readable", [] { return Make<CKivVarSLong>({}); }, "abc", 0, false, "<refused>"},
        {"empty text, empty value", [] { return Make<CKivVarShort>({}); }, "", 0, false, "<refused>"},
        {"empty text keeps items",
         [] {
             // The text has no tokens, but the call succeeds since the value still holds two
             // items.
             return Make<CKivVarShort>({1, 2});
         },
         "", 0, true, "1 2"},
        {"overwrites, never shrinks",
         [] {
             // Just the first item has a token; 2 and 3 remain. ReadRaw behaves differently and
             // replaces the whole list.
             return Make<CKivVarShort>({1, 2, 3});
         },
         "5", 0, true, "5 2 3"},
        {"grows at the end", [] { return Make<CKivVarShort>({1}); }, "4 5 6", 0, true, "4 5 6"},
        {"maxItems", [] { return Make<CKivVarLong>({}); }, "1 2 3 4", 2, true, "1 2"},
        {"%i prefixes", [] { return Make<CKivVarSLong>({}); }, "0x10 010 -3", 0, true, "16 8 -3"},
        {"padded by the minimum count", [] { return CKivPtr<CKivVar>(new CKivVarShort(4, 0)); }, "7", 0, true,
         "7 0 0 0"},
        {"stops at the first bad token", [] { return Make<CKivVarSLong>({}); }, "1 x 3", 0, true, "1"},
        // Byte arrays read the hexadecimal they write.
        {"bytes read hex", [] { return Make<CKivVarByte>({}); }, " A FF  5", 0, true, " A FF  5"},
        {"bytes read either case", [] { return Make<CKivVarByte>({}); }, "0a ff 10", 0, true, " A FF 10"},
        {"bytes pad", [] { return CKivPtr<CKivVar>(new CKivVarByte(4, 0)); }, "7", 0, true, " 7  0  0  0"},
        // Trailing characters and out-of-range numbers are refused, not cut or wrapped.
        {"trailing garbage", [] { return Make<CKivVarSLong>({}); }, "12abc", 0, false, "<refused>"},
        {"trailing garbage later", [] { return Make<CKivVarSLong>({}); }, "1 12abc 3", 0, true, "1"},
        {"fraction into integer", [] { return Make<CKivVarLong>({}); }, "41.5", 0, false, "<refused>"},
        {"octal 8 refused", [] { return Make<CKivVarSLong>({}); }, "08", 0, false, "<refused>"},
        {"slong above range", [] { return Make<CKivVarSLong>({}); }, "2147483648", 0, false, "<refused>"},
        {"slong hex above range", [] { return Make<CKivVarSLong>({}); }, "0xFFFFFFFF", 0, false, "<refused>"},
        {"slong lowest", [] { return Make<CKivVarSLong>({}); }, "-2147483648", 0, true, "-2147483648"},
        {"long above range", [] { return Make<CKivVarLong>({}); }, "4294967296", 0, false, "<refused>"},
        {"long negative", [] { return Make<CKivVarLong>({}); }, "-1", 0, false, "<refused>"},
        {"long top", [] { return Make<CKivVarLong>({}); }, "4294967295", 0, true, "4294967295"},
        {"short above range", [] { return Make<CKivVarShort>({}); }, "70000", 0, false, "<refused>"},
        {"short negative", [] { return Make<CKivVarShort>({}); }, "-1", 0, false, "<refused>"},
        {"short top", [] { return Make<CKivVarShort>({}); }, "65535", 0, true, "65535"},
        {"byte of three digits", [] { return Make<CKivVarByte>({}); }, "300 -1", 0, false, "<refused>"},
        {"byte with prefix", [] { return Make<CKivVarByte>({}); }, "0x5", 0, false, "<refused>"},
        {"byte negative", [] { return Make<CKivVarByte>({}); }, "-1", 0, false, "<refused>"},
    };
    for (const FromTextCase& c : cases) {
        CKivPtr<CKivVar> value = c.make();
        // The result alone is not enough: "1 12abc 3" returns true although it stored one item,
        // which the check of the items below makes visible.
        EXPECT_EQ(value->FromText(c.text, c.maxItems), c.result) << c.name;
        EXPECT_EQ(AllText(*value), c.items) << c.name;
    }
}

TEST(KivVarIntegersTest, UndefinedFromTextFillsTheBytesItHoldsAndAppendsTheRest)
{
    // The count held beforehand matters here. Bytes without a token keep their value, and further
    // tokens are appended up to maxItems. The result follows other rules than in the other
    // classes: a limit below the count gives false even though bytes were stored, and an empty
    // text read into an empty value gives true although nothing is there.
    const std::vector<FromTextCase> cases = {
        {"round trip", [] { return CKivPtr<CKivVar>(new CKivVarUndefined(3, 0)); }, " A FF  5", 0, true, " A FF  5"},
        {"fewer tokens",
         [] {
             return Make<CKivVarUndefined>({1, 2, 3, 4});
         },
         "A B", 0, true, " A  B  3  4"},
        {"further tokens are appended",
         [] {
             return Make<CKivVarUndefined>({1, 2});
         },
         "A B C", 0, true, " A  B  C"},
        {"maxItems caps the appended", [] { return Make<CKivVarUndefined>({1}); }, "A B C", 2, true, " A  B"},
        {"maxItems below count",
         [] {
             // With a limit of 3, the first three bytes become A, B and C and the fourth stays 4.
             // The call still returns false because the limit does not cover the four bytes held.
             return Make<CKivVarUndefined>({1, 2, 3, 4});
         },
         "A B C D", 3, false, " A  B  C  4"},
        {"maxItems at count",
         [] {
             return Make<CKivVarUndefined>({1, 2});
         },
         "A B", 2, true, " A  B"},
        {"new value reads the text whole", [] { return Make<CKivVarUndefined>({}); }, " 1  2 FF", 0, true, " 1  2 FF"},
        {"empty value, empty text", [] { return Make<CKivVarUndefined>({}); }, "", 0, true, "<refused>"},
        {"bad token stops",
         [] {
             // "zz" is not hexadecimal, so reading ends after the first byte. The later "C" must
             // not slip into the second or third place.
             return Make<CKivVarUndefined>({1, 2, 3});
         },
         "A zz C", 0, true, " A  2  3"},
        {"decimal-looking is hex",
         [] {
             // Digits without letters are read as base 16 too: "10" is stored as 0x10, not as ten.
             return Make<CKivVarUndefined>({0, 0});
         },
         "10 99", 0, true, "10 99"},
    };
    for (const FromTextCase& c : cases) {
        CKivPtr<CKivVar> value = c.make();
        EXPECT_EQ(value->FromText(c.text, c.maxItems), c.result) << c.name;
        EXPECT_EQ(AllText(*value), c.items) << c.name;
    }
    // The bytes are the hexadecimal values.
    CKivVarUndefined version(4, 0);
    ASSERT_TRUE(version.FromText("30 32 32 30", 0));
    // The length is given because the four bytes have no terminator. 0x30 and 0x32 are the
    // characters "0" and "2".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(version.GetData()), 4), "0220");
}

// ---- Integer view

struct SetLongCase
{
    const char* name;
    Factory make;
    // The argument is a signed 32-bit number for all classes; each class decides whether it fits
    // its items.
    int32_t value;
    int index;
    bool result;
    const char* items;
};

TEST(KivVarIntegersTest, SetLongStoresOnlyInRangeItemsAtExistingIndexes)
{
    // A value out of range is refused instead of cut: 0x1234 would otherwise become 0x34 in a
    // byte, and 65536 would become 0 in a short. The unsigned long is the exception, since int32_t
    // cannot express its upper half. It takes the bits as they are, so -1 is stored as 4294967295,
    // matching what GetLong hands out.
    const std::vector<SetLongCase> cases = {
        {"byte top", [] { return Make<CKivVarByte>({0}); }, 255, 0, true, "FF"},
        {"byte above range", [] { return Make<CKivVarByte>({0}); }, 0x1234, 0, false, " 0"},
        {"byte negative", [] { return Make<CKivVarByte>({0}); }, -1, 0, false, " 0"},
        {"undefined above range", [] { return Make<CKivVarUndefined>({0}); }, 256, 0, false, " 0"},
        {"short top", [] { return Make<CKivVarShort>({0}); }, 65535, 0, true, "65535"},
        {"short above range", [] { return Make<CKivVarShort>({0}); }, 65536, 0, false, "0"},
        {"long takes the 32 bits", [] { return Make<CKivVarLong>({0}); }, -1, 0, true, "4294967295"},
        {"slong lowest", [] { return Make<CKivVarSLong>({0}); }, INT32_MIN, 0, true, "-2147483648"},
        {"index at count",
         [] {
             return Make<CKivVarShort>({1, 2});
         },
         5, 2, false, "1 2"},
        {"negative index",
         [] {
             return Make<CKivVarShort>({1, 2});
         },
         5, -1, false, "1 2"},
    };
    for (const SetLongCase& c : cases) {
        CKivPtr<CKivVar> value = c.make();
        // Taken before the call, because an index equal to the count must not append an item.
        const int count = value->GetCount();
        EXPECT_EQ(value->SetLong(c.value, c.index), c.result) << c.name;
        EXPECT_EQ(value->GetCount(), count) << c.name;
        EXPECT_EQ(AllText(*value), c.items) << c.name;
    }
}

TEST(KivVarIntegersTest, GetLongZeroExtendsAndKeepsTheBitsOfUnsignedLongs)
{
    struct Case
    {
        const char* name;
        Factory make;
        int index;
        bool result;
        int32_t value;
    };
    // Bytes and shorts are widened without a sign, so 0xFF is 255 and 0xFFFF is 65535. An unsigned
    // long keeps its 32 bits instead, and 0xFFFFFFFF therefore reads as -1.
    const std::vector<Case> cases = {
        {"byte", [] { return Make<CKivVarByte>({0xFF}); }, 0, true, 255},
        {"undefined", [] { return Make<CKivVarUndefined>({0x80}); }, 0, true, 128},
        {"short", [] { return Make<CKivVarShort>({0xFFFF}); }, 0, true, 65535},
        {"long top", [] { return Make<CKivVarLong>({0xFFFFFFFFu}); }, 0, true, -1},
        {"slong",
         [] {
             return Make<CKivVarSLong>({5, -7});
         },
         1, true, -7},
        {"index at count", [] { return Make<CKivVarSLong>({5}); }, 1, false, 0},
        {"negative index", [] { return Make<CKivVarSLong>({5}); }, -1, false, 0},
    };
    for (const Case& c : cases) {
        // An arbitrary start value; a refused call must leave it there.
        int32_t out = 4242;
        EXPECT_EQ(c.make()->GetLong(&out, c.index), c.result) << c.name;
        EXPECT_EQ(out, c.result ? c.value : 4242) << c.name;
        // Into a long, which is wider here: the same 32-bit view, sign and all.
        long wide = 4242;
        EXPECT_EQ(c.make()->GetLong(&wide, c.index), c.result) << c.name;
        EXPECT_EQ(wide, c.result ? c.value : 4242) << c.name;
    }
    EXPECT_FALSE(Make<CKivVarSLong>({5})->GetLong(nullptr, 0));
    // The cast gives the null pointer the type long*, so the form that writes to a long is tested
    // for null as well.
    EXPECT_FALSE(Make<CKivVarSLong>({5})->GetLong(static_cast<long*>(nullptr), 0));
    long wide = 0;
    // 0x80000000 has to pass through the signed 32-bit view first and arrive as -2147483648.
    // Copied directly into a 64-bit long it would be 2147483648.
    EXPECT_TRUE(CKivVarLong(1, 0x80000000u).GetLong(&wide, 0));
    EXPECT_EQ(wide, INT32_MIN);
}

TEST(KivVarIntegersTest, CompareSubtractsFirstItems)
{
    struct Case
    {
        const char* name;
        Factory a;
        Factory b;
        int expected;
    };
    // The result is the difference of the first items, such as 7 - 5 = 2, and later items do not
    // count. The subtraction wraps in 32 bits: INT32_MIN - 1 gives INT32_MAX, so the sign is not a
    // reliable order for distant values. Pairs that are not compared give 1, even a signed and an
    // unsigned long that both hold 5. The same 1 comes back when either side is empty.
    const std::vector<Case> cases = {
        {"byte with short", [] { return Make<CKivVarByte>({7}); }, [] { return Make<CKivVarShort>({5}); }, 2},
        {"short with slong", [] { return Make<CKivVarShort>({5}); }, [] { return Make<CKivVarSLong>({9}); }, -4},
        {"long equal",
         [] {
             return Make<CKivVarLong>({5, 1});
         },
         [] {
             return Make<CKivVarLong>({5, 2});
         },
         0},
        {"long wraps", [] { return Make<CKivVarLong>({0xFFFFFFFFu}); }, [] { return Make<CKivVarLong>({0}); }, -1},
        {"slong with slong", [] { return Make<CKivVarSLong>({5}); }, [] { return Make<CKivVarSLong>({7}); }, -2},
        {"slong wraps", [] { return Make<CKivVarSLong>({INT32_MIN}); }, [] { return Make<CKivVarSLong>({1}); },
         INT32_MAX},
        {"slong with long", [] { return Make<CKivVarSLong>({5}); }, [] { return Make<CKivVarLong>({5}); }, 1},
        {"byte with rational", [] { return Make<CKivVarByte>({5}); },
         [] { return CKivPtr<CKivVar>(new CKivVarRational(1, {})); }, 1},
        {"other empty", [] { return Make<CKivVarShort>({5}); }, [] { return Make<CKivVarSLong>({}); }, 1},
        {"this empty", [] { return Make<CKivVarByte>({}); }, [] { return Make<CKivVarByte>({5}); }, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a()->Compare(c.b().Get()), c.expected) << c.name;
    EXPECT_EQ(Make<CKivVarByte>({5})->Compare(nullptr), 1);
}

// ---- Raw form

struct RawCase
{
    const char* name;
    Factory make;
    std::vector<uint8_t> bytes;
    int count;
    // 2 is big-endian, 1 little-endian, and 0 is read as little-endian.
    int byteOrder;
    const char* items;
};

TEST(KivVarIntegersTest, ReadRawDecodesInTheByteOrder)
{
    // Bytes that give different numbers in the two orders: 00 00 01 02 is 258 from the big end and
    // 0x02010000 = 33619968 from the little end, while 00 00 00 03 is 3 or 0x03000000 = 50331648.
    const std::vector<uint8_t> longs = {0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x03};
    const std::vector<RawCase> cases = {
        {"long big-endian", [] { return Make<CKivVarLong>({}); }, longs, 2, 2, "258 3"},
        {"long little-endian", [] { return Make<CKivVarLong>({}); }, longs, 2, 1, "33619968 50331648"},
        {"long order 0 is little-endian", [] { return Make<CKivVarLong>({}); }, longs, 2, 0, "33619968 50331648"},
        {"short big-endian",
         [] {
             // Starts with three items and reads one, to show that the raw form replaces the list
             // instead of overwriting its front.
             return Make<CKivVarShort>({9, 9, 9});
         },
         {0x01, 0x02},
         1,
         2,
         "258"},
        {"short little-endian", [] { return Make<CKivVarShort>({}); }, {0x01, 0x02}, 1, 1, "513"},
        {"slong big-endian", [] { return Make<CKivVarSLong>({}); }, {0xFF, 0xFF, 0xFF, 0xFE}, 1, 2, "-2"},
        {"slong little-endian", [] { return Make<CKivVarSLong>({}); }, {0xFE, 0xFF, 0xFF, 0xFF}, 1, 1, "-2"},
        {"byte ignores order", [] { return Make<CKivVarByte>({}); }, {0x01, 0x02}, 2, 2, " 1  2"},
        {"undefined ignores order", [] { return Make<CKivVarUndefined>({}); }, {0x01, 0x02}, 2, 2, " 1  2"},
    };
    for (const RawCase& c : cases) {
        CKivPtr<CKivVar> value = c.make();
        EXPECT_TRUE(value->ReadRaw(c.bytes.data(), static_cast<int>(c.bytes.size()), c.count, c.byteOrder)) << c.name;
        EXPECT_EQ(AllText(*value), c.items) << c.name;
    }

    CKivPtr<CKivVar> unchanged = Make<CKivVarLong>({7});
    // Seven bytes hold one complete long but not the two requested. The call has to refuse as a
    // whole instead of storing the first.
    EXPECT_FALSE(unchanged->ReadRaw(longs.data(), 7, 2, 2));
    EXPECT_EQ(AllText(*unchanged), "7");
}

TEST(KivVarIntegersTest, WriteRawEncodesInTheByteOrder)
{
    struct Case
    {
        const char* name;
        Factory make;
        int byteOrder;
        std::vector<uint8_t> bytes;
    };
    // 258 is 0x0102, so the two orders give different bytes. -2 is written in two's complement as
    // FF FF FF FE. Single bytes come out in item order whatever the byte order says.
    const std::vector<Case> cases = {
        {"short big-endian", [] { return Make<CKivVarShort>({258}); }, 2, {0x01, 0x02}},
        {"short little-endian", [] { return Make<CKivVarShort>({258}); }, 1, {0x02, 0x01}},
        {"long big-endian", [] { return Make<CKivVarLong>({0x11223344}); }, 2, {0x11, 0x22, 0x33, 0x44}},
        {"long little-endian", [] { return Make<CKivVarLong>({0x11223344}); }, 0, {0x44, 0x33, 0x22, 0x11}},
        {"slong big-endian", [] { return Make<CKivVarSLong>({-2}); }, 2, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"byte ignores order",
         [] {
             return Make<CKivVarByte>({1, 2});
         },
         2,
         {0x01, 0x02}},
        {"undefined ignores order",
         [] {
             return Make<CKivVarUndefined>({1, 2});
         },
         2,
         {0x01, 0x02}},
    };
    for (const Case& c : cases) {
        CKivPtr<CKivVar> value = c.make();
        // The buffer has exactly the size needed, and its filler 0x77 occurs in none of the
        // expected outputs, so a byte that was not written makes the comparison fail.
        std::vector<uint8_t> buffer(c.bytes.size(), 0x77);
        EXPECT_TRUE(value->WriteRaw(buffer.data(), static_cast<int>(buffer.size()), c.byteOrder)) << c.name;
        EXPECT_EQ(buffer, c.bytes) << c.name;
    }

    uint8_t one[1] = {0x77};
    // A short needs two bytes. With room for one the call must not store half of it.
    EXPECT_FALSE(Make<CKivVarShort>({258})->WriteRaw(one, 1, 2));
    EXPECT_EQ(one[0], 0x77);
}

// ---- The bytes' own members

TEST(KivVarIntegersTest, ByteDataIsCopiedOrZeroed)
{
    const BYTE version[] = {2, 2, 0, 0};
    const CKivVarByte gpsVersion(version, 4);
    EXPECT_EQ(AllText(gpsVersion), " 2  2  0  0");
    EXPECT_EQ(std::memcmp(gpsVersion.GetData(), version, 4), 0);
    // A null pointer with a positive count means that many zero bytes, not a refusal. SetData
    // follows the same rule further down.
    EXPECT_EQ(AllText(CKivVarByte(nullptr, 3)), " 0  0  0");
    EXPECT_EQ(CKivVarByte(version, -1).GetCount(), 0);

    CKivVarUndefined undefined(2, 0xEE);
    // Replaces the two 0xEE bytes and takes the new count, three, with it.
    undefined.SetData(version, 3);
    EXPECT_EQ(AllText(undefined), " 2  2  0");
    undefined.SetData(nullptr, 1);
    EXPECT_EQ(AllText(undefined), " 0");
    // GetData gives access to the stored bytes themselves, so a write through it changes the item.
    undefined.GetData()[0] = 0xAB;
    EXPECT_EQ(undefined.GetAt(0), 0xAB);

    // SetData from the value's own bytes.
    CKivVarByte own(version, 4);
    // The source lies inside the storage that is being replaced: from 2, 2, 0, 0 the two bytes at
    // offset 1 are 2 and 0. Clearing or reallocating before the bytes are copied out would lose
    // them.
    own.SetData(own.GetData() + 1, 2);
    EXPECT_EQ(AllText(own), " 2  0");
}

// ---- Round trip through Exiv2's values

class Exiv2RoundTripTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the fixture. The log level is global to Exiv2, so it
    // stays muted for tests that run later in the same process.
    static void SetUpTestSuite() { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }
};

struct Exiv2Case
{
    const char* name;
    Exiv2::TypeId typeId;
    // Makes an empty value, which is then filled from Exiv2's bytes.
    Factory make;
    std::vector<uint8_t> bigEndian; // the items as a big-endian file holds them
};

TEST_F(Exiv2RoundTripTest, IntegerItemsSurviveExiv2InBothByteOrders)
{
    // The items sit at the edges of their types: 258, 65535 and 0 for shorts; 258, 4294967295 and
    // 2147483648 for longs; -2, INT32_MIN and INT32_MAX for signed longs.
    const std::vector<Exiv2Case> cases = {
        {"byte", Exiv2::unsignedByte, [] { return Make<CKivVarByte>({}); }, {0x00, 0x0A, 0xFF, 0x05}},
        {"undefined", Exiv2::undefined, [] { return Make<CKivVarUndefined>({}); }, {0x30, 0x32, 0x32, 0x30}},
        {"short", Exiv2::unsignedShort, [] { return Make<CKivVarShort>({}); }, {0x01, 0x02, 0xFF, 0xFF, 0x00, 0x00}},
        {"long",
         Exiv2::unsignedLong,
         [] { return Make<CKivVarLong>({}); },
         {0x00, 0x00, 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}},
        {"slong",
         Exiv2::signedLong,
         [] { return Make<CKivVarSLong>({}); },
         {0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const Exiv2Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            auto exiv = Exiv2::Value::create(c.typeId);
            ASSERT_EQ(exiv->read(c.bigEndian.data(), static_cast<long>(c.bigEndian.size()), Exiv2::bigEndian), 0)
                << c.name;

            CKivPtr<CKivVar> ours = c.make();
            // A fatal failure inside the helper would end just the helper. The macro stops this
            // test as well, so the checks below do not run on a half-filled value.
            ASSERT_NO_FATAL_FAILURE(ReadAsTheReaderDoes(*exiv, *ours));
            for (int i = 0; i < ours->GetCount(); ++i) {
                int32_t item = 0;
                ASSERT_TRUE(ours->GetLong(&item, i)) << c.name;
                // The cast brings Exiv2's number into the same 32-bit view as GetLong: 4294967295
                // becomes -1 on both sides.
                EXPECT_EQ(item, static_cast<int32_t>(exiv->toLong(i))) << c.name << " item " << i;
            }

            ASSERT_NO_FATAL_FAILURE(ExpectExiv2ReadsTheRawFormBack(*ours, *exiv));
            // Compares with the original file bytes for the classes whose items are wider than one
            // byte, as byte order has no effect on the other two.
            if (c.typeId == Exiv2::unsignedShort || c.typeId == Exiv2::unsignedLong || c.typeId == Exiv2::signedLong) {
                std::vector<uint8_t> raw(ours->GetSize());
                ASSERT_TRUE(ours->WriteRaw(raw.data(), static_cast<int>(raw.size()), 2));
                EXPECT_EQ(raw, c.bigEndian) << c.name;
            }
        }
        catch (const Exiv2::AnyError& e) {
            // Exiv2 reports errors by throwing. Catching them here names the case and the reason
            // in the failure message.
            FAIL() << c.name << ": " << e.what();
        }
    }
}

} // namespace
