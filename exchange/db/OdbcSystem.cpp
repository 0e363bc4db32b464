#include "exchange/db/OdbcSystem.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "exchange/db/OdbcCommand.h"
#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcRecordset.h"
#include "exchange/db/OdbcStatement.h"

COdbcSystem::~COdbcSystem()
{
    Terminate();
    // Terminate closes the databases but does not delete them. Clearing the pointer keeps one that
    // is deleted later from deregistering with a system that is gone.
    for (COdbcDatabase* database : m_databases)
        database->m_system = nullptr;
}

void COdbcSystem::AddUser(COdbcDatabase* database)
{
    m_databases.push_back(database);
}

void COdbcSystem::RemoveUser(COdbcDatabase* database)
{
    m_databases.erase(std::remove(m_databases.begin(), m_databases.end(), database), m_databases.end());
}

bool COdbcSystem::Initialize()
{
    Terminate();
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment) != SQL_SUCCESS) {
        m_environment = SQL_NULL_HENV;
        return false;
    }
    // On failure the environment stays allocated until Terminate.
    return SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                         reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(SQL_OV_ODBC3)),
                         SQL_IS_INTEGER) == SQL_SUCCESS;
}

void COdbcSystem::Terminate()
{
    // Close must not add or remove entries of m_databases while the loop walks it; the databases
    // stay registered afterwards.
    if (m_environment) {
        // The environment cannot be freed while connections on it exist.
        for (COdbcDatabase* database : m_databases)
            database->Close();
        SQLFreeEnv(m_environment);
        m_environment = SQL_NULL_HENV;
    }
}

COdbcDatabase* COdbcSystem::CreateDatabase()
{
    return new (std::nothrow) COdbcDatabase(this);
}

COdbcRecordset* COdbcSystem::CreateRecordset(IDbDatabase* database)
{
    COdbcDatabase* odbc = dynamic_cast<COdbcDatabase*>(database);
    return odbc ? new (std::nothrow) COdbcRecordset(odbc) : nullptr;
}

COdbcCommand* COdbcSystem::CreateCommand(IDbDatabase* database)
{
    COdbcDatabase* odbc = dynamic_cast<COdbcDatabase*>(database);
    return odbc ? new (std::nothrow) COdbcCommand(odbc) : nullptr;
}

bool COdbcSystem::EnableConnectionPooling()
{
    // The null handle addresses the driver manager itself instead of a single environment.
    return OdbcSucceeded(SQLSetEnvAttr(SQL_NULL_HENV, SQL_ATTR_CONNECTION_POOLING,
                                       reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(SQL_CP_ONE_PER_DRIVER)),
                                       SQL_IS_UINTEGER));
}
