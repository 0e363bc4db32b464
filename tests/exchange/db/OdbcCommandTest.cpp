#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OdbcTestDb.h"
#include "exchange/db/OdbcCommand.h"
#include "exchange/db/OdbcRecordset.h"

namespace {

// SYSTEMTIME is eight 16-bit fields without padding, so comparing the bytes compares the fields.
// The day of the week counts too, which is why the expected values carry 0 there.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class OdbcCommandTest : public OdbcTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because Exec needs its open connection.
        OdbcTest::SetUp();
        Exec("CREATE TABLE nums (n INTEGER)");
        Exec("INSERT INTO nums VALUES (1), (2), (3), (4), (5)");
    }

    // The n of every row of an attached or opened recordset, from its current row on.
    static std::vector<LONG> Rest(COdbcRecordset& rs)
    {
        std::vector<LONG> values;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Set anew for each row, so that a failed GetField shows up as -1 and not as the
            // previous row's number.
            LONG n = -1;
            rs.GetField(0, &n);
            values.push_back(n);
        }
        return values;
    }

    // A member of the derived fixture is built after the base's members and destroyed before them,
    // so the pointer to m_db stays valid for the command's whole life.
    COdbcCommand m_command{&m_db};
};

TEST_F(OdbcCommandTest, APreparedInsertSendsEveryFormOfParameter)
{
    Exec("CREATE TABLE p (l INTEGER, d DOUBLE, f FLOAT, b BIT, t VARCHAR(255), o VARCHAR(255), dt DATE,"
         " tm TIME, ts TIMESTAMP, tstext TEXT, nodate DATE)");
    ASSERT_TRUE(m_command.Create("INSERT INTO p VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", DbCursorForwardOnly,
                                 DbCommandPrepare))
        << FirstMessage(m_db.GetErrors());
    LONG l = -42;
    // 3.25 and 1.5 are exact in binary, so the values read back can be compared with EXPECT_EQ,
    // even where the float comes back as a double.
    double d = 3.25;
    float f = 1.5f;
    bool b = true;
    CStringA object("object text");
    // The fields run year, month, day of the week, day, hour, minute, second, milliseconds; this
    // is 17 May 2020, 01:02:03.004.
    SYSTEMTIME date{2020, 5, 0, 17, 1, 2, 3, 4}; // the time of a date is not sent
    SYSTEMTIME time{0, 0, 0, 0, 13, 14, 15, 0};
    SYSTEMTIME stamp{2021, 12, 0, 31, 23, 59, 58, 250};
    SYSTEMTIME noDate{};
    ASSERT_TRUE(m_command.SetParam(0, &l));
    ASSERT_TRUE(m_command.SetParam(1, &d));
    ASSERT_TRUE(m_command.SetParam(2, &f));
    ASSERT_TRUE(m_command.SetParam(3, &b));
    // The length cuts the text: only "abc" of "abcdef" is sent.
    ASSERT_TRUE(m_command.SetParam(4, "abcdef", 3));
    ASSERT_TRUE(m_command.SetParam(5, object));
    ASSERT_TRUE(m_command.SetParam(6, &date, 5));
    ASSERT_TRUE(m_command.SetParam(7, &time, 6));
    ASSERT_TRUE(m_command.SetParam(8, &stamp, 0));
    ASSERT_TRUE(m_command.SetParam(9, &stamp, 7));
    ASSERT_TRUE(m_command.SetParam(10, &noDate, 5)); // year 0: NULL
    ASSERT_TRUE(m_command.Execute(nullptr)) << FirstMessage(m_db.GetErrors());
    EXPECT_EQ(m_command.GetRowsAffected(), 1);

    COdbcRecordset rs(&m_db);
    // The null test is done in SQL, so the last column reads as the number 1 and does not depend
    // on how GetField treats a NULL.
    ASSERT_TRUE(rs.Open("SELECT l, d, f, b, t, o, dt, tm, ts, tstext, nodate IS NULL FROM p", DbCursorForwardOnly, 0))
        << FirstMessage(m_db.GetErrors());
    ASSERT_FALSE(rs.IsEOF());
    // The variables start with values other than the expected ones, so a GetField that answers
    // true without writing is caught.
    LONG lr = 0;
    double dr = 0;
    bool br = false;
    CStringA text;
    SYSTEMTIME tr;
    EXPECT_TRUE(rs.GetField(0, &lr));
    EXPECT_EQ(lr, -42);
    EXPECT_TRUE(rs.GetField(1, &dr));
    EXPECT_EQ(dr, 3.25);
    EXPECT_TRUE(rs.GetField(2, &dr)); // SQLite describes FLOAT as DOUBLE
    EXPECT_EQ(dr, 1.5);
    EXPECT_TRUE(rs.GetField(3, &br));
    EXPECT_TRUE(br);
    EXPECT_TRUE(rs.GetField(4, text));
    EXPECT_STREQ(text, "abc");
    EXPECT_TRUE(rs.GetField(5, text));
    EXPECT_STREQ(text, "object text");
    EXPECT_TRUE(rs.GetField(6, &tr));
    EXPECT_TRUE(SameTime(tr, SYSTEMTIME{2020, 5, 0, 17, 0, 0, 0, 0}));
    EXPECT_TRUE(rs.GetField(7, &tr));
    EXPECT_TRUE(SameTime(tr, SYSTEMTIME{0, 0, 0, 0, 13, 14, 15, 0}));
    EXPECT_TRUE(rs.GetField(8, &tr));
    EXPECT_TRUE(SameTime(tr, SYSTEMTIME{2021, 12, 0, 31, 23, 59, 58, 0}));
    // The milliseconds reached the driver as the timestamp's fraction.
    EXPECT_TRUE(rs.GetField(9, text));
    EXPECT_STREQ(text, "2021-12-31 23:59:58.250");
    EXPECT_TRUE(rs.GetField(10, &lr));
    EXPECT_EQ(lr, 1);
}

