/*
 * Pairs numbers with texts for a tag: a list holds the pairs and a map leads from each number to
 * its list position. Display text comes from that table when the value yields a number, and from
 * the base class otherwise. Parsing does not consult the table; it only adds a path for tags of
 * undefined type that have no parse callback.
 */
#include "kivlib/registry/TagsRegNodeEnum.h"

#include <utility>

#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/KivVarIntegers.h"
#include "kivlib/values/ValueFactories.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeEnum, CTagsRegNodeTag)

CTagsRegNodeEnum::CTagsRegNodeEnum(CTagsRegNode* parent, int32_t id, const char* name, KivTypeCode type, uint32_t flags,
                                   int32_t min, int32_t max, const char* description, IAtlMemMgr* memory)
    : CTagsRegNodeTag(parent, id, name, type, flags, min, max, description, memory), m_pMemory(memory),
      m_values(10, memory), m_valueIndex(17, 0.75f, 0.25f, 2.25f, 10, memory)
{
}

CTagsRegNodeEnum::~CTagsRegNodeEnum() = default;

void CTagsRegNodeEnum::AddValue(int32_t value, const CStringA& text)
{
    CStringA copy("", m_pMemory);
    copy = text; // all bytes, into the node's memory
    const POSITION pos = m_values.AddTail(ValuePair{value, std::move(copy)});
    // A number added twice keeps both pairs in the list, but the map then leads to the later text.
    m_valueIndex.SetAt(value, pos);
}

void CTagsRegNodeEnum::AddValue(int32_t value, const char* text)
{
    const POSITION pos = m_values.AddTail(ValuePair{value, CStringA(text, m_pMemory)});
    m_valueIndex.SetAt(value, pos);
}

bool CTagsRegNodeEnum::LookupText(int32_t value, CStringA& out) const
{
    POSITION pos = nullptr;
    if (!m_valueIndex.Lookup(value, pos))
        return false;
    out = m_values.GetAt(pos).text;
    return true;
}

int CTagsRegNodeEnum::ValueToDisplayText(CKivPtr<CKivVar> value, CStringA& out)
{
    if (!value)
        return 0;
    int32_t number = 0;
    // A number missing from the table ends here with 0 and does not fall back to the base class:
    // with only 1 and 2 added, 7 gives no text.
    if (value->GetLong(&number, 0))
        return LookupText(number, out) ? 1 : 0;
    return CTagsRegNodeTag::ValueToDisplayText(value, out);
}

int CTagsRegNodeEnum::ParseText(CKivPtr<CKivVar>& out, const CStringA& text)
{
    if (GetType() != KivTypeUndefined || GetParseCallback() != nullptr)
        return CTagsRegNodeTag::ParseText(out, text);
    CTagsRegistryServer* registry = GetTagsRegistry();
    // The concrete class is chosen by the tag's key, so the node must be known to the registry.
    // out is replaced even when parsing then fails.
    out = registry != nullptr ? CreateValueForTag(registry->TagKeyFromNode(this)) : CKivPtr<CKivVar>();
    if (!out)
        return 0;
    if (!out->IsExactClass(KIV_RUNTIME_CLASS(CKivVarUndefined)))
        return out->FromText(text, 0) ? 1 : 0;
    // An undefined value gets its content through a temporary byte value, which reads the text and
    // passes on its data and count.
    CKivVarByte bytes;
    if (!bytes.FromText(text, 0))
        return 0;
    static_cast<CKivVarUndefined*>(out.Get())->SetData(bytes.GetData(), bytes.GetCount());
    return 1;
}

} // namespace KIVLib
