#include "exchange/TextExchange.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "exchange/ExchangeReport.h"
#include "exchange/ExchangeTag.h"
#include "exchange/ExportFile.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/Conversions.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/HandleApi.h"

namespace KIVLib {

const char kTextExchangeHeader[] =
    "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n";

namespace {

const TagGroupSelector kFamilySelectors[] = {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp};
const char kUtf8Mark[] = "\xEF\xBB\xBF"; // the byte-order mark that editors put before UTF-8
// The File family is exported but not listed here, so its lines are dropped on import.
const char* const kTakenFamilies[] = {"/Exif/", "/Iptc/", "/Xmp/"};

// The size of the open file; 0 when it reports none.
uint64_t FileSize(HANDLE file)
{
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    // 0xFFFFFFFF is also a valid low half of a large size, so only the last error tells a failure
    // from such a file.
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        return 0;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32: high 1 and
    // low 16 give 4294967312.
    return static_cast<uint64_t>(high) << 32 | low;
}

// A line that the import does not take but that only the format's files hold: the header, or a
// line of the File family (an export of an image without other metadata holds nothing else).
bool IsLineOfTheFormat(const CStringA& line)
{
    const int comma = line.Find(',');
    return line.Find("ExifExport") == 0 || (comma < 0 ? line : line.Left(comma)).Find("/File/") >= 0;
}

// The registry's tag of key; null when it lists none.
CTagsRegNodeTag* FindTagOfKey(TagKey key)
{
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    return registry != nullptr ? CTagsRegNodeTag::FromNode(registry->FindNodeByKey(key)) : nullptr;
}

} // namespace

HRESULT SaveTextDocument(const char* path, CKivMetadata* metadata, const CSimpleArray<TagKey>* keys)
{
    CExportFile file(path);
    if (!file.Create())
        return file.Commit();
    DWORD error = WriteTextToFile(file.GetHandle(), kTextExchangeHeader);
    if (metadata != nullptr) {
        for (TagGroupSelector selector : kFamilySelectors) {
            if (error != ERROR_SUCCESS)
                break;
            error =
                static_cast<DWORD>(keys != nullptr ? metadata->WriteTextLinesSelected(file.GetHandle(), *keys, selector)
                                                   : metadata->WriteTextLines(file.GetHandle(), selector));
        }
    }
    if (error != ERROR_SUCCESS)
        file.Fail(HRESULT_FROM_WIN32(error));
    return file.Commit();
}

HRESULT LoadTextDocument(const char* path, CKivMetadata* metadata, ExchangeReport* report, int imageType)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return KIV_E_SOURCE_UNREADABLE;
    // The file's encoding is known only at its end: the taken lines, path and value, wait until
    // then.
    std::vector<std::pair<CStringA, CStringA>> taken;
    bool utf8 = true;
    bool ofFormat = false;
    CTextLineReader reader(file, FileSize(file));
    CStringA line, linePath, lineValue;
    for (bool first = true; reader.Next(line); first = false) {
        if (first && line.Left(3) == kUtf8Mark)
            line.Delete(0, 3);
        utf8 = utf8 && IsUtf8(line.GetString(), static_cast<size_t>(line.GetLength()));
        if (SplitTextLine(line, linePath, lineValue))
            taken.emplace_back(std::move(linePath), std::move(lineValue));
        else
            ofFormat = ofFormat || IsLineOfTheFormat(line);
    }
    CloseHandle(file);
    if (reader.Failed())
        return KIV_E_SOURCE_UNREADABLE;
    if (taken.empty() && !ofFormat)
        return KIV_E_NOT_TEXT_DOCUMENT;
    if (metadata == nullptr)
        return S_OK;