// SetParam is called once, before the loop, and keeps the address of n rather than its value. The
// three executions therefore send 10, 11 and 12. A bound variable has to outlive the last Execute
// that reads it.
TEST_F(OdbcCommandTest, VariablesAreReadAtEachExecution)
{
    ASSERT_TRUE(m_command.Create("INSERT INTO nums VALUES (?)", DbCursorForwardOnly, DbCommandPrepare));
    LONG n = 10;
    ASSERT_TRUE(m_command.SetParam(0, &n));
    for (n = 10; n < 13; ++n)
        ASSERT_TRUE(m_command.Execute(nullptr)) << FirstMessage(m_db.GetErrors());
    COdbcRecordset rs(&m_db);
    ASSERT_TRUE(rs.Open("SELECT n FROM nums WHERE n >= 10 ORDER BY n", DbCursorForwardOnly, 0));
    EXPECT_EQ(Rest(rs), (std::vector<LONG>{10, 11, 12}));
}

struct QueryCase
{
    const char* name;
    const char* sql;
    int flags;
};

class OdbcCommandQueryTest : public OdbcCommandTest, public ::testing::WithParamInterface<QueryCase>
{};

// With above = 3 the query gives 4 and 5, and only 4 is read, so the cursor is still open when the
// command runs again. ODBC refuses to execute a statement with an open cursor, so Execute has to
// close it first. With above = 1 the same recordset then gives 2, 3, 4, 5.
TEST_P(OdbcCommandQueryTest, ExecutingTwiceClosesTheFirstCursor)
{
    ASSERT_TRUE(m_command.Create(GetParam().sql, DbCursorForwardOnly, GetParam().flags));
    LONG above = 3;
    ASSERT_TRUE(m_command.SetParam(0, &above));
    COdbcRecordset rs(&m_db);
    // The first execution is left with a row still to read.
    ASSERT_TRUE(m_command.Execute(&rs)) << FirstMessage(m_db.GetErrors());
    EXPECT_TRUE(rs.IsOpen());
    LONG n = 0;
    EXPECT_TRUE(rs.GetField(0, &n));
    EXPECT_EQ(n, 4);

    above = 1;
    ASSERT_TRUE(m_command.Execute(&rs)) << FirstMessage(m_db.GetErrors());
    EXPECT_EQ(Rest(rs), (std::vector<LONG>{2, 3, 4, 5}));

    // A fresh recordset takes the same statement too.
    above = 4;
    COdbcRecordset other(&m_db);
    ASSERT_TRUE(m_command.Execute(&other)) << FirstMessage(m_db.GetErrors());
    EXPECT_EQ(Rest(other), (std::vector<LONG>{5}));
    // The recordsets read from the command's statement, so they are closed first and the command
    // last.
    other.Close();
    rs.Close();
    m_command.Close();
}

