/*
 * Zeroes a column's buffer, terminating zero included, and its indicator.
 */
#include "exchange/db/OdbcColumn.h"

#include <cstring>

void COdbcColumn::Clear()
{
    if (text)
        std::memset(text.get(), 0, static_cast<size_t>(size) + 1);
    std::memset(&value, 0, sizeof value);
    indicator = 0;
}
