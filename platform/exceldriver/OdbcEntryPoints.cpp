// The ANSI entry points that the driver manager calls. Each one takes the driver's lock, checks
// its handle, clears the handle's diagnostics and hands over to the handle objects.
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/exceldriver/OdbcHandles.h"
#include "platform/exceldriver/OdbcInfo.h"

using namespace exceldriver;

// C linkage keeps the plain function names that the driver manager looks up, and default
// visibility exports them even when the library is built with hidden symbols.
#define DRIVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One mutex serves all handles, so calls on different connections also run one after the other. It
// is created on first use, which the language makes thread-safe. It is not recursive: an entry
// point that called another one while holding it would deadlock, which is why shared work sits in
// helpers such as FreeStmt.
std::mutex& DriverLock()
{
    static std::mutex lock;
    return lock;
}

// The pointer comes from the application, so it is used as a T only after IsLiveHandle has
// accepted it for that handle type. T and type must match at the call site; nothing here checks
// that they do.
template <class T>
T* As(SQLSMALLINT type, SQLHANDLE h)
{
    return IsLiveHandle(type, h) ? static_cast<T*>(static_cast<Handle*>(h)) : nullptr;
}

// An entry point's hold on its handle for the whole call: the driver's lock, and the handle when
// it is a live one of type, its diagnostics cleared (none: the call answers SQL_INVALID_HANDLE).
template <class T>
class HandleCall
{
public:
    // Members are initialized in the order of their declaration, so lock_ must stay declared
    // before handle_: the handle is then looked up and cleared with the lock already held. The
    // destructor releases the lock without touching handle_, which lets a call destroy its own
    // statement.
    HandleCall(SQLSMALLINT type, SQLHANDLE h) : lock_(DriverLock()), handle_(As<T>(type, h))
    {
        if (handle_)
            handle_->ClearDiag();
    }
    explicit operator bool() const { return handle_ != nullptr; }
    T* operator->() const { return handle_; }
    T& operator*() const { return *handle_; }
    T* get() const { return handle_; }

private:
    std::lock_guard<std::mutex> lock_;
    T* handle_;
};

// Last step of a call whose handle still exists. Diagnostics were cleared when the call began, so
// a non-empty list here belongs to this call and turns a plain success into SQL_SUCCESS_WITH_INFO.
// Other codes, such as SQL_NO_DATA or SQL_ERROR, pass unchanged. The code is kept in lastReturn,
// from which SQLGetDiagField answers SQL_DIAG_RETURNCODE.
SQLRETURN Done(Handle& h, SQLRETURN rc)
{
    if (rc == SQL_SUCCESS && !h.diags.empty())
        rc = SQL_SUCCESS_WITH_INFO;
    h.lastReturn = rc;
    return rc;
}

// SQL text of the given length (SQL_NTS: zero-terminated), as a view of the caller's bytes.
bool TextArg(const SQLCHAR* text, SQLINTEGER length, std::string_view& out)
{
    // SQL_NTS is itself negative, so it has to be let through by name. A length of 0 is valid and
    // gives an empty text.
    if (!text || (length < 0 && length != SQL_NTS))
        return false;
    const char* chars = reinterpret_cast<const char*>(text);
    out = length == SQL_NTS ? std::string_view(chars) : std::string_view(chars, static_cast<size_t>(length));
    return true;
}

// ODBC passes integer attributes in the pointer argument itself, so the pointer is converted and
// never dereferenced.
SQLULEN IntegerArg(SQLPOINTER value)
{
    return static_cast<SQLULEN>(reinterpret_cast<uintptr_t>(value));
}

// Callers spell T out because it fixes how many bytes are written: the SQL_ constants are plain
// ints, while an SQLULEN attribute must fill the wider buffer that the application supplies on
// 64-bit systems. Either pointer may be null, and memcpy makes no demand on the alignment of out.
template <class T>
void PutValue(SQLPOINTER out, T value, SQLINTEGER* length)
{
    if (out)
        std::memcpy(out, &value, sizeof value);
    if (length)
        *length = sizeof value;
}

// The connection's list owns the statement, so erasing the entry destroys it. The handle is
// unregistered first, while the object still exists. After this call s is dangling, and callers
// must return without using it or passing it to Done.
void FreeStmt(Stmt* s)
{
    UnregisterHandle(s);
    auto& list = s->dbc->stmts;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == s) {
            list.erase(it);
            return;
        }
    }
}

} // namespace

