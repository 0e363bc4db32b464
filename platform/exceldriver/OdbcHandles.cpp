/*
 * Opens an Excel workbook as an ODBC connection, runs SQL on a copy held in memory and hands
 * result rows to application buffers. Connect loads the file into the Dbc. ExecDirect parses a
 * statement and either passes it to Dbc::Write, which changes that copy, or copies a sheet's rows
 * into the statement, from which Fetch takes them one by one. Changes reach the file through
 * Commit, which Disconnect calls first. Failures and warnings collect as records on the handle
 * concerned, and a set of live handles backs the check of pointers that come from outside.
 */
#include "platform/exceldriver/OdbcHandles.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <set>

#include "platform/exceldriver/ConnectionString.h"
#include "platform/exceldriver/AnsiText.h"

namespace exceldriver {

// Appends to the records already there and answers SQL_ERROR, so that a caller can record and
// return in one statement.
SQLRETURN Handle::Error(const std::string& state, const std::string& message)
{
    diags.push_back({state, 0, kMessagePrefix + message});
    return SQL_ERROR;
}

// Returns nothing, unlike Error: the caller has to answer SQL_SUCCESS_WITH_INFO itself, as Fetch
// does after a cut text.
void Handle::Warn(const std::string& state, const std::string& message)
{
    diags.push_back({state, 0, kMessagePrefix + message});
}

namespace {

// The set owns none of the handles. As a function-local static it is built on first use, whichever
// code asks first.
std::set<const Handle*>& LiveHandles()
{
    static std::set<const Handle*> live;
    return live;
}

// ReadOnly takes 0/1 and the words the system and other programs write.
bool ParseFlag(const std::string& text, bool& value)
{
    // value is set only on a match, so after false the caller's default still stands.
    static const char* const kTrue[] = {"1", "true", "yes", "on"};
    static const char* const kFalse[] = {"0", "false", "no", "off"};
    for (const char* t : kTrue) {
        if (EqualNoCase(text, t))
            return value = true, true;
    }
    for (const char* f : kFalse) {
        if (EqualNoCase(text, f))
            return value = false, true;
    }
    return false;
}

} // namespace

bool IsLiveHandle(SQLSMALLINT type, SQLHANDLE h)
{
    // The set is searched by address before anything is read through h, so a freed or foreign
    // pointer is not dereferenced; the type is read from the entry found.
    auto& live = LiveHandles();
    auto it = live.find(static_cast<const Handle*>(h));
    return it != live.end() && (*it)->type == type;
}

void RegisterHandle(Handle* h)
{
    LiveHandles().insert(h);
}
void UnregisterHandle(Handle* h)
{
    LiveHandles().erase(h);
}

// The connections come in the set's pointer order, not in the order they were made. The type test
// must precede the cast, which holds only for a Dbc.
std::vector<Dbc*> ConnectionsOf(const Env* env)
{
    std::vector<Dbc*> connections;
    for (const Handle* h : LiveHandles()) {
        if (h->type == SQL_HANDLE_DBC && static_cast<const Dbc*>(h)->env == env)
            connections.push_back(const_cast<Dbc*>(static_cast<const Dbc*>(h)));
    }
    return connections;
}

bool CopyOut(const std::string& text, SQLCHAR* out, SQLLEN size, SQLSMALLINT* length)
{
    // Filled before the buffer is looked at, so a null out can ask for the length alone. It is
    // capped at 32767, the largest SQLSMALLINT.
    if (length)
        *length = static_cast<SQLSMALLINT>(std::min<size_t>(text.size(), 0x7FFF));
    if (!out || size <= 0)
        return text.empty() && out;
    // One byte is kept for the zero. A cut that would fall on a UTF-8 continuation byte moves back
    // to the character's start: "aé" (61 C3 A9) with size 3 gives n = 2, then 1, and only "a" is
    // copied.
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size) - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return n == text.size();
}

SQLRETURN Dbc::Connect(const std::string& connectionString, std::string& completed)
{
    if (connected)
        return Error("08002", "The connection is already open");
    ConnectionString attributes;
    if (!attributes.Parse(connectionString))
        return Error("08001", "The connection string has a value in braces without its closing brace");
    std::string dbq, flag;
    if (!attributes.Get("DBQ", dbq) || dbq.empty())
        return Error("08001", "The connection string names no workbook (DBQ)");
    // The file system would take the path only up to the zero byte: another file than DBQ names.
    if (dbq.find('\0') != std::string::npos)
        return Error("08001", "The workbook path (DBQ) holds a zero byte");
    // An absent ReadOnly leaves the connection read-only. The access-mode attribute can only
    // tighten the choice: with it set, ReadOnly=0 still opens read-only.
    bool ro = true;
    if (attributes.Get("ReadOnly", flag) && !ParseFlag(flag, ro))
        return Error("08001", "ReadOnly is '" + flag + "'; it takes 0, 1, false or true");
    ro = ro || accessReadOnly;

    // Loaded into a local, so that a failure up to here leaves the connection's own fields
    // untouched.
    Workbook loaded;
    bool exists = false;
    DriverError error;
    if (!LoadWorkbook(dbq, loaded, exists, error))
        return Error(error);
    // A missing file is accepted when writing is allowed. As changed starts out false, it is not
    // created unless a statement changes the workbook.
    if (!exists && ro)
        return Error("08001", "The workbook '" + dbq + "' does not exist");

    path = dbq;
    readOnly = ro;
    workbook = std::move(loaded);
    changed = false;
    columnNames.clear();
    connected = true;
    endedByFailedWrite = false;
    completed = std::string("DRIVER={") + kDriverName + "};DBQ=" + ConnectionString::Quote(dbq) +
                ";ReadOnly=" + (ro ? "1" : "0");
    return SQL_SUCCESS;
}

