// An ODBC connection with its own statement for direct execution, and its diagnostic records.
#pragma once

#include <memory>
#include <vector>

#include "exchange/db/IDbDatabase.h"
#include "exchange/db/OdbcApi.h"
#include "exchange/db/OdbcErrors.h"

class COdbcCommand;
class COdbcRecordset;
class COdbcSystem;

class COdbcDatabase : public IDbDatabase
{
public:
    // system (not owned) stays initialized while the object is open; a system that goes first
    // closes the object and leaves it without an environment.
    explicit COdbcDatabase(COdbcSystem* system);
    COdbcDatabase(const COdbcDatabase&) = delete;
    COdbcDatabase& operator=(const COdbcDatabase&) = delete;

    bool Open(HWND window, const char* dataSource, const char* user, const char* password, int flags) override;
    void Close() override;
    bool Execute(const char* sql, int cursorType, int reserved, LONG* rowsAffected) override;
    bool BeginTrans() override;
    bool CommitTrans() override;
    bool Rollback() override;
    bool IsOpen() const override;
    IDbErrors* GetErrors() override;
    // Closes; the result sets and commands made on it are left without a database.
    ~COdbcDatabase() override;

    // Close, answering whether the connection ended cleanly: false when the driver answered the
    // disconnect with an error (a driver that writes its data when the connection ends could not
    // write it), its diagnostics then in the errors object. True when nothing was open.
    bool Disconnect();

    // SQLSetConnectOption on the open connection; diagnostics collected on failure.
    bool SetOption(unsigned short option, ULONG value);
    // The transaction isolation level (SQL_TXN_ISOLATION), a SQL_TXN_* bit.
    bool SetIsolation(LONG level);
    // -1 when closed or when the driver cannot report the level.
    LONG GetIsolation();
    // Time-outs in seconds for later opens and executions (result sets take the query time-out
    // at their Open); negative, -1 by default, leaves the driver's default.
    void SetLoginTimeout(LONG seconds);
    void SetQueryTimeout(LONG seconds);
    LONG GetQueryTimeout() const { return m_queryTimeout; }
    // The driver's translation of sql into out (outSize bytes with the zero); false when closed,
    // on failure (diagnostics collected) or for a null or empty buffer.
    bool NativeSql(const char* sql, char* out, LONG outSize);
    // Fills the errors object from the environment, the connection and statement (may be null);
    // always false, so that a failing step can answer with it.
    bool CollectErrors(SQLHSTMT statement);

    // The connection handle; null while closed.
    SQLHDBC GetConnection() const { return m_connection; }

    // The result sets and commands made on the connection: the driver manager frees their
    // statements with the connection, so closing it closes them first. Their constructors and
    // destructors call these.
    void AddUser(COdbcRecordset* recordset);
    void RemoveUser(COdbcRecordset* recordset);
    void AddUser(COdbcCommand* command);
    void RemoveUser(COdbcCommand* command);

private:
    friend class COdbcSystem; // forgets itself in the databases it outlives

    SQLHENV Environment() const;

    SQLHDBC m_connection = SQL_NULL_HDBC;
    bool m_connected = false;              // the connect call succeeded on m_connection
    SQLHSTMT m_statement = SQL_NULL_HSTMT; // own statement of Execute
    COdbcSystem* m_system;
    std::unique_ptr<COdbcErrors> m_errors;
    LONG m_loginTimeout = -1;
    LONG m_queryTimeout = -1;
    std::vector<COdbcRecordset*> m_recordsets;
    std::vector<COdbcCommand*> m_commands;
};
