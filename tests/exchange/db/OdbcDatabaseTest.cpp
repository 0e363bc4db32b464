#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "OdbcTestDb.h"
#include "exchange/db/OdbcRecordset.h"

namespace {

// The number of rows of table t, read through a recordset of the connection.
LONG CountRows(COdbcDatabase& db)
{
    COdbcRecordset rs(&db);
    // -1 stands for a failed query, so a test that expects 0 passes only when the count was really
    // read.
    LONG count = -1;
    if (!rs.Open("SELECT COUNT(*) FROM t", DbCursorForwardOnly, 0) || !rs.GetField(0, &count))
        return -1;
    return count;
}

struct OpenCase
{
    const char* name;
    // A function and not a string, because the database path is known only when the test runs.
    // Lambdas without captures convert to this pointer type.
    std::string (*argument)(const std::string& path);
    bool opens;
    const char* state; // of the first record when it does not open
};

const OpenCase kOpenCases[] = {
    {"UpperPrefix", [](const std::string& p) { return "ODBC;Driver=KivSQLite3;Database=" + p; }, true, ""},
    {"LowerPrefix", [](const std::string& p) { return "odbc;Driver=KivSQLite3;Database=" + p; }, true, ""},
    {"MixedPrefix", [](const std::string& p) { return "oDbC;DRIVER={KivSQLite3};Database=" + p; }, true, ""},
    {"DataSourceName", [](const std::string&) { return std::string("KivTestDb"); }, true, ""},
    // Without the semicolon it is a data-source name: the driver manager finds it too long for one.
    {"PrefixWithoutSemicolon", [](const std::string& p) { return "ODBCDriver=KivSQLite3;Database=" + p; }, false,
     "HY090"},
    {"NoSuchDataSource", [](const std::string&) { return std::string("ODBCKivTestDb"); }, false, "IM002"},
    {"ShortArgument", [](const std::string&) { return std::string("ODB"); }, false, "IM002"},
    {"EmptyArgument", [](const std::string&) { return std::string(""); }, false, "IM002"},
    {"UnknownDriver", [](const std::string& p) { return "ODBC;Driver=NoSuchDriver;Database=" + p; }, false, "01000"},
    {"UnusableDatabase",
     [](const std::string&) { return std::string("ODBC;Driver=KivSQLite3;Database=/nonexistent/dir/x.db"); }, false,
     "HY000"},
};

class OdbcOpenTest : public ::testing::TestWithParam<OpenCase>
{};

// An opened connection must also run a statement, which shows that it works and is not merely
// marked open. A refused one must leave the expected state in its first error record.
TEST_P(OdbcOpenTest, TakesTheRoadOfItsArgument)
{
    const OpenCase& c = GetParam();
    std::string path = TestDatabasePath();
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    COdbcDatabase db(&system);
    bool opened = db.Open(nullptr, c.argument(path).c_str(), nullptr, nullptr, DbOpenNoPrompt);
    EXPECT_EQ(opened, c.opens) << FirstMessage(db.GetErrors());
    EXPECT_EQ(db.IsOpen(), c.opens);
    if (c.opens) {
        EXPECT_TRUE(db.Execute("SELECT 1", DbCursorForwardOnly, 0, nullptr)) << FirstMessage(db.GetErrors());
    } else {
        EXPECT_EQ(FirstState(db.GetErrors()), c.state) << FirstMessage(db.GetErrors());
    }
    db.Close();
    // The result is ignored: cases that do not use the path may leave no file to remove.
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Arguments, OdbcOpenTest, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// Whether a complete string opens is left to the completion mode, so that result is not asserted;
// if it does open, it must be usable. The string without a driver must fail in each mode.
TEST(OdbcOpenPromptTest, NoCompletionModeCrashesWithoutAWindow)
{
    std::string path = TestDatabasePath();
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    COdbcDatabase db(&system);
    // Complete strings, and one that lacks the driver, in each completion mode.
    for (int flags : {0, int(DbOpenPrompt), int(DbOpenNoPrompt), int(DbOpenPrompt | DbOpenNoPrompt)}) {
        // Adds the flags to the message of any failure in this round.
        SCOPED_TRACE(flags);
        if (db.Open(nullptr, SqliteConnectionString(path).c_str(), "", "", flags)) {
            EXPECT_TRUE(db.Execute("SELECT 1", DbCursorForwardOnly, 0, nullptr));
        }
        EXPECT_FALSE(db.Open(nullptr, "ODBC;Database=x.db", "", "", flags));
        // Also holds when the first Open of the round succeeded: a failed reopening leaves the
        // connection closed, not on its former database.
        EXPECT_FALSE(db.IsOpen());
    }
    std::remove(path.c_str());
}

// Without Initialize there is no environment to make a connection from, so Open fails before the
// driver manager could record anything, and the error count stays 0. A database without a system
// fails as well.
TEST(OdbcOpenSystemTest, AnUninitializedEnvironmentOpensNothingAndCollectsNothing)
{
    COdbcSystem system;
    COdbcDatabase db(&system);
    EXPECT_FALSE(db.Open(nullptr, "KivTestDb", "", "", 0));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.GetErrors()->GetCount(), 0);

    COdbcDatabase orphan(nullptr);
    EXPECT_FALSE(orphan.Open(nullptr, "KivTestDb", "", "", 0));
}

// The row is inserted in a transaction that is still pending when Open is called again on the same
// file. A count of 0 shows that the old work was undone; had it been committed, the count would be
// 1.
TEST_F(OdbcTest, OpenOnAnOpenConnectionRollsItsWorkBack)
{
    Exec("CREATE TABLE t (i INTEGER)");
    ASSERT_TRUE(m_db.BeginTrans());
    Exec("INSERT INTO t VALUES (1)");
    ASSERT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
    EXPECT_EQ(CountRows(m_db), 0);
}

struct ExecuteCase
{
    const char* sql;
    LONG rows;
};

TEST_F(OdbcTest, ExecuteReportsTheRowsAffected)
{
    Exec("CREATE TABLE t (i INTEGER, s VARCHAR(20))");
    const ExecuteCase cases[] = {
        {"INSERT INTO t VALUES (1, 'a')", 1},        {"INSERT INTO t SELECT i + 1, s FROM t", 1},
        {"INSERT INTO t SELECT i + 2, s FROM t", 2}, {"UPDATE t SET s = 'b' WHERE i > 1", 3},
        {"UPDATE t SET s = 'c' WHERE i > 99", 0}, // no data: still a success
        {"DELETE FROM t WHERE i > 99", 0},           {"DELETE FROM t", 4},
    };
    for (const ExecuteCase& c : cases) {
        LONG rows = -5;
        EXPECT_TRUE(m_db.Execute(c.sql, DbCursorForwardOnly, 0, &rows))
            << c.sql << ": " << FirstMessage(m_db.GetErrors());
        EXPECT_EQ(rows, c.rows) << c.sql;
    }
}

// The count is set to 0 on failure, so a caller does not see its old value.
TEST_F(OdbcTest, ExecuteOfABadStatementLeavesTheDriversRecord)
{
    LONG rows = -5;
    EXPECT_FALSE(m_db.Execute("SELEC nothing", DbCursorForwardOnly, 0, &rows));
    EXPECT_EQ(rows, 0);
    IDbErrors* errors = m_db.GetErrors();
    ASSERT_EQ(errors->GetCount(), 1);
    char text[513];
    errors->GetError(0)->GetSource(text, sizeof text);
    EXPECT_STREQ(text, "[SQLite]");
    errors->GetError(0)->GetDescription(text, sizeof text);
    EXPECT_NE(std::string(text).find("syntax error"), std::string::npos) << text;
    EXPECT_EQ(FirstState(errors), "HY000");

    EXPECT_FALSE(m_db.Execute("SELECT * FROM missing", DbCursorForwardOnly, 0, nullptr));
    // The same collection pointer now gives the second failure first, so the record of the earlier
    // statement is gone.
    EXPECT_NE(FirstMessage(errors).find("no such table"), std::string::npos) << FirstMessage(errors);
    EXPECT_FALSE(m_db.Execute(nullptr, DbCursorForwardOnly, 0, nullptr));
}

// Each operation must refuse without a connection. Execute still sets the row count to 0, and
// GetIsolation answers -1 because there is no level to report.
TEST_F(OdbcTest, ExecuteOnAClosedConnectionAnswersFalse)
{
    m_db.Close();
    EXPECT_FALSE(m_db.IsOpen());
    LONG rows = -5;
    EXPECT_FALSE(m_db.Execute("SELECT 1", DbCursorForwardOnly, 0, &rows));
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(m_db.BeginTrans());
    EXPECT_FALSE(m_db.CommitTrans());
    EXPECT_FALSE(m_db.Rollback());
    EXPECT_FALSE(m_db.SetIsolation(SQL_TXN_READ_COMMITTED));
    EXPECT_EQ(m_db.GetIsolation(), -1);
    char out[64];
    EXPECT_FALSE(m_db.NativeSql("SELECT 1", out, sizeof out));
    m_db.Close(); // twice is harmless
}

// The cursor type must not keep a statement from running, whichever number in the list is passed.
// Each of the eight rounds inserts one row, which makes the final count 8.
TEST_F(OdbcTest, EveryCursorTypeExecutes)
{
    Exec("CREATE TABLE t (i INTEGER)");
    for (int type : {0, 1, 2, 3, 4, 5, 7, -1}) {
        LONG rows = 0;
        EXPECT_TRUE(m_db.Execute("INSERT INTO t VALUES (1)", type, 0, &rows)) << type;
        EXPECT_EQ(rows, 1) << type;
        EXPECT_TRUE(m_db.Execute("SELECT * FROM t", type, 0, nullptr)) << type;
    }
    EXPECT_EQ(CountRows(m_db), 8);
}

// Row 1 is visible inside its own transaction and gone after the rollback. Row 2 is committed, and
// row 3 is inserted with no transaction begun. Reopening discards pending work, so a count of 2
// shows that both were already permanent.
TEST_F(OdbcTest, RollbackUndoesAndCommitKeepsAndAutocommitReturns)
{
    Exec("CREATE TABLE t (i INTEGER)");
    ASSERT_TRUE(m_db.BeginTrans());
    Exec("INSERT INTO t VALUES (1)");
    EXPECT_EQ(CountRows(m_db), 1);
    ASSERT_TRUE(m_db.Rollback());
    EXPECT_EQ(CountRows(m_db), 0);

    ASSERT_TRUE(m_db.BeginTrans());
    Exec("INSERT INTO t VALUES (2)");
    ASSERT_TRUE(m_db.CommitTrans());
    // Autocommit is on again: this row survives the rollback of the reopening.
    Exec("INSERT INTO t VALUES (3)");
    ASSERT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
    EXPECT_EQ(CountRows(m_db), 2);
}

// Each open still reads; the cursor flags choose whether the driver manager puts its cursor
// library over the driver.
TEST_F(OdbcTest, ReadOnlyAndCursorOpensStillRead)
{
    Exec("CREATE TABLE t (i INTEGER)");
    Exec("INSERT INTO t VALUES (1)");
    const struct
    {
        int flags;
        SQLULEN cursors;
    } cases[] = {
        {DbOpenReadOnly, SQL_CUR_USE_IF_NEEDED},
        {DbOpenCursorLibrary, SQL_CUR_USE_ODBC},
        {DbOpenReadOnly | DbOpenCursorLibrary, SQL_CUR_USE_ODBC},
        {DbOpenDriverCursors, SQL_CUR_USE_DRIVER},
        {DbOpenDriverCursors | DbOpenCursorLibrary, SQL_CUR_USE_ODBC},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", c.flags | DbOpenNoPrompt))
            << c.flags << ": " << FirstMessage(m_db.GetErrors());
        EXPECT_EQ(CountRows(m_db), 1) << c.flags;
        SQLULEN cursors = 99;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectOption(m_db.GetConnection(), SQL_ODBC_CURSORS, &cursors)));
        EXPECT_EQ(cursors, c.cursors) << c.flags;
    }
}

