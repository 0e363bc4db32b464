// The workbook file itself: record kinds from other writers, mini streams, large files with a
// DIFAT, and damaged or hostile files, which must be refused or read without crash or hang.
#include <gtest/gtest.h>

#include <cstring>

#include "OdbcTestSupport.h"
#include "platform/exceldriver/Biff8Reader.h"
#include "platform/exceldriver/Biff8Writer.h"
#include "platform/exceldriver/CompoundFileReader.h"
#include "platform/exceldriver/CompoundFileWriter.h"
#include "platform/exceldriver/Workbook.h"

using namespace exceldriver;
using exceldriver_test::Rows;

namespace {

void Rec(Bytes& out, uint16_t id, const Bytes& body) {
  Put16(out, id);
  Put16(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

Bytes Body(std::initializer_list<uint32_t> words16) {
  Bytes b;
  for (uint32_t w : words16) Put16(b, w);
  return b;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text8(const char* s) { return Bytes(s, s + std::strlen(s)); }

// A stream as other programs write it: a shared string continued in a CONTINUE record that
// switches it to UTF-16, a rich string with extended data spread over records, LABEL, NUMBER,
// RK, MULRK, BLANK and MULBLANK cells.
Bytes ForeignStream() {
  Bytes s;
  Rec(s, 0x0809, Body({0x0600, 0x0005, 0, 0, 0, 0, 6, 0}));
  const size_t sheetPos = s.size() + 4;
  Rec(s, 0x0085, Concat(Body({0, 0, 0}), Concat({4, 0}, Text8("Data"))));
  Bytes sst = Body({3, 0, 3, 0});                             // 3 references, 3 strings
  sst = Concat(sst, Concat(Body({5}), Concat({0}, Text8("plain"))));
  sst = Concat(sst, Concat(Body({7}), Concat({0}, Text8("abcd"))));  // 7 characters, 4 here
  Rec(s, 0x00FC, sst);
  Rec(s, 0x003C, Concat({1}, Body({'e', 0x20AC, 'f'})));     // flag byte: UTF-16 from here
  Bytes rich = Concat(Body({4}), {0x0C});                     // rich and extended
  rich = Concat(rich, Body({1, 6, 0}));                       // one run, 6 bytes of extended data
  rich = Concat(rich, Concat(Text8("rich"), Body({0, 0, 1, 2})));
  Rec(s, 0x003C, rich);
  Rec(s, 0x003C, Body({3, 4, 5}));                            // the rest of the extended data
  Rec(s, 0x000A, {});
  Set32(s, sheetPos, static_cast<uint32_t>(s.size()));

  Rec(s, 0x0809, Body({0x0600, 0x0010, 0, 0, 0, 0, 6, 0}));
  for (uint32_t i = 0; i < 3; ++i) Rec(s, 0x00FD, Concat(Body({0, i, 15}), Body({i, 0})));
  Rec(s, 0x0204, Concat(Body({1, 0, 15, 5}), Concat({1}, Body({'l', 'a', 'b', 'e', 'l'}))));
  Bytes number = Body({1, 1, 15});
  PutDouble(number, 2.5);
  Rec(s, 0x0203, number);
  Bytes rk = Body({1, 2, 15});
  Put32(rk, (12345u << 2) | 2);
  Rec(s, 0x027E, rk);
  Bytes mulrk = Body({2, 0});
  for (uint32_t v : {(static_cast<uint32_t>(-5) << 2) | 2, (314u << 2) | 3, 0x3FE00000u}) {
    Put16(mulrk, 15);
    Put32(mulrk, v);
  }
  Put16(mulrk, 2);
  Rec(s, 0x00BD, mulrk);
  Rec(s, 0x0201, Body({3, 0, 15}));
  Rec(s, 0x00BE, Body({3, 1, 15, 15, 2}));
  Rec(s, 0x000A, {});
  return s;
}

const Rows kForeignCells = {
    {"plain", "abcde\x80" "f", "rich"},
    {"label", "2.5", "12345"},
    {"-5", "3.14", "0.5"},
};

Rows Cells(const Sheet& sheet) {
  Rows rows;
  for (const auto& row : sheet.rows) {
    std::vector<std::string> texts;
    for (const Cell& c : row) texts.push_back(c.text);
    rows.push_back(texts);
  }
  return rows;
}

// A compound document whose Workbook stream lives in the mini stream, as small files may have it.
Bytes MiniStreamFile(const Bytes& stream) {
  const size_t mini = (stream.size() + 63) / 64, container = (mini * 64 + 511) / 512;
  Bytes f(512 + 512 * (3 + container), 0);
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(f.data(), signature, 8);
  Set16(f, 24, 0x3E);
  Set16(f, 26, 3);
  Set16(f, 28, 0xFFFE);
  Set16(f, 30, 9);
  Set16(f, 32, 6);
  Set32(f, 44, 1);     // FAT sectors
  Set32(f, 48, 1);     // directory
  Set32(f, 56, 4096);  // mini stream cutoff
  Set32(f, 60, 2);     // mini FAT
  Set32(f, 64, 1);
  Set32(f, 68, 0xFFFFFFFE);
  for (int i = 0; i < 109; ++i) Set32(f, 76 + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
  auto sector = [](size_t id) { return 512 + 512 * id; };
  for (size_t i = 0; i < 128; ++i) {
    uint32_t v = 0xFFFFFFFF;
    if (i == 0) v = 0xFFFFFFFD;
    else if (i == 1 || i == 2) v = 0xFFFFFFFE;
    else if (i >= 3 && i < 3 + container) v = i + 1 == 3 + container ? 0xFFFFFFFE : static_cast<uint32_t>(i + 1);
    Set32(f, sector(0) + 4 * i, v);
    Set32(f, sector(2) + 4 * i, i < mini ? (i + 1 == mini ? 0xFFFFFFFE : static_cast<uint32_t>(i + 1)) : 0xFFFFFFFF);
  }
  auto entry = [&](size_t index, const char16_t* name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
    size_t at = sector(1) + 128 * index, n = 0;
    for (; name[n]; ++n) Set16(f, at + 2 * n, name[n]);
    Set16(f, at + 64, static_cast<uint32_t>(2 * (n + 1)));
    f[at + 66] = type;
    Set32(f, at + 68, 0xFFFFFFFF);
    Set32(f, at + 72, 0xFFFFFFFF);
    Set32(f, at + 76, child);
    Set32(f, at + 116, start);
    Set32(f, at + 120, size);
  };
  entry(0, u"Root Entry", 5, 1, 3, static_cast<uint32_t>(mini * 64));
  entry(1, u"Workbook", 2, 0xFFFFFFFF, 0, static_cast<uint32_t>(stream.size()));
  std::memcpy(f.data() + sector(3), stream.data(), stream.size());
  return f;
}

bool ReadFile(const Bytes& file, Workbook& book, std::string& why) {
  CompoundFileContents contents;
  return ReadCompoundFile(file.data(), file.size(), contents, why) &&
         ParseWorkbookStream(contents.workbook, book, why);
}

Workbook SampleWorkbook(size_t rows, size_t textLength) {
  Workbook book;
  for (const char* name : {"First", "Second"}) {
    Sheet sheet;
    sheet.name = name;
    sheet.rows.push_back({Cell{"Tag"}, Cell{"ValueOfTag"}});
    for (size_t r = 0; r < rows; ++r) {
      std::string n = std::to_string(r);
      sheet.rows.push_back({Cell{n + "/" + name}, Cell{std::string(textLength, static_cast<char>('a' + r % 26)) + n}});
    }
    book.sheets.push_back(sheet);
  }
  return book;
}

TEST(ExcelFileFormat, ReadsRecordKindsOfOtherWritersFromAMiniStream) {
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

TEST(ExcelFileFormat, DamagedCellsMakeTheWorkbookReadOnly) {
  struct Case {
    const char* name;
    uint16_t id;
    Bytes body;
  };
  const Case cases[] = {
      {"SharedStringBeyondTable", 0x00FD, Concat(Body({5, 0, 15}), Body({99, 0}))},
      {"ShortNumber", 0x0203, Body({5, 0, 15})},
      {"LabelPastItsRecord", 0x0204, Concat(Body({5, 0, 15, 50}), {0, 'x'})},
      {"Formula", 0x0006, Bytes(26, 0)},
      {"DrawingObject", 0x005D, Bytes(26, 0)},
      {"ColumnBeyondSheet", 0x0203, Concat(Body({5, 300, 15}), Bytes(8, 0))},
  };
  for (const Case& c : cases) {
    Bytes stream = ForeignStream();
    stream.resize(stream.size() - 4);  // before the sheet's end record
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

// LibreOffice writes a drawing container into every sheet; without objects in it nothing is lost.
TEST(ExcelFileFormat, EmptyDrawingContainerKeepsTheWorkbookWritable) {
  Bytes stream = ForeignStream();
  stream.resize(stream.size() - 4);
  Rec(stream, 0x00EC, Bytes(8, 0));
  Rec(stream, 0x000A, {});
  Workbook book;
  std::string why;
  ASSERT_TRUE(ParseWorkbookStream(stream, book, why)) << why;
  EXPECT_TRUE(book.writable) << book.whyReadOnly;
}

TEST(ExcelFileFormat, WrittenWorkbookReadsBackWithItsCells) {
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

// Structural damage: every one must be refused with a message, quickly.
TEST(ExcelFileFormat, StructuralDamageIsRefused) {
  const Bytes good = BuildCompoundFile(BuildWorkbookStream(SampleWorkbook(200, 40)));
  const uint32_t dataSectors = static_cast<uint32_t>((good.size() - 512) / 512) - 2;  // one FAT, one directory
  const size_t fat = 512 + 512 * size_t(dataSectors);
  const size_t dir = fat + 512;
  struct Case {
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

TEST(ExcelFileFormat, DamagedStreamIsRefused) {
  const Bytes good = BuildWorkbookStream(SampleWorkbook(20, 10));
  struct Case {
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
  Set16(beyond, beyond.size() - 2, 500);  // a record longer than what is left
  Bytes sheetOutside = good;
  for (size_t p = 0; p + 4 <= sheetOutside.size();) {  // the first sheet's position, far away
    if (Get16(&sheetOutside[p]) == 0x0085) {
      Set32(sheetOutside, p + 4, 0x7FFFFFFF);
      break;
    }
    p += 4 + Get16(&sheetOutside[p + 2]);
  }
  cases.push_back({"SheetOutsideStream", sheetOutside});
  Bytes sameSheetTwice = good;
  uint32_t firstSheet = 0;
  for (size_t p = 0, seen = 0; p + 4 <= sameSheetTwice.size();) {  // both sheets at one place
    if (Get16(&sameSheetTwice[p]) == 0x0085) {
      if (seen++ == 0) firstSheet = Get32(&sameSheetTwice[p + 4]);
      else Set32(sameSheetTwice, p + 4, firstSheet);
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

// Cut and scrambled files: whatever the reader answers, it must not crash, read out of bounds
// (the sanitizer build checks) or hang.
TEST(ExcelFileFormat, CutAndScrambledFilesNeverCrash) {
  Workbook sample = SampleWorkbook(60, 300);
  sample.sheets[1].rows[3][1].text = std::string(20000, '\x80');  // CONTINUE records in UTF-16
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
      if (round % 2) at = (next() % 2) ? next() % 512 : bad.size() - 1024 + next() % 1024;
      bad[at] = static_cast<uint8_t>(next() >> 16);
    }
    Workbook book;
    std::string why;
    readable += ReadFile(bad, book, why);
  }
  EXPECT_GT(readable, 0);
}

TEST(ExcelFileFormat, LargeFileNeedsTheDifat) {
  Bytes stream(17 << 20);  // more FAT sectors than the header and one DIFAT sector name
  for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
  Bytes file = BuildCompoundFile(stream);
  EXPECT_EQ(Get32(file.data() + 72), 2u) << "DIFAT sectors";
  EXPECT_GT(Get32(file.data() + 44), 109u) << "FAT sectors";
  CompoundFileContents contents;
  std::string why;
  ASSERT_TRUE(ReadCompoundFile(file.data(), file.size(), contents, why)) << why;
  EXPECT_TRUE(contents.workbook == stream);
  EXPECT_FALSE(contents.hasOtherParts);

  Bytes loop = file;  // the first DIFAT sector names itself as the next one
  const uint32_t firstDifat = Get32(file.data() + 68);
  Set32(loop, 512 + 512 * size_t(firstDifat) + 508, firstDifat);
  EXPECT_FALSE(ReadCompoundFile(loop.data(), loop.size(), contents, why));
}

TEST(ExcelFileFormat, SmallStreamIsPaddedOutOfTheMiniStream) {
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

}  // namespace
