#include "OdbcTestSupport.h"

#include <freexl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace exceldriver_test {

TempDir::TempDir()
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/exceldriver-XXXXXX";
    if (char* made = mkdtemp(pattern.data()))
        dir_ = made;
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!dir_.empty())
        std::filesystem::remove_all(dir_, ec);
}

CallResult Diagnose(SQLSMALLINT type, SQLHANDLE handle, SQLRETURN rc)
{
    CallResult r;
    r.rc = rc;
    SQLCHAR state[6] = {0};
    SQLCHAR message[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (rc != SQL_SUCCESS && rc != SQL_NO_DATA &&
        SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length))) {
        r.state = reinterpret_cast<char*>(state);
        r.message = reinterpret_cast<char*>(message);
    }
    return r;
}

Connection::Connection()
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
}

Connection::~Connection()
{
    Close();
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

CallResult Connection::Open(const std::string& connectionString)
{
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, (SQLCHAR*)connectionString.c_str(), SQL_NTS, out, sizeof out,
                                    &outLength, SQL_DRIVER_NOPROMPT);
    open_ = SQL_SUCCEEDED(rc);
    return Diagnose(SQL_HANDLE_DBC, dbc_, rc);
}

CallResult Connection::OpenAsSystem(const std::string& path)
{
    return Open("ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=" + QuoteDbq(path) +
                ";IMEX=1");
}

CallResult Connection::OpenPath(const std::string& path, bool readOnly)
{
    return Open("Driver={Microsoft Excel Driver (*.xls)};DBQ=" + QuoteDbq(path) +
                ";ReadOnly=" + (readOnly ? "1" : "0"));
}

CallResult Connection::Commit()
{
    return Diagnose(SQL_HANDLE_DBC, dbc_, SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT));
}

CallResult Connection::Disconnect()
{
    SQLRETURN rc = SQLDisconnect(dbc_);
    open_ = open_ && !SQL_SUCCEEDED(rc);
    return Diagnose(SQL_HANDLE_DBC, dbc_, rc);
}

void Connection::Close()
{
    if (open_)
        SQLDisconnect(dbc_);
    open_ = false;
}

CallResult Connection::Exec(const std::string& sql)
{
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt);
    if (!SQL_SUCCEEDED(rc))
        return Diagnose(SQL_HANDLE_DBC, dbc_, rc);
    CallResult r =
        Diagnose(SQL_HANDLE_STMT, stmt, SQLExecDirect(stmt, (SQLCHAR*)sql.data(), static_cast<SQLINTEGER>(sql.size())));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return r;
}

CallResult Connection::Select(const std::string& sql, Rows& rows, std::vector<std::string>* names,
                              const std::string& nullText)
{
    rows.clear();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt);
    if (!SQL_SUCCEEDED(rc))
        return Diagnose(SQL_HANDLE_DBC, dbc_, rc);
    CallResult r = Diagnose(SQL_HANDLE_STMT, stmt, SQLExecDirect(stmt, (SQLCHAR*)sql.c_str(), SQL_NTS));
    if (!r.ok()) {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return r;
    }
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    std::vector<std::vector<char>> buffers(count);
    std::vector<SQLLEN> indicators(count);
    if (names)
        names->clear();
    for (SQLSMALLINT c = 0; c < count; ++c) {
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(stmt, c + 1, name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
        if (names)
            names->push_back(reinterpret_cast<char*>(name));
        buffers[c].resize(size + 1);
        SQLBindCol(stmt, c + 1, SQL_C_CHAR, buffers[c].data(), static_cast<SQLLEN>(buffers[c].size()), &indicators[c]);
    }
    for (;;) {
        rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc)) {
            r = Diagnose(SQL_HANDLE_STMT, stmt, rc);
            break;
        }
        std::vector<std::string> row;
        for (SQLSMALLINT c = 0; c < count; ++c)
            row.push_back(indicators[c] == SQL_NULL_DATA ? nullText : std::string(buffers[c].data()));
        rows.push_back(std::move(row));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return r;
}

std::string QuoteDbq(const std::string& path)
{
    if (path.find_first_of(";{}") == std::string::npos)
        return path;
    std::string out = "{";
    for (char c : path) {
        out += c;
        if (c == '}')
            out += '}';
    }
    return out + "}";
}

