// A registry node that describes one tag: its value type, flags, item-count limits and the
// optional callbacks that format and parse its values.
#pragma once

#include <cstdint>

#include "kivlib/dictionary/TagTable.h" // TagFlags
#include "kivlib/object/KivPtr.h"
#include "kivlib/registry/TagValueCallbacks.h"
#include "kivlib/registry/TagsRegNode.h"
#include "kivlib/values/KivVar.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

class CTagsRegNodeTag : public CTagsRegNode
{
    KIV_DECLARE_RUNTIME_CLASS(CTagsRegNodeTag)

    // type is the tag's value type, flags its TagFlags; min is the number of items of a newly
    // created value of the tag, max the greatest count or length the dictionary gives (kept only).
    // memory, when given, holds the description.
    CTagsRegNodeTag(CTagsRegNode* parent, int32_t id, const char* name, KivTypeCode type, uint32_t flags, int32_t min,
                    int32_t max, const char* description, IAtlMemMgr* memory = nullptr);
    ~CTagsRegNodeTag() override;

    // node as a tag when it is one (a plain or an enumerated tag); null for a container, an
    // alias or a null node.
    static CTagsRegNodeTag* FromNode(CTagsRegNode* node);

    // Parses text into out, a new value of this tag (CreateValueForTag with the node's own key
    // on the process-wide registry). 0 when no value can be created (out is then null) or the
    // text does not parse; nonzero otherwise. With a parse callback, the callback parses.
    virtual int ParseText(CKivPtr<CKivVar>& out, const CStringA& text);
    // The full text of value (all items), or the edit-text callback's. 0 for a null value or
    // when the callback refuses the value.
    virtual int ValueToText(CKivPtr<CKivVar> value, CStringA& out);
    // The short display text of value, or the display-text callback's. 0 as for ValueToText.
    virtual int ValueToDisplayText(CKivPtr<CKivVar> value, CStringA& out);

    KivTypeCode GetType() const { return m_nType; }
    uint32_t GetFlags() const { return m_nFlags; }
    int32_t GetMin() const { return m_nMin; }
    int32_t GetMax() const { return m_nMax; }

    // Each callback may be null: the value's own operation then serves.
    void SetValueCallbacks(TagValueTextFn editText, TagParseFn parse, TagValueTextFn displayText);
    TagValueTextFn GetEditTextCallback() const { return m_pfnEditText; }
    TagParseFn GetParseCallback() const { return m_pfnParse; }
    TagValueTextFn GetDisplayTextCallback() const { return m_pfnDisplayText; }

private:
    KivTypeCode m_nType;
    uint32_t m_nFlags;
    int32_t m_nMin;
    int32_t m_nMax;
    TagValueTextFn m_pfnEditText = nullptr;
    TagParseFn m_pfnParse = nullptr;
    TagValueTextFn m_pfnDisplayText = nullptr;
};

} // namespace KIVLib