    CKivMetadata copy(metadata);
    CTagsRegistryServer* registry = GetTagsRegistry();
    const CMakerNoteGroups makerNotes(*metadata);
    const CImageTagRules imageTags(*metadata, imageType);
    CEntryIndex entries(*metadata);
    CEntryIndex copyEntries(copy);
    std::map<TagKey, int> stored; // lines stored so far per positional key
    for (auto& [tagPath, value] : taken) {
        if (registry == nullptr)
            break;
        if (!utf8) {
            Cp1252ToAnsi(CStringA(tagPath), tagPath);
            Cp1252ToAnsi(CStringA(value), value);
        }
        const TagKey key = registry->TagKeyFromPath(tagPath);
        CTagsRegNodeTag* tag = FindTagOfKey(key);
        const bool counted = IsReportedRow(key, tagPath);
        if (tag == nullptr) {
            if (counted)
                SkipRow(report, tagPath, kRowUnknownTag);
            continue;
        }
        // Read-only and internal tags are stored too; the save leaves them out.
        const char* unwritable = UnwritableTagReason(tag);
        // Every line of a positional key takes its place, one that is skipped too: its entry then
        // keeps its value.
        const bool positional = entries.IsPositionalKey(tag, key);
        const int nth = positional ? stored[key]++ : 0;
        const CKivPtr<CKivVar> current = copyEntries.NthEntryValue(key, nth);
        CKivPtr<CKivVar> parsed;
        const ImportedText imported = ParseImportedText(tag, current, value, parsed, BlankLineBreaks);
        if (const char* refused = makerNotes.Refuses(key, imported == ImportedText::Parsed)) {
            if (counted)
                SkipRow(report, tagPath, refused);
            continue;
        }
        if (imported == ImportedText::Unchanged) {
            // The copy already holds the value, marked modified.
            if (counted && unwritable == nullptr)
                CountAppliedRow(report);
            continue;
        }
        if (imported != ImportedText::Parsed || !IsImportedType(tag, current, parsed)) {
            if (counted)
                SkipRow(report, tagPath, value.IsEmpty() ? CStringA(kRowEmptyValue) : UnparsedValueReason(value));
            continue;
        }
        if (const char* layout = unwritable == nullptr ? imageTags.Refuses(key, current, parsed) : nullptr) {
            if (counted)
                SkipRow(report, tagPath, layout);
            continue;
        }
        // A key that is not positional has one entry at most.
        copyEntries.StoreNthEntry(key, nth, parsed);
        if (!counted)
            continue;
        if (unwritable != nullptr)
            SkipRow(report, tagPath, unwritable);
        else if (IsEmptyValue(parsed))
            SkipRow(report, tagPath, kRowEmptyValue); // stored, but the save writes no empty value
        else
            CountAppliedRow(report);
    }
    copyEntries.ClearBeyondRows(stored);
    // Merge stores every entry into the first entry of its key: the entries of positional keys
    // go to their own places first, and Merge passes over them.
    std::map<TagKey, int> placed;
    for (POSITION pos = copy.FirstOfFamily(0); pos != nullptr; copy.NextOfFamily(pos, 0)) {
        CKivMetadataEntry& entry = copy.GetAt(pos);
        if (!entry.IsModified() || !entries.IsPositionalKey(FindTagOfKey(entry.GetKey()), entry.GetKey()))
            continue;
        const CKivPtr<CKivVar> value = entry.GetValue();
        entries.StoreNthEntry(entry.GetKey(), placed[entry.GetKey()]++, value ? value->Clone() : CKivPtr<CKivVar>());
        entry.SetModified(0);
    }
    metadata->Merge(copy);
    return S_OK;
}

void FormatTextLine(const CStringA& path, const CStringA& value, CStringA& out)
{
    out.Empty();
    AppendTextLine(path, value, out);
}

void AppendTextLine(const CStringA& path, const CStringA& value, CStringA& out)
{
    out += '"';
    out += ExportedText(path);
    out.Append("\", \"", 4);
    // The runs between line breaks go in whole, each break as a blank.
    const CStringA text = ExportedText(value);
    const char* p = text.GetString();
    const char* const end = p + text.GetLength();
    while (p < end) {
        const char* run = p;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        out.Append(run, static_cast<int>(p - run));
        if (p < end) {
            out += ' ';
            ++p;
        }
    }
    out.Append("\"\r\n", 3);
}

