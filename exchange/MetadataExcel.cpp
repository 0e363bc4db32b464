// The collection's writers of Excel rows: one INSERT into the table Tessarel per entry exported.
#include "exchange/ExcelExchange.h"
#include "exchange/ExchangeTag.h"
#include "exchange/db/DbCursorType.h"
#include "exchange/db/IDbDatabase.h"
#include "kivlib/image/KivMetadata.h"

namespace KIVLib {
namespace {

// The texts a row is made in: the path and the value where they had to be converted, and the
// statement.
struct CRowWork
{
    CStringA path;
    CStringA value;
    CStringA statement;
};

// The row of the entry of key: its tag's path and value, as ExportedText gives them (for an XMP
// property that the dictionary does not list, its own path and the value's own text); the value is
// empty when the entry has no value or the tag gives no text for it (a row with an empty value
// only when emptyValue says so, else no row). Nothing when the exports do not take the tag. A
// failed insert leaves the row out. The statement is made in work, which serves the next row.
void InsertRow(IDbDatabase* database, TagKey key, const CKivMetadataEntry& entry, bool emptyValue, CStringA (&texts)[4],
               CRowWork& work)
{
    CTagsRegNodeTag* tag = FindExportTag(key, texts[WorkTextPath]);
    if (tag == nullptr && !FindUnlistedXmpPath(entry, texts[WorkTextPath]))
        return;
    if (!entry.HasValue() || (tag != nullptr ? tag->ValueToText(entry.GetValue(), texts[WorkTextValue]) == 0
                                             : !entry.GetValue()->ToText(texts[WorkTextValue], 0))) {
        if (!emptyValue)
            return;
        texts[WorkTextValue].Empty();
    }
    ExcelInsertStatement(ExportedText(texts[WorkTextPath], work.path), ExportedText(texts[WorkTextValue], work.value),
                         work.statement);
    database->Execute(work.statement, DbCursorForwardOnly, 0, nullptr);
}

} // namespace

int CKivMetadata::WriteSqlInserts(IDbDatabase* database, TagGroupSelector selector)
{
    if (database == nullptr)
        return 0;
    CRowWork work;
    for (POSITION pos = FirstOfFamily(selector); pos != nullptr; NextOfFamily(pos, selector)) {
        const CKivMetadataEntry& entry = GetAt(pos);
        if (entry.HasValue())
            InsertRow(database, entry.GetKey(), entry, false, m_workTexts, work);
    }
    return 0;
}

int CKivMetadata::WriteSqlInsertsSelected(IDbDatabase* database, CSimpleArray<TagKey> keys, TagGroupSelector selector)
{
    if (database == nullptr)
        return 0;
    CRowWork work;
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CKivMetadataEntry& entry = GetOrCreate(keys[i]);
        if (entry.MatchesSelector(selector))
            InsertRow(database, keys[i], entry, true, m_workTexts, work);
    }
    return 0;
}

} // namespace KIVLib
