// The collection's writers of lines of the text exchange file.
#include "exchange/ExchangeTag.h"
#include "exchange/TextExchange.h"
#include "kivlib/image/KivMetadata.h"
#include "platform/win32/WinError.h"

namespace KIVLib {

namespace {

// Appends the line of entry to lines when the exports take its tag and the tag gives a text for
// its value, and the line of an XMP property that the dictionary does not list, with the value's
// own text.
void AppendEntryLine(CStringA& lines, const CKivMetadataEntry& entry, CStringA (&texts)[4])
{
    if (!entry.HasValue())
        return;
    CTagsRegNodeTag* tag = FindExportTag(entry.GetKey(), texts[WorkTextPath]);
    if (tag != nullptr
            ? tag->ValueToText(entry.GetValue(), texts[WorkTextValue]) == 0
            : !FindUnlistedXmpPath(entry, texts[WorkTextPath]) || !entry.GetValue()->ToText(texts[WorkTextValue], 0))
        return;
    AppendTextLine(texts[WorkTextPath], texts[WorkTextValue], lines);
}

// The lines of a family go to the file in one write, not one write per line: 0, or the error
// of the failed write.
DWORD WriteLines(HANDLE file, const CStringA& lines)
{
    return lines.IsEmpty() ? ERROR_SUCCESS : WriteTextToFile(file, lines);
}

} // namespace

int CKivMetadata::WriteTextLines(HANDLE file, TagGroupSelector selector)
{
    CStringA lines;
    for (POSITION pos = FirstOfFamily(selector); pos != nullptr; NextOfFamily(pos, selector))
        AppendEntryLine(lines, GetAt(pos), m_workTexts);
    return static_cast<int>(WriteLines(file, lines));
}

int CKivMetadata::WriteTextLinesSelected(HANDLE file, CSimpleArray<TagKey> keys, TagGroupSelector selector)
{
    CStringA lines;
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CKivMetadataEntry& entry = GetOrCreate(keys[i]);
        if (entry.MatchesSelector(selector))
            AppendEntryLine(lines, entry, m_workTexts);
    }
    return static_cast<int>(WriteLines(file, lines));
}

} // namespace KIVLib
