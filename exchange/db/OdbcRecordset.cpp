/*
 * Runs a query or takes a command's statement, then serves its rows through buffers that the
 * driver fills. Open and Attach both bind the columns and fetch the first row; after that the Move
 * methods share Fetch, which rewrites the column buffers in place, and the field getters only read
 * those buffers. m_columns and m_statement belong together: the driver keeps raw pointers into the
 * columns, so the bindings are dropped before the columns go. A move past the end counts as
 * success, so a reading loop has to ask IsEOF as well.
 */
#include "exchange/db/OdbcRecordset.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "exchange/db/DbText.h"
#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcStatement.h"

namespace {

// How one SQL type is bound. A type without a row, SQL_CHAR among them, is bound as text of the
// default size.
struct SqlTypeBinding
{
    short sqlType;
    short cType;
    bool describedSize; // a text as long as the described column size, plus size characters
    LONG size;          // the buffer size, or the characters added to the described size
};

// NUMERIC and DECIMAL describe their digits; their text also holds a sign and a decimal point.
// sqlType              cType            describedSize  size
// clang-format off
constexpr SqlTypeBinding kSqlTypeBindings[] = {
    {SQL_BIT,            SQL_C_BIT,       false,         1},
    {SQL_SMALLINT,       SQL_C_BIT,       false,         1},
    {SQL_NUMERIC,        SQL_C_CHAR,      true,          2},
    {SQL_DECIMAL,        SQL_C_CHAR,      true,          2},
    {SQL_VARCHAR,        SQL_C_CHAR,      true,          0},
    {SQL_INTEGER,        SQL_C_LONG,      false,         sizeof(SQLINTEGER)},
    {SQL_FLOAT,          SQL_C_FLOAT,     false,         sizeof(float)},
    {SQL_DOUBLE,         SQL_C_DOUBLE,    false,         sizeof(double)},
    {SQL_DATE,           SQL_C_DATE,      false,         sizeof(DATE_STRUCT)},
    {SQL_TYPE_DATE,      SQL_C_DATE,      false,         sizeof(DATE_STRUCT)},
    {SQL_TIME,           SQL_C_TIME,      false,         sizeof(TIME_STRUCT)},
    {SQL_TYPE_TIME,      SQL_C_TIME,      false,         sizeof(TIME_STRUCT)},
    {SQL_TIMESTAMP,      SQL_C_TIMESTAMP, false,         sizeof(TIMESTAMP_STRUCT)},
    {SQL_TYPE_TIMESTAMP, SQL_C_TIMESTAMP, false,         sizeof(TIMESTAMP_STRUCT)},
};
// clang-format on
static_assert(sizeof(DATE_STRUCT) == 6 && sizeof(TIME_STRUCT) == 6 && sizeof(TIMESTAMP_STRUCT) == 16,
              "the ODBC date and time structures have their Windows sizes");

// The type reported to callers, kept apart from the binding: a DECIMAL is reported as a double
// although its buffer holds text.
struct SqlFieldType
{
    short sqlType;
    DbFieldType fieldType;
};

// sqlType              fieldType
// clang-format off
constexpr SqlFieldType kSqlFieldTypes[] = {
    {SQL_INTEGER,        DbFieldLong},
    {SQL_FLOAT,          DbFieldFloat},
    {SQL_NUMERIC,        DbFieldDouble},
    {SQL_DECIMAL,        DbFieldDouble},
    {SQL_DOUBLE,         DbFieldDouble},
    {SQL_CHAR,           DbFieldText},
    {SQL_VARCHAR,        DbFieldText},
    {SQL_DATE,           DbFieldDate},
    {SQL_TYPE_DATE,      DbFieldDate},
    {SQL_TIME,           DbFieldTime},
    {SQL_TYPE_TIME,      DbFieldTime},
    {SQL_TIMESTAMP,      DbFieldDateTime},
    {SQL_TYPE_TIMESTAMP, DbFieldDateTime},
};
// clang-format on

} // namespace

