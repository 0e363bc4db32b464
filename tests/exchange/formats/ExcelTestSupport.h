// Workbooks for the Excel format's tests, written and read through the database layer and the
// project's Excel driver.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ExcelTest {

// One row of a two-column sheet, as texts (an empty cell reads as an empty text).
struct Row
{
    std::string tag;
    std::string value;
    bool operator==(const Row& o) const { return tag == o.tag && value == o.value; }
};

inline void PrintTo(const Row& row, std::ostream* os)
{
    *os << "{\"" << row.tag << "\", \"" << row.value << "\"}";
}

// Every row of the sheet Tessarel of the workbook at path, both columns as text. Records a test
// failure, and answers what it read, when the workbook or the sheet cannot be read.
std::vector<Row> ReadRows(const std::string& path);

// A new workbook at path holding the sheet table with one or two columns (TEXT) and the rows: a
// row's tag goes into the first column, its value into the second (left out for a sheet of one
// column). Records a test failure when a statement fails.
void WriteSheet(const std::string& path, const std::string& table, const std::vector<std::string>& columns,
                const std::vector<Row>& rows);

} // namespace ExcelTest
