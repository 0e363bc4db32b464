// A database environment, and the factory of the connections, result sets and commands made
// on it.
#pragma once

#include "exchange/db/IDbCommand.h"
#include "exchange/db/IDbDatabase.h"
#include "exchange/db/IDbRecordset.h"

// The environment must outlive every connection made on it. The factories answer new objects
// that the caller owns and releases with delete, or null when out of memory; the recordset and
// command factories also answer null for a database that is not of this system's kind.
class IDbSystem
{
public:
    // Makes a fresh environment (freeing any held one); true when it is ready.
    virtual bool Initialize() = 0;
    // Frees the environment, if any.
    virtual void Terminate() = 0;
    virtual IDbDatabase* CreateDatabase() = 0;
    virtual IDbRecordset* CreateRecordset(IDbDatabase* database) = 0;
    virtual IDbCommand* CreateCommand(IDbDatabase* database) = 0;

protected:
    ~IDbSystem() = default;
};
