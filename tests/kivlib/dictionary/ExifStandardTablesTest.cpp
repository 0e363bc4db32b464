// The Exif standard groups' tables: their shape, sample rows, the Thumbnail copies, and a check of
// every id, name and type against the tag tables of Exiv2.
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/dictionary/ExifStandardTables.h"
#include "support/kivlib/TypeCodeOutput.h"

namespace KIVLib {
namespace {

// Joins the two table lists into one, those built before the maker note groups first, then those
// built after. Each call returns a new vector, but its elements are pointers to the tables
// themselves, so a pointer taken from it stays good after the vector is gone.
std::vector<const TagGroupTable*> StandardGroups()
{
    std::vector<const TagGroupTable*> groups(std::begin(kExifGroupsBeforeMakerNotes),
                                             std::end(kExifGroupsBeforeMakerNotes));
    groups.insert(groups.end(), std::begin(kExifGroupsAfterMakerNotes), std::end(kExifGroupsAfterMakerNotes));
    return groups;
}

// Compares by content and case, so "gps" does not find "Gps". An unknown name gives null, which
// the tests check with ASSERT_NE before they use the group.
const TagGroupTable* FindGroup(const std::string& name)
{
    for (const TagGroupTable* group : StandardGroups()) {
        if (name == group->name)
            return group;
    }
    return nullptr;
}

// Returns a pointer into the group's own row array, not a copy. The Thumbnail test relies on this
// when it subtracts the start of the array to get a row's position. A group with no rows gives
// null without touching its row pointer.
const TagRow* FindRow(const TagGroupTable& group, const std::string& name)
{
    for (size_t i = 0; i < group.rowCount; ++i) {
        if (name == group.rows[i].name)
            return &group.rows[i];
    }
    return nullptr;
}

// The type of the second argument picks the overload: a string literal or char pointer goes to the
// name lookup, the uint16_t id of a row comes here.
const TagRow* FindRow(const TagGroupTable& group, uint16_t id)
{
    for (size_t i = 0; i < group.rowCount; ++i) {
        if (group.rows[i].id == id)
            return &group.rows[i];
    }
    return nullptr;
}

// Gives null for a value that is not listed. The GPS reference lists are keyed by character code,
// so callers pass the letter itself: 'N' is looked up as 78.
const char* TextOf(const TagEnumList& list, int32_t value)
{
    for (size_t i = 0; i < list.count; ++i) {
        if (list.items[i].value == value)
            return list.items[i].text;
    }
    return nullptr;
}

TEST(ExifStandardTables, GroupsComeInBuildOrderAroundTheMakerNoteGroups)
{
    struct Expected
    {
        int id;
        const char* name;
    };
    // The ids do not rise along the order: Iop (4) stands before Gps (3), and MakerNote (11)
    // before Image2 (6). The comparison goes position by position, so swapping two groups fails
    // even though the set of groups is unchanged.
    const Expected before[] = {{1, "Image"}, {2, "Photo"}, {4, "Iop"}, {3, "Gps"}, {5, "Thumbnail"}};
    const Expected after[] = {{11, "MakerNote"}, {6, "Image2"},    {7, "SubImage1"},
                              {8, "SubImage2"},  {9, "SubImage3"}, {10, "SubImage4"}};
    // The lengths must match before the loops run, because the loops count over the expected
    // arrays and use the same index on the real ones. A shorter real array would be read past its
    // end.
    ASSERT_EQ(std::size(kExifGroupsBeforeMakerNotes), std::size(before));
    ASSERT_EQ(std::size(kExifGroupsAfterMakerNotes), std::size(after));
    for (size_t i = 0; i < std::size(before); ++i) {
        EXPECT_EQ(kExifGroupsBeforeMakerNotes[i]->id, before[i].id);
        EXPECT_STREQ(kExifGroupsBeforeMakerNotes[i]->name, before[i].name);
    }
    for (size_t i = 0; i < std::size(after); ++i) {
        EXPECT_EQ(kExifGroupsAfterMakerNotes[i]->id, after[i].id);
        EXPECT_STREQ(kExifGroupsAfterMakerNotes[i]->name, after[i].name);
    }
}

TEST(ExifStandardTables, GroupsHoldTheStatedNumbersOfTagsEnumeratedTagsTextsAndBindings)
{
    struct Counts
    {
        const char* group;
        size_t tags;
        size_t enumerated;
        // Sum of the list lengths over the enumerated rows. A list used by two rows of the group
        // counts twice.
        size_t texts;
        // Rows whose format is something other than TagFormat::None.
        size_t bindings;
    };
    // Adding or removing a tag, or a text in a value list, means changing the numbers here.
    // Thumbnail has 38 rows against Image's 108, yet the same 7 enumerated tags and 64 texts, so a
    // change to an Image value list shows up in both entries.
    const Counts cases[] = {
        {"Image", 108, 7, 64, 0},    {"Photo", 57, 17, 101, 10}, {"Iop", 5, 0, 0, 1},       {"Gps", 31, 12, 26, 3},
        {"Thumbnail", 38, 7, 64, 0}, {"MakerNote", 2, 0, 0, 0},  {"Image2", 0, 0, 0, 0},    {"SubImage1", 0, 0, 0, 0},
        {"SubImage2", 0, 0, 0, 0},   {"SubImage3", 0, 0, 0, 0},  {"SubImage4", 0, 0, 0, 0},
    };
    for (const Counts& c : cases) {
        SCOPED_TRACE(c.group);
        const TagGroupTable* group = FindGroup(c.group);
        // A missing group ends the whole test here, so the cases after it are not reached. The
        // count checks below are EXPECTs and let the loop go on.
        ASSERT_NE(group, nullptr);
        size_t enumerated = 0, texts = 0, bindings = 0;
        for (size_t i = 0; i < group->rowCount; ++i) {
            const TagRow& row = group->rows[i];
            if (row.values != nullptr) {
                ++enumerated;
                texts += row.values->count;
            }
            if (row.format != TagFormat::None)
                ++bindings;
        }
        EXPECT_EQ(group->rowCount, c.tags);
        EXPECT_EQ(enumerated, c.enumerated);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(bindings, c.bindings);
    }
}

// Lookups by id or name find one row, lookups by value one text, so nothing may repeat; an
// enumerated row has no formatter. Descriptions: every row but the Thumbnail copies has one.
TEST(ExifStandardTables, RowsAreUniqueWellFormedAndDescribedExceptThumbnails)
{
    for (const TagGroupTable* group : StandardGroups()) {
        SCOPED_TRACE(group->name);
        const bool isThumbnail = std::strcmp(group->name, "Thumbnail") == 0;
        // The sets are made anew for each group, because ids and names need to be unique only
        // within one. Id 0x0001 is LatitudeRef in Gps and Offset in MakerNote, and RowsPerStrip is
        // in both Image and Thumbnail.
        std::set<uint16_t> ids;
        std::set<std::string> names;
        for (size_t i = 0; i < group->rowCount; ++i) {
            const TagRow& row = group->rows[i];
            SCOPED_TRACE(row.name);
            // insert().second is false when the id is already in the set, so the failure falls on
            // the second of two rows that share it, and the trace names that row.
            EXPECT_TRUE(ids.insert(row.id).second);
            EXPECT_TRUE(names.insert(row.name).second);
            EXPECT_NE(row.name[0], '\0');
            // Masks out the two known flags. What is left must be 0, so a new flag has to be added
            // to this mask before a row can carry it.
            EXPECT_EQ(row.flags & ~(TagFlagReadOnly | TagFlagInternal), 0);
            if (isThumbnail) {
                EXPECT_EQ(row.description, nullptr);
            } else {
                // The null test comes first so that a missing description fails the check instead
                // of being dereferenced.
                EXPECT_TRUE(row.description != nullptr && row.description[0] != '\0');
            }
            // A plain tag has no list, and the checks below hold for enumerated rows only.
            if (row.values == nullptr)
                continue;
            EXPECT_EQ(row.format, TagFormat::None);
            // A row without texts has a null list, never an empty one. The counting test above
            // depends on this, as it takes any non-null list to be an enumerated tag.
            ASSERT_GT(row.values->count, 0u);
            std::set<int32_t> values;
            for (size_t k = 0; k < row.values->count; ++k) {
                EXPECT_TRUE(values.insert(row.values->items[k].value).second) << row.values->items[k].value;
                // Fatal, because the next line reads the first character of the text.
                ASSERT_NE(row.values->items[k].text, nullptr);
                EXPECT_NE(row.values->items[k].text[0], '\0');
            }
        }
    }
}

TEST(ExifStandardTables, SampleRowsCarryTheirTypeFlagsCountsAndFormatter)
{
    struct Sample
    {
        const char* group;
        const char* name;
        uint16_t id;
        KivTypeCode type;
        int flags;
        // Taken together with max, this is the row's count range as stored. Both are 0 in many
        // rows, and RowsPerStrip has min 1 with max 0, so max may be smaller than min and a 0
        // there cannot be read as an upper limit of none.
        int min;
        int max;
        TagFormat format;
        size_t texts; // 0: plain tag
    };
    // The fixed GPS counts follow from the stored form: LatitudeRef is one letter and a
    // terminating null, so 2; Latitude is degrees, minutes and seconds, so 3; DateStamp is ten
    // characters such as 2000:01:31 and the null, so 11.
    const Sample cases[] = {
        {"Image", "ProcessingSoftware", 0x000B, KivTypeAscii, 0, 0, 0, TagFormat::None, 0},
        {"Image", "Compression", 0x0103, KivTypeUShort, 0, 0, 0, TagFormat::None, 27},
        {"Image", "Description", 0x010E, KivTypeAscii, 0, 0, 0, TagFormat::None, 0},
        {"Image", "StripOffsets", 0x0111, KivTypeULong, TagFlagInternal, 0, 0, TagFormat::None, 0},
        {"Image", "SamplesPerPixel", 0x0115, KivTypeUShort, TagFlagReadOnly, 0, 0, TagFormat::None, 0},
        {"Image", "RowsPerStrip", 0x0116, KivTypeULong, 0, 1, 0, TagFormat::None, 0},
        {"Image", "IPTC-NAA", 0x83BB, KivTypeUndefined, 0, 0, 0, TagFormat::None, 0},
        {"Image", "PrintIM", 0xC4A5, KivTypeUndefined, TagFlagInternal, 0, 0, TagFormat::None, 0},
        {"Image", "BlackLevelDeltaH", 0xC61B, KivTypeSRational, 0, 0, 0, TagFormat::None, 0},
        {"Image", "BlackLevelDeltaV", 0xC61C, KivTypeSRational, 0, 0, 0, TagFormat::None, 0},
        {"Image", "CurrentPreProfileMatrix", 0xC692, KivTypeSRational, 0, 0, 0, TagFormat::None, 0},
        {"Photo", "ExposureTime", 0x829A, KivTypeURational, 0, 0, 0, TagFormat::ExposureTime, 0},
        {"Photo", "ExifVersion", 0x9000, KivTypeUndefined, 0, 0, 0, TagFormat::VersionBytes, 0},
        {"Photo", "ShutterSpeed", 0x9201, KivTypeSRational, 0, 0, 0, TagFormat::ShutterSpeedApex, 0},
        {"Photo", "MaxAperture", 0x9205, KivTypeURational, 0, 0, 0, TagFormat::ApertureApex, 0},
        {"Photo", "Flash", 0x9209, KivTypeUShort, 0, 0, 0, TagFormat::None, 22},
        {"Photo", "MakerNote", 0x927C, KivTypeUndefined, TagFlagInternal, 0, 0, TagFormat::None, 0},
        {"Photo", "IopIFD", 0xA005, KivTypeULong, TagFlagInternal, 0, 0, TagFormat::None, 0},
        {"Photo", "FileSource", 0xA300, KivTypeUndefined, 0, 0, 0, TagFormat::None, 1},
        {"Photo", "CustomRendered", 0xA401, KivTypeUShort, 0, 1, 1, TagFormat::None, 2},
        {"Photo", "ImageUniqueID", 0xA420, KivTypeAscii, 0, 0, 0, TagFormat::None, 0},
        {"Iop", "InteroperabilityVersion", 0x0002, KivTypeUndefined, 0, 0, 0, TagFormat::VersionBytes, 0},
        {"Gps", "VersionID", 0x0000, KivTypeByte, 0, 4, 4, TagFormat::GpsVersionId, 0},
        {"Gps", "LatitudeRef", 0x0001, KivTypeAscii, 0, 2, 2, TagFormat::None, 2},
        {"Gps", "Latitude", 0x0002, KivTypeURational, 0, 3, 3, TagFormat::None, 0},
        {"Gps", "Altitude", 0x0006, KivTypeURational, 0, 1, 1, TagFormat::GpsAltitude, 0},
        {"Gps", "TimeStamp", 0x0007, KivTypeURational, 0, 3, 3, TagFormat::GpsTimeStamp, 0},
        {"Gps", "DestDistanceRef", 0x0019, KivTypeAscii, 0, 0, 0, TagFormat::None, 3},
        {"Gps", "DateStamp", 0x001D, KivTypeAscii, 0, 11, 11, TagFormat::None, 0},
        {"Gps", "Differential", 0x001E, KivTypeUShort, 0, 1, 1, TagFormat::None, 0},
        {"Thumbnail", "RowsPerStrip", 0x0116, KivTypeULong, 0, 1, 0, TagFormat::None, 0},
        {"Thumbnail", "PrintIM", 0xC4A5, KivTypeUndefined, TagFlagInternal, 0, 0, TagFormat::None, 0},
        {"MakerNote", "Offset", 0x0001, KivTypeULong, TagFlagReadOnly, 0, 0, TagFormat::None, 0},
        {"MakerNote", "ByteOrder", 0x0002, KivTypeAscii, TagFlagReadOnly, 0, 0, TagFormat::None, 0},
    };
    for (const Sample& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.name);
        const TagGroupTable* group = FindGroup(c.group);
        ASSERT_NE(group, nullptr);
        const TagRow* row = FindRow(*group, c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->flags, c.flags);
        EXPECT_EQ(row->min, c.min);
        EXPECT_EQ(row->max, c.max);
        EXPECT_EQ(row->format, c.format);
        // A null list counts as 0 texts, which is how the samples mark a plain tag.
        EXPECT_EQ(row->values == nullptr ? 0 : row->values->count, c.texts);
    }
}

TEST(ExifStandardTables, EnumeratedTextsAreFoundByValueAndUnlistedValuesHaveNone)
{
    struct Case
    {
        const char* group;
        const char* tag;
        // Wide enough for the full unsigned 16-bit range, so 34713 and 65535 stay positive. The
        // character literals of the GPS cases convert to their codes.
        int32_t value;
        const char* text; // null: the value is not listed
    };
    // Values are matched whole and exactly. Flash 95 has a text of its own while 80 has none, with
    // no attempt to build one from single bits. 'N' is found and 'n' is not, so letter case
    // counts.
    const Case cases[] = {
        {"Image", "Compression", 1, "Uncompressed"},
        {"Image", "Compression", 34713, "Nikon NEF Compressed"},
        {"Image", "PhotometricInterpretation", 32803, "Color Filter Array"},
        {"Image", "Orientation", 8, "Rotate 270 CW"},
        {"Image", "Orientation", 0, nullptr},
        {"Image", "ResolutionUnit", 5, "um"},
        {"Image", "YCbCrSubSampling", 1026, "YCbCr4:1:0"},
        {"Photo", "ExposureProgram", 5, "Creative (Slow speed)"},
        {"Photo", "MeteringMode", 2, "CenterWeightedAverage"},
        {"Photo", "LightSource", 12, "Daylight fluorescent (D 5700 - 7100K)"},
        {"Photo", "LightSource", 255, "other light source"},
        {"Photo", "Flash", 95, "Auto, Fired, Red-eye reduction, Return detected"},
        {"Photo", "Flash", 80, nullptr},
        {"Photo", "ColorSpace", 65535, "Uncalibrated"},
        {"Photo", "FileSource", 3, "DSC"},
        {"Photo", "SceneType", 1, "Directly photographed"},
        {"Photo", "SceneCaptureType", 3, "Night scene"},
        {"Gps", "LatitudeRef", 'N', "North latitude"},
        {"Gps", "LatitudeRef", 'n', nullptr},
        {"Gps", "Status", 'V', "Measurement Interoperability"},
        {"Gps", "MeasureMode", '3', "3-dimensional measurement"},
        {"Gps", "SpeedRef", 'K', "Kilometers per hour"},
        {"Gps", "DestDistanceRef", 'K', "Kilometers"},
        {"Thumbnail", "Compression", 6, "JPEG (old-style)"},
        {"Thumbnail", "YCbCrPositioning", 2, "co-sited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.tag + " " + std::to_string(c.value));
        const TagGroupTable* group = FindGroup(c.group);
        ASSERT_NE(group, nullptr);
        const TagRow* row = FindRow(*group, c.tag);
        ASSERT_NE(row, nullptr);
        // Fatal, because the list is dereferenced on the next line. It fails when a tag named in
        // the cases has become a plain one.
        ASSERT_NE(row->values, nullptr);
        const char* text = TextOf(*row->values, c.value);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr);
        } else {
            // EXPECT_STREQ accepts a null pointer, so a value that was not found is reported as a
            // mismatch and does not crash.
            EXPECT_STREQ(text, c.text);
        }
    }
}

