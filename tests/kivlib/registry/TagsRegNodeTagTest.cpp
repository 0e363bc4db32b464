// The text operations of tag nodes: parsing into a new value of the tag, full and display
// texts, the callbacks that replace them, and the enumerated tags' value texts.
#include <iterator>

#include <gtest/gtest.h>

#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

// Checks how a tag node turns text into values and values into text. The fixture builds family 9,
// group 1 on an engine of its own, and the tests add their tags there. Parsing makes a value from
// the tag's type and minimum count, then lets that value or a callback read the text. Full and
// display texts come from the value unless a callback replaces them, and enumerated tags look
// integer items up in their list. The callbacks share this counter, so a test can tell whether
// they ran.
int g_calls = 0;

// Fits both the full text and the display text slot. "no value" would reveal that a null value had
// got through to a callback.
int WriteCallbackText(CKivPtr<CKivVar> value, CStringA* out)
{
    ++g_calls;
    *out = value ? "from callback" : "no value";
    return 1;
}

// Returns 0 and leaves the output alone, to show that a refusal reaches the caller and is not made
// good by the value's own text.
int RefuseValue(CKivPtr<CKivVar>, CStringA*)
{
    ++g_calls;
    return 0;
}

// Accepts one word and writes into the value it is handed. It creates none, so ParseText must have
// made the value before the call.
int ParseAsSeven(CKivPtr<CKivVar>& value, const CStringA& text)
{
    ++g_calls;
    return text == "seven" && value->SetLong(7, 0) ? 1 : 0;
}

// A family 9, group 1 with one tag per case, on an engine that is the process-wide one.
class TagNode : public ::testing::Test
{
protected:
    TagNode()
    {
        // The counter is global while the fixture is built anew for each test, so the reset here
        // keeps one test's calls out of the next one's count.
        g_calls = 0;
        // Each push makes the new container current, so the group lands in the family and the tags
        // added later land in the group. Neither is popped, as the engine ends with the fixture.
        m_registry.PushContainer(m_registry.AddContainer(9, "Test", nullptr));
        m_registry.PushContainer(m_registry.AddContainer(1, "Group", nullptr));
    }

    // Uses min as the maximum too. The id is new each time; the name repeats, as the tests keep
    // the returned pointers and look nothing up by name.
    CTagsRegNodeTag* AddTag(KivTypeCode type, int min)
    {
        return m_registry.AddTag(m_nextId++, "Tag", type, 0, min, min, nullptr);
    }

    CTagsRegNodeEnum* AddEnumTag(KivTypeCode type)
    {
        return m_registry.AddEnumTag(m_nextId++, "Enum", type, 0, 0, 0, nullptr);
    }

    CTagsRegistryServer m_registry;
    int m_nextId = 1;
};

CKivPtr<CKivVar> Short(uint16_t value)
{
    return new CKivVarShort(1, value);
}

TEST_F(TagNode, ParseTextFillsANewValueOfTheTag)
{
    CTagsRegNodeTag* tag = AddTag(KivTypeUShort, 2);
    CKivPtr<CKivVar> out;
    ASSERT_EQ(tag->ParseText(out, "5"), 1);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->IsExactClass(KIV_RUNTIME_CLASS(CKivVarShort)));
    int32_t item = -1;
    EXPECT_TRUE(out->GetLong(&item, 0));
    EXPECT_EQ(item, 5);
    EXPECT_EQ(out->GetCount(), 2); // the tag's minimum count stays
    // A count of 1 means that the tag kept no reference to the value it made.
    EXPECT_EQ(out->GetRefCount(), 1);

    CTagsRegNodeTag* empty = AddTag(KivTypeUShort, 0);
    // out still holds the value of 5 here. The refused text returns 0 but leaves a new value in
    // its place, with the 0 items of this tag's minimum.
    EXPECT_EQ(empty->ParseText(out, "not a number"), 0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetCount(), 0);
}

