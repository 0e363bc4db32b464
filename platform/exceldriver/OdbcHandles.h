// The driver's environment, connection and statement handles and their diagnostic records.
// The driver manager hands these back to the entry points as opaque handles.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exceldriver/DriverError.h"
#include "platform/exceldriver/SqlParser.h"
#include "platform/exceldriver/Workbook.h"

namespace exceldriver {

// The name under which the driver is registered and which it reports.
constexpr char kDriverName[] = "Microsoft Excel Driver (*.xls)";
// Every diagnostic message starts with it.
constexpr char kMessagePrefix[] = "[Tessarel][Excel] ";

struct DiagRecord
{
    std::string state;
    SQLINTEGER native = 0;
    std::string message; // prefix included
};

struct Handle
{
    explicit Handle(SQLSMALLINT t) : type(t) {}
    virtual ~Handle() = default;

    // Every entry point except the diagnostic ones starts by clearing the records of its handle.
    void ClearDiag()
    {
        diags.clear();
        rowCountForDiag = 0;
    }
    SQLRETURN Error(const std::string& state, const std::string& message);
    SQLRETURN Error(const DriverError& e) { return Error(e.state, e.message); }
    // Records a warning; the call still answers SQL_SUCCESS_WITH_INFO.
    void Warn(const std::string& state, const std::string& message);

    SQLSMALLINT type;
    std::vector<DiagRecord> diags;
    SQLRETURN lastReturn = SQL_SUCCESS;
    SQLLEN rowCountForDiag = 0;
};

struct Stmt;

struct Env : Handle
{
    Env() : Handle(SQL_HANDLE_ENV) {}
    SQLINTEGER odbcVersion = SQL_OV_ODBC3;
    SQLUINTEGER pooling = SQL_CP_OFF;
    SQLUINTEGER poolMatch = SQL_CP_STRICT_MATCH;
    int connections = 0;
};

struct Dbc : Handle
{
    explicit Dbc(Env* e) : Handle(SQL_HANDLE_DBC), env(e) {}

    // Opens the workbook named by the connection string; completed gets the string that names it.
    SQLRETURN Connect(const std::string& connectionString, std::string& completed);
    // Writes the connection's changes (Commit), then ends it. False with the error when they could
    // not be written: the connection is ended all the same, its changes lost and the file as it
    // was, and the driver manager, which still holds it connected, is answered success by the next
    // SQLDisconnect.
    bool Disconnect(DriverError& error);
    // Runs a writing statement on the workbook in memory, or leaves it unchanged on failure. The
    // file is written later, by Commit. The values of an INSERT that succeeds are moved into the
    // new row's cells.
    bool Write(SqlStatement& st, DriverError& error);
    // Writes the workbook, whole, when statements changed it since it was read or last written;
    // false with the error, the changes kept, when it cannot be written (the file stays as it was).
    bool Commit(DriverError& error);

    Env* env;
    bool connected = false;
    bool endedByFailedWrite = false; // the last SQLDisconnect failed, but the connection ended
    std::string path;
    bool readOnly = true; // from ReadOnly (when absent: read-only) or the access-mode attribute
    bool accessReadOnly = false;
    Workbook workbook;
    bool changed = false; // the workbook holds changes that are not in the file yet
    // The column names of each sheet that an INSERT has used: rows added by INSERT never change
    // them, so a long run of inserts does not read every row again for each one. With them the
    // columns that the last INSERT into the sheet named, as written, and where they are, which
    // the next INSERT naming the same columns takes as they are. Cleared whenever the sheets
    // change.
    struct InsertColumns
    {
        std::vector<std::string> names;
        std::vector<std::string> lastNamed;
        std::vector<uint16_t> lastAt;
    };
    std::map<const Sheet*, InsertColumns> columnNames;
    std::list<std::unique_ptr<Stmt>> stmts;

    SQLUINTEGER loginTimeout = 0;
    SQLUINTEGER connectionTimeout = 0;
    SQLUINTEGER txnIsolation = 0;
    SQLUINTEGER quietMode = 0;
};

struct Binding
{
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLPOINTER target = nullptr;
    SQLLEN bufferLength = 0;
    SQLLEN* indicator = nullptr;
};

struct Stmt : Handle
{
    explicit Stmt(Dbc* d) : Handle(SQL_HANDLE_STMT), dbc(d) {}

    SQLRETURN ExecDirect(std::string_view sql);
    SQLRETURN Fetch();
    void CloseCursor()
    {
        cursorOpen = false;
        names.clear();
        sizes.clear();
        rows.clear();
        next = 0;
    }

    Dbc* dbc;
    // The last statement read, kept so that the next one reuses its room.
    SqlStatement parsed;
    // The result of the last SELECT: column names and sizes, and the rows (an empty text = NULL).
    bool cursorOpen = false;
    std::vector<std::string> names;
    std::vector<SQLULEN> sizes;
    std::vector<std::vector<std::string>> rows;
    size_t next = 0;
    SQLLEN rowCount = -1;
    std::map<SQLUSMALLINT, Binding> bindings;

    SQLULEN queryTimeout = 0;
    SQLULEN noScan = SQL_NOSCAN_OFF;
    SQLULEN* rowsFetched = nullptr;
    SQLUSMALLINT* rowStatus = nullptr;
};

// The handles that are alive, so that a stale or foreign handle is answered with SQL_INVALID_HANDLE.
bool IsLiveHandle(SQLSMALLINT type, SQLHANDLE h);
void RegisterHandle(Handle* h);
void UnregisterHandle(Handle* h);
// The live connections made on env.
std::vector<Dbc*> ConnectionsOf(const Env* env);

// Copies text into an application buffer of size bytes with a terminating zero; *length (when
// given) gets the full length. False when the text was cut, which happens between characters.
bool CopyOut(const std::string& text, SQLCHAR* out, SQLLEN size, SQLSMALLINT* length);

} // namespace exceldriver