// Walks the Thumbnail rows and finds the Image row for each by id. Descriptions are left out of
// the comparison, since the Thumbnail copies have none.
TEST(ExifStandardTables, ThumbnailRowsCopyTheImageRowsOfTheSameIdInImageOrder)
{
    size_t lastIndex = 0;
    int internal = 0;
    for (size_t i = 0; i < kExifThumbnailGroup.rowCount; ++i) {
        const TagRow& copy = kExifThumbnailGroup.rows[i];
        SCOPED_TRACE(copy.name);
        const TagRow* image = FindRow(kExifImageGroup, copy.id);
        ASSERT_NE(image, nullptr);
        // Position of the source row in the Image table. The subtraction is valid because FindRow
        // returned a pointer into this same array.
        const size_t index = static_cast<size_t>(image - kExifImageGroup.rows);
        // The first copy has no predecessor. Without this test a copy of Image row 0 would fail,
        // as 0 is not greater than the starting value 0. After that the positions must rise
        // strictly: 2, 5, 9 passes, while 2, 9, 5 fails at the 5.
        if (i > 0) {
            EXPECT_GT(index, lastIndex);
        }
        lastIndex = index;
        EXPECT_STREQ(copy.name, image->name);
        EXPECT_EQ(copy.type, image->type);
        EXPECT_EQ(copy.flags, image->flags);
        EXPECT_EQ(copy.min, image->min);
        EXPECT_EQ(copy.max, image->max);
        // Compares addresses, not contents, so a separate list with equal texts fails. For a plain
        // tag both pointers are null.
        EXPECT_EQ(copy.values, image->values); // the very same list
        EXPECT_EQ(copy.format, TagFormat::None);
        if (copy.flags & TagFlagInternal)
            ++internal;
    }
    EXPECT_EQ(internal, 8);
    // Thumbnail holds a selection of the Image rows, which the loop above cannot show because it
    // starts from the copies. These two lines pin one tag that is left out and one that is taken.
    EXPECT_EQ(FindRow(kExifThumbnailGroup, "HostComputer"), nullptr);
    EXPECT_NE(FindRow(kExifThumbnailGroup, "Artist"), nullptr);
}

