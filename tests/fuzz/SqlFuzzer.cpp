// The driver's SQL reader: any text is a statement of its subset, naming a table (and columns
// where the statement has them), or is refused with 42000. Whether the values of an INSERT match
// its columns is the statement's execution's to tell.
#include <string>

#include "FuzzSupport.h"
#include "platform/exceldriver/SqlParser.h"

using namespace exceldriver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SqlStatement statement;
    DriverError error;
    if (!ParseSql(std::string(reinterpret_cast<const char*>(data), size), statement, error)) {
        if (error.state != "42000")
            KivFuzz::Broken("refused with " + error.state);
        return 0;
    }
    if (statement.table.empty())
        KivFuzz::Broken("a statement without a table");
    if (statement.kind != SqlStatement::Kind::Select && statement.columns.empty())
        KivFuzz::Broken("a statement without columns");
    return 0;
}
