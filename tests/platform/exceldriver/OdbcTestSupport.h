// Helpers of the driver's tests: a scratch folder, a connection through the driver manager, and
// the other readers and writers of workbooks (libfreexl, xlrd and xlwt through /usr/bin/python3).
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace exceldriver_test {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// What a call answered and the first diagnostic record it left.
struct CallResult
{
    SQLRETURN rc = SQL_SUCCESS;
    std::string state;
    std::string message;
    bool ok() const { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }
};

// A row as read: one text per column; a NULL cell reads as nullText.
using Rows = std::vector<std::vector<std::string>>;

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    CallResult Open(const std::string& connectionString);
    // The string the system builds: "ODBC;Provider=MSDASQL;Driver={...};ReadOnly=false;DBQ=...;IMEX=1".
    CallResult OpenAsSystem(const std::string& path);
    // Driver={...};DBQ=<path, braced when needed>;ReadOnly=0 or 1.
    CallResult OpenPath(const std::string& path, bool readOnly = false);
    // SQLEndTran(SQL_COMMIT): the driver writes the workbook that statements changed.
    CallResult Commit();
    // SQLDisconnect: the driver writes the workbook, then ends the connection. After a failure the
    // connection still counts as open (the driver manager holds it so), and Close disconnects it.
    CallResult Disconnect();
    void Close();

    CallResult Exec(const std::string& sql);
    // Runs a SELECT and reads every row; names gets the column names.
    CallResult Select(const std::string& sql, Rows& rows, std::vector<std::string>* names = nullptr,
                      const std::string& nullText = "");

    SQLHDBC dbc() const { return dbc_; }
    SQLHENV env() const { return env_; }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool open_ = false;
};

CallResult Diagnose(SQLSMALLINT type, SQLHANDLE handle, SQLRETURN rc);

// A path as a DBQ value: in braces with "}" doubled when it holds ";", "{" or "}".
std::string QuoteDbq(const std::string& path);
// An SQL text literal with every apostrophe doubled.
std::string SqlLiteral(const std::string& text);

std::string Cp1252ToUtf8(const std::string& text);
std::string ReadFileBytes(const std::string& path);

// The cells of the first worksheet as libfreexl reads them, in UTF-8 (numbers as "%.15g");
// empty cells are "". False with why set when freexl cannot read the file.
bool ReadWithFreexl(const std::string& path, const std::string& sheet, Rows& rows, std::string& why);
// The same through xlrd.
bool ReadWithXlrd(const std::string& path, const std::string& sheet, Rows& rows, std::string& why);
// One cell for xlwt to write: texts in UTF-8; number cells hold the number's text.
struct XlwtCell
{
    std::string sheet;
    int row, col;
    bool number;
    std::string value;
};
// A workbook written by xlwt, another program than the driver.
bool WriteWithXlwt(const std::string& path, const std::vector<XlwtCell>& cells);

// Runs one of the test's python scripts with arguments; out gets its standard output.
bool RunPython(const std::string& script, const std::vector<std::string>& args, std::string& out);

} // namespace exceldriver_test