bool Dbc::Disconnect(DriverError& error)
{
    // Has to come first: it needs the path and the workbook, which are emptied below.
    const bool written = Commit(error);
    // The statements leave the live set before clear() destroys them; otherwise it would keep
    // dangling pointers.
    for (auto& s : stmts)
        UnregisterHandle(s.get());
    stmts.clear();
    connected = false;
    endedByFailedWrite = !written;
    workbook = Workbook();
    changed = false;
    columnNames.clear();
    path.clear();
    return written;
}

bool Dbc::Commit(DriverError& error)
{
    if (!changed)
        return true;
    // changed is reset only after a successful save, so a later call tries again.
    if (!SaveWorkbook(path, workbook, error))
        return false;
    changed = false;
    return true;
}

// The new sheet or row is built apart and appended after the last check; that is how a failure
// leaves the workbook as it was.
bool Dbc::Write(SqlStatement& st, DriverError& error)
{
    if (readOnly) {
        error = {"HY000", "The workbook '" + path + "' is open read-only"};
        return false;
    }
    if (!workbook.writable) {
        error = {"HY000", "The workbook '" + path + "' is only read: " + workbook.whyReadOnly};
        return false;
    }
    if (st.kind == SqlStatement::Kind::CreateTable) {
        if (!CheckSheetName(st.table, error))
            return false;
        if (workbook.FindSheet(st.table)) {
            error = {"42S01", "The table '" + st.table + "' already exists"};
            return false;
        }
        if (st.columns.size() > kMaxColumns) {
            error = {"42000", "A table has at most 256 columns"};
            return false;
        }
        // The first row of a sheet holds its column names, so a new table starts with one row.
        Sheet sheet;
        sheet.name = st.table;
        sheet.rows.emplace_back();
        for (size_t i = 0; i < st.columns.size(); ++i) {
            if (!CheckCellText(st.columns[i], error))
                return false;
            // Names are compared without regard to case, since INSERT finds its columns that way
            // too: "Id" and "ID" clash.
            for (size_t k = 0; k < i; ++k) {
                if (EqualNoCase(st.columns[k], st.columns[i])) {
                    error = {"42S21", "The column '" + st.columns[i] + "' is named twice"};
                    return false;
                }
            }
            Cell name;
            name.text = st.columns[i];
            sheet.rows[0].push_back(name);
        }
        workbook.sheets.push_back(std::move(sheet));
        columnNames.clear(); // the sheets may have moved
        changed = true;
        return true;
    }

    Sheet* sheet = workbook.FindSheet(st.table);
    if (!sheet) {
        error = {"42S02", "The table '" + st.table + "' does not exist"};
        return false;
    }
    if (st.columns.size() != st.values.size()) {
        error = {"21S01", "The statement names " + std::to_string(st.columns.size()) + " columns but gives " +
                              std::to_string(st.values.size()) + " values"};
        return false;
    }
    // The names are read from the sheet once, at the first INSERT into it, and found by the
    // sheet's address afterwards.
    auto known = columnNames.find(sheet);
    if (known == columnNames.end())
        known = columnNames.emplace(sheet, InsertColumns{sheet->ColumnNames(), {}, {}}).first;
    InsertColumns& columns = known->second;
    // An exact comparison, case included; a different spelling just takes the longer way below.
    // Equal lists also mean that lastAt has one position for each value, as the counts were
    // compared above.
    if (st.columns == columns.lastNamed) {
        for (const std::string& value : st.values) {
            if (!CheckCellText(value, error))
                return false;
        }
    } else {
        // Each named column is another of the sheet's, which has at most kMaxColumns.
        const std::vector<std::string>& names = columns.names;
        std::bitset<kMaxColumns> named;
        std::vector<uint16_t> at;
        for (size_t i = 0; i < st.columns.size(); ++i) {
            size_t c = 0;
            while (c < names.size() && !EqualNoCase(names[c], st.columns[i]))
                ++c;
            if (c == names.size()) {
                error = {"42S22", "The table '" + sheet->name + "' has no column '" + st.columns[i] + "'"};
                return false;
            }
            if (named[c]) {
                error = {"42000", "The column '" + st.columns[i] + "' is named twice"};
                return false;
            }
            if (!CheckCellText(st.values[i], error))
                return false;
            named[c] = true;
            at.push_back(static_cast<uint16_t>(c));
        }
        // Both are stored after the whole list has passed, so a failed statement leaves the
        // previous matching pair in place.
        columns.lastNamed = st.columns;
        columns.lastAt = std::move(at);
    }
    // The row of column names counts towards the limit.
    if (sheet->rows.size() >= kMaxRows) {
        error = {"HY000", "The sheet '" + sheet->name + "' is full (65536 rows)"};
        return false;
    }
    // Columns the statement does not name stay empty. For columns A, B, C and INSERT (C, A),
    // lastAt is {2, 0}: the first value goes to cell 2, the second to cell 0.
    std::vector<Cell> row(columns.names.size());
    for (size_t i = 0; i < st.values.size(); ++i)
        row[columns.lastAt[i]].text = std::move(st.values[i]);
    // A sheet without rows first gets an empty one, or the data would land in the place of the
    // column names.
    if (sheet->rows.empty())
        sheet->rows.emplace_back();
    sheet->rows.push_back(std::move(row));
    changed = true;
    return true;
}

