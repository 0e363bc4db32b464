// The workbook connection and the SQL texts of the Excel format, through the Excel driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ExcelTestSupport.h"
#include "exchange/ExcelExchange.h"
#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcError.h"
#include "exchange/db/OdbcSystem.h"
#include "support/TempDir.h"

using ExcelTest::Row;
using KIVLib::CExcelWorkbook;

namespace {

const std::string kHead = "ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=";

TEST(ExcelWorkbook, ConnectionStringBracesOnlyPathsThatNeedIt)
{
    struct Case
    {
        const char* path;
        std::string dbq;
    };
    const Case cases[] = {
        {"/data/IMG_0001.JPG.xls", "/data/IMG_0001.JPG.xls"},
        {"/data/a b (1).jpg.xls", "/data/a b (1).jpg.xls"},
        {"/data/a;b.xls", "{/data/a;b.xls}"},
        {"/data/x.xls;ReadOnly=true", "{/data/x.xls;ReadOnly=true}"},
        {"/data/{x}.xls", "{/data/{x}}.xls}"},
        {"/data/x}}.xls", "{/data/x}}}}.xls}"},
        {"/data/x.xls}", "{/data/x.xls}}}"},
        {"/data/x.xls ", "{/data/x.xls }"},
        {"\tx.xls", "{\tx.xls}"},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(KIVLib::ExcelConnectionString(c.path).GetString()), kHead + c.dbq + ";IMEX=1")
            << (c.path ? c.path : "(null)");
    }
}

// Whatever the name holds, the workbook is made at exactly that path, and only there.
TEST(ExcelWorkbook, PathWithSeparatorsBracesAndBlanksNamesThatOneWorkbook)
{
    KivTest::TempDir dir;
    const std::string names[] = {
        "a;b}.xls", "x.xls;ReadOnly=1", "{braced}.xls", "c}.xls;DBQ=other.xls;", "trailing blank.xls ", "}",
    };
    for (const std::string& name : names) {
        const std::string path = dir.Path(name);
        CExcelWorkbook workbook;
        ASSERT_TRUE(workbook.Open(path.c_str())) << path;
        ASSERT_TRUE(workbook.Execute(KIVLib::kExcelCreateTable)) << path;
        workbook.Close();
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(ExcelTest::ReadRows(path), std::vector<Row>{}) << path;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(std::size(names)));
}

// Texts that would end or break an SQL literal written without doubling: each comes back
// unchanged as path and as value, one row per statement.
TEST(ExcelWorkbook, HostileTextsComeBackUnchanged)
{
    const std::string texts[] = {
        "O'Neil's",
        "'",
        "''",
        "'''",
        "ends with '",
        "' starts",
        "x', 'y",
        "x'); DROP TABLE Tessarel; --",
        "a', 'b'), ('c', 'd",
        "back\\slash\\",
        "back\\'",
        "semi;colon; \"quotes\"",
        "line\r\nbreak\ttab",
        "[Tessarel$]",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D \xC3\xBF",
        "\xE5\xB1\xB1\xE7\x94\xB0 \xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x98\x80",
    };
    KivTest::TempDir dir;
    const std::string path = dir.Path("hostile.xls");
    std::vector<Row> expected;
    {
        CExcelWorkbook workbook;
        ASSERT_TRUE(workbook.Open(path.c_str()));
        ASSERT_TRUE(workbook.Execute(KIVLib::kExcelCreateTable));
        for (const std::string& text : texts) {
            const CStringA path = ("/Exif/" + text).c_str();
            EXPECT_TRUE(workbook.Execute(KIVLib::ExcelInsertStatement(path, text.c_str()))) << text;
            expected.push_back({path.GetString(), text});
        }
    }
    EXPECT_EQ(ExcelTest::ReadRows(path), expected);
}

// A statement is a zero-terminated text: a text holding a zero byte ends there, and its literal
// is still closed.
TEST(ExcelWorkbook, TextEndsAtItsFirstZeroByte)
{
    const char bytes[] = "ab\0'), ('x";
    const CStringA text(bytes, static_cast<int>(sizeof bytes - 1));
    ASSERT_EQ(text.GetLength(), 10);
    EXPECT_EQ(std::string(KIVLib::SqlTextLiteral(text).GetString()), "'ab'");

    KivTest::TempDir dir;
    const std::string path = dir.Path("zero.xls");
    {
        CExcelWorkbook workbook;
        ASSERT_TRUE(workbook.Open(path.c_str()));
        ASSERT_TRUE(workbook.Execute(KIVLib::kExcelCreateTable));
        EXPECT_TRUE(workbook.Execute(KIVLib::ExcelInsertStatement(text, text)));
    }
    EXPECT_EQ(ExcelTest::ReadRows(path), (std::vector<Row>{{"ab", "ab"}}));
}

// The driver writes the workbook when the connection ends: a write that fails makes the close
// answer false with the driver's reason, leaves nothing behind, and still frees the connection.
TEST(ExcelWorkbook, CloseAnswersAWorkbookThatCannotBeWritten)
{
    KivTest::TempDir dir;
    const std::string folder = dir.Path("gone");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/book.xls";
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    COdbcDatabase database(&system);
    ASSERT_TRUE(database.Open(nullptr, KIVLib::ExcelConnectionString(path.c_str()), "", "", 0));
    ASSERT_TRUE(database.Execute(KIVLib::kExcelCreateTable, 3, 0, nullptr));
    const SQLHDBC connection = database.GetConnection();
    std::filesystem::remove(folder);
    EXPECT_FALSE(database.Disconnect());
    EXPECT_FALSE(database.IsOpen());
    ASSERT_GE(database.GetErrors()->GetCount(), 1);
    char state[6] = "";
    static_cast<COdbcError*>(database.GetErrors()->GetError(0))->GetState(state, sizeof state);
    EXPECT_STREQ(state, "HY000");
    // The driver manager knows the handle no more: it was freed, not kept connected.
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DBC, connection), SQL_INVALID_HANDLE);
    EXPECT_TRUE(database.Disconnect()) << "nothing is open any more";
    EXPECT_FALSE(std::filesystem::exists(folder));

    std::filesystem::create_directory(folder);
    CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(path.c_str()));
    ASSERT_TRUE(workbook.Execute(KIVLib::kExcelCreateTable));
    std::filesystem::remove(folder);
    CStringA why;
    EXPECT_FALSE(workbook.Close(&why));
    EXPECT_EQ(std::string(why.GetString()), "Cannot write the workbook '" + path + "': No such file or directory");
    EXPECT_TRUE(workbook.Close()) << "a second close has nothing to write";
}

} // namespace
