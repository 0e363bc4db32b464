// The process-wide registry behind CTagsRegistry handles (shared while any handle lives, built
// and dropped from many threads at once), and its answers by key: titles, names, descriptions,
// flags and value texts, with Exiv2's texts for the tags the registry does not list.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/registry/TagsRegistry.h"
#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarTexts.h"

namespace KIVLib {
namespace {

// Checks the registry as its users meet it, through CTagsRegistry handles and keys. The first
// handle builds the shared engine and the last one to go destroys it, on whatever threads they
// live. Questions by key are answered from the registry's node if there is one; many Exif and IPTC
// answers otherwise come from Exiv2, and a key that neither can name gets a fixed text. The
// constants are keys that take these different routes, with the family in the top byte, then the
// group, then the tag.
constexpr TagKey kDateTime = 0x02010132;
constexpr TagKey kOrientation = 0x02010112;
constexpr TagKey kBitsPerSample = 0x02010102;
constexpr TagKey kFilePath = 0x01010001;
constexpr TagKey kUnlistedFile = 0x01010063;
constexpr TagKey kUnlistedXmp = 0x0401FFFF;
constexpr TagKey kImage2DateTime = 0x02060132; // the group is listed, its tags are not
constexpr TagKey kImage2Orientation = 0x02060112;
constexpr TagKey kImage3Group = 0x0233; // a group Exiv2 decodes and the registry lacks
constexpr TagKey kImage3DateTime = 0x02330132;
constexpr TagKey kUnknownExif = 0x02019999;      // neither the registry nor Exiv2 names it
constexpr TagKey kNamelessGroupTag = 0x02C80132; // group 200 has no Exiv2 name
// Family 3, group 2, data set 999. The number 0x3E7 comes back as the fallback name "0x03e7".
constexpr TagKey kUnknownDataSet = 0x030203E7;

CKivPtr<CKivVar> Short(uint16_t value)
{
    return new CKivVarShort(1, value);
}

// The two handles overlap and are dropped in the order they were made, so the registry has to
// outlive the handle that built it.
TEST(TagsRegistry, HandlesShareOneRegistryThatTheLastOneDestroys)
{
    // A handle left over from another test would make the later checks meaningless, so the test
    // stops here.
    ASSERT_EQ(GetTagsRegistry(), nullptr);
    EXPECT_EQ(CTagsRegistry::GetInstance(), nullptr);

    auto first = std::make_unique<CTagsRegistry>();
    CTagsRegistryServer* built = GetTagsRegistry();
    ASSERT_NE(built, nullptr);
    EXPECT_NE(CTagsRegistry::GetInstance(), nullptr);
    // Building has to leave the root current; otherwise relative paths would start somewhere
    // inside the dictionary.
    EXPECT_EQ(built->GetCurrentContainer(), built->GetRoot());

    auto second = std::make_unique<CTagsRegistry>();
    EXPECT_EQ(GetTagsRegistry(), built);
    first.reset();
    EXPECT_EQ(GetTagsRegistry(), built);
    CStringA title;
    CTagsRegistry::GetInstance()->GetTagTitle(title, kDateTime);
    EXPECT_EQ(title, "DateTime");

    second.reset();
    EXPECT_EQ(GetTagsRegistry(), nullptr);
    EXPECT_EQ(CTagsRegistry::GetInstance(), nullptr);

    // With no users left, a new handle has to build a registry again and not meet the pointer of
    // the destroyed one.
    CTagsRegistry again; // built anew
    EXPECT_NE(GetTagsRegistry(), nullptr);
    EXPECT_NE(again.FindNodeByKey(kDateTime), nullptr);
}

TEST(TagsRegistry, HandlesMadeAndDroppedOnManyThreads)
{
    constexpr int kThreads = 8;
    // 8 threads with 6 rounds each make 48 handles in each pass.
    constexpr int kRounds = 6;
    std::atomic<int> failures{0};
    // The threads only add to an atomic counter; the main thread turns it into a test result after
    // joining them.
    auto work = [&failures] {
        for (int round = 0; round < kRounds; ++round) {
            CTagsRegistry registry;
            CStringA title;
            registry.GetTagTitle(title, kDateTime);
            // While this round's handle lives the registry must exist and answer, whatever the
            // other threads build or drop meanwhile.
            if (GetTagsRegistry() == nullptr || title != "DateTime" || !registry.IsKnownTag(kOrientation) ||
                CTagsRegistry::GetInstance() == nullptr)
                failures.fetch_add(1);
        }
    };
    // Without a handle of its own the registry is built and destroyed again and again; with one,
    // the threads only count users.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "registry held" : "registry not held");
        std::unique_ptr<CTagsRegistry> holder;
        if (held)
            holder = std::make_unique<CTagsRegistry>();
        // Null in the first pass and the held engine in the second. The same pointer must be there
        // after the joins: either the last handle destroyed the registry, or the held one was
        // never replaced.
        CTagsRegistryServer* before = GetTagsRegistry();
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();
        // The counter is not reset between the passes, so a failure in the first is reported in
        // the second too.
        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(GetTagsRegistry(), before);
    }
    EXPECT_EQ(GetTagsRegistry(), nullptr);
}

class RegistryServices : public ::testing::Test
{
protected:
    // Lives as long as the fixture, so the registry exists for the whole of each test and is
    // dropped after it if no other handle is alive.
    CTagsRegistry m_registry;
};

// The size of the key tells its level: 0x2 is a family, 0x0203 a family with a group, and a larger
// key goes down to a tag. Only the registry's own nodes count, so a tag known to Exiv2 alone gives
// null.
TEST_F(RegistryServices, FindNodeByKeyTakesEachFormOfKey)
{
    struct Case
    {
        TagKey key;
        const char* name; // null: no node
    };
    const Case cases[] = {
        {kDateTime, "DateTime"}, {0x0203, "Gps"}, {0x2, "Exif"},  {0x0302, "Application"},
        {kFilePath, "FilePath"}, {0, nullptr},    {0x7, nullptr}, {kImage2DateTime, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key);
        const CTagsRegNode* node = m_registry.FindNodeByKey(c.key);
        ASSERT_EQ(node != nullptr, c.name != nullptr);
        if (node != nullptr) {
            EXPECT_STREQ(node->GetName(), c.name);
        }
    }
}

TEST_F(RegistryServices, TitlesAndNamesFallBackToExiv2AndUnknownTag)
{
    struct Case
    {
        TagKey key;
        // Title and name differ in just two rows, the unknown data set and the unlisted XMP tag,
        // where each has a fallback of its own.
        const char* title;
        const char* name;
    };
    // The texts show which source answered: tag 0x132 is "DateTime" in group 1, where the registry
    // lists it, and "Date and Time" in group 6, where Exiv2 supplies the title.
    const Case cases[] = {
        {kDateTime, "DateTime", "DateTime"},
        {0x2, "Exif", "Exif"},
        {0x0203, "Gps", "Gps"},
        {0x0101, "Main", "Main"},
        {0x0401, "Dublin Core Schema", "Dublin Core Schema"},
        {kImage2DateTime, "Date and Time", "Date and Time"},
        {kImage3Group, "Image3", "Image3"},
        {kImage3DateTime, "Date and Time", "Date and Time"},
        {kUnknownExif, "Unknown tag [02019999]", "Unknown tag [02019999]"},
        {kNamelessGroupTag, "Unknown tag [02c80132]", "Unknown tag [02c80132]"},
        {kUnknownDataSet, "Unknown dataset", "0x03e7"},
        {kUnlistedXmp, "XMP_UNKOWN_TAG", "Unknown tag [0401ffff]"},
        {kUnlistedFile, "Unknown tag [01010063]", "Unknown tag [01010063]"},
        {0x05010001, "Unknown tag [05010001]", "Unknown tag [05010001]"},
        {0, "Unknown tag [00000000]", "Unknown tag [00000000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key);
        // The old text shows whether the call replaces its output or only adds to it.
        CStringA title = "old";
        m_registry.GetTagTitle(title, c.key);
        EXPECT_STREQ(title.GetString(), c.title);
        CStringA name = "old";
        m_registry.GetTagName(name, c.key);
        EXPECT_STREQ(name.GetString(), c.name);
    }
}

// Known means more than listed. Exif tags and groups that only Exiv2 names count, and so do both
// unlisted XMP keys, while an unlisted File tag or an unknown data set does not.
TEST_F(RegistryServices, KnownTags)
{
    struct Case
    {
        TagKey key;
        bool known;
    };
    const Case cases[] = {
        {kDateTime, true},        {0x0203, true},         {kFilePath, true},       {0x0302, true},
        {kUnlistedXmp, true},     {0x04FF0001, true},     {kImage2DateTime, true}, {kImage3Group, true},
        {kImage3DateTime, true},  {kUnlistedFile, false}, {kUnknownExif, false},   {kNamelessGroupTag, false},
        {kUnknownDataSet, false}, {0x03090005, false},    {0x05010001, false},     {0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_registry.IsKnownTag(c.key), c.known) << std::hex << c.key;
}

TEST_F(RegistryServices, Descriptions)
{
    CStringA text = "old";
    m_registry.GetTagDescription(text, kDateTime);
    EXPECT_EQ(text, "Date and time the file was changed");
    m_registry.GetTagDescription(text, kImage2DateTime);
    EXPECT_EQ(text, "The date and time of image creation. In Exif standard, it is the date and time the file was "
                    "changed.");
    m_registry.GetTagDescription(text, kUnknownDataSet);
    EXPECT_EQ(text, "Unknown dataset"); // Exiv2's
    // No source has a description for these keys, so the old text must be cleared. kImage3Group
    // shows that having a name is not enough.
    for (TagKey key : {kUnknownExif, kUnlistedXmp, kUnlistedFile, kImage3Group}) {
        text = "old";
        m_registry.GetTagDescription(text, key);
        EXPECT_TRUE(text.IsEmpty()) << std::hex << key;
    }
}

TEST_F(RegistryServices, TypesAndFlagsOfTagKeysOnly)
{
    EXPECT_EQ(m_registry.GetTagFlags(kFilePath), TagFlagReadOnly);
    EXPECT_EQ(m_registry.GetTagType(kFilePath), KivTypeAscii);
    EXPECT_EQ(m_registry.GetTagType(kOrientation), KivTypeUShort);
    EXPECT_EQ(m_registry.GetTagFlags(0x03020019), TagFlagRepeatable); // Keywords
    // A group, a family and two unlisted tags give no flags and the invalid type. Exiv2 names the
    // last key, but it is not asked for flags or a type.
    for (TagKey key : {TagKey{0x0101}, TagKey{0x1}, kUnlistedFile, kImage2DateTime}) {
        EXPECT_EQ(m_registry.GetTagFlags(key), 0) << std::hex << key;
        EXPECT_EQ(m_registry.GetTagType(key), KivTypeInvalid) << std::hex << key;
    }
}

TEST_F(RegistryServices, FormatTagValueTexts)
{
    const CKivPtr<CKivVar> three = Short(3);
    // Twenty items are more than the short text shows, so the short and the full text differ and a
    // row can tell which of them was used.
    const CKivPtr<CKivVar> twenty = new CKivVarShort(20, 7);
    CStringA shortText;
    ASSERT_TRUE(twenty->ToShortText(shortText));
    CStringA fullText;
    ASSERT_TRUE(twenty->ToText(fullText, 0));
    CKivPtr<CKivVarSysDateTime> fileDate = new CKivVarSysDateTime(COleDateTime(2021, 3, 4, 5, 6, 7));

    struct Case
    {
        const char* name;
        TagKey key;
        CKivPtr<CKivVar> value;
        CStringA text;
    };
    // One value takes three routes here. 3 is "Rotate 180" from the enumeration of the listed tag,
    // "bottom, right" from Exiv2 for the same tag id in group 6, and plain "3" where neither knows
    // the tag. A listed tag whose list or formatter refuses the value gives "<undefined>", not the
    // number.
    const Case cases[] = {
        {"null value", kOrientation, nullptr, "<undefined>"},
        {"null value of an unlisted tag", kUnknownExif, nullptr, "<undefined>"},
        {"enumerated text", kOrientation, three, "Rotate 180"},
        {"number the enumeration does not list", kOrientation, Short(99), "<undefined>"},
        {"display formatter refusing the value", 0x0202829D, CKivPtr<CKivVar>(new CKivVarAscii("f/2", 0)),
         "<undefined>"},
        {"short display text", kBitsPerSample, twenty, shortText},
        {"text value", 0x02010110, CKivPtr<CKivVar>(new CKivVarAscii("Camera", 0)), "Camera"},
        {"unlisted Exif tag printed by Exiv2", kImage2Orientation, three, "bottom, right"},
        {"tag unknown to Exiv2 too", kUnknownExif, three, "3"},
        {"Exif group without name", 0x02C80112, three, "3"},
        {"unlisted Exif tag, all items", 0x02C80112, twenty, fullText},
        {"unlisted Exif tag of a type without Exiv2 type", 0x02069999, fileDate, "04.03.2021 05:06:07"},
        {"unlisted File tag", kUnlistedFile, three, "3"},
        {"group key", 0x0203, three, "3"},
        {"value without items", kUnknownExif, CKivPtr<CKivVar>(new CKivVarShort), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringA out = "old";
        m_registry.FormatTagValue(out, c.key, c.value);
        EXPECT_STREQ(out.GetString(), c.text.GetString());
    }
}

} // namespace
} // namespace KIVLib
