// Metadata entries: what each way of copying and storing does to the value object, the key, the
// name and the modified flag, and how selectors pick entries.
#include <gtest/gtest.h>

#include "kivlib/image/KivMetadataEntry.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

// The high 16 bits of a key name its group and the top byte its family: 0x02010112 >> 16 is group
// 0x0201, of family 2.
constexpr TagKey kOrientation = 0x02010112;
constexpr TagKey kModel = 0x02010110;

// Each call makes a new object, so the tests can tell sharing from cloning by address even where
// the numbers are equal.
CKivPtr<CKivVar> Short(uint16_t value)
{
    return new CKivVarShort(1, value);
}

// A null value or a failed GetLong is recorded as a test failure and gives -1, so the caller's own
// comparison fails as well. The && keeps a null pointer from being followed.
int32_t FirstItem(const CKivPtr<CKivVar>& value)
{
    int32_t item = -1;
    EXPECT_TRUE(value && value->GetLong(&item, 0));
    return item;
}

TEST(MetadataEntry, ConstructorsGiveCleanEntriesWithoutName)
{
    const CKivMetadataEntry empty;
    EXPECT_EQ(empty.GetKey(), 0u);
    EXPECT_FALSE(empty.GetValue());
    EXPECT_EQ(empty.IsModified(), 0);

    const CKivPtr<CKivVar> value = Short(3);
    // The type of the argument picks the behaviour: a CKivPtr is shared, while the raw pointer
    // used for `cloned` below makes the entry hold its own object.
    const CKivMetadataEntry shared(kOrientation, value);
    EXPECT_EQ(shared.GetValue().Get(), value.Get());
    EXPECT_EQ(shared.IsModified(), 0);

    const CKivMetadataEntry cloned(kOrientation, value.Get());
    ASSERT_TRUE(cloned.GetValue());
    EXPECT_NE(cloned.GetValue().Get(), value.Get());
    EXPECT_EQ(FirstItem(cloned.GetValue()), 3);
    EXPECT_EQ(cloned.IsModified(), 0);

    // The cast selects the raw-pointer constructor, the one that clones; given null it leaves the
    // entry without a value.
    const CKivMetadataEntry none(kOrientation, static_cast<const CKivVar*>(nullptr));
    EXPECT_FALSE(none.GetValue());
}

TEST(MetadataEntry, CopyConstructorSharesTheValueAndDropsFlagAndName)
{
    CKivMetadataEntry source(kOrientation, Short(3));
    // Flag and name are both set on the source, so that their absence in the copy shows they were
    // dropped and not merely empty from the start.
    source.SetModified(1);
    source.SetName("tiff:Orientation");

    const CKivMetadataEntry copy(source);
    EXPECT_EQ(copy.GetKey(), kOrientation);
    EXPECT_EQ(copy.GetValue().Get(), source.GetValue().Get());
    EXPECT_EQ(copy.IsModified(), 0);
    EXPECT_TRUE(copy.GetName().IsEmpty());
}

TEST(MetadataEntry, AssignmentStoresACloneMarksAndKeepsTheName)
{
    const CKivMetadataEntry source(kOrientation, Short(6));
    CKivMetadataEntry target(kModel, Short(1));
    target.SetName("kept");

    // Unlike the copy constructor, assignment clones the value and sets the flag, although the
    // source is clean. The name belongs to the target and is not overwritten.
    target = source;
    EXPECT_EQ(target.GetKey(), kOrientation);
    ASSERT_TRUE(target.GetValue());
    EXPECT_NE(target.GetValue().Get(), source.GetValue().Get());
    EXPECT_EQ(FirstItem(target.GetValue()), 6);
    EXPECT_EQ(target.IsModified(), 1);
    EXPECT_EQ(target.GetName(), "kept");

    const CKivMetadataEntry& itself = target;
    // Source and target are the same entry here, so the old value must stay alive until its clone
    // is made; the 6 has to survive.
    target = itself; // a clone of its own value
    EXPECT_EQ(FirstItem(target.GetValue()), 6);
}

