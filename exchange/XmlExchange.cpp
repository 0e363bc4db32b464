#include "exchange/XmlExchange.h"

#include <tinyxml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#include "exchange/ExchangeReport.h"
#include "exchange/ExchangeTag.h"
#include "exchange/ExportFile.h"
#include "kivlib/image/KivMetadata.h"
#include "kivlib/values/Conversions.h"
#include "platform/atl/CAtlArray.h"

namespace KIVLib {
namespace {

const char* const kFamilyElements[] = {"FileInfo", "ExifInfo", "IptcInfo"};
const TagGroupSelector kFamilySelectors[] = {TagFamilyFile, TagFamilyExif, TagFamilyIptc};
static_assert(std::size(kFamilyElements) == std::size(kFamilySelectors));

const char* const kPropertyChildren[] = {"tag", "type", "count", "Value"};
static_assert(std::size(kPropertyChildren) == 4 && WorkTextPath == 0 && WorkTextType == 1 && WorkTextCount == 2 &&
              WorkTextValue == 3);

// TinyXML recurses once per level of nesting and takes time that grows with the square of the
// depth; the exchange document is four levels deep. A deeper file is not loaded.
constexpr size_t kMaxNesting = 1000;

// XML 1.0 has no way to write the control characters other than tab, LF and CR, not even as
// character references (TinyXML would write "&#x08;", which parsers refuse): each of them is
// written as a blank, so that every document stays well-formed.
void BlankControls(char* text)
{
    for (char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            *p = ' ';
    }
}

// TinyXML's reader drops a text made of white space alone, however it is set to treat white
// space; a CDATA section of it is kept.
bool IsWhiteSpaceOnly(const char* text)
{
    if (*text == '\0')
        return false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
    }
    return true;
}

void AppendTextChild(TiXmlElement* parent, const char* name, const char* text)
{
    auto* element = new TiXmlElement(name);
    parent->LinkEndChild(element);
    auto* node = new TiXmlText(text);
    node->SetCDATA(IsWhiteSpaceOnly(text));
    element->LinkEndChild(node);
}

bool StartsWith(const char* p, const char* prefix)
{
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// The end of the start tag whose name begins at p: the character after its ">", or null when
// the text ends first. A quoted attribute value (the quote after "=") may hold ">".
const char* SkipStartTag(const char* p, bool& empty)
{
    char last = '\0'; // the last character outside quotes that is not white space
    for (; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '>') {
            empty = last == '/';
            return p + 1;
        }
        if ((c == '"' || c == '\'') && last == '=') {
            p = std::strchr(p + 1, c);
            if (p == nullptr)
                return nullptr;
            last = c;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            last = c;
        }
    }
    return nullptr;
}

// False when elements in text nest deeper than limit. The count follows TinyXML's reading
// (comments, CDATA sections, declarations and other markup hold no elements, an end tag closes
// one) and never counts fewer levels than TinyXML would build.
bool NestingWithin(const char* text, size_t limit)
{
    size_t depth = 0;
    const char* p = text;
    while (p != nullptr && (p = std::strchr(p, '<')) != nullptr) {
        if (StartsWith(p, "<!--")) {
            p = std::strstr(p + 4, "-->");
            p = p != nullptr ? p + 3 : nullptr;
        } else if (StartsWith(p, "<![CDATA[")) {
            p = std::strstr(p + 9, "]]>");
            p = p != nullptr ? p + 3 : nullptr;
        } else if (p[1] == '!' || p[1] == '?' || p[1] == '/') {
            if (p[1] == '/' && depth > 0)
                --depth;
            p = std::strchr(p + 1, '>');
            p = p != nullptr ? p + 1 : nullptr;
        } else {
            bool empty = false;
            p = SkipStartTag(p + 1, empty);
            if (!empty && ++depth > limit)
                return false;
        }
    }
    return true;
}

// The bytes of the regular file at path, with every CR LF and every lone CR made LF, as
// TinyXML's LoadFile gives them to its parser; false when the file cannot be read (a folder, a
// device or a pipe, which LoadFile cannot measure, included). The file is opened without waiting:
// a pipe that nobody writes to would keep a blocking open waiting for ever.
bool ReadXmlFile(const char* path, std::string& out)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return false;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    const size_t read = std::fread(&bytes[0], 1, bytes.size(), file);
    std::fclose(file);
    if (read != bytes.size())
        return false;
    out.clear();
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            out += bytes[i];
            continue;
        }
        out += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return true;
}

// True when the end tag "</name>" (blanks allowed before its ">") starts at pos; end is "</name".
bool IsEndTag(const std::string& text, size_t pos, const char* end)
{
    if (text.compare(pos, std::strlen(end), end) != 0)
        return false;
    pos = text.find_first_not_of(" \t\n\r", pos + std::strlen(end));
    return pos != std::string::npos && text[pos] == '>';
}

