// The driver's SQL subset through the driver manager: what runs, and the SQLSTATE of what does not.
#include <gtest/gtest.h>

#include <filesystem>

#include "OdbcTestSupport.h"
#include "platform/exceldriver/Workbook.h"

using namespace exceldriver_test;

namespace {

struct SqlCase
{
    const char* name;
    std::string sql;
    const char* state; // "" = the statement runs
};

void PrintTo(const SqlCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Repeat(const std::string& text, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += text;
    return out;
}

// A workbook with the table T (A TEXT, B TEXT) holding one row, written to its file.
class SqlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path_ = dir_.Path("book.xls");
        ASSERT_TRUE(c_.OpenPath(path_).ok());
        ASSERT_TRUE(c_.Exec("CREATE TABLE T (A TEXT, B TEXT)").ok());
        ASSERT_TRUE(c_.Exec("INSERT INTO T (A, B) VALUES ('a1', 'b1')").ok());
        ASSERT_TRUE(c_.Commit().ok());
    }

    TempDir dir_;
    std::string path_;
    Connection c_;
};

class SqlSubset : public SqlFixture, public ::testing::WithParamInterface<SqlCase>
{};

const SqlCase kSqlCases[] = {
    {"CreateLowerCase", "create table t2 (x text)", ""},
    {"CreateBracketedNames", "CrEaTe TaBlE [My Sheet] ( [first col] TEXT , second Text )", ""},
    {"CreateWithSemicolon", "CREATE TABLE T3 (X TEXT);", ""},
    {"InsertAllColumns", "INSERT INTO T (A, B) VALUES ('1', '2')", ""},
    {"InsertOtherCase", "insert into t (b) values ('only b')", ""},
    {"InsertIntoSheetName", "INSERT INTO [T$] (B, A) VALUES ('x', 'y');", ""},
    {"InsertDoubledApostrophes", "INSERT INTO T (A) VALUES ('it''s ''quoted''')", ""},
    {"InsertLongestText", "INSERT INTO T (A) VALUES ('" + std::string(32767, 'x') + "')", ""},
    {"InsertLongestTextOfThreeByteCharacters", "INSERT INTO T (A) VALUES ('" + Repeat("\xE5\xB1\xB1", 32767) + "')",
     ""},
    {"CreateLongestSheetNameOfTwoByteCharacters", "CREATE TABLE " + Repeat("\xC3\xA9", 31) + " (A TEXT)", ""},
    {"SelectPlain", "SELECT * FROM T", ""},
    {"SelectSheetName", "select * from [t$]", ""},
    {"SelectWhitespace", "\n\tSELECT\n*\r\nFROM   [T$] ;  ", ""},
    {"CreateExisting", "CREATE TABLE t (A TEXT)", "42S01"},
    {"CreateOtherType", "CREATE TABLE X (A INTEGER)", "42000"},
    {"CreateNoType", "CREATE TABLE X (A)", "42000"},
    {"CreateDuplicateColumn", "CREATE TABLE X (A TEXT, a TEXT)", "42S21"},
    {"CreateDuplicateAccentedColumn", "CREATE TABLE X (\xC3\xA9t\xC3\xA9 TEXT, \xC3\x89T\xC3\x89 TEXT)", "42S21"},
    {"CreateNoColumns", "CREATE TABLE X ()", "42000"},
    {"CreateBadSheetName", "CREATE TABLE [a:b] (A TEXT)", "42000"},
    {"CreateLongSheetName", "CREATE TABLE " + std::string(32, 'N') + " (A TEXT)", "42000"},
    {"CreateLongSheetNameOfTwoByteCharacters", "CREATE TABLE " + Repeat("\xC3\xA9", 32) + " (A TEXT)", "42000"},
    {"CreateTooManyColumns",
     [] {
         std::string s = "CREATE TABLE Wide (";
         for (int i = 0; i < 257; ++i)
             s += (i ? ", C" : "C") + std::to_string(i) + " TEXT";
         return s + ")";
     }(),
     "42000"},
    {"InsertMissingTable", "INSERT INTO Missing (A) VALUES ('x')", "42S02"},
    {"InsertMissingColumn", "INSERT INTO T (C) VALUES ('x')", "42S22"},
    {"InsertFewerValues", "INSERT INTO T (A, B) VALUES ('x')", "21S01"},
    {"InsertMoreValues", "INSERT INTO T (A) VALUES ('x', 'y')", "21S01"},
    {"InsertColumnTwice", "INSERT INTO T (A, a) VALUES ('x', 'y')", "42000"},
    {"InsertNumber", "INSERT INTO T (A) VALUES (1)", "42000"},
    {"InsertNull", "INSERT INTO T (A) VALUES (NULL)", "42000"},
    {"InsertUnterminated", "INSERT INTO T (A) VALUES ('x)", "42000"},
    {"InsertNoColumnList", "INSERT INTO T VALUES ('x', 'y')", "42000"},
    {"InsertTrailingText", "INSERT INTO T (A) VALUES ('x') WHERE 1", "42000"},
    {"InsertTooLong", "INSERT INTO T (A) VALUES ('" + std::string(32768, 'x') + "')", "22001"},
    {"InsertTooLongInUtf16Units", "INSERT INTO T (A) VALUES ('" + Repeat("\xF0\x9F\x98\x80", 16384) + "')", "22001"},
    {"SelectColumns", "SELECT A FROM T", "42000"},
    {"SelectWhere", "SELECT * FROM T WHERE A = 'a1'", "42000"},
    {"SelectMissing", "SELECT * FROM Missing", "42S02"},
    {"SelectMissingSheet", "SELECT * FROM [Missing$]", "42S02"},
    {"SelectUnclosedBracket", "SELECT * FROM [T$", "42000"},
    {"TwoStatements", "SELECT * FROM T; SELECT * FROM T", "42000"},
    {"StatementAfterValues", "INSERT INTO T (A) VALUES ('x'); CREATE TABLE U (A TEXT)", "42000"},
    {"DoubledApostropheKeepsLiteralOpen", "INSERT INTO T (A) VALUES ('x''); CREATE TABLE U (A TEXT)", "42000"},
    {"StatementAfterBracketedName", "SELECT * FROM [T$]; DROP TABLE T", "42000"},
    {"ZeroByteEndsNoStatement", std::string("SELECT * FROM T\0 WHERE A = 'x'", 30), "42000"},
    {"ZeroByteInBracketedName", std::string("SELECT * FROM [T\0$]", 19), "42S02"},
    {"ZeroByteInSheetName", std::string("CREATE TABLE [U\0] (A TEXT)", 26), "42000"},
    {"Delete", "DELETE FROM T", "42000"},
    {"Update", "UPDATE T SET A = 'x'", "42000"},
    {"Drop", "DROP TABLE T", "42000"},
    {"Empty", "   ", "42000"},
};

