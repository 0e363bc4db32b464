// The value factories: the class, type code and items of the value made for each kind of tag and
// for each type code, the special keys, and the keys that give no value.
#include <gtest/gtest.h>

#include "support/kivlib/RegistryFixture.h"
#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarGpsCoord.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"
#include "kivlib/values/KivVarTexts.h"
#include "kivlib/values/ValueFactories.h"

namespace KIVLib {
namespace {

// This number is the top byte of the test keys, which begin with 0x09. It differs from the
// families 1, 2 and 3 of the dictionary keys below and from family 5, which a later test expects
// to be absent.
constexpr int kTestFamily = 9;

// The built dictionary, plus a family 9 whose group 1 holds tags added by the tests.
class ValueFactories : public RegistryFixture
{
protected:
    // The key of a new tag in the test group.
    TagKey AddTestTag(int id, KivTypeCode type, int min)
    {
        // The tag is added to the container that is current in the registry, so the test group has
        // to be entered first and left again afterwards.
        EnterTestGroup();
        Registry().AddTag(id, "Tag", type, 0, min, min, nullptr);
        LeaveTestGroup();
        // A key holds the family in the top byte, the group in the next and the tag id in the low
        // 16 bits: id 0x132 gives 0x09010132. A larger id would spill into the group.
        return 0x09010000u | static_cast<TagKey>(id);
    }

    // Makes the family and its group current, creating them on the first call and finding them on
    // later ones, so a test can add many tags. The two pushes here must be matched by the two pops
    // of LeaveTestGroup.
    void EnterTestGroup()
    {
        CTagsRegistryServer& registry = Registry();
        // The first argument says how many ids follow, which is also the depth of the node: 1 for
        // a family, 2 for a group, 3 for a tag.
        CTagsRegNode* family = registry.FindNodeByIds(1, kTestFamily);
        if (family == nullptr)
            family = registry.AddContainer(kTestFamily, "Test", nullptr);
        // The family must be current before the group is created, because AddContainer is given no
        // parent.
        registry.PushContainer(family);
        CTagsRegNode* group = registry.FindNodeByIds(2, kTestFamily, 1);
        if (group == nullptr)
            group = registry.AddContainer(1, "Group", nullptr);
        registry.PushContainer(group);
    }