// A driver that answers success with information counts as success, so SetIsolation is true
// although the level does not change.
TEST_F(OdbcTest, IsolationAndOptionsGoToTheDriver)
{
    EXPECT_TRUE(m_db.SetIsolation(SQL_TXN_READ_COMMITTED)); // the driver answers with info
    EXPECT_EQ(m_db.GetIsolation(), SQL_TXN_SERIALIZABLE);   // the only level SQLite reports
    // ODBC defines only 0 and 1 for the access mode, so 99 is refused, and the refusal must leave
    // a record.
    EXPECT_FALSE(m_db.SetOption(SQL_ACCESS_MODE, 99));
    EXPECT_GE(m_db.GetErrors()->GetCount(), 1);
}

// The login timeout is set before the reopening because it concerns connections still to be made.
// The query timeout applies to the statements run after it.
TEST_F(OdbcTest, TimeoutsAreGivenToLaterOpensAndExecutions)
{
    Exec("CREATE TABLE t (i INTEGER)");
    m_db.SetLoginTimeout(5);
    m_db.SetQueryTimeout(5);
    ASSERT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
    Exec("INSERT INTO t VALUES (1)");
    EXPECT_EQ(CountRows(m_db), 1);
}

// Works through the interfaces alone, as code that does not know the ODBC classes would. The
// caller owns what the factories return. The declaration order matters: the recordset and the
// command are destroyed before the database they were made on.
TEST_F(OdbcTest, FactoriesMakeObjectsOnTheirOwnKindOfDatabase)
{
    std::unique_ptr<IDbDatabase> db(m_system.CreateDatabase());
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
    ASSERT_TRUE(db->Execute("CREATE TABLE t (i INTEGER)", DbCursorForwardOnly, 0, nullptr));

    std::unique_ptr<IDbCommand> command(m_system.CreateCommand(db.get()));
    ASSERT_NE(command, nullptr);
    LONG value = 5;
    ASSERT_TRUE(command->Create("INSERT INTO t VALUES (?)", DbCursorForwardOnly, DbCommandPrepare));
    ASSERT_TRUE(command->SetParam(0, &value));
    ASSERT_TRUE(command->Execute(nullptr));

    std::unique_ptr<IDbRecordset> rs(m_system.CreateRecordset(db.get()));
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(rs->Open("SELECT i FROM t", DbCursorForwardOnly, 0));
    LONG read = 0;
    EXPECT_TRUE(rs->GetField(0, &read));
    EXPECT_EQ(read, 5);

    // Without a database the factories answer null instead of an object that could not work.
    EXPECT_EQ(m_system.CreateRecordset(nullptr), nullptr);
    EXPECT_EQ(m_system.CreateCommand(nullptr), nullptr);
}

