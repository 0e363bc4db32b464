// A tag node whose integer values have display texts: the enumerated tags.
#pragma once

#include <cstdint>

#include "kivlib/registry/TagsRegNodeTag.h"
#include "platform/atl/CAtlList.h"
#include "platform/atl/CAtlMap.h"
#include "platform/atl/CStringA.h"

namespace KIVLib {

// The {value, text} pairs are kept in the order added. A value added twice keeps both pairs in
// the list, and lookups give the later text.
class CTagsRegNodeEnum : public CTagsRegNodeTag
{
    KIV_DECLARE_RUNTIME_CLASS(CTagsRegNodeEnum)

    struct ValuePair
    {
        int32_t value;
        CStringA text;
    };

    // memory, when given, supplies the description, the blocks of the pair list and of the value
    // index, and the texts.
    CTagsRegNodeEnum(CTagsRegNode* parent, int32_t id, const char* name, KivTypeCode type, uint32_t flags, int32_t min,
                     int32_t max, const char* description, IAtlMemMgr* memory = nullptr);
    ~CTagsRegNodeEnum() override;

    void AddValue(int32_t value, const CStringA& text);
    void AddValue(int32_t value, const char* text); // null: an empty text

    // The text of value; false, out unchanged, when the value is not listed.
    bool LookupText(int32_t value, CStringA& out) const;

    // The listed text of the value's first item when the value has an integer item 0 (a number
    // that is not listed gives 0 and leaves out unchanged); otherwise the tag's own display text.
    int ValueToDisplayText(CKivPtr<CKivVar> value, CStringA& out) override;

    // As the tag's own parsing, except for a tag of undefined bytes without a parse callback:
    // its value becomes the bytes of the text, read as a byte tag reads them (hexadecimal
    // tokens, as the value's text writes them, up to the first token that is not one), and a
    // text without a leading byte is refused. (Undefined bytes otherwise read text only into
    // the bytes they already hold, so a new value, which holds none, would take nothing and
    // still count as parsed.)
    int ParseText(CKivPtr<CKivVar>& out, const CStringA& text) override;

    // Walk of the pairs in the order added:
    //   for (POSITION pos = GetFirstValuePosition(); pos != nullptr;) { const ValuePair& p = GetNextValue(pos); }
    size_t GetValueCount() const { return m_values.GetCount(); }
    POSITION GetFirstValuePosition() const { return m_values.GetHeadPosition(); }
    // The pair at pos; pos moves on, null after the last.
    const ValuePair& GetNextValue(POSITION& pos) const { return m_values.GetNext(pos); }
    int32_t GetValue(POSITION pos) const { return m_values.GetAt(pos).value; }
    const CStringA& GetValueText(POSITION pos) const { return m_values.GetAt(pos).text; }

private:
    IAtlMemMgr* m_pMemory; // null: the heap
    CAtlList<ValuePair> m_values;
    CAtlMap<int, POSITION> m_valueIndex;
};

} // namespace KIVLib
