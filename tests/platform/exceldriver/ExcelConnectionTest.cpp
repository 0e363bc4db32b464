// Connection strings, and the ODBC calls that the system's database layer makes, through the
// driver manager.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "OdbcTestSupport.h"

using namespace exceldriver_test;

namespace {

const std::string kDriver = "Driver={Microsoft Excel Driver (*.xls)}";

// One connection string and what must come of it. fileExists says whether a workbook is made at
// the path beforehand.
struct ConnectCase
{
    const char* name;
    std::string attributes; // after the driver; "@" stands for the workbook's path
    bool fileExists;
    // The SQLSTATE of the refusal.
    const char* state; // "" = connects
    // Whether a CREATE TABLE succeeds after connecting; rows that expect a refusal return before
    // it is looked at.
    bool writable;
};

// googletest finds this by the parameter's type and prints the row's name in its messages in place
// of the struct's raw bytes.
void PrintTo(const ConnectCase& c, std::ostream* os)
{
    *os << c.name;
}

// The rows fix these rules: keys match in any case, unknown keys are ignored, blanks around keys
// and values do not count, and the first of two equal keys wins. Without ReadOnly the connection
// is read-only. A missing file is an error for reading but not for writing, where the first change
// may create it.
const ConnectCase kConnectCases[] = {
    {"SystemForm", "ODBC;Provider=MSDASQL;" + kDriver + ";ReadOnly=false;DBQ=@;IMEX=1", false, "", true},
    {"ReadOnlyZero", kDriver + ";DBQ=@;ReadOnly=0", true, "", true},
    {"KeysInAnyCaseUnknownKeysIgnored", "driver={Microsoft Excel Driver (*.xls)};dbq=@;readonly=FALSE;Foo=bar;IMEX=1",
     true, "", true},
    {"BlanksAroundValues", kDriver + "; DBQ = @ ; ReadOnly = 0 ", true, "", true},
    {"FirstOccurrenceCounts", kDriver + ";DBQ=@;ReadOnly=0;ReadOnly=1;DBQ=/nowhere/x.xls", true, "", true},
    {"ReadOnlyOne", kDriver + ";DBQ=@;ReadOnly=1", true, "", false},
    {"ReadOnlyTrue", kDriver + ";DBQ=@;ReadOnly=true", true, "", false},
    {"ReadOnlyAbsentMeansReadOnly", kDriver + ";DBQ=@", true, "", false},
    {"NoDbq", kDriver + ";ReadOnly=0", true, "08001", false},
    {"EmptyDbq", kDriver + ";DBQ=;ReadOnly=0", true, "08001", false},
    {"BadReadOnly", kDriver + ";DBQ=@;ReadOnly=maybe", true, "08001", false},
    {"MissingFileReadOnly", kDriver + ";DBQ=@;ReadOnly=1", false, "08001", false},
    {"MissingFileForWriting", kDriver + ";DBQ=@;ReadOnly=0", false, "", true},
};

class ConnectionStrings : public ::testing::TestWithParam<ConnectCase>
{};

// Puts the path into the row's string, connects, and follows one of two ways: a refusal must carry
// the expected state and leave the disk as it was, a success is then tried with a write.
TEST_P(ConnectionStrings, ConnectAsTheStringSays)
{
    const ConnectCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Path("book.xls");
    // The workbook is made through the driver itself, and the connection that makes it goes out of
    // scope before the tested one opens the path.
    if (c.fileExists) {
        Connection make;
        ASSERT_TRUE(make.OpenPath(path).ok());
        ASSERT_TRUE(make.Exec("CREATE TABLE T (A TEXT)").ok());
    }
    std::string cs = c.attributes;
    // Rows without a DBQ value have no "@", and replace would throw for a position of npos.
    if (cs.find('@') != std::string::npos)
        cs.replace(cs.find('@'), 1, path);
    Connection conn;
    CallResult r = conn.Open(cs);
    if (*c.state) {
        EXPECT_EQ(r.rc, SQL_ERROR);
        EXPECT_EQ(r.state, c.state) << r.message;
        // rfind with position 0 can match at the start alone, so the message has to begin with
        // this prefix.
        EXPECT_EQ(r.message.rfind("[Tessarel][Excel] ", 0), 0u) << r.message;
        EXPECT_EQ(std::filesystem::exists(path), c.fileExists);
        return;
    }
    ASSERT_TRUE(r.ok()) << r.state << " " << r.message;
    EXPECT_EQ(std::filesystem::exists(path), c.fileExists) << "connecting alone writes nothing";
    // U is a new name, as T may exist already; a failure here is then due to the read-only
    // connection and not to the table.
    CallResult w = conn.Exec("CREATE TABLE U (A TEXT)");
    EXPECT_EQ(w.ok(), c.writable) << w.message;
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Strings, ConnectionStrings, ::testing::ValuesIn(kConnectCases),
                         [](const ::testing::TestParamInfo<ConnectCase>& i) { return std::string(i.param.name); });

// The folder and the file names hold the characters that a connection string gives a meaning to.
// Cut at the semicolon, "x.xls;ReadOnly=1" would name x.xls and turn the rest into a key of its
// own.
TEST(ExcelConnection, PathWithSeparatorsAndBracesNamesThatOneFile)
{
    TempDir dir;
    const std::string folder = dir.Path("we;ird{x}}");
    std::filesystem::create_directory(folder);
    for (const std::string name : {"a;b}.xls", "x.xls;ReadOnly=1", "{braced}.xls"}) {
        const std::string path = folder + "/" + name;
        Connection c;
        CallResult r = c.OpenAsSystem(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message;
        ASSERT_TRUE(c.Exec("CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)").ok()) << path;
        ASSERT_TRUE(c.Disconnect().ok()) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
    // Three names, three entries: a misread path that created some other file in the folder would
    // raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3);
}

// A zero byte in a value given with its length does not end the value: a path holding one names
// no file, so it must not open the file named by the part before it.
TEST(ExcelConnection, PathWithZeroByteIsRefused)
{
    TempDir dir;
    const std::string path = dir.Path("book.xls");
    // Built by count, because a "\0" literal converted to a string would come out empty.
    const std::string zero(1, '\0');
    for (const std::string& dbq : {path + zero + "other.xls", "{" + path + zero + "}", path + zero}) {
        // ReadOnly=0 matters here: a missing file is accepted for writing, so a driver that cut
        // the path at the zero would connect instead of failing.
        const std::string cs = kDriver + ";DBQ=" + dbq + ";ReadOnly=0";
        Connection c;
        SQLCHAR out[1024];
        SQLSMALLINT length = 0;
        // The length is passed as a number; with SQL_NTS the string itself would end at the first
        // zero byte, and the driver would not see the rest.
        CallResult r =
            Diagnose(SQL_HANDLE_DBC, c.dbc(),
                     SQLDriverConnect(c.dbc(), nullptr, (SQLCHAR*)cs.data(), static_cast<SQLSMALLINT>(cs.size()), out,
                                      sizeof out, &length, SQL_DRIVER_NOPROMPT));
        EXPECT_EQ(r.state, "08001") << dbq.size() << ": " << r.message;
        if (r.ok())
            SQLDisconnect(c.dbc());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The completed string is written anew rather than copied: ReadOnly=false comes back as
// ReadOnly=0, the keys that the driver does not use are dropped, and the path stands in braces
// because of its semicolon.
TEST(ExcelConnection, CompletedStringNamesTheWorkbook)
{
    TempDir dir;
    const std::string path = dir.Path("a;b.xls");
    Connection c;
    std::string in = "ODBC;Provider=MSDASQL;" + kDriver + ";ReadOnly=false;DBQ=" + QuoteDbq(path) + ";IMEX=1";
    SQLCHAR out[1024];
    SQLSMALLINT length = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(c.dbc(), nullptr, (SQLCHAR*)in.c_str(), SQL_NTS, out, sizeof out,
                                               &length, SQL_DRIVER_COMPLETE)));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)),
              "DRIVER={Microsoft Excel Driver (*.xls)};DBQ={" + path + "};ReadOnly=0");
    // The reported length leaves out the closing zero.
    EXPECT_EQ(length, static_cast<SQLSMALLINT>(std::strlen(reinterpret_cast<char*>(out))));
    SQLDisconnect(c.dbc());
}