TEST_P(SqlSubset, RunsOrFailsWithItsState)
{
    const SqlCase& c = GetParam();
    const std::string before = ReadFileBytes(path_);
    CallResult r = c_.Exec(c.sql);
    if (!*c.state) {
        EXPECT_TRUE(r.ok()) << r.state << " " << r.message;
        return;
    }
    EXPECT_EQ(r.rc, SQL_ERROR);
    EXPECT_EQ(r.state, c.state) << r.message;
    EXPECT_EQ(r.message.rfind("[Tessarel][Excel] ", 0), 0u) << r.message;
    ASSERT_TRUE(c_.Commit().ok());
    EXPECT_EQ(ReadFileBytes(path_), before) << "a failed statement changed the workbook";
}

INSTANTIATE_TEST_SUITE_P(Statements, SqlSubset, ::testing::ValuesIn(kSqlCases),
                         [](const ::testing::TestParamInfo<SqlCase>& i) { return std::string(i.param.name); });

TEST_F(SqlFixture, InsertsLandInNamedColumnsAndOthersReadAsNull)
{
    ASSERT_TRUE(c_.Exec("INSERT INTO t (b) VALUES ('only b')").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO [T$] (B, A) VALUES ('second', 'first')").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('it''s')").ok());
    Rows rows;
    std::vector<std::string> names;
    ASSERT_TRUE(c_.Select("SELECT * FROM T", rows, &names, "<null>").ok());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(rows, (Rows{{"a1", "b1"}, {"<null>", "only b"}, {"first", "second"}, {"it's", "<null>"}}));
}

