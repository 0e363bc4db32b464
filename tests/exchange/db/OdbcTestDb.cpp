/*
 * Gives a database test its own SQLite file with an open connection, and reduces an errors object
 * to text for failure messages. SetUp derives the path from the running test, removes an old file
 * there and initializes the environment before it opens the connection. TearDown goes the opposite
 * way and deletes the files last.
 */
#include "OdbcTestDb.h"

#include <unistd.h>

#include <cstdio>

#include "exchange/db/OdbcError.h"

std::string TestDatabasePath(const char* tag)
{
    // Outside a running test this is null, and the name becomes "none".
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "_" + test->name() : "none";
    // Parameterized tests have slashes in their names, which would be read as folders in a path.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return ::testing::TempDir() + "kiv_" + name + "_" + std::to_string(getpid()) + "_" + tag + ".db";
}

std::string SqliteConnectionString(const std::string& path)
{
    return "ODBC;Driver=KivSQLite3;Database=" + path + ";Timeout=2000";
}

std::string FirstMessage(IDbErrors* errors)
{
    if (!errors || errors->GetCount() < 1)
        return "<no record>";
    char message[COdbcError::kMaxMessage + 1];
    errors->GetError(0)->GetMessage(message, sizeof message);
    return message;
}

std::string FirstState(IDbErrors* errors)
{
    if (!errors || errors->GetCount() < 1)
        return "";
    char state[6];
    // GetState is called on the concrete class, so the cast requires that the list holds
    // COdbcError objects.
    static_cast<COdbcError*>(errors->GetError(0))->GetState(state, sizeof state);
    return state;
}

void OdbcTest::SetUp()
{
    m_path = TestDatabasePath();
    // Tables left in an old file would make the CREATE TABLE of a test fail.
    std::remove(m_path.c_str());
    ASSERT_TRUE(m_system.Initialize());
    ASSERT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt))
        << FirstMessage(m_db.GetErrors());
}

void OdbcTest::TearDown()
{
    m_db.Close();
    m_system.Terminate();
    std::remove(m_path.c_str());
    // SQLite keeps its rollback journal beside the database under this suffix, and an interrupted
    // transaction can leave it behind.
    std::remove((m_path + "-journal").c_str());
}

void OdbcTest::Exec(const std::string& sql)
{
    EXPECT_TRUE(m_db.Execute(sql.c_str(), DbCursorForwardOnly, 0, nullptr))
        << sql << ": " << FirstMessage(m_db.GetErrors());
}
