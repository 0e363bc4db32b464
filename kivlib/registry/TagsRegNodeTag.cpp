/*
 * Converts between a tag's values and their text. Each direction goes to the node's callback when
 * one is set, else to the value itself. Only parsing depends on the process-wide registry, which
 * supplies the key for creating the new value.
 */
#include "kivlib/registry/TagsRegNodeTag.h"

#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/ValueFactories.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeTag, CTagsRegNode)

CTagsRegNodeTag::CTagsRegNodeTag(CTagsRegNode* parent, int32_t id, const char* name, KivTypeCode type, uint32_t flags,
                                 int32_t min, int32_t max, const char* description, IAtlMemMgr* memory)
    : CTagsRegNode(parent, id, name, description, memory), m_nType(type), m_nFlags(flags), m_nMin(min), m_nMax(max)
{
}

CTagsRegNodeTag::~CTagsRegNodeTag() = default;

CTagsRegNodeTag* CTagsRegNodeTag::FromNode(CTagsRegNode* node)
{
    // An exact class test here would turn enumerated tags away.
    if (node == nullptr || !node->IsKindOf(KIV_RUNTIME_CLASS(CTagsRegNodeTag)))
        return nullptr;
    return static_cast<CTagsRegNodeTag*>(node);
}

int CTagsRegNodeTag::ParseText(CKivPtr<CKivVar>& out, const CStringA& text)
{
    CTagsRegistryServer* registry = GetTagsRegistry();
    // Replaces the caller's value before any parsing, so a refused text doesn't bring it back. The
    // key packs the ids: family 1, group 2, tag 271 give 0x0102010F.
    out = registry != nullptr ? CreateValueForTag(registry->TagKeyFromNode(this)) : CKivPtr<CKivVar>();
    if (!out)
        return 0;
    if (m_pfnParse != nullptr)
        return m_pfnParse(out, text);
    return out->FromText(text, 0) ? 1 : 0;
}

int CTagsRegNodeTag::ValueToText(CKivPtr<CKivVar> value, CStringA& out)
{
    if (!value)
        return 0;
    // The callback's result passes through unchanged, so success may be a nonzero number other
    // than 1.
    if (m_pfnEditText != nullptr)
        return m_pfnEditText(value, &out);
    return value->ToText(out, 0) ? 1 : 0;
}

int CTagsRegNodeTag::ValueToDisplayText(CKivPtr<CKivVar> value, CStringA& out)
{
    if (!value)
        return 0;
    if (m_pfnDisplayText != nullptr)
        return m_pfnDisplayText(value, &out);
    return value->ToShortText(out) ? 1 : 0;
}

void CTagsRegNodeTag::SetValueCallbacks(TagValueTextFn editText, TagParseFn parse, TagValueTextFn displayText)
{
    // All three are replaced together; a null removes the callback set earlier.
    m_pfnEditText = editText;
    m_pfnParse = parse;
    m_pfnDisplayText = displayText;
}

} // namespace KIVLib