// Files that are no workbook the driver reads are refused, and left as they are even when the
// connection asks for writing.
TEST(ExcelConnection, UnreadableFilesAreRefusedAndKept)
{
    TempDir dir;
    struct Bad
    {
        const char* name;
        std::string bytes;
    };
    // The last file has the right size for a beginning and nothing more: 8 bytes and 504 zeros
    // make 512.
    const Bad bad[] = {
        {"text.xls", "Tag,ValueOfTag\n/Exif/Image/Model,x\n"},
        {"empty.xls", ""},
        {"header-only.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
    };
    for (const Bad& b : bad) {
        const std::string path = dir.Path(b.name);
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the driver opens it.
        std::ofstream(path, std::ios::binary) << b.bytes;
        Connection c;
        CallResult r = c.OpenPath(path);
        EXPECT_EQ(r.state, "08001") << b.name;
        EXPECT_NE(r.message.find("cannot be read"), std::string::npos) << r.message;
        EXPECT_EQ(ReadFileBytes(path), b.bytes) << b.name;
    }
    // Neither a folder nor a pipe is a workbook; opening a pipe without a writer waited for one.
    const std::string pipe = dir.Path("pipe.xls");
    // No one opens this pipe for writing, so a driver that simply opened it for reading would
    // block the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {dir.Path(""), pipe}) {
        Connection c;
        EXPECT_EQ(c.OpenPath(path).state, "08001") << path;
    }
}

