// An SQL command, prepared or executed directly, with input parameters bound to the caller's
// variables.
#pragma once

#include "exchange/db/DbCommandFlags.h"
#include "exchange/db/DbCursorType.h"
#include "exchange/db/IDbRecordset.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/SystemTime.h"
#include "platform/win32/WinTypes.h"

// Parameter indexes are 0-based (index 0 is the first "?") and go up to 24; SetParam answers
// false outside that range. Variables are bound by address: each must stay in place, holding
// its value, until the command has executed. Bindings last until Close.
class IDbCommand
{
public:
    // Allocates the statement and sets the cursor type (DbCursorType). With DbCommandPrepare in
    // flags the text is prepared now; otherwise it is kept and executed directly.
    virtual bool Create(const char* sql, int cursorType, int flags) = 0;
    // Executes (closing the cursor of an earlier execution first) and supplies the date and time
    // parameters. When results is given, the results are handed to it: it is positioned on the
    // first row and must be closed before this command closes.
    virtual bool Execute(IDbRecordset* results) = 0;
    // Drains pending results and frees the statement and its bindings.
    virtual void Close() = 0;
    // A statement exists.
    virtual bool IsOpen() const = 0;
    // The driver's row count of the last execution when open and the driver tells, else 0.
    virtual LONG GetRowsAffected() const = 0;
    // Binds the object's own buffer as zero-terminated text: the object must not change until
    // the command has executed.
    virtual bool SetParam(short index, const CStringA& value) = 0;
    // kind 5 binds a date (a year of 0 at binding binds NULL), kind 6 a time, any other kind a
    // date and time with its milliseconds. The value is read when the command executes.
    virtual bool SetParam(short index, SYSTEMTIME* value, short kind) = 0;
    virtual bool SetParam(short index, double* value) = 0;
    virtual bool SetParam(short index, float* value) = 0;
    virtual bool SetParam(short index, bool* value) = 0;
    // length bytes of text, or a zero-terminated text for -1; other negative lengths and a null
    // text answer false.
    virtual bool SetParam(short index, const char* text, LONG length) = 0;
    virtual bool SetParam(short index, LONG* value) = 0;

    // Declared after the operations so that they keep their slots. An object made by
    // IDbSystem::CreateCommand is released with delete through this interface.
    virtual ~IDbCommand() = default;
};