COdbcRecordset::COdbcRecordset(COdbcDatabase* database) : m_database(database)
{
    if (m_database)
        m_database->AddUser(this);
}

COdbcRecordset::~COdbcRecordset()
{
    Close();
    if (m_database)
        m_database->RemoveUser(this);
}

// The first matching row decides. A NUMERIC described with 10 digits gets 12 characters, a VARCHAR
// described as 0 gets 256, and one described as 70000 gets 65535.
void COdbcRecordset::MapSqlType(short sqlType, SQLULEN columnSize, short* cType, LONG* size)
{
    for (const SqlTypeBinding& row : kSqlTypeBindings) {
        if (row.sqlType != sqlType)
            continue;
        *cType = row.cType;
        if (!row.describedSize) {
            *size = row.size;
        } else if (columnSize == 0) {
            *size = kDefaultTextSize; // the driver does not know
        } else {
            // A huge size (SQL_NO_TOTAL included) gets the cap instead of a buffer of that size.
            const SQLULEN cap = kMaxTextSize;
            // Compared with the cap before adding, so that a size near the top of SQLULEN cannot
            // wrap to a small one. The sum needs the second comparison: 65534 + 2 is 65536 and
            // comes back to 65535.
            SQLULEN text = columnSize < cap ? columnSize + static_cast<SQLULEN>(row.size) : cap;
            *size = static_cast<LONG>(text < cap ? text : cap);
        }
        return;
    }
    *cType = SQL_C_CHAR;
    *size = kDefaultTextSize;
}

// Turns a zero-based index into a column. The getters that take an index rely on its null for one
// out of range, which while closed is each index.
const COdbcColumn* COdbcRecordset::Column(short index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_columns.size())
        return nullptr;
    return m_columns[static_cast<size_t>(index)].get();
}

// True means that the query ran and the first fetch did not fail; an empty result is true with
// IsEOF also true. A failing first fetch answers false but, unlike the earlier failures, leaves
// the statement open.
bool COdbcRecordset::Open(const char* sql, int cursorType, int reserved)
{
    Close();
    m_cursorType = cursorType;
    m_reserved = reserved;
    if (!m_database || !m_database->IsOpen() || !sql)
        return false;
    m_queryTimeout = m_database->GetQueryTimeout();

    // On failure the handle is put back to null, so that IsOpen answers false and Close has
    // nothing to drop; the diagnostics then come from the connection.
    if (SQLAllocStmt(m_database->GetConnection(), &m_statement) != SQL_SUCCESS) {
        m_statement = SQL_NULL_HSTMT;
        return m_database->CollectErrors(SQL_NULL_HSTMT);
    }
    // Both options go in before execution, because the cursor type cannot be changed once the
    // cursor is open.
    OdbcApplyCursorType(m_statement, cursorType);
    OdbcApplyQueryTimeout(m_statement, m_queryTimeout);
    SQLRETURN result = SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    // SQL_NO_DATA is what an update or delete that touched no row answers, so it is not treated as
    // a failure.
    if (!OdbcSucceeded(result) && result != SQL_NO_DATA) {
        // Collected before Close, since dropping the statement discards its diagnostics.
        m_database->CollectErrors(m_statement);
        Close();
        return false;
    }
    if (!BindColumns()) {
        Close();
        return false;
    }
    return MoveNext();
}

