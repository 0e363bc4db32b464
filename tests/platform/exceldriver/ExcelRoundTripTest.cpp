// Round trips through the driver, and the same workbooks read by libfreexl and xlrd.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iterator>

#include "OdbcTestSupport.h"
#include "platform/exceldriver/Workbook.h"

using namespace exceldriver_test;

namespace {

// A text as the system sends it, and as the driver and every other reader give it back, in UTF-8.
struct Text
{
    std::string sent, read;
};

// UTF-8 comes back as it is.
Text Utf8(const std::string& text)
{
    return {text, text};
}
// Bytes that are no UTF-8 are the Windows-1252 characters of older texts.
Text Legacy(const std::string& text)
{
    return {text, Cp1252ToUtf8(text)};
}

// Texts that cells must keep: apostrophes, blanks, characters of every script, 1252 bytes beyond
// ASCII (including the five bytes 1252 leaves undefined), separators, line breaks, number-like
// texts.
const Text kSpecialTexts[] = {
    Utf8("It's"),
    Utf8("''"),
    Utf8("' OR 1=1 --"),
    Utf8("  leading and trailing  "),
    Utf8("   "),
    Utf8("Zo\xC3\xAB, S\xC3\xA3o Paulo, \xC3\x86r\xC3\xB8sk\xC3\xB8"
         "bing, \xC2\xA9"
         "2025"),
    Utf8(
        "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80"),
    Legacy("\x80 \x8A\x8C\x8E\x9A\x9C\x9E\x9F \xE9\xFC\xDF\xFF \xB0"),
    Legacy("\x81\x8D\x8F\x90\x9D"),
    Utf8("semi;colon {brace} [bracket$]"),
    Utf8("line1\r\nline2\ttab"),
    Utf8("00123"),
    Utf8("1e5"),
    Utf8(""),
};

struct Row
{
    std::string tag, value;
    std::string read; // the value as it comes back
};

std::vector<Row> MakeRows(size_t count)
{
    std::vector<Row> rows;
    for (size_t i = 0; i < count; ++i) {
        Row r;
        r.tag = "/Exif/Group" + std::to_string(i % 7) + "/Tag's " + std::to_string(i);
        const Text& text = kSpecialTexts[i % std::size(kSpecialTexts)];
        r.value = text.sent;
        r.read = text.read;
        if (i % 100 == 50) {
            r.value = std::string(1000 + i, static_cast<char>('a' + i % 26)) + "\xE4";
            r.read = Cp1252ToUtf8(r.value);
        }
        rows.push_back(r);
    }
    rows[1234].value = rows[1234].read = std::string(8000, 'L'); // shared strings across CONTINUE records
    rows[2345].value = std::string(4000, '\x80');                // a long text stored as UTF-16
    rows[2345].read = Cp1252ToUtf8(rows[2345].value);
    rows[2346].value = rows[2346].read = std::string(3000, 'e') + "\xE5\xB1\xB1"; // 8-bit up to its last character
    return rows;
}

void WriteRows(Connection& c, const std::vector<Row>& rows)
{
    ASSERT_TRUE(c.Exec("CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)").ok());
    for (const Row& r : rows) {
        CallResult res = c.Exec("INSERT INTO Tessarel (Tag, ValueOfTag) VALUES (" + SqlLiteral(r.tag) + ", " +
                                SqlLiteral(r.value) + ")");
        ASSERT_TRUE(res.ok()) << res.state << " " << res.message;
    }
}

// What an independent reader must see: the header row, then every row in UTF-8.
Rows Expected(const std::vector<Row>& rows)
{
    Rows out = {{"Tag", "ValueOfTag"}};
    for (const Row& r : rows)
        out.push_back({r.tag, r.read});
    return out;
}

// Compares allowing the reader to leave out trailing empty cells.
void ExpectSameCells(const Rows& want, const Rows& got, const char* reader)
{
    ASSERT_EQ(want.size(), got.size()) << reader;
    for (size_t r = 0; r < want.size(); ++r) {
        for (size_t c = 0; c < want[r].size(); ++c) {
            std::string cell = c < got[r].size() ? got[r][c] : "";
            ASSERT_EQ(want[r][c], cell) << reader << " row " << r << " column " << c;
        }
    }
}

} // namespace

// libfreexl 1.0.6 refuses any string spread over more than two records (also in workbooks that
// xlwt writes), so the longest texts are checked by the driver and xlrd only (see below).
TEST(ExcelRoundTrip, ThreeThousandRowsComeBackAndOtherReadersAgree)
{
    TempDir dir;
    const std::string path = dir.Path("export.xls");
    const std::vector<Row> rows = MakeRows(3000);
    {
        Connection c;
        CallResult r = c.OpenAsSystem(path);
        ASSERT_TRUE(r.ok()) << r.message;
        auto start = std::chrono::steady_clock::now();
        WriteRows(c, rows);
        if (HasFatalFailure())
            return;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        RecordProperty("insert_ms", static_cast<int>(ms.count()));
    }

    Connection c;
    ASSERT_TRUE(c.OpenAsSystem(path).ok());
    Rows got;
    std::vector<std::string> names;
    CallResult r = c.Select("SELECT * FROM [Tessarel$]", got, &names);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(names, (std::vector<std::string>{"Tag", "ValueOfTag"}));
    ASSERT_EQ(got.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(got[i][0], rows[i].tag) << "row " << i;
        ASSERT_EQ(got[i][1], rows[i].read) << "row " << i;
    }

    std::string why;
    Rows other;
    ASSERT_TRUE(ReadWithFreexl(path, "Tessarel", other, why)) << why;
    ExpectSameCells(Expected(rows), other, "freexl");
    ASSERT_TRUE(ReadWithXlrd(path, "Tessarel", other, why)) << why;
    ExpectSameCells(Expected(rows), other, "xlrd");
}

