/*
 * Runs one SQL statement on a database's connection, either prepared once or sent as text at each
 * execution. Create allocates the statement, the SetParam overloads all end in Bind, which gives
 * the driver the caller's addresses, and Execute runs it and may hand its rows to a recordset.
 * Dates and times take a second path: the driver asks for them during execution and SupplyData
 * converts them then. The database closes its commands before it goes, so a non-null m_statement
 * implies a non-null m_database, and later code relies on that.
 */
#include "exchange/db/OdbcCommand.h"

#include <algorithm>

#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcRecordset.h"
#include "exchange/db/OdbcStatement.h"

namespace {

constexpr short kKindDate = 5;
constexpr short kKindTime = 6;

static_assert(sizeof(bool) == 1, "a bool parameter is sent as one SQL_C_BIT byte");
static_assert(sizeof(LONG) == sizeof(SQLINTEGER), "SQL_C_LONG is 32 bits");

SQLCHAR* SqlText(const char* text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

} // namespace

COdbcCommand::COdbcCommand(COdbcDatabase* database) : m_database(database)
{
    // Registration lets the database close this command on disconnect and clear m_database when it
    // is destroyed first.
    if (m_database)
        m_database->AddUser(this);
}

COdbcCommand::~COdbcCommand()
{
    Close();
    // Leaving the list keeps the database from calling Close on a deleted command. m_database is
    // null here when the database went first.
    if (m_database)
        m_database->RemoveUser(this);
}

bool COdbcCommand::Create(const char* sql, int cursorType, int flags)
{
    Close();
    if (!m_database || !m_database->IsOpen() || !sql)
        return false;
    if (SQLAllocStmt(m_database->GetConnection(), &m_statement) != SQL_SUCCESS) {
        m_statement = SQL_NULL_HSTMT;
        return m_database->CollectErrors(SQL_NULL_HSTMT);
    }
    // Set before the text is prepared or executed, since the cursor type applies to the cursor
    // that the execution opens.
    OdbcApplyCursorType(m_statement, cursorType);
    if (flags & DbCommandPrepare) {
        if (!OdbcSucceeded(SQLPrepare(m_statement, SqlText(sql), SQL_NTS))) {
            // Diagnostics are read before Close, which drops the statement and its records with
            // it.
            m_database->CollectErrors(m_statement);
            Close();
            return false;
        }
    } else {
        m_sql = sql;
    }
    m_paramCount = 0;
    m_flags = flags;
    return true;
}

bool COdbcCommand::Execute(IDbRecordset* results)
{
    if (!m_statement)
        return false;
    OdbcApplyQueryTimeout(m_statement, m_queryTimeout);
    // The cursor of an earlier execution would make the next one fail.
    if (m_executed)
        SQLFreeStmt(m_statement, SQL_CLOSE);
    // A direct command sends m_sql again each time, while a prepared one has only the driver's
    // copy of the text.
    SQLRETURN result = (m_flags & DbCommandPrepare) ? SQLExecute(m_statement)
                                                    : SQLExecDirect(m_statement, SqlText(m_sql.c_str()), SQL_NTS);
    // The driver answers SQL_NEED_DATA when a date or time was bound with SQL_DATA_AT_EXEC. The
    // statement has not run yet; SupplyData finishes it and returns the real outcome.
    if (result == SQL_NEED_DATA)
        result = SupplyData();
    // SQL_NO_DATA counts as success: an UPDATE or DELETE that matches no row may answer it.
    if (!OdbcSucceeded(result) && result != SQL_NO_DATA)
        return m_database->CollectErrors(m_statement);
    m_executed = true;
    if (!results)
        return true;
    // The statement has already run at this point, so a false from here on means that the results
    // could not be handed over, not that the SQL was left undone.
    COdbcRecordset* recordset = dynamic_cast<COdbcRecordset*>(results);
    return recordset && recordset->Attach(m_statement);
}

SQLRETURN COdbcCommand::SupplyData()
{
    SQLPOINTER token = nullptr;
    // The first call names the first parameter wanted. Each later call ends the previous value and
    // names the next one, and the call after the last value runs the statement, so its answer is
    // that of the execution.
    SQLRETURN result = SQLParamData(m_statement, &token);
    while (result == SQL_NEED_DATA) {
        // The token is the address given to SQLBindParameter, so the parameter is found by
        // comparing addresses within the first m_paramCount slots.
        Param* param =
            std::find_if(m_params, m_params + m_paramCount, [token](const Param& p) { return p.address == token; });
        if (param == m_params + m_paramCount) {
            // Not one of ours: asking again would get the same request for ever.
            SQLCancel(m_statement);
            return SQL_ERROR;
        }
        const SYSTEMTIME* time = static_cast<const SYSTEMTIME*>(param->address);
        switch (param->cType) {
        case SQL_C_TIMESTAMP: {
            TIMESTAMP_STRUCT& ts = param->scratch.timestamp;
            ts.year = static_cast<SQLSMALLINT>(time->wYear);
            ts.month = time->wMonth;
            ts.day = time->wDay;
            ts.hour = time->wHour;
            ts.minute = time->wMinute;
            ts.second = time->wSecond;
            // Billionths of a second; a millisecond count past 999 is no valid time.
            ts.fraction = static_cast<SQLUINTEGER>(std::min<WORD>(time->wMilliseconds, 999)) * 1000000u;
            SQLPutData(m_statement, &ts, sizeof ts);
            break;
        }
        case SQL_C_DATE: {
            DATE_STRUCT& date = param->scratch.date;
            // A year of 0 at binding was sent as NULL and is not asked for here. This covers a
            // variable whose year became 0 after binding: 1970-01-01 is sent.
            bool noDate = time->wYear == 0;
            date.year = noDate ? 1970 : static_cast<SQLSMALLINT>(time->wYear);
            date.month = noDate ? 1 : time->wMonth;
            date.day = noDate ? 1 : time->wDay;
            SQLPutData(m_statement, &date, sizeof date);
            break;
        }
        case SQL_C_TIME: {
            TIME_STRUCT& clock = param->scratch.time;
            clock.hour = time->wHour;
            clock.minute = time->wMinute;
            clock.second = time->wSecond;
            SQLPutData(m_statement, &clock, sizeof clock);
            break;
        }
        default:
            SQLPutData(m_statement, const_cast<void*>(param->address), param->indicator);
            break;
        }
        result = SQLParamData(m_statement, &token);
    }
    return result;
}

void COdbcCommand::Close()
{
    m_sql.clear();
    if (!m_statement)
        return;
    // Runs through the remaining results until the driver reports no more or an error, then drops
    // the statement.
    while (OdbcSucceeded(SQLMoreResults(m_statement))) {
    }
    SQLFreeStmt(m_statement, SQL_DROP);
    m_statement = SQL_NULL_HSTMT;
    m_paramCount = 0;
}

bool COdbcCommand::IsOpen() const
{
    return m_statement != SQL_NULL_HSTMT;
}

LONG COdbcCommand::GetRowsAffected() const
{
    return OdbcRowCount(m_statement);
}

bool COdbcCommand::Bind(short index, const void* address, short cType, short sqlType, SQLULEN columnSize,
                        SQLLEN bufferLength, SQLLEN indicator)
{
    if (index < 0 || index >= kMaxParams || !m_statement || !address)
        return false;
    // The driver keeps the address of param.indicator and reads it at execution, so the value is
    // copied into the member array; the argument would be gone by then.
    Param& param = m_params[index];
    param.address = address;
    param.cType = cType;
    param.indicator = indicator;
    // ODBC numbers parameters from 1, so index 0 is bound as parameter 1 and index 24 as parameter
    // 25.
    SQLRETURN result =
        SQLBindParameter(m_statement, static_cast<SQLUSMALLINT>(index + 1), SQL_PARAM_INPUT, cType, sqlType, columnSize,
                         0, const_cast<void*>(address), bufferLength, &param.indicator);
    if (!OdbcSucceeded(result))
        return m_database->CollectErrors(m_statement);
    // Binding index 3 first makes the count 4, and binding index 0 afterwards leaves it at 4, so
    // the order of the SetParam calls does not matter.
    if (m_paramCount < index + 1)
        m_paramCount = static_cast<short>(index + 1);
    return true;
}

bool COdbcCommand::SetParam(short index, const CStringA& value)
{
    return SetParam(index, value.GetString(), -1);
}

bool COdbcCommand::SetParam(short index, SYSTEMTIME* value, short kind)
{
    if (!value)
        return false;
    // The driver cannot read a SYSTEMTIME, so the address serves only as a token and SupplyData
    // builds the ODBC structure. NULL is decided now, from the year at binding; a later change of
    // the year does not undo it.
    if (kind == kKindDate)
        return Bind(index, value, SQL_C_DATE, SQL_DATE, 0, 0, value->wYear == 0 ? SQL_NULL_DATA : SQL_DATA_AT_EXEC);
    if (kind == kKindTime)
        return Bind(index, value, SQL_C_TIME, SQL_TIME, 0, 0, SQL_DATA_AT_EXEC);
    return Bind(index, value, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 0, 0, SQL_DATA_AT_EXEC);
}

bool COdbcCommand::SetParam(short index, double* value)
{
    return Bind(index, value, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, sizeof(double));
}

bool COdbcCommand::SetParam(short index, float* value)
{
    return Bind(index, value, SQL_C_FLOAT, SQL_FLOAT, 0, 0, sizeof(float));
}

bool COdbcCommand::SetParam(short index, bool* value)
{
    return Bind(index, value, SQL_C_BIT, SQL_BIT, 0, 0, 1);
}

bool COdbcCommand::SetParam(short index, const char* text, LONG length)
{
    // Other negative lengths are the driver's indicators (NULL, data at execution, ...).
    if (length < -1)
        return false;
    // To the driver, -1 would be SQL_NULL_DATA, so it is replaced by SQL_NTS, which makes the
    // driver look for the terminating zero at execution. A length of 5 is passed on as 5.
    return Bind(index, text, SQL_C_CHAR, SQL_CHAR, 255, 0, length == -1 ? SQL_NTS : length);
}

bool COdbcCommand::SetParam(short index, LONG* value)
{
    return Bind(index, value, SQL_C_LONG, SQL_INTEGER, 10, sizeof(SQLINTEGER), sizeof(SQLINTEGER));
}

bool COdbcCommand::SetOption(unsigned short option, ULONG value)
{
    // The option belongs to the current statement, so it needs a successful Create and is lost at
    // Close.
    if (!m_statement)
        return false;
    if (!OdbcSucceeded(SQLSetStmtOption(m_statement, option, value)))
        return m_database->CollectErrors(m_statement);
    return true;
}

bool COdbcCommand::SetCursorName(const char* name)
{
    if (!m_statement || !name)
        return false;
    if (!OdbcSucceeded(SQLSetCursorName(m_statement, SqlText(name), SQL_NTS)))
        return m_database->CollectErrors(m_statement);
    return true;
}

void COdbcCommand::SetQueryTimeout(LONG seconds)
{
    // Only stored here; Execute applies it before each run, and it survives Close and a new
    // Create.
    m_queryTimeout = seconds;
}
