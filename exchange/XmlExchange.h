// The XML exchange document, built and read with TinyXML:
//
//   <?xml version="1.0" encoding="UTF-8" ?>
//   <ExifExport ver="2.0" program="Tessarel" ProgramVersion="2.0" Firm="Brisk Tern">
//     <FileInfo> <Property> <tag>/File/Main/FileName</tag> <type>ascii</type>
//                           <count>9</count> <Value>photo.jpg</Value> </Property> ... </FileInfo>
//     <ExifInfo> ... </ExifInfo>
//     <IptcInfo> ... </IptcInfo>
//   </ExifExport>
//
// Texts in the document are UTF-8; the collection's texts are in the system code page.
#pragma once

#include <string>

#include "kivlib/registry/TagKey.h"
#include "platform/atl/CSimpleArray.h"
#include "platform/atl/CStringA.h"
#include "platform/win32/WinTypes.h"

class TiXmlElement;

namespace KIVLib {

class CKivMetadata;
struct ExchangeReport;

// Writes the document of metadata to path, through a temporary file renamed over a file there
// only when the whole document was written (CExportFile). Each family element is filled by
// CKivMetadata::WriteXml, or by CKivMetadata::WriteXmlSelected over *keys when keys is not null;
// a null metadata leaves the three family elements empty. The document is printed as TinyXML
// prints it, four blanks per level, except that a CDATA section stays inside its element's line.
// S_OK, or why the file was not written (CExportFile::Commit); a file at path is then as it was.
HRESULT SaveXmlDocument(const char* path, CKivMetadata* metadata, const CSimpleArray<TagKey>* keys);

// Loads the document at path and hands the first child of its "ExifInfo" and then of its
// "IptcInfo" element, when that child is an element, to metadata's CKivMetadata::ReadXml, which
// tells report (when not null) what it applied, for an image of Exiv2's imageType (0: not known).
// The root may have any name; "FileInfo" and "XmpInfo" are never read. White space inside texts
// is kept as it stands in the file.
//   S_OK                     a document was read (also when metadata is null: nothing is applied)
//   KIV_E_SOURCE_UNREADABLE  the file cannot be read: missing, a folder, not a regular file
//   KIV_E_NOT_XML_DOCUMENT   it does not parse, nests more than 1000 deep, or its root has
//                            neither an "ExifInfo" nor an "IptcInfo" element
// Nothing is changed unless the answer is S_OK.
HRESULT LoadXmlDocument(const char* path, CKivMetadata* metadata, ExchangeReport* report, int imageType);

// Appends to family a "Property" with the children "tag" (path), "type" (typeName) and "count"
// (count), and "Value" with value converted from the system code page to UTF-8 when value is
// not null. In "Value", each control character other than tab, LF and CR (which XML cannot
// carry) is written as a blank, and a text of nothing but white space is written as a CDATA
// section, which the reader keeps.
void AppendXmlProperty(TiXmlElement* family, const CStringA& path, const char* typeName, const CStringA& count,
                       const CStringA* value);

// Appends text to out as TinyXML's EncodeString writes a text: "&", "<", ">", '"' and "'" as
// entities ("&#xA9;" in a text too), each byte below 32 as a character reference "&#xHH;".
void AppendXmlText(const std::string& text, std::string& out);

// Makes an exported value text what the import reads back of it: each control character other
// than tab, LF and CR a blank (as AppendXmlProperty writes it); in a text of white space alone,
// which is written as a CDATA section, each CR LF and each lone CR an LF (as every XML reader
// gives the line ends of the document's own characters).
void XmlValueAsRead(CStringA& text);

// The texts of property's children "tag", "type", "count" and "Value" (exact names), stored at
// the indices of ExchangeWorkText; the "Value" text is converted from UTF-8 to the system code
// page. A text that no child gives is empty; a child without text (empty, or whose first child
// is not text) gives none; of several children of one name the last with text counts. Other
// children are ignored.
void ReadXmlPropertyTexts(const TiXmlElement* property, CStringA (&texts)[4]);

} // namespace KIVLib