// Each column is its own heap object, so the addresses given to the driver stay put while the
// vector is filled. A statement without a result set counts as success with no columns.
bool COdbcRecordset::BindColumns()
{
    SQLSMALLINT count = 0;
    SQLNumResultCols(m_statement, &count); // a failure leaves no columns
    if (count <= 0)
        return true;
    try {
        // Room for all columns is taken before the first is bound: a push_back that threw after
        // SQLBindCol would destroy a column the driver still points to.
        m_columns.reserve(static_cast<size_t>(count));
    }
    catch (const std::bad_alloc&) {
        return false;
    }
    for (SQLSMALLINT number = 1; number <= count; ++number) {
        std::unique_ptr<COdbcColumn> column(new (std::nothrow) COdbcColumn);
        if (!column)
            return false;
        // Set before the call, whose result is not examined: a refused description binds a text.
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLDescribeCol(m_statement, number, reinterpret_cast<SQLCHAR*>(column->name), sizeof column->name, &nameLength,
                       &sqlType, &columnSize, &digits, &nullable);
        // Ends the name whatever the driver left in the last byte.
        column->name[sizeof column->name - 1] = '\0';
        column->sqlType = sqlType;
        MapSqlType(sqlType, columnSize, &column->cType, &column->size);
        if (column->cType == SQL_C_CHAR) {
            // One byte more than the capacity holds the terminating zero, so size 256 allocates
            // 257; the trailing () zeroes the buffer, which reads as empty text before the first
            // fetch.
            column->text.reset(new (std::nothrow) char[static_cast<size_t>(column->size) + 1]());
            if (!column->text)
                return false;
        }
        SQLBindCol(m_statement, static_cast<SQLUSMALLINT>(number), column->cType, column->Buffer(),
                   column->BufferLength(), &column->indicator);
        m_columns.push_back(std::move(column)); // reserved: does not throw
    }
    return true;
}

void COdbcRecordset::Close()
{
    // Unbound first: a command's statement outlives the buffers.
    if (m_statement)
        SQLFreeStmt(m_statement, SQL_UNBIND);
    m_columns.clear();
    // Only a statement allocated by Open is dropped; an attached one stays with its command.
    // m_attached is therefore read here, before it is reset below.
    if (m_statement && !m_attached)
        SQLFreeStmt(m_statement, SQL_DROP);
    m_statement = SQL_NULL_HSTMT;
    m_eof = true;
    m_attached = false;
}

bool COdbcRecordset::Attach(SQLHSTMT statement)
{
    // m_attached is tested too, so that only a statement taken by an earlier Attach keeps its
    // bindings; anything else goes through Close and is bound afresh.
    if (m_attached && statement && statement == m_statement)
        return MoveNext();
    Close();
    if (!statement)
        return false;
    m_statement = statement;
    m_attached = true;
    if (!BindColumns())
        return false;
    return MoveNext();
}

bool COdbcRecordset::IsOpen() const
{
    return m_statement != SQL_NULL_HSTMT;
}

LONG COdbcRecordset::GetRowCount() const
{
    return OdbcRowCount(m_statement);
}

// Columns are cleared before the fetch, so a move that fails or runs past the end does not leave
// the previous row to be read. SQL_NO_DATA answers true with m_eof set; an error answers false,
// also with m_eof set.
bool COdbcRecordset::Fetch(SQLSMALLINT orientation, SQLLEN row)
{
    for (const std::unique_ptr<COdbcColumn>& column : m_columns)
        column->Clear();
    if (!m_statement) {
        m_eof = true;
        return false;
    }
    // Plain SQLFetch serves the forward step; the other orientations need a scrollable cursor, and
    // a forward-only one refuses them.
    SQLRETURN result =
        orientation == SQL_FETCH_NEXT ? SQLFetch(m_statement) : SQLFetchScroll(m_statement, orientation, row);
    m_eof = !OdbcSucceeded(result);
    if (!OdbcSucceeded(result) && result != SQL_NO_DATA) {
        if (m_database)
            m_database->CollectErrors(m_statement);
        return false;
    }
    // A driver (or the driver manager's cursor library) may leave a NULL cell's buffer as an
    // earlier row filled it; only the indicator tells.
    for (const std::unique_ptr<COdbcColumn>& column : m_columns) {
        if (column->indicator == SQL_NULL_DATA) {
            // The indicator is written again after Clear, so the cell stays marked as NULL
            // whatever Clear does to it.
            column->Clear();
            column->indicator = SQL_NULL_DATA;
        }
    }
    return true;
}

