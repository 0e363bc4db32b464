// The metadata collection over the built registry: walks by family and group, lookups by key,
// SetValue's tag and type checks, parsing from text, copies that mark every entry, and Merge of
// the modified entries (date-time shifts only move dates that are there).
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

// The keys cover families 1 to 4. Family 2 has five of them in three groups, 0x0201, 0x0202 and
// 0x0203, so that family and group walks give different results.
constexpr TagKey kFilePath = 0x01010001;
constexpr TagKey kModel = 0x02010110;
constexpr TagKey kOrientation = 0x02010112; // ushort, enumerated
constexpr TagKey kDateTimeOriginal = 0x02029003;
constexpr TagKey kGpsVersionId = 0x02030000;
constexpr TagKey kGpsLatitudeRef = 0x02030001;
constexpr TagKey kObjectName = 0x03020005;
constexpr TagKey kXmpTitle = 0x04010001;

CKivPtr<CKivVar> Short(uint16_t value)
{
    return new CKivVarShort(1, value);
}

CKivPtr<CKivVar> Ascii(const char* text)
{
    return new CKivVarAscii(text, 0);
}

// Only the hour varies, so HourOf is enough to tell two of these dates apart.
CKivPtr<CKivVar> Date(int hour)
{
    CKivPtr<CKivVarExifDateTime> date = new CKivVarExifDateTime;
    date->SetDateTime(COleDateTime(2020, 1, 2, hour, 4, 5));
    return date;
}

// A shift has the same class as a date and differs by its operation, '+' or '-' in these tests.
// Merge and HourOf therefore can't go by the class alone.
CKivPtr<CKivVar> Shift(int operation, int hours)
{
    CKivPtr<CKivVarExifDateTime> shift = new CKivVarExifDateTime;
    // The span's arguments are days, hours, minutes and seconds.
    shift->SetTimeShift(operation, COleDateTimeSpan(0, hours, 0, 0));
    return shift;
}

int32_t FirstItem(const CKivPtr<CKivVar>& value)
{
    int32_t item = -1;
    EXPECT_TRUE(value && value->GetLong(&item, 0));
    return item;
}

// The hour of a plain Exif date-time value; -1 for anything else.
int HourOf(const CKivPtr<CKivVar>& value)
{
    // The exact class is checked before the static_cast below, which would otherwise be undefined
    // for a text or a number. Null is ruled out first.
    if (!value || !value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarExifDateTime)))
        return -1;
    const auto* date = static_cast<const CKivVarExifDateTime*>(value.Get());
    // '=' marks a plain date. A shift passes the class check above but ends here with -1.
    return date->GetOperation() == '=' ? date->GetDateTime().GetHour() : -1;
}

std::vector<TagKey> Keys(const CKivMetadata& metadata, TagGroupSelector selector = 0)
{
    std::vector<TagKey> keys;
    // NextOfFamily moves `pos` itself and leaves it null after the last match, which ends the
    // loop. The same selector must go to both calls, or the walk would change its filter after the
    // first entry.
    for (POSITION pos = metadata.FirstOfFamily(selector); pos != nullptr; metadata.NextOfFamily(pos, selector))
        keys.push_back(metadata.GetAt(pos).GetKey());
    return keys;
}

class Collection : public ::testing::Test
{
protected:
    // Appends a clean entry, as the image reader leaves what it reads.
    CKivMetadataEntry& Read(CKivMetadata& metadata, TagKey key, CKivPtr<CKivVar> value)
    {
        // AddEntry marks what it appends, so the flag is cleared afterwards. It doesn't look for
        // the key, so reading one key twice gives two entries. The returned reference is to the
        // entry inside the collection.
        CKivMetadataEntry& entry = metadata.AddEntry(key, value);
        entry.SetModified(0);
        return entry;
    }

    // No test names this member. It is built before each test body and destroyed after it, so it
    // outlives the collections that the body declares.
    CTagsRegistry m_registry;
};

