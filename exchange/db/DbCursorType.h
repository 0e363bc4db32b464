// Cursor types taken by IDbDatabase::Execute, IDbRecordset::Open and IDbCommand::Create.
#pragma once

// Each type sets the statement's cursor type and concurrency before execution (see
// OdbcStatement.h). Any other value, 0 included, means forward-only with locking concurrency.
// A value with the bit DbCursorCloseAfterExecute set also makes IDbDatabase::Execute close the
// statement's cursor right after execution.
enum DbCursorType : int {
    DbCursorKeyset = 1,            // keyset-driven, locking
    DbCursorStatic = 2,            // static, read-only
    DbCursorForwardOnly = 3,       // forward-only, read-only
    DbCursorCloseAfterExecute = 4, // forward-only, read-only; the cursor closes after Execute
};
