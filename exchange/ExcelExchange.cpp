#include "exchange/ExcelExchange.h"

#include <string>

#include "exchange/db/DbCursorType.h"
#include "exchange/db/DbOpenFlags.h"
#include "exchange/db/OdbcError.h"

namespace KIVLib {

CExcelWorkbook::CExcelWorkbook()
{
    // A failed initialisation shows at Open, which then finds no environment.
    m_system.Initialize();
    m_database.reset(m_system.CreateDatabase());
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
