/*
 * Checks COdbcRecordset against a real SQLite database: how columns are described and bound, how
 * values are read, and how the cursor moves and fails. The fixture builds a table with one row of
 * values and one of NULLs, and most tests open a query on it through the shared recordset. A
 * successful open already stands on the first row, so values are read before any move. Driver
 * failures are looked up in the errors object of the database. The final test checks the type
 * mapping by itself, without a connection.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OdbcTestDb.h"
#include "exchange/db/OdbcRecordset.h"

namespace {

// Compares all eight 16-bit fields at once; the structure has no padding that could differ.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A table with a column of each kind SQLite's driver describes, one row of values, one of NULLs.
class OdbcRecordsetTest : public OdbcTest
{
protected:
    void SetUp() override
    {
        OdbcTest::SetUp();
        Exec("CREATE TABLE typed (i INTEGER, s SMALLINT, b BIT, d DOUBLE, vc VARCHAR(255), c CHAR(10),"
             " tx TEXT, dc DECIMAL(8,3), dt DATE, tm TIME, ts TIMESTAMP, bi BIGINT)");
        Exec("INSERT INTO typed VALUES (7, 1, 1, 2.5, 'varchar', 'chars', 'long text', '12.345', '2020-01-02',"
             " '03:04:05', '2021-02-03 04:05:06', 123456789012)");
        // Only i is named, so the other eleven columns become NULL as well.
        Exec("INSERT INTO typed (i) VALUES (NULL)");
    }

    // The default condition selects just the row of values. The function returns void because
    // ASSERT_TRUE leaves it with a plain return.
    void OpenTyped(const char* where = "i IS NOT NULL")
    {
        std::string sql = std::string("SELECT * FROM typed WHERE ") + where;
        ASSERT_TRUE(m_rs.Open(sql.c_str(), DbCursorForwardOnly, 0)) << FirstMessage(m_db.GetErrors());
    }

    // m_db belongs to the base class, so it is constructed before this recordset and destroyed
    // after it.
    COdbcRecordset m_rs{&m_db};
};

struct ColumnCase
{
    const char* name;
    DbFieldType type;
    // The bound size: characters without the final zero for texts, bytes for the other bindings.
    LONG size;
};

TEST_F(OdbcRecordsetTest, ColumnsAreDescribedAndBoundByTheirSqlType)
{
    const ColumnCase columns[] = {
        // name   field type       bound size
        {"i", DbFieldLong, 4},       {"s", DbFieldOther, 1}, // SMALLINT: read as bit
        {"b", DbFieldOther, 1},      {"d", DbFieldDouble, 8},
        {"vc", DbFieldText, 255},    {"c", DbFieldText, 10}, // described as VARCHAR(10)
        {"tx", DbFieldOther, 256},                           // LONGVARCHAR: 256 characters
        {"dc", DbFieldText, 8},                              // described as VARCHAR(8)
        {"dt", DbFieldDate, 6},      {"tm", DbFieldTime, 6},
        {"ts", DbFieldDateTime, 16}, {"bi", DbFieldOther, 256}, // BIGINT: a text
    };
    OpenTyped();
    // Ties the length of the table to the twelve columns of the query, so that the loop below
    // cannot index past it.
    ASSERT_EQ(m_rs.GetFieldCount(), static_cast<short>(std::size(columns)));
    for (short i = 0; i < m_rs.GetFieldCount(); ++i) {
        const ColumnCase& c = columns[i];
        char name[64];
        ASSERT_TRUE(m_rs.GetFieldName(i, name, sizeof name));
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(m_rs.GetFieldType(i), c.type) << c.name;
        EXPECT_EQ(m_rs.GetFieldSize(i), c.size) << c.name;
        EXPECT_EQ(m_rs.GetFieldIndex(c.name), i);
    }
    // The indexes tried are one below the range, the first one past the twelve columns, and one
    // far beyond.
    for (short bad : {short(-1), short(12), short(200)}) {
        char name[8] = "keep";
        EXPECT_FALSE(m_rs.GetFieldName(bad, name, sizeof name));
        EXPECT_STREQ(name, "keep");
        EXPECT_EQ(m_rs.GetFieldType(bad), DbFieldOther);
        EXPECT_EQ(m_rs.GetFieldSize(bad), 0);
    }
}

TEST_F(OdbcRecordsetTest, EachColumnReadsThroughItsGetters)
{
    OpenTyped();
    ASSERT_FALSE(m_rs.IsEOF());
    LONG l = 0;
    bool flag = false;
    double d = 0;
    float f = 0;
    CStringA text;
    // Five characters and the zero, so "varchar" is read as "varch".
    char buffer[6];
    SYSTEMTIME time;

    EXPECT_TRUE(m_rs.GetField(0, &l));
    EXPECT_EQ(l, 7);
    EXPECT_TRUE(m_rs.GetField(0, &flag));
    EXPECT_TRUE(flag);
    // Reset before each read, or the true left by the previous column would hide a getter that
    // wrote nothing.
    flag = false;
    EXPECT_TRUE(m_rs.GetField(1, &flag)); // SMALLINT
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_TRUE(m_rs.GetField(2, &flag)); // BIT
    EXPECT_TRUE(flag);
    EXPECT_TRUE(m_rs.GetField(3, &d));
    EXPECT_EQ(d, 2.5);

    EXPECT_TRUE(m_rs.GetField(4, text));
    EXPECT_STREQ(text, "varchar");
    EXPECT_TRUE(m_rs.GetField(4, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "varch");
    EXPECT_TRUE(m_rs.GetField(5, text));
    EXPECT_STREQ(text, "chars");
    EXPECT_TRUE(m_rs.GetField(6, text));
    EXPECT_STREQ(text, "long text");
    EXPECT_TRUE(m_rs.GetField(7, &d)); // a text column read as a number
    EXPECT_DOUBLE_EQ(d, 12.345);
    EXPECT_TRUE(m_rs.GetField(7, &f));
    EXPECT_FLOAT_EQ(f, 12.345f);
    // Succeeds because the column is bound as text, and "varchar" converts to 0. The 12.345 read
    // before makes the overwrite visible.
    EXPECT_TRUE(m_rs.GetField(4, &d)); // no number at all
    EXPECT_EQ(d, 0.0);

    EXPECT_TRUE(m_rs.GetField(8, &time));
    // The third member of SYSTEMTIME is the day of the week, which stays 0; the day, 2, is the
    // fourth. A date leaves the time members at 0.
    EXPECT_TRUE(SameTime(time, SYSTEMTIME{2020, 1, 0, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(m_rs.GetField(9, &time));
    // A time column has no date, so year, month and day stay 0.
    EXPECT_TRUE(SameTime(time, SYSTEMTIME{0, 0, 0, 0, 3, 4, 5, 0}));
    EXPECT_TRUE(m_rs.GetField(10, &time));
    EXPECT_TRUE(SameTime(time, SYSTEMTIME{2021, 2, 0, 3, 4, 5, 6, 0}));
    EXPECT_TRUE(m_rs.GetField(11, text));
    EXPECT_STREQ(text, "123456789012");

    EXPECT_TRUE(m_rs.MoveNext());
    EXPECT_TRUE(m_rs.IsEOF());
}

// The outputs start with values that no read would produce, and the checks after the calls prove
// that a refused read wrote none of them.
TEST_F(OdbcRecordsetTest, AGetterRefusesAColumnOfAnotherBindingAndLeavesItsOutput)
{
    OpenTyped();
    CStringA text("keep");
    LONG l = -9;
    bool flag = true;
    double d = -9;
    float f = -9;
    char buffer[8] = "keep";
    EXPECT_FALSE(m_rs.GetField(0, text)); // long
    EXPECT_FALSE(m_rs.GetField(3, text)); // double
    EXPECT_FALSE(m_rs.GetField(8, text)); // date
    EXPECT_FALSE(m_rs.GetField(3, buffer, sizeof buffer));
    EXPECT_FALSE(m_rs.GetField(3, &l));
    EXPECT_FALSE(m_rs.GetField(1, &l)); // SMALLINT reads only as bool
    EXPECT_FALSE(m_rs.GetField(4, &l)); // text
    EXPECT_FALSE(m_rs.GetField(3, &flag));
    EXPECT_FALSE(m_rs.GetField(4, &flag));
    EXPECT_FALSE(m_rs.GetField(0, &d));
    // The float getter accepted the text column 7 in the test before; a column bound as double is
    // still refused.
    EXPECT_FALSE(m_rs.GetField(3, &f)); // a double column is not a float
    EXPECT_FALSE(m_rs.GetField(12, text));
    EXPECT_FALSE(m_rs.GetField(-1, &l));
    // The column is a readable text, so the refusal is due to the buffer size of 0 alone.
    EXPECT_FALSE(m_rs.GetField(4, buffer, 0));
    EXPECT_STREQ(text, "keep");
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(l, -9);
    EXPECT_TRUE(flag);
    EXPECT_EQ(d, -9);
    EXPECT_EQ(f, -9);

    // The date getter zeros its output for any valid index, and refuses other columns.
    SYSTEMTIME time{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(m_rs.GetField(4, &time));
    EXPECT_TRUE(SameTime(time, SYSTEMTIME{}));
    time = SYSTEMTIME{1, 2, 3, 4, 5, 6, 7, 8};
    // Index 12 is out of range, so the call fails before the output is zeroed, unlike the call on
    // column 4.
    EXPECT_FALSE(m_rs.GetField(12, &time));
    EXPECT_TRUE(SameTime(time, SYSTEMTIME{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(OdbcRecordsetTest, NullCellsReadAsEmptyTextOrZero)
{
    // The NULL row follows a row of values: every buffer must be cleared between the fetches.
    ASSERT_TRUE(m_rs.Open("SELECT * FROM typed ORDER BY i DESC", DbCursorForwardOnly, 0));
    // SQLite sorts NULL below all numbers, so the descending order puts the row with 7 first and
    // this move lands on the NULL row.
    ASSERT_TRUE(m_rs.MoveNext());
    ASSERT_FALSE(m_rs.IsEOF());
    LONG l = -1;
    bool flag = true;
    double d = -1;
    CStringA text("x");
    SYSTEMTIME time{1, 2, 3, 4, 5, 6, 7, 8};
    // The getter reports success for a NULL, so a caller cannot tell it from a stored 0 by the
    // result.
    EXPECT_TRUE(m_rs.GetField(0, &l));
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(m_rs.GetField(2, &flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(m_rs.GetField(3, &d));
    EXPECT_EQ(d, 0.0);
    // These are the columns read as text: VARCHAR, TEXT, DECIMAL and BIGINT.
    for (short column : {4, 6, 7, 11}) {
        text = "x";
        EXPECT_TRUE(m_rs.GetField(column, text));
        EXPECT_STREQ(text, "") << column;
    }
    for (short column : {8, 9, 10}) {
        // Filled again in each round, since the zeros from the previous column would otherwise
        // satisfy the check.
        time = SYSTEMTIME{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_TRUE(m_rs.GetField(column, &time)) << column;
        EXPECT_TRUE(SameTime(time, SYSTEMTIME{})) << column;
    }
}

TEST_F(OdbcRecordsetTest, AnEmptyResultOpensAtTheEndWithClearedValues)
{
    // The condition is false for each row, yet the statement still has its twelve columns, which
    // are described and bound.
    OpenTyped("1 = 0");
    EXPECT_TRUE(m_rs.IsOpen());
    EXPECT_TRUE(m_rs.IsEOF());
    EXPECT_EQ(m_rs.GetFieldCount(), 12);
    CStringA text("x");
    // Reading at the end of the data succeeds and gives the cleared buffer. A loop must therefore
    // test IsEOF and not the result of the getter.
    EXPECT_TRUE(m_rs.GetField(4, text));
    EXPECT_STREQ(text, "");
    LONG l = -1;
    EXPECT_TRUE(m_rs.GetField(0, &l));
    EXPECT_EQ(l, 0);
}

TEST_F(OdbcRecordsetTest, TextsAreCutToTheirColumnsCapacity)
{
    std::string a255(255, 'a');
    std::string b300(300, 'b');
    // SQLite does not enforce declared lengths, so all 300 characters are stored even in CHAR(10).
    // The cuts seen below happen on reading: 255 fit exactly, 300 become 256 for TEXT and 10 for
    // CHAR(10).
    Exec("INSERT INTO typed (vc, tx, c) VALUES ('" + a255 + "', '" + b300 + "', '" + b300 + "')");
    ASSERT_TRUE(m_rs.Open("SELECT vc, tx, c FROM typed WHERE vc LIKE 'aaa%'", DbCursorForwardOnly, 0));
    CStringA text;
    ASSERT_TRUE(m_rs.GetField(0, text));
    EXPECT_EQ(std::string(text), a255);
    ASSERT_TRUE(m_rs.GetField(1, text));
    EXPECT_EQ(std::string(text), std::string(256, 'b'));
    ASSERT_TRUE(m_rs.GetField(2, text));
    EXPECT_EQ(std::string(text), std::string(10, 'b'));
}

TEST_F(OdbcRecordsetTest, FieldNamesAreComparedWithCase)
{
    // Two columns share a name on purpose: the lookup returns the first match, index 0.
    ASSERT_TRUE(m_rs.Open("SELECT i AS Name, s AS Name, b AS other FROM typed", DbCursorForwardOnly, 0));
    EXPECT_EQ(m_rs.GetFieldIndex("Name"), 0);
    EXPECT_EQ(m_rs.GetFieldIndex("other"), 2);
    EXPECT_EQ(m_rs.GetFieldIndex("name"), -1);
    EXPECT_EQ(m_rs.GetFieldIndex("OTHER"), -1);
    EXPECT_EQ(m_rs.GetFieldIndex(""), -1);
    EXPECT_EQ(m_rs.GetFieldIndex(nullptr), -1);
    // Two characters and the zero, so "other" is cut to "ot" and the call still succeeds.
    char name[3];
    EXPECT_TRUE(m_rs.GetFieldName(2, name, sizeof name));
    EXPECT_STREQ(name, "ot");
}

TEST_F(OdbcRecordsetTest, AStatementWithoutAnotherResultHasNoNextResultSet)
{
    OpenTyped();
    EXPECT_FALSE(m_rs.NextResultSet());
}

TEST_F(OdbcRecordsetTest, AStaticCursorScrolls)
{
    Exec("CREATE TABLE nums (n INTEGER)");
    Exec("INSERT INTO nums VALUES (1), (2), (3), (4), (5)");
    // Needs a cursor that scrolls: on a forward-only one MovePrev and MoveLast fail.
    ASSERT_TRUE(m_rs.Open("SELECT n FROM nums ORDER BY n", DbCursorStatic, 0)) << FirstMessage(m_db.GetErrors());
    // Gives -1 when the getter refuses and 0 when the buffer is cleared, two results that the
    // stored numbers 1 to 5 cannot be confused with.
    auto current = [this] {
        LONG n = -1;
        return m_rs.GetField(0, &n) ? n : -1;
    };
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(m_rs.MoveLast());
    EXPECT_EQ(current(), 5);
    EXPECT_TRUE(m_rs.MovePrev());
    EXPECT_EQ(current(), 4);
    EXPECT_TRUE(m_rs.MoveFirst());
    EXPECT_EQ(current(), 1);
    // Rows are counted from 1. The third row holds 3, so position and value agree.
    EXPECT_TRUE(m_rs.MoveTo(3));
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(m_rs.GetRowNumber(), -1); // SQLite's driver cannot tell
    EXPECT_FALSE(m_rs.IsEOF());
    EXPECT_TRUE(m_rs.MoveTo(9)); // past the end: no row, no failure
    EXPECT_TRUE(m_rs.IsEOF());
    // The 0 shows that the getter worked on a cleared buffer; the 5 of the last row or the 3 read
    // before must not remain.
    EXPECT_EQ(current(), 0);
}

TEST_F(OdbcRecordsetTest, AFailedFetchEndsTheDataWithTheDriversRecord)
{
    // Gives the result a second row, so the end reported below cannot come from running out of
    // data.
    Exec("INSERT INTO typed (i) VALUES (8)");
    ASSERT_TRUE(m_rs.Open("SELECT i FROM typed WHERE i IS NOT NULL ORDER BY i", DbCursorForwardOnly, 0));
    ASSERT_FALSE(m_rs.IsEOF());
    // A forward-only cursor cannot go back: a loop over IsEOF() ends, and the value is cleared.
    EXPECT_FALSE(m_rs.MovePrev());
    EXPECT_TRUE(m_rs.IsEOF());
    EXPECT_NE(FirstMessage(m_db.GetErrors()).find("fetch direction"), std::string::npos)
        << FirstMessage(m_db.GetErrors());
    // Starts at -1 so that the 0 must have been written by the getter, in place of the 7 fetched
    // at the open.
    LONG n = -1;
    EXPECT_TRUE(m_rs.GetField(0, &n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(m_rs.MoveLast());
    EXPECT_TRUE(m_rs.IsEOF());
}

// Before an open there is no statement, so the three calls fail and the name buffer keeps its
// text. Afterwards the driver supplies a name although none was set.
TEST_F(OdbcRecordsetTest, CursorNameAndCancelNeedAStatement)
{
    char name[64] = "keep";
    EXPECT_FALSE(m_rs.GetCursorName(name, sizeof name));
    EXPECT_FALSE(m_rs.SetCursorName("c1"));
    EXPECT_FALSE(m_rs.Cancel());
    EXPECT_STREQ(name, "keep");
    OpenTyped();
    EXPECT_TRUE(m_rs.GetCursorName(name, sizeof name));
    EXPECT_GT(std::strlen(name), 0u);
    // A name that does not fit is cut to two characters and a zero, and this still counts as
    // success.
    EXPECT_TRUE(m_rs.GetCursorName(name, 3));
    EXPECT_EQ(std::strlen(name), 2u);
    EXPECT_TRUE(m_rs.Cancel());
}

TEST_F(OdbcRecordsetTest, AFailedOpenLeavesItClosedWithTheDriversRecord)
{
    EXPECT_FALSE(m_rs.Open("SELECT * FROM missing", DbCursorForwardOnly, 0));
    EXPECT_FALSE(m_rs.IsOpen());
    EXPECT_TRUE(m_rs.IsEOF());
    EXPECT_NE(FirstMessage(m_db.GetErrors()).find("no such table"), std::string::npos);
    // A closed recordset answers with neutral values instead of failing hard: no fields, no rows,
    // and -1 for the row number.
    EXPECT_EQ(m_rs.GetFieldCount(), 0);
    EXPECT_FALSE(m_rs.MoveNext());
    EXPECT_EQ(m_rs.GetRowCount(), 0);
    EXPECT_EQ(m_rs.GetRowNumber(), -1);

    // The recordset still points to its database, but without an open connection even a valid
    // query is refused.
    m_db.Close();
    EXPECT_FALSE(m_rs.Open("SELECT 1", DbCursorForwardOnly, 0));
    // A null database is accepted by the constructor; the refusal comes only when Open is called.
    COdbcRecordset orphan(nullptr);
    EXPECT_FALSE(orphan.Open("SELECT 1", DbCursorForwardOnly, 0));
}

TEST_F(OdbcRecordsetTest, ReopeningReplacesTheColumns)
{
    OpenTyped();
    // Opened again without a Close in between: the twelve earlier columns must give way to one, or
    // the count and the bindings would be stale.
    ASSERT_TRUE(m_rs.Open("SELECT 'x' AS only", DbCursorForwardOnly, 0));
    EXPECT_EQ(m_rs.GetFieldCount(), 1);
    CStringA text;
    EXPECT_TRUE(m_rs.GetField(0, text));
    EXPECT_STREQ(text, "x");
    // Close drops the column descriptions too, and the recordset then counts as being at its end.
    m_rs.Close();
    EXPECT_FALSE(m_rs.IsOpen());
    EXPECT_TRUE(m_rs.IsEOF());
    EXPECT_EQ(m_rs.GetFieldCount(), 0);
}

// One call of the mapping: the first two members go in, the last two are expected back.
struct MapCase
{
    short sqlType;
    SQLULEN columnSize;
    short cType;
    LONG size;
};

// A VARCHAR keeps its column size up to 65535, and SQLULEN(-1), as the largest unsigned value,
// meets the same cap. NUMERIC and DECIMAL add 2, so 10 gives 12, while 65534 would give 65536 and
// is capped. CHAR ignores its column size: 10 still gives 256, as for the types without a binding
// of their own.
TEST(OdbcRecordsetMapTest, SqlTypesMapToTheirBindings)
{
    // clang-format off
    const MapCase cases[] = {
        // sqlType              column size      cType            size
        {SQL_BIT,                1,               SQL_C_BIT,       1},
        {SQL_SMALLINT,           5,               SQL_C_BIT,       1},
        {SQL_INTEGER,            10,              SQL_C_LONG,      4},
        {SQL_FLOAT,              15,              SQL_C_FLOAT,     4},
        {SQL_DOUBLE,             15,              SQL_C_DOUBLE,    8},
        {SQL_VARCHAR,            255,             SQL_C_CHAR,      255},
        {SQL_VARCHAR,            1,               SQL_C_CHAR,      1},
        {SQL_VARCHAR,            0,               SQL_C_CHAR,      256},   // unknown size
        {SQL_VARCHAR,            65535,           SQL_C_CHAR,      65535},
        {SQL_VARCHAR,            2000000000,      SQL_C_CHAR,      65535}, // capped
        {SQL_VARCHAR,            SQLULEN(-1),     SQL_C_CHAR,      65535}, // SQL_NO_TOTAL
        {SQL_NUMERIC,            10,              SQL_C_CHAR,      12},    // sign and decimal point
        {SQL_DECIMAL,            65534,           SQL_C_CHAR,      65535},
        {SQL_DATE,               10,              SQL_C_DATE,      6},
        {SQL_TYPE_DATE,          10,              SQL_C_DATE,      6},
        {SQL_TIME,               8,               SQL_C_TIME,      6},
        {SQL_TYPE_TIME,          8,               SQL_C_TIME,      6},
        {SQL_TIMESTAMP,          23,              SQL_C_TIMESTAMP, 16},
        {SQL_TYPE_TIMESTAMP,     23,              SQL_C_TIMESTAMP, 16},
        {SQL_CHAR,               10,              SQL_C_CHAR,      256},
        {SQL_LONGVARCHAR,        2000000000,      SQL_C_CHAR,      256},
        {SQL_REAL,               7,               SQL_C_CHAR,      256},
        {SQL_UNKNOWN_TYPE,       0,               SQL_C_CHAR,      256},
    };
    // clang-format on
    for (const MapCase& c : cases) {
        // Preset to a value that no case expects, so an output the mapping leaves unwritten fails
        // the check.
        short cType = -99;
        LONG size = -99;
        COdbcRecordset::MapSqlType(c.sqlType, c.columnSize, &cType, &size);
        // The type and column size are printed because several cases share one SQL type.
        EXPECT_EQ(cType, c.cType) << c.sqlType << " " << c.columnSize;
        EXPECT_EQ(size, c.size) << c.sqlType << " " << c.columnSize;
    }
}

} // namespace
