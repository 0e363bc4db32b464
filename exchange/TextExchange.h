// The text exchange file: lines of quoted tag path and quoted value text in UTF-8 (the system
// code page), after a header line, every line ending in CR LF:
//
//   ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.
//   "/Exif/Image/Make", "Canon"
#pragma once

#include <cstdint>

#include "kivlib/registry/TagKey.h"
#include "platform/atl/CSimpleArray.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

namespace KIVLib {

class CKivMetadata;
struct ExchangeReport;

// The first line of every exported file.
extern const char kTextExchangeHeader[];

// Writes the header line, then the lines of the File, Exif, IPTC and XMP families of metadata,
// in that order (CKivMetadata::WriteTextLines, or CKivMetadata::WriteTextLinesSelected over
// *keys when keys is not null), to a temporary file renamed over a file at path only when every
// line was written (CExportFile). A null metadata gives the header alone. S_OK, or why the file
// was not written; a file at path is then as it was.
HRESULT SaveTextDocument(const char* path, CKivMetadata* metadata, const CSimpleArray<TagKey>* keys);

// Applies the Exif, IPTC and XMP lines of the file at path to a copy of metadata, line by line
// in file order (the tag's parse and type check as CKivMetadata::SetValueFromText, the last line
// of a tag winning; the n-th line of a positional key sets its n-th entry, see IsPositionalKey;
// a line that fails changes nothing, and a line whose value is the entry's own exported text
// keeps the entry's value, see ParseImportedText), then merges the copy back, which marks every
// entry of metadata modified. A file that is well-formed UTF-8 (with or without the byte-order
// mark, which is dropped) is read as UTF-8, any other as Windows-1252, so that an older export
// and one saved again by an editor both read right. Lines of a maker-note group that metadata
// holds no value of are left out (CMakerNoteGroups), and so are other values for the tags that
// describe the strips or tiles of an IFD and the tags that the save of an image of Exiv2's
// imageType (0: not known) cannot write as given (CImageTagRules). report (when not null) counts
// the Exif and IPTC lines applied and gets those skipped, with why; XMP lines are neither.
//   S_OK                     the file holds the header line or a line of a tag path, File lines
//                            included (nothing happens to a null metadata)
//   KIV_E_SOURCE_UNREADABLE  it cannot be opened or read to its end
//   KIV_E_NOT_TEXT_DOCUMENT  it holds neither (an empty file, bytes of another kind)
// Nothing is changed unless the answer is S_OK.
HRESULT LoadTextDocument(const char* path, CKivMetadata* metadata, ExchangeReport* report, int imageType);

// The line of one entry: "path", "value" and CR LF, the texts as ExportedText gives them. A CR
// or LF inside value is written as a blank (BlankLineBreaks), so that a value always stays on its
// own line.
void FormatTextLine(const CStringA& path, const CStringA& value, CStringA& out);
// The same line appended to out, in one pass over the value.
void AppendTextLine(const CStringA& path, const CStringA& value, CStringA& out);

// Makes every CR and LF of text a blank.
void BlankLineBreaks(CStringA& text);

// Writes text to file: 0, or the Win32 error that stopped the write.
DWORD WriteTextToFile(HANDLE file, const CStringA& text);

// Splits one line of a file into the path and the value of a line that the import takes: the
// path is the text before the first comma, the value the text after it (empty without a comma).
// Each loses the white space at both ends and then one double quote at its start and one at its
// end, so that both come back as FormatTextLine wrote them: blanks and quotes inside the quotes
// are kept; empty fields after a quoted value (a sheet of more columns saved by a spreadsheet
// program) are dropped. Lines without quotes are read too. False for a line whose path holds none
// of "/Exif/", "/Iptc/" and "/Xmp/".
bool SplitTextLine(const CStringA& line, CStringA& path, CStringA& value);

// Reads a file to its end in pieces and hands out its lines one by one: every run of CR and LF
// ends a line, empty lines are skipped, and a line is always whole, whatever its length and
// wherever the pieces end.
class CTextLineReader
{
public:
    // file must be open for reading; it stays the caller's. At most size bytes are read: the
    // size of the file when it was opened, so that a device or a pipe without end (which reports
    // no size) is not read forever.
    CTextLineReader(HANDLE file, uint64_t size) : m_hFile(file), m_nLeft(size) {}

    // The next line, without its line end; false at the end of the file or after a read error
    // (a line cut by the error is dropped).
    bool Next(CStringA& line);
    // Whether a read failed.
    bool Failed() const { return m_bFailed; }

private:
    bool Fill();

    HANDLE m_hFile;
    uint64_t m_nLeft;   // bytes still to read
    CStringA m_pending; // the start of the line being gathered
    char m_buffer[65536];
    DWORD m_nFilled = 0; // bytes of m_buffer read
    DWORD m_nUsed = 0;   // bytes of m_buffer handed out or gathered
    bool m_bEnd = false; // the file's end or an error was reached
    bool m_bFailed = false;
};

} // namespace KIVLib
