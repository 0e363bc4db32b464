// Writes a compound document (the OLE2 container of Excel 97-2003 files) holding one stream,
// "Workbook". Sectors are 512 bytes; the stream is padded to 4096 bytes so that it never lives in
// a mini stream; DIFAT sectors are added once the FAT outgrows the header's 109 entries.
#pragma once

#include "platform/exceldriver/LittleEndian.h"

namespace exceldriver {

// The whole file for the given Workbook stream.
Bytes BuildCompoundFile(const Bytes& workbookStream);

} // namespace exceldriver
