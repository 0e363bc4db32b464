#include "exchange/ExcelExchange.h"

#include <cstring>
#include <string>

#include "exchange/db/DbCursorType.h"
#include "exchange/db/DbOpenFlags.h"
#include "exchange/db/OdbcError.h"

namespace KIVLib {

const char kExcelCreateTable[] = "CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)";
const char kExcelSelectRows[] = "SELECT * FROM [Tessarel$]";

namespace {

// The connection attributes before and after the workbook's path.
const char kConnectionHead[] =
    "ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=";
const char kConnectionTail[] = ";IMEX=1";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A connection-string value that the driver would not take whole as written: one holding a
// separator or a brace, or one that it would trim.
bool NeedsBraces(const char* value, size_t length)
{
    if (length == 0)
        return false;
    if (IsBlank(value[0]) || IsBlank(value[length - 1]))
        return true;
    return std::strpbrk(value, ";{}") != nullptr;
}

} // namespace

CStringA ExcelConnectionString(const char* path)
{
    if (path == nullptr)
        path = "";
    const size_t length = std::strlen(path);
    CStringA text(kConnectionHead);
    if (NeedsBraces(path, length)) {
        text += '{';
        for (const char* p = path; *p != '\0'; ++p) {
            text += *p;
            if (*p == '}')
                text += '}';
        }
        text += '}';
    } else {
        text += path;
    }
    text += kConnectionTail;
    return text;
}

namespace {

// Appends text up to its first zero byte as an SQL literal, the runs between apostrophes whole.
void AppendSqlTextLiteral(std::string& out, const CStringA& text)
{
    const char* p = text.GetString();
    out += '\'';
    for (const char* quote; (quote = std::strchr(p, '\'')) != nullptr; p = quote + 1) {
        out.append(p, static_cast<size_t>(quote - p) + 1);
        out += '\'';
    }
    out.append(p);
    out += '\'';
}

CStringA ToCString(const std::string& text)
{
    return CStringA(text.data(), static_cast<int>(text.size()));
}

} // namespace

CStringA SqlTextLiteral(const CStringA& text)
{
    std::string literal;
    AppendSqlTextLiteral(literal, text);
    return ToCString(literal);
}

CStringA ExcelInsertStatement(const CStringA& path, const CStringA& value)
{
    static constexpr char kHead[] = "INSERT INTO Tessarel (Tag, ValueOfTag) VALUES (";
    std::string statement;
    statement.reserve(sizeof kHead + static_cast<size_t>(path.GetLength()) + static_cast<size_t>(value.GetLength()) + 8);
    statement += kHead;
    AppendSqlTextLiteral(statement, path);
    statement += ", ";
    AppendSqlTextLiteral(statement, value);
    statement += ')';
    return ToCString(statement);
}

CExcelWorkbook::CExcelWorkbook()
{
    // A failed initialisation shows at Open, which then finds no environment.
    m_system.Initialize();
    m_database.reset(static_cast<COdbcDatabase*>(m_system.CreateDatabase()));
}

CExcelWorkbook::~CExcelWorkbook()
{
    Close();
}

bool CExcelWorkbook::Open(const char* path)
{
    if (!m_database)
        return false;
    const CStringA connection = ExcelConnectionString(path);
    // Every use here reads forward only, as the driver does: no cursor library is loaded on top.
    return m_database->Open(nullptr, connection, "", "", DbOpenDriverCursors);
}

bool CExcelWorkbook::Execute(const char* sql)
{
    return m_database && m_database->Execute(sql, DbCursorForwardOnly, 0, nullptr);
}

std::unique_ptr<IDbRecordset> CExcelWorkbook::CreateRecordset()
{
    if (!m_database)
        return nullptr;
    return std::unique_ptr<IDbRecordset>(m_system.CreateRecordset(m_database.get()));
}

void CExcelWorkbook::GetLastError(CStringA& state, CStringA& description) const
{
    state.Empty();
    description.Empty();
    IDbErrors* errors = m_database ? m_database->GetErrors() : nullptr;
    if (errors == nullptr || errors->GetCount() < 1)
        return;
    // The connection is made by COdbcSystem: its records are ODBC records, which hold the state.
    const auto* error = static_cast<const COdbcError*>(errors->GetError(0));
    char text[COdbcError::kMaxMessage + 1];
    error->GetState(text, sizeof text);
    state = text;
    error->GetDescription(text, sizeof text);
    description = text;
}

bool CExcelWorkbook::Close(CStringA* why)
{
    const bool clean = !m_database || m_database->Disconnect();
    if (!clean && why != nullptr) {
        IDbErrors* errors = m_database->GetErrors();
        IDbError* first = errors != nullptr ? errors->GetError(0) : nullptr;
        char text[513] = "";
        if (first != nullptr)
            first->GetDescription(text, sizeof text);
        *why = text;
    }
    m_system.Terminate();
    return clean;
}

} // namespace KIVLib