    void LeaveTestGroup()
    {
        // The group comes off first, then the family, which leaves the registry at the container
        // it was in before.
        Registry().PopContainer();
        Registry().PopContainer();
    }
};

struct TagCase
{
    TagKey key;
    const char* path; // for the trace
    const CKivRuntimeClass* record;
    // A negative number means that the count is not checked for this row.
    int count; // items of the new value
};

TEST_F(ValueFactories, DictionaryTagsGetTheClassOfTheirTypeOrTheirKey)
{
    // The class depends on the whole key and not just on type or tag id: id 0x0132 gives a date in
    // the Image group but plain text in the Thumbnail group. Latitude has a class of its own,
    // while Altitude in the same group gets the general rational class. Where no special class
    // applies, the counts show the tag's minimum, such as three rationals for TimeStamp.
    const TagCase cases[] = {
        {0x02010132, "/Exif/Image/DateTime", KIV_RUNTIME_CLASS(CKivVarExifDateTime), -1},
        {0x02029003, "/Exif/Photo/DateTimeOriginal", KIV_RUNTIME_CLASS(CKivVarExifDateTime), -1},
        {0x02029004, "/Exif/Photo/DateTimeDigitized", KIV_RUNTIME_CLASS(CKivVarExifDateTime), -1},
        {0x02050132, "/Exif/Thumbnail/DateTime", KIV_RUNTIME_CLASS(CKivVarAscii), 0},
        {0x02010110, "/Exif/Image/Model", KIV_RUNTIME_CLASS(CKivVarAscii), 0},
        {0x02030002, "/Exif/Gps/Latitude", KIV_RUNTIME_CLASS(CKivVarExifGpsCoord), -1},
        {0x02030004, "/Exif/Gps/Longitude", KIV_RUNTIME_CLASS(CKivVarExifGpsCoord), -1},
        {0x02030014, "/Exif/Gps/DestLatitude", KIV_RUNTIME_CLASS(CKivVarExifGpsCoord), -1},
        {0x02030016, "/Exif/Gps/DestLongitude", KIV_RUNTIME_CLASS(CKivVarExifGpsCoord), -1},
        {0x02030006, "/Exif/Gps/Altitude", KIV_RUNTIME_CLASS(CKivVarRational), 1},
        {0x02030007, "/Exif/Gps/TimeStamp", KIV_RUNTIME_CLASS(CKivVarRational), 3},
        {0x02030000, "/Exif/Gps/VersionID", KIV_RUNTIME_CLASS(CKivVarByte), 4},
        {0x02029286, "/Exif/Photo/UserComment", KIV_RUNTIME_CLASS(CKivVarExifComment), -1},
        {0x02029000, "/Exif/Photo/ExifVersion", KIV_RUNTIME_CLASS(CKivVarUndefined), 0},
        {0x0202A405, "/Exif/Photo/FocalLengthIn35mmFilm", KIV_RUNTIME_CLASS(CKivVarShort), 1},
        {0x02029204, "/Exif/Photo/ExposureBias", KIV_RUNTIME_CLASS(CKivVarSRational), -1},
        {0x01010001, "/File/Main/FilePath", KIV_RUNTIME_CLASS(CKivVarAscii), 0},
        {0x01010005, "/File/Main/FileSize", KIV_RUNTIME_CLASS(CKivVarLong), 0},
        {0x01010006, "/File/Main/DateCreation", KIV_RUNTIME_CLASS(CKivVarSysDateTime), -1},
        {0x0302001E, "/Iptc/Application/ReleaseDate", KIV_RUNTIME_CLASS(CKivVarIptcDate), -1},
        {0x03020023, "/Iptc/Application/ReleaseTime", KIV_RUNTIME_CLASS(CKivVarIptcTime), -1},
        // An IPTC row's minimum is a byte length: one 16-bit number for two bytes.
        {0x03020000, "/Iptc/Application/RecordVersion", KIV_RUNTIME_CLASS(CKivVarShort), 1},
        {0x03010000, "/Iptc/Envelope/ModelVersion", KIV_RUNTIME_CLASS(CKivVarShort), 1},
        {0x03020003, "/Iptc/Application/ObjectType", KIV_RUNTIME_CLASS(CKivVarAscii), 3},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.path);
        const CTagsRegNodeTag* tag = Registry().FindTag(c.path);
        ASSERT_NE(tag, nullptr);
        // Path and key are checked against each other first, so a wrong row in the table is not
        // taken for an error of the factory.
        ASSERT_EQ(Registry().TagKeyFromNode(tag), c.key);
        CKivPtr<CKivVar> value = CreateValueForTag(c.key);
        ASSERT_TRUE(value);
        EXPECT_TRUE(value->IsExactClass(c.record)) << value->GetRuntimeClass()->m_pszName;
        // This holds for the special classes too: they report the type code of their tag.
        EXPECT_EQ(value->GetType(), tag->GetType());
        // The returned pointer must be the sole owner; a higher count would keep the object alive
        // after the pointer is gone.
        EXPECT_EQ(value->GetRefCount(), 1);
        if (c.count >= 0) {
            EXPECT_EQ(value->GetCount(), c.count);
        }
        // Every item made from the minimum count is zero.
        for (int i = 0; i < value->GetCount(); ++i) {
            // The -1 shows that GetLong really wrote the zero. Values that do not give a number
            // for an item are passed over.
            int32_t item = -1;
            if (value->GetLong(&item, i)) {
                EXPECT_EQ(item, 0) << i;
            }
        }
    }
}

TEST_F(ValueFactories, RationalItemsStartAsZeroOverOne)
{
    CKivPtr<CKivVar> altitude = CreateValueForTag(0x02030006);
    ASSERT_TRUE(altitude && altitude->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)));
    // The cast is valid because the exact class was asserted just before.
    const CKivURational item = static_cast<CKivVarRational*>(altitude.Get())->GetAt(0);
    EXPECT_EQ(item.numerator, 0u);
    EXPECT_EQ(item.denominator, 1u);

    // A minimum of 2 gives two items, and the last one is examined, so the denominator 1 must be
    // set beyond the first item.
    const TagKey key = AddTestTag(1, KivTypeSRational, 2);
    CKivPtr<CKivVar> signedValue = CreateValueForTag(key);
    ASSERT_TRUE(signedValue && signedValue->IsExactClass(KIV_RUNTIME_CLASS(CKivVarSRational)));
    ASSERT_EQ(signedValue->GetCount(), 2);
    EXPECT_EQ(static_cast<CKivVarSRational*>(signedValue.Get())->GetAt(1).denominator, 1);
}

TEST_F(ValueFactories, FocalLengthIn35mmFilmHasAnItemToSet)
{
    // SetLong changes existing items and adds none, so this tag can be set only because its
    // minimum count gives it item 0 from the start.
    CKivPtr<CKivVar> value = CreateValueForTag(0x0202A405);
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->SetLong(50, 0));
    int32_t item = 0;
    EXPECT_TRUE(value->GetLong(&item, 0));
    EXPECT_EQ(item, 50);
    EXPECT_FALSE(value->SetLong(1, 1)); // never grows
}

