// The display texts and the parsing of the enumerated rows of the camera makers' maker-note
// groups: Exiv2's printed text for the datum, the six rows' own texts for the values they list,
// the fall-backs when Exiv2 gives nothing, and text read back into a row.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "kivlib/registry/TagsRegNodeEnum.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "support/kivlib/TypeCodeOutput.h"
#include "kivlib/values/KivVarDates.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarRationals.h"

namespace KIVLib {
namespace {

CKivPtr<CKivVar> Shorts(std::initializer_list<uint16_t> items)
{
    CKivPtr<CKivVarShort> value = new CKivVarShort(static_cast<int>(items.size()), 0);
    int i = 0;
    for (uint16_t item : items)
        value->SetAt(item, i++);
    return value;
}

CKivPtr<CKivVar> Long(uint32_t item)
{
    return new CKivVarLong(1, item);
}

CKivPtr<CKivVar> Undefined(std::vector<uint8_t> bytes)
{
    CKivPtr<CKivVarUndefined> value = new CKivVarUndefined;
    value->SetData(bytes.data(), static_cast<int>(bytes.size()));
    return value;
}

CKivPtr<CKivVar> Bytes(std::vector<uint8_t> bytes)
{
    return new CKivVarByte(bytes.data(), static_cast<int>(bytes.size()));
}

class MakerNoteDisplay : public ::testing::Test
{
protected:
    TagKey Key(const char* path) const
    {
        const TagKey key = GetTagsRegistry()->TagKeyFromPath(path);
        EXPECT_NE(key, 0u) << path;
        return key;
    }

    CTagsRegNodeTag* Row(const char* path) const
    {
        CTagsRegNodeTag* row = GetTagsRegistry()->FindTag(path);
        EXPECT_NE(row, nullptr) << path;
        return row;
    }

