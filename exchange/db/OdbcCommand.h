// An ODBC command: a prepared or kept SQL text, input parameters bound to the caller's variables,
// date and time parameters supplied at execution, results handed to a COdbcRecordset.
#pragma once

#include <string>

#include "exchange/db/IDbCommand.h"
#include "exchange/db/OdbcApi.h"

class COdbcDatabase;

class COdbcCommand : public IDbCommand
{
public:
    static constexpr short kMaxParams = 25; // parameter indexes 0 to 24

    // database is not owned; closing it closes the object, and a database that goes first
    // leaves the object without one.
    explicit COdbcCommand(COdbcDatabase* database);
    COdbcCommand(const COdbcCommand&) = delete;
    COdbcCommand& operator=(const COdbcCommand&) = delete;

    bool Create(const char* sql, int cursorType, int flags) override;
    bool Execute(IDbRecordset* results) override;
    void Close() override;
    bool IsOpen() const override;
    LONG GetRowsAffected() const override;
    bool SetParam(short index, const CStringA& value) override;
    bool SetParam(short index, SYSTEMTIME* value, short kind) override;
    bool SetParam(short index, double* value) override;
    bool SetParam(short index, float* value) override;
    bool SetParam(short index, bool* value) override;
    bool SetParam(short index, const char* text, LONG length) override;
    bool SetParam(short index, LONG* value) override;
    // Closes.
    ~COdbcCommand() override;

    // SQLSetStmtOption on the statement; diagnostics collected on failure.
    bool SetOption(unsigned short option, ULONG value);
    // Diagnostics collected on failure.
    bool SetCursorName(const char* name);
    // Seconds for later executions; negative (-1 by default) leaves the driver's default.
    void SetQueryTimeout(LONG seconds);

private:
    friend class COdbcDatabase; // forgets itself in the objects it outlives

    struct Param
    {
        const void* address = nullptr; // the caller's variable, also the data-at-execution token
        short cType = 0;
        SQLLEN indicator = 0; // the length or indicator given to the driver (64 bits)
        union {
            DATE_STRUCT date;
            TIME_STRUCT time;
            TIMESTAMP_STRUCT timestamp;
        } scratch; // built from the SYSTEMTIME at execution
    };

    bool Bind(short index, const void* address, short cType, short sqlType, SQLULEN columnSize, SQLLEN bufferLength,
              SQLLEN indicator);
    // Answers SQLParamData's requests until it asks for no more data; the last answer.
    SQLRETURN SupplyData();

    SQLHSTMT m_statement = SQL_NULL_HSTMT;
    COdbcDatabase* m_database;
    std::string m_sql; // kept for direct execution; empty for a prepared command
    Param m_params[kMaxParams];
    int m_flags = 0;
    LONG m_queryTimeout = -1;
    short m_paramCount = 0; // one more than the highest index bound since Create
    bool m_executed = false;
};
