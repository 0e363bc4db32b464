// The SQL the driver understands, keywords in any case:
//   CREATE TABLE name (column TEXT, ...)
//   INSERT INTO name (column, ...) VALUES ('text', ...)     with '' for an apostrophe
//   SELECT * FROM name        or FROM [name$]
// A name is a word of letters, digits and underscores, or any text in brackets; a bracketed
// table name ending in "$" names the sheet without it. One closing ";" is allowed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/exceldriver/DriverError.h"

namespace exceldriver {

struct SqlStatement
{
    enum class Kind { CreateTable, Insert, Select };
    Kind kind = Kind::Select;
    std::string table;
    std::vector<std::string> columns; // CREATE TABLE and INSERT
    std::vector<std::string> values;  // INSERT, one per column
};

// False with a 42000 error for anything outside that subset. out is emptied first.
bool ParseSql(std::string_view sql, SqlStatement& out, DriverError& error);

} // namespace exceldriver