bool COdbcRecordset::MoveNext()
{
    return Fetch(SQL_FETCH_NEXT, 0);
}

// Stepping back from the first row finds no data, so IsEOF turns true at this end as well.
bool COdbcRecordset::MovePrev()
{
    return Fetch(SQL_FETCH_PRIOR, 0);
}

// ODBC counts rows from 1, and negative numbers from the end: -1 is the last row. Row 0 lies
// before the first, which gives true with IsEOF set.
bool COdbcRecordset::MoveTo(LONG row)
{
    return Fetch(SQL_FETCH_ABSOLUTE, row);
}

bool COdbcRecordset::MoveFirst()
{
    return Fetch(SQL_FETCH_FIRST, 0);
}

bool COdbcRecordset::MoveLast()
{
    return Fetch(SQL_FETCH_LAST, 0);
}

LONG COdbcRecordset::GetRowNumber() const
{
    if (!m_statement)
        return -1;
    // The driver manager writes this option as 32 bits into the low half (little-endian).
    SQLULEN row = 0;
    if (!OdbcSucceeded(SQLGetStmtOption(m_statement, SQL_ROW_NUMBER, &row)))
        return -1;
    // An unknown row number, -2, arrives in the zeroed 64-bit variable as 4294967294; cutting it
    // to 32 bits and reading it as signed restores -2, which is then answered as -1.
    auto number = static_cast<SQLINTEGER>(static_cast<SQLUINTEGER>(row));
    return number < 0 ? -1 : number; // SQL_ROW_NUMBER_UNKNOWN (-2) among the negatives
}

// The next result is fetched through the columns already bound, which are not described again.
// When there is none the answer is false, as for a failure, and the current row and IsEOF stay as
// they were.
bool COdbcRecordset::NextResultSet()
{
    if (!m_statement)
        return false;
    if (!OdbcSucceeded(SQLMoreResults(m_statement))) {
        if (m_database)
            m_database->CollectErrors(m_statement);
        return false;
    }
    return MoveNext();
}

// Works for the columns bound as text, which include NUMERIC and DECIMAL; otherwise out is left
// untouched.
bool COdbcRecordset::GetField(short index, CStringA& out) const
{
    const COdbcColumn* column = Column(index);
    if (!column || column->cType != SQL_C_CHAR)
        return false;
    out = column->text.get();
    return true;
}

// A year of 0 marks an empty date and leaves the whole structure zero, still with true. A time
// column fills only the clock part, and fractions of a second are dropped. For other column types
// out is already zeroed when false is returned.
bool COdbcRecordset::GetField(short index, SYSTEMTIME* out) const
{
    const COdbcColumn* column = Column(index);
    if (!column || !out)
        return false;
    std::memset(out, 0, sizeof *out);
    switch (column->cType) {
    case SQL_C_TIMESTAMP: {
        const TIMESTAMP_STRUCT& ts = column->value.timestamp;
        if (ts.year != 0) {
            out->wYear = static_cast<WORD>(ts.year);
            out->wMonth = ts.month;
            out->wDay = ts.day;
            out->wHour = ts.hour;
            out->wMinute = ts.minute;
            out->wSecond = ts.second;
        }
        return true;
    }
    case SQL_C_DATE: {
        const DATE_STRUCT& date = column->value.date;
        if (date.year != 0) {
            out->wYear = static_cast<WORD>(date.year);
            out->wMonth = date.month;
            out->wDay = date.day;
        }
        return true;
    }
    case SQL_C_TIME:
        out->wHour = column->value.time.hour;
        out->wMinute = column->value.time.minute;
        out->wSecond = column->value.time.second;
        return true;
    default:
        return false;
    }
}

bool COdbcRecordset::GetField(short index, char* out, int size) const
{
    const COdbcColumn* column = Column(index);
    if (!column || column->cType != SQL_C_CHAR || !out || size < 1)
        return false;
    DbCopyText(out, size, column->text.get(), std::strlen(column->text.get()));
    return true;
}

