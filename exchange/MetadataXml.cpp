// The collection's writers and reader of one family of the XML exchange document.
#include <tinyxml.h>

#include <charconv>
#include <map>

#include "exchange/ExchangeTag.h"
#include "exchange/XmlExchange.h"
#include "kivlib/dictionary/TagTable.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/registry/TagsRegistryServer.h"
#include "kivlib/values/NumberText.h"

namespace KIVLib {

namespace {

// The Property of entry under tag, whose path is texts[WorkTextPath]: its count is 0 and it has
// no "Value" when the entry has no value or the tag gives no text for it.
void WriteProperty(TiXmlElement* family, CTagsRegNodeTag* tag, const CKivMetadataEntry& entry, CStringA (&texts)[4])
{
    const CKivPtr<CKivVar> value = entry.GetValue();
    texts[WorkTextType] = CKivVarType(tag->GetType()).GetName();
    // "%u" of the count, without a formatted print per entry.
    char count[16];
    const std::to_chars_result end =
        std::to_chars(count, count + sizeof count, value ? static_cast<unsigned>(value->GetCount()) : 0u);
    texts[WorkTextCount] = CStringA(count, static_cast<int>(end.ptr - count));
    const bool hasText = value && tag->ValueToText(value, texts[WorkTextValue]) != 0;
    AppendXmlProperty(family, texts[WorkTextPath], texts[WorkTextType], texts[WorkTextCount],
                      hasText ? &texts[WorkTextValue] : nullptr);
}

} // namespace

int CKivMetadata::WriteXml(TiXmlElement* familyElement, TagGroupSelector selector)
{
    if (familyElement == nullptr)
        return 0;
    for (POSITION pos = FirstOfFamily(selector); pos != nullptr; NextOfFamily(pos, selector)) {
        const CKivMetadataEntry& entry = GetAt(pos);
        if (!entry.HasValue())
            continue;
        CTagsRegNodeTag* tag = FindExportTag(entry.GetKey(), m_workTexts[WorkTextPath]);
        if (tag != nullptr)
            WriteProperty(familyElement, tag, entry, m_workTexts);
    }
    return 0;
}

int CKivMetadata::WriteXmlSelected(TiXmlElement* familyElement, CSimpleArray<TagKey> keys, TagGroupSelector selector)
{
    if (familyElement == nullptr)
        return 0;
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CKivMetadataEntry& entry = GetOrCreate(keys[i]);
        if (!entry.MatchesSelector(selector))
            continue;
        CTagsRegNodeTag* tag = FindExportTag(keys[i], m_workTexts[WorkTextPath]);
        if (tag != nullptr)
            WriteProperty(familyElement, tag, entry, m_workTexts);
    }
    return 0;
}

int CKivMetadata::ReadXml(TiXmlElement* firstProperty)
{
    return ReadXml(firstProperty, nullptr);
}

int CKivMetadata::ReadXml(TiXmlElement* firstProperty, ExchangeReport* report, int imageType)
{
    CTagsRegistryServer* registry = GetTagsRegistry();
    if (registry == nullptr)
        return 0;
    const CMakerNoteGroups makerNotes(*this);
    const CImageTagRules imageTags(*this, imageType);
    CEntryIndex entries(*this);
    std::map<TagKey, int> stored; // Properties so far per positional key
    for (const TiXmlElement* property = firstProperty; property != nullptr; property = property->NextSiblingElement()) {
        ReadXmlPropertyTexts(property, m_workTexts);
        const CStringA& path = m_workTexts[WorkTextPath];
        if (path.IsEmpty())
            continue;
        CTagsRegNodeTag* tag = registry->FindTag(path);
        if (tag == nullptr) {
            SkipRow(report, path, kRowUnknownTag);
            continue;
        }
        const TagKey key = registry->TagKeyFromPath(path);
        // Every Property of a positional key takes its place, one that is skipped too: its entry
        // then keeps its value.
        const bool positional = entries.IsPositionalKey(tag, key);
        const int nth = positional ? stored[key]++ : 0;
        // The count and the type only vouch for the Property: the value takes the tag's type.
        uint32_t count = 0;
        KivTypeCode type = KivTypeInvalid;
        if (m_workTexts[WorkTextCount].IsEmpty() || m_workTexts[WorkTextType].IsEmpty() ||
            !ScanUnsigned32(m_workTexts[WorkTextCount].GetString(), count) ||
            !CKivVarType::FromName(m_workTexts[WorkTextType], type)) {
            SkipRow(report, path, kRowNoTypeOrCount);
            continue;
        }
        const CKivPtr<CKivVar> current = entries.NthEntryValue(key, nth);
        CKivPtr<CKivVar> value;
        // The export writes no "Value" for a value that its tag gives no text for: a Property
        // without text holds that entry's own value.
        CStringA currentText;
        const ImportedText imported =
            current && m_workTexts[WorkTextValue].IsEmpty() && tag->ValueToText(current, currentText) == 0
                ? ImportedText::Unchanged
                : ParseImportedText(tag, current, m_workTexts[WorkTextValue], value, XmlValueAsRead);
        const char* layout = nullptr;
        if (const char* refused = makerNotes.Refuses(key, imported == ImportedText::Parsed)) {
            SkipRow(report, path, refused);
        } else if (const char* unwritable = UnwritableTagReason(tag)) {
            // Never read: a Property that holds the entry's own text passes without a word.
            if (imported != ImportedText::Unchanged)
                SkipRow(report, path, unwritable);
        } else if (imported == ImportedText::Refused) {
            SkipRow(report, path,
                    m_workTexts[WorkTextValue].IsEmpty() ? CStringA(kRowEmptyValue)
                                                         : UnparsedValueReason(m_workTexts[WorkTextValue]));
        } else if (imported == ImportedText::Parsed && (layout = imageTags.Refuses(key, current, value)) != nullptr) {
            SkipRow(report, path, layout);
        } else {
            if (imported == ImportedText::Parsed)
                entries.StoreNthEntry(key, nth, value);
            else
                GetAt(entries.FindNthEntry(key, nth)).SetModified(1); // set again with its own value
            if (imported == ImportedText::Parsed && IsEmptyValue(value))
                SkipRow(report, path, kRowEmptyValue); // stored, but the save writes no empty value
            else
                CountAppliedRow(report);
        }
    }
    entries.ClearBeyondRows(stored);
    return 0;
}

} // namespace KIVLib
