// The workbook file itself: record kinds from other writers, mini streams, large files with a
// DIFAT, and damaged or hostile files, which must be refused or read without crash or hang.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OdbcTestSupport.h"
#include "WorkbookFixtures.h"
#include "platform/exceldriver/Biff8Reader.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileReader.h"
#include "platform/exceldriver/CompoundFileWriter.h"
#include "platform/exceldriver/Workbook.h"

using namespace exceldriver;
using namespace exceldriver_test;

namespace {

const Rows kForeignCells = {
    {"plain",
     "abcde\xE2\x82\xAC"
     "f",
     "rich"},
    {"label", "2.5", "12345"},
    {"-5", "3.14", "0.5"},
};

Rows Cells(const Sheet& sheet)
{
    Rows rows;
    for (const auto& row : sheet.rows) {
        std::vector<std::string> texts;
        for (const Cell& c : row)
            texts.push_back(c.text);
        rows.push_back(texts);
    }
    return rows;
}

TEST(ExcelFileFormat, ReadsRecordKindsOfOtherWritersFromAMiniStream)
{
    Bytes stream = ForeignStream();
    ASSERT_LT(stream.size(), 4096u);
    Workbook book;
    std::string why;
    ASSERT_TRUE(ReadFile(MiniStreamFile(stream), book, why)) << why;
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "Data");
    EXPECT_EQ(Cells(book.sheets[0]), kForeignCells) << "blank cells add nothing";
    EXPECT_TRUE(book.writable) << book.whyReadOnly;
}

TEST(ExcelFileFormat, DamagedCellsMakeTheWorkbookReadOnly)
{
    struct Case
    {
        const char* name;
        uint16_t id;
        Bytes body;
    };
    const Case cases[] = {
        {"SharedStringBeyondTable", 0x00FD, Concat(Body({5, 0, 15}), Body({99, 0}))},
        {"ShortNumber", 0x0203, Body({5, 0, 15})},
        {"LabelPastItsRecord", 0x0204, Concat(Body({5, 0, 15, 50}), {0, 'x'})},
        {"Formula", 0x0006, Concat(Body({9, 0, 15}), Bytes(20, 0))},
        {"DrawingObject", 0x005D, Bytes(26, 0)},
        {"ColumnBeyondSheet", 0x0203, Concat(Body({5, 300, 15}), Bytes(8, 0))},
        {"LoneSurrogateHalf", 0x0204, Concat(Body({5, 0, 15, 1}), {1, 0x00, 0xD8})}, // UTF-8 cannot hold it
    };
    for (const Case& c : cases) {
        Bytes stream = ForeignStream();
        stream.resize(stream.size() - 4); // before the sheet's end record
        Rec(stream, c.id, c.body);
        Rec(stream, 0x000A, {});
        Workbook book;
        std::string why;
        ASSERT_TRUE(ParseWorkbookStream(stream, book, why)) << c.name << ": " << why;
        EXPECT_FALSE(book.writable) << c.name;
        Rows cells = Cells(book.sheets.at(0));
        cells.resize(3);
        EXPECT_EQ(cells, kForeignCells) << c.name;
    }
}

