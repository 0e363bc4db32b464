// Reads a BIFF8 Workbook stream into a workbook: the worksheets, their text cells (shared strings
// across CONTINUE records, LABEL cells) and number cells (NUMBER, RK, MULRK, read as their text).
// Every length is checked against the record holding it. Content that cannot be kept on a
// rewrite marks the workbook read-only instead of failing the read.
#pragma once

#include <string>

#include "platform/exceldriver/LittleEndian.h"
#include "platform/exceldriver/Workbook.h"

namespace exceldriver {

// False with a short reason when the stream is not a readable BIFF8 workbook.
bool ParseWorkbookStream(const Bytes& stream, Workbook& out, std::string& error);

// The text of a number cell: up to 15 significant digits, as a general-format cell shows it.
std::string NumberText(double value);

} // namespace exceldriver
