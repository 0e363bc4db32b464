// The rows of a query, read row by row through typed getters.
#pragma once

#include "exchange/db/DbCursorType.h"
#include "exchange/db/DbFieldType.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/SystemTime.h"
#include "platform/win32/WinTypes.h"

// Column indexes are 0-based; every index operation fails (false, 0, -1 or null as stated) for
// an index that is negative or not below the column count. Each column is bound to a buffer of
// a type chosen from its SQL type; a NULL cell reads as an empty text or 0. A getter that fails
// leaves its output unchanged, except the date getter (see there).
class IDbRecordset
{
public:
    // Executes sql with the cursor type (DbCursorType), binds the columns and fetches the first
    // row; an empty result answers true with IsEOF() set. reserved is kept and not used.
    virtual bool Open(const char* sql, int cursorType, int reserved) = 0;
    // Frees the columns and the statement (a statement of a command is left to the command).
    virtual void Close() = 0;
    // A statement exists.
    virtual bool IsOpen() const = 0;
    // The driver's row count when open and the driver tells, else 0.
    virtual LONG GetRowCount() const = 0;
    // Only for a column bound as text.
    virtual bool GetField(short index, CStringA& out) const = 0;
    // Only for a date, time or timestamp column. For any valid index *out is first set to zero;
    // a date gives year, month and day, a time hour, minute and second, a timestamp all six (day
    // of week and milliseconds stay 0). A year of 0 leaves *out zero and still answers true.
    virtual bool GetField(short index, SYSTEMTIME* out) const = 0;
    // Only for a column bound as text; the text is cut to fit size bytes with its zero.
    virtual bool GetField(short index, char* out, int size) const = 0;
    // For a column bound as long or bit: whether the value is not zero.
    virtual bool GetField(short index, bool* out) const = 0;
    // A double column, or a text column read as a decimal number (its longest valid prefix,
    // after leading blanks; 0 when there is none).
    virtual bool GetField(short index, double* out) const = 0;
    // A float column, or a text column read as for the double getter.
    virtual bool GetField(short index, float* out) const = 0;
    // Only for a column bound as long.
    virtual bool GetField(short index, LONG* out) const = 0;
    // The bound size: text capacity for text columns, the value's size for the others; 0 for a
    // bad index.
    virtual LONG GetFieldSize(short index) const = 0;
    // The column's name as the driver describes it, cut to fit size bytes.
    virtual bool GetFieldName(short index, char* out, int size) const = 0;
    // The kind of the column's SQL type; DbFieldOther for a bad index.
    virtual DbFieldType GetFieldType(short index) const = 0;
    // The first column whose name equals name (case-sensitive); -1 when none.
    virtual short GetFieldIndex(const char* name) const = 0;
    virtual short GetFieldCount() const = 0;
    // No current row: after Close, at the end of the data, or after a failed fetch.
    virtual bool IsEOF() const = 0;
    // Fetch: every column is cleared first. At the end of the data IsEOF() is set and the move
    // still answers true; a failed fetch sets IsEOF() and answers false. Moves other than
    // MoveNext need a scrollable cursor (DbCursorKeyset or DbCursorStatic).
    virtual bool MoveNext() = 0;
    virtual bool MovePrev() = 0;
    // row is 1-based and absolute.
    virtual bool MoveTo(LONG row) = 0;
    virtual bool MoveFirst() = 0;
    virtual bool MoveLast() = 0;
    // The current row number, -1 when the driver cannot tell.
    virtual LONG GetRowNumber() const = 0;
    // Moves to the next result of the statement and fetches its first row through the columns
    // bound for the first result, which it must therefore match. False when none is left.
    virtual bool NextResultSet() = 0;

    // Declared after the operations so that they keep their slots. An object made by
    // IDbSystem::CreateRecordset is released with delete through this interface.
    virtual ~IDbRecordset() = default;
};
