// The collection's writers of Excel rows: one INSERT into the table Tessarel per entry exported.
#include "kivlib/image/KivMetadata.h"

#include "exchange/ExcelExchange.h"
#include "exchange/db/DbCursorType.h"
#include "exchange/db/IDbDatabase.h"
#include "kivlib/dictionary/TagTable.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"

namespace KIVLib {
namespace {

// The registry's node of key when a row may be written for it (the registry lists the key, and
// not as an internal tag), with the node's path; null without a live registry.
CTagsRegNode* ExportNode(TagKey key, CStringA& path)
{
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    const CTagsRegistryServer* engine = GetTagsRegistry();
    if (registry == nullptr || engine == nullptr)
        return nullptr;
    CTagsRegNode* node = registry->FindNodeByKey(key);
    if (node == nullptr)
        return nullptr;
    const CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(node);
    if (tag != nullptr && (tag->GetFlags() & TagFlagInternal) != 0)
        return nullptr;
    engine->GetNodePath(path, node);
    return node;
}

// The tag's full text of value (CTagsRegNodeTag::ValueToText); false when node is no tag or
// gives no text.
bool ExportText(CTagsRegNode* node, const CKivPtr<CKivVar>& value, CStringA& out)
{
    CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(node);
    return tag != nullptr && value && tag->ValueToText(value, out) != 0;
}

// A failed insert leaves the row out; the caller goes on with the next one.
void InsertRow(IDbDatabase* database, const CStringA& path, const CStringA& value)
{
    database->Execute(ExcelInsertStatement(path, value), DbCursorForwardOnly, 0, nullptr);
}

} // namespace

int CKivMetadata::WriteSqlInserts(IDbDatabase* database, TagGroupSelector selector)
{
    if (database == nullptr)
        return 0;
    for (POSITION pos = FirstOfFamily(selector); pos != nullptr; NextOfFamily(pos, selector)) {
        const CKivMetadataEntry& entry = GetAt(pos);
        if (!entry.HasValue())
            continue;
        CStringA path;
        CTagsRegNode* node = ExportNode(entry.GetKey(), path);
        CStringA text;
        if (node == nullptr || !ExportText(node, entry.GetValue(), text))
            continue;
        InsertRow(database, path, text);
    }
    return 0;
}

int CKivMetadata::WriteSqlInsertsSelected(IDbDatabase* database, CSimpleArray<TagKey> keys,
                                          TagGroupSelector selector)
{
    if (database == nullptr)
        return 0;
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CKivMetadataEntry& entry = GetOrCreate(keys[i]);
        if (!entry.MatchesSelector(selector))
            continue;
        CStringA path;
        CTagsRegNode* node = ExportNode(keys[i], path);
        if (node == nullptr)
            continue;
        // A tag without a text for its value (an entry without a value among them) gives an
        // empty cell.
        CStringA text;
        if (!ExportText(node, entry.GetValue(), text))
            text.Empty();
        InsertRow(database, path, text);
    }
    return 0;
}

} // namespace KIVLib
