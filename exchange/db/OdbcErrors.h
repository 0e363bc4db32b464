// The diagnostic records of the last failed ODBC call on a connection: at most six.
#pragma once

#include "exchange/db/IDbErrors.h"
#include "exchange/db/OdbcApi.h"
#include "exchange/db/OdbcError.h"

class COdbcErrors : public IDbErrors
{
public:
    static constexpr int kMaxRecords = 6;

    COdbcErrors() = default;
    COdbcErrors(const COdbcErrors&) = delete;
    COdbcErrors& operator=(const COdbcErrors&) = delete;

    void Clear() override;
    int GetCount() const override;
    IDbError* GetError(short index) override;
    virtual ~COdbcErrors();

    // Replaces the list with the pending records of the most specific handle given (statement,
    // else connection, else environment), read with SQLError until it has no more or six are
    // stored. Records beyond the new count keep old contents and are not reachable.
    void Fill(SQLHENV environment, SQLHDBC connection, SQLHSTMT statement);

private:
    COdbcError m_errors[kMaxRecords];
    int m_count = 0;
};