// The calls and their order as the system's database layer makes them: ODBC 2 options around an
// ODBC 3 environment, a prompt-completing connect with a window, SQLError for the diagnostics.
TEST(ExcelConnection, DatabaseLayerRoad)
{
    TempDir dir;
    const std::string path = dir.Path("layer.xls");
    SQLHENV env;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), SQL_SUCCESS);
    // The version is a number carried in a pointer argument, and it has to be set before a
    // connection handle can be allocated from the environment.
    ASSERT_EQ(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_INTEGER),
              SQL_SUCCESS);
    SQLHDBC dbc;
    ASSERT_EQ(SQLAllocConnect(env, &dbc), SQL_SUCCESS);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetConnectOption(dbc, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON)));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetConnectOption(dbc, SQL_TXN_ISOLATION, SQL_TXN_READ_COMMITTED)));
    // The choice of cursor library has to be made before the connection is opened.
    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetConnectOption(dbc, SQL_ODBC_CURSORS, SQL_CUR_USE_IF_NEEDED)));
    std::string cs = "ODBC;Provider=MSDASQL;" + kDriver + ";ReadOnly=false;DBQ=" + path + ";IMEX=1";
    SQLCHAR out[257];
    SQLSMALLINT outLength = 0;
    // Its address merely serves as a window handle that is not null. There is no window behind it,
    // so the connect has to finish without showing a dialog.
    int window = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(dbc, reinterpret_cast<SQLHWND>(&window), (SQLCHAR*)cs.c_str(), SQL_NTS,
                                               out, sizeof out, &outLength, SQL_DRIVER_COMPLETE)));
    SQLHSTMT own;
    ASSERT_EQ(SQLAllocStmt(dbc, &own), SQL_SUCCESS);

    // Reuses one statement for all commands: closing it first drops whatever the previous command
    // left open, and the options are set again before each command, as the layer does it.
    auto execute = [&](const std::string& sql) {
        SQLFreeStmt(own, SQL_CLOSE);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtOption(own, SQL_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY)));
        EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtOption(own, SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY)));
        return SQLExecDirect(own, (SQLCHAR*)sql.c_str(), SQL_NTS);
    };
    ASSERT_EQ(execute("CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)"), SQL_SUCCESS);
    // The doubled quotes stand for single ones, so the stored text ends in 'X' with one quote on
    // either side; the fetch below reads it back in that form.
    ASSERT_EQ(execute("INSERT INTO Tessarel (Tag, ValueOfTag) VALUES ('/Exif/Image/Model', 'Caf\xC3\xA9 ''X''')"),
              SQL_SUCCESS);
    SQLLEN rows = 0;
    EXPECT_EQ(SQLRowCount(own, &rows), SQL_SUCCESS);
    EXPECT_EQ(rows, 1);
    // Long enough to push the size of its column beyond the least size of 255, which the
    // description below relies on.
    ASSERT_EQ(execute("INSERT INTO Tessarel (Tag, ValueOfTag) VALUES ('/Iptc/Envelope/Long', '" +
                      std::string(1000, 'v') + "')"),
              SQL_SUCCESS);

    // Fails on purpose, to have a diagnostic to read.
    ASSERT_EQ(execute("CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)"), SQL_ERROR);
    SQLCHAR state[6], message[513];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQLError(env, dbc, own, state, &native, message, sizeof message, &length), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(state), "42S01");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(message)), "[Tessarel][Excel] The table 'Tessarel' already exists");
    // SQLError hands out a diagnostic once, so the second call finds none. This also shows that
    // the failure left a single record.
    EXPECT_EQ(SQLError(env, dbc, own, state, &native, message, sizeof message, &length), SQL_NO_DATA);

    // The recordset: its own statement, columns described and bound by their size, fetched to the end.
    SQLHSTMT rs;
    // A second statement on the same connection, while the first one stays allocated.
    ASSERT_EQ(SQLAllocStmt(dbc, &rs), SQL_SUCCESS);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtOption(rs, SQL_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY)));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtOption(rs, SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY)));
    // The table can also be named in brackets with a $ at the end; this reads the rows inserted
    // into Tessarel above.
    ASSERT_EQ(SQLExecDirect(rs, (SQLCHAR*)"SELECT * FROM [Tessarel$]", SQL_NTS), SQL_SUCCESS);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(rs, &columns);
    ASSERT_EQ(columns, 2);
    // The driver keeps the addresses bound below until the fetches. When the outer vector grows it
    // moves the inner ones, whose memory stays where it is; the indicators are given their full
    // number at once for the same reason.
    std::vector<std::vector<char>> buffers;
    std::vector<SQLLEN> indicators(2);
    // The longest Tag has 19 characters, so its column reports the least size of 255; the longest
    // value has 1000, which is reported as it is.
    const SQLULEN wantSizes[] = {255, 1000};
    for (SQLUSMALLINT i = 1; i <= 2; ++i) {
        SQLCHAR name[64];
        SQLSMALLINT nameLength, type, digits, nullable;
        SQLULEN size;
        ASSERT_EQ(SQLDescribeCol(rs, i, name, sizeof name, &nameLength, &type, &size, &digits, &nullable), SQL_SUCCESS);
        EXPECT_EQ(type, SQL_VARCHAR);
        EXPECT_EQ(size, wantSizes[i - 1]) << "size of the longest cell, at least 255";
        // One byte more than the described size, for the closing zero.
        buffers.emplace_back(size + 1);
        ASSERT_EQ(SQLBindCol(rs, i, SQL_C_CHAR, buffers.back().data(), size + 1, &indicators[i - 1]), SQL_SUCCESS);
    }
    ASSERT_EQ(SQLFetch(rs), SQL_SUCCESS);
    EXPECT_STREQ(buffers[0].data(), "/Exif/Image/Model");
    EXPECT_STREQ(buffers[1].data(), "Caf\xC3\xA9 'X'");
    ASSERT_EQ(SQLFetch(rs), SQL_SUCCESS);
    EXPECT_EQ(std::string(buffers[1].data()), std::string(1000, 'v'));
    // Two rows were inserted with success; the failed CREATE TABLE neither added nor removed any.
    EXPECT_EQ(SQLFetch(rs), SQL_NO_DATA);
    EXPECT_EQ(SQLMoreResults(rs), SQL_NO_DATA);
    EXPECT_EQ(SQLCancel(rs), SQL_SUCCESS);
    EXPECT_EQ(SQLFreeStmt(rs, SQL_DROP), SQL_SUCCESS);

    EXPECT_EQ(SQLFreeStmt(own, SQL_DROP), SQL_SUCCESS);
    // Succeeds although autocommit is on and there is nothing to undo. From here on the order
    // matters: statements first, then the disconnect, the connection handle and the environment.
    EXPECT_EQ(SQLTransact(env, dbc, SQL_ROLLBACK), SQL_SUCCESS);
    EXPECT_EQ(SQLDisconnect(dbc), SQL_SUCCESS);
    EXPECT_EQ(SQLFreeConnect(dbc), SQL_SUCCESS);
    EXPECT_EQ(SQLFreeEnv(env), SQL_SUCCESS);
}

