#include "exchange/ExchangeTag.h"

#include "kivlib/dictionary/TagTable.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistry.h"
#include "kivlib/registry/TagsRegistryServer.h"

namespace KIVLib {

CTagsRegNodeTag* FindExportTag(TagKey key, CStringA& path)
{
    const CTagsRegistry* registry = CTagsRegistry::GetInstance();
    const CTagsRegistryServer* engine = GetTagsRegistry();
    if (registry == nullptr || engine == nullptr)
        return nullptr;
    CTagsRegNodeTag* tag = CTagsRegNodeTag::FromNode(registry->FindNodeByKey(key));
    if (tag == nullptr || (tag->GetFlags() & TagFlagInternal) != 0)
        return nullptr;
    engine->GetNodePath(path, tag);
    return tag;
}

bool IsRepeatableTag(const CTagsRegNodeTag* tag)
{
    return tag != nullptr && (tag->GetFlags() & TagFlagRepeatable) != 0;
}

POSITION FindNthEntry(const CKivMetadata& metadata, TagKey key, int n)
{
    POSITION pos = metadata.Find(key);
    for (int i = 0; i < n && pos != nullptr; ++i)
        pos = metadata.Find(key, pos);
    return pos;
}

void StoreNthEntry(CKivMetadata& metadata, TagKey key, int n, CKivPtr<CKivVar> value)
{
    if (POSITION pos = FindNthEntry(metadata, key, n))
        metadata.GetAt(pos).SetValue(value);
    else
        metadata.AddEntry(key, value);
}

} // namespace KIVLib
