// Small helpers shared by the ODBC connection, result set and command.
#pragma once

#include "exchange/db/OdbcApi.h"
#include "platform/win32/WinTypes.h"

// SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
inline bool OdbcSucceeded(SQLRETURN result)
{
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// Sets SQL_CURSOR_TYPE and SQL_CONCURRENCY for a DbCursorType; the driver's answers are not
// examined (a driver may substitute what it supports).
void OdbcApplyCursorType(SQLHSTMT statement, int cursorType);

// Sets SQL_QUERY_TIMEOUT unless seconds is negative (-1: leave the driver's default).
void OdbcApplyQueryTimeout(SQLHSTMT statement, LONG seconds);

// SQLRowCount of the statement, clamped to LONG; 0 for a null statement or a failed call.
LONG OdbcRowCount(SQLHSTMT statement);