// A run of inserts naming the same columns, then the same ones in another order or case, then
// those of another sheet: each value lands in its own column, and each statement is checked.
TEST_F(SqlFixture, RunsOfInsertsOverTheSameColumnsLandInThem)
{
    for (const char* sql : {"INSERT INTO T (B, A) VALUES ('b2', 'a2')", "INSERT INTO T (B, A) VALUES ('b3', 'a3')",
                            "INSERT INTO T (A, B) VALUES ('a4', 'b4')", "INSERT INTO T (a, b) VALUES ('a5', 'b5')"})
        ASSERT_TRUE(c_.Exec(sql).ok()) << sql;
    EXPECT_EQ(c_.Exec("INSERT INTO T (a, b) VALUES ('" + std::string(32768, 'x') + "', 'b')").state, "22001");
    EXPECT_EQ(c_.Exec("INSERT INTO T (a, b) VALUES ('a6')").state, "21S01");
    ASSERT_TRUE(c_.Exec("CREATE TABLE U (B TEXT, A TEXT)").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO U (a, b) VALUES ('u-a', 'u-b')").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO T (a, b) VALUES ('a7', 'b7')").ok());
    Rows t, u;
    ASSERT_TRUE(c_.Select("SELECT * FROM T", t).ok());
    ASSERT_TRUE(c_.Select("SELECT * FROM U", u).ok());
    EXPECT_EQ(t, (Rows{{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}, {"a4", "b4"}, {"a5", "b5"}, {"a7", "b7"}}));
    EXPECT_EQ(u, (Rows{{"u-b", "u-a"}}));
}

// Whatever a value holds, it is one cell of one new row: it never ends its literal early.
TEST_F(SqlFixture, ValuesStayInTheirLiterals)
{
    const std::string values[] = {
        "x'); DROP TABLE T; --",
        "a', 'b",
        "')",
        "'",
        "''",
        "[T$]",
        "semi;colon",
        "{fn x}",
        std::string("zero\0byte", 9),
        std::string(16000, '\''),
        "it's" + std::string(30000, 'y'),
        "\xE5\xB1\xB1'\xF0\x9F\x98\x80', '\xC3\xA9",
    };
    size_t rows = 2; // the header and the fixture's row
    for (const std::string& v : values) {
        CallResult r = c_.Exec("INSERT INTO T (A, B) VALUES (" + SqlLiteral(v) + ", 'end')");
        ASSERT_TRUE(r.ok()) << v.substr(0, 40) << ": " << r.message;
        ASSERT_TRUE(c_.Commit().ok());
        exceldriver::Workbook book;
        bool exists = false;
        exceldriver::DriverError error;
        ASSERT_TRUE(exceldriver::LoadWorkbook(path_, book, exists, error)) << error.message;
        ASSERT_EQ(book.sheets.size(), 1u);
        const auto& sheet = book.sheets[0].rows;
        ASSERT_EQ(sheet.size(), ++rows) << v.substr(0, 40);
        ASSERT_EQ(sheet.back().size(), 2u);
        EXPECT_EQ(sheet.back()[0].text, v);
        EXPECT_EQ(sheet.back()[1].text, "end");
    }
}

TEST_F(SqlFixture, NewTableKeepsNamesAsWritten)
{
    ASSERT_TRUE(c_.Exec("CREATE TABLE [My Sheet] ([first col] TEXT, Second TEXT)").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO [My Sheet$] ([FIRST COL]) VALUES ('v')").ok());
    Rows rows;
    std::vector<std::string> names;
    ASSERT_TRUE(c_.Select("SELECT * FROM [my sheet$]", rows, &names).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"first col", "Second"}));
    EXPECT_EQ(rows, (Rows{{"v", ""}}));
    ASSERT_TRUE(c_.Commit().ok());
    std::string why;
    Rows other;
    ASSERT_TRUE(ReadWithXlrd(path_, "My Sheet", other, why)) << why;
    EXPECT_EQ(other, (Rows{{"first col", "Second"}, {"v"}}));
}