// None of these type codes leads to a value class, so there is nothing to parse into: the old
// value is dropped and the callback is not asked.
TEST_F(TagNode, ParseTextWithoutAValueClassGivesNothing)
{
    for (int type : {0, 6, 8, 14, 17}) {
        CTagsRegNodeTag* tag = AddTag(static_cast<KivTypeCode>(type), 1);
        CKivPtr<CKivVar> out = Short(3);
        tag->SetValueCallbacks(nullptr, ParseAsSeven, nullptr);
        EXPECT_EQ(tag->ParseText(out, "seven"), 0) << type;
        EXPECT_FALSE(out) << type;
    }
    EXPECT_EQ(g_calls, 0);
}

TEST_F(TagNode, ParseCallbackReceivesTheNewValue)
{
    CTagsRegNodeTag* tag = AddTag(KivTypeUShort, 1);
    tag->SetValueCallbacks(nullptr, ParseAsSeven, nullptr);
    CKivPtr<CKivVar> out;
    EXPECT_EQ(tag->ParseText(out, "seven"), 1);
    int32_t item = -1;
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->GetLong(&item, 0));
    EXPECT_EQ(item, 7);
    EXPECT_EQ(tag->ParseText(out, "7"), 0); // the callback decides, not the value
    EXPECT_EQ(g_calls, 2);
}

TEST_F(TagNode, TextsOfANullValueAreRefusedWithOrWithoutCallbacks)
{
    CTagsRegNodeTag* plain = AddTag(KivTypeUShort, 1);
    CTagsRegNodeTag* bound = AddTag(KivTypeUShort, 1);
    bound->SetValueCallbacks(WriteCallbackText, nullptr, WriteCallbackText);
    CTagsRegNodeEnum* enumTag = AddEnumTag(KivTypeUShort);
    // With 0 in the list, a null value taken for 0 would show up as "zero".
    enumTag->AddValue(0, "zero");
    for (CTagsRegNodeTag* tag : {plain, bound, static_cast<CTagsRegNodeTag*>(enumTag)}) {
        CStringA out("unchanged");
        EXPECT_EQ(tag->ValueToText(nullptr, out), 0);
        EXPECT_EQ(tag->ValueToDisplayText(nullptr, out), 0);
        EXPECT_EQ(out, "unchanged");
    }
    EXPECT_EQ(g_calls, 0);
}

TEST_F(TagNode, CallbacksReplaceTheValuesOwnTexts)
{
    CTagsRegNodeTag* tag = AddTag(KivTypeUShort, 1);
    CKivPtr<CKivVar> items = new CKivVarShort(20, 1);
    CStringA full;
    CStringA shortText;
    ASSERT_EQ(tag->ValueToText(items, full), 1);
    ASSERT_EQ(tag->ValueToDisplayText(items, shortText), 1);
    // 20 one-digit items and 19 separators make 39 characters.
    EXPECT_EQ(full.GetLength(), 39);       // all 20 items
    EXPECT_EQ(shortText.Right(4), " ..."); // 16 items, then the mark

    tag->SetValueCallbacks(WriteCallbackText, nullptr, nullptr);
    EXPECT_EQ(tag->ValueToText(items, full), 1);
    EXPECT_EQ(full, "from callback");
    CStringA display;
    EXPECT_EQ(tag->ValueToDisplayText(items, display), 1);
    EXPECT_EQ(display, shortText);

    // The call sets all three callbacks at once, so the null in first place removes the earlier
    // full text callback and the 39 characters return.
    tag->SetValueCallbacks(nullptr, nullptr, RefuseValue);
    EXPECT_EQ(tag->ValueToDisplayText(items, display), 0);
    EXPECT_EQ(tag->ValueToText(items, full), 1);
    EXPECT_EQ(full.GetLength(), 39);
    // One call of WriteCallbackText and one of RefuseValue; the plain texts in between call
    // neither.
    EXPECT_EQ(g_calls, 2);
}

