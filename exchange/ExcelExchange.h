// The Excel workbook exchange: how a workbook is named to the Excel driver, the statements that
// make, fill and read its table Tessarel (columns Tag and ValueOfTag), and the connection that
// the export and the import open on it.
#pragma once

#include <memory>

#include "exchange/db/IDbDatabase.h"
#include "exchange/db/IDbRecordset.h"
#include "exchange/db/OdbcDatabase.h"
#include "exchange/db/OdbcSystem.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// Makes the worksheet table.
extern const char kExcelCreateTable[];
// Reads every row of the worksheet; the first column is the tag's path, the second its value.
extern const char kExcelSelectRows[];

// The connection string of the workbook at path (null reads as empty):
//   ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=<path>;IMEX=1
// A path that holds a semicolon or a brace, or begins or ends with a blank, is given in braces
// with every closing brace doubled, so that it stays one value, whole, and can add or change no
// other attribute of the connection.
CStringA ExcelConnectionString(const char* path);

// text as an SQL string literal: in apostrophes, with every apostrophe doubled. The literal ends
// where the text's first zero byte is (a statement is a zero-terminated text), so nothing in the
// text can end the literal early or leave it open.
CStringA SqlTextLiteral(const CStringA& text);

// The statement that adds the row of one tag:
//   INSERT INTO Tessarel (Tag, ValueOfTag) VALUES ('<path>', '<value>')
CStringA ExcelInsertStatement(const CStringA& path, const CStringA& value);
// The same into statement, whose room serves the next statement again.
void ExcelInsertStatement(const CStringA& path, const CStringA& value, CStringA& statement);

// One use of a workbook: the ODBC environment, initialised on construction, and a connection on
// it. The destructor closes whatever is still open and frees the environment.
//
//   CExcelWorkbook workbook;
//   if (workbook.Open(path)) workbook.Execute(kExcelCreateTable);
class CExcelWorkbook
{
public:
    CExcelWorkbook();
    ~CExcelWorkbook();
    CExcelWorkbook(const CExcelWorkbook&) = delete;
    CExcelWorkbook& operator=(const CExcelWorkbook&) = delete;

    // Connects to the workbook at path for reading and writing (ExcelConnectionString; the
    // driver completes the string without prompting for anything it holds, no user, no
    // password), on the driver's own cursors. False when there is no connection.
    bool Open(const char* path);
    // Executes sql directly, forward-only and read-only, without a row count; false when closed
    // or when the driver refuses the statement.
    bool Execute(const char* sql);
    // A result set on the open connection, not yet open; null when out of memory or without a
    // connection object. It must be released before the workbook closes.
    std::unique_ptr<IDbRecordset> CreateRecordset();
    // The connection, open or not; null when it could not be made.
    IDbDatabase* GetDatabase() const { return m_database.get(); }
    // The SQLSTATE ("42S01") and the description (the message without its source) of the first
    // diagnostic record that the connection's last failed call left; both empty without one.
    void GetLastError(CStringA& state, CStringA& description) const;
    // Closes the connection and frees the environment; nothing happens a second time. The driver
    // writes the workbook when the connection ends: false when it could not (the old file, if
    // any, stays as it was), with the driver's reason in why.
    bool Close(CStringA* why = nullptr);

private:
    COdbcSystem m_system;
    std::unique_ptr<COdbcDatabase> m_database;
};

} // namespace KIVLib