DRIVER_EXPORT SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
    // HandleCall does not fit here, because input is the parent of the new handle and so has
    // another type than the one asked for.
    std::lock_guard<std::mutex> lock(DriverLock());
    // Without a place for the result there is nothing to allocate, and the call ends before any
    // handle could take a diagnostic.
    if (!output)
        return SQL_ERROR;
    *output = SQL_NULL_HANDLE;
    // The output is already null at this point, so the failing paths below leave no stale handle
    // with the caller.
    switch (type) {
    case SQL_HANDLE_ENV: {
        // An environment has no owner: it lives until SQLFreeHandle deletes it.
        Env* env = new Env;
        RegisterHandle(env);
        *output = env;
        return SQL_SUCCESS;
    }
    case SQL_HANDLE_DBC: {
        Env* env = As<Env>(SQL_HANDLE_ENV, input);
        if (!env)
            return SQL_INVALID_HANDLE;
        env->ClearDiag();
        Dbc* dbc = new Dbc(env);
        // This count is what makes SQLFreeHandle refuse to free the environment while the
        // connection still points to it. Freeing the connection takes it back.
        ++env->connections;
        RegisterHandle(dbc);
        *output = dbc;
        return SQL_SUCCESS;
    }
    case SQL_HANDLE_STMT: {
        Dbc* dbc = As<Dbc>(SQL_HANDLE_DBC, input);
        if (!dbc)
            return SQL_INVALID_HANDLE;
        dbc->ClearDiag();
        // Statements need an open connection; the error goes to the connection, as no statement
        // handle exists yet to carry it.
        if (!dbc->connected)
            return Done(*dbc, dbc->Error("08003", "The connection is not open"));
        // The list holds smart pointers, so the address handed to the application stays the same
        // when the list grows or other statements are erased.
        dbc->stmts.push_back(std::make_unique<Stmt>(dbc));
        RegisterHandle(dbc->stmts.back().get());
        *output = dbc->stmts.back().get();
        return SQL_SUCCESS;
    }
    case SQL_HANDLE_DESC: {
        Dbc* dbc = As<Dbc>(SQL_HANDLE_DBC, input);
        if (!dbc)
            return SQL_INVALID_HANDLE;
        dbc->ClearDiag();
        // Refused on the connection, where SQLGetDiagRec can read the reason; output stays null.
        return Done(*dbc, dbc->Error("HYC00", "Descriptors are not supported"));
    }
    default:
        return SQL_ERROR;
    }
}

DRIVER_EXPORT SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    std::lock_guard<std::mutex> lock(DriverLock());
    switch (type) {
    case SQL_HANDLE_ENV: {
        Env* env = As<Env>(type, handle);
        if (!env)
            return SQL_INVALID_HANDLE;
        env->ClearDiag();
        // Connections keep a pointer to their environment and use it when they are freed, so it
        // has to outlive them.
        if (env->connections > 0)
            return Done(*env, env->Error("HY010", "The environment still has connections"));
        // Unregistering comes before the delete, so a later call with the same stale pointer is
        // turned away by As instead of reaching freed memory.
        UnregisterHandle(env);
        delete env;
        return SQL_SUCCESS;
    }
    case SQL_HANDLE_DBC: {
        Dbc* dbc = As<Dbc>(type, handle);
        if (!dbc)
            return SQL_INVALID_HANDLE;
        dbc->ClearDiag();
        // An open connection has to go through SQLDisconnect first, which is where a failure to
        // write the workbook can be reported.
        if (dbc->connected)
            return Done(*dbc, dbc->Error("HY010", "The connection is still open"));
        // Needs dbc->env, so it must run before the connection is deleted.
        --dbc->env->connections;
        UnregisterHandle(dbc);
        delete dbc;
        return SQL_SUCCESS;
    }
    case SQL_HANDLE_STMT: {
        Stmt* s = As<Stmt>(type, handle);
        if (!s)
            return SQL_INVALID_HANDLE;
        // Diagnostics are not cleared first, as they vanish with the statement.
        FreeStmt(s);
        return SQL_SUCCESS;
    }
    default:
        return SQL_INVALID_HANDLE;
    }
}