// A formula reads as the value it gave when the workbook was saved, as the sheet shows it: a
// number, or a text in the STRING record after it (after a shared formula, continued in UTF-16).
// Other results read as an empty cell, and a STRING record reaches only its own formula's cell.
TEST(ExcelFileFormat, FormulasReadAsTheirResults)
{
    auto formula = [](uint32_t col, const Bytes& result) {
        return Concat(Concat(Body({3, col, 15}), result), Body({0, 0, 0, 0}));
    };
    Bytes six;
    PutDouble(six, 6);
    const Bytes text = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    const Bytes truth = {1, 0, 1, 0, 0, 0, 0xFF, 0xFF};
    const Bytes error = {2, 0, 7, 0, 0, 0, 0xFF, 0xFF};
    const Bytes emptyText = {3, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    struct Record
    {
        uint16_t id;
        Bytes body;
    };
    struct Case
    {
        const char* name;
        std::vector<Record> records;
        std::vector<std::string> row; // the cells of the formulas' row
    };
    const Case cases[] = {
        {"Number", {{0x0006, formula(0, six)}}, {"6"}},
        {"Text",
         {{0x0006, formula(1, text)}, {0x0207, Concat(Body({9}), Concat({0}, Text8("Ann Smith")))}},
         {"", "Ann Smith"}},
        {"TextAfterSharedFormula",
         {{0x0006, formula(0, text)}, {0x04BC, Bytes(10, 0)}, {0x0207, Concat(Body({2}), Concat({0}, Text8("ok")))}},
         {"ok"}},
        {"TextContinuedInUtf16",
         {{0x0006, formula(0, text)},
          {0x0207, Concat(Body({4}), Concat({0}, Text8("ab")))},
          {0x003C, Concat({1}, Body({'c', 0x20AC}))}},
         {"abc\xE2\x82\xAC"}},
        {"TruthErrorAndEmptyText",
         {{0x0006, formula(0, truth)}, {0x0006, formula(1, error)}, {0x0006, formula(2, emptyText)}},
         {}},
        {"StringOfNoFormula", {{0x0207, Concat(Body({3}), Concat({0}, Text8("lost")))}}, {}},
        {"StringAfterAnotherCell",
         {{0x0006, formula(0, text)},
          {0x0203, Concat(Body({3, 1, 15}), six)},
          {0x0207, Concat(Body({5}), Concat({0}, Text8("stray")))}},
         {"", "6"}},
    };
    for (const Case& c : cases) {
        Bytes stream = ForeignStream();
        stream.resize(stream.size() - 4); // before the sheet's end record
        for (const Record& r : c.records)
            Rec(stream, r.id, r.body);
        Rec(stream, 0x000A, {});
        Workbook book;
        std::string why;
        ASSERT_TRUE(ParseWorkbookStream(stream, book, why)) << c.name << ": " << why;
        Rows cells = Cells(book.sheets.at(0));
        cells.resize(4);
        std::vector<std::string> row = cells[3];
        while (!row.empty() && row.back().empty())
            row.pop_back();
        EXPECT_EQ(row, c.row) << c.name;
        cells.resize(3);
        EXPECT_EQ(cells, kForeignCells) << c.name;
        EXPECT_FALSE(book.writable) << c.name << ": a rewrite would lose the formulas";
    }
}

// LibreOffice writes a drawing container into every sheet; without objects in it nothing is lost.
TEST(ExcelFileFormat, EmptyDrawingContainerKeepsTheWorkbookWritable)
{
    Bytes stream = ForeignStream();
    stream.resize(stream.size() - 4);
    Rec(stream, 0x00EC, Bytes(8, 0));
    Rec(stream, 0x000A, {});
    Workbook book;
    std::string why;
    ASSERT_TRUE(ParseWorkbookStream(stream, book, why)) << why;
    EXPECT_TRUE(book.writable) << book.whyReadOnly;
}

TEST(ExcelFileFormat, WrittenWorkbookReadsBackWithItsCells)
{
    for (size_t rows : {0, 3, 400}) {
        Workbook book = SampleWorkbook(rows, 30);
        Bytes file = BuildCompoundFile(BuildWorkbookStream(book));
        Workbook back;
        std::string why;
        ASSERT_TRUE(ReadFile(file, back, why)) << why;
        ASSERT_EQ(back.sheets.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(back.sheets[i].name, book.sheets[i].name);
            EXPECT_EQ(Cells(back.sheets[i]), Cells(book.sheets[i])) << rows << " rows";
        }
        EXPECT_TRUE(back.writable);
    }
}

// Each text cell names its own shared string, also after empty and numeric cells and where a text
// repeats, within a sheet and across sheets.
TEST(ExcelFileFormat, TextCellsAmongEmptyAndNumericCellsKeepTheirTexts)
{
    Cell number{"1.5"};
    number.numeric = true;
    number.number = 1.5;
    Workbook book;
    book.sheets.push_back({"First",
                           {{Cell{"Tag"}, Cell{"ValueOfTag"}},
                            {Cell{"x"}, Cell{}, Cell{"y"}},
                            {number, Cell{"x"}},
                            {},
                            {Cell{}, Cell{"z"}}}});
    book.sheets.push_back({"Second", {{Cell{"z"}, number, Cell{"Tag"}}, {Cell{"y"}}}});
    Workbook back;
    std::string why;
    ASSERT_TRUE(ReadFile(BuildCompoundFile(BuildWorkbookStream(book)), back, why)) << why;
    ASSERT_EQ(back.sheets.size(), 2u);
    const Rows first = {{"Tag", "ValueOfTag"}, {"x", "", "y"}, {"1.5", "x"}, {}, {"", "z"}};
    const Rows second = {{"z", "1.5", "Tag"}, {"y"}};
    EXPECT_EQ(Cells(back.sheets[0]), first);
    EXPECT_EQ(Cells(back.sheets[1]), second);
    EXPECT_TRUE(back.sheets[0].rows[2][0].numeric);
}

// Structural damage: every one must be refused with a message, quickly.
TEST(ExcelFileFormat, StructuralDamageIsRefused)
{
    const Bytes good = BuildCompoundFile(BuildWorkbookStream(SampleWorkbook(200, 40)));
    const uint32_t dataSectors = static_cast<uint32_t>((good.size() - 512) / 512) - 2; // one FAT, one directory
    const size_t fat = 512 + 512 * size_t(dataSectors);
    const size_t dir = fat + 512;
    struct Case
    {
        const char* name;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"FatChainLoopsBack", fat + 4 * (dataSectors - 1), 0},
        {"FatChainSelfLoop", fat + 4 * 3, 3},
        {"FatChainLeavesFile", fat + 4 * 5, 0x00FFFFFF},
        {"StreamLargerThanChain", dir + 128 + 120, static_cast<uint32_t>(good.size() + 512)},
        {"DirectoryLoops", fat + 4 * (dataSectors + 1), dataSectors + 1},
        {"DirectoryOutsideFile", 48, 0x7FFFFFF0},
        {"TooManyFatSectors", 44, 0x10000},
        {"FatSectorOutsideFile", 76, 0x00FFFFFF},
        {"BadSectorShift", 30, 0x0010},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        Set32(bad, c.at, c.value);
        CompoundFileContents contents;
        std::string why;
        EXPECT_FALSE(ReadCompoundFile(bad.data(), bad.size(), contents, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(ExcelFileFormat, DamagedStreamIsRefused)
{
    const Bytes good = BuildWorkbookStream(SampleWorkbook(20, 10));
    struct Case
    {
        const char* name;
        Bytes stream;
    };
    std::vector<Case> cases;
    cases.push_back({"Empty", {}});
    cases.push_back({"NotBiff8", Concat(Body({0x0809, 16, 0x0500, 5}), Bytes(12, 0))});
    Bytes cut = good;
    cut.resize(200);
    cases.push_back({"CutInGlobals", cut});
    Bytes beyond = good;
    Rec(beyond, 0x0809, {});
    Set16(beyond, beyond.size() - 2, 500); // a record longer than what is left
    Bytes sheetOutside = good;
    for (size_t p = 0; p + 4 <= sheetOutside.size();) { // the first sheet's position, far away
        if (Get16(&sheetOutside[p]) == 0x0085) {
            Set32(sheetOutside, p + 4, 0x7FFFFFFF);
            break;
        }
        p += 4 + Get16(&sheetOutside[p + 2]);
    }
    cases.push_back({"SheetOutsideStream", sheetOutside});
    Bytes sameSheetTwice = good;
    uint32_t firstSheet = 0;
    for (size_t p = 0, seen = 0; p + 4 <= sameSheetTwice.size();) { // both sheets at one place
        if (Get16(&sameSheetTwice[p]) == 0x0085) {
            if (seen++ == 0)
                firstSheet = Get32(&sameSheetTwice[p + 4]);
            else
                Set32(sameSheetTwice, p + 4, firstSheet);
        }
        p += 4 + Get16(&sameSheetTwice[p + 2]);
    }
    cases.push_back({"SheetsOverlap", sameSheetTwice});
    Bytes noSheetEnd = good;
    noSheetEnd.resize(noSheetEnd.size() - 4);
    cases.push_back({"SheetWithoutEnd", noSheetEnd});
    for (const Case& c : cases) {
        Workbook book;
        std::string why;
        EXPECT_FALSE(ParseWorkbookStream(c.stream, book, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// A stream with one sheet "S" whose cell A1 is shared string 0; the SST record's body is the first
// part, the CONTINUE records the others. Cut after the parts when complete is false.
Bytes SharedStringStream(const std::vector<Bytes>& parts, bool complete)
{
    Bytes s;
    Rec(s, 0x0809, Body({0x0600, 0x0005, 0, 0, 0, 0, 6, 0}));
    const size_t sheetPos = s.size() + 4;
    Rec(s, 0x0085, Concat(Body({0, 0, 0}), Concat({1, 0}, Text8("S"))));
    for (size_t i = 0; i < parts.size(); ++i)
        Rec(s, i ? 0x003C : 0x00FC, parts[i]);
    if (!complete)
        return s;
    Rec(s, 0x000A, {});
    Set32(s, sheetPos, static_cast<uint32_t>(s.size()));
    Rec(s, 0x0809, Body({0x0600, 0x0010, 0, 0, 0, 0, 6, 0}));
    Rec(s, 0x00FD, Concat(Body({0, 0, 15}), Body({0, 0})));
    Rec(s, 0x000A, {});
    return s;
}

// Characters of a shared string go on after the flag byte of the next part, also when a part
// holds nothing but that byte; a string whose characters are missing is never read past its parts.
TEST(ExcelFileFormat, SharedStringAcrossPartsOfItsFlagAloneReadsOnOrIsRefused)
{
    const Bytes abc = Concat(Body({1, 0, 1, 0, 4}), Concat({0}, Text8("abc"))); // 4 characters, 3 here
    struct Case
    {
        const char* name;
        Bytes stream;
        bool read;
        const char* cell; // A1 when read
    };
    const Case cases[] = {
        {"FlagAloneThen8Bit", SharedStringStream({abc, {0}, Concat({0}, Text8("d"))}, true), true, "abcd"},
        {"FlagAloneThenUtf16", SharedStringStream({abc, {1}, Concat({1}, Body({0x20AC}))}, true), true,
         "abc\xE2\x82\xAC"},
        {"EmptyPartThenFlag", SharedStringStream({abc, {}, Concat({0}, Text8("d"))}, true), true, "abcd"},
        {"FlagAloneAtStreamEnd", SharedStringStream({abc, {0}}, false), false, nullptr},
        {"HalfUtf16CharacterAtStreamEnd", SharedStringStream({abc, {1, 0x41}}, false), false, nullptr},
    };
    for (const Case& c : cases) {
        Workbook book;
        std::string why;
        ASSERT_EQ(ParseWorkbookStream(c.stream, book, why), c.read) << c.name << ": " << why;
        if (!c.read)
            continue;
        ASSERT_EQ(book.sheets.size(), 1u) << c.name;
        EXPECT_EQ(Cells(book.sheets[0]), (Rows{{c.cell}})) << c.name;
        EXPECT_TRUE(book.writable) << c.name << ": " << book.whyReadOnly;
    }
}

// Cut and scrambled files: whatever the reader answers, it must not crash, read out of bounds
// (the sanitizer build checks) or hang.
TEST(ExcelFileFormat, CutAndScrambledFilesNeverCrash)
{
    Workbook sample = SampleWorkbook(60, 300);
    sample.sheets[1].rows[3][1].text = std::string(20000, '\x80'); // CONTINUE records in UTF-16 (1252 euro signs)
    const Bytes good = BuildCompoundFile(BuildWorkbookStream(sample));
    int readable = 0;
    for (size_t length = 0; length < good.size(); length += 97) {
        Bytes cut(good.begin(), good.begin() + length);
        Workbook book;
        std::string why;
        readable += ReadFile(cut, book, why);
    }
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = good;
        for (int k = 1 + next() % 4; k > 0; --k) {
            size_t at = next() % bad.size();
            // Aim half the changes at the header, the FAT and the directory, where damage matters most.
            if (round % 2)
                at = (next() % 2) ? next() % 512 : bad.size() - 1024 + next() % 1024;
            bad[at] = static_cast<uint8_t>(next() >> 16);
        }
        Workbook book;
        std::string why;
        readable += ReadFile(bad, book, why);
    }
    EXPECT_GT(readable, 0);
}

TEST(ExcelFileFormat, LargeFileNeedsTheDifat)
{
    Bytes stream(17 << 20); // more FAT sectors than the header and one DIFAT sector name
    for (size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
    Bytes file = BuildCompoundFile(stream);
    EXPECT_EQ(Get32(file.data() + 72), 2u) << "DIFAT sectors";
    EXPECT_GT(Get32(file.data() + 44), 109u) << "FAT sectors";
    CompoundFileContents contents;
    std::string why;
    ASSERT_TRUE(ReadCompoundFile(file.data(), file.size(), contents, why)) << why;
    EXPECT_TRUE(contents.workbook == stream);
    EXPECT_FALSE(contents.hasOtherParts);

    Bytes loop = file; // the first DIFAT sector names itself as the next one
    const uint32_t firstDifat = Get32(file.data() + 68);
    Set32(loop, 512 + 512 * size_t(firstDifat) + 508, firstDifat);
    EXPECT_FALSE(ReadCompoundFile(loop.data(), loop.size(), contents, why));
}

TEST(ExcelFileFormat, SmallStreamIsPaddedOutOfTheMiniStream)
{
    Bytes stream = BuildWorkbookStream(SampleWorkbook(1, 1));
    ASSERT_LT(stream.size(), 4096u);
    Bytes file = BuildCompoundFile(stream);
    CompoundFileContents contents;
    std::string why;
    ASSERT_TRUE(ReadCompoundFile(file.data(), file.size(), contents, why)) << why;
    EXPECT_EQ(contents.workbook.size(), 4096u);
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), contents.workbook.begin()));
    EXPECT_EQ(Get32(file.data() + 60), 0xFFFFFFFEu) << "no mini FAT";
}

} // namespace
