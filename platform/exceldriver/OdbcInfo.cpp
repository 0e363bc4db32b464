/*
 * Answers what an application or the driver manager asks about the driver's abilities, from two
 * constant tables. GetInfo looks an information type up in the first table and writes a text, a
 * 16-bit or a 32-bit number according to the entry's kind; whether the data source is read-only is
 * answered from the connection instead. GetFunctions turns the list of exported entry points into
 * whichever of three forms the caller asks for. Neither changes the connection beyond adding
 * diagnostic records to it.
 */
#include "platform/exceldriver/OdbcInfo.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace exceldriver {
namespace {

// Decides how GetInfo writes the answer, and so how many bytes the caller's buffer must take: a
// zero-terminated text, 2 bytes or 4 bytes.
enum class InfoKind { Text, Small, Integer };

// One row of the table. Text entries leave number at 0 and the numeric ones leave text null, so
// kind must be looked at before either is used. A number of kind Small is narrowed to 16 bits when
// it is written and has to fit.
struct InfoEntry
{
    SQLUSMALLINT type;
    InfoKind kind;
    const char* text; // Text entries
    SQLUINTEGER number;
};

// Texts, 16-bit and 32-bit answers, as ODBC types each information item.
// clang-format off
constexpr InfoEntry kInfo[] = {
    // type                               kind               text                   number
    {SQL_DRIVER_NAME,                     InfoKind::Text,    "libtessarelexcel.so", 0},
    {SQL_DRIVER_VER,                      InfoKind::Text,    "01.00.0000",          0},
    {SQL_DRIVER_ODBC_VER,                 InfoKind::Text,    "03.00",               0},
    {SQL_DBMS_NAME,                       InfoKind::Text,    "EXCEL",               0},
    {SQL_DBMS_VER,                        InfoKind::Text,    "08.00.0000",          0},
    {SQL_DATA_SOURCE_NAME,                InfoKind::Text,    "",                    0},
    {SQL_SERVER_NAME,                     InfoKind::Text,    "",                    0},
    {SQL_IDENTIFIER_QUOTE_CHAR,           InfoKind::Text,    " ",                   0},
    {SQL_NEED_LONG_DATA_LEN,              InfoKind::Text,    "N",                   0},
    {SQL_TXN_CAPABLE,                     InfoKind::Small,   nullptr,               SQL_TC_NONE},
    {SQL_CURSOR_COMMIT_BEHAVIOR,          InfoKind::Small,   nullptr,               SQL_CB_PRESERVE},
    {SQL_CURSOR_ROLLBACK_BEHAVIOR,        InfoKind::Small,   nullptr,               SQL_CB_PRESERVE},
    {SQL_MAX_DRIVER_CONNECTIONS,          InfoKind::Small,   nullptr,               0},
    {SQL_MAX_CONCURRENT_ACTIVITIES,       InfoKind::Small,   nullptr,               0},
    {SQL_ACTIVE_ENVIRONMENTS,             InfoKind::Small,   nullptr,               0},
    {SQL_MAX_COLUMNS_IN_TABLE,            InfoKind::Small,   nullptr,               256},
    {SQL_MAX_TABLE_NAME_LEN,              InfoKind::Small,   nullptr,               31},
    {SQL_DEFAULT_TXN_ISOLATION,           InfoKind::Integer, nullptr,               0},
    {SQL_TXN_ISOLATION_OPTION,            InfoKind::Integer, nullptr,               0},
    {SQL_GETDATA_EXTENSIONS,              InfoKind::Integer, nullptr,               0},
    {SQL_SCROLL_OPTIONS,                  InfoKind::Integer, nullptr,               SQL_SO_FORWARD_ONLY},
    {SQL_FETCH_DIRECTION,                 InfoKind::Integer, nullptr,               SQL_FD_FETCH_NEXT},
    {SQL_SCROLL_CONCURRENCY,              InfoKind::Integer, nullptr,               SQL_SCCO_READ_ONLY},
    {SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1, InfoKind::Integer, nullptr,               SQL_CA1_NEXT},
    {SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2, InfoKind::Integer, nullptr,               SQL_CA2_READ_ONLY_CONCURRENCY},
    {SQL_STATIC_CURSOR_ATTRIBUTES1,       InfoKind::Integer, nullptr,               0},
    {SQL_STATIC_CURSOR_ATTRIBUTES2,       InfoKind::Integer, nullptr,               0},
    {SQL_KEYSET_CURSOR_ATTRIBUTES1,       InfoKind::Integer, nullptr,               0},
    {SQL_KEYSET_CURSOR_ATTRIBUTES2,       InfoKind::Integer, nullptr,               0},
    {SQL_DYNAMIC_CURSOR_ATTRIBUTES1,      InfoKind::Integer, nullptr,               0},
    {SQL_DYNAMIC_CURSOR_ATTRIBUTES2,      InfoKind::Integer, nullptr,               0},
    {SQL_ODBC_INTERFACE_CONFORMANCE,      InfoKind::Integer, nullptr,               SQL_OIC_CORE},
    {SQL_ASYNC_MODE,                      InfoKind::Integer, nullptr,               SQL_AM_NONE},
};
// clang-format on

// The entry points the driver exports.
constexpr SQLUSMALLINT kFunctions[] = {
    SQL_API_SQLALLOCHANDLE,   SQL_API_SQLFREEHANDLE,     SQL_API_SQLFREESTMT,       SQL_API_SQLSETENVATTR,
    SQL_API_SQLGETENVATTR,    SQL_API_SQLSETCONNECTATTR, SQL_API_SQLGETCONNECTATTR, SQL_API_SQLSETSTMTATTR,
    SQL_API_SQLGETSTMTATTR,   SQL_API_SQLDRIVERCONNECT,  SQL_API_SQLDISCONNECT,     SQL_API_SQLEXECDIRECT,
    SQL_API_SQLNUMRESULTCOLS, SQL_API_SQLDESCRIBECOL,    SQL_API_SQLBINDCOL,        SQL_API_SQLFETCH,
    SQL_API_SQLROWCOUNT,      SQL_API_SQLGETDIAGREC,     SQL_API_SQLGETDIAGFIELD,   SQL_API_SQLENDTRAN,
    SQL_API_SQLGETINFO,       SQL_API_SQLGETFUNCTIONS,   SQL_API_SQLMORERESULTS,    SQL_API_SQLCANCEL,
};

} // namespace