INSTANTIATE_TEST_SUITE_P(Forms, OdbcCommandQueryTest,
                         ::testing::Values(QueryCase{"Prepared", "SELECT n FROM nums WHERE n > ? ORDER BY n",
                                                     DbCommandPrepare},
                                           QueryCase{"Direct", "SELECT n FROM nums WHERE n > ? ORDER BY n", 0}),
                         [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST_F(OdbcCommandTest, TwentyFiveParametersAreBoundAndNoMore)
{
    std::string columns;
    std::string markers;
    for (int i = 0; i < 25; ++i) {
        columns += (i ? ", c" : "c") + std::to_string(i) + " INTEGER";
        markers += i ? ", ?" : "?";
    }
    Exec("CREATE TABLE many (" + columns + ")");
    ASSERT_TRUE(
        m_command.Create(("INSERT INTO many VALUES (" + markers + ")").c_str(), DbCursorForwardOnly, DbCommandPrepare));
    LONG values[25];
    for (short i = 0; i < 25; ++i) {
        values[i] = 100 + i;
        ASSERT_TRUE(m_command.SetParam(i, &values[i])) << i;
    }
    LONG extra = 0;
    for (short bad : {short(25), short(26), short(-1), short(1000)}) {
        EXPECT_FALSE(m_command.SetParam(bad, &extra)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, "x", -1)) << bad;
    }
    ASSERT_TRUE(m_command.Execute(nullptr)) << FirstMessage(m_db.GetErrors());

    COdbcRecordset rs(&m_db);
    ASSERT_TRUE(rs.Open("SELECT c0, c24 FROM many", DbCursorForwardOnly, 0));
    LONG first = 0;
    LONG last = 0;
    EXPECT_TRUE(rs.GetField(0, &first));
    EXPECT_TRUE(rs.GetField(1, &last));
    EXPECT_EQ(first, 100);
    EXPECT_EQ(last, 124);
}

// Goes through the states in turn: a command not yet created, one created but given null pointers,
// one closed again, one whose connection is closed, and one without a database. Each must answer
// false and not crash.
TEST_F(OdbcCommandTest, BadArgumentsAndAClosedCommandAnswerFalse)
{
    LONG n = 1;
    EXPECT_FALSE(m_command.IsOpen());
    EXPECT_FALSE(m_command.SetParam(0, &n));
    EXPECT_FALSE(m_command.Execute(nullptr));
    EXPECT_EQ(m_command.GetRowsAffected(), 0);

    ASSERT_TRUE(m_command.Create("INSERT INTO nums VALUES (?)", DbCursorForwardOnly, DbCommandPrepare));
    // The casts choose the overload; a bare nullptr would be ambiguous among the pointer types.
    EXPECT_FALSE(m_command.SetParam(0, static_cast<LONG*>(nullptr)));
    EXPECT_FALSE(m_command.SetParam(0, static_cast<const char*>(nullptr), -1));
    EXPECT_FALSE(m_command.SetParam(0, "12", -2)); // an indicator, not a length
    EXPECT_FALSE(m_command.SetParam(0, static_cast<SYSTEMTIME*>(nullptr), 5));
    EXPECT_FALSE(m_command.SetParam(0, static_cast<double*>(nullptr)));

    m_command.Close();
    EXPECT_FALSE(m_command.IsOpen());
    EXPECT_FALSE(m_command.Create(nullptr, DbCursorForwardOnly, 0));
    m_db.Close();
    EXPECT_FALSE(m_command.Create("SELECT 1", DbCursorForwardOnly, 0));
    COdbcCommand orphan(nullptr);
    EXPECT_FALSE(orphan.Create("SELECT 1", DbCursorForwardOnly, 0));
}

TEST_F(OdbcCommandTest, FailuresLeaveTheDriversRecords)
{
    EXPECT_FALSE(m_command.Create("SELECT * FROM missing WHERE n > ?", DbCursorForwardOnly, DbCommandPrepare));
    EXPECT_FALSE(m_command.IsOpen());
    EXPECT_NE(FirstMessage(m_db.GetErrors()).find("no such table"), std::string::npos)
        << FirstMessage(m_db.GetErrors());

    // A direct command is only checked when it executes.
    ASSERT_TRUE(m_command.Create("SELEC nothing", DbCursorForwardOnly, 0));
    m_db.GetErrors()->Clear();
    EXPECT_FALSE(m_command.Execute(nullptr));
    EXPECT_NE(FirstMessage(m_db.GetErrors()).find("syntax error"), std::string::npos) << FirstMessage(m_db.GetErrors());

    Exec("CREATE TABLE u (k INTEGER PRIMARY KEY)");
    ASSERT_TRUE(m_command.Create("INSERT INTO u VALUES (?)", DbCursorForwardOnly, DbCommandPrepare));
    LONG key = 7;
    ASSERT_TRUE(m_command.SetParam(0, &key));
    ASSERT_TRUE(m_command.Execute(nullptr));
    EXPECT_FALSE(m_command.Execute(nullptr));
    EXPECT_NE(FirstMessage(m_db.GetErrors()).find("constraint"), std::string::npos) << FirstMessage(m_db.GetErrors());
}

// Above 2 lie 3, 4 and 5, which become 13, 14 and 15: three rows. Nothing exceeds 100 afterwards,
// so the second count must fall to 0 and not keep the old 3.
TEST_F(OdbcCommandTest, RowsAffectedCountTheLastExecution)
{
    ASSERT_TRUE(m_command.Create("UPDATE nums SET n = n + 10 WHERE n > ?", DbCursorForwardOnly, DbCommandPrepare));
    LONG above = 2;
    ASSERT_TRUE(m_command.SetParam(0, &above));
    ASSERT_TRUE(m_command.Execute(nullptr));
    EXPECT_EQ(m_command.GetRowsAffected(), 3);
    above = 100;
    ASSERT_TRUE(m_command.Execute(nullptr)); // no row: still a success
    EXPECT_EQ(m_command.GetRowsAffected(), 0);
}

// A bound value does not become part of the SQL text, so the apostrophe needs no doubling. Length
// -1 sends the text up to its terminator.
TEST_F(OdbcCommandTest, TextParametersKeepApostrophesAndLengths)
{
    Exec("CREATE TABLE texts (t VARCHAR(255))");
    ASSERT_TRUE(m_command.Create("INSERT INTO texts VALUES (?)", DbCursorForwardOnly, DbCommandPrepare));
    const char* texts[] = {"it's", "", "two\nlines"};
    for (const char* text : texts) {
        ASSERT_TRUE(m_command.SetParam(0, text, -1));
        ASSERT_TRUE(m_command.Execute(nullptr)) << FirstMessage(m_db.GetErrors());
    }
    COdbcRecordset rs(&m_db);
    // rowid follows the order of insertion here, so the rows match the array one by one.
    ASSERT_TRUE(rs.Open("SELECT t FROM texts ORDER BY rowid", DbCursorForwardOnly, 0));
    for (const char* text : texts) {
        // Starts as "?" so that the empty text must really be written by GetField to pass.
        CStringA read("?");
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_TRUE(rs.GetField(0, read));
        EXPECT_STREQ(read, text);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
}

} // namespace
