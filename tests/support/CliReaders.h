// Readers of image metadata that share no code with ours: the exiv2 and exiftool programs, run as
// child processes (see ApiReader.h for Exiv2's API in this process).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/RunCommand.h"

namespace KivTest {

// One line of `exiv2 -PEkycv`: key, type name, count and value as exiv2 prints them.
struct ExifRecord
{
    std::string key;      // "Exif.Photo.FNumber"; a few maker-note tag names hold a blank
    std::string typeName; // "Rational", or "0x" and four hex digits for a type Exiv2 has no name for
    uint32_t count = 0;
    std::string value; // the plain value text; empty for a datum of count 0
};

struct Exiv2Report
{
    CommandResult run;
    std::vector<ExifRecord> records;   // ReadExif only
    std::vector<std::string> errors;   // standard error lines that are not warnings
    std::vector<std::string> warnings; // standard error lines starting with "Warning: "
    // exiv2 ran to its end (with any exit code).
    bool Ran() const { return run.started && !run.timedOut && run.exited; }
};

namespace Exiv2Cli {
// `exiv2 -u -PEkycv path`: every Exif datum in Exiv2's order, the tags that Exiv2 has no name for
// ("Exif.Nikon3.0x000a") included: without -u exiv2 leaves them out.
Exiv2Report ReadExif(const std::string& path);
// `exiv2 -pa path`: only the diagnostics (records stay empty). exiv2 exits with 1 when it cannot
// read the file.
Exiv2Report PrintAll(const std::string& path);

// The parsers behind them. A line that does not start a record continues the value of the
// record before it (a value text with line breaks), so a value line that looks like a record
// cannot be told apart.
std::vector<ExifRecord> ParseExifRecords(const std::string& text);
void ParseDiagnostics(const std::string& text, std::vector<std::string>& errors, std::vector<std::string>& warnings);
} // namespace Exiv2Cli

struct ExiftoolReport
{
    CommandResult run;
    std::string summary;               // the Validate line: "OK", "2 Warnings (all minor)", "1 Error"
    std::vector<std::string> warnings; // as printed, "[minor] " prefixes kept
    std::vector<std::string> errors;
    // exiftool ran to its end; it exits with 1 when it reports an error.
    bool Ran() const { return run.started && !run.timedOut && run.exited; }
};

// `exiftool -validate -warning -error -a path`. (Without -error exiftool leaves out its Error
// lines, such as "File format error", and only counts them in the Validate line.)
ExiftoolReport ExiftoolValidate(const std::string& path);
ExiftoolReport ParseExiftoolValidate(const std::string& text);

} // namespace KivTest
