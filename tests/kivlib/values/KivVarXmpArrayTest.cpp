// CKivVarXmpArray: items read from Exiv2 XMP values, the joined text and the fixed answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>

#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

using Items = std::vector<std::string>;

// Reads the list back through GetCount and GetAt, the public way in, so that the tests can compare
// whole lists. The length is passed along with the pointer, so an item is not cut at a null
// character.
Items ItemsOf(const CKivVarXmpArray& value)
{
    Items items;
    for (int i = 0; i < value.GetCount(); ++i) {
        CStringA item;
        value.GetAt(item, i);
        items.emplace_back(item.GetString(), static_cast<size_t>(item.GetLength()));
    }
    return items;
}

// Hands an Exiv2 value to ReadRaw as the image reader does: the value itself in place of bytes,
// the length of its text form, its count and byte order 1.
bool ReadAsTheReaderDoes(CKivVarXmpArray& array, const Exiv2::Value& value)
{
    // The address is taken from a reference to the base class Exiv2::Value, so an array built here
    // and the value of an XMP datum both arrive as a pointer to the same type.
    return array.ReadRaw(reinterpret_cast<const uint8_t*>(&value), static_cast<int>(value.toString().size()),
                         static_cast<int>(value.count()), 1);
}

// Makes an array through ReadRaw, the same path that the tests examine, from a bag holding the
// given items. Each read on the Exiv2 bag appends one item.
CKivVarXmpArray Holding(const Items& items)
{
    CKivVarXmpArray value;
    Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
    for (const std::string& item : items)
        bag.read(item);
    // ASSERT_TRUE cannot be used here, because it returns without a value and this function
    // returns one.
    EXPECT_TRUE(ReadAsTheReaderDoes(value, bag));
    return value;
}

// Fault: the items are taken from the Exiv2 value, never measured against its joined text, so
// that short arrays ("cat", "a, bb, cat") are not read as empty.
TEST(KivVarXmpArrayTest, ReadRawTakesTheItemsOfExiv2XmpValues)
{
    // The log level is global to Exiv2, so it stays muted for the tests that run after this one in
    // the same process.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    struct Case
    {
        const char* name;
        const char* key;
        std::vector<std::string> set; // each assigned to the XMP datum in turn
        Exiv2::TypeId type;           // for an array built item by item; invalidTypeId: use set
        Items items;
        const char* text;
    };
    // In the separator case the joined text "a, b; c; d" no longer shows that there were two
    // items, so the items have to come from the value. The language case is set as German,
    // x-default, French and read as "Hello", "Hallo", "Bonjour": x-default moves to the front and
    // the "lang=" prefixes are not part of the items.
    const Case cases[] = {
        {"one keyword", "Xmp.dc.subject", {"cat"}, Exiv2::invalidTypeId, {"cat"}, "cat"},
        {"three items of a bag", "Xmp.dc.subject", {"a", "bb", "cat"}, Exiv2::xmpBag, {"a", "bb", "cat"}, "a; bb; cat"},
        {"a sequence keeps its order", "Xmp.dc.creator", {"Zoe", "Adam"}, Exiv2::xmpSeq, {"Zoe", "Adam"}, "Zoe; Adam"},
        {"an alternative", "Xmp.dc.type", {"x", "y"}, Exiv2::xmpAlt, {"x", "y"}, "x; y"},
        {"items holding the separators",
         "Xmp.dc.subject",
         {"a, b", "c; d"},
         Exiv2::xmpBag,
         {"a, b", "c; d"},
         "a, b; c; d"},
        {"an empty bag", "Xmp.dc.subject", {}, Exiv2::xmpBag, {}, ""},
        {"a language alternative, x-default first",
         "Xmp.dc.title",
         {"lang=de-DE Hallo", "lang=x-default Hello", "lang=fr Bonjour"},
         Exiv2::invalidTypeId,
         {"Hello", "Hallo", "Bonjour"},
         "Hello; Hallo; Bonjour"},
        {"a language alternative without x-default",
         "Xmp.dc.rights",
         {"lang=de Frei"},
         Exiv2::invalidTypeId,
         {"Frei"},
         "Frei"},
        {"a plain text is one item",
         "Xmp.dc.source",
         {"plain text"},
         Exiv2::invalidTypeId,
         {"plain text"},
         "plain text"},
        {"an empty text is no item", "Xmp.dc.source", {""}, Exiv2::invalidTypeId, {}, ""},
        {"UTF-8 stays unconverted",
         "Xmp.dc.subject",
         {"caf\xC3\xA9"},
         Exiv2::invalidTypeId,
         {"caf\xC3\xA9"},
         "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Exiv2::XmpData xmp;
            const Exiv2::XmpKey key(c.key);
            // A given type builds the value directly, which also allows a bag without items; the
            // other branch would create no datum for an empty set. There Exiv2 picks the value
            // type from the key, so dc.title becomes a language alternative and each assignment
            // adds one language.
            if (c.type != Exiv2::invalidTypeId) {
                auto array = Exiv2::Value::create(c.type);
                for (const std::string& item : c.set)
                    array->read(item);
                // The datum takes a copy of the value, so array may be destroyed at the end of
                // this block.
                xmp.add(key, array.get());
            } else {
                for (const std::string& item : c.set)
                    xmp[c.key] = item;
            }
            const auto datum = xmp.findKey(key);
            // The iterator is dereferenced below, which must not happen at the end position.
            ASSERT_NE(datum, xmp.end());

            // Starting with two old items shows that ReadRaw replaces the list instead of adding
            // to it; the empty bag must leave none of them.
            CKivVarXmpArray value = Holding({"old", "items"});
            ASSERT_TRUE(ReadAsTheReaderDoes(value, datum->value()));
            EXPECT_EQ(ItemsOf(value), c.items);
            EXPECT_EQ(value.GetCount(), static_cast<int>(c.items.size()));
            // The size counts four bytes per item whatever the text length: "a", "bb" and "cat"
            // give 12.
            EXPECT_EQ(value.GetSize(), 4 * static_cast<int>(c.items.size()));
            // The old text must be replaced, even where the result is empty.
            CStringA out("previous");
            EXPECT_TRUE(value.ToText(out, 0));
            EXPECT_EQ(out, c.text);
            EXPECT_TRUE(value.ToText(out, 1)); // maxItems is not used
            EXPECT_EQ(out, c.text);
            EXPECT_TRUE(value.ToShortText(out));
            EXPECT_EQ(out, c.text);
        }
        catch (const Exiv2::AnyError& e) {
            FAIL() << e.what();
        }
    }
}