DRIVER_EXPORT SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT handle, SQLUSMALLINT option)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    switch (option) {
    case SQL_CLOSE:
        s->CloseCursor();
        break;
    case SQL_DROP:
        // Returns directly: Done would write lastReturn into the statement that has just been
        // destroyed. The lock is still released, because HandleCall holds it itself.
        FreeStmt(s.get());
        return SQL_SUCCESS;
    case SQL_UNBIND:
        // Dropping the bindings leaves an open cursor as it is.
        s->bindings.clear();
        break;
    case SQL_RESET_PARAMS:
        break; // the driver takes no parameters
    default:
        return Done(*s, s->Error("HY092", "Option " + std::to_string(option) + " is not valid"));
    }
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    HandleCall<Env> env(SQL_HANDLE_ENV, handle);
    if (!env)
        return SQL_INVALID_HANDLE;
    SQLULEN v = IntegerArg(value);
    switch (attribute) {
    case SQL_ATTR_ODBC_VERSION:
        // Other versions are refused before anything is stored, so odbcVersion keeps its earlier
        // value on error.
        if (v != SQL_OV_ODBC2 && v != SQL_OV_ODBC3 && v != 380)
            return Done(*env, env->Error("HY024", "ODBC version " + std::to_string(v) + " is not valid"));
        env->odbcVersion = static_cast<SQLINTEGER>(v);
        break;
    case SQL_ATTR_OUTPUT_NTS:
        if (v != SQL_TRUE)
            return Done(*env, env->Error("HYC00", "Texts are always zero-terminated"));
        break;
    case SQL_ATTR_CONNECTION_POOLING:
        // Pooling and matching values are stored without a check and handed back by SQLGetEnvAttr.
        env->pooling = static_cast<SQLUINTEGER>(v);
        break;
    case SQL_ATTR_CP_MATCH:
        env->poolMatch = static_cast<SQLUINTEGER>(v);
        break;
    default:
        return Done(*env, env->Error("HY092", "Attribute " + std::to_string(attribute) + " is not valid"));
    }
    return Done(*env, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                              SQLINTEGER* length)
{
    HandleCall<Env> env(SQL_HANDLE_ENV, handle);
    if (!env)
        return SQL_INVALID_HANDLE;
    switch (attribute) {
    case SQL_ATTR_ODBC_VERSION:
        PutValue<SQLINTEGER>(value, env->odbcVersion, length);
        break;
    case SQL_ATTR_OUTPUT_NTS:
        // Constant, because SQLSetEnvAttr accepts no other value.
        PutValue<SQLINTEGER>(value, SQL_TRUE, length);
        break;
    case SQL_ATTR_CONNECTION_POOLING:
        PutValue<SQLUINTEGER>(value, env->pooling, length);
        break;
    case SQL_ATTR_CP_MATCH:
        PutValue<SQLUINTEGER>(value, env->poolMatch, length);
        break;
    default:
        return Done(*env, env->Error("HY092", "Attribute " + std::to_string(attribute) + " is not valid"));
    }
    return Done(*env, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    HandleCall<Dbc> dbc(SQL_HANDLE_DBC, handle);
    if (!dbc)
        return SQL_INVALID_HANDLE;
    SQLULEN v = IntegerArg(value);
    switch (attribute) {
    case SQL_ATTR_ACCESS_MODE:
        // Asking for read-only mode raises both flags, while asking for read-write lowers just
        // accessReadOnly. SQLGetConnectAttr reports read-only as long as either flag is set.
        dbc->accessReadOnly = v == SQL_MODE_READ_ONLY;
        if (dbc->accessReadOnly)
            dbc->readOnly = true;
        break;
    case SQL_ATTR_AUTOCOMMIT:
        // Every statement is committed to the connection's workbook as it runs; there is no
        // transaction to hold open (the file is written at SQLDisconnect or SQLEndTran).
        if (v != SQL_AUTOCOMMIT_ON)
            return Done(*dbc, dbc->Error("HYC00", "The driver has no transactions; autocommit stays on"));
        break;
    case SQL_ATTR_LOGIN_TIMEOUT:
        // Timeouts and isolation level are accepted with any value and kept so that
        // SQLGetConnectAttr can return them.
        dbc->loginTimeout = static_cast<SQLUINTEGER>(v);
        break;
    case SQL_ATTR_CONNECTION_TIMEOUT:
        dbc->connectionTimeout = static_cast<SQLUINTEGER>(v);
        break;
    case SQL_ATTR_TXN_ISOLATION:
        dbc->txnIsolation = static_cast<SQLUINTEGER>(v);
        break;
    case SQL_ATTR_QUIET_MODE:
        dbc->quietMode = static_cast<SQLUINTEGER>(v);
        break;
    case SQL_ATTR_ODBC_CURSORS:
        break; // the driver manager's own
    case SQL_ATTR_ANSI_APP:
        break; // the driver is ANSI only
    default:
        return Done(*dbc, dbc->Error("HY092", "Attribute " + std::to_string(attribute) + " is not valid"));
    }
    return Done(*dbc, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                                  SQLINTEGER* length)
{
    HandleCall<Dbc> dbc(SQL_HANDLE_DBC, handle);
    if (!dbc)
        return SQL_INVALID_HANDLE;
    switch (attribute) {
    case SQL_ATTR_ACCESS_MODE:
        // Two flags are combined, so a connection that is read-only for another reason than this
        // attribute also reports SQL_MODE_READ_ONLY.
        PutValue<SQLUINTEGER>(value, dbc->readOnly || dbc->accessReadOnly ? SQL_MODE_READ_ONLY : SQL_MODE_READ_WRITE,
                              length);
        break;
    case SQL_ATTR_AUTOCOMMIT:
        PutValue<SQLUINTEGER>(value, SQL_AUTOCOMMIT_ON, length);
        break;
    case SQL_ATTR_LOGIN_TIMEOUT:
        PutValue<SQLUINTEGER>(value, dbc->loginTimeout, length);
        break;
    case SQL_ATTR_CONNECTION_TIMEOUT:
        PutValue<SQLUINTEGER>(value, dbc->connectionTimeout, length);
        break;
    case SQL_ATTR_TXN_ISOLATION:
        PutValue<SQLUINTEGER>(value, dbc->txnIsolation, length);
        break;
    case SQL_ATTR_QUIET_MODE:
        PutValue<SQLULEN>(value, dbc->quietMode, length);
        break;
    case SQL_ATTR_CONNECTION_DEAD:
        // The constants answer the question "is it dead?", so an open connection gives
        // SQL_CD_FALSE. The answer rests on the connected flag alone; the workbook file is not
        // probed.
        PutValue<SQLUINTEGER>(value, dbc->connected ? SQL_CD_FALSE : SQL_CD_TRUE, length);
        break;
    default:
        return Done(*dbc, dbc->Error("HY092", "Attribute " + std::to_string(attribute) + " is not valid"));
    }
    return Done(*dbc, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    SQLULEN v = IntegerArg(value);
    // Options that have one possible value here: another one is replaced by it with a warning.
    auto only = [&](SQLULEN allowed, const char* what) {
        // The requested value is not stored anywhere. Asking for a row array size of 10 records
        // 01S02 and goes on to Done with SQL_SUCCESS, and SQLGetStmtAttr still answers 1. Values
        // given here must therefore agree with the constants there.
        if (v != allowed)
            s->Warn("01S02", std::string("Option value changed: ") + what);
    };
    switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE:
        only(SQL_CURSOR_FORWARD_ONLY, "the cursor is forward-only");
        break;
    case SQL_ATTR_CONCURRENCY:
        only(SQL_CONCUR_READ_ONLY, "the cursor is read-only");
        break;
    case SQL_ATTR_CURSOR_SCROLLABLE:
        only(SQL_NONSCROLLABLE, "the cursor is not scrollable");
        break;
    case SQL_ATTR_ROW_ARRAY_SIZE:
        only(1, "one row is fetched at a time");
        break;
    case SQL_ATTR_MAX_ROWS:
        only(0, "all rows are returned");
        break;
    case SQL_ATTR_MAX_LENGTH:
        only(0, "whole texts are returned");
        break;
    case SQL_ATTR_ASYNC_ENABLE:
        only(SQL_ASYNC_ENABLE_OFF, "statements run synchronously");
        break;
    case SQL_ATTR_ROW_BIND_TYPE:
        only(SQL_BIND_BY_COLUMN, "columns are bound column-wise");
        break;
    case SQL_ATTR_RETRIEVE_DATA:
        only(SQL_RD_ON, "data is always retrieved");
        break;
    case SQL_ATTR_QUERY_TIMEOUT:
        // Kept and reported back as given, with no warning.
        s->queryTimeout = v;
        break;
    case SQL_ATTR_NOSCAN:
        s->noScan = v;
        break;
    case SQL_ATTR_ROWS_FETCHED_PTR:
        // The address is stored, not the number behind it, so the application's variable must stay
        // valid for as long as the statement may use it. The same holds for the row status array.
        s->rowsFetched = static_cast<SQLULEN*>(value);
        break;
    case SQL_ATTR_ROW_STATUS_PTR:
        s->rowStatus = static_cast<SQLUSMALLINT*>(value);
        break;
    default:
        return Done(*s, s->Error("HY092", "Attribute " + std::to_string(attribute) + " is not valid"));
    }
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                               SQLINTEGER* length)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE:
        // This and the other fixed answers repeat what SQLSetStmtAttr allows; a change to one side
        // needs the same change on the other.
        PutValue<SQLULEN>(value, SQL_CURSOR_FORWARD_ONLY, length);
        break;
    case SQL_ATTR_CONCURRENCY:
        PutValue<SQLULEN>(value, SQL_CONCUR_READ_ONLY, length);
        break;
    case SQL_ATTR_CURSOR_SCROLLABLE:
        PutValue<SQLULEN>(value, SQL_NONSCROLLABLE, length);
        break;
    case SQL_ATTR_ROW_ARRAY_SIZE:
        PutValue<SQLULEN>(value, 1, length);
        break;
    case SQL_ATTR_MAX_ROWS:
        PutValue<SQLULEN>(value, 0, length);
        break;
    case SQL_ATTR_MAX_LENGTH:
        PutValue<SQLULEN>(value, 0, length);
        break;
    case SQL_ATTR_ASYNC_ENABLE:
        PutValue<SQLULEN>(value, SQL_ASYNC_ENABLE_OFF, length);
        break;
    case SQL_ATTR_ROW_BIND_TYPE:
        PutValue<SQLULEN>(value, SQL_BIND_BY_COLUMN, length);
        break;
    case SQL_ATTR_RETRIEVE_DATA:
        PutValue<SQLULEN>(value, SQL_RD_ON, length);
        break;
    case SQL_ATTR_QUERY_TIMEOUT:
        PutValue<SQLULEN>(value, s->queryTimeout, length);
        break;
    case SQL_ATTR_NOSCAN:
        PutValue<SQLULEN>(value, s->noScan, length);
        break;
    case SQL_ATTR_ROWS_FETCHED_PTR:
        // Returns the stored address itself, so value receives a pointer and length its size.
        PutValue<SQLULEN*>(value, s->rowsFetched, length);
        break;
    case SQL_ATTR_ROW_STATUS_PTR:
        PutValue<SQLUSMALLINT*>(value, s->rowStatus, length);
        break;
    case SQL_ATTR_ROW_NUMBER:
        // Without an open cursor there is no current row, which is answered as 0.
        PutValue<SQLULEN>(value, s->cursorOpen ? s->next : 0, length);
        break;
    default:
        return Done(*s, s->Error("HY092", "Attribute " + std::to_string(attribute) + " is not valid"));
    }
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLDriverConnect(SQLHDBC handle, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength,
                                                 SQLCHAR* out, SQLSMALLINT outSize, SQLSMALLINT* outLength,
                                                 SQLUSMALLINT)
{
    HandleCall<Dbc> dbc(SQL_HANDLE_DBC, handle);
    if (!dbc)
        return SQL_INVALID_HANDLE;
    // The driver has no dialog: whatever the completion mode, the string must name the workbook.
    std::string_view text;
    // An empty string passes this check and is left to Connect to judge; a null pointer or an
    // invalid length ends here.
    if (!TextArg(in, inLength, text))
        return Done(*dbc, dbc->Error("HY090", "The connection string is missing"));
    std::string completed;
    SQLRETURN rc = dbc->Connect(std::string(text), completed);
    // The connection is already open at this point, so an output buffer that is too small costs a
    // warning and not the connection. When there is no output buffer, or the text fits, the branch
    // below reports the full length of the completed string.
    if (rc == SQL_SUCCESS && out && !CopyOut(completed, out, outSize, outLength))
        dbc->Warn("01004", "String data, right truncated");
    else if (rc == SQL_SUCCESS && outLength)
        *outLength = static_cast<SQLSMALLINT>(completed.size());
    return Done(*dbc, rc);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLDisconnect(SQLHDBC handle)
{
    HandleCall<Dbc> dbc(SQL_HANDLE_DBC, handle);
    if (!dbc)
        return SQL_INVALID_HANDLE;
    // Must come before the plain check for a closed connection, which would answer 08003 here. The
    // flag is cleared, so this success is given once; a further disconnect without a new
    // connection gets the error.
    if (!dbc->connected && dbc->endedByFailedWrite) {
        // The last disconnect answered why the workbook was not written; the driver manager, which
        // keeps a connection whose disconnect failed, may now let it go.
        dbc->endedByFailedWrite = false;
        return Done(*dbc, SQL_SUCCESS);
    }
    if (!dbc->connected)
        return Done(*dbc, dbc->Error("08003", "The connection is not open"));
    DriverError error;
    if (!dbc->Disconnect(error))
        return Done(*dbc, dbc->Error(error));
    return Done(*dbc, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLExecDirect(SQLHSTMT handle, SQLCHAR* text, SQLINTEGER length)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    std::string_view sql;
    if (!TextArg(text, length, sql))
        return Done(*s, s->Error("HY090", "The statement text is missing"));
    // The view points into the caller's buffer, which is guaranteed for the length of this call,
    // so text needed later has to be copied.
    return Done(*s, s->ExecDirect(sql));
}

DRIVER_EXPORT SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT* count)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    // A statement without a result set is not an error here: it has 0 columns, which is how ODBC
    // applications tell it from a query.
    if (count)
        *count = static_cast<SQLSMALLINT>(s->cursorOpen ? s->names.size() : 0);
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT handle, SQLUSMALLINT column, SQLCHAR* name,
                                               SQLSMALLINT nameSize, SQLSMALLINT* nameLength, SQLSMALLINT* type,
                                               SQLULEN* size, SQLSMALLINT* digits, SQLSMALLINT* nullable)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    if (!s->cursorOpen)
        return Done(*s, s->Error("07005", "The statement has no result set"));
    // Columns count from 1 and the vectors from 0: with three names, columns 1 to 3 pass and
    // column 3 reads names[2]. Column 0, the bookmark column in ODBC, is refused. The sizes vector
    // must be as long as names, since this one check guards both.
    if (column < 1 || column > s->names.size())
        return Done(*s, s->Error("07009", "Column " + std::to_string(column) + " does not exist"));
    if (nameSize < 0)
        return Done(*s, s->Error("HY090", "Invalid buffer length"));
    // A caller that passes no name buffer is asking for the length alone, so an incomplete copy
    // then gives no warning.
    if (!CopyOut(s->names[column - 1], name, nameSize, nameLength) && name)
        s->Warn("01004", "String data, right truncated");
    // The type, digits and nullability are the same for all columns, which fits SQLBindCol
    // accepting text bindings alone; just the size differs.
    if (type)
        *type = SQL_VARCHAR;
    if (size)
        *size = s->sizes[column - 1];
    if (digits)
        *digits = 0;
    if (nullable)
        *nullable = SQL_NULLABLE;
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLBindCol(SQLHSTMT handle, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target,
                                           SQLLEN bufferLength, SQLLEN* indicator)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    // Applications may bind before they execute, when the number of columns is not known yet. The
    // upper limit is therefore checked only while a cursor is open.
    if (column < 1 || (s->cursorOpen && column > s->names.size()))
        return Done(*s, s->Error("07009", "Column " + std::to_string(column) + " does not exist"));
    // Two null pointers remove the binding, and doing so for an unbound column is harmless. A null
    // target with an indicator is still a binding and is stored. This test precedes the type
    // check, so unbinding works with any cType.
    if (!target && !indicator) {
        s->bindings.erase(column);
        return Done(*s, SQL_SUCCESS);
    }
    if (cType != SQL_C_CHAR && cType != SQL_C_DEFAULT)
        return Done(*s, s->Error("HY003", "Every column is text: bind it as SQL_C_CHAR"));
    if (bufferLength < 0)
        return Done(*s, s->Error("HY090", "Invalid buffer length"));
    // SQL_C_DEFAULT is stored as SQL_C_CHAR, and a second bind of the same column replaces the
    // first. The target and indicator are the caller's memory and must stay valid while they are
    // bound.
    s->bindings[column] = {SQL_C_CHAR, target, bufferLength, indicator};
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLFetch(SQLHSTMT handle)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    return Done(*s, s->Fetch());
}