std::string SqlLiteral(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// Through the C library's converter, byte by byte; the five bytes that 1252 leaves undefined
// stand for the C1 controls of the same value.
std::string Cp1252ToUtf8(const std::string& text)
{
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    std::string out;
    for (char c : text) {
        char in[1] = {c};
        char buf[8];
        char* inp = in;
        char* outp = buf;
        size_t inLeft = 1, outLeft = sizeof buf;
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
            unsigned char b = static_cast<unsigned char>(c);
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
            continue;
        }
        out.append(buf, outp - buf);
    }
    iconv_close(cd);
    return out;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::string FromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

void Put(Rows& rows, size_t r, size_t c, const std::string& text)
{
    if (rows.size() <= r)
        rows.resize(r + 1);
    if (rows[r].size() <= c)
        rows[r].resize(c + 1);
    rows[r][c] = text;
}

} // namespace

bool ReadWithFreexl(const std::string& path, const std::string& sheet, Rows& rows, std::string& why)
{
    rows.clear();
    const void* handle = nullptr;
    int rc = freexl_open(path.c_str(), &handle);
    if (rc != FREEXL_OK) {
        why = "freexl_open failed with " + std::to_string(rc);
        if (handle)
            freexl_close(handle);
        return false;
    }
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    bool found = false;
    for (unsigned short i = 0; i < sheets && !found; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name && sheet == name) {
            found = freexl_select_active_worksheet(handle, i) == FREEXL_OK;
        }
    }
    if (!found) {
        why = "freexl finds no sheet '" + sheet + "'";
        freexl_close(handle);
        return false;
    }
    unsigned int nrows = 0;
    unsigned short ncols = 0;
    freexl_worksheet_dimensions(handle, &nrows, &ncols);
    for (unsigned int r = 0; r < nrows; ++r) {
        for (unsigned short c = 0; c < ncols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
                why = "freexl cannot read cell " + std::to_string(r) + "," + std::to_string(c);
                freexl_close(handle);
                return false;
            }
            char buf[64];
            switch (v.type) {
            case FREEXL_CELL_NULL:
                break;
            case FREEXL_CELL_INT:
                std::snprintf(buf, sizeof buf, "%d", v.value.int_value);
                Put(rows, r, c, buf);
                break;
            case FREEXL_CELL_DOUBLE:
                std::snprintf(buf, sizeof buf, "%.15g", v.value.double_value);
                Put(rows, r, c, buf);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                Put(rows, r, c, v.value.text_value);
                break;
            default:
                Put(rows, r, c, "<type " + std::to_string(v.type) + ">");
                break;
            }
        }
    }
    freexl_close(handle);
    return true;
}

bool RunPython(const std::string& script, const std::vector<std::string>& args, std::string& out)
{
    const char* dir = std::getenv("KIV_EXCEL_SCRIPTS");
    std::string command = "/usr/bin/python3 '" + std::string(dir ? dir : ".") + "/" + script + "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    out.clear();
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return false;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

bool WriteWithXlwt(const std::string& path, const std::vector<XlwtCell>& cells)
{
    const char* dir = std::getenv("KIV_EXCEL_SCRIPTS");
    std::string command = "/usr/bin/python3 '" + std::string(dir ? dir : ".") + "/xlwt_make.py' '" + path + "'";
    FILE* p = popen(command.c_str(), "w");
    if (!p)
        return false;
    for (const XlwtCell& c : cells) {
        std::string line = ToHex(c.sheet) + " " + std::to_string(c.row) + " " + std::to_string(c.col) +
                           (c.number ? " n " : " s ") + ToHex(c.value) + "\n";
        fwrite(line.data(), 1, line.size(), p);
    }
    int status = pclose(p);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ReadWithXlrd(const std::string& path, const std::string& sheet, Rows& rows, std::string& why)
{
    rows.clear();
    std::string out;
    if (!RunPython("xlrd_dump.py", {path, sheet}, out)) {
        why = "xlrd failed on " + path;
        return false;
    }
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        size_t r = 0, c = 0;
        std::string hex;
        if (!(fields >> r >> c))
            continue;
        fields >> hex;
        Put(rows, r, c, FromHex(hex));
    }
    return true;
}

} // namespace exceldriver_test
