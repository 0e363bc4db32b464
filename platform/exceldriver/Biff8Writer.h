// Writes a workbook as a BIFF8 Workbook stream: the globals (fonts, formats, sheet list, shared
// strings) and one worksheet per sheet with its texts as shared-string cells and its numbers as
// number cells. The caller has checked the limits (rows, columns, text lengths, sheet names).
#pragma once

#include "platform/exceldriver/LittleEndian.h"
#include "platform/exceldriver/Workbook.h"

namespace exceldriver {

Bytes BuildWorkbookStream(const Workbook& workbook);

} // namespace exceldriver