SQLRETURN Stmt::ExecDirect(std::string_view sql)
{
    if (cursorOpen)
        return Error("24000", "A result set is still open on the statement");
    SqlStatement& st = parsed;
    DriverError error;
    std::string converted;
    // converted is declared outside the if because sql points into it until parsing is done.
    if (!IsWellFormedUtf8(sql))
        sql = converted = WellFormedAnsi(std::string(sql));
    if (!ParseSql(sql, st, error))
        return Error(error);
    rowCount = -1;
    if (st.kind != SqlStatement::Kind::Select) {
        if (!dbc->Write(st, error))
            return Error(error);
        rowCount = st.kind == SqlStatement::Kind::Insert ? 1 : -1;
        rowCountForDiag = rowCount;
        return SQL_SUCCESS;
    }

    Sheet* sheet = dbc->workbook.FindSheet(st.table);
    if (!sheet)
        return Error("42S02", "The table '" + st.table + "' does not exist");
    names = sheet->ColumnNames();
    sizes.assign(names.size(), 255);
    size_t last = sheet->rows.size();
    auto blank = [](const std::vector<Cell>& r) {
        return std::all_of(r.begin(), r.end(), [](const Cell& c) { return c.Empty(); });
    };
    // The loop stops at the row of names. With 5 rows of which the last two are blank, last
    // becomes 3 and rows 1 and 2 are returned; blank rows between others stay.
    while (last > 1 && blank(sheet->rows[last - 1]))
        --last; // trailing blank rows are no data
    for (size_t r = 1; r < last; ++r) {
        std::vector<std::string> values(names.size());
        const auto& cells = sheet->rows[r];
        // Cells beyond the named columns are dropped, and a short row leaves its remaining values
        // empty, which Fetch reports as NULL.
        for (size_t c = 0; c < cells.size() && c < names.size(); ++c) {
            values[c] = cells[c].text;
            sizes[c] = std::max<SQLULEN>(sizes[c], cells[c].text.size());
        }
        rows.push_back(std::move(values));
    }
    next = 0;
    cursorOpen = true;
    return SQL_SUCCESS;
}

SQLRETURN Stmt::Fetch()
{
    if (!cursorOpen)
        return Error("24000", "No result set is open on the statement");
    if (rowsFetched)
        *rowsFetched = 0;
    if (next >= rows.size()) {
        if (rowStatus)
            *rowStatus = SQL_ROW_NOROW;
        return SQL_NO_DATA;
    }
    const std::vector<std::string>& row = rows[next++];
    bool cut = false;
    // Bound columns count from 1; those outside the row or without a target are passed over.
    for (auto& [column, b] : bindings) {
        if (column < 1 || column > row.size() || !b.target)
            continue;
        const std::string& value = row[column - 1];
        if (value.empty()) {
            if (!b.indicator)
                return Error("22002", "Column " + std::to_string(column) + " is NULL and has no indicator");
            *b.indicator = SQL_NULL_DATA;
            // An empty text too, so that whoever copies the buffer as text reads no older bytes.
            if (b.bufferLength > 0)
                *static_cast<SQLCHAR*>(b.target) = 0;
            continue;
        }
        // The indicator gets the full length even if the text is cut: 10 bytes into a buffer of 5
        // give 4 bytes, a zero and the indicator 10.
        if (b.indicator)
            *b.indicator = static_cast<SQLLEN>(value.size());
        if (!CopyOut(value, static_cast<SQLCHAR*>(b.target), b.bufferLength, nullptr))
            cut = true;
    }
    if (rowsFetched)
        *rowsFetched = 1;
    if (cut) {
        Warn("01004", "String data, right truncated");
        if (rowStatus)
            *rowStatus = SQL_ROW_SUCCESS_WITH_INFO;
        return SQL_SUCCESS_WITH_INFO;
    }
    if (rowStatus)
        *rowStatus = SQL_ROW_SUCCESS;
    return SQL_SUCCESS;
}

} // namespace exceldriver