TEST_F(ValueFactories, XmpPropertiesGetTextOrArrayValues)
{
    const CTagsRegNodeTag* text = Registry().FindTag("/Xmp/Dublin Core Schema/Coverage");
    const CTagsRegNodeTag* array = Registry().FindTag("/Xmp/Dublin Core Schema/Creator");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(array, nullptr);
    // The keys are taken from the nodes found by path, so this test does not depend on the numbers
    // of the XMP tags.
    CKivPtr<CKivVar> textValue = CreateValueForTag(Registry().TagKeyFromNode(text));
    CKivPtr<CKivVar> arrayValue = CreateValueForTag(Registry().TagKeyFromNode(array));
    ASSERT_TRUE(textValue && arrayValue);
    EXPECT_TRUE(textValue->IsExactClass(KIV_RUNTIME_CLASS(CKivVarXmpText)));
    EXPECT_TRUE(arrayValue->IsExactClass(KIV_RUNTIME_CLASS(CKivVarXmpArray)));
    EXPECT_EQ(textValue->GetCount(), 0);
    EXPECT_EQ(arrayValue->GetCount(), 0);
}

TEST_F(ValueFactories, ItemsAreZeroFilledToTheMinimumCount)
{
    struct Case
    {
        KivTypeCode type;
        const CKivRuntimeClass* record;
    };
    const Case cases[] = {
        {KivTypeByte, KIV_RUNTIME_CLASS(CKivVarByte)},          {KivTypeAscii, KIV_RUNTIME_CLASS(CKivVarAscii)},
        {KivTypeUShort, KIV_RUNTIME_CLASS(CKivVarShort)},       {KivTypeULong, KIV_RUNTIME_CLASS(CKivVarLong)},
        {KivTypeURational, KIV_RUNTIME_CLASS(CKivVarRational)}, {KivTypeUndefined, KIV_RUNTIME_CLASS(CKivVarUndefined)},
        {KivTypeSLong, KIV_RUNTIME_CLASS(CKivVarSLong)},        {KivTypeSRational, KIV_RUNTIME_CLASS(CKivVarSRational)},
    };
    // Each tag needs an id of its own in the shared test group. Two per type use up the ids 1 to
    // 16.
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CKivPtr<CKivVar> large = CreateValueForTag(AddTestTag(id++, c.type, 7360));
        ASSERT_TRUE(large);
        EXPECT_TRUE(large->IsExactClass(c.record));
        EXPECT_EQ(large->GetCount(), 7360);
        int32_t item = -1;
        // The last of the 7360 items is read, so a fill that stopped early would show. Types
        // without a numeric answer skip the check.
        if (large->GetLong(&item, 7359)) {
            EXPECT_EQ(item, 0);
        }
        // A negative minimum counts as none.
        CKivPtr<CKivVar> none = CreateValueForTag(AddTestTag(id++, c.type, -5));
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->IsExactClass(c.record));
        EXPECT_EQ(none->GetCount(), 0);
    }
}

TEST_F(ValueFactories, SpecialKeysAreComparedWhole)
{
    // The same tag ids in the test family get the general classes.
    EXPECT_TRUE(CreateValueForTag(AddTestTag(0x132, KivTypeAscii, 0))->IsExactClass(KIV_RUNTIME_CLASS(CKivVarAscii)));
    // Id 0x0002 is the latitude in the key 0x02030002; here the key is 0x09010002, so the type
    // alone decides. The temporary pointer keeps the value alive until the end of the statement.
    EXPECT_TRUE(
        CreateValueForTag(AddTestTag(0x0002, KivTypeURational, 0))->IsExactClass(KIV_RUNTIME_CLASS(CKivVarRational)));
    // Id 0x9286 is the user comment in the key 0x02029286, but in the test family it is an
    // ordinary undefined value.
    EXPECT_TRUE(
        CreateValueForTag(AddTestTag(0x9286, KivTypeUndefined, 0))->IsExactClass(KIV_RUNTIME_CLASS(CKivVarUndefined)));
}

TEST_F(ValueFactories, KeysThatNameNoTagOfAClassGiveNoValue)
{
    // Family and group keys are short numbers, not shifted to the top: 0x0203 is group 3 of family
    // 2. The last entry names group 0x63 of a family that does exist, so the lookup must also fail
    // at the second level.
    const TagKey noValue[] = {
        0,          // no key
        0x02,       // family key
        0x0203,     // group key
        0x02010000, // no such tag
        0x05010001, // no such family
        0x0263FFFF, // no such group
    };
    for (TagKey key : noValue) {
        EXPECT_FALSE(CreateValueForTag(key)) << std::hex << key;
    }
    // These tags exist and have a minimum of 1, so it is the type code alone that leads to no
    // value.
    int id = 0x100;
    for (int type : {0, 6, 8, 14, 17, 255, 0xFFFF}) {
        EXPECT_FALSE(CreateValueForTag(AddTestTag(id++, static_cast<KivTypeCode>(type), 1))) << type;
    }
}

