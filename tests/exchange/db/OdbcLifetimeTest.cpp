/*
 * Checks that closing or destroying a lower object detaches those built on it, from environment to
 * connection to recordsets and commands. The fixture tests close the connection or terminate the
 * environment while statements are open, then open again on the same objects. The last test
 * destroys the objects in the order they were made, so that each one outlives what it depends on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "OdbcTestDb.h"
#include "exchange/db/OdbcCommand.h"
#include "exchange/db/OdbcRecordset.h"

namespace {

// unixODBC frees a connection's statements with it, and a connection cannot be freed before
// its environment: the objects on top must let go of their handles first.
class OdbcLifetimeTest : public OdbcTest
{
protected:
    void SetUp() override
    {
        // The base opens the connection that both Exec calls need.
        OdbcTest::SetUp();
        Exec("CREATE TABLE t (i INTEGER)");
        Exec("INSERT INTO t VALUES (1), (2)");
    }
};

TEST_F(OdbcLifetimeTest, ClosingTheConnectionClosesItsRecordsetsAndCommands)
{
    COdbcRecordset rs(&m_db);
    COdbcRecordset attached(&m_db);
    COdbcCommand command(&m_db);
    ASSERT_TRUE(rs.Open("SELECT i FROM t", DbCursorForwardOnly, 0));
    ASSERT_TRUE(command.Create("SELECT i FROM t", DbCursorForwardOnly, DbCommandPrepare));
    // Gives attached a result that comes from the command, so the close below has to reach a
    // recordset that did not open itself.
    ASSERT_TRUE(command.Execute(&attached));

    m_db.Close();
    EXPECT_FALSE(rs.IsOpen());
    // Two rows were selected and none was passed, so the end is reported because of the close and
    // not because the data ran out.
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_FALSE(attached.IsOpen());
    EXPECT_FALSE(command.IsOpen());
    EXPECT_FALSE(command.Execute(nullptr));

    // Reopened, the same objects work again; their destructors run after the connection's close.
    ASSERT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
    EXPECT_TRUE(rs.Open("SELECT i FROM t", DbCursorForwardOnly, 0));
    EXPECT_TRUE(command.Create("SELECT i FROM t", DbCursorForwardOnly, 0));
    m_db.Close();
}

TEST_F(OdbcLifetimeTest, TerminateClosesTheConnectionsFirst)
{
    COdbcRecordset rs(&m_db);
    ASSERT_TRUE(rs.Open("SELECT i FROM t", DbCursorForwardOnly, 0));
    // Called with the connection and a recordset still open, which Terminate has to close itself.
    m_system.Terminate();
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_FALSE(rs.IsOpen());
    ASSERT_TRUE(m_system.Initialize());
    EXPECT_TRUE(m_db.Open(nullptr, SqliteConnectionString(m_path).c_str(), "", "", DbOpenNoPrompt));
}

TEST(OdbcLifetimeOrderTest, ObjectsThatOutliveWhatTheyWereMadeOnAreLeftWithoutIt)
{
    std::string path = TestDatabasePath();
    // Held by pointer so that the test, not the scope, decides the order of destruction.
    auto system = std::make_unique<COdbcSystem>();
    ASSERT_TRUE(system->Initialize());
    auto db = std::make_unique<COdbcDatabase>(system.get());
    ASSERT_TRUE(db->Open(nullptr, SqliteConnectionString(path).c_str(), "", "", DbOpenNoPrompt));
    auto rs = std::make_unique<COdbcRecordset>(db.get());
    auto command = std::make_unique<COdbcCommand>(db.get());
    ASSERT_TRUE(rs->Open("SELECT 1", DbCursorForwardOnly, 0));
    ASSERT_TRUE(command->Create("SELECT 1", DbCursorForwardOnly, 0));

    system.reset();
    EXPECT_FALSE(db->IsOpen());
    // The connection object still exists but has lost its environment, so it refuses to open
    // instead of using the destroyed system.
    EXPECT_FALSE(db->Open(nullptr, SqliteConnectionString(path).c_str(), "", "", DbOpenNoPrompt));
    db.reset();
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_FALSE(rs->Open("SELECT 1", DbCursorForwardOnly, 0));
    EXPECT_FALSE(command->Create("SELECT 1", DbCursorForwardOnly, 0));
    // These destructors run with the connection already gone and must not reach for it.
    rs.reset();
    command.reset();
    // There is no fixture here to clean up, so the test removes its database file once all the
    // objects are gone.
    std::remove(path.c_str());
}

} // namespace
