// The driver's picture of a workbook: its worksheets, each a table whose first row holds the
// column names. Texts are UTF-8 (AnsiText.h). Loading reads an Excel 97-2003 file; saving writes
// the whole file anew through a temporary file that replaces the old one only when complete.
#pragma once

#include <string>
#include <vector>

#include "platform/exceldriver/DriverError.h"

namespace exceldriver {

constexpr size_t kMaxRows = 65536;      // rows of a BIFF8 worksheet, header row included
constexpr size_t kMaxColumns = 256;     // columns of a BIFF8 worksheet
constexpr size_t kMaxCellChars = 32767; // characters (UTF-16 units) of one cell text
constexpr size_t kMaxSheetNameChars = 31;
constexpr size_t kMaxFileBytes = size_t(512) << 20; // larger files are refused unread

struct Cell
{
    std::string text; // for a numeric cell, the number's text
    bool numeric = false;
    double number = 0;

    bool Empty() const { return !numeric && text.empty(); }
};

struct Sheet
{
    std::string name;
    std::vector<std::vector<Cell>> rows; // rows[0]: the column names; trailing empty cells may be absent

    // Columns up to the rightmost cell of any row.
    size_t ColumnCount() const;
    // The first row's texts; a blank name becomes "F" and the column's number, counted from 1.
    std::vector<std::string> ColumnNames() const;
};

struct Workbook
{
    std::vector<Sheet> sheets;
    // False for a workbook holding content that the driver would lose on a rewrite (formulas,
    // macros, drawings, texts with a lone surrogate half, ...): such a workbook is only read.
    bool writable = true;
    std::string whyReadOnly;

    // The sheet of that name, compared without regard to case; null when none.
    Sheet* FindSheet(const std::string& name);

    void MarkReadOnly(const std::string& why)
    {
        if (writable)
            whyReadOnly = why;
        writable = false;
    }
};

// Checks of names and texts before they go into a workbook; false with the error to report.
bool CheckSheetName(const std::string& name, DriverError& error);
bool CheckCellText(const std::string& text, DriverError& error);

// Reads the workbook at path. A missing file gives an empty workbook with exists = false.
bool LoadWorkbook(const std::string& path, Workbook& out, bool& exists, DriverError& error);

// Writes the whole workbook to path: into a temporary file beside it, then renamed over it, so
// a failure leaves the old file as it was. The temporary file has no name until it is whole
// (where the file system has unnamed files), so a kill while it is written leaves nothing.
bool SaveWorkbook(const std::string& path, const Workbook& workbook, DriverError& error);

} // namespace exceldriver