TEST(ExcelRoundTrip, LongestTextsComeBackWhole)
{
    TempDir dir;
    const std::string path = dir.Path("long.xls");
    const auto legacy = [](const std::string& tag, const std::string& value) {
        return Row{tag, value, Cp1252ToUtf8(value)};
    };
    const auto utf8 = [](const std::string& tag, const std::string& value) { return Row{tag, value, value}; };
    const auto repeat = [](const std::string& text, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += text;
        return out;
    };
    std::vector<Row> rows = {
        utf8("8-bit", std::string(32767, 'L')),
        legacy("UTF-16", std::string(32767, '\x80')), // 65534 bytes over nine records
        legacy("mixed", std::string(20000, '\x9F') + std::string(12767, 'e')),
        utf8("three bytes a character", repeat("\xE5\xB1\xB1", 32767)),
        utf8("surrogate pairs", repeat("\xF0\x9F\x98\x80", 16383) + "x"), // 32767 UTF-16 units
        utf8("after", "short"),
        legacy("every byte",
               [] {
                   std::string all;
                   for (int b = 1; b < 256; ++b)
                       all += static_cast<char>(b);
                   return all;
               }()),
    };
    {
        Connection c;
        ASSERT_TRUE(c.OpenAsSystem(path).ok());
        WriteRows(c, rows);
        if (HasFatalFailure())
            return;
    }
    Connection c;
    ASSERT_TRUE(c.OpenAsSystem(path).ok());
    Rows got;
    ASSERT_TRUE(c.Select("SELECT * FROM Tessarel", got).ok());
    ASSERT_EQ(got.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(got[i][1], rows[i].read) << rows[i].tag;

    std::string why;
    Rows other;
    ASSERT_TRUE(ReadWithXlrd(path, "Tessarel", other, why)) << why;
    ExpectSameCells(Expected(rows), other, "xlrd");
}

// A sheet at the row limit: over 8 MB, so the file needs DIFAT sectors; every reader gets all of
// it, and one more row is refused.
TEST(ExcelRoundTrip, FullSheetIsReadEverywhereAndTakesNoMoreRows)
{
    TempDir dir;
    const std::string path = dir.Path("full.xls");
    exceldriver::Workbook book;
    exceldriver::Sheet sheet;
    sheet.name = "Tessarel";
    sheet.rows.push_back({exceldriver::Cell{"Tag"}, exceldriver::Cell{"ValueOfTag"}});
    Rows want = {{"Tag", "ValueOfTag"}};
    for (size_t r = 1; r < exceldriver::kMaxRows; ++r) {
        std::string tag = "/Exif/Row/" + std::to_string(r);
        std::string value = std::string(60, static_cast<char>('A' + r % 26)) + std::to_string(r);
        sheet.rows.push_back({exceldriver::Cell{tag}, exceldriver::Cell{value}});
        want.push_back({tag, value});
    }
    book.sheets.push_back(std::move(sheet));
    exceldriver::DriverError error;
    ASSERT_TRUE(exceldriver::SaveWorkbook(path, book, error)) << error.message;
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), size_t(8) << 20);
    uint32_t difatSectors = 0;
    std::memcpy(&difatSectors, bytes.data() + 72, 4);
    EXPECT_GT(difatSectors, 0u);

    std::string why;
    Rows other;
    ASSERT_TRUE(ReadWithFreexl(path, "Tessarel", other, why)) << why;
    ExpectSameCells(want, other, "freexl");
    ASSERT_TRUE(ReadWithXlrd(path, "Tessarel", other, why)) << why;
    ExpectSameCells(want, other, "xlrd");

    Connection c;
    ASSERT_TRUE(c.OpenAsSystem(path).ok());
    Rows got;
    ASSERT_TRUE(c.Select("SELECT * FROM [Tessarel$]", got).ok());
    EXPECT_EQ(got.size(), exceldriver::kMaxRows - 1);
    EXPECT_EQ(got.back(), want.back());
    CallResult r = c.Exec("INSERT INTO Tessarel (Tag, ValueOfTag) VALUES ('one', 'too many')");
    EXPECT_EQ(r.state, "HY000");
    EXPECT_NE(r.message.find("full"), std::string::npos) << r.message;
    EXPECT_EQ(ReadFileBytes(path), bytes);
}
