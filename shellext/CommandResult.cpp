/*
 * Builds the message texts that report how a command ended, from lists of paths and result codes.
 * Both failure reports run through one shared formatter, which splits the list by result into
 * files that failed and files replaced but not known to be on disk, and gets each file's words
 * from a table lookup unless the entry brings its own. The rows an import skipped are formatted
 * separately, under a cap on the lines shown. Nothing is kept between calls: each function only
 * reads its arguments and returns a new string.
 */
#include "shellext/CommandResult.h"

#include <algorithm>

#include "kivlib/io/KivResults.h"
#include "platform/shell/TempFiles.h"
#include "platform/win32/WinError.h"
#include "shellext/ContextMenuCommand.h"
#include "shellext/ShellExtResults.h"

using namespace KIVLib;

namespace {

struct FailureText
{
    HRESULT result;
    const char* text;
};

// Searched from the top, and the first match wins, so a second entry for the same result would
// never be used. Different results may share one wording.
constexpr FailureText kFailureTexts[] = {
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "the file does not exist"},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "the folder does not exist"},
    {HRESULT_FROM_WIN32(ERROR_DIRECTORY), "the folder does not exist"},
    {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "access denied"},
    {HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT), "the disk is write-protected"},
    {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), "the file is in use"},
    {HRESULT_FROM_WIN32(ERROR_FILE_INVALID), "the file is empty or not a regular file"},
    {HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), "the file is too large"},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "the disk is full"},
    {HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW), "the folder's path is too long for a temporary file beside the image"},
    {HRESULT_FROM_WIN32(ERROR_NOT_SAME_DEVICE), "the Trash is on another file system"},
    {E_OUTOFMEMORY, "out of memory"},
    {KIV_E_IMAGE_NOT_OPEN, "not an image file that can be read"},
    {KIV_E_NO_IMAGE, "not an image file that can be read"},
    {KIV_E_MEMORY_FILE, "the file cannot be read"},
    {KIV_E_READ_FAILED, "its metadata cannot be read"},
    {KIV_E_WRITE_NOT_SUPPORTED, "files of this format cannot be written"},
    {KIV_E_WRITE_FAILED, "its metadata cannot be written"},
    {SHX_E_FILE_CHANGED, "another program changed the file meanwhile"},
    {KIV_E_SOURCE_UNREADABLE, "the source file cannot be read"},
    {KIV_E_NOT_XML_DOCUMENT, "not an XML document of this format"},
    {KIV_E_NOT_TEXT_DOCUMENT, "not a text file of this format"},
    {KIV_E_WORKBOOK_NOT_OPEN, "the workbook cannot be opened"},
    {KIV_E_NOT_EXCEL_SHEET, "not a workbook of this format"},
    {KIV_E_WORKBOOK_NOT_WRITTEN, "the Excel driver does not write the workbook"},
    {SHX_E_NO_ROW_APPLIES, "no row applies to this image"},
    {SHX_E_SYMBOLIC_LINK, "a symbolic link, which is not replaced"},
    {SHX_E_READ_ONLY, "read-only"},
    {HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION), "another program is changing the file"},
    {HRESULT_FROM_WIN32(ERROR_IO_DEVICE), "an input/output error"},
    {SHX_E_NOT_FLUSHED, "its folder could not be flushed to disk"},
};

// The heading of the files that were replaced, but whose replacement may not survive a crash.
const char kNotFlushedHeading[] = "These files were replaced, but the replacement is not known to be on disk (after "
                                  "a system crash a file may be the old one):";

// Offsets 0 to 2 get the export heading and 3 to 5 the import one; every other value falls through
// to the clearing heading, not just 6.
const char* FailureHeading(UINT offset)
{
    if (IsExportCommand(offset))
        return "The export failed for these files:";
    if (IsImportCommand(offset))
        return "The import failed for these files:";
    return "Exif/Iptc/Xmp data could not be cleared from these files:";
}

bool IsUnflushed(const CommandFailure& failure)
{
    return failure.result == SHX_E_NOT_FLUSHED;
}