// TinyXML drops a text of white space alone, which a value such as a camera's blank user comment
// is: a Value element that holds only white space gets it as a CDATA section, which TinyXML
// keeps, as the export writes such a value. Comments, CDATA sections and other markup are passed
// over as TinyXML reads them.
void KeepBlankValues(std::string& text)
{
    static const char kStart[] = "<Value>";
    static const char kEnd[] = "</Value";
    std::string out;
    size_t done = 0; // text before this has been copied to out
    size_t p = 0;
    while ((p = text.find('<', p)) != std::string::npos) {
        const char* at = text.c_str() + p;
        if (StartsWith(at, "<!--") || StartsWith(at, "<![CDATA[")) {
            const bool comment = at[2] == '-';
            const size_t end = text.find(comment ? "-->" : "]]>", p + (comment ? 4 : 9));
            if (end == std::string::npos)
                break;
            p = end + 3;
            continue;
        }
        if (!StartsWith(at, kStart)) {
            ++p;
            continue;
        }
        const size_t content = p + std::strlen(kStart);
        const size_t close = text.find('<', content);
        if (close == std::string::npos)
            break;
        const std::string blanks = text.substr(content, close - content);
        if (!IsWhiteSpaceOnly(blanks.c_str()) || !IsEndTag(text, close, kEnd)) {
            p = content;
            continue;
        }
        out.append(text, done, content - done);
        out += "<![CDATA[";
        out += blanks;
        out += "]]>";
        done = p = close;
    }
    if (done == 0)
        return;
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

void Indent(int depth, TIXML_STRING& out)
{
    for (int i = 0; i < depth; ++i)
        out += "    ";
}

void PrintText(const TiXmlText& text, TIXML_STRING& out)
{
    if (text.CDATA()) {
        out += "<![CDATA[";
        out += text.Value();
        out += "]]>";
    } else {
        AppendXmlText(text.ValueTStr(), out);
    }
}

// An element as TiXmlElement::Print lays it out: no children "<e />", one text child inline,
// else each child element on a line of its own, one level deeper. TinyXML puts a CDATA section on
// a line of its own, between line breaks and indentation that every other reader takes for part
// of the text; here it stays inline like any text.
void PrintElement(const TiXmlElement& element, int depth, TIXML_STRING& out)
{
    Indent(depth, out);
    out += "<";
    out += element.Value();
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        out += " ";
        attribute->Print(nullptr, 0, &out);
    }
    const TiXmlNode* first = element.FirstChild();
    if (first == nullptr) {
        out += " />";
        return;
    }
    out += ">";
    if (first == element.LastChild() && first->ToText() != nullptr) {
        PrintText(*first->ToText(), out);
    } else {
        for (const TiXmlNode* child = first; child != nullptr; child = child->NextSibling()) {
            if (const TiXmlText* text = child->ToText()) {
                PrintText(*text, out);
            } else if (const TiXmlElement* inner = child->ToElement()) {
                out += "\n";
                PrintElement(*inner, depth + 1, out);
            }
        }
        out += "\n";
        Indent(depth, out);
    }
    out += "</";
    out += element.Value();
    out += ">";
}

// The document as TiXmlDocument::Print lays it out, each top-level node followed by a line
// break. The exchange document holds a declaration and elements only.
TIXML_STRING PrintDocument(const TiXmlDocument& document)
{
    TIXML_STRING out;
    for (const TiXmlNode* node = document.FirstChild(); node != nullptr; node = node->NextSibling()) {
        if (const TiXmlDeclaration* declaration = node->ToDeclaration())
            declaration->Print(nullptr, 0, &out);
        else if (const TiXmlElement* element = node->ToElement())
            PrintElement(*element, 0, out);
        out += "\n";
    }
    return out;
}

// TinyXML's white-space setting is one process-wide flag, read while it parses: every load
// here holds this lock, keeps white space and puts the setting back afterwards.
std::mutex g_parseLock;

class CKeepWhiteSpace
{
public:
    CKeepWhiteSpace() : m_lock(g_parseLock), m_bCondensed(TiXmlBase::IsWhiteSpaceCondensed())
    {
        TiXmlBase::SetCondenseWhiteSpace(false);
    }
    ~CKeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(m_bCondensed); }
    CKeepWhiteSpace(const CKeepWhiteSpace&) = delete;
    CKeepWhiteSpace& operator=(const CKeepWhiteSpace&) = delete;

private:
    std::lock_guard<std::mutex> m_lock;
    bool m_bCondensed;
};

} // namespace

