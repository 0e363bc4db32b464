/*
 * Checks how diagnostic records travel from a failed connect into the errors object of the
 * database. The fixture asks a test driver to fail with a chosen number of records; the tests then
 * read what was kept through GetErrors. They cover the limit of six, the texts and distinctness of
 * the records, and the replacing and clearing of the list. The last test fills a list from null
 * handles, without a driver.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OdbcTestDb.h"
#include "exchange/db/OdbcError.h"
#include "exchange/db/OdbcErrors.h"

namespace {

// Connects through the diagnostics test driver, which fails every connect with "Records=" records.
class OdbcErrorsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_system.Initialize()); }

    // Returns the result of Open and leaves the asserting to the caller, which expects false. The
    // count goes to the driver inside the connection string, for example "Records=9".
    bool ConnectFailingWith(int records)
    {
        std::string connection = "ODBC;Driver=KivDiagnostics;Records=" + std::to_string(records);
        return m_db.Open(nullptr, connection.c_str(), "", "", DbOpenNoPrompt);
    }

    COdbcSystem m_system;
    // Declared after m_system, whose address it takes, so it is also destroyed before it.
    COdbcDatabase m_db{&m_system};
};

// One connect: for example 7 pending records leave 6 kept, while 6 pending are all kept.
struct CountCase
{
    int pending; // records the driver leaves
    int kept;    // records the errors object keeps
};

class OdbcErrorsCountTest : public OdbcErrorsTest, public ::testing::WithParamInterface<CountCase>
{};

TEST_P(OdbcErrorsCountTest, KeepsAtMostSixRecordsOfAFailure)
{
    ASSERT_FALSE(ConnectFailingWith(GetParam().pending));
    EXPECT_FALSE(m_db.IsOpen());
    IDbErrors* errors = m_db.GetErrors();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->GetCount(), GetParam().kept);
    // Valid indexes run from 0 to kept - 1, so the count itself is the first index that yields
    // null.
    EXPECT_EQ(errors->GetError(static_cast<short>(GetParam().kept)), nullptr);
    EXPECT_EQ(errors->GetError(-1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counts, OdbcErrorsCountTest,
                         ::testing::Values(CountCase{1, 1}, CountCase{6, 6}, CountCase{7, 6}, CountCase{9, 6},
                                           CountCase{40, 6}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             // Names each instance after its pending count, which must therefore
                             // stay unique in the list above.
                             return "Pending" + std::to_string(info.param.pending);
                         });

TEST_F(OdbcErrorsTest, EachKeptRecordIsADistinctRecordOfTheDriverWithItsTexts)
{
    ASSERT_FALSE(ConnectFailingWith(9));
    IDbErrors* errors = m_db.GetErrors();
    ASSERT_EQ(errors->GetCount(), 6);
    std::set<LONG> seen;
    for (short i = 0; i < 6; ++i) {
        auto* error = static_cast<COdbcError*>(errors->GetError(i));
        ASSERT_NE(error, nullptr);
        // The native error is 100 plus the record's number, so 103 means record 3. This identifies
        // a record without relying on the order in which the list holds them.
        LONG number = error->GetNativeError() - 100;
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 9);
        // insert reports false for a number already in the set, which exposes a record that was
        // read twice.
        EXPECT_TRUE(seen.insert(number).second) << "record " << number << " twice";

        char text[600];
        error->GetState(text, sizeof text);
        EXPECT_EQ(std::string(text), "KV00" + std::to_string(number));
        std::string description = "Record " + std::to_string(number);
        // The prefix "[Kiv][Diagnostics]" takes 18 of the 512 characters and "Record 3" takes 8,
        // which leaves 486 for the x's.
        if (number == 3) // the driver's 600 extra characters are cut at 512 characters of message
            description.append(512 - 18 - description.size(), 'x');
        error->GetMessage(text, sizeof text);
        EXPECT_EQ(std::string(text), "[Kiv][Diagnostics]" + description);
        error->GetSource(text, sizeof text);
        EXPECT_STREQ(text, "[Kiv][Diagnostics]");
        error->GetDescription(text, sizeof text);
        EXPECT_EQ(std::string(text), description);
        EXPECT_EQ(error->GetCode(), 0);
    }
}

TEST_F(OdbcErrorsTest, ALaterFailureReplacesTheRecordsAndClearEmptiesTheList)
{
    ASSERT_FALSE(ConnectFailingWith(9));
    IDbErrors* errors = m_db.GetErrors();
    ASSERT_EQ(errors->GetCount(), 6);

    ASSERT_FALSE(m_db.Open(nullptr, "NoSuchDataSource", "", "", 0));
    // The pointer fetched before the second Open is still used: the same list now holds one
    // record, and none of the earlier six remain behind it.
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_EQ(FirstState(errors), "IM002");
    EXPECT_EQ(errors->GetError(1), nullptr);

    errors->Clear();
    EXPECT_EQ(errors->GetCount(), 0);
    EXPECT_EQ(errors->GetError(0), nullptr);
}

TEST(OdbcErrorsFillTest, NoHandlesGiveNoRecords)
{
    COdbcErrors errors;
    errors.Fill(SQL_NULL_HENV, SQL_NULL_HDBC, SQL_NULL_HSTMT);
    EXPECT_EQ(errors.GetCount(), 0);
    EXPECT_EQ(errors.GetError(0), nullptr);
}

} // namespace