// ---- Against Exiv2's own tag tables ----

const char* Exiv2GroupName(const TagGroupTable& group)
{
    struct Pair
    {
        const char* ours;
        const char* exiv2;
    };
    // Only Gps has another name in Exiv2. Image2 and SubImage1 to SubImage4 have no pair and give
    // null. ForEachRowKey skips them while they are empty, so once one of them gets rows it needs
    // a pair here.
    static const Pair pairs[] = {{"Image", "Image"}, {"Photo", "Photo"},         {"Iop", "Iop"},
                                 {"Gps", "GPSInfo"}, {"Thumbnail", "Thumbnail"}, {"MakerNote", "MakerNote"}};
    for (const Pair& p : pairs) {
        if (std::strcmp(group.name, p.ours) == 0)
            return p.exiv2;
    }
    return nullptr;
}

// Our names that differ from Exiv2's. The GPS tags all drop Exiv2's leading "GPS" instead.
struct Rename
{
    // Our group name as SourceGroupName returns it. That function turns "Thumbnail" into "Image",
    // so an entry written for "Thumbnail" would never match.
    const char* group;
    const char* ours;
    const char* exiv2;
};
const Rename kRenames[] = {
    {"Image", "Description", "ImageDescription"},
    {"Image", "SubIFD", "SubIFDs"},
    {"Image", "IPTC-NAA", "IPTCNAA"},
    {"Image", "PhotoshopSettings", "ImageResources"},
    {"Image", "ExifIFD", "ExifTag"},
    {"Image", "ICC_Profile", "InterColorProfile"},
    {"Image", "GpsIFD", "GPSTag"},
    {"Image", "PrintIM", "PrintImageMatching"},
    {"Image", "WindowTitle", "XPTitle"},
    {"Image", "WindowsComment", "XPComment"},
    {"Image", "WindowsAuthor", "XPAuthor"},
    {"Image", "WindowsKeywords", "XPKeywords"},
    {"Image", "WindowsSubject", "XPSubject"},
    {"Photo", "ShutterSpeed", "ShutterSpeedValue"},
    {"Photo", "Aperture", "ApertureValue"},
    {"Photo", "Brightness", "BrightnessValue"},
    {"Photo", "ExposureBias", "ExposureBiasValue"},
    {"Photo", "MaxAperture", "MaxApertureValue"},
    {"Photo", "IopIFD", "InteroperabilityTag"},
};

