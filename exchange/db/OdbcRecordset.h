// An ODBC result set: executes a query (or takes a command's statement), binds every column to a
// buffer of a type chosen from its SQL type, and reads row by row.
#pragma once

#include <memory>
#include <vector>

#include "exchange/db/IDbRecordset.h"
#include "exchange/db/OdbcApi.h"
#include "exchange/db/OdbcColumn.h"

class COdbcDatabase;

class COdbcRecordset : public IDbRecordset
{
public:
    // Text capacity of a column whose SQL type has no text size of its own, and of a text column
    // whose described size is 0.
    static constexpr LONG kDefaultTextSize = 256;
    // Largest text capacity given to a column, whatever size the driver describes.
    static constexpr LONG kMaxTextSize = 65535;

    // database is not owned; closing it closes the object, and a database that goes first
    // leaves the object without one.
    explicit COdbcRecordset(COdbcDatabase* database);
    COdbcRecordset(const COdbcRecordset&) = delete;
    COdbcRecordset& operator=(const COdbcRecordset&) = delete;

    bool Open(const char* sql, int cursorType, int reserved) override;
    void Close() override;
    bool IsOpen() const override;
    LONG GetRowCount() const override;
    bool GetField(short index, CStringA& out) const override;
    bool GetField(short index, SYSTEMTIME* out) const override;
    bool GetField(short index, char* out, int size) const override;
    bool GetField(short index, bool* out) const override;
    bool GetField(short index, double* out) const override;
    bool GetField(short index, float* out) const override;
    bool GetField(short index, LONG* out) const override;
    LONG GetFieldSize(short index) const override;
    bool GetFieldName(short index, char* out, int size) const override;
    DbFieldType GetFieldType(short index) const override;
    short GetFieldIndex(const char* name) const override;
    short GetFieldCount() const override;
    bool IsEOF() const override;
    bool MoveNext() override;
    bool MovePrev() override;
    bool MoveTo(LONG row) override;
    bool MoveFirst() override;
    bool MoveLast() override;
    LONG GetRowNumber() const override;
    bool NextResultSet() override;
    // Closes.
    ~COdbcRecordset() override;

    // The C type and buffer size a column of sqlType with the described columnSize is bound as.
    static void MapSqlType(short sqlType, SQLULEN columnSize, short* cType, LONG* size);
    // Takes a command's statement, which stays the command's: binds its columns and fetches the
    // first row. Attached to that very statement already, it only fetches the next row, through
    // the columns bound before (the first row of a new execution).
    bool Attach(SQLHSTMT statement);
    // SQLCancel; false when closed.
    bool Cancel();
    // The statement's cursor name, cut to fit size bytes.
    bool GetCursorName(char* out, short size);
    // Diagnostics collected on failure.
    bool SetCursorName(const char* name);

private:
    friend class COdbcDatabase; // forgets itself in the objects it outlives

    bool BindColumns();
    bool Fetch(SQLSMALLINT orientation, SQLLEN row);
    const COdbcColumn* Column(short index) const;

    SQLHSTMT m_statement = SQL_NULL_HSTMT;
    COdbcDatabase* m_database;
    std::vector<std::unique_ptr<COdbcColumn>> m_columns;
    bool m_eof = true;
    bool m_attached = false;
    int m_cursorType = 0;
    int m_reserved = 0;
    LONG m_queryTimeout = -1;
};