TEST(MetadataEntry, StoresMarkTheEntry)
{
    const CKivPtr<CKivVar> value = Short(5);
    struct Case
    {
        const char* name;
        void (*store)(CKivMetadataEntry& entry, const CKivPtr<CKivVar>& value);
        // True where the entry must end up with the caller's own object, false where it must hold
        // another object with the same content.
        bool sharesValue;
    };
    const Case cases[] = {
        {"Attach", [](CKivMetadataEntry& e, const CKivPtr<CKivVar>& v) { e.Attach(kOrientation, v); }, true},
        {"SetCopy", [](CKivMetadataEntry& e, const CKivPtr<CKivVar>& v) { e.SetCopy(kOrientation, v); }, false},
        {"SetCopy of a value", [](CKivMetadataEntry& e, const CKivPtr<CKivVar>& v) { e.SetCopy(kOrientation, *v); },
         false},
        {"SetValueCopy", [](CKivMetadataEntry& e, const CKivPtr<CKivVar>& v) { e.SetValueCopy(v); }, false},
        {"SetValue", [](CKivMetadataEntry& e, const CKivPtr<CKivVar>& v) { e.SetValue(v); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry starts with a text, a class other than the stored short, so SetValue can't
        // write into the held object and has to replace it with a clone.
        CKivMetadataEntry entry(kOrientation, CKivPtr<CKivVar>(new CKivVarAscii("text", 0)));
        c.store(entry, value);
        EXPECT_EQ(entry.GetKey(), kOrientation);
        EXPECT_EQ(entry.IsModified(), 1);
        EXPECT_EQ(entry.GetValue().Get() == value.Get(), c.sharesValue);
        EXPECT_EQ(FirstItem(entry.GetValue()), 5);
    }
}

TEST(MetadataEntry, SetValueCopiesIntoAValueOfTheSameClassInPlace)
{
    // The second pointer to the entry's object makes a write in place visible from outside.
    const CKivPtr<CKivVar> held = Short(1);
    CKivMetadataEntry entry(kOrientation, held);

    // Both values are shorts, so the number is copied into the existing object: its address stays
    // and `held` reads 8 instead of 1.
    entry.SetValue(Short(8));
    EXPECT_EQ(entry.GetValue().Get(), held.Get());
    EXPECT_EQ(FirstItem(held), 8);

    const CKivPtr<CKivVar> text = new CKivVarAscii("abc", 0);
    // The class differs now, so the entry lets go of the old object and takes a clone of the text.
    entry.SetValue(text);
    ASSERT_TRUE(entry.GetValue());
    EXPECT_NE(entry.GetValue().Get(), text.Get());
    EXPECT_TRUE(entry.GetValue()->IsExactClass(KIV_RUNTIME_CLASS(CKivVarAscii)));
    EXPECT_EQ(FirstItem(held), 8); // no longer the entry's

    // Clearing the flag first shows that storing a null pointer counts as a change too.
    entry.SetModified(0);
    entry.SetValue(CKivPtr<CKivVar>());
    EXPECT_FALSE(entry.GetValue());
    EXPECT_FALSE(entry.HasValue());
    EXPECT_EQ(entry.IsModified(), 1);
}

TEST(MetadataEntry, HasValueNeedsAKeyAndAValue)
{
    EXPECT_TRUE(CKivMetadataEntry(kOrientation, Short(1)).HasValue());
    // Key 0 means no key, so an entry with a value but key 0 doesn't count as having one.
    EXPECT_FALSE(CKivMetadataEntry(0, Short(1)).HasValue());
    EXPECT_FALSE(CKivMetadataEntry(kOrientation, CKivPtr<CKivVar>()).HasValue());
}

TEST(MetadataEntry, SelectorsPickByFamilyOrGroup)
{
    struct Case
    {
        TagKey key;
        TagGroupSelector selector;
        bool picked;
    };
    // Selector 0 picks every entry, a small number is compared with the family byte, and a larger
    // one with the whole group. For 0x0302005A, 3 and 0x0302 match, while 0x0301 shares the family
    // but not the group and fails.
    const Case cases[] = {
        {0x02010112, 0, true},       {0x02010112, 2, true},      {0x02010112, 0x0201, true},
        {0x02010112, 0x0203, false}, {0x02010112, 3, false},     {0x02030002, 0x0203, true},
        {0x0302005A, 3, true},       {0x0302005A, 0x0302, true}, {0x0302005A, 0x0301, false},
        {0x01010001, 1, true},       {0x01010001, 0x0101, true}, {0x04010003, 4, true},
        {0x04010003, 0x0401, true},  {0x04010003, 1, false},     {0x02010112, 0x0102, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key << " / " << c.selector);
        const CKivMetadataEntry entry(c.key, Short(1));
        EXPECT_EQ(entry.GetGroupSelector(), static_cast<TagGroupSelector>(c.key >> 16));
        EXPECT_EQ(entry.MatchesSelector(c.selector), c.picked);
    }
}

} // namespace
} // namespace KIVLib