DRIVER_EXPORT SQLRETURN SQL_API SQLRowCount(SQLHSTMT handle, SQLLEN* count)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    if (count)
        *count = s->rowCount;
    return Done(*s, SQL_SUCCESS);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLMoreResults(SQLHSTMT handle)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    s->CloseCursor(); // a statement has one result at most
    // Done changes SQL_SUCCESS alone, so SQL_NO_DATA reaches the caller as it is.
    return Done(*s, SQL_NO_DATA);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLCancel(SQLHSTMT handle)
{
    HandleCall<Stmt> s(SQL_HANDLE_STMT, handle);
    if (!s)
        return SQL_INVALID_HANDLE;
    return Done(*s, SQL_SUCCESS); // statements run to completion within their call: nothing to cancel
}

DRIVER_EXPORT SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion)
{
    std::lock_guard<std::mutex> lock(DriverLock());
    // The handle may be an environment or a connection, which HandleCall cannot express with its
    // single type; the lock, lookup and clearing are done by hand instead.
    Handle* h = nullptr;
    if (type == SQL_HANDLE_ENV)
        h = As<Env>(type, handle);
    else if (type == SQL_HANDLE_DBC)
        h = As<Dbc>(type, handle);
    if (!h)
        return SQL_INVALID_HANDLE;
    h->ClearDiag();
    // Checked before the rollback shortcut, so an unknown code is an error and never taken for a
    // commit.
    if (completion != SQL_COMMIT && completion != SQL_ROLLBACK)
        return Done(*h, h->Error("HY012", "Invalid transaction operation code"));
    // Autocommit is always on, so no transaction is ever open to roll back; a commit writes the
    // workbook of the connection (of every connection of the environment) that statements changed.
    if (completion == SQL_ROLLBACK)
        return Done(*h, SQL_SUCCESS);
    std::vector<Dbc*> connections;
    if (type == SQL_HANDLE_DBC)
        connections.push_back(static_cast<Dbc*>(h));
    else
        connections = ConnectionsOf(static_cast<Env*>(h));
    SQLRETURN rc = SQL_SUCCESS;
    // A failed commit does not stop the loop: the remaining connections still get their workbooks
    // written. With three open connections of which the second fails, the first and third are
    // committed and the call returns the error, since a later success does not reset rc. Closed
    // connections are skipped. Failures are recorded on the handle the caller passed, so for an
    // environment they are read from the environment.
    for (Dbc* dbc : connections) {
        DriverError error;
        if (dbc->connected && !dbc->Commit(error))
            rc = h->Error(error);
    }
    return Done(*h, rc);
}