TEST_F(ValueFactories, ContainersAndAliasesAreNoTags)
{
    EnterTestGroup();
    CTagsRegistryServer& registry = Registry();
    // AddContainer does not make the new container current, so the alias on the next line lands
    // beside it in the group and not inside it.
    registry.AddContainer(0x77, "Deeper", nullptr);
    registry.AddAlias(0x78, "Alias", registry.FindNode("/Exif/Image/DateTime"), nullptr);
    LeaveTestGroup();
    // Both nodes must be found at the level where tags stand. Otherwise the missing values below
    // would prove only that the keys name nothing.
    ASSERT_NE(registry.FindNodeByIds(3, kTestFamily, 1, 0x77), nullptr);
    ASSERT_NE(registry.FindNodeByIds(3, kTestFamily, 1, 0x78), nullptr);
    EXPECT_FALSE(CreateValueForTag(0x09010077));
    EXPECT_FALSE(CreateValueForTag(0x09010078));
}

TEST(ValueFactoriesWithoutRegistry, NoRegistryGivesNoValue)
{
    // This test does without the fixture, so no registry is set up for it. The assertion also
    // catches one left behind by an earlier test.
    ASSERT_EQ(GetTagsRegistry(), nullptr);
    // This key has a special date class, yet it gives no value either: the registry is needed even
    // for the special keys.
    EXPECT_FALSE(CreateValueForTag(0x02010132));
    EXPECT_FALSE(CreateValueForTag(0x0202A405));
    // The type factory needs no registry.
    EXPECT_TRUE(CreateValueForType(CKivVarType(KivTypeULong)));
}

TEST(ValueFactoriesByType, EachCodeGetsItsGeneralClassEmpty)
{
    struct Case
    {
        KivTypeCode code;
        const CKivRuntimeClass* record; // null: no value
    };
    // Without a tag there is no key to look at, so KivTypeAscii gives plain text and
    // KivTypeURational a plain rational. The codes 6, 8, 14 and 17 lie between or just after those
    // with a class and must give no value.
    const Case cases[] = {
        {KivTypeInvalid, nullptr},
        {KivTypeByte, KIV_RUNTIME_CLASS(CKivVarByte)},
        {KivTypeAscii, KIV_RUNTIME_CLASS(CKivVarAscii)},
        {KivTypeUShort, KIV_RUNTIME_CLASS(CKivVarShort)},
        {KivTypeULong, KIV_RUNTIME_CLASS(CKivVarLong)},
        {KivTypeURational, KIV_RUNTIME_CLASS(CKivVarRational)},
        {KivTypeCode{6}, nullptr},
        {KivTypeUndefined, KIV_RUNTIME_CLASS(CKivVarUndefined)},
        {KivTypeCode{8}, nullptr},
        {KivTypeSLong, KIV_RUNTIME_CLASS(CKivVarSLong)},
        {KivTypeSRational, KIV_RUNTIME_CLASS(CKivVarSRational)},
        {KivTypeIptcDate, KIV_RUNTIME_CLASS(CKivVarIptcDate)},
        {KivTypeIptcTime, KIV_RUNTIME_CLASS(CKivVarIptcTime)},
        {KivTypeSysDateTime, KIV_RUNTIME_CLASS(CKivVarSysDateTime)},
        {KivTypeCode{14}, nullptr},
        {KivTypeXmpText, KIV_RUNTIME_CLASS(CKivVarXmpText)},
        {KivTypeXmpArray, KIV_RUNTIME_CLASS(CKivVarXmpArray)},
        {KivTypeCode{17}, nullptr},
        {KivTypeCode{0xFFFF}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CKivPtr<CKivVar> value = CreateValueForType(CKivVarType(c.code));
        if (c.record == nullptr) {
            EXPECT_FALSE(value);
            // Nothing more can be asked of a missing value, so the checks below are skipped.
            continue;
        }
        ASSERT_TRUE(value);
        EXPECT_TRUE(value->IsExactClass(c.record)) << value->GetRuntimeClass()->m_pszName;
        EXPECT_EQ(value->GetType(), c.code);
        EXPECT_EQ(value->GetRefCount(), 1);
        // No minimum count is known here, so the list classes start without items. The three date
        // and time types are left out of that check.
        if (c.code != KivTypeIptcDate && c.code != KivTypeIptcTime && c.code != KivTypeSysDateTime) {
            EXPECT_EQ(value->GetCount(), 0);
        }
    }
}

} // namespace
} // namespace KIVLib