// The Thumbnail rows copy Image rows, so they take the Image renames and type differences.
const char* SourceGroupName(const TagGroupTable& group)
{
    return std::strcmp(group.name, "Thumbnail") == 0 ? "Image" : group.name;
}

// Gives the name Exiv2 should report for one of our rows. Gps VersionID becomes GPSVersionID,
// Image Description becomes ImageDescription, and a row without an entry, such as Image
// Compression, keeps its name.
std::string Exiv2NameFor(const TagGroupTable& group, const TagRow& row)
{
    const char* source = SourceGroupName(group);
    // Returns before the rename table is read, so an entry for "Gps" there would have no effect.
    if (std::strcmp(source, "Gps") == 0)
        return std::string("GPS") + row.name;
    for (const Rename& r : kRenames) {
        if (std::strcmp(r.group, source) == 0 && std::strcmp(r.ours, row.name) == 0)
            return r.exiv2;
    }
    return row.name;
}

// Rows whose type is not the one Exiv2 lists, and why.
struct TypeDifference
{
    const char* group;
    const char* name;
    KivTypeCode ours;
    Exiv2::TypeId exiv2;
};
// Both types are pinned, so an entry fails when either side changes, and an entry that no row
// matches fails too. One Image entry also covers the Thumbnail copy of that row.
const TypeDifference kTypeDifferences[] = {
    // The subfile kind is held in 16 bits: every flag bit it defines sits in the low half.
    {"Image", "NewSubfileType", KivTypeUShort, Exiv2::unsignedLong},
    // SHORT or LONG in files; the dictionary keeps the SHORT form.
    {"Image", "TileWidth", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "TileLength", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "TileByteCounts", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "WhiteLevel", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "DefaultCropOrigin", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "DefaultCropSize", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "ActiveArea", KivTypeUShort, Exiv2::unsignedLong},
    {"Image", "MaskedAreas", KivTypeUShort, Exiv2::unsignedLong},
    // Embedded blocks of another format are held as opaque bytes, whatever type writers give them.
    {"Image", "IPTC-NAA", KivTypeUndefined, Exiv2::unsignedLong},
    {"Image", "PhotoshopSettings", KivTypeUndefined, Exiv2::unsignedByte},
    // Exiv2's own comment type for UNDEFINED text with a character-set prefix; files store UNDEFINED.
    {"Photo", "UserComment", KivTypeUndefined, Exiv2::comment},
    {"Gps", "ProcessingMethod", KivTypeUndefined, Exiv2::comment},
    {"Gps", "AreaInformation", KivTypeUndefined, Exiv2::comment},
};

