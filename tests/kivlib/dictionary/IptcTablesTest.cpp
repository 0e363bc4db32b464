// The Iptc family's tables: their shape, sample rows, and a check of every row against the
// dataset tables of Exiv2.
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "kivlib/dictionary/IptcTables.h"
#include "support/kivlib/TypeCodeOutput.h"

namespace KIVLib {
namespace {

// Walks two constant group tables and compares them with literal expectations and with the lists
// compiled into Exiv2. The tests share no state and can run in any order; they reach rows by
// position, by a loop over kIptcGroups, or by exact name through FindRow, which yields null when
// nothing matches, so callers assert before using the result. The last test goes from our rows to
// Exiv2's datasets and then compares counts, which covers the opposite direction too. Deviations
// from Exiv2 are kept in small lists ahead of it, and a listed exception must still be a real one
// or the test fails.
const TagRow* FindRow(const TagGroupTable& group, const std::string& name)
{
    for (size_t i = 0; i < group.rowCount; ++i) {
        if (name == group.rows[i].name)
            return &group.rows[i];
    }
    return nullptr;
}

// Puts the row id in the low 16 bits and 0x300 combined with the group id in the high 16 bits. For
// Keywords, id 25 in group 2, that is 0x0302 shifted up plus 0x19, giving 0x03020019.
uint32_t TagKeyOf(const TagGroupTable& group, const TagRow& row)
{
    return static_cast<uint32_t>(row.id) | static_cast<uint32_t>(0x300 | group.id) << 16;
}

TEST(IptcTables, GroupsAreTheTwoRecordsInOrderWithTheirRowCounts)
{
    // Asserted rather than expected, because the next two lines index both elements.
    ASSERT_EQ(std::size(kIptcGroups), 2u);
    // Compares addresses: the list has to point at the named group objects themselves, not at
    // equal copies.
    EXPECT_EQ(kIptcGroups[0], &kIptcEnvelopeGroup);
    EXPECT_EQ(kIptcGroups[1], &kIptcApplicationGroup);
    EXPECT_EQ(kIptcEnvelopeGroup.id, 1);
    EXPECT_STREQ(kIptcEnvelopeGroup.name, "Envelope");
    EXPECT_EQ(kIptcEnvelopeGroup.rowCount, 15u);
    EXPECT_EQ(kIptcApplicationGroup.id, 2);
    EXPECT_STREQ(kIptcApplicationGroup.name, "Application");
    EXPECT_EQ(kIptcApplicationGroup.rowCount, 57u);
}

// Lookups by id or name find one row, so nothing repeats within a group. Only the mandatory and
// repeatable flags occur, never both; nothing is enumerated or formatted; every row but FileName
// is described.
TEST(IptcTables, RowsAreUniqueWellFormedAndFlaggedAsStated)
{
    // Both counters run across the two groups together; they are not reset per group.
    int mandatory = 0;
    int repeatable = 0;
    for (const TagGroupTable* group : kIptcGroups) {
        SCOPED_TRACE(group->name);
        // Created anew for each group, so the same id or name may occur in both records but not
        // twice in one.
        std::set<uint16_t> ids;
        std::set<std::string> names;
        for (size_t i = 0; i < group->rowCount; ++i) {
            const TagRow& row = group->rows[i];
            SCOPED_TRACE(row.name);
            // insert() reports false in second when the value was already there, which makes a
            // duplicate fail with the row's name in the trace.
            EXPECT_TRUE(ids.insert(row.id).second);
            EXPECT_TRUE(names.insert(row.name).second);
            EXPECT_NE(row.name[0], '\0');
            // Clears the two known flags; a bit that is left over is a flag these tables may not
            // use.
            EXPECT_EQ(row.flags & ~(TagFlagMandatory | TagFlagRepeatable), 0);
            // After the check above, the combined value is the one remaining combination to rule
            // out.
            EXPECT_NE(row.flags, TagFlagMandatory | TagFlagRepeatable);
            mandatory += (row.flags & TagFlagMandatory) != 0;
            repeatable += (row.flags & TagFlagRepeatable) != 0;
            // Equal limits mean a fixed length, such as 8 and 8 for DateSent, so equality has to
            // pass.
            EXPECT_LE(row.min, row.max);
            EXPECT_EQ(row.values, nullptr);
            EXPECT_EQ(row.format, TagFormat::None);
            // The missing description of FileName is asserted in the next test, so skipping it
            // here leaves no gap.
            if (std::strcmp(row.name, "FileName") != 0) {
                EXPECT_TRUE(row.description != nullptr && row.description[0] != '\0');
            }
        }
    }
    // Totals over both groups: a flag added to or dropped from a row shows up here even if the row
    // is not among the samples.
    EXPECT_EQ(mandatory, 7);
    EXPECT_EQ(repeatable, 15);
}

TEST(IptcTables, FileNameIsTheFirstEnvelopeRowWithoutFlagsLimitsOrDescription)
{
    // Read by position, not by name, because the order itself is under test. ModelVersion has id 0
    // and yet follows FileName with id 1, so the envelope rows do not stand in id order and must
    // not be sorted by it.
    const TagRow& row = kIptcEnvelopeGroup.rows[0];
    EXPECT_STREQ(row.name, "FileName");
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.type, KivTypeAscii);
    EXPECT_EQ(row.flags, 0);
    EXPECT_EQ(row.min, 0);
    EXPECT_EQ(row.max, 0);
    EXPECT_EQ(row.description, nullptr);
    EXPECT_STREQ(kIptcEnvelopeGroup.rows[1].name, "ModelVersion");
    EXPECT_STREQ(kIptcApplicationGroup.rows[0].name, "RecordVersion");
}

TEST(IptcTables, SampleRowsCarryTheirIdTypeFlagsLimitsAndKey)
{
    struct Sample
    {
        const TagGroupTable* group;
        const char* name;
        uint16_t id;
        KivTypeCode type;
        int flags;
        int min;
        int max;
        // Written out as a literal, so that a wrong group id or row id cannot cancel out in the
        // computation.
        uint32_t key;
    };
    // The keys follow from the other columns: PreviewData has id 202, which is 0xCA, in group 2,
    // hence 0x030200CA.
    const Sample cases[] = {
        {&kIptcEnvelopeGroup, "ModelVersion", 0, KivTypeUShort, TagFlagMandatory, 2, 2, 0x03010000},
        {&kIptcEnvelopeGroup, "ServiceIdentifier", 30, KivTypeAscii, TagFlagMandatory, 0, 10, 0x0301001E},
        {&kIptcEnvelopeGroup, "DateSent", 70, KivTypeIptcDate, TagFlagMandatory, 8, 8, 0x03010046},
        {&kIptcEnvelopeGroup, "TimeSent", 80, KivTypeIptcTime, 0, 11, 11, 0x03010050},
        {&kIptcEnvelopeGroup, "CodedCharacterSet", 90, KivTypeUndefined, 0, 0, 32, 0x0301005A},
        {&kIptcEnvelopeGroup, "ARMVersion", 122, KivTypeUShort, 0, 2, 2, 0x0301007A},
        {&kIptcApplicationGroup, "ObjectName", 5, KivTypeAscii, 0, 0, 64, 0x03020005},
        {&kIptcApplicationGroup, "Subject", 12, KivTypeAscii, TagFlagRepeatable, 13, 236, 0x0302000C},
        {&kIptcApplicationGroup, "Keywords", 25, KivTypeAscii, TagFlagRepeatable, 0, 64, 0x03020019},
        {&kIptcApplicationGroup, "ReferenceDate", 47, KivTypeIptcDate, TagFlagRepeatable, 8, 8, 0x0302002F},
        {&kIptcApplicationGroup, "Caption", 120, KivTypeAscii, 0, 0, 2000, 0x03020078},
        {&kIptcApplicationGroup, "RasterizedCaption", 125, KivTypeUndefined, 0, 7360, 7360, 0x0302007D},
        {&kIptcApplicationGroup, "Language", 135, KivTypeAscii, 0, 2, 3, 0x03020087},
        {&kIptcApplicationGroup, "PreviewData", 202, KivTypeUndefined, 0, 0, 256000, 0x030200CA},
    };
    for (const Sample& c : cases) {
        SCOPED_TRACE(c.name);
        const TagRow* row = FindRow(*c.group, c.name);
        // Ends the whole test at a missing row, since the lines below dereference the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->flags, c.flags);
        EXPECT_EQ(row->min, c.min);
        EXPECT_EQ(row->max, c.max);
        EXPECT_EQ(TagKeyOf(*c.group, *row), c.key);
    }
}

// Saving writes back only text, date and time datasets, so the binary ones must be exactly these.
TEST(IptcTables, OnlyTheStatedDatasetsAreUShortOrUndefined)
{
    // These are complete lists. Comparing whole sets catches a row that lost the type as well as
    // one that gained it, and the order of the names does not matter.
    const std::set<std::string> ushortRows = {"ModelVersion", "FileFormat",    "FileVersion",   "ARMIdentifier",
                                              "ARMVersion",   "RecordVersion", "PreviewFormat", "PreviewVersion"};
    const std::set<std::string> undefinedRows = {"CodedCharacterSet", "RasterizedCaption", "PreviewData"};
    std::set<std::string> gotUShort, gotUndefined;
    for (const TagGroupTable* group : kIptcGroups) {
        for (size_t i = 0; i < group->rowCount; ++i) {
            const TagRow& row = group->rows[i];
            // Rows of the two binary types are collected; the last branch confines the others to
            // text, date and time, so a row with a further type fails by name.
            if (row.type == KivTypeUShort)
                gotUShort.insert(row.name);
            else if (row.type == KivTypeUndefined)
                gotUndefined.insert(row.name);
            else
                EXPECT_TRUE(row.type == KivTypeAscii || row.type == KivTypeIptcDate || row.type == KivTypeIptcTime)
                    << row.name;
        }
    }
    EXPECT_EQ(gotUShort, ushortRows);
    EXPECT_EQ(gotUndefined, undefinedRows);
}

// Our names where they differ from Exiv2's dataset names.
struct Rename
{
    const char* ours;
    const char* exiv2;
};
// A name missing here is expected to be spelled identically in Exiv2. The comparison is
// case-sensitive, which is why ProductID needs an entry for ProductId.
const Rename kRenames[] = {
    {"ServiceIdentifier", "ServiceId"},
    {"ProductID", "ProductId"},
    {"CodedCharacterSet", "CharacterSet"},
    {"ARMIdentifier", "ARMId"},
    {"FixtureIdentifier", "FixtureId"},
    {"TransmissionRef", "TransmissionReference"},
    {"PreviewData", "Preview"},
};

// Returns a std::string so that the comparison with the dataset's name looks at the characters and
// not at addresses.
std::string Exiv2NameOf(const char* ours)
{
    for (const Rename& rename : kRenames) {
        if (std::strcmp(rename.ours, ours) == 0)
            return rename.exiv2;
    }
    return ours;
}

// Rows with no Exiv2 dataset, and rows whose type deliberately differs from Exiv2's.
const char* const kNotInExiv2[] = {"FileName"};           // 1:1 is no IIM envelope dataset
const char* const kTypeDiffers[] = {"CodedCharacterSet"}; // Exiv2 types it as a string; ours is never written back

// Searches the half-open range from begin up to but excluding end, comparing text exactly.
bool Listed(const char* const* begin, const char* const* end, const char* name)
{
    for (const char* const* p = begin; p != end; ++p) {
        if (std::strcmp(*p, name) == 0)
            return true;
    }
    return false;
}

// Exiv2 types without a counterpart become KivTypeInvalid, so a row compared for equality fails
// instead of matching by accident.
KivTypeCode TypeOfExiv2(Exiv2::TypeId type)
{
    switch (type) {
    case Exiv2::string:
        return KivTypeAscii;
    case Exiv2::date:
        return KivTypeIptcDate;
    case Exiv2::time:
        return KivTypeIptcTime;
    case Exiv2::unsignedShort:
        return KivTypeUShort;
    case Exiv2::undefined:
        return KivTypeUndefined;
    default:
        return KivTypeInvalid;
    }
}

// Exiv2's dataset list of a record ends with a row numbered 0xffff.
const Exiv2::DataSet* FindExiv2DataSet(const Exiv2::DataSet* list, uint16_t number)
{
    // The end mark is tested before the number, so the search stops there and 0xffff itself can
    // never be found.
    for (; list->number_ != 0xffff; ++list) {
        if (list->number_ == number)
            return list;
    }
    return nullptr;
}

TEST(IptcTables, EveryRowMatchesExiv2sDatasetAndEveryExiv2DatasetHasARow)
{
    // The level is global to Exiv2 and is not restored, so its messages stay off for tests that
    // run later in the same process.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    struct Record
    {
        const TagGroupTable* group;
        const Exiv2::DataSet* (*list)();
        uint16_t recordId;
    };
    const Record records[] = {
        {&kIptcEnvelopeGroup, &Exiv2::IptcDataSets::envelopeRecordList, Exiv2::IptcDataSets::envelope},
        {&kIptcApplicationGroup, &Exiv2::IptcDataSets::application2RecordList, Exiv2::IptcDataSets::application2},
    };
    try {
        for (const Record& record : records) {
            const TagGroupTable& group = *record.group;
            SCOPED_TRACE(group.name);
            // A mismatch would compare the rows with the datasets of another record, so nothing
            // after it would mean anything.
            ASSERT_EQ(group.id, record.recordId);
            const Exiv2::DataSet* list = record.list();
            // Counts rows that have a dataset. Ids are unique within a group, so equality with
            // Exiv2's count at the end means that no dataset lacks a row. In the envelope, 15 rows
            // less FileName should give 14.
            size_t matched = 0;
            for (size_t i = 0; i < group.rowCount; ++i) {
                const TagRow& row = group.rows[i];
                SCOPED_TRACE(row.name);
                // Looked up before the exception list is consulted, so that an excepted row is
                // also proved to have no dataset.
                const Exiv2::DataSet* dataSet = FindExiv2DataSet(list, row.id);
                if (Listed(std::begin(kNotInExiv2), std::end(kNotInExiv2), row.name)) {
                    EXPECT_EQ(dataSet, nullptr);
                    continue;
                }
                ASSERT_NE(dataSet, nullptr);
                ++matched;
                EXPECT_EQ(Exiv2NameOf(row.name), dataSet->name_);
                // The way back, from name to number. An exception thrown by Exiv2 here lands in
                // the handler at the end of the test.
                EXPECT_EQ(Exiv2::IptcDataSets::dataSet(Exiv2NameOf(row.name), record.recordId), row.id);
                EXPECT_EQ((row.flags & TagFlagMandatory) != 0, dataSet->mandatory_);
                EXPECT_EQ((row.flags & TagFlagRepeatable) != 0, dataSet->repeatable_);
                EXPECT_EQ(Exiv2::IptcDataSets::dataSetRepeatable(row.id, record.recordId), dataSet->repeatable_);
                // The casts match Exiv2's unsigned byte counts; a negative limit would turn into a
                // huge number and fail.
                EXPECT_EQ(static_cast<uint32_t>(row.min), dataSet->minbytes_);
                EXPECT_EQ(static_cast<uint32_t>(row.max), dataSet->maxbytes_);
                // A listed row must really differ. CodedCharacterSet is undefined here and text in
                // Exiv2; should the two ever agree, this fails and the entry has to go.
                if (Listed(std::begin(kTypeDiffers), std::end(kTypeDiffers), row.name))
                    EXPECT_NE(row.type, TypeOfExiv2(dataSet->type_));
                else
                    EXPECT_EQ(row.type, TypeOfExiv2(dataSet->type_));
            }
            // Counts up to the end mark, which is not a dataset itself.
            size_t exiv2Count = 0;
            for (const Exiv2::DataSet* p = list; p->number_ != 0xffff; ++p)
                ++exiv2Count;
            EXPECT_EQ(matched, exiv2Count);
        }
    }
    catch (const Exiv2::AnyError& e) {
        // Reports the exception's text as a failure; the records not yet reached stay unchecked in
        // that run.
        FAIL() << "Exiv2: " << e.what();
    }
}

} // namespace
} // namespace KIVLib
