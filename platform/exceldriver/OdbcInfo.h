// What the driver tells the driver manager about itself: SQLGetInfo answers and the functions
// it implements (SQLGetFunctions).
#pragma once

#include "platform/exceldriver/OdbcHandles.h"

namespace exceldriver {

SQLRETURN GetInfo(Dbc& dbc, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT* length);
SQLRETURN GetFunctions(Dbc& dbc, SQLUSMALLINT id, SQLUSMALLINT* supported);

} // namespace exceldriver
