#include "support/CliReaders.h"

#include <cctype>
#include <cstring>
#include <iterator>

namespace KivTest {
namespace {

constexpr int kExiv2Timeout = 60;
constexpr int kExiftoolTimeout = 120;

// The type names of exiv2 0.27's TypeInfo table.
const char* const kTypeNames[] = {"Byte",      "Ascii",  "Short",  "Long",      "Rational", "SByte",
                                  "Undefined", "SShort", "SLong",  "SRational", "Float",    "Double",
                                  "Ifd",       "String", "Date",   "Time",      "Comment",  "Directory",
                                  "XmpText",   "XmpAlt", "XmpBag", "XmpSeq",    "LangAlt",  "Invalid"};

bool IsTypeName(const std::string& token)
{
    for (const char* name : kTypeNames)
        if (token == name)
            return true;
    // exiv2 prints a type it has no name for as 0x and four hex digits.
    if (token.size() != 6 || token.compare(0, 2, "0x") != 0)
        return false;
    for (size_t i = 2; i < 6; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(token[i])))
            return false;
    return true;
}

// A path that starts with "-" would be taken for an option.
std::string PathArgument(const std::string& path)
{
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

size_t SkipBlanks(const std::string& line, size_t at)
{
    while (at < line.size() && line[at] == ' ')
        ++at;
    return at;
}

// The rest of a record line from the blank after the key: blanks, a type name, blanks, the count
// (right-aligned in three columns), then nothing or two blanks and the value.
bool ParseAfterKey(const std::string& line, size_t at, ExifRecord& record)
{
    at = SkipBlanks(line, at);
    const size_t typeEnd = line.find(' ', at);
    if (typeEnd == std::string::npos || !IsTypeName(line.substr(at, typeEnd - at)))
        return false;
    record.typeName = line.substr(at, typeEnd - at);
    at = SkipBlanks(line, typeEnd);
    uint64_t count = 0;
    const size_t digits = at;
    for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at) {
        count = count * 10 + uint64_t(line[at] - '0');
        if (count > UINT32_MAX)
            return false;
    }
    if (at == digits)
        return false;
    record.count = uint32_t(count);
    if (at == line.size()) {
        record.value.clear();
        return true;
    }
    if (line.compare(at, 2, "  ") != 0)
        return false;
    record.value = line.substr(at + 2);
    return true;
}

bool ParseRecord(const std::string& line, ExifRecord& record)
{
    if (line.compare(0, 5, "Exif.") != 0)
        return false;
    // The key is padded to 44 columns; a few maker-note tag names hold a blank, so try each blank
    // that ends a word until the rest of the line reads as type, count and value.
    for (size_t at = line.find(' ', 5); at != std::string::npos; at = line.find(' ', at + 1)) {
        if (line[at - 1] == ' ')
            continue;
        if (ParseAfterKey(line, at, record)) {
            record.key = line.substr(0, at);
            return true;
        }
    }
    return false;
}

Exiv2Report RunExiv2(const std::vector<std::string>& argv)
{
    Exiv2Report report;
    report.run = RunCommand(argv, kExiv2Timeout);
    Exiv2Cli::ParseDiagnostics(report.run.err, report.errors, report.warnings);
    return report;
}

} // namespace

namespace Exiv2Cli {

Exiv2Report ReadExif(const std::string& path)
{
    Exiv2Report report = RunExiv2({"exiv2", "-u", "-PEkycv", PathArgument(path)});
    report.records = ParseExifRecords(report.run.out);
    return report;
}

Exiv2Report PrintAll(const std::string& path)
{
    return RunExiv2({"exiv2", "-pa", PathArgument(path)});
}

std::vector<ExifRecord> ParseExifRecords(const std::string& text)
{
    std::vector<ExifRecord> records;
    for (const std::string& line : Lines(text)) {
        ExifRecord record;
        if (ParseRecord(line, record))
            records.push_back(std::move(record));
        else if (!records.empty())
            records.back().value += "\n" + line;
    }
    return records;
}

void ParseDiagnostics(const std::string& text, std::vector<std::string>& errors, std::vector<std::string>& warnings)
{
    for (const std::string& line : Lines(text)) {
        if (line.empty())
            continue;
        if (line.compare(0, 9, "Warning: ") == 0)
            warnings.push_back(line);
        else
            errors.push_back(line);
    }
}

} // namespace Exiv2Cli

ExiftoolReport ExiftoolValidate(const std::string& path)
{
    const std::vector<std::string> argv = {"exiftool", "-validate", "-warning", "-error", "-a", PathArgument(path)};
    CommandResult run = RunCommand(argv, kExiftoolTimeout);
    ExiftoolReport report = ParseExiftoolValidate(run.out);
    report.run = std::move(run);
    return report;
}

ExiftoolReport ParseExiftoolValidate(const std::string& text)
{
    ExiftoolReport report;
    for (const std::string& line : Lines(text)) {
        // "Name<blanks>: value"
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        size_t nameEnd = colon;
        while (nameEnd > 0 && line[nameEnd - 1] == ' ')
            --nameEnd;
        const std::string name = line.substr(0, nameEnd);
        const std::string value = line.substr(SkipBlanks(line, colon + 1));
        if (name == "Validate")
            report.summary = value;
        else if (name == "Warning")
            report.warnings.push_back(value);
        else if (name == "Error")
            report.errors.push_back(value);
    }
    return report;
}

} // namespace KivTest