// One line per file, each after a line break: "path: why", or "path: why: detail"; only the
// replaced files not known to be on disk, or only the others.
void AppendFailureLines(CStringA& text, const std::vector<CommandFailure>& failures, bool unflushed)
{
    for (const CommandFailure& failure : failures) {
        // Each call writes one of the two groups and passes over the other, so the files of a
        // group keep their order in the list.
        if (IsUnflushed(failure) != unflushed)
            continue;
        text += "\n";
        text += failure.path;
        text += ": ";
        // The entry's own reason takes precedence; the result's words are looked up only when it
        // is empty.
        text += failure.reason.IsEmpty() ? DescribeCommandFailure(failure.result) : failure.reason;
        if (!failure.detail.IsEmpty()) {
            text += ": ";
            text += failure.detail;
        }
    }
}

// The heading and lines of the files that failed, then those replaced but not known to be on
// disk under a heading of their own; each part only when it names a file.
CStringA FormatFailures(const char* heading, const std::vector<CommandFailure>& failures, bool nothingImported)
{
    CStringA text;
    // all_of is true for an empty list and any_of below is false, so no failures give an empty
    // text without a heading.
    if (!std::all_of(failures.begin(), failures.end(), IsUnflushed)) {
        text = heading;
        text += "\n";
        AppendFailureLines(text, failures, false);
        // Belongs to the first part only: when every entry is an unflushed replacement, this line
        // is not written.
        if (nothingImported)
            text += "\n\nNothing was imported into any file.";
    }
    if (std::any_of(failures.begin(), failures.end(), IsUnflushed)) {
        // The blank line is needed only between the two parts; the second may also stand alone.
        if (!text.IsEmpty())
            text += "\n\n";
        text += kNotFlushedHeading;
        text += "\n";
        AppendFailureLines(text, failures, true);
    }
    return text;
}

} // namespace

CStringA DescribeCommandFailure(HRESULT result)
{
    for (const FailureText& entry : kFailureTexts) {
        if (entry.result == result)
            return entry.text;
    }
    CStringA text;
    // The cast matches the unsigned argument that %X expects, as HRESULT is signed. E_FAIL, which
    // the table lacks, gives "error 0x80004005".
    text.Format("error 0x%08X", static_cast<unsigned>(result));
    return text;
}

CStringA FormatCommandFailures(UINT offset, const std::vector<CommandFailure>& failures, bool importStarted)
{
    // importStarted counts only for the import offsets; for an export or a clearing it has no
    // effect.
    return FormatFailures(FailureHeading(offset), failures, IsImportCommand(offset) && !importStarted);
}

CStringA FormatEditFailures(const std::vector<CommandFailure>& failures)
{
    return FormatFailures("The changes could not be written, or not all of them, to these files:", failures, false);
}

CStringA FormatSkippedRows(const std::vector<SkippedRows>& images)
{
    // The cap covers all images together, not each one. With images of 15, 10 and 3 rows, 15 and
    // then 5 are shown, and the text ends with "and 8 more" (5 of the second image, 3 of the
    // third).
    constexpr size_t kShownRows = 20;
    CStringA text;
    size_t shown = 0;
    size_t left = 0;
    for (const SkippedRows& image : images) {
        // Without this an image with no skipped rows would get a heading with nothing under it.
        if (image.rows.empty())
            continue;
        // Once the cap is reached, a further image gets no heading either; its rows are only
        // counted.
        if (shown == kShownRows) {
            left += image.rows.size();
            continue;
        }
        text += "\n\nNot applied to ";
        text += image.path;
        text += ":";
        for (const KIVLib::ExchangeSkippedRow& row : image.rows) {
            // The cap can also be reached in the middle of an image, whose remaining rows are then
            // counted one by one.
            if (shown == kShownRows) {
                ++left;
                continue;
            }
            text += "\n";
            text += row.path;
            text += ": ";
            text += row.why;
            ++shown;
        }
    }
    if (left > 0) {
        CStringA more;
        more.Format("\nand %zu more", left);
        text += more;
    }
    return text;
}
