// The image document's Excel export and import: the File, Exif, IPTC and XMP entries as rows of
// the worksheet Tessarel, and the Exif and IPTC rows of such a sheet back into the collection.
// Failures are told in message boxes; every operation answers S_OK.
#include "kivlib/image/KivImage.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "exchange/ExcelExchange.h"
#include "exchange/ExchangeTag.h"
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

// A new workbook at path, filled family by family by writeFamily(metadata, database, family)
// when there is a collection. An existing file is deleted first, so that the table is made anew.
// The driver writes the file when the connection closes; when it cannot, the message gives its
// reason.
template <typename WriteFamily>
void ExportWorkbook(const char* path, CKivMetadata* metadata, WriteFamily writeFamily)
{
    if (PathFileExistsA(path) && !DeleteFileA(path)) {
        ShowMessage(kCannotOpenWorkbook, MB_ICONINFORMATION);
        return;
    }
    CExcelWorkbook workbook;
    if (!workbook.Open(path)) {
        ShowMessage(kCannotOpenWorkbook, MB_ICONINFORMATION);
        return;
    }
    if (!workbook.Execute(kExcelCreateTable)) {
        ShowMessage(kTableExists, MB_OK);
        return;
    }
    if (metadata != nullptr) {
        for (TagGroupSelector family : kFamilies)
            writeFamily(metadata, workbook.GetDatabase(), family);
    }
    CStringA why;
    if (!workbook.Close(&why))
        ShowMessage(!why.IsEmpty() ? why : "Cannot write the workbook '" + CStringA(path) + "'", MB_OK);
}

// Stores value into the n-th entry of key (0 for the first) as a merge stores it: into the
// entry's own value when that is of the same class (an Exif date-time shift then moves the
// entry's date), else as a clone; the entry is marked modified. The first entry is stored by
// Merge itself, which also appends a missing one; a later one that is missing is appended.
void StoreNthValue(CKivMetadata& metadata, TagKey key, int nth, const CKivPtr<CKivVar>& value)
{
    if (nth == 0) {
        CKivMetadata row;
        row.AddValueCopy(key, value);
        metadata.Merge(row);
    } else {
        StoreNthEntry(metadata, key, nth, value);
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
    ExportWorkbook(path, m_pMetadata.Get(),
                   [](CKivMetadata* metadata, IDbDatabase* database, TagGroupSelector family) {
                       metadata->WriteSqlInserts(database, family);
                   });
    return S_OK;
}

HRESULT CKivImage::ExportExcelSelected(const char* path, CSimpleArray<TagKey> keys)
{
    ExportWorkbook(path, m_pMetadata.Get(),
                   [&keys](CKivMetadata* metadata, IDbDatabase* database, TagGroupSelector family) {
                       metadata->WriteSqlInsertsSelected(database, keys, family);
                   });
    return S_OK;
}

HRESULT CKivImage::ImportExcel(const char* path)
{
    const CStringA shownPath(path != nullptr ? path : "");
    // The taken rows, path and value as read: no trimming, no quotes removed.
    std::vector<std::pair<CStringA, CStringA>> rows;
    {
        CExcelWorkbook workbook;
        if (!workbook.Open(path)) {
            ShowMessage("The file " + shownPath + " cannot be opened.", MB_OK);
            return S_OK;
        }
        std::unique_ptr<IDbRecordset> recordset = workbook.CreateRecordset();
        if (!recordset || !recordset->Open(kExcelSelectRows, DbCursorForwardOnly, 0)) {
            ShowMessage("Invalid format file " + shownPath, MB_OK);
            return S_OK;
        }
        // A sheet of other column names is read by position. A row whose first two columns do
        // not both read as text (a sheet of one column) is skipped. A failed fetch ends the rows.
        while (!recordset->IsEOF()) {
            CStringA tag;
            CStringA value;
            const bool read = recordset->GetField(0, tag) && recordset->GetField(1, value);
            recordset->MoveNext();
            if (read && IsImportedPath(tag))
                rows.emplace_back(std::move(tag), std::move(value));
        }
        recordset->Close();
    }

    if (!m_pMetadata)
        return S_OK;
    const CTagsRegistryServer* registry = GetTagsRegistry();
    const CTagsRegistry* tags = CTagsRegistry::GetInstance();
    // The rows of a positional key (a repeatable dataset, a tag that the collection holds more
    // than once) go one by one into its entries, the n-th row of the key into the n-th entry;
    // every other row of a key into its first entry, so the last one wins.
    std::map<TagKey, int> rowsOfKey;
    for (const auto& row : rows) {
        const TagKey key = registry != nullptr ? registry->TagKeyFromPath(row.first) : 0;
        CTagsRegNodeTag* tag = tags != nullptr ? CTagsRegNodeTag::FromNode(tags->FindNodeByKey(key)) : nullptr;
        const int nth = IsPositionalKey(*m_pMetadata, tag, key) ? rowsOfKey[key]++ : 0;
        // The tag's parse and type check; a row that names no tag or does not parse changes
        // nothing (its place among the rows of a positional key stays counted), nor does a row
        // that holds the entry's own exported text.
        const CKivPtr<CKivVar> current = NthEntryValue(*m_pMetadata, key, nth);
        CKivPtr<CKivVar> value;
        if (ParseImportedText(tag, current, row.second, value) == ImportedText::Parsed &&
            IsImportedType(tag, current, value))
            StoreNthValue(*m_pMetadata, key, nth, value);
    }
    // The save that follows writes every entry.
    m_pMetadata->SetModifiedAll(1);
    return S_OK;
}

} // namespace KIVLib