DRIVER_EXPORT SQLRETURN SQL_API SQLGetInfo(SQLHDBC handle, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size,
                                           SQLSMALLINT* length)
{
    HandleCall<Dbc> dbc(SQL_HANDLE_DBC, handle);
    if (!dbc)
        return SQL_INVALID_HANDLE;
    return Done(*dbc, GetInfo(*dbc, type, value, size, length));
}

DRIVER_EXPORT SQLRETURN SQL_API SQLGetFunctions(SQLHDBC handle, SQLUSMALLINT id, SQLUSMALLINT* supported)
{
    HandleCall<Dbc> dbc(SQL_HANDLE_DBC, handle);
    if (!dbc)
        return SQL_INVALID_HANDLE;
    return Done(*dbc, GetFunctions(*dbc, id, supported));
}

namespace {

// Leaves the diagnostics and lastReturn alone. The two functions below use this and a bare lock in
// place of HandleCall, which would clear the very records they are asked for. They also bypass
// Done, so the stored return code remains that of the call being examined.
Handle* DiagHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    switch (type) {
    case SQL_HANDLE_ENV:
        return As<Env>(type, handle);
    case SQL_HANDLE_DBC:
        return As<Dbc>(type, handle);
    case SQL_HANDLE_STMT:
        return As<Stmt>(type, handle);
    default:
        return nullptr;
    }
}

