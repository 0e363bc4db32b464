// One bound result column of an ODBC result set: its description, its buffer and the length
// indicator that the driver fills at each fetch.
#pragma once

#include <memory>

#include "exchange/db/OdbcApi.h"
#include "platform/win32/WinTypes.h"

struct COdbcColumn
{
    COdbcColumn() { Clear(); }

    char name[64] = {};       // as described, at most 63 characters
    short cType = SQL_C_CHAR; // the C type it is bound as
    short sqlType = 0;        // as described
    LONG size = 0;            // text capacity for text, the value's size for the others
    SQLLEN indicator = 0;     // data length or SQL_NULL_DATA, written by the driver (64 bits)
    union {
        SQLINTEGER longValue; // SQL_C_LONG is 32 bits
        unsigned char bitValue;
        float floatValue;
        double doubleValue;
        DATE_STRUCT date;
        TIME_STRUCT time;
        TIMESTAMP_STRUCT timestamp;
    } value;
    std::unique_ptr<char[]> text; // size + 1 bytes for a text column, else null

    // The buffer given to SQLBindCol and its length.
    void* Buffer() { return text ? static_cast<void*>(text.get()) : static_cast<void*>(&value); }
    SQLLEN BufferLength() const { return text ? static_cast<SQLLEN>(size) + 1 : static_cast<SQLLEN>(size); }
    // Zeros the whole buffer, so that a NULL reads as an empty text or 0.
    void Clear();
};
