/*
 * Builds workbooks with plain SQL statements and reads them back through a recordset, so a test
 * sees what the driver really stored. WriteSheet and ReadRows each open their own connection by
 * path and share nothing else. Failures go to the running test, not to the caller.
 */
#include "ExcelTestSupport.h"

#include <memory>

#include <gtest/gtest.h>

#include "exchange/ExcelExchange.h"
#include "exchange/db/DbCursorType.h"

namespace ExcelTest {

// An ASSERT macro needs a void function, so this one records the failure and returns the rows it
// has so far.
std::vector<Row> ReadRows(const std::string& path)
{
    std::vector<Row> rows;
    KIVLib::CExcelWorkbook workbook;
    if (!workbook.Open(path.c_str())) {
        ADD_FAILURE() << "cannot open the workbook " << path;
        return rows;
    }
    std::unique_ptr<IDbRecordset> recordset = workbook.CreateRecordset();
    if (!recordset || !recordset->Open(KIVLib::kExcelSelectRows, DbCursorForwardOnly, 0)) {
        ADD_FAILURE() << "cannot read the sheet Tessarel of " << path;
        return rows;
    }
    EXPECT_EQ(recordset->GetFieldCount(), 2) << path;
    while (!recordset->IsEOF()) {
        CStringA tag, value;
        EXPECT_TRUE(recordset->GetField(0, tag) && recordset->GetField(1, value)) << path;
        rows.push_back({tag.GetString(), value.GetString()});
        if (!recordset->MoveNext())
            ADD_FAILURE() << "a fetch failed in " << path;
    }
    return rows;
}

void WriteSheet(const std::string& path, const std::string& table, const std::vector<std::string>& columns,
                const std::vector<Row>& rows)
{
    // A failed ASSERT leaves only WriteSheet; the calling test runs on.
    ASSERT_TRUE(columns.size() == 1 || columns.size() == 2);
    std::string create = "CREATE TABLE " + table + " (";
    std::string names;
    for (const std::string& column : columns) {
        // An empty names marks the first column, so names must grow after this line. Columns A and
        // B give "A TEXT, B TEXT" here and "A, B" in names.
        create += (names.empty() ? "" : ", ") + column + " TEXT";
        names += (names.empty() ? "" : ", ") + column;
    }
    create += ")";
    KIVLib::CExcelWorkbook workbook;
    ASSERT_TRUE(workbook.Open(path.c_str())) << path;
    ASSERT_TRUE(workbook.Execute(create.c_str())) << create;
    for (const Row& row : rows) {
        std::string values = KIVLib::SqlTextLiteral(row.tag.c_str()).GetString();
        if (columns.size() > 1)
            values += std::string(", ") + KIVLib::SqlTextLiteral(row.value.c_str()).GetString();
        const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
        // EXPECT lets the remaining rows be tried after one fails.
        EXPECT_TRUE(workbook.Execute(sql.c_str())) << sql;
    }
}

} // namespace ExcelTest
