// Workbooks made by hand for the file-format tests: record builders, a stream with the record
// kinds of other writers, a compound document that keeps its stream in the mini stream, and a
// sample workbook of two sheets as the driver writes it.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/exceldriver/LittleEndian.h"
#include "platform/exceldriver/Workbook.h"

namespace exceldriver_test {

using exceldriver::Bytes;

// Appends a BIFF record.
void Rec(Bytes& out, uint16_t id, const Bytes& body);
// Bytes of 16-bit little-endian words.
Bytes Body(std::initializer_list<uint32_t> words16);
Bytes Concat(Bytes a, const Bytes& b);
Bytes Text8(const char* s);

// A stream as other programs write it: a shared string continued in a CONTINUE record that
// switches it to UTF-16, a rich string with extended data spread over records, LABEL, NUMBER,
// RK, MULRK, BLANK and MULBLANK cells, all in one sheet "Data".
Bytes ForeignStream();

// A compound document whose Workbook stream lives in the mini stream, as small files may have it.
Bytes MiniStreamFile(const Bytes& stream);

// Reads a whole workbook file as the driver does; false with why set when it is refused.
bool ReadFile(const Bytes& file, exceldriver::Workbook& book, std::string& why);

// Sheets "First" and "Second": a header row, then rows of a tag and a text of textLength letters.
exceldriver::Workbook SampleWorkbook(size_t rows, size_t textLength);

} // namespace exceldriver_test