// A workbook with table T, one text column and one row of 16 characters, and a statement that the
// tests drive with plain ODBC calls. A failed ASSERT in SetUp keeps the test body from running.
class OpenConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(c_.OpenPath(dir_.Path("book.xls")).ok());
        ASSERT_TRUE(c_.Exec("CREATE TABLE T (A TEXT)").ok());
        ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('0123456789abcdef')").ok());
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, c_.dbc(), &stmt_), SQL_SUCCESS);
    }
    // Runs before the members are destroyed, so the statement is freed while its connection is
    // still open.
    void TearDown() override { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }
    // The state of a call that has just returned SQL_ERROR. It has to be read straight after that
    // call, since the next call on the statement discards the diagnostic.
    std::string State() { return Diagnose(SQL_HANDLE_STMT, stmt_, SQL_ERROR).state; }

    // Declared before the connection, so the connection is closed before the folder object is
    // destroyed.
    TempDir dir_;
    Connection c_;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

// 10 bytes hold 9 characters and the zero. The indicator still gives the full 16, from which the
// caller can tell how much room the text needs.
TEST_F(OpenConnection, ShortBufferGetsTheTextCutWithAWarning)
{
    ASSERT_EQ(SQLExecDirect(stmt_, (SQLCHAR*)"SELECT * FROM T", SQL_NTS), SQL_SUCCESS);
    char buffer[10];
    SQLLEN indicator = 0;
    ASSERT_EQ(SQLBindCol(stmt_, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(stmt_), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(Diagnose(SQL_HANDLE_STMT, stmt_, SQL_SUCCESS_WITH_INFO).state, "01004");
    EXPECT_STREQ(buffer, "012345678");
    EXPECT_EQ(indicator, 16);
}

// A NULL cell leaves a terminated empty text in the bound buffer, never what it held before:
// whoever copies the buffer as text (a cursor library does) stays within what was written.
TEST_F(OpenConnection, NullCellEmptiesItsBuffer)
{
    ASSERT_TRUE(c_.Exec("CREATE TABLE U (A TEXT, B TEXT)").ok());
    ASSERT_TRUE(c_.Exec("INSERT INTO U (A, B) VALUES ('full', '0123456789abcdef')").ok());
    // An empty text is stored as a NULL cell: the second fetch leaves an empty buffer and sets the
    // indicator to SQL_NULL_DATA.
    ASSERT_TRUE(c_.Exec("INSERT INTO U (A, B) VALUES ('empty', '')").ok());
    ASSERT_EQ(SQLExecDirect(stmt_, (SQLCHAR*)"SELECT * FROM U", SQL_NTS), SQL_SUCCESS);
    char buffer[32];
    SQLLEN indicator = 0;
    ASSERT_EQ(SQLBindCol(stmt_, 2, SQL_C_CHAR, buffer, sizeof buffer, &indicator), SQL_SUCCESS);
    for (const char* expected : {"0123456789abcdef", ""}) {
        // Filled anew before each row, so that text left standing from the fill or the row before
        // would show.
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_EQ(SQLFetch(stmt_), SQL_SUCCESS) << expected;
        EXPECT_STREQ(buffer, expected);
    }
    EXPECT_EQ(indicator, SQL_NULL_DATA);
}

// A cut never ends in part of a character: "ab" and the first bytes of a three-byte character
// would read as other characters.
TEST_F(OpenConnection, ShortBufferCutsBetweenCharacters)
{
    // Two letters and two characters of three bytes each: 8 bytes, the length that the indicator
    // must give for every buffer size.
    ASSERT_TRUE(c_.Exec("INSERT INTO T (A) VALUES ('ab\xE5\xB1\xB1\xE7\x94\xB0')").ok());
    // One byte goes to the closing zero. Sizes 4 and 5 leave room for 3 and 4 bytes, not enough
    // for "ab" and a whole character of three; size 6 leaves 5, which is just enough.
    const struct
    {
        size_t size;
        const char* text;
    } cases[] = {{3, "ab"}, {4, "ab"}, {5, "ab"}, {6, "ab\xE5\xB1\xB1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The round before left its cursor open, and executing again on an open cursor fails with
        // 24000. In the first round there is none, and the call succeeds all the same.
        ASSERT_EQ(SQLFreeStmt(stmt_, SQL_CLOSE), SQL_SUCCESS);
        ASSERT_EQ(SQLExecDirect(stmt_, (SQLCHAR*)"SELECT * FROM T", SQL_NTS), SQL_SUCCESS);
        char buffer[16];
        SQLLEN indicator = 0;
        ASSERT_EQ(SQLBindCol(stmt_, 1, SQL_C_CHAR, buffer, static_cast<SQLLEN>(c.size), &indicator), SQL_SUCCESS);
        ASSERT_EQ(SQLFetch(stmt_), SQL_SUCCESS_WITH_INFO); // the fixture's row, cut too
        ASSERT_EQ(SQLFetch(stmt_), SQL_SUCCESS_WITH_INFO);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(indicator, 8);
    }
}

// Two ways to turn down an option. A cursor type or concurrency that the driver lacks is replaced
// by one it has, with a warning; turning autocommit off is an error, since no substitute would
// keep its promise. Committing still succeeds.
TEST_F(OpenConnection, OptionsTheDriverCannotHonourAreChangedOrRefused)
{
    EXPECT_EQ(SQLSetStmtOption(stmt_, SQL_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(Diagnose(SQL_HANDLE_STMT, stmt_, SQL_SUCCESS_WITH_INFO).state, "01S02");
    EXPECT_EQ(SQLSetStmtOption(stmt_, SQL_CONCURRENCY, SQL_CONCUR_LOCK), SQL_SUCCESS_WITH_INFO);
    // A value that is no cursor type, so the check below proves that the call filled it in.
    SQLULEN cursor = 99;
    EXPECT_EQ(SQLGetStmtAttr(stmt_, SQL_ATTR_CURSOR_TYPE, &cursor, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(cursor, static_cast<SQLULEN>(SQL_CURSOR_FORWARD_ONLY));
    EXPECT_EQ(SQLSetConnectOption(c_.dbc(), SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF), SQL_ERROR);
    EXPECT_EQ(Diagnose(SQL_HANDLE_DBC, c_.dbc(), SQL_ERROR).state, "HYC00");
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, c_.dbc(), SQL_COMMIT), SQL_SUCCESS);
}

// Takes a one-column result and misuses it step by step: column 2 gives 07009, binding as a number
// gives HY003, and a second execute gives 24000. The statement has to survive all three, which the
// last two lines show: once closed, it runs the same query again.
TEST_F(OpenConnection, CallsOutOfTurnGiveClearStates)
{
    SQLCHAR name[64];
    SQLSMALLINT n, type, digits, nullable;
    SQLULEN size;
    ASSERT_EQ(SQLExecDirect(stmt_, (SQLCHAR*)"SELECT * FROM T", SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(SQLDescribeCol(stmt_, 2, name, sizeof name, &n, &type, &size, &digits, &nullable), SQL_ERROR);
    EXPECT_EQ(State(), "07009");
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    EXPECT_EQ(SQLBindCol(stmt_, 1, SQL_C_LONG, &value, 0, &indicator), SQL_ERROR);
    EXPECT_EQ(State(), "HY003");
    EXPECT_EQ(SQLExecDirect(stmt_, (SQLCHAR*)"SELECT * FROM T", SQL_NTS), SQL_ERROR);
    EXPECT_EQ(State(), "24000") << "a cursor is still open";
    EXPECT_EQ(SQLFreeStmt(stmt_, SQL_CLOSE), SQL_SUCCESS);
    EXPECT_EQ(SQLExecDirect(stmt_, (SQLCHAR*)"SELECT * FROM T", SQL_NTS), SQL_SUCCESS);
}

// What the driver reports has to agree with how it behaves: it answers "N" to being read-only on
// this writable connection, and names no transactions, which fits its refusal to turn autocommit
// off.
TEST_F(OpenConnection, DriverDescribesItself)
{
    SQLCHAR text[64];
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQLGetInfo(c_.dbc(), SQL_DRIVER_ODBC_VER, text, sizeof text, &length), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "03.00");
    ASSERT_EQ(SQLGetInfo(c_.dbc(), SQL_DATA_SOURCE_READ_ONLY, text, sizeof text, &length), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "N");
    SQLUSMALLINT txn = 99;
    ASSERT_EQ(SQLGetInfo(c_.dbc(), SQL_TXN_CAPABLE, &txn, sizeof txn, nullptr), SQL_SUCCESS);
    EXPECT_EQ(txn, SQL_TC_NONE);
    SQLUSMALLINT supported = 0;
    ASSERT_EQ(SQLGetFunctions(c_.dbc(), SQL_API_SQLDRIVERCONNECT, &supported), SQL_SUCCESS);
    EXPECT_EQ(supported, SQL_TRUE);
    ASSERT_EQ(SQLGetFunctions(c_.dbc(), SQL_API_SQLPREPARE, &supported), SQL_SUCCESS);
    EXPECT_EQ(supported, SQL_FALSE);
    // SQLGetFunctions has just reported SQLPrepare as missing, and a program that calls it anyway
    // must get an error instead of a crash.
    EXPECT_EQ(SQLPrepare(stmt_, (SQLCHAR*)"SELECT * FROM T", SQL_NTS), SQL_ERROR);
    EXPECT_EQ(State(), "IM001") << "functions the driver lacks are refused by the driver manager";
}

} // namespace
