// A failure the driver reports: its SQLSTATE and the message text after the driver's prefix.
#pragma once

#include <string>

namespace exceldriver {

struct DriverError
{
    std::string state;   // five characters, e.g. "42S02"
    std::string message; // without the "[Tessarel][Excel]" prefix
};

} // namespace exceldriver
