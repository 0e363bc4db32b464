// A connection to a database.
#pragma once

#include "exchange/db/DbCursorType.h"
#include "exchange/db/DbOpenFlags.h"
#include "exchange/db/IDbErrors.h"
#include "platform/win32/WinTypes.h"

// Every operation answers true or false; a false caused by a failed driver call leaves that
// call's diagnostic records in GetErrors(). A connection is used by one thread at a time.
class IDbDatabase
{
public:
    // Opens a connection, closing any open one first (its open transaction is rolled back).
    // A dataSource starting with "ODBC;" (any case) is a connection string, completed by the
    // driver as flags say (DbOpenFlags); otherwise it names a data source, opened with user and
    // password (null reads as empty). window would parent a driver's prompt; on this platform
    // the driver manager is never given one. A failed open leaves the object closed.
    virtual bool Open(HWND window, const char* dataSource, const char* user, const char* password, int flags) = 0;
    // Closes the connection, rolling back an open transaction. Nothing happens when closed.
    virtual void Close() = 0;
    // Executes sql directly with the cursor type (DbCursorType); reserved is not used. A
    // statement that affects no rows succeeds. When rowsAffected is given it is set to 0 first
    // and, on success, to the driver's row count. False when closed.
    virtual bool Execute(const char* sql, int cursorType, int reserved, LONG* rowsAffected) = 0;
    // Turns autocommit off; true only when the driver answers plain success.
    virtual bool BeginTrans() = 0;
    // End the transaction and turn autocommit on again; true when ending answered plain success.
    virtual bool CommitTrans() = 0;
    virtual bool Rollback() = 0;
    // A connection handle exists.
    virtual bool IsOpen() const = 0;
    // The connection's diagnostic records, owned by it; null when they could not be made.
    virtual IDbErrors* GetErrors() = 0;

    // Declared after the operations so that they keep their slots. An object made by
    // IDbSystem::CreateDatabase is released with delete through this interface.
    virtual ~IDbDatabase() = default;
};
