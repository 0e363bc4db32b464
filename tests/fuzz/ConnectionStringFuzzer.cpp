// Connection strings: the driver's reader takes any text without harm, every value it reads comes
// back the same from its quoted form, and the workbook path that the system's Excel connection
// string names is the one the driver reads from it (the input taken as a path).
#include <string>

#include "FuzzSupport.h"
#include "exchange/ExcelExchange.h"
#include "platform/exceldriver/ConnectionString.h"

using exceldriver::ConnectionString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ConnectionString attributes;
    if (attributes.Parse(text)) {
        for (const char* key : {"DBQ", "Driver", "ReadOnly", "IMEX"}) {
            std::string value;
            if (!attributes.Get(key, value))
                continue;
            ConnectionString quoted;
            std::string back;
            if (!quoted.Parse(std::string(key) + "=" + ConnectionString::Quote(value)) || !quoted.Get(key, back) ||
                back != value)
                KivFuzz::Broken(std::string(key) + " does not come back from its quoted form");
        }
    }

    // A path is a zero-terminated text: the system's string holds the path up to its zero byte.
    const std::string path = text.substr(0, text.find('\0'));
    if (path.empty())
        return 0;
    ConnectionString system;
    std::string dbq;
    if (!system.Parse(KIVLib::ExcelConnectionString(path.c_str()).GetString()) || !system.Get("DBQ", dbq))
        KivFuzz::Broken("the system's connection string does not read");
    if (dbq != path)
        KivFuzz::Broken("the system's connection string names \"" + dbq + "\" for \"" + path + "\"");
    return 0;
}
