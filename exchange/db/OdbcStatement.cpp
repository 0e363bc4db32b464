/*
 * Statement helpers that translate cursor types and time-outs into ODBC options and bring the
 * driver's row count into the range of LONG.
 */
#include "exchange/db/OdbcStatement.h"

#include <cstdint>

#include "exchange/db/DbCursorType.h"

namespace {

struct CursorOptions
{
    int cursorType;
    SQLULEN odbcCursorType;
    SQLULEN concurrency;
};

// cursorType                   SQL_CURSOR_TYPE             SQL_CONCURRENCY
// clang-format off
constexpr CursorOptions kCursorOptions[] = {
    {DbCursorKeyset,            SQL_CURSOR_KEYSET_DRIVEN,   SQL_CONCUR_LOCK},
    {DbCursorStatic,            SQL_CURSOR_STATIC,          SQL_CONCUR_READ_ONLY},
    {DbCursorForwardOnly,       SQL_CURSOR_FORWARD_ONLY,    SQL_CONCUR_READ_ONLY},
    {DbCursorCloseAfterExecute, SQL_CURSOR_FORWARD_ONLY,    SQL_CONCUR_READ_ONLY},
};
// clang-format on
constexpr CursorOptions kOtherCursor = {0, SQL_CURSOR_FORWARD_ONLY, SQL_CONCUR_LOCK};

} // namespace

// A cursor type without a row gets a forward-only cursor with locking. The results of the option
// calls are not examined, so a refused option does not stop the caller.
void OdbcApplyCursorType(SQLHSTMT statement, int cursorType)
{
    const CursorOptions* options = &kOtherCursor;
    for (const CursorOptions& row : kCursorOptions) {
        if (row.cursorType == cursorType)
            options = &row;
    }
    SQLSetStmtOption(statement, SQL_CURSOR_TYPE, options->odbcCursorType);
    SQLSetStmtOption(statement, SQL_CONCURRENCY, options->concurrency);
}

void OdbcApplyQueryTimeout(SQLHSTMT statement, LONG seconds)
{
    // Zero is passed on and means no time limit in ODBC.
    if (seconds >= 0)
        SQLSetStmtOption(statement, SQL_QUERY_TIMEOUT, static_cast<SQLULEN>(seconds));
}

LONG OdbcRowCount(SQLHSTMT statement)
{
    if (!statement)
        return 0;
    SQLLEN count = 0; // 64 bits
    if (!OdbcSucceeded(SQLRowCount(statement, &count)))
        return 0;
    // Held at the limits instead of cut to 32 bits: 3000000000 gives 2147483647. The -1 of a
    // driver that does not know the count passes through unchanged.
    if (count > INT32_MAX)
        return INT32_MAX;
    if (count < INT32_MIN)
        return INT32_MIN;
    return static_cast<LONG>(count);
}