HRESULT SaveXmlDocument(const char* path, CKivMetadata* metadata, const CSimpleArray<TagKey>* keys)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("ExifExport");
    document.LinkEndChild(root);
    root->SetAttribute("ver", "2.0");
    root->SetAttribute("program", "Tessarel");
    root->SetAttribute("ProgramVersion", "2.0");
    root->SetAttribute("Firm", "Brisk Tern");
    for (size_t i = 0; i < std::size(kFamilyElements); ++i) {
        auto* family = new TiXmlElement(kFamilyElements[i]);
        root->LinkEndChild(family);
        if (metadata == nullptr)
            continue;
        if (keys != nullptr)
            metadata->WriteXmlSelected(family, *keys, kFamilySelectors[i]);
        else
            metadata->WriteXml(family, kFamilySelectors[i]);
    }
    const TIXML_STRING text = PrintDocument(document);
    CExportFile file(path);
    if (file.Create())
        file.Write(text.c_str(), text.size());
    return file.Commit();
}

HRESULT LoadXmlDocument(const char* path, CKivMetadata* metadata, ExchangeReport* report, int imageType)
{
    std::string text;
    if (path == nullptr || !ReadXmlFile(path, text))
        return KIV_E_SOURCE_UNREADABLE;
    if (!NestingWithin(text.c_str(), kMaxNesting))
        return KIV_E_NOT_XML_DOCUMENT;
    // The values are taken as UTF-8. A file that is not well-formed UTF-8 (an editor saved it in
    // Latin-1, whatever its declaration says) is read as Windows-1252, as a text source is; the
    // parser then gives character references as UTF-8 too, whatever the declaration names.
    if (!IsUtf8(text.data(), text.size()) && text.size() <= INT_MAX / 3) {
        CStringA converted;
        if (Cp1252ToAnsi(CStringA(text.data(), static_cast<int>(text.size())), converted))
            text.assign(converted.GetString(), static_cast<size_t>(converted.GetLength()));
    }
    KeepBlankValues(text);
    TiXmlDocument document(path);
    {
        CKeepWhiteSpace keep;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    }
    if (document.Error())
        return KIV_E_NOT_XML_DOCUMENT;
    TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr || (root->FirstChild("ExifInfo") == nullptr && root->FirstChild("IptcInfo") == nullptr))
        return KIV_E_NOT_XML_DOCUMENT;
    if (metadata == nullptr)
        return S_OK;
    TiXmlHandle rootHandle(root);
    for (const char* name : {"ExifInfo", "IptcInfo"}) {
        TiXmlNode* first = rootHandle.FirstChild(name).FirstChild().ToNode();
        if (first != nullptr && first->ToElement() != nullptr)
            metadata->ReadXml(first->ToElement(), report, imageType);
    }
    return S_OK;
}

void AppendXmlText(const std::string& text, std::string& out)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char* const data = text.data();
    const size_t size = text.size();
    size_t run = 0; // the start of the bytes not appended yet, which stand as they are
    for (size_t i = 0; i < size;) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 32 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'') {
            ++i;
            continue;
        }
        out.append(data + run, i - run);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default: {
            const char reference[] = {'&', '#', 'x', kHex[c >> 4], kHex[c & 0xF], ';'};
            out.append(reference, sizeof reference);
        }
        }
        run = ++i;
    }
    out.append(data + run, size - run);
}

void AppendXmlProperty(TiXmlElement* family, const CStringA& path, const char* typeName, const CStringA& count,
                       const CStringA* value)
{
    auto* property = new TiXmlElement("Property");
    family->LinkEndChild(property);
    AppendTextChild(property, "tag", path);
    AppendTextChild(property, "type", typeName);
    AppendTextChild(property, "count", count);
    CAtlArray<char> utf8;
    if (value != nullptr && AnsiToUtf8(*value, utf8) && utf8.GetCount() > 0) {
        BlankControls(utf8.GetData());
        AppendTextChild(property, "Value", utf8.GetData());
    }
}

void XmlValueAsRead(CStringA& text)
{
    // A text is written with its control characters as character references, which every
    // reader gives back as they were; only a CDATA section holds them as they are, and there
    // line ends are read as LF.
    const bool cdata = IsWhiteSpaceOnly(text);
    CStringA read;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\r' && cdata) {
            read += '\n';
            if (i + 1 < length && text[i + 1] == '\n')
                ++i;
        } else {
            read += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' ? ' ' : c;
        }
    }
    text = read;
}

void ReadXmlPropertyTexts(const TiXmlElement* property, CStringA (&texts)[4])
{
    for (CStringA& text : texts)
        text.Empty();
    for (const TiXmlElement* child = property->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const char* text = child->GetText();
        if (text == nullptr)
            continue;
        for (int i = 0; i < 4; ++i) {
            if (std::strcmp(child->Value(), kPropertyChildren[i]) != 0)
                continue;
            if (i != WorkTextValue)
                texts[i] = text;
            else if (!Utf8ToAnsi(text, static_cast<int>(std::strlen(text)) + 1, texts[i]))
                texts[i].Empty();
        }
    }
}

} // namespace KIVLib
