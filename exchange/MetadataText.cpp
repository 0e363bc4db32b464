// The collection's writers of lines of the text exchange file.
#include "exchange/ExchangeTag.h"
#include "exchange/TextExchange.h"
#include "kivlib/image/KivMetadata.h"

namespace KIVLib {

namespace {

// Writes the line of entry when the exports take its tag and the tag gives a text for its value,
// and the line of an XMP property that the dictionary does not list, with the value's own text.
void WriteEntryLine(HANDLE file, const CKivMetadataEntry& entry, CStringA (&texts)[4])
{
    if (!entry.HasValue())
        return;
    CTagsRegNodeTag* tag = FindExportTag(entry.GetKey(), texts[WorkTextPath]);
    if (tag != nullptr ? tag->ValueToText(entry.GetValue(), texts[WorkTextValue]) == 0
                       : !FindUnlistedXmpPath(entry, texts[WorkTextPath]) ||
                             !entry.GetValue()->ToText(texts[WorkTextValue], 0))
        return;
    CStringA line;
    FormatTextLine(texts[WorkTextPath], texts[WorkTextValue], line);
    WriteTextToFile(file, line);
}

} // namespace

int CKivMetadata::WriteTextLines(HANDLE file, TagGroupSelector selector)
{
    for (POSITION pos = FirstOfFamily(selector); pos != nullptr; NextOfFamily(pos, selector))
        WriteEntryLine(file, GetAt(pos), m_workTexts);
    return 0;
}

int CKivMetadata::WriteTextLinesSelected(HANDLE file, CSimpleArray<TagKey> keys, TagGroupSelector selector)
{
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CKivMetadataEntry& entry = GetOrCreate(keys[i]);
        if (entry.MatchesSelector(selector))
            WriteEntryLine(file, entry, m_workTexts);
    }
    return 0;
}

} // namespace KIVLib