TEST_F(Collection, WalksPickEntriesByFamilyAndGroupInListOrder)
{
    CKivMetadata metadata;
    // Entries of one group are kept apart on purpose: kModel and kOrientation have two others
    // between them, so a walk must skip entries and not stop at the first that doesn't match.
    for (TagKey key :
         {kFilePath, kModel, kGpsVersionId, kObjectName, kOrientation, kGpsLatitudeRef, kXmpTitle, kDateTimeOriginal})
        metadata.AddEntry(key, Short(1));

    struct Case
    {
        TagGroupSelector selector;
        std::vector<TagKey> keys;
    };
    const Case cases[] = {
        {0,
         {kFilePath, kModel, kGpsVersionId, kObjectName, kOrientation, kGpsLatitudeRef, kXmpTitle, kDateTimeOriginal}},
        {1, {kFilePath}},
        {2, {kModel, kGpsVersionId, kOrientation, kGpsLatitudeRef, kDateTimeOriginal}},
        {3, {kObjectName}},
        {4, {kXmpTitle}},
        {5, {}},
        {0x0201, {kModel, kOrientation}},
        {0x0202, {kDateTimeOriginal}},
        {0x0203, {kGpsVersionId, kGpsLatitudeRef}},
        {0x0302, {kObjectName}},
        {0x0301, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selector " << std::hex << c.selector);
        EXPECT_EQ(Keys(metadata, c.selector), c.keys);
        // The count takes the same selector as the walk and must agree with it, including 0 for
        // family 5 and group 0x0301, which have no entries.
        EXPECT_EQ(metadata.GetCount(c.selector), static_cast<int>(c.keys.size()));
    }
    // An empty collection gives null at once, so a walk over it never enters its loop.
    EXPECT_EQ(CKivMetadata().FirstOfFamily(0), nullptr);
}

TEST_F(Collection, FindLooksAfterTheGivenPosition)
{
    CKivMetadata metadata;
    metadata.AddEntry(kModel, Ascii("first"));
    metadata.AddEntry(kOrientation, Short(1));
    metadata.AddEntry(kModel, Ascii("second"));

    const POSITION first = metadata.Find(kModel);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(metadata.GetAt(first).GetValue()->Compare(Ascii("first").Get()), 0);
    // The search starts behind the given position, so passing the last hit steps to the next one.
    // Passing the second hit finds nothing more and gives null.
    const POSITION second = metadata.Find(kModel, first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(metadata.GetAt(second).GetValue()->Compare(Ascii("second").Get()), 0);
    EXPECT_EQ(metadata.Find(kModel, second), nullptr);
    EXPECT_EQ(metadata.Find(kDateTimeOriginal), nullptr);
    // GetValue answers from the first entry of the key and hands out that entry's object, not a
    // clone.
    EXPECT_EQ(metadata.GetValue(kModel).Get(), metadata.GetAt(first).GetValue().Get());
    EXPECT_FALSE(metadata.GetValue(kDateTimeOriginal));
}

TEST_F(Collection, AppendingNeverLooksForTheKeyAndSetValueKeepsTheFirstEntry)
{
    // Four of the five entries below have the key kOrientation, with the values 1, 2, 3 and 4 and
    // kModel after the first. Lookups by key must see only the 1 until SetValue removes the rest.
    CKivMetadata metadata;
    const CKivPtr<CKivVar> shared = Short(1);
    metadata.AddEntry(kOrientation, shared);
    metadata.AddEntry(kModel, Ascii("model"));
    metadata.AddEntry(kOrientation, Short(2));
    metadata.AddValueCopy(kOrientation, Short(3));
    const CKivVarShort four(1, 4);
    const CKivMetadataEntry& copied = metadata.AddValueCopy(kOrientation, four);
    ASSERT_EQ(metadata.GetCount(), 5);
    EXPECT_EQ(metadata.GetValue(kOrientation).Get(), shared.Get()); // AddEntry shares
    EXPECT_NE(copied.GetValue().Get(), &four);                      // AddValueCopy holds a clone
    EXPECT_EQ(FirstItem(copied.GetValue()), 4);
    EXPECT_EQ(copied.IsModified(), 1);
    // The pointer starts with a value of its own, so both effects show: a hit replaces it and a
    // missing key clears it.
    CKivPtr<CKivVar> out = Short(9);
    metadata.GetValueCopy(kOrientation, out);
    // Only the pointer is copied here. Both forms of GetValueCopy give the very object the entry
    // holds, so a write through the result would change the entry.
    EXPECT_EQ(out.Get(), shared.Get());
    EXPECT_EQ(metadata.GetValueCopy(kOrientation).Get(), shared.Get());
    metadata.GetValueCopy(kFilePath, out);
    EXPECT_FALSE(out);
    EXPECT_FALSE(metadata.GetValueCopy(kFilePath));

    const POSITION first = metadata.Find(kOrientation);
    // With all flags cleared, the marks checked below can come only from SetValue.
    metadata.SetModifiedAll(0);
    const CKivPtr<CKivVar> six = Short(6);
    ASSERT_TRUE(metadata.SetValue(kOrientation, six));

    // The first entry stays at its position and the three later ones of the key are removed, which
    // takes the count from 5 to 2.
    EXPECT_EQ(Keys(metadata), (std::vector<TagKey>{kOrientation, kModel}));
    EXPECT_EQ(metadata.Find(kOrientation), first);
    const CKivMetadataEntry& entry = metadata.GetAt(first);
    EXPECT_EQ(entry.IsModified(), 1);
    EXPECT_NE(entry.GetValue().Get(), six.Get());
    EXPECT_EQ(FirstItem(entry.GetValue()), 6);
    // The entry shared this object, and both values are shorts. The collection's SetValue still
    // puts a clone in the entry, where the entry's own SetValue would have written 6 into the
    // shared object.
    EXPECT_EQ(FirstItem(shared), 1); // the caller's object is not written into
    EXPECT_EQ(metadata.GetAt(metadata.Find(kModel)).IsModified(), 0);
}

TEST_F(Collection, SetValueChecksTheTagAndTheValueType)
{
    struct Case
    {
        const char* name;
        TagKey key;
        std::function<CKivPtr<CKivVar>()> value;
        bool stored;
    };
    // A null value is accepted for a listed tag, since there is no type to check. Keys that name
    // only a group or a family, key 0 and unlisted tags are refused even with a short.
    const Case cases[] = {
        {"ushort tag given a long", kOrientation, [] { return CKivPtr<CKivVar>(new CKivVarLong(1, 3)); }, false},
        {"ushort tag given a short", kOrientation, [] { return Short(3); }, true},
        {"date tag given a date", kDateTimeOriginal, [] { return Date(10); }, true},
        {"null value", kOrientation, [] { return CKivPtr<CKivVar>(); }, true},
        {"group key", 0x0203, [] { return Short(3); }, false},
        {"family key", 0x2, [] { return Short(3); }, false},
        {"no key", 0, [] { return Short(3); }, false},
        {"unlisted tag", 0x0201FFFE, [] { return Short(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivMetadata metadata;
        const CKivPtr<CKivVar> old = Short(1);
        // AddEntry checks neither tag nor type, so every key gets an entry here, even 0. A refusal
        // below is therefore due to SetValue's checks and not to a missing entry.
        Read(metadata, c.key, old);
        const CKivPtr<CKivVar> value = c.value();

        EXPECT_EQ(metadata.SetValue(c.key, value), c.stored);
        ASSERT_EQ(metadata.GetCount(), 1);
        const CKivMetadataEntry& entry = metadata.GetAt(metadata.FirstOfFamily(0));
        if (c.stored) {
            EXPECT_EQ(entry.IsModified(), 1);
            EXPECT_EQ(entry.GetValue().Get() == nullptr, value.Get() == nullptr);
            // Both pointers were just found to be null or non-null together, so this test also
            // guards the entry's value against being followed when null.
            if (value) {
                EXPECT_EQ(entry.GetValue()->Compare(value.Get()), 0);
            }
        } else {
            // A refused call must leave no trace: same flag, same object, and the same number in
            // it.
            EXPECT_EQ(entry.IsModified(), 0);
            EXPECT_EQ(entry.GetValue().Get(), old.Get());
            EXPECT_EQ(FirstItem(old), 1);
        }
    }
}

TEST_F(Collection, SetValueFromTextParsesWithTheTag)
{
    CKivMetadata metadata;
    Read(metadata, kOrientation, Short(1));

    // The text must parse as the tag's type. When it doesn't, the old value and its clean flag
    // stay as they were.
    EXPECT_FALSE(metadata.SetValueFromText(kOrientation, "three"));
    EXPECT_EQ(metadata.GetAt(metadata.Find(kOrientation)).IsModified(), 0);
    EXPECT_EQ(FirstItem(metadata.GetValue(kOrientation)), 1);
    // Without a tag there is no type to parse with, so the call fails and appends no entry.
    EXPECT_FALSE(metadata.SetValueFromText(0x0201FFFE, "3"));
    EXPECT_EQ(metadata.GetCount(), 1);

    ASSERT_TRUE(metadata.SetValueFromText(kOrientation, "3"));
    const CKivPtr<CKivVar> value = metadata.GetValue(kOrientation);
    ASSERT_TRUE(value);
    // The class comes from the tag, not from the text: "3" becomes a short because the orientation
    // tag is one.
    EXPECT_TRUE(value->IsExactClass(KIV_RUNTIME_CLASS(CKivVarShort)));
    EXPECT_EQ(FirstItem(value), 3);
    EXPECT_EQ(metadata.GetAt(metadata.Find(kOrientation)).IsModified(), 1);

    // The collection has no kModel entry yet, so storing the parsed text appends one.
    ASSERT_TRUE(metadata.SetValueFromText(kModel, "Camera"));
    CStringA text;
    EXPECT_TRUE(metadata.GetValueText(kModel, text));
    EXPECT_EQ(text, "Camera");
    EXPECT_TRUE(metadata.GetValueText(kOrientation, text));
    EXPECT_EQ(text, "3"); // the full text of an enumerated tag is its number
}

TEST_F(Collection, GetValueTextNeedsATagAndAValue)
{
    CKivMetadata metadata;
    // GetOrCreate gives an entry without a value, the first of three ways for the text lookup to
    // fail.
    metadata.GetOrCreate(kModel);
    metadata.AddEntry(0x0201FFFE, Short(1));
    CStringA text = "untouched";
    EXPECT_FALSE(metadata.GetValueText(kModel, text));            // no value
    EXPECT_FALSE(metadata.GetValueText(0x0201FFFE, text));        // no tag
    EXPECT_FALSE(metadata.GetValueText(kDateTimeOriginal, text)); // no entry
    // All three failed calls were given the same string, and none of them may clear it or write
    // into it.
    EXPECT_EQ(text, "untouched");
}

TEST_F(Collection, GetOrCreateAppendsACleanEntryWithoutValue)
{
    CKivMetadata metadata;
    metadata.AddEntry(kModel, Ascii("model"));

    CKivMetadataEntry& created = metadata.GetOrCreate(kOrientation);
    EXPECT_EQ(created.GetKey(), kOrientation);
    // A created entry is clean, unlike one from AddEntry. It counts as modified only after
    // something is stored in it.
    EXPECT_EQ(created.IsModified(), 0);
    EXPECT_FALSE(created.HasValue());
    EXPECT_EQ(metadata.GetCount(), 2);

    CKivMetadataEntry& existing = metadata.GetOrCreate(kModel);
    EXPECT_EQ(&existing, &metadata.GetAt(metadata.Find(kModel)));
    // This mark was left by AddEntry above; finding an existing entry doesn't touch its flag.
    EXPECT_EQ(existing.IsModified(), 1);
    EXPECT_EQ(metadata.GetCount(), 2);
}

TEST_F(Collection, SetEntryAndFindOrAddEntry)
{
    CKivMetadata metadata;
    CKivMetadataEntry& first = Read(metadata, kModel, Ascii("old"));
    first.SetName("kept");
    Read(metadata, kModel, Ascii("later"));

    const CKivMetadataEntry source(kModel, Ascii("new"));
    // The match is by key alone. The entry with "old" comes back as it is, and the "new" of the
    // source is not stored.
    CKivMetadataEntry& found = metadata.FindOrAddEntry(source);
    EXPECT_EQ(&found, &first);
    EXPECT_EQ(found.IsModified(), 0);
    EXPECT_EQ(metadata.GetCount(), 2);

    // SetEntry stores into the first entry of the key as an assignment would: a clone, a mark, and
    // the name kept. It also removes the later entry, so 2 entries become 1.
    CKivMetadataEntry& stored = metadata.SetEntry(source);
    EXPECT_EQ(&stored, &first);
    EXPECT_EQ(metadata.GetCount(), 1);
    EXPECT_EQ(stored.GetName(), "kept");
    EXPECT_EQ(stored.IsModified(), 1);
    EXPECT_NE(stored.GetValue().Get(), source.GetValue().Get());
    EXPECT_EQ(stored.GetValue()->Compare(source.GetValue().Get()), 0);

    // No entry has this key, so one is appended and marked. The reference is to the collection's
    // entry and stays usable after the temporary argument is gone.
    CKivMetadataEntry& added = metadata.FindOrAddEntry(CKivMetadataEntry(kOrientation, Short(4)));
    EXPECT_EQ(added.IsModified(), 1);
    EXPECT_EQ(metadata.GetCount(), 2);

    // An entry of the collection itself, later than the first of its key, as the source.
    Read(metadata, kOrientation, Short(9));
    const POSITION later = metadata.Find(kOrientation, metadata.Find(kOrientation));
    // The source is the very duplicate that SetEntry removes. Its value has to be taken over
    // before the removal, or the 9 would be lost with it.
    metadata.SetEntry(metadata.GetAt(later));
    EXPECT_EQ(metadata.GetCount(), 2);
    EXPECT_EQ(FirstItem(metadata.GetValue(kOrientation)), 9);
}

TEST_F(Collection, RemoveAfterAndRemoveAt)
{
    CKivMetadata metadata;
    for (TagKey key : {kModel, kOrientation, kModel, kModel, kFilePath})
        metadata.AddEntry(key, Short(1));
    const POSITION first = metadata.Find(kModel);
    // Only later entries of the key go: of the three kModel entries the one at `first` stays, and
    // kOrientation between them is not touched. The position remains valid for the RemoveAt that
    // follows.
    metadata.RemoveAfter(kModel, first);
    EXPECT_EQ(Keys(metadata), (std::vector<TagKey>{kModel, kOrientation, kFilePath}));
    metadata.RemoveAt(first);
    EXPECT_EQ(Keys(metadata), (std::vector<TagKey>{kOrientation, kFilePath}));
    // A null position means from the start of the list, so here even the first entry of the key is
    // removed.
    metadata.RemoveAfter(kFilePath, nullptr);
    EXPECT_EQ(Keys(metadata), (std::vector<TagKey>{kOrientation}));
    metadata.RemoveAll();
    EXPECT_EQ(metadata.GetCount(), 0);
}

TEST_F(Collection, CopiesHoldClonesAndAreModifiedThroughout)
{
    CKivMetadata source;
    Read(source, kModel, Ascii("model")).SetName("tiff:Model");
    Read(source, kOrientation, Short(6));
    // An entry without a value has to be copied as well; its key must appear in the expected
    // lists.
    Read(source, kObjectName, CKivPtr<CKivVar>());

    struct Case
    {
        const char* name;
        // The result is a counted pointer, so the collection made inside the lambda lives on for
        // the checks.
        std::function<CKivPtr<CKivMetadata>(const CKivMetadata&)> copy;
        std::vector<TagKey> keys;
    };
    // The target of the last four cases holds kFilePath beforehand. Whether that key is still in
    // the expected list tells appending from replacing.
    const Case cases[] = {
        {"copy constructor",
         [](const CKivMetadata& s) { return CKivPtr<CKivMetadata>(new CKivMetadata(&s)); },
         {kModel, kOrientation, kObjectName}},
        {"CopyFrom appends",
         [](const CKivMetadata& s) {
             CKivPtr<CKivMetadata> target = new CKivMetadata;
             target->AddEntry(kFilePath, Ascii("path"));
             target->CopyFrom(s);
             return target;
         },
         {kFilePath, kModel, kOrientation, kObjectName}},
        {"Assign replaces",
         [](const CKivMetadata& s) {
             CKivPtr<CKivMetadata> target = new CKivMetadata;
             target->AddEntry(kFilePath, Ascii("path"));
             target->Assign(s);
             return target;
         },
         {kModel, kOrientation, kObjectName}},
        {"CopyFrom of a pointer appends",
         [](const CKivMetadata& s) {
             CKivPtr<CKivMetadata> target = new CKivMetadata;
             target->AddEntry(kFilePath, Ascii("path"));
             target->CopyFrom(&s);
             // A null source appends nothing and keeps what the target has, in contrast to
             // Assign(nullptr), which empties the collection.
             target->CopyFrom(nullptr);
             return target;
         },
         {kFilePath, kModel, kOrientation, kObjectName}},
        {"Assign of a pointer replaces",
         [](const CKivMetadata& s) {
             CKivPtr<CKivMetadata> target = new CKivMetadata;
             target->AddEntry(kFilePath, Ascii("path"));
             target->Assign(&s);
             return target;
         },
         {kModel, kOrientation, kObjectName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CKivPtr<CKivMetadata> copy = c.copy(source);
        EXPECT_EQ(Keys(*copy), c.keys);
        for (POSITION pos = copy->FirstOfFamily(0); pos != nullptr; copy->NextOfFamily(pos, 0)) {
            const CKivMetadataEntry& entry = copy->GetAt(pos);
            // The source entries were all clean, so their marks come from the copying itself.
            EXPECT_EQ(entry.IsModified(), 1);
            EXPECT_TRUE(entry.GetName().IsEmpty());
            const CKivPtr<CKivVar> original = source.GetValue(entry.GetKey());
            // This skips kFilePath, which the source doesn't have, and kObjectName, whose entry
            // has no value to compare.
            if (original) {
                EXPECT_NE(entry.GetValue().Get(), original.Get());
                EXPECT_EQ(entry.GetValue()->Compare(original.Get()), 0);
            }
        }
    }
    // The loop above skipped this key, so the missing value is checked here: it stays missing in
    // the copy.
    EXPECT_FALSE(CKivMetadata(&source).GetValue(kObjectName));
    EXPECT_EQ(CKivMetadata(nullptr).GetCount(), 0);
    CKivMetadata emptied(&source);
    emptied.Assign(nullptr);
    EXPECT_EQ(emptied.GetCount(), 0);
}

TEST_F(Collection, ACollectionCopiedIntoItselfIsCopiedOnce)
{
    CKivMetadata metadata;
    Read(metadata, kModel, Ascii("model"));
    Read(metadata, kOrientation, Short(6));

    // The walk over the source must stop at the entry that was last when it began. Two entries
    // become four; following the appended ones would never end.
    metadata.CopyFrom(metadata);
    EXPECT_EQ(Keys(metadata), (std::vector<TagKey>{kModel, kOrientation, kModel, kOrientation}));

    // Assigning to itself must not clear the list before reading it, or nothing would be left to
    // copy.
    metadata.Assign(metadata);
    EXPECT_EQ(Keys(metadata), (std::vector<TagKey>{kModel, kOrientation, kModel, kOrientation}));
    EXPECT_EQ(FirstItem(metadata.GetValue(kOrientation)), 6);

    // Merging with itself keeps all four entries, duplicates included.
    metadata.Merge(metadata);
    EXPECT_EQ(metadata.GetCount(), 4);
}

TEST_F(Collection, MergeStoresTheModifiedEntriesInTheSourceOrder)
{
    CKivMetadata target;
    // This pointer stays outside the collection so that the test can see whether Merge writes into
    // the object or replaces it.
    const CKivPtr<CKivVar> orientation = Short(1);
    Read(target, kOrientation, orientation);
    Read(target, kModel, Ascii("kept"));
    Read(target, kObjectName, Ascii("removed"));

    CKivMetadata source;
    source.AddEntry(kOrientation, Short(6));
    source.AddEntry(kOrientation, Short(8)); // the later one remains
    Read(source, kModel, Ascii("clean entries are not looked at"));
    // A modified entry without a value is a removal: the target's entry of this key stays in the
    // list but loses its value.
    source.AddEntry(kObjectName, CKivPtr<CKivVar>());
    source.AddEntry(kDateTimeOriginal, Date(7));
    // The target has no such key, so the first of these two appends an empty entry and the second
    // fills it. The target ends with one kFilePath entry, not two.
    source.AddEntry(kFilePath, CKivPtr<CKivVar>());
    source.AddEntry(kFilePath, Ascii("new, twice")); // the entry the first one made takes it

    target.Merge(&source);
    target.Merge(nullptr);

    EXPECT_EQ(Keys(target), (std::vector<TagKey>{kOrientation, kModel, kObjectName, kDateTimeOriginal, kFilePath}));
    // The target and source values are both shorts, so 6 and then 8 are written into the same
    // object, and the outside pointer sees 8.
    EXPECT_EQ(target.GetValue(kOrientation).Get(), orientation.Get()); // copied into in place
    EXPECT_EQ(FirstItem(orientation), 8);
    EXPECT_EQ(target.GetValue(kModel)->Compare(Ascii("kept").Get()), 0);
    EXPECT_EQ(target.GetAt(target.Find(kModel)).IsModified(), 0);
    EXPECT_FALSE(target.GetValue(kObjectName));
    EXPECT_EQ(HourOf(target.GetValue(kDateTimeOriginal)), 7);
    // A newly appended entry gets a clone, so later changes to the source's date don't reach the
    // target.
    EXPECT_NE(target.GetValue(kDateTimeOriginal).Get(), source.GetValue(kDateTimeOriginal).Get());
    EXPECT_EQ(target.GetValue(kFilePath)->Compare(Ascii("new, twice").Get()), 0);
    for (TagKey key : {kOrientation, kObjectName, kDateTimeOriginal, kFilePath})
        EXPECT_EQ(target.GetAt(target.Find(key)).IsModified(), 1) << std::hex << key;
}

TEST_F(Collection, MergeOfCleanEntriesChangesNothing)
{
    CKivMetadata target;
    Read(target, kOrientation, Short(1));
    CKivMetadata source;
    Read(source, kOrientation, Short(6));
    // The target lacks this key, so an unwanted append would show in the key list, just as an
    // unwanted store would turn the 1 into 6.
    Read(source, kModel, Ascii("model"));

    target.Merge(source);
    EXPECT_EQ(Keys(target), std::vector<TagKey>{kOrientation});
    EXPECT_EQ(FirstItem(target.GetValue(kOrientation)), 1);
    EXPECT_EQ(target.GetAt(target.Find(kOrientation)).IsModified(), 0);
}

// A shift is applied to the date that a file has; it never becomes a date of its own.
TEST_F(Collection, MergeAppliesADateShiftOnlyToAPlainDateOfItsKey)
{
    struct Case
    {
        const char* name;
        std::function<void(CKivMetadata&)> fill; // the target before the merge
        int operation;
        int hourAfter; // of the target's date; -1 when it holds no plain date
        bool changed;  // the target's entry was stored into
    };
    // The shift is one hour, so hour 3 becomes 4 or 2. In the other cases there is no plain date
    // to move: a text isn't parsed, even when it looks like a date, and two shifts are not added
    // up.
    const Case cases[] = {
        {"forwards", [](CKivMetadata& m) { m.AddEntry(kDateTimeOriginal, Date(3)); }, '+', 4, true},
        {"backwards", [](CKivMetadata& m) { m.AddEntry(kDateTimeOriginal, Date(3)); }, '-', 2, true},
        {"no entry of the key", [](CKivMetadata& m) { m.AddEntry(kModel, Ascii("model")); }, '+', -1, false},
        {"an entry without value", [](CKivMetadata& m) { m.GetOrCreate(kDateTimeOriginal); }, '+', -1, false},
        {"a text of the key", [](CKivMetadata& m) { m.AddEntry(kDateTimeOriginal, Ascii("2020:01:02")); }, '+', -1,
         false},
        {"a shift of the key", [](CKivMetadata& m) { m.AddEntry(kDateTimeOriginal, Shift('+', 5)); }, '+', -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivMetadata target;
        c.fill(target);
        // Filling the target with AddEntry leaves marks. They are cleared so that a mark after the
        // merge means that Merge stored something.
        target.SetModifiedAll(0);
        const int count = target.GetCount();
        CKivMetadata source;
        // AddEntry marks the shift, which is needed for Merge to look at it at all.
        source.AddEntry(kDateTimeOriginal, Shift(c.operation, 1));

        target.Merge(source);
        // The count must not grow: a shift without a matching date is dropped, not appended.
        EXPECT_EQ(target.GetCount(), count);
        const POSITION pos = target.Find(kDateTimeOriginal);
        // Only the case without an entry of the key ends here, as there is no position to pass to
        // GetAt.
        if (pos == nullptr) {
            EXPECT_FALSE(c.changed);
            continue;
        }
        // For the text, the shift and the empty entry HourOf gives -1, so this also shows that
        // none of them was turned into a date.
        EXPECT_EQ(HourOf(target.GetValue(kDateTimeOriginal)), c.hourAfter);
        EXPECT_EQ(target.GetAt(pos).IsModified() != 0, c.changed);
    }
}

} // namespace
} // namespace KIVLib