bool COdbcRecordset::GetField(short index, bool* out) const
{
    const COdbcColumn* column = Column(index);
    if (!column || !out)
        return false;
    if (column->cType == SQL_C_LONG)
        *out = column->value.longValue != 0;
    else if (column->cType == SQL_C_BIT)
        *out = column->value.bitValue != 0;
    else
        return false;
    return true;
}

// A text of "12.50" gives 12.5, while text that does not start with a number gives 0 and still
// true. The decimal point follows the C locale. Integer and float columns are refused, not
// converted.
bool COdbcRecordset::GetField(short index, double* out) const
{
    const COdbcColumn* column = Column(index);
    if (!column || !out)
        return false;
    if (column->cType == SQL_C_CHAR)
        *out = std::strtod(column->text.get(), nullptr); // as atof, without its overflow UB
    else if (column->cType == SQL_C_DOUBLE)
        *out = column->value.doubleValue;
    else
        return false;
    return true;
}

// A column bound as double is refused, not narrowed.
bool COdbcRecordset::GetField(short index, float* out) const
{
    const COdbcColumn* column = Column(index);
    if (!column || !out)
        return false;
    if (column->cType == SQL_C_CHAR)
        *out = std::strtof(column->text.get(), nullptr); // out of float's range gives infinity
    else if (column->cType == SQL_C_FLOAT)
        *out = column->value.floatValue;
    else
        return false;
    return true;
}

// Only INTEGER columns qualify; a DECIMAL has to be read as double, float or text.
bool COdbcRecordset::GetField(short index, LONG* out) const
{
    const COdbcColumn* column = Column(index);
    if (!column || !out || column->cType != SQL_C_LONG)
        return false;
    *out = column->value.longValue;
    return true;
}

// The bound size, not the described one: 12 for a NUMERIC of 10 digits. The terminating zero of a
// text is not counted.
LONG COdbcRecordset::GetFieldSize(short index) const
{
    const COdbcColumn* column = Column(index);
    return column ? column->size : 0;
}

bool COdbcRecordset::GetFieldName(short index, char* out, int size) const
{
    const COdbcColumn* column = Column(index);
    if (!column || !out || size < 1)
        return false;
    DbCopyText(out, size, column->name, std::strlen(column->name));
    return true;
}

DbFieldType COdbcRecordset::GetFieldType(short index) const
{
    const COdbcColumn* column = Column(index);
    if (!column)
        return DbFieldOther;
    for (const SqlFieldType& row : kSqlFieldTypes) {
        if (row.sqlType == column->sqlType)
            return row.fieldType;
    }
    return DbFieldOther;
}

// The comparison is case-sensitive, and of several columns with the same name the first is found.
short COdbcRecordset::GetFieldIndex(const char* name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (std::strcmp(m_columns[i]->name, name) == 0)
            return static_cast<short>(i);
    }
    return -1;
}

short COdbcRecordset::GetFieldCount() const
{
    // The columns were counted in an SQLSMALLINT, so the cast loses nothing.
    return static_cast<short>(m_columns.size());
}

// Also true before the first Open, after Close and after a failed fetch.
bool COdbcRecordset::IsEOF() const
{
    return m_eof;
}

bool COdbcRecordset::Cancel()
{
    return m_statement && OdbcSucceeded(SQLCancel(m_statement));
}

bool COdbcRecordset::GetCursorName(char* out, short size)
{
    if (!m_statement || !out || size < 1)
        return false;
    SQLSMALLINT length = 0;
    return OdbcSucceeded(SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(out), size, &length));
}

bool COdbcRecordset::SetCursorName(const char* name)
{
    if (!m_statement || !name)
        return false;
    if (!OdbcSucceeded(SQLSetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(name)), SQL_NTS))) {
        if (m_database)
            m_database->CollectErrors(m_statement);
        return false;
    }
    return true;
}
