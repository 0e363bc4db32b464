// The texts of the Excel exchange: the workbook's connection string and the statements on its
// table. Kept apart from the connection, so that a program that only builds statements (the
// collection's WriteSqlInserts) does not bring in the driver manager.
#include <cstring>

#include "exchange/ExcelExchange.h"

namespace KIVLib {

const char kExcelCreateTable[] = "CREATE TABLE Tessarel (Tag TEXT, ValueOfTag TEXT)";
const char kExcelSelectRows[] = "SELECT * FROM [Tessarel$]";

namespace {

// The connection attributes before and after the workbook's path.
const char kConnectionHead[] = "ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=";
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
void AppendSqlTextLiteral(CStringA& out, const CStringA& text)
{
    const char* p = text.GetString();
    out.AppendChar('\'');
    for (const char* quote; (quote = std::strchr(p, '\'')) != nullptr; p = quote + 1) {
        out.Append(p, static_cast<int>(quote - p) + 1);
        out.AppendChar('\'');
    }
    out.Append(p, static_cast<int>(std::strlen(p)));
    out.AppendChar('\'');
}

} // namespace

CStringA SqlTextLiteral(const CStringA& text)
{
    CStringA literal;
    AppendSqlTextLiteral(literal, text);
    return literal;
}

CStringA ExcelInsertStatement(const CStringA& path, const CStringA& value)
{
    CStringA statement;
    ExcelInsertStatement(path, value, statement);
    return statement;
}

void ExcelInsertStatement(const CStringA& path, const CStringA& value, CStringA& statement)
{
    static constexpr char kHead[] = "INSERT INTO Tessarel (Tag, ValueOfTag) VALUES (";
    statement.Empty();
    statement.Append(kHead, static_cast<int>(sizeof kHead) - 1);
    AppendSqlTextLiteral(statement, path);
    statement.Append(", ", 2);
    AppendSqlTextLiteral(statement, value);
    statement.AppendChar(')');
}

} // namespace KIVLib
