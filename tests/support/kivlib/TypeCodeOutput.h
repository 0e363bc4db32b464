// Type codes in test output: messages, traces and failed comparisons show a code as its number
// and, when it has one, its name ("2 ascii", "15").
#pragma once

#include <ostream>

#include "kivlib/values/KivVarType.h"

namespace KIVLib {

inline std::ostream& operator<<(std::ostream& out, KivTypeCode code)
{
    out << static_cast<unsigned>(code);
    const char* name = CKivVarType(code).GetName();
    return *name != '\0' ? out << ' ' << name : out;
}

} // namespace KIVLib