// The list keeps the order of adding, repeated values included, while a lookup finds the later of
// two equal values: 1 gives "B", not "A".
TEST_F(TagNode, EnumeratedValuesAreFoundBothWays)
{
    CTagsRegNodeEnum* tag = AddEnumTag(KivTypeUShort);
    EXPECT_EQ(tag->GetFirstValuePosition(), nullptr);
    tag->AddValue(3, "Three");
    tag->AddValue(1, "A");
    tag->AddValue(-2, "Minus two");
    tag->AddValue(1, "B");

    struct Pair
    {
        int32_t value;
        const char* text;
    };
    const Pair listed[] = {{3, "Three"}, {1, "A"}, {-2, "Minus two"}, {1, "B"}};
    ASSERT_EQ(tag->GetValueCount(), std::size(listed));
    POSITION pos = tag->GetFirstValuePosition();
    for (const Pair& pair : listed) {
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(tag->GetValue(pos), pair.value);
        EXPECT_EQ(tag->GetValueText(pos), pair.text);
        // GetNextValue returns the pair at pos and then moves pos on, so the two calls that read
        // at pos have to come before it.
        const CTagsRegNodeEnum::ValuePair& walked = tag->GetNextValue(pos);
        EXPECT_EQ(walked.value, pair.value);
        EXPECT_EQ(walked.text, pair.text);
    }
    EXPECT_EQ(pos, nullptr);

    const Pair lookups[] = {{3, "Three"}, {1, "B"}, {-2, "Minus two"}};
    for (const Pair& pair : lookups) {
        CStringA text;
        EXPECT_TRUE(tag->LookupText(pair.value, text));
        EXPECT_EQ(text, pair.text);
        CStringA display;
        // The value's class differs from the tag's type: the lookup goes by the integer in item 0,
        // which is how -2 can be found.
        EXPECT_EQ(tag->ValueToDisplayText(new CKivVarSLong(1, pair.value), display), 1);
        EXPECT_EQ(display, pair.text);
    }
    CStringA text("unchanged");
    EXPECT_FALSE(tag->LookupText(2, text));
    EXPECT_EQ(text, "unchanged");
}

TEST_F(TagNode, EnumeratedDisplayTextHasNoFallBackToTheNumber)
{
    CTagsRegNodeEnum* tag = AddEnumTag(KivTypeUShort);
    tag->AddValue(1, "One");
    CStringA out("unchanged");
    // 2 is not listed, so the call returns 0 with the output untouched and the caller decides what
    // to show.
    EXPECT_EQ(tag->ValueToDisplayText(Short(2), out), 0);
    EXPECT_EQ(out, "unchanged");
    // Only item 0 counts.
    CKivPtr<CKivVar> two = new CKivVarShort(2, 1);
    ASSERT_TRUE(two->SetLong(9, 1));
    EXPECT_EQ(tag->ValueToDisplayText(two, out), 1);
    EXPECT_EQ(out, "One");
    // The full text stays the number.
    EXPECT_EQ(tag->ValueToText(Short(1), out), 1);
    EXPECT_EQ(out, "1");
}

TEST_F(TagNode, EnumeratedTagsShowValuesWithoutAnIntegerItemAsTheirOwnText)
{
    CTagsRegNodeEnum* tag = AddEnumTag(KivTypeURational);
    // If 3/4 were cut down to the integer 0, this entry would be found and "Zero" shown.
    tag->AddValue(0, "Zero");
    CKivPtr<CKivVar> rational = new CKivVarRational(1, CKivURational(3, 4));
    CStringA expected;
    ASSERT_TRUE(rational->ToShortText(expected));
    CStringA out;
    EXPECT_EQ(tag->ValueToDisplayText(rational, out), 1);
    EXPECT_EQ(out, expected);

    // The display callback replaces the value's short text, but not the list.
    tag->SetValueCallbacks(nullptr, nullptr, WriteCallbackText);
    EXPECT_EQ(tag->ValueToDisplayText(rational, out), 1);
    EXPECT_EQ(out, "from callback");
    EXPECT_EQ(tag->ValueToDisplayText(Short(0), out), 1); // an integer item goes to the list
    EXPECT_EQ(out, "Zero");
}

} // namespace
} // namespace KIVLib