TEST_F(OdbcTest, FactoriesOfTheOdbcSystemAnswerTheOdbcClasses)
{
    std::unique_ptr<COdbcDatabase> db(m_system.CreateDatabase());
    ASSERT_NE(db, nullptr);
    db->SetQueryTimeout(7);
    EXPECT_EQ(db->GetQueryTimeout(), 7);
    ASSERT_TRUE(db->Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
    ASSERT_TRUE(db->Execute("CREATE TABLE t (i INTEGER)", DbCursorForwardOnly, 0, nullptr));
    ASSERT_TRUE(db->Execute("INSERT INTO t VALUES (3)", DbCursorForwardOnly, 0, nullptr));

    std::unique_ptr<COdbcCommand> command(m_system.CreateCommand(db.get()));
    ASSERT_NE(command, nullptr);
    command->SetQueryTimeout(7);
    ASSERT_TRUE(command->Create("SELECT i FROM t", DbCursorForwardOnly, 0));

    std::unique_ptr<COdbcRecordset> rs(m_system.CreateRecordset(db.get()));
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(command->Execute(rs.get()));
    LONG read = 0;
    EXPECT_TRUE(rs->GetField(0, &read));
    EXPECT_EQ(read, 3);
}

// The second Initialize comes without a Terminate between and must still leave a valid handle.
// Terminate clears the handle, and a second call on the empty system does no harm.
TEST(OdbcSystemTest, InitializeMakesAFreshEnvironmentEachTime)
{
    COdbcSystem system;
    EXPECT_EQ(system.GetHandle(), nullptr);
    ASSERT_TRUE(system.Initialize());
    EXPECT_NE(system.GetHandle(), nullptr);
    ASSERT_TRUE(system.Initialize());
    EXPECT_NE(system.GetHandle(), nullptr);
    system.Terminate();
    EXPECT_EQ(system.GetHandle(), nullptr);
    system.Terminate();
}

// ODBC applies the pooling setting to environments allocated after it, so the call is static and
// has to come before Initialize. The open that follows shows that connecting still works with
// pooling on.
TEST(OdbcSystemTest, ConnectionPoolingCanBeTurnedOnBeforeAnyEnvironment)
{
    EXPECT_TRUE(COdbcSystem::EnableConnectionPooling());
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    COdbcDatabase db(&system);
    std::string path = TestDatabasePath();
    EXPECT_TRUE(db.Open(nullptr, SqliteConnectionString(path).c_str(), "", "", DbOpenNoPrompt));
    db.Close();
    std::remove(path.c_str());
}

} // namespace
