// Shared pieces of the database-layer tests: a fresh SQLite database file per test, reached
// through SQLite's ODBC driver as registered in the tests' own odbcinst.ini.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcSystem.h"

// A path in the test temporary folder, unique to the running test and process.
std::string TestDatabasePath(const char* tag = "db");
// "ODBC;Driver=KivSQLite3;Database=<path>;Timeout=2000".
std::string SqliteConnectionString(const std::string& path);
// The message of the first diagnostic record of errors, or "<no record>".
std::string FirstMessage(IDbErrors* errors);
// The SQLSTATE of the first record, or "".
std::string FirstState(IDbErrors* errors);

// An initialized environment and a connection open on a fresh database file.
class OdbcTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Executes sql directly (forward-only), failing the test with the driver's message otherwise.
    void Exec(const std::string& sql);

    COdbcSystem m_system;
    COdbcDatabase m_db{&m_system};
    std::string m_path;
};
