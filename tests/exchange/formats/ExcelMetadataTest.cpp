// The collection's Excel rows (WriteSqlInserts, WriteSqlInsertsSelected) written into a workbook
// through the Excel driver and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExcelTestSupport.h"
#include "exchange/ExcelExchange.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/KivVarTexts.h"
#include "platform/atl/CSimpleArray.h"
#include "support/TempDir.h"

namespace KIVLib {
namespace {

using ExcelTest::Row;

const char kMake[] = "/Exif/Image/Make";
const char kArtist[] = "/Exif/Image/Artist";
const char kCopyright[] = "/Exif/Image/Copyright";
const char kOrientation[] = "/Exif/Image/Orientation";
const char kExifIfd[] = "/Exif/Image/ExifIFD"; // internal
const char kFileName[] = "/File/Main/FileName";
const char kObjectName[] = "/Iptc/Application/ObjectName";
const char kCreatorContact[] = "/Xmp/Iptc/Creator's Contact Info";
const char kGpsLatitudeRef[] = "/Exif/Gps/LatitudeRef";
constexpr TagKey kUnlisted = 0x0201FFF0; // an Exif key the registry does not list

class ExcelMetadata : public ::testing::Test
{
protected:
    TagKey Key(const char* path) const
    {
        const TagKey key = GetTagsRegistry()->TagKeyFromPath(path);
        EXPECT_NE(key, 0u) << path;
        return key;
    }

    // The collection of most tests, in this order: Make, FileName, Artist (apostrophes),
    // ExifIFD (internal), ObjectName, Copyright (no value), the unlisted key, the XMP tag whose
    // path holds an apostrophe, Orientation 3, GPS latitude ref.
    void Fill(CKivMetadata& md) const
    {
        md.AddEntry(Key(kMake), new CKivVarAscii("Canon", 0));
        md.AddEntry(Key(kFileName), new CKivVarAscii("IMG_0001.JPG", 0));
        md.AddEntry(Key(kArtist), new CKivVarAscii("O'Neil's 'cam'", 0));
        md.AddEntry(Key(kExifIfd), new CKivVarLong(1, 1234));
        md.AddEntry(Key(kObjectName), new CKivVarAscii("Tom's ', '); x", 0));
        md.GetOrCreate(Key(kCopyright));
        md.AddEntry(kUnlisted, new CKivVarAscii("unlisted", 0));
        md.AddEntry(Key(kCreatorContact), new CKivVarXmpText("Mail 'me'", 0));
        md.AddEntry(Key(kOrientation), new CKivVarShort(1, 3));
        md.AddEntry(Key(kGpsLatitudeRef), new CKivVarAscii("N", 0));
    }

    // The tag's own text of the value at path in md.
    std::string Text(const CKivMetadata& md, const char* path) const
    {
        CStringA text;
        EXPECT_TRUE(md.GetValueText(Key(path), text)) << path;
        return text.GetString();
    }

    // Runs write on a new workbook holding the empty table and answers the rows it holds after.
    template <typename Write>
    std::vector<Row> RowsWrittenBy(Write write)
    {
        const std::string path = m_dir.Path("sheet" + std::to_string(++m_workbooks) + ".xls");
        {
            CExcelWorkbook workbook;
            EXPECT_TRUE(workbook.Open(path.c_str()));
            EXPECT_TRUE(workbook.Execute(kExcelCreateTable));
            EXPECT_EQ(write(workbook.GetDatabase()), 0);
        }
        return ExcelTest::ReadRows(path);
    }

    CTagsRegistry m_registry;
    KivTest::TempDir m_dir;
    int m_workbooks = 0;
};

// Entries without a value, unlisted and internal tags give no row; the others one row each, in
// the collection's order, with the tag's path and its text of the value.
TEST_F(ExcelMetadata, OneRowPerExportableEntryOfTheSelectorInCollectionOrder)
{
    CKivMetadata md;
    Fill(md);
    const Row make{kMake, "Canon"};
    const Row fileName{kFileName, "IMG_0001.JPG"};
    const Row artist{kArtist, "O'Neil's 'cam'"};
    const Row objectName{kObjectName, "Tom's ', '); x"};
    const Row creator{kCreatorContact, "Mail 'me'"};
    const Row orientation{kOrientation, Text(md, kOrientation)};
    const Row latitudeRef{kGpsLatitudeRef, Text(md, kGpsLatitudeRef)};
    struct Case
    {
        TagGroupSelector selector;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {0, {make, fileName, artist, objectName, creator, orientation, latitudeRef}},
        {TagFamilyFile, {fileName}},
        {TagFamilyExif, {make, artist, orientation, latitudeRef}},
        {TagFamilyIptc, {objectName}},
        {TagFamilyXmp, {creator}},
        {0x0203, {latitudeRef}}, // the GPS group
        {0x0201, {make, artist, orientation}},
        {0x09, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowsWrittenBy([&](IDbDatabase* db) { return md.WriteSqlInserts(db, c.selector); }), c.rows)
            << "selector " << c.selector;
    }
    EXPECT_EQ(md.GetCount(0), 10); // writing changes nothing
}

// An insert that the driver refuses (a text longer than a cell holds) leaves that row out and
// the walk goes on.
TEST_F(ExcelMetadata, RefusedRowIsLeftOutAndTheNextFollow)
{
    CKivMetadata md;
    md.AddEntry(Key(kMake), new CKivVarAscii("Canon", 0));
    md.AddEntry(Key(kArtist), new CKivVarAscii(std::string(40000, 'a').c_str(), 0));
    md.AddEntry(Key(kCopyright), new CKivVarAscii("(c) me", 0));
    EXPECT_EQ(RowsWrittenBy([&](IDbDatabase* db) { return md.WriteSqlInserts(db, TagFamilyExif); }),
              (std::vector<Row>{{kMake, "Canon"}, {kCopyright, "(c) me"}}));
}

// The chosen keys give rows in the list's order: a key of another family or an internal or
// unlisted tag gives none, a listed key without a value an empty cell. Every key the collection
// lacked is appended without a value, once.
TEST_F(ExcelMetadata, SelectedKeysGiveRowsInListOrder)
{
    CKivMetadata md;
    Fill(md);
    CSimpleArray<TagKey> keys;
    for (TagKey key : {Key(kOrientation), Key(kObjectName), Key(kMake), Key(kExifIfd), Key(kCopyright),
                       Key("/Exif/Image/Software"), kUnlisted, static_cast<TagKey>(0x0201FFF1)})
        keys.Add(key);
    const int before = md.GetCount(0);
    struct Case
    {
        TagGroupSelector selector;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {TagFamilyExif,
         {{kOrientation, Text(md, kOrientation)}, {kMake, "Canon"}, {kCopyright, ""}, {"/Exif/Image/Software", ""}}},
        {TagFamilyIptc, {{kObjectName, "Tom's ', '); x"}}},
        {TagFamilyFile, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowsWrittenBy([&](IDbDatabase* db) { return md.WriteSqlInsertsSelected(db, keys, c.selector); }),
                  c.rows)
            << "selector " << c.selector;
    }
    // Software and 0x0201FFF1 were missing; Copyright was there without a value.
    EXPECT_EQ(md.GetCount(0), before + 2);
    const POSITION software = md.Find(Key("/Exif/Image/Software"));
    ASSERT_NE(software, nullptr);
    EXPECT_FALSE(md.GetAt(software).HasValue());
    EXPECT_EQ(md.Find(Key("/Exif/Image/Software"), software), nullptr);
    EXPECT_NE(md.Find(0x0201FFF1), nullptr);
}

} // namespace
} // namespace KIVLib