TEST(KivVarXmpArrayTest, ReadRawRefusesANullValue)
{
    // The length 100 and count 1 passed below look plausible, so the null pointer alone causes the
    // refusal, and the item held before stays.
    CKivVarXmpArray value = Holding({"a"});
    EXPECT_FALSE(value.ReadRaw(nullptr, 100, 1, 1));
    EXPECT_EQ(ItemsOf(value), Items{"a"});
}

TEST(KivVarXmpArrayTest, GivesItsFixedAnswers)
{
    CKivVarXmpArray value = Holding({"a", "b", "c"});
    // The answer is false even with three items held, so IsValid does not tell whether the array
    // has content.
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetSize(), 12);

    int32_t out = 5;
    EXPECT_FALSE(value.GetLong(&out, 0));
    EXPECT_EQ(out, 5);
    EXPECT_FALSE(value.SetLong(1, 0));

    uint8_t buffer[16] = {};
    // The 16 bytes offered exceed the reported size of 12, so the refusal is not for lack of room.
    EXPECT_FALSE(value.WriteRaw(buffer, sizeof buffer, 1));

    // FromText answers true and changes nothing, so XMP arrays are never parsed.
    EXPECT_TRUE(value.FromText("x", 0));
    EXPECT_EQ(ItemsOf(value), (Items{"a", "b", "c"}));

    // Compare gives 0 for other items, for another class and for null, so a 0 from it does not
    // mean that two values are equal.
    CKivVarXmpArray other = Holding({"z"});
    CKivVarAscii ascii("a", 0);
    EXPECT_EQ(value.Compare(&other), 0);
    EXPECT_EQ(value.Compare(&ascii), 0);
    EXPECT_EQ(value.Compare(nullptr), 0);

    CKivVarXmpArray empty;
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetSize(), 0);
    CStringA text("previous");
    EXPECT_TRUE(empty.ToText(text, 0));
    EXPECT_EQ(text, "");
}

TEST(KivVarXmpArrayTest, GetAtAndSetAtStayWithinTheList)
{
    // With two items the valid indexes are 0 and 1. Outside them GetAt empties its output instead
    // of leaving the old text, while SetAt returns false and does not append.
    CKivVarXmpArray value = Holding({"a", "b"});
    CStringA out("previous");
    value.GetAt(out, 2);
    EXPECT_EQ(out, "");
    out = "previous";
    value.GetAt(out, -1);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(value.SetAt("B", 1));
    EXPECT_FALSE(value.SetAt("C", 2));
    EXPECT_FALSE(value.SetAt("C", -1));
    EXPECT_EQ(ItemsOf(value), (Items{"a", "B"}));
}

TEST(KivVarXmpArrayTest, CopiesTheList)
{
    CKivPtr<CKivVarXmpArray> source(new CKivVarXmpArray(Holding({"a", "b"})));

    CKivPtr<CKivVarXmpArray> sameObject(new CKivVarXmpArray(Holding({"old"})));
    // Both pointers share one object, so comparing them after CopyTo tells whether that object was
    // filled in place or exchanged for another.
    CKivPtr<CKivVar> target(sameObject);
    source->CopyTo(target);
    EXPECT_EQ(target.Get(), sameObject.Get());
    EXPECT_EQ(ItemsOf(*sameObject), (Items{"a", "b"}));

    // A target of another class cannot take the list, so CopyTo must put a new array into the
    // pointer.
    CKivPtr<CKivVar> text(new CKivVarXmpText("x", 0));
    source->CopyTo(text);
    ASSERT_TRUE(text->IsExactClass(KIV_RUNTIME_CLASS(CKivVarXmpArray)));

    CKivPtr<CKivVar> clone = source->Clone();
    // Changing the source after cloning shows that the clone has a list of its own: it still reads
    // "a; b".
    source->SetAt("changed", 0);
    CStringA out;
    clone->ToText(out, 0);
    EXPECT_EQ(out, "a; b");
}

} // namespace
} // namespace KIVLib
