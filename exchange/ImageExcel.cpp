// The image document's Excel export and import: the File, Exif, IPTC and XMP entries as rows of
// the worksheet Tessarel, and the Exif and IPTC rows of such a sheet back into the collection.
// The workbook that cannot be opened or replaced, the table that exists and the sheet that
// cannot be read are told in message boxes; every failure is also answered.
#include "kivlib/image/KivImage.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "exchange/ExcelExchange.h"
#include "exchange/ExchangeReport.h"
#include "exchange/ExchangeTag.h"
#include "exchange/ExportFile.h"
#include "exchange/db/DbCursorType.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/ShlwApi.h"

namespace KIVLib {
namespace {

const char kCaption[] = "Tessarel";
const char kCannotOpenWorkbook[] = "Error! Can not Open MSExel File";
const char kTableExists[] = "The table Tessarel already exists in the Excel file.";

void ShowMessage(const CStringA& text, UINT style)
{
    MessageBoxA(nullptr, text, kCaption, style);
}

// The families in the order of the sheet's rows.
const TagGroupSelector kFamilies[] = {TagFamilyFile, TagFamilyExif, TagFamilyIptc, TagFamilyXmp};

// The open workbook as the collection's writers see it: every call goes to the workbook's
// connection, and the first statement that the driver refuses, other than for a text too long
// for a cell (a row that the format leaves out), is kept with the driver's words.
class CStatementLog : public IDbDatabase
{
public:
    explicit CStatementLog(CExcelWorkbook& workbook) : m_workbook(workbook), m_database(*workbook.GetDatabase()) {}

    bool Open(HWND window, const char* dataSource, const char* user, const char* password, int flags) override
    {
        return m_database.Open(window, dataSource, user, password, flags);
    }
    void Close() override { m_database.Close(); }
    bool Execute(const char* sql, int cursorType, int reserved, LONG* rowsAffected) override
    {
        if (m_database.Execute(sql, cursorType, reserved, rowsAffected))
            return true;
        CStringA state, description;
        m_workbook.GetLastError(state, description);
        if (state != "22001" && !m_bFailed) {
            m_bFailed = true;
            m_description = description;
        }
        return false;
    }
    bool BeginTrans() override { return m_database.BeginTrans(); }
    bool CommitTrans() override { return m_database.CommitTrans(); }
    bool Rollback() override { return m_database.Rollback(); }
    bool IsOpen() const override { return m_database.IsOpen(); }
    IDbErrors* GetErrors() override { return m_database.GetErrors(); }

