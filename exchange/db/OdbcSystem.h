// The ODBC environment (ODBC 3) and the factory of the ODBC connections, result sets and commands.
#pragma once

#include <vector>

#include "exchange/db/IDbSystem.h"
#include "exchange/db/OdbcApi.h"
#include "exchange/db/OdbcCommand.h"
#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcRecordset.h"

class COdbcSystem : public IDbSystem
{
public:
    COdbcSystem() = default;
    COdbcSystem(const COdbcSystem&) = delete;
    COdbcSystem& operator=(const COdbcSystem&) = delete;

    bool Initialize() override;
    void Terminate() override;
    // A new COdbcDatabase on this environment.
    COdbcDatabase* CreateDatabase() override;
    // A new COdbcRecordset or COdbcCommand on database, which must be a COdbcDatabase.
    COdbcRecordset* CreateRecordset(IDbDatabase* database) override;
    COdbcCommand* CreateCommand(IDbDatabase* database) override;
    // Terminates; the databases made on it are left without an environment.
    virtual ~COdbcSystem();

    // Turns on connection pooling (one pool per driver) for the whole process; call it before
    // any environment is allocated. True when the driver manager accepts it.
    static bool EnableConnectionPooling();

    // The environment handle; null until Initialize has allocated one.
    SQLHENV GetHandle() const { return m_environment; }

    // The databases made on the environment, which Terminate closes before freeing it. Their
    // constructors and destructors call these.
    void AddUser(COdbcDatabase* database);
    void RemoveUser(COdbcDatabase* database);

private:
    SQLHENV m_environment = SQL_NULL_HENV;
    std::vector<COdbcDatabase*> m_databases;
};
