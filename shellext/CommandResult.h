// What a context-menu command tells the user when it is done: the completion text of the
// command, or, when some files failed, a text naming each of them and why.
#pragma once

#include <vector>

#include "exchange/ExchangeReport.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

// A file the command could not handle, the failure that stopped it (reason, when not empty, says
// why in words of its own; else the result's words do, DescribeCommandFailure) and, for a refused
// save, what would have been lost ("Exif.Olympus2.CameraSettings would be lost"); empty for none.
struct CommandFailure
{
    CStringA path;
    HRESULT result;
    CStringA detail;
    CStringA reason;
};

// The rows of an import's source that were not applied to one image.
struct SkippedRows
{
    CStringA path;
    std::vector<KIVLib::ExchangeSkippedRow> rows;
};

// Why a file failed, in words, for a result of opening, reading, exporting, importing or
// replacing it; "error 0x%08X" for a result without words of its own.
CStringA DescribeCommandFailure(HRESULT result);

// The text that names the failed files of a command (offset 0 to 6): a line saying what failed,
// then one line per file, "path: why", or "path: why: detail". importStarted false (an import whose first file could not
// be read) adds that nothing was imported.
CStringA FormatCommandFailures(UINT offset, const std::vector<CommandFailure>& failures, bool importStarted);

// The same for the Properties page's edit command: its heading, then a line per file.
CStringA FormatEditFailures(const std::vector<CommandFailure>& failures);

// What follows an import's message for the rows it did not apply: per image, a blank line,
// "Not applied to <path>:" and a line "<tag path>: <why>" per row; at most 20 row lines in all,
// then "and N more". Empty when no image has such rows.
CStringA FormatSkippedRows(const std::vector<SkippedRows>& images);
