// A minimal ODBC driver for the tests: every connect fails and leaves as many diagnostic records
// as the connection string's "Records=" asks for (at most 99), so that the collection of more
// records than the layer keeps can be shown through the real driver manager.
// Record n has SQLSTATE "KV0nn", native code 100 + n and the message
// "[Kiv][Diagnostics]Record n"; record 3 carries 600 more 'x' characters.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Handle
{
    int records = 0;
};

std::string RecordMessage(int number)
{
    std::string text = "[Kiv][Diagnostics]Record " + std::to_string(number);
    if (number == 3)
        text.append(600, 'x');
    return text;
}

} // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT, SQLHANDLE, SQLHANDLE* out)
{
    *out = new Handle;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
    delete static_cast<Handle*>(handle);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC connection, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR*,
                                   SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT)
{
    const char* text = reinterpret_cast<const char*>(in);
    std::string attributes = inLength == SQL_NTS ? std::string(text) : std::string(text, static_cast<size_t>(inLength));
    size_t at = attributes.find("Records=");
    int records = at == std::string::npos ? 0 : std::atoi(attributes.c_str() + at + 8);
    static_cast<Handle*>(connection)->records = records < 0 ? 0 : records > 99 ? 99 : records;
    return SQL_ERROR;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC)
{
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT number, SQLCHAR* state,
                                SQLINTEGER* nativeError, SQLCHAR* message, SQLSMALLINT messageSize,
                                SQLSMALLINT* messageLength)
{
    const Handle* h = static_cast<const Handle*>(handle);
    if (!h || number < 1 || number > h->records)
        return SQL_NO_DATA;
    if (state)
        std::snprintf(reinterpret_cast<char*>(state), 6, "KV0%02u", static_cast<unsigned>(number) % 100u);
    if (nativeError)
        *nativeError = 100 + number;
    std::string text = RecordMessage(number);
    if (messageLength)
        *messageLength = static_cast<SQLSMALLINT>(text.size());
    if (message && messageSize > 0)
        std::snprintf(reinterpret_cast<char*>(message), static_cast<size_t>(messageSize), "%s", text.c_str());
    return static_cast<size_t>(messageSize) > text.size() ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

} // extern "C"
