/*
 * Holds one ODBC connection, with a statement of its own for Execute, and keeps lists of the
 * recordsets and commands made on it. Open sets the options, connects and allocates that
 * statement; Disconnect undoes it in reverse, closing the listed users first because their
 * statements live on the connection. The users are not owned: a closed one stays listed and can be
 * used again after another Open. Failures here and in the commands go through CollectErrors into
 * one shared error list, which must be filled before the failing handle is freed.
 */
#include "exchange/db/OdbcDatabase.h"

#include <algorithm>
#include <new>

#include "exchange/db/OdbcCommand.h"
#include "exchange/db/OdbcRecordset.h"
#include "exchange/db/OdbcStatement.h"
#include "exchange/db/OdbcSystem.h"

namespace {

constexpr char kConnectionStringPrefix[] = "ODBC;";
// sizeof counts the terminating zero, so 6 - 1 gives the 5 characters to compare.
constexpr size_t kPrefixLength = sizeof kConnectionStringPrefix - 1;

// The connection string of a data-source argument that starts with "ODBC;" (any case), without
// that prefix: unixODBC would read the prefix as part of the first keyword. Null when the
// argument names a data source instead.
const char* ConnectionStringOf(const char* dataSource)
{
    for (size_t i = 0; i < kPrefixLength; ++i) {
        char c = dataSource[i]; // a shorter argument ends at its zero, which matches nothing
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != kConnectionStringPrefix[i])
            return nullptr;
    }
    // For "odbc;DSN=a" this points at "DSN=a" inside the caller's text; nothing is copied.
    return dataSource + kPrefixLength;
}

SQLCHAR* SqlText(const char* text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

// Takes the pointer out of the list without deleting the object; a pointer that is not listed
// changes nothing.
template <typename T>
void Remove(std::vector<T*>& users, T* user)
{
    users.erase(std::remove(users.begin(), users.end(), user), users.end());
}

} // namespace

// The error list may be null when memory runs out; CollectErrors then records nothing and
// GetErrors answers null.
COdbcDatabase::COdbcDatabase(COdbcSystem* system) : m_system(system), m_errors(new (std::nothrow) COdbcErrors)
{
    if (m_system)
        m_system->AddUser(this);
}

COdbcDatabase::~COdbcDatabase()
{
    Close();
    // The users may outlive this object. With the pointer cleared, their destructors do not call
    // RemoveUser on a database that is gone.
    for (COdbcRecordset* recordset : m_recordsets)
        recordset->m_database = nullptr;
    for (COdbcCommand* command : m_commands)
        command->m_database = nullptr;
    if (m_system)
        m_system->RemoveUser(this);
}

void COdbcDatabase::AddUser(COdbcRecordset* recordset)
{
    m_recordsets.push_back(recordset);
}

void COdbcDatabase::RemoveUser(COdbcRecordset* recordset)
{
    Remove(m_recordsets, recordset);
}

void COdbcDatabase::AddUser(COdbcCommand* command)
{
    m_commands.push_back(command);
}

void COdbcDatabase::RemoveUser(COdbcCommand* command)
{
    Remove(m_commands, command);
}

SQLHENV COdbcDatabase::Environment() const
{
    // Without a system the null handle makes SQLAllocConnect fail, so Open answers false.
    return m_system ? m_system->GetHandle() : SQL_NULL_HENV;
}