// size limits texts only. For the numeric kinds it is not consulted, and the caller must supply
// room for the whole number.
SQLRETURN GetInfo(Dbc& dbc, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT* length)
{
    // Kept out of the table because it differs by connection: it follows the readOnly that Connect
    // settled, which is true until then.
    if (type == SQL_DATA_SOURCE_READ_ONLY) {
        // CopyOut also returns false for a null value, where the caller wants only the length.
        // Testing value keeps that from being reported as a cut text.
        if (!CopyOut(dbc.readOnly ? "Y" : "N", static_cast<SQLCHAR*>(value), size, length) && value) {
            dbc.Warn("01004", "String data, right truncated");
            return SQL_SUCCESS_WITH_INFO;
        }
        return SQL_SUCCESS;
    }
    // The table is small and searched from the front; a type must appear in it once, as a second
    // entry would not be reached.
    auto it = std::find_if(std::begin(kInfo), std::end(kInfo), [&](const InfoEntry& e) { return e.type == type; });
    if (it == std::end(kInfo))
        return dbc.Error("HY096", "Information type " + std::to_string(type) + " is not supported");
    switch (it->kind) {
    case InfoKind::Text:
        if (!CopyOut(it->text, static_cast<SQLCHAR*>(value), size, length) && value) {
            dbc.Warn("01004", "String data, right truncated");
            return SQL_SUCCESS_WITH_INFO;
        }
        return SQL_SUCCESS;
    case InfoKind::Small: {
        // Copied as bytes through a variable of the exact width, so the caller's pointer needs no
        // particular alignment and no neighbouring bytes are overwritten. A null value or length
        // is skipped, which lets the caller ask for either alone.
        SQLUSMALLINT v = static_cast<SQLUSMALLINT>(it->number);
        if (value)
            std::memcpy(value, &v, sizeof v);
        if (length)
            *length = sizeof v;
        return SQL_SUCCESS;
    }
    case InfoKind::Integer: {
        SQLUINTEGER v = it->number;
        if (value)
            std::memcpy(value, &v, sizeof v);
        if (length)
            *length = sizeof v;
        return SQL_SUCCESS;
    }
    }
    return SQL_SUCCESS;
}

// A single function id gets 1 or 0 in *supported. The two special ids below fill a whole array
// instead, so the caller's buffer must match the id it passes.
SQLRETURN GetFunctions(Dbc& dbc, SQLUSMALLINT id, SQLUSMALLINT* supported)
{
    if (!supported)
        return dbc.Error("HY009", "Invalid use of null pointer");
    if (id == SQL_API_ODBC3_ALL_FUNCTIONS) {
        // One bit for each function id, 16 to an element. The array is zeroed first because the
        // bits are only ever added. Id 1001 (SQLAllocHandle) sets bit 9 of element 62, as 62 * 16
        // + 9 = 1001.
        std::fill(supported, supported + SQL_API_ODBC3_ALL_FUNCTIONS_SIZE, 0);
        for (SQLUSMALLINT f : kFunctions)
            supported[f >> 4] |= static_cast<SQLUSMALLINT>(1 << (f & 0xF));
        return SQL_SUCCESS;
    }
    if (id == SQL_API_ALL_FUNCTIONS) {
        // The older form has 100 elements, one for each id. Ids from 100 on have no place in it
        // and must be left out, or the write would run past the caller's array; SQLAllocHandle is
        // one of them.
        std::fill(supported, supported + 100, 0);
        for (SQLUSMALLINT f : kFunctions) {
            if (f < 100)
                supported[f] = SQL_TRUE;
        }
        return SQL_SUCCESS;
    }
    *supported = std::find(std::begin(kFunctions), std::end(kFunctions), id) != std::end(kFunctions);
    return SQL_SUCCESS;
}

} // namespace exceldriver