// Returns the address of the table entry, which the type test uses to tell which entries were met.
// An Image row and its Thumbnail copy lead to the same address. Null means the row should have
// Exiv2's type.
const TypeDifference* FindTypeDifference(const TagGroupTable& group, const TagRow& row)
{
    for (const TypeDifference& d : kTypeDifferences) {
        if (std::strcmp(d.group, SourceGroupName(group)) == 0 && std::strcmp(d.name, row.name) == 0)
            return &d;
    }
    return nullptr;
}

// Shared base of the tests that compare with Exiv2. ForEachRowKey does the walking and builds the
// Exiv2 key, and each test passes in only the check for one row.
class ExifStandardTablesExiv2 : public ::testing::Test
{
protected:
    // GoogleTest calls this once, before the first test of the fixture. The log level is global to
    // Exiv2 and is not put back afterwards.
    static void SetUpTestSuite() { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }

    // Calls check(group, row, key) for every row of the groups with rows. Every row is a tag that
    // Exiv2 knows: its name for an unknown tag is the id in hex, which no rename leads to.
    template <typename Check>
    static void ForEachRowKey(Check check)
    {
        for (const TagGroupTable* group : StandardGroups()) {
            // Must come before the name lookup, since the empty groups have no Exiv2 name and
            // would trip the ASSERT below.
            if (group->rowCount == 0)
                continue;
            const char* exiv2Group = Exiv2GroupName(*group);
            // A fatal failure returns from this function only: the remaining groups are not
            // visited, but the calling test carries on after its call.
            ASSERT_NE(exiv2Group, nullptr) << group->name;
            for (size_t i = 0; i < group->rowCount; ++i) {
                const TagRow& row = group->rows[i];
                SCOPED_TRACE(std::string(group->name) + "/" + row.name);
                // The try block sits inside the row loop, so a row whose key cannot be built is
                // recorded as a failure and the walk goes on with the next. An exception thrown by
                // the check itself also ends up in this handler.
                try {
                    // Built from id and group alone, so the name and type read from the key come
                    // from Exiv2's tables and not from ours.
                    const Exiv2::ExifKey key(row.id, exiv2Group);
                    check(*group, row, key);
                }
                catch (const std::exception& e) {
                    ADD_FAILURE() << "Exiv2 refused the key: " << e.what();
                }
            }
        }
    }
};