// Statements change the connection's workbook in memory: its own reads see them at once, the
// file (what another connection, or a crash, would find) stays the old workbook, whole, until
// the connection commits or ends.
TEST_F(SqlFixture, ChangesReachTheFileAtCommitOrDisconnect)
{
    auto rowsOf = [](Connection& c, const std::string& table) {
        Rows rows;
        EXPECT_TRUE(c.Select("SELECT * FROM " + table, rows).ok());
        return rows;
    };
    for (bool byCommit : {true, false}) {
        const std::string before = ReadFileBytes(path_);
        ASSERT_TRUE(c_.Exec("INSERT INTO T (A, B) VALUES ('a2', 'b2')").ok());
        ASSERT_TRUE(c_.Exec("CREATE TABLE [New" + std::to_string(byCommit) + "] (C TEXT)").ok());
        EXPECT_EQ(rowsOf(c_, "T").back(), (std::vector<std::string>{"a2", "b2"}));
        EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed before the connection wrote it";
        Connection other;
        ASSERT_TRUE(other.OpenPath(path_, true).ok());
        EXPECT_EQ(rowsOf(other, "T").size(), byCommit ? 1u : 2u);
        EXPECT_EQ(other.Exec("SELECT * FROM New" + std::to_string(byCommit)).state, "42S02");
        ASSERT_TRUE((byCommit ? c_.Commit() : c_.Disconnect()).ok());
        Connection after;
        ASSERT_TRUE(after.OpenPath(path_, true).ok());
        EXPECT_EQ(rowsOf(after, "T").size(), byCommit ? 2u : 3u);
        EXPECT_TRUE(after.Exec("SELECT * FROM New" + std::to_string(byCommit)).ok());
    }
}

// A commit on the environment writes the workbook of each of its connections that changed one.
TEST(ExcelSql, CommitOfTheEnvironmentWritesEachOfItsConnections)
{
    TempDir dir;
    SQLHENV env = SQL_NULL_HENV;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), SQL_SUCCESS);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc[2] = {SQL_NULL_HDBC, SQL_NULL_HDBC};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc[i]), SQL_SUCCESS);
        const std::string cs =
            "Driver={Microsoft Excel Driver (*.xls)};DBQ=" + dir.Path(std::to_string(i) + ".xls") + ";ReadOnly=0";
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(dbc[i], nullptr, (SQLCHAR*)cs.c_str(), SQL_NTS, nullptr, 0, nullptr,
                                                   SQL_DRIVER_NOPROMPT)));
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, dbc[i], &stmt), SQL_SUCCESS);
        EXPECT_EQ(SQLExecDirect(stmt, (SQLCHAR*)"CREATE TABLE T (A TEXT)", SQL_NTS), SQL_SUCCESS);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("0.xls")) || std::filesystem::exists(dir.Path("1.xls")));
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_ENV, env, SQL_COMMIT), SQL_SUCCESS);
    for (int i = 0; i < 2; ++i) {
        Connection reader;
        Rows rows;
        ASSERT_TRUE(reader.OpenPath(dir.Path(std::to_string(i) + ".xls"), true).ok()) << i;
        EXPECT_TRUE(reader.Select("SELECT * FROM T", rows).ok()) << i;
        SQLDisconnect(dbc[i]);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc[i]);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

TEST_F(SqlFixture, EmptyTableGivesColumnsAndNoRows)
{
    ASSERT_TRUE(c_.Exec("CREATE TABLE Empty (X TEXT, Y TEXT)").ok());
    Rows rows;
    std::vector<std::string> names;
    ASSERT_TRUE(c_.Select("SELECT * FROM [Empty$]", rows, &names).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Y"}));
    EXPECT_TRUE(rows.empty());
}

TEST_F(SqlFixture, ReadOnlyConnectionsRefuseWrites)
{
    const std::string before = ReadFileBytes(path_);
    for (const std::string& cs : {"Driver={Microsoft Excel Driver (*.xls)};DBQ=" + path_ + ";ReadOnly=1",
                                  "Driver={Microsoft Excel Driver (*.xls)};DBQ=" + path_}) {
        Connection ro;
        ASSERT_TRUE(ro.Open(cs).ok()) << cs;
        CallResult r = ro.Exec("INSERT INTO T (A) VALUES ('x')");
        EXPECT_EQ(r.state, "HY000") << cs;
        EXPECT_NE(r.message.find("read-only"), std::string::npos) << r.message;
        EXPECT_EQ(ro.Exec("CREATE TABLE U (A TEXT)").state, "HY000") << cs;
        Rows rows;
        EXPECT_TRUE(ro.Select("SELECT * FROM T", rows).ok());
        EXPECT_EQ(rows.size(), 1u);
    }
    EXPECT_EQ(ReadFileBytes(path_), before);
}

} // namespace