    bool Failed() const { return m_bFailed; }
    const CStringA& GetDescription() const { return m_description; }

private:
    CExcelWorkbook& m_workbook;
    IDbDatabase& m_database;
    bool m_bFailed = false;
    CStringA m_description;
};

// The driver's words about the temporary workbook, told of the export's path.
CStringA DriverReason(const CStringA& description, const CExportFile& file, const char* path)
{
    CStringA reason(description);
    reason.Replace(file.GetTempPath(), path);
    return reason.IsEmpty() ? CStringA("the driver gives no reason") : reason;
}

// A new workbook at path, filled family by family by writeFamily(metadata, database, family)
// when there is a collection. It is made under a temporary name beside path (the driver writes
// it when the connection closes) and renamed over a file there only when the table and every row
// were written (CExportFile), so that a failed export leaves an earlier one as it was. report
// (when not null) gets the driver's words for a workbook it would not write.
template <typename WriteFamily>
HRESULT ExportWorkbook(const char* path, CKivMetadata* metadata, ExchangeReport* report, WriteFamily writeFamily)
{
    CExportFile file(path);
    if (!file.ReserveName()) {
        // Nothing can be made beside a file at path (its folder may not be written): that file
        // cannot be replaced either.
        if (PathFileExistsA(path))
            ShowMessage(kCannotOpenWorkbook, MB_ICONINFORMATION);
        return file.Commit();
    }
    CStringA reason;
    {
        CExcelWorkbook workbook;
        CStringA state, description;
        if (!workbook.Open(file.GetTempPath())) {
            ShowMessage(kCannotOpenWorkbook, MB_ICONINFORMATION);
            workbook.GetLastError(state, description);
            reason = DriverReason(description, file, path);
            file.Fail(KIV_E_WORKBOOK_NOT_OPEN);
        } else if (!workbook.Execute(kExcelCreateTable)) {
            workbook.GetLastError(state, description);
            if (state == "42S01")
                ShowMessage(kTableExists, MB_OK);
            reason = DriverReason(description, file, path);
            file.Fail(KIV_E_WORKBOOK_NOT_WRITTEN);
        } else if (metadata != nullptr) {
            CStatementLog log(workbook);
            for (TagGroupSelector family : kFamilies) {
                writeFamily(metadata, &log, family);
                if (log.Failed())
                    break;
            }
            if (log.Failed()) {
                reason = DriverReason(log.GetDescription(), file, path);
                file.Fail(KIV_E_WORKBOOK_NOT_WRITTEN);
            }
        }
        // The driver writes the workbook when the connection ends.
        CStringA why;
        if (!workbook.Close(&why) && SUCCEEDED(file.GetResult())) {
            reason = DriverReason(why, file, path);
            file.Fail(KIV_E_WORKBOOK_NOT_WRITTEN);
        }
    }
    const bool written = SUCCEEDED(file.GetResult());
    const HRESULT hr = file.Commit();
    // The workbook was made, but a file at path that cannot be deleted (read-only, held open, a
    // folder) keeps it from going there.
    if (written && FAILED(hr) && PathFileExistsA(path))
        ShowMessage(kCannotOpenWorkbook, MB_ICONINFORMATION);
    if (FAILED(hr) && report != nullptr)
        report->reason = reason;
    return hr;
}

// Stores value into the n-th entry of key (0 for the first) as a merge stores it: into the
// entry's own value when that is of the same class (an Exif date-time shift then moves the
// entry's date), else as a clone; the entry is marked modified. The first entry is stored by
// Merge itself, which also appends a missing one; a later one that is missing is appended.
void StoreNthValue(CKivMetadata& metadata, CEntryIndex& entries, TagKey key, int nth, const CKivPtr<CKivVar>& value)
{
    if (nth == 0) {
        const bool held = entries.FindNthEntry(key, 0) != nullptr;
        CKivMetadata row;
        row.AddValueCopy(key, value);
        metadata.Merge(row);
        if (!held)
            entries.Appended(key);
    } else {
        entries.StoreNthEntry(key, nth, value);
    }
}

// A row's path names a tag of the families that the import applies.
bool IsImportedPath(const CStringA& path)
{
    return path.Find("/Exif/") >= 0 || path.Find("/Iptc/") >= 0;
}

} // namespace

HRESULT CKivImage::ExportExcel(const char* path)
{
    return ExportExcel(path, nullptr);
}

HRESULT CKivImage::ExportExcel(const char* path, ExchangeReport* report)
{
    return ExportWorkbook(path, m_pMetadata.Get(), report,
                          [](CKivMetadata* metadata, IDbDatabase* database, TagGroupSelector family) {
                              metadata->WriteSqlInserts(database, family);
                          });
}

HRESULT CKivImage::ExportExcelSelected(const char* path, CSimpleArray<TagKey> keys)
{
    return ExportWorkbook(path, m_pMetadata.Get(), nullptr,
                          [&keys](CKivMetadata* metadata, IDbDatabase* database, TagGroupSelector family) {
                              metadata->WriteSqlInsertsSelected(database, keys, family);
                          });
}

HRESULT CKivImage::ImportExcel(const char* path)
{
    return ImportExcel(path, nullptr);
}

HRESULT CKivImage::ImportExcel(const char* path, ExchangeReport* report)
{
    const CStringA shownPath(path != nullptr ? path : "");
    // The taken rows, path and value as read: no trimming, no quotes removed.
    std::vector<std::pair<CStringA, CStringA>> rows;
    bool allRowsRead = true;
    {
        CExcelWorkbook workbook;
        if (!workbook.Open(path)) {
            ShowMessage("The file " + shownPath + " cannot be opened.", MB_OK);
            // The driver says why: no such driver, a file that is no workbook, ...
            if (report != nullptr) {
                CStringA state;
                workbook.GetLastError(state, report->reason);
            }
            return KIV_E_WORKBOOK_NOT_OPEN;
        }
        std::unique_ptr<IDbRecordset> recordset = workbook.CreateRecordset();
        if (!recordset || !recordset->Open(kExcelSelectRows, DbCursorForwardOnly, 0)) {
            ShowMessage("Invalid format file " + shownPath, MB_OK);
            return KIV_E_NOT_EXCEL_SHEET;
        }
        // A sheet of other column names is read by position. A row whose first two columns do
        // not both read as text (a sheet of one column) is skipped. A failed fetch ends the rows.
        while (!recordset->IsEOF()) {
            CStringA tag;
            CStringA value;
            const bool read = recordset->GetField(0, tag) && recordset->GetField(1, value);
            if (!recordset->MoveNext())
                allRowsRead = false;
            if (read && IsImportedPath(tag))
                rows.emplace_back(std::move(tag), std::move(value));
        }
        recordset->Close();
    }

    if (!m_pMetadata)
        return S_OK;
    const CTagsRegistryServer* registry = GetTagsRegistry();
    const CTagsRegistry* tags = CTagsRegistry::GetInstance();
    const CMakerNoteGroups makerNotes(*m_pMetadata);
    const CImageTagRules imageTags(*m_pMetadata, GetImageType());
    // The rows of a positional key (a repeatable dataset, a tag that the collection holds more
    // than once) go one by one into its entries, the n-th row of the key into the n-th entry, and
    // the entries of a repeatable dataset beyond its rows lose their values; every other row of a
    // key goes into its first entry, so the last one wins.
    std::map<TagKey, int> rowsOfKey;
    CEntryIndex entries(*m_pMetadata);
    for (const auto& row : rows) {
        const TagKey key = registry != nullptr ? registry->TagKeyFromPath(row.first) : 0;
        CTagsRegNodeTag* tag = tags != nullptr ? CTagsRegNodeTag::FromNode(tags->FindNodeByKey(key)) : nullptr;
        // A row of an XMP property whose schema is named Exif ("/Xmp/Exif/...") is taken by its
        // path, but it is no Exif row: the report tells nothing of it.
        ExchangeReport* const rowReport = IsReportedRow(key, row.first) ? report : nullptr;
        if (tag == nullptr) {
            SkipRow(rowReport, row.first, kRowUnknownTag);
            continue;
        }
        const int nth = entries.IsPositionalKey(tag, key) ? rowsOfKey[key]++ : 0;
        // The tag's parse and type check; a row that does not parse changes nothing (its place
        // among the rows of a positional key stays counted), nor does a row that holds the
        // entry's own exported text. Read-only and internal tags are stored too; the save leaves
        // them out.
        const CKivPtr<CKivVar> current = entries.NthEntryValue(key, nth);
        CKivPtr<CKivVar> value;
        const ImportedText imported = ParseImportedText(tag, current, row.second, value);
        const char* unwritable = UnwritableTagReason(tag);
        if (const char* refused = makerNotes.Refuses(key, imported == ImportedText::Parsed)) {
            SkipRow(rowReport, row.first, refused);
            continue;
        }
        if (imported == ImportedText::Refused ||
            (imported == ImportedText::Parsed && !IsImportedType(tag, current, value))) {
            SkipRow(rowReport, row.first,
                    row.second.IsEmpty() ? CStringA(kRowEmptyValue) : UnparsedValueReason(row.second));
            continue;
        }
        const char* layout = imported == ImportedText::Parsed && unwritable == nullptr
                                 ? imageTags.Refuses(key, current, value)
                                 : nullptr;
        if (layout != nullptr) {
            SkipRow(rowReport, row.first, layout);
            continue;
        }
        if (imported == ImportedText::Parsed)
            StoreNthValue(*m_pMetadata, entries, key, nth, value);
        if (unwritable != nullptr) {
            if (imported == ImportedText::Parsed)
                SkipRow(rowReport, row.first, unwritable);
        } else if (imported == ImportedText::Parsed && IsEmptyValue(value)) {
            SkipRow(rowReport, row.first, kRowEmptyValue); // stored, but the save writes no empty value
        } else {
            CountAppliedRow(rowReport);
        }
    }
    // Rows cut short by a failed fetch are not the whole list of a dataset.
    if (allRowsRead)
        entries.ClearBeyondRows(rowsOfKey);
    // The save that follows writes every entry.
    m_pMetadata->SetModifiedAll(1);
    return S_OK;
}

} // namespace KIVLib
