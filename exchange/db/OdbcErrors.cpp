/*
 * Holds a fixed array of records of which the first m_count are current; Fill reads them from ODBC
 * and GetError lends pointers into the array, so a later Fill can change what an earlier pointer
 * shows.
 */
#include "exchange/db/OdbcErrors.h"

COdbcErrors::~COdbcErrors() = default;

void COdbcErrors::Clear()
{
    m_count = 0;
}

int COdbcErrors::GetCount() const
{
    return m_count;
}

IDbError* COdbcErrors::GetError(short index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return &m_errors[index];
}

void COdbcErrors::Fill(SQLHENV environment, SQLHDBC connection, SQLHSTMT statement)
{
    int count = 0;
    while (count < kMaxRecords) {
        SQLCHAR state[COdbcError::kStateLength + 1] = {};
        SQLINTEGER nativeError = 0; // 32 bits, whatever the width of long
        SQLCHAR message[COdbcError::kMaxMessage + 1] = {};
        SQLSMALLINT messageLength = 0;
        // SQLError hands over each record once and drops it, so repeating the same call walks the
        // queue.
        SQLRETURN result =
            SQLError(environment, connection, statement, state, &nativeError, message, sizeof message, &messageLength);
        // With info: the message was cut to the buffer, still a record.
        if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO)
            break;
        m_errors[count++].Set(reinterpret_cast<const char*>(state), nativeError,
                              reinterpret_cast<const char*>(message));
    }
    m_count = count;
}