TEST_F(ExifStandardTablesExiv2, EveryRowIsATagExiv2KnowsUnderOurNameAfterTheRenames)
{
    ForEachRowKey([](const TagGroupTable& group, const TagRow& row, const Exiv2::ExifKey& key) {
        EXPECT_EQ(key.tagName(), Exiv2NameFor(group, row));
        EXPECT_EQ(key.tag(), row.id);
    });
}

// Looks from the renames to the rows, the opposite way to the test above. That one asks only about
// rows that exist, so it would not notice an entry left behind by a renamed or removed row.
TEST_F(ExifStandardTablesExiv2, EveryRenameNamesARowThatExists)
{
    for (const Rename& r : kRenames) {
        const TagGroupTable* group = FindGroup(r.group);
        ASSERT_NE(group, nullptr);
        EXPECT_NE(FindRow(*group, r.ours), nullptr) << r.group << "/" << r.ours;
    }
}

TEST_F(ExifStandardTablesExiv2, EveryRowHasExiv2sTypeButTheListedDifferences)
{
    std::set<const TypeDifference*> seen;
    // The set is captured by reference because ForEachRowKey takes the callable by value. A
    // captured copy would leave the outer set empty for the final check.
    ForEachRowKey([&seen](const TagGroupTable& group, const TagRow& row, const Exiv2::ExifKey& key) {
        const Exiv2::TypeId exiv2Type = key.defaultTypeId();
        const TypeDifference* difference = FindTypeDifference(group, row);
        if (difference == nullptr) {
            // Compares the plain numbers of two unrelated enums, so it holds only while
            // KivTypeCode numbers its types as Exiv2::TypeId does.
            EXPECT_EQ(static_cast<int>(exiv2Type), static_cast<int>(row.type));
            // Leaves the lambda for this row only, and the walk continues.
            return;
        }
        seen.insert(difference);
        EXPECT_EQ(row.type, difference->ours);
        EXPECT_EQ(static_cast<int>(exiv2Type), static_cast<int>(difference->exiv2));
    });
    // Each listed difference must have been met by at least one row. The set holds addresses, so
    // an entry met through both Image and Thumbnail counts once. A repeated entry fails as well,
    // because the lookup stops at the first match and never reaches the second.
    EXPECT_EQ(seen.size(), std::size(kTypeDifferences));
}

} // namespace
} // namespace KIVLib