bool COdbcDatabase::Open(HWND, const char* dataSource, const char* user, const char* password, int flags)
{
    Close();
    if (!dataSource)
        return false;
    if (!OdbcSucceeded(SQLAllocConnect(Environment(), &m_connection))) {
        m_connection = SQL_NULL_HDBC;
        return false;
    }

    bool readOnly = (flags & DbOpenReadOnly) != 0;
    // The options are set before connecting because the choice of cursor library and the login
    // timeout have no effect on a connection already made.
    SQLSetConnectOption(m_connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    if (m_loginTimeout >= 0)
        SQLSetConnectOption(m_connection, SQL_LOGIN_TIMEOUT, static_cast<SQLULEN>(m_loginTimeout));
    if (readOnly)
        SQLSetConnectOption(m_connection, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
    SQLSetConnectOption(m_connection, SQL_TXN_ISOLATION, readOnly ? SQL_TXN_READ_UNCOMMITTED : SQL_TXN_READ_COMMITTED);
    SQLSetConnectOption(m_connection, SQL_ODBC_CURSORS,
                        (flags & DbOpenCursorLibrary)   ? SQL_CUR_USE_ODBC
                        : (flags & DbOpenDriverCursors) ? SQL_CUR_USE_DRIVER
                                                        : SQL_CUR_USE_IF_NEEDED);

    SQLRETURN result;
    if (const char* connectionString = ConnectionStringOf(dataSource)) {
        SQLUSMALLINT completion = (flags & DbOpenNoPrompt) ? SQL_DRIVER_NOPROMPT
                                  : (flags & DbOpenPrompt) ? SQL_DRIVER_PROMPT
                                                           : SQL_DRIVER_COMPLETE;
        SQLCHAR completed[257]; // not kept
        SQLSMALLINT completedLength = 0;
        // No window: unixODBC takes a non-null one for its own prompt structure and crashes when
        // it has to prompt.
        result = SQLDriverConnect(m_connection, nullptr, SqlText(connectionString), SQL_NTS, completed,
                                  sizeof completed, &completedLength, completion);
    } else {
        result = SQLConnect(m_connection, SqlText(dataSource), SQL_NTS, SqlText(user ? user : ""), SQL_NTS,
                            SqlText(password ? password : ""), SQL_NTS);
    }
    if (!OdbcSucceeded(result)) {
        // Collected before Close frees the connection. m_connected is still false, so a failing
        // SQLDisconnect in there does not replace these records with its own.
        CollectErrors(SQL_NULL_HSTMT);
        Close();
        return false;
    }
    m_connected = true;
    // This one statement serves each Execute until Close. Execute tests only this handle, which is
    // non-null only while connected.
    if (SQLAllocStmt(m_connection, &m_statement) != SQL_SUCCESS) {
        m_statement = SQL_NULL_HSTMT;
        CollectErrors(SQL_NULL_HSTMT);
        Close();
        return false;
    }
    return true;
}

void COdbcDatabase::Close()
{
    // The interface has no result to give, so the answer of Disconnect is dropped; its diagnostics
    // stay in the error list.
    Disconnect();
}

bool COdbcDatabase::Disconnect()
{
    // Turns false only when ending an established connection fails; with nothing open the answer
    // is true.
    bool clean = true;
    if (m_connection) {
        // Result sets first: one may be attached to a command's statement.
        for (COdbcRecordset* recordset : m_recordsets)
            recordset->Close();
        for (COdbcCommand* command : m_commands)
            command->Close();
    }
    if (m_statement) {
        SQLFreeStmt(m_statement, SQL_DROP);
        m_statement = SQL_NULL_HSTMT;
    }
    if (m_connection) {
        // The rollback precedes the disconnect because ODBC refuses to disconnect while a
        // transaction is open.
        SQLTransact(Environment(), m_connection, SQL_ROLLBACK);
        if (!OdbcSucceeded(SQLDisconnect(m_connection)) && m_connected) {
            clean = CollectErrors(SQL_NULL_HSTMT);
            // The driver manager keeps a connection whose disconnect failed, and would refuse to
            // free it: a driver that ended it all the same lets it go now.
            SQLDisconnect(m_connection);
        }
        SQLFreeConnect(m_connection);
        // The null handle makes a second Close do nothing and IsOpen answer false.
        m_connection = SQL_NULL_HDBC;
        m_connected = false;
    }
    return clean;
}

bool COdbcDatabase::Execute(const char* sql, int cursorType, int, LONG* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = 0;
    if (!m_statement || !sql)
        return false;
    // Ends the cursor an earlier Execute may have left open; the cursor type cannot be changed,
    // nor the statement run again, while one is open.
    SQLFreeStmt(m_statement, SQL_CLOSE);
    OdbcApplyQueryTimeout(m_statement, m_queryTimeout);
    OdbcApplyCursorType(m_statement, cursorType);
    SQLRETURN result = SQLExecDirect(m_statement, SqlText(sql), SQL_NTS);
    if (!OdbcSucceeded(result) && result != SQL_NO_DATA)
        return CollectErrors(m_statement);
    // Read before the cursor is closed below, while the statement still holds the result of this
    // execution.
    if (rowsAffected)
        *rowsAffected = OdbcRowCount(m_statement);
    // A bit test: 4 & 4 is set and closes the cursor, while 3 & 4 is 0 and leaves it open until
    // the next Execute or Close.
    if (cursorType & DbCursorCloseAfterExecute)
        SQLFreeStmt(m_statement, SQL_CLOSE);
    return true;
}

bool COdbcDatabase::BeginTrans()
{
    if (!m_connection)
        return false;
    // No transaction is started explicitly: with autocommit off, the next statement begins one,
    // and it lasts until CommitTrans, Rollback or Close.
    return SQLSetConnectOption(m_connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF) == SQL_SUCCESS;
}

bool COdbcDatabase::CommitTrans()
{
    if (!m_connection)
        return false;
    SQLRETURN result = SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT);
    SQLSetConnectOption(m_connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    // Reports the commit alone; the outcome of turning autocommit on again is not part of the
    // answer.
    return result == SQL_SUCCESS;
}

bool COdbcDatabase::Rollback()
{
    if (!m_connection)
        return false;
    // The order matters: in ODBC, turning autocommit on commits a transaction that is still open,
    // so the rollback has to come first.
    SQLRETURN result = SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_ROLLBACK);
    SQLSetConnectOption(m_connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    return result == SQL_SUCCESS;
}

bool COdbcDatabase::IsOpen() const
{
    // Asks nothing of the driver: a connection that the server has dropped still reads as open
    // until Close.
    return m_connection != SQL_NULL_HDBC;
}

IDbErrors* COdbcDatabase::GetErrors()
{
    return m_errors.get();
}

bool COdbcDatabase::SetOption(unsigned short option, ULONG value)
{
    if (!m_connection)
        return false;
    // Applies to the current connection only; the next Open starts from a new handle with its own
    // settings.
    if (!OdbcSucceeded(SQLSetConnectOption(m_connection, option, value)))
        return CollectErrors(SQL_NULL_HSTMT);
    return true;
}

bool COdbcDatabase::SetIsolation(LONG level)
{
    // Replaces the level that Open chose from the read-only flag. ODBC does not allow the change
    // while a transaction is open.
    return SetOption(SQL_TXN_ISOLATION, static_cast<ULONG>(level));
}

LONG COdbcDatabase::GetIsolation()
{
    if (!m_connection)
        return -1;
    // The driver manager writes this option as 32 bits into the low half (little-endian).
    SQLULEN level = 0;
    if (!OdbcSucceeded(SQLGetConnectOption(m_connection, SQL_TXN_ISOLATION, &level)))
        return -1;
    return static_cast<LONG>(static_cast<SQLUINTEGER>(level));
}

void COdbcDatabase::SetLoginTimeout(LONG seconds)
{
    // Read by the next Open; a connection already made is not affected. Open passes 0 on, which in
    // ODBC means waiting without limit, and skips a negative value.
    m_loginTimeout = seconds;
}

void COdbcDatabase::SetQueryTimeout(LONG seconds)
{
    // Used by this object's own Execute from its next call on. Commands keep a timeout of their
    // own and do not take this one.
    m_queryTimeout = seconds;
}

bool COdbcDatabase::NativeSql(const char* sql, char* out, LONG outSize)
{
    if (!m_connection || !sql || !out || outSize < 1)
        return false;
    SQLINTEGER length = 0;
    // The driver only translates the text into its own SQL and does not run it. outSize counts the
    // terminating zero.
    SQLRETURN result =
        SQLNativeSql(m_connection, SqlText(sql), SQL_NTS, reinterpret_cast<SQLCHAR*>(out), outSize, &length);
    if (!OdbcSucceeded(result))
        return CollectErrors(SQL_NULL_HSTMT);
    return true;
}

bool COdbcDatabase::CollectErrors(SQLHSTMT statement)
{
    // ODBC discards a handle's records at the next call on it, so this has to follow the failed
    // call directly. Callers pass the statement that failed, or SQL_NULL_HSTMT when the connection
    // did. The answer is always false, so that a caller can return it as its own.
    if (m_errors)
        m_errors->Fill(Environment(), m_connection, statement);
    return false;
}