    CTagsRegistry m_registry;
};

// The texts that exiv2 prints for the same values in real files, where it needs no other datum
// of the file to tell them.
TEST_F(MakerNoteDisplay, EnumeratedRowsShowExiv2sTextUnlessTheirOwnListHoldsTheValue)
{
    struct Case
    {
        const char* name;
        const char* path;
        CKivPtr<CKivVar> value;
        const char* text;
    };
    const Case cases[] = {
        // Rows whose texts are all Exiv2's.
        {"a listed value", "/Exif/CanonCS/Macro", Shorts({2}), "Off"},
        {"a value Exiv2 does not list", "/Exif/CanonCS/Macro", Shorts({0}), "(0)"},
        {"another maker", "/Exif/PentaxMN/Quality", Shorts({0}), "Good"},
        {"a number above 2^31", "/Exif/CanonMN/ModelID", Long(2147484418u), "EOS 6D"},
        {"an id above 0x8000", "/Exif/PanasonicMN/SceneMode", Shorts({29}), "Underwater"},
        {"a value Exiv2 prints as nothing", "/Exif/CanonCS/FlashDetails", Shorts({0}), ""},
        {"a byte row", "/Exif/Nikon3MN/FlashMode", Bytes({9}), "Fire, TTL mode"},
        {"bytes Exiv2 reads as a fraction", "/Exif/Nikon3MN/FlashComp", Undefined({246, 1, 6, 0}), "-1.7 EV"},
        {"bytes Exiv2 reads as one number", "/Exif/PentaxMN/DriveMode", Undefined({0, 2, 0, 0}), "Self-timer (2 sec)"},
        {"one number Exiv2 does not list", "/Exif/PentaxMN/DynamicRangeExpansion", Undefined({0, 2, 0, 0}),
         "Unknown (0x00020000)"},
        {"a lens Exiv2 tells by the focal length", "/Exif/CanonCS/LensType", Shorts({6}), "6"},
        {"a lens Exiv2 knows by its number", "/Exif/CanonCS/LensType", Shorts({1}), "Canon EF 50mm f/1.8"},
        {"a rational value", "/Exif/CanonCS/Macro", CKivPtr<CKivVar>(new CKivVarRational(1, {1, 2})), "(1/2)"},
        // The six rows with lists of their own: their text for the values they list (Exiv2 prints
        // "37", "Pre-flash TTl", "PC Control", "Full" and a longer lens list), Exiv2's otherwise.
        {"own lens text", "/Exif/CanonCS/LensType", Shorts({37}), "Canon EF 35-80mm f/4-5.6L"},
        {"own lens id text", "/Exif/MinoltaMN/LensID", Long(128), "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3"},
        {"unlisted lens id", "/Exif/MinoltaMN/LensID", Long(40),
         "Minolta/Sony AF DT 18-70mm F3.5-5.6 (D) | Sony AF DT 18-200mm F3.5-6.3"},
        {"own flash metering text", "/Exif/MinoltaNewCS/FlashMetering", Long(1), "Pre-flash TTL"},
        {"unlisted flash metering", "/Exif/MinoltaNewCS/FlashMetering", Long(0), "ADI (Advanced Distance Integration)"},
        {"own shooting mode text", "/Exif/Nikon3MN/ShootingMode", Shorts({4}), "PC contro"},
        {"own shooting mode text of one byte", "/Exif/Nikon3MN/ShootingMode", Undefined({4}), "PC contro"},
        {"unlisted shooting mode", "/Exif/Nikon3MN/ShootingMode", Shorts({1}), "Continuous"},
        {"own size text", "/Exif/PentaxMN/Size", Shorts({1}), "FulL"},
        {"own size text of the first item", "/Exif/PentaxMN/Size", Shorts({1, 0}), "FulL"},
        {"unlisted size", "/Exif/PentaxMN/Size", Shorts({0}), "640x480"},
        // ImageProcessing's four bytes are one big-endian number, as Exiv2 reads them.
        {"processing 0", "/Exif/PentaxMN/ImageProcessing", Undefined({0, 0, 0, 0}), "Unprocessed"},
        {"processing 4", "/Exif/PentaxMN/ImageProcessing", Undefined({0, 0, 0, 4}), "Digital Filter"},
        {"processing 33554432", "/Exif/PentaxMN/ImageProcessing", Undefined({2, 0, 0, 0}), "Cropped"},
        {"processing 67108864", "/Exif/PentaxMN/ImageProcessing", Undefined({4, 0, 0, 0}), "Color Filter"},
        {"processing unlisted", "/Exif/PentaxMN/ImageProcessing", Undefined({1, 0, 0, 0}), "Resized"},
        {"processing of five bytes", "/Exif/PentaxMN/ImageProcessing", Undefined({0, 0, 0, 0, 4}), "0 0 0 0 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringA out = "old";
        m_registry.FormatTagValue(out, Key(c.path), c.value);
        EXPECT_STREQ(out.GetString(), c.text);
    }
}

TEST_F(MakerNoteDisplay, ValuesExiv2CannotPrintFallBackToTheRowsOwnText)
{
    const CKivPtr<CKivVarSysDateTime> date = new CKivVarSysDateTime(COleDateTime(2021, 3, 4, 5, 6, 7));
    CStringA dateText;
    ASSERT_TRUE(date->ToShortText(dateText));
    struct Case
    {
        const char* name;
        CKivPtr<CKivVar> value;
        CStringA text;
    };
    const Case cases[] = {
        {"null value", nullptr, "<undefined>"},
        {"value without items", CKivPtr<CKivVar>(new CKivVarShort), "<undefined>"},
        {"value without an Exiv2 type", date, dateText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringA out = "old";
        m_registry.FormatTagValue(out, Key("/Exif/CanonCS/Macro"), c.value);
        EXPECT_STREQ(out.GetString(), c.text.GetString());
    }
}

// Only the enumerated maker-note rows take Exiv2's text: a plain row shows the value's own text
// (Exiv2 prints "F5.7" for this one), an enumerated row of a standard group its own list only.
TEST_F(MakerNoteDisplay, PlainRowsAndStandardEnumerationsKeepTheirOwnTexts)
{
    CStringA out;
    m_registry.FormatTagValue(out, Key("/Exif/CanonSI/TargetAperture"), Shorts({160}));
    EXPECT_STREQ(out.GetString(), "160");
    m_registry.FormatTagValue(out, Key("/Exif/Image/Orientation"), Shorts({99}));
    EXPECT_STREQ(out.GetString(), "<undefined>");
}

// The engine's own answer for a row is unchanged: a value its list does not hold has no text.
TEST_F(MakerNoteDisplay, TheRowNodeItselfAnswersOnlyItsOwnList)
{
    auto* row = static_cast<CTagsRegNodeEnum*>(Row("/Exif/CanonCS/LensType"));
    ASSERT_TRUE(row->IsExactClass(KIV_RUNTIME_CLASS(CTagsRegNodeEnum)));
    CStringA out = "old";
    EXPECT_EQ(row->ValueToDisplayText(Shorts({1}), out), 0);
    EXPECT_STREQ(out.GetString(), "old");
    EXPECT_NE(row->ValueToDisplayText(Shorts({37}), out), 0);
    EXPECT_STREQ(out.GetString(), "Canon EF 35-80mm f/4-5.6L");
}

// What the exports write for a row (its full text) reads back to the same value, whatever the
// row's type.
TEST_F(MakerNoteDisplay, TheRawTextOfAValueReadsBackIntoTheRow)
{
    struct Case
    {
        const char* path;
        CKivPtr<CKivVar> value;
    };
    const Case cases[] = {
        {"/Exif/CanonCS/Macro", Shorts({2})},
        {"/Exif/CanonCS/LensType", Shorts({65535})},
        {"/Exif/CanonMN/ModelID", Long(2147484418u)},
        {"/Exif/MinoltaMN/LensID", Long(4294967295u)},
        {"/Exif/Nikon3MN/FlashMode", Bytes({9})},
        {"/Exif/Nikon3MN/FlashComp", Undefined({246, 1, 6, 0})},
        {"/Exif/PentaxMN/ImageProcessing", Undefined({2, 0, 0, 0})},
        {"/Exif/PentaxMN/PictureMode", Undefined({8, 0, 1})},
        {"/Exif/Photo/FileSource", Undefined({3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* row = Row(c.path);
        ASSERT_NE(row, nullptr);
        CStringA raw;
        ASSERT_NE(row->ValueToText(c.value, raw), 0);
        CKivPtr<CKivVar> parsed;
        ASSERT_NE(row->ParseText(parsed, raw), 0) << raw.GetString();
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->GetType(), row->GetType());
        EXPECT_EQ(parsed->GetCount(), c.value->GetCount());
        CStringA again;
        ASSERT_NE(row->ValueToText(parsed, again), 0);
        EXPECT_STREQ(again.GetString(), raw.GetString());
    }
}

// Display texts are not read back (neither Exiv2's nor a row's own), nor numbers the row's type
// cannot hold.
TEST_F(MakerNoteDisplay, TextARowCannotReadIsRefused)
{
    struct Case
    {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"/Exif/CanonCS/Macro", "Off"},
        {"/Exif/CanonCS/LensType", "Canon EF 35-80mm f/4-5.6L"},
        {"/Exif/PentaxMN/Size", "FulL"},
        {"/Exif/CanonCS/Macro", ""},
        {"/Exif/CanonCS/Macro", "65536"},
        {"/Exif/CanonCS/Macro", "-1"},
        {"/Exif/CanonCS/Macro", "1/2"},
        {"/Exif/MinoltaMN/LensID", "4294967296"},
        {"/Exif/Nikon3MN/FlashMode", "100"},
        {"/Exif/PentaxMN/ImageProcessing", "Cropped"},
        {"/Exif/PentaxMN/ImageProcessing", "33554432"},
        {"/Exif/PentaxMN/ImageProcessing", ""},
        {"/Exif/Nikon3MN/ShootingMode", "PC contro"},
        {"/Exif/Photo/FileSource", "Digital still camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path << " '" << c.text << "'");
        CTagsRegNodeTag* row = Row(c.path);
        ASSERT_NE(row, nullptr);
        CKivPtr<CKivVar> parsed;
        EXPECT_EQ(row->ParseText(parsed, c.text), 0);
    }
}

} // namespace
} // namespace KIVLib