void BlankLineBreaks(CStringA& text)
{
    // Characters are replaced one for one, so CR LF becomes two blanks and the length stays the
    // same.
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');
}

DWORD WriteTextToFile(HANDLE file, const CStringA& text)
{
    DWORD written = 0;
    if (WriteFile(file, text.GetString(), static_cast<DWORD>(text.GetLength()), &written, nullptr))
        return ERROR_SUCCESS;
    return GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
}

namespace {

// text without white space at either end, then without one double quote at its start and one at
// its end: an exported "value" comes back exactly as it was written. CStringA trims ASCII white
// space only, so a byte of 0x80 or above always counts as text.
CStringA Unquote(CStringA text)
{
    text.Trim();
    if (text.GetLength() > 0 && text[0] == '"')
        text.Delete(0);
    // The length is tested again because a text of one lone quote is empty by now.
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == '"')
        text.Delete(text.GetLength() - 1);
    return text;
}

// The value's field without the empty fields that a spreadsheet program writes after it when
// its sheet has more columns than two ("path","value",,): text after the closing quote of a
// quoted field that holds only commas and blanks is dropped. An exported line always ends with
// the closing quote.
CStringA ValueField(CStringA text)
{
    text.Trim();
    const int close = text.GetLength() > 0 && text[0] == '"' ? text.ReverseFind('"') : -1;
    if (close <= 0 || close == text.GetLength() - 1)
        return text;
    for (int i = close + 1; i < text.GetLength(); ++i) {
        if (text[i] != ',' && text[i] != ' ' && text[i] != '\t')
            return text;
    }
    return text.Left(close + 1);
}

} // namespace

bool SplitTextLine(const CStringA& line, CStringA& path, CStringA& value)
{
    const int comma = line.Find(',');
    CStringA linePath = comma < 0 ? line : line.Left(comma);
    bool taken = false;
    for (const char* family : kTakenFamilies)
        taken = taken || linePath.Find(family) >= 0;
    if (!taken)
        return false;
    path = Unquote(std::move(linePath));
    value = Unquote(comma < 0 ? CStringA() : ValueField(line.Mid(comma + 1)));
    return true;
}

bool CTextLineReader::Fill()
{
    // Call this only when the buffer is used up, since a read overwrites it from the start.
    if (m_bEnd || m_nLeft == 0)
        return false;
    const DWORD wanted = static_cast<DWORD>(std::min<uint64_t>(sizeof m_buffer, m_nLeft));
    DWORD read = 0;
    if (!ReadFile(m_hFile, m_buffer, wanted, &read, nullptr)) {
        m_bEnd = m_bFailed = true;
        return false;
    }
    // A successful read of no bytes means the file ended before the expected size.
    if (read == 0) {
        m_bEnd = true;
        return false;
    }
    m_nLeft -= read;
    m_nFilled = read;
    m_nUsed = 0;
    return true;
}

bool CTextLineReader::Next(CStringA& line)
{
    for (;;) {
        // Both positions start at 0, so the first call reads the first piece.
        if (m_nUsed == m_nFilled && !Fill()) {
            // A last line without a line end is still handed out.
            const bool last = !m_bFailed && !m_pending.IsEmpty();
            if (last)
                line = std::move(m_pending);
            m_pending.Empty();
            return last;
        }
        const char* start = m_buffer + m_nUsed;
        const char* end = m_buffer + m_nFilled;
        const char* lineEnd = start;
        while (lineEnd != end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        m_pending.Append(start, static_cast<int>(lineEnd - start));
        // The line may go on in the next piece, so its start stays in m_pending.
        if (lineEnd == end) {
            m_nUsed = m_nFilled;
            continue;
        }
        // Steps over one line-end character. With CR LF, the LF then yields an empty piece that is
        // skipped, even when it opens the next buffer.
        m_nUsed = static_cast<DWORD>(lineEnd - m_buffer) + 1;
        if (!m_pending.IsEmpty()) {
            line = std::move(m_pending);
            m_pending.Empty();
            return true;
        }
    }
}

} // namespace KIVLib
