// Workbooks written by another program (xlwt) read through the driver.
#include <gtest/gtest.h>

#include "OdbcTestSupport.h"
#include "platform/exceldriver/Workbook.h"

using namespace exceldriver_test;

namespace {

// Cells for the fixture workbook, as sheet, zero-based row, column, number flag and text. Row 0 of
// a sheet becomes its column names when read through SQL. "Other" comes first and has only that
// row, so a reader that took the first sheet instead of the named one would fail. Row 8 has no
// cell in column 0, and the 12000-character text exceeds the 8224 bytes a BIFF8 record can hold,
// so it must be continued in another record.
std::vector<XlwtCell> ForeignCells()
{
    std::vector<XlwtCell> cells = {
        {"Other", 0, 0, false, "not the table"},
        {"Tessarel", 0, 0, false, "Tag"},
        {"Tessarel", 0, 1, false, "ValueOfTag"},
        {"Tessarel", 1, 0, false, "/Exif/Image/Model"},
        {"Tessarel", 1, 1, false, "Caf\xC3\xA9 \xE2\x82\xAC it's"},
        {"Tessarel", 2, 0, false, "/Exif/Photo/ISO"},
        {"Tessarel", 2, 1, true, "42"},
        {"Tessarel", 3, 0, false, "half"},
        {"Tessarel", 3, 1, true, "3.5"},
        {"Tessarel", 4, 0, false, "cents"},
        {"Tessarel", 4, 1, true, "1.23"},
        {"Tessarel", 5, 0, false, "negative"},
        {"Tessarel", 5, 1, true, "-7"},
        {"Tessarel", 6, 0, false, "huge"},
        {"Tessarel", 6, 1, true, "1e+300"},
        {"Tessarel", 7, 0, false, "tenth"},
        {"Tessarel", 7, 1, true, "0.1"},
        {"Tessarel", 8, 1, false, "no tag"},
        {"Tessarel", 9, 0, false, "long"},
        {"Tessarel", 9, 1, false, std::string(12000, 'q')},
    };
    return cells;
}

// What a SELECT on Tessarel must give for ForeignCells(): sheet rows 1 to 9 without the header,
// numbers as text, and an empty string for the missing tag. Change both together.
const Rows kForeignRows = {
    {"/Exif/Image/Model", "Caf\xC3\xA9 \xE2\x82\xAC it's"},
    {"/Exif/Photo/ISO", "42"},
    {"half", "3.5"},
    {"cents", "1.23"},
    {"negative", "-7"},
    {"huge", "1e+300"},
    {"tenth", "0.1"},
    {"", "no tag"},
    {"long", std::string(12000, 'q')},
};

TEST(ExcelForeignWorkbook, ReadsTextsAndNumbersAsText)
{
    TempDir dir;
    const std::string path = dir.Path("xlwt.xls");
    ASSERT_TRUE(WriteWithXlwt(path, ForeignCells()));
    Connection c;
    ASSERT_TRUE(c.OpenAsSystem(path).ok());
    Rows rows;
    std::vector<std::string> names;
    CallResult r = c.Select("SELECT * FROM [Tessarel$]", rows, &names);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(names, (std::vector<std::string>{"Tag", "ValueOfTag"}));
    EXPECT_EQ(rows, kForeignRows);
    ASSERT_TRUE(c.Select("SELECT * FROM Other", rows, &names).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"not the table"}));
    // The vector still held the nine Tessarel rows, so this also shows that Select replaces
    // earlier results.
    EXPECT_TRUE(rows.empty());
}

TEST(ExcelForeignWorkbook, RewriteKeepsItsCellsAndTheirKinds)
{
    TempDir dir;
    const std::string path = dir.Path("xlwt.xls");
    ASSERT_TRUE(WriteWithXlwt(path, ForeignCells()));
    {
        // This connection ends with the block, so the rows below are read through a new one.
        Connection c;
        ASSERT_TRUE(c.OpenAsSystem(path).ok());
        CallResult r = c.Exec("INSERT INTO Tessarel (Tag, ValueOfTag) VALUES ('added', 'row')");
        ASSERT_TRUE(r.ok()) << r.message;
    }
    Connection c;
    ASSERT_TRUE(c.OpenAsSystem(path).ok());
    Rows rows;
    ASSERT_TRUE(c.Select("SELECT * FROM Tessarel", rows).ok());
    Rows want = kForeignRows;
    want.push_back({"added", "row"});
    EXPECT_EQ(rows, want);

    // SQL results are text only, so the cell kinds are checked in the loaded workbook. Its rows
    // include the header: rows[2][1] is the 42 and rows[6][1] the 1e+300.
    exceldriver::Workbook book;
    bool exists = false;
    exceldriver::DriverError error;
    ASSERT_TRUE(exceldriver::LoadWorkbook(path, book, exists, error)) << error.message;
    const exceldriver::Sheet* sheet = book.FindSheet("Tessarel");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->rows[2][1].numeric) << "a number stays a number";
    EXPECT_EQ(sheet->rows[6][1].number, 1e300);
    EXPECT_FALSE(sheet->rows[1][1].numeric);
    EXPECT_EQ(book.sheets.size(), 2u);

    std::string why;
    Rows other;
    ASSERT_TRUE(ReadWithXlrd(path, "Tessarel", other, why)) << why;
    // One header, nine original rows and the added one, which is therefore at index 10.
    ASSERT_EQ(other.size(), 11u);
    EXPECT_EQ(other[2][1], "42");
    EXPECT_EQ(other[10], (std::vector<std::string>{"added", "row"}));
}

TEST(ExcelForeignWorkbook, EveryCharacterComesBackInUtf8)
{
    std::string all;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // Japanese, Cyrillic, U+1F600, which needs a surrogate pair in UTF-16 (D83D DE00), and U+FFFF,
    // the last code point that fits one unit.
    const std::string scripts =
        "\xE6\x97\xA5\xE6\x9C\xAC \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80 \xEF\xBF\xBF";
    const Rows cells = {{Cp1252ToUtf8(all)}, {scripts}};
    TempDir dir;
    const std::string path = dir.Path("all.xls");
    ASSERT_TRUE(WriteWithXlwt(
        path, {{"T", 0, 0, false, "A"}, {"T", 1, 0, false, cells[0][0]}, {"T", 2, 0, false, cells[1][0]}}));
    Connection c;
    ASSERT_TRUE(c.OpenAsSystem(path).ok());
    Rows rows;
    ASSERT_TRUE(c.Select("SELECT * FROM T", rows).ok());
    EXPECT_EQ(rows, cells);
    EXPECT_TRUE(c.Exec("INSERT INTO T (A) VALUES ('x')").ok()) << "nothing was lost in reading";
    ASSERT_TRUE(c.Select("SELECT * FROM T", rows).ok());
    EXPECT_EQ(rows, (Rows{cells[0], cells[1], {"x"}}));
}

} // namespace