// Text that does not fit gives SQL_SUCCESS_WITH_INFO without adding a record, so reading
// diagnostics never changes them.
SQLRETURN DiagText(const std::string& text, SQLPOINTER out, SQLSMALLINT size, SQLSMALLINT* length)
{
    return CopyOut(text, static_cast<SQLCHAR*>(out), size, length) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

} // namespace

DRIVER_EXPORT SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state,
                                              SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT size,
                                              SQLSMALLINT* length)
{
    std::lock_guard<std::mutex> lock(DriverLock());
    Handle* h = DiagHandle(type, handle);
    if (!h)
        return SQL_INVALID_HANDLE;
    if (record < 1 || size < 0)
        return SQL_ERROR;
    // Records count from 1, so an application can ask for 1, 2 and so on until SQL_NO_DATA ends
    // the loop. With two records, 3 gives SQL_NO_DATA, while 0 is an error.
    if (static_cast<size_t>(record) > h->diags.size())
        return SQL_NO_DATA;
    const DiagRecord& d = h->diags[record - 1];
    // Five characters of SQLSTATE and the terminating zero make up the 6 bytes the caller must
    // provide.
    if (state)
        CopyOut(d.state, state, 6, nullptr);
    if (native)
        *native = d.native;
    // A null message buffer counts as success, so a caller may fetch the state or the length
    // alone.
    return CopyOut(d.message, message, size, length) || !message ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

DRIVER_EXPORT SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record,
                                                SQLSMALLINT field, SQLPOINTER out, SQLSMALLINT size,
                                                SQLSMALLINT* length)
{
    std::lock_guard<std::mutex> lock(DriverLock());
    Handle* h = DiagHandle(type, handle);
    if (!h)
        return SQL_INVALID_HANDLE;
    // Header fields describe the whole call, so they are answered before record is looked at, and
    // any record number is accepted for them.
    switch (field) { // header fields
    case SQL_DIAG_NUMBER: {
        SQLINTEGER n = static_cast<SQLINTEGER>(h->diags.size());
        if (out)
            std::memcpy(out, &n, sizeof n);
        return SQL_SUCCESS;
    }
    case SQL_DIAG_RETURNCODE:
        if (out)
            std::memcpy(out, &h->lastReturn, sizeof h->lastReturn);
        return SQL_SUCCESS;
    case SQL_DIAG_ROW_COUNT:
    case SQL_DIAG_CURSOR_ROW_COUNT:
        // Row counts exist for statements alone, although the field is read through the common
        // Handle type.
        if (type != SQL_HANDLE_STMT)
            return SQL_ERROR;
        if (out)
            std::memcpy(out, &h->rowCountForDiag, sizeof h->rowCountForDiag);
        return SQL_SUCCESS;
    case SQL_DIAG_DYNAMIC_FUNCTION:
        // The kind of statement is not reported: the name is empty, and the code below is
        // SQL_DIAG_UNKNOWN_STATEMENT to match.
        return type == SQL_HANDLE_STMT ? DiagText("", out, size, length) : SQL_ERROR;
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE: {
        if (type != SQL_HANDLE_STMT)
            return SQL_ERROR;
        SQLINTEGER code = SQL_DIAG_UNKNOWN_STATEMENT;
        if (out)
            std::memcpy(out, &code, sizeof code);
        return SQL_SUCCESS;
    }
    default:
        break;
    }
    // From here on a valid record is needed, under the same rules as in SQLGetDiagRec. Unknown
    // field codes also pass through these checks before the second switch refuses them.
    if (record < 1)
        return SQL_ERROR;
    if (static_cast<size_t>(record) > h->diags.size())
        return SQL_NO_DATA;
    const DiagRecord& d = h->diags[record - 1];
    switch (field) { // record fields
    case SQL_DIAG_SQLSTATE:
        return DiagText(d.state, out, size, length);
    case SQL_DIAG_MESSAGE_TEXT:
        return DiagText(d.message, out, size, length);
    case SQL_DIAG_NATIVE:
        if (out)
            std::memcpy(out, &d.native, sizeof d.native);
        return SQL_SUCCESS;
    case SQL_DIAG_CLASS_ORIGIN:
    case SQL_DIAG_SUBCLASS_ORIGIN:
        // The first two characters are the SQLSTATE class. Class IM is defined by ODBC itself, so
        // IM001 gives "ODBC 3.0" and 42S02 gives "ISO 9075". Both origin fields share this answer.
        return DiagText(d.state.compare(0, 2, "IM") == 0 ? "ODBC 3.0" : "ISO 9075", out, size, length);
    case SQL_DIAG_CONNECTION_NAME:
    case SQL_DIAG_SERVER_NAME:
        return DiagText("", out, size, length);
    case SQL_DIAG_COLUMN_NUMBER: {
        // Records are not tied to a column or row, so the constants that say so are returned. The
        // row number below is written as SQLLEN, which is wider than SQLINTEGER on 64-bit systems.
        SQLINTEGER n = SQL_NO_COLUMN_NUMBER;
        if (out)
            std::memcpy(out, &n, sizeof n);
        return SQL_SUCCESS;
    }
    case SQL_DIAG_ROW_NUMBER: {
        SQLLEN n = SQL_NO_ROW_NUMBER;
        if (out)
            std::memcpy(out, &n, sizeof n);
        return SQL_SUCCESS;
    }
    default:
        return SQL_ERROR;
    }
}
