// The XML exchange document: the exact export of the fixture image, the export over chosen keys,
// the import's rules (which families, tags, counts, types and names it takes, repeated tags,
// white space) and hostile files, which import nothing.
#include <tinyxml.h>

#include <sys/stat.h>

#include <functional>

#include "ExchangeFixture.h"
#include "exchange/ExchangeReport.h"
#include "exchange/XmlExchange.h"
#include "support/RunCommand.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

// A Property of the document; a null child is left out.
std::string Property(const char* tag, const char* type, const char* count, const char* value,
                     const char* element = "Property")
{
    // The strings go in unescaped, so a case can put markup into a value, such as a CDATA section
    // or a character reference. A text that needs "&" or "<" as a plain character has to bring it
    // escaped.
    std::string xml = std::string("<") + element + ">";
    // Null and "" are two different cases: null leaves the element out, while "" writes an element
    // without text. The import cases use both, for the tag as well as for the type.
    if (tag != nullptr)
        xml += std::string("<tag>") + tag + "</tag>";
    if (type != nullptr)
        xml += std::string("<type>") + type + "</type>";
    if (count != nullptr)
        xml += std::string("<count>") + count + "</count>";
    if (value != nullptr)
        xml += std::string("<Value>") + value + "</Value>";
    return xml + "</" + element + ">";
}

// The count stays 1 however long the text is: the import wants a count that scans but does not
// hold it against the value, as the case with a "ushort" type and a huge count on a text tag
// shows.
std::string Ascii(const char* tag, const char* value)
{
    return Property(tag, "ascii", "1", value);
}

// A document with the given contents of its family elements.
std::string Document(const std::string& exif, const std::string& iptc = "", const std::string& others = "",
                     const char* root = "ExifExport")
{
    // The others text is written ahead of both families although it follows them in the parameter
    // list. Cases use this to put FileInfo, XmpInfo or a lower-case exifinfo in front of the
    // groups that the import reads.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<") + root + " ver=\"2.0\">" + others +
           "<ExifInfo>" + exif + "</ExifInfo><IptcInfo>" + iptc + "</IptcInfo></" + root + ">\n";
}

class XmlExchange : public FixtureImageTest
{
protected:
    // Imports the document text into the fixture's collection; answers the import's answer.
    HRESULT Import(const std::string& document, ExchangeReport* report = nullptr)
    {
        // The report is handed on as it is, null included, so a test that does not ask about
        // skipped entries can leave it out.
        const std::string path = ImportFile("import.xml", document);
        return m_image->ImportXml(path.c_str(), report);
    }
};

TEST_F(XmlExchange, FixtureExportsTheExpectedDocument)
{
    // The whole file is compared below, so the values in the collection have to be settled before
    // the export writes them.
    FixFileFacts(*m_metadata);
    const std::string path = m_dir.Path("fixture.xml");
    EXPECT_EQ(m_image->ExportXml(path.c_str()), S_OK);
    EXPECT_EQ(ReadFile(path), ExpectedOutput(path, "fixture.xml"));
    // Texts with markup characters, a code-page letter and control characters stay well-formed.
    const KivTest::CommandResult lint = KivTest::RunCommand({"xmllint", "--noout", path});
    // The comparison above cannot tell whether the expected document is itself well-formed, so a
    // second parser judges the file. The test therefore needs xmllint on the machine that runs it.
    EXPECT_TRUE(lint.Succeeded()) << lint.Describe({"xmllint", "--noout", path});
}

TEST_F(XmlExchange, ImageWithoutMetadataExportsEmptyFamilies)
{
    // A missing collection is no error for the export: it answers S_OK and still writes a
    // document, which is compared in full.
    m_image->SetMetadata(nullptr);
    const std::string path = m_dir.Path("empty.xml");
    EXPECT_EQ(m_image->ExportXml(path.c_str()), S_OK);
    EXPECT_EQ(ReadFile(path), ExpectedOutput(path, "empty.xml"));
}

TEST_F(XmlExchange, ExportOverChosenKeysFollowsTheList)
{
    // The list mixes families and does not keep a family's keys together, so an export that sorted
    // or regrouped the keys in a way of its own would show up in the comparison. It also names a
    // key that the collection lacks and one that the dictionary lacks.
    FixFileFacts(*m_metadata);
    const TagKey copyright = KeyOf("/Exif/Image/Copyright");
    CSimpleArray<TagKey> keys;
    for (const char* path :
         {"/Iptc/Application/Keywords", "/Exif/Image/Make", "/Exif/Image/Copyright", "/Exif/Image/ExifIFD",
          "/File/Main/FileName", "/Xmp/Dublin Core Schema/Title", "/Exif/Image/Orientation"})
        keys.Add(KeyOf(path));
    keys.Add(0x0201ABCE); // a tag outside the dictionary
    const std::string path = m_dir.Path("selected.xml");
    EXPECT_EQ(m_image->ExportXmlSelected(path.c_str(), keys), S_OK);
    EXPECT_EQ(ReadFile(path), ExpectedOutput(path, "selected.xml"));
    // The key that the collection lacked got a clean entry without a value.
    const POSITION pos = m_metadata->Find(copyright);
    // GetAt below needs a valid position, so a missing entry has to end the test here.
    ASSERT_NE(pos, nullptr);
    EXPECT_FALSE(m_metadata->GetAt(pos).HasValue());
    EXPECT_EQ(m_metadata->GetAt(pos).IsModified(), 0);
}

TEST_F(XmlExchange, UnwritablePathWritesNothing)
{
    const std::string path = m_dir.Path("missing-folder/out.xml");
    // The folder in the path does not exist, so the answer must be the Win32 code 3 wrapped as an
    // HRESULT, 0x80070003, and not a general failure.
    EXPECT_EQ(m_image->ExportXml(path.c_str()), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    struct stat info;
    // stat answers nonzero when it finds nothing at the path, so the export has neither made the
    // folder nor left a partial file behind.
    EXPECT_NE(stat(path.c_str(), &info), 0);
}

// A case lists only the entries that its import changes. The test applies the list to a snapshot
// of the collection and compares the whole, so an entry changed without being listed fails the
// case, and an empty list demands that nothing was taken.
struct ImportCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::string document;
    std::vector<Change> changes;
};

// GoogleTest finds this overload through the type's namespace; without it a failing case would be
// printed as a dump of the struct's bytes.
void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

// Some results need tracing. In LaterChildWithTextWins the last tag is empty, so the one before
// it, Artist, counts; likewise "second" stands, since the empty Value and the one that starts with
// a comment give no text. A count scans up to 4294967295, blanks around it included, but
// 4294967296, "-1" and "5x" do not. In NamesAreCaseSensitive the lower-case value element is not
// seen, so Make gets an empty text, just as a Property without a Value does; for Orientation an
// empty text does not parse, and its entry stays.
const ImportCase kImportCases[] = {
    {"ExifAndIptcValuesAreSetAndMissingTagsAppended",
     Document(Ascii("/Exif/Image/Make", "New make") + Property("/Exif/Image/Orientation", "ushort", "1", "3") +
                  Ascii("/Exif/Image/Copyright", "(c) Fixture"),
              Ascii("/Iptc/Application/ObjectName", "Renamed")),
     {{"/Exif/Image/Make", 0, "New make"},
      {"/Exif/Image/Orientation", 0, "3"},
      {"/Exif/Image/Copyright", 0, "(c) Fixture"},
      {"/Iptc/Application/ObjectName", 0, "Renamed"}}},
    {"FileInfoAndXmpInfoAreNotRead",
     Document("", "",
              "<FileInfo>" + Ascii("/Exif/Image/Make", "from FileInfo") + "</FileInfo><XmpInfo>" +
                  Ascii("/Exif/Image/Model", "from XmpInfo") + "</XmpInfo>"),
     {}},
    {"ReadOnlyAndInternalTagsAreSkipped",
     Document(Ascii("/File/Main/FileName", "renamed.jpg") +
              Property("/Exif/Image/SamplesPerPixel", "ushort", "1", "3") +
              Property("/Exif/Image/ExifIFD", "ulong", "1", "9") + Ascii("/Exif/Image/MakerNote", "00")),
     {}},
    {"PropertiesWithoutTagTypeOrCountAreSkipped",
     Document(Ascii("/Exif/Image/Make", "kept") + Property("/Exif/Image/Model", nullptr, "1", "no type") +
              Property("/Exif/Image/Artist", "ascii", nullptr, "no count") +
              Property("/Exif/Image/Copyright", "", "1", "empty type") + Property(nullptr, "ascii", "1", "no tag") +
              Property("", "ascii", "1", "empty tag")),
     {{"/Exif/Image/Make", 0, "kept"}}},
    {"CountsAndTypesThatDoNotScanAreSkipped",
     Document(Property("/Exif/Image/Make", "ascii", "x", "x") + Property("/Exif/Image/Make", "ascii", "5x", "5x") +
              Property("/Exif/Image/Make", "ascii", "-1", "-1") +
              Property("/Exif/Image/Make", "ascii", "4294967296", "2^32") +
              Property("/Exif/Image/Make", "Ascii", "1", "Ascii") +
              Property("/Exif/Image/Make", "string", "1", "string") +
              Property("/Exif/Image/Model", "ushort", " 4294967295 ", "type and count only vouch")),
     {{"/Exif/Image/Model", 0, "type and count only vouch"}}},
    {"UnknownPathsAndUnparsableValuesAreSkipped",
     Document(Ascii("/Exif/Image/NoSuchTag", "x") + Ascii("/Exif/Image", "a group") + Ascii("Exif", "a family") +
              Property("/Exif/Image/Orientation", "ushort", "1", "sideways") +
              Property("/Iptc/Application/DateCreated", "iptcdate", "1", "2021-13-45")),
     {}},
    {"PathsByIdsNameTheirTags", Document(Ascii("/Exif/0x1/0x10f", "by ids")), {{"/Exif/Image/Make", 0, "by ids"}}},
    {"LaterChildWithTextWins",
     Document("<Property><tag>/Exif/Image/Make</tag><tag>/Exif/Image/Artist</tag><tag/><type>ascii</type>"
              "<count>1</count><Value>first</Value><Value>second</Value><Value></Value><Value><!-- c -->x</Value>"
              "</Property>"),
     {{"/Exif/Image/Artist", 0, "second"}}},
    {"LaterPropertyOfATagWins",
     Document(Ascii("/Exif/Image/Make", "one") + Ascii("/Exif/Image/Make", "two") +
              Ascii("/Exif/Image/Copyright", "new one") + Ascii("/Exif/Image/Copyright", "new two")),
     {{"/Exif/Image/Make", 0, "two"}, {"/Exif/Image/Copyright", 0, "new two"}}},
    {"RepeatedDatasetsFillTheirOwnEntries",
     Document("", Ascii("/Iptc/Application/Keywords", "k1") + Ascii("/Iptc/Application/Keywords", "k2") +
                      Ascii("/Iptc/Application/ObjectName", "between") + Ascii("/Iptc/Application/Keywords", "k3") +
                      Ascii("/Iptc/Application/Keywords", "k4")),
     {{"/Iptc/Application/Keywords", 0, "k1"},
      {"/Iptc/Application/Keywords", 1, "k2"},
      {"/Iptc/Application/ObjectName", 0, "between"},
      {"/Iptc/Application/Keywords", 2, "k3"},
      {"/Iptc/Application/Keywords", 3, "k4"}}},
    {"FewerRepeatedDatasetsRemoveTheOthers",
     Document("", Ascii("/Iptc/Application/Keywords", "only")),
     {{"/Iptc/Application/Keywords", 0, "only"},
      {"/Iptc/Application/Keywords", 1, "<none>"},
      {"/Iptc/Application/Keywords", 2, "<none>"}}},
    {"GroupWhoseFirstChildIsNoElementIsNotRead",
     Document("<!-- first -->" + Ascii("/Exif/Image/Make", "after a comment"),
              "text first" + Ascii("/Iptc/Application/ObjectName", "after text")),
     {}},
    {"OnlyTheFirstGroupOfANameIsRead",
     "<ExifExport><ExifInfo>" + Ascii("/Exif/Image/Make", "first group") + "</ExifInfo><ExifInfo>" +
         Ascii("/Exif/Image/Model", "second group") + "</ExifInfo></ExifExport>",
     {{"/Exif/Image/Make", 0, "first group"}}},
    {"NamesAreCaseSensitive",
     Document("<Property><tag>/Exif/Image/Make</tag><type>ascii</type><count>1</count><value>lower</value></Property>"
              "<Property><Tag>/Exif/Image/Artist</Tag><type>ascii</type><count>1</count><Value>x</Value></Property>",
              "", "<exifinfo>" + Ascii("/Exif/Image/Model", "lower-case group") + "</exifinfo>"),
     {{"/Exif/Image/Make", 0, ""}}},
    {"AnyRootAndAnyPropertyNameAreRead",
     Document(Property("/Exif/Image/Make", "ascii", "1", "item", "Item"), "", "", "Other"),
     {{"/Exif/Image/Make", 0, "item"}}},
    {"PropertyWithoutValueImportsAnEmptyText",
     Document(Property("/Exif/Image/Artist", "ascii", "0", nullptr) +
              Property("/Exif/Image/Orientation", "ushort", "1", nullptr)),
     {{"/Exif/Image/Artist", 0, ""}}},
    {"WhiteSpaceInsideValuesIsKept",
     Document(Ascii("/Exif/Image/Artist", "  a  b \t c  ") + Ascii("/Exif/Image/Make", "\n  two\r\n lines \n"),
              Ascii("/Iptc/Application/Caption", "<![CDATA[   ]]>")),
     {{"/Exif/Image/Artist", 0, "  a  b \t c  "},
      {"/Exif/Image/Make", 0, "\n  two\n lines \n"},
      {"/Iptc/Application/Caption", 0, "   "}}},
    // As other XML programs write a value of blanks alone, without a CDATA section; markup that
    // only looks like such a value stays as it is.
    {"ValueOfWhiteSpaceAloneIsKept",
     Document(Ascii("/Exif/Image/Artist", " \t\r\n ") +
              "<Property><tag>/Exif/Image/Model</tag><type>ascii</type><count>1</count><Value>  </Value ></Property>" +
              Ascii("/Exif/Image/Software", "<![CDATA[<Value> </Value>]]>")),
     {{"/Exif/Image/Artist", 0, " \t\n "},
      {"/Exif/Image/Model", 0, "  "},
      {"/Exif/Image/Software", 0, "<Value> </Value>"}}},
    {"Utf8AndReferencesKeepEveryCharacter",
     Document(Ascii("/Exif/Image/Make", "Caf\xC3\xA9 \xE2\x9C\x93 \xE5\xB1\xB1 \xF0\x9F\x98\x80") +
              Ascii("/Exif/Image/Model", "&#x41;&#233;&amp;&#10;&#x5C71;&#x1F600;")),
     {{"/Exif/Image/Make", 0, "Caf\xC3\xA9 \xE2\x9C\x93 \xE5\xB1\xB1 \xF0\x9F\x98\x80"},
      {"/Exif/Image/Model", 0, "A\xC3\xA9&\n\xE5\xB1\xB1\xF0\x9F\x98\x80"}}},
};

// A class of its own, because GetParam may only be called in a parameterized test; the plain tests
// of XmlExchange have no parameter.
class XmlImportRules : public XmlExchange, public ::testing::WithParamInterface<ImportCase>
{};

TEST_P(XmlImportRules, StoreExactlyTheTakenProperties)
{
    // The import changes the collection in place, so the snapshot has to be taken first.
    const std::vector<EntryState> before = EntryStates(*m_metadata);
    // Skipped Properties do not make the import fail: the answer is S_OK even for the cases in
    // which nothing is stored.
    EXPECT_EQ(Import(GetParam().document), S_OK);
    EXPECT_STATES(EntryStates(*m_metadata), WithChanges(before, GetParam().changes));
}

// Without this function the cases would be numbered, and a failure would not say which rule it
// concerns.
INSTANTIATE_TEST_SUITE_P(Cases, XmlImportRules, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlExchange, PropertiesWithoutAValidTypeAndCountAreNamed)
{
    // Skipped Properties are reported in document order, and the import goes on past them: Make
    // comes last in the document and is still applied.
    ExchangeReport report;
    EXPECT_EQ(
        Import(Document(Property("/Exif/Image/Model", nullptr, "1", "no type") +
                        Property("/Exif/Image/Artist", "ascii", "x", "bad count") + Ascii("/Exif/Image/Make", "kept")),
               &report),
        S_OK);
    EXPECT_EQ(report.applied, 1u);
    // The lines below index into the list, so a wrong size has to stop the test here.
    ASSERT_EQ(report.skipped.size(), 2u);
    EXPECT_STREQ(report.skipped[0].path, "/Exif/Image/Model");
    EXPECT_STREQ(report.skipped[0].why, "no valid type and count");
    EXPECT_STREQ(report.skipped[1].path, "/Exif/Image/Artist");
}

TEST_F(XmlExchange, WhiteSpaceOfValuesSurvivesExportAndImport)
{
    // Two of the texts are white space alone, which the export writes as a CDATA section. They
    // hold no CR, because a CR LF in such a section reads back as LF. The CR LF in the text for
    // Make survives, since beside other characters the CR is written as a character reference.
    const struct
    {
        const char* path;
        const char* text;
    } values[] = {
        {"/Exif/Image/Artist", "  a  b  "},
        {"/Exif/Image/Make", "\tx\r\n y\n"},
        {"/Exif/Image/Model", " "},
        {"/Iptc/Application/Caption", "  \t\n  "},
    };
    for (const auto& value : values)
        ASSERT_TRUE(m_metadata->SetValueFromText(KeyOf(value.path), value.text)) << value.path;
    const std::string path = m_dir.Path("blanks.xml");
    m_image->ExportXml(path.c_str());
    // The second image is read from the fixture's file, which the texts set above were not written
    // to. What it shows afterwards can thus only come from the import.
    CKivPtr<CKivImage> second = OpenAndRead(m_imagePath);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ImportXml(path.c_str()), S_OK);
    for (const auto& value : values) {
        CStringA text;
        EXPECT_TRUE(second->GetMetadata()->GetValueText(KeyOf(value.path), text));
        EXPECT_STREQ(text, value.text) << value.path;
    }
}

TEST_F(XmlExchange, ImportLeavesTinyXmlWhiteSpaceSettingAsItWas)
{
    // The setting is a static of TinyXML, shared by the whole process, and reading values with
    // their blanks needs it switched off. Both starting values are tried, since with one alone an
    // import that always left that value behind would pass.
    for (bool condensed : {true, false}) {
        TiXmlBase::SetCondenseWhiteSpace(condensed);
        EXPECT_EQ(Import(Document(Ascii("/Exif/Image/Artist", " x  y "))), S_OK);
        EXPECT_EQ(TiXmlBase::IsWhiteSpaceCondensed(), condensed);
        // A failing import leaves by another path, and the setting has to be put back there too.
        EXPECT_EQ(Import("<unclosed>"), KIV_E_NOT_XML_DOCUMENT);
        EXPECT_EQ(TiXmlBase::IsWhiteSpaceCondensed(), condensed);
    }
    // The loop ends with the setting at false, so TinyXML's default is restored for the tests that
    // follow. The checks above are EXPECTs, which do not return, so this line is reached even when
    // one of them fails.
    TiXmlBase::SetCondenseWhiteSpace(true);
}

TEST_F(XmlExchange, ImageWithoutMetadataImportsNothing)
{
    m_image->SetMetadata(nullptr);
    ExchangeReport report;
    EXPECT_EQ(Import(Document(Ascii("/Exif/Image/Make", "x")), &report), S_OK);
    // The import must not create a collection for an image that has none; the Property is dropped,
    // although the answer is S_OK.
    EXPECT_FALSE(m_image->GetMetadata());
    EXPECT_EQ(report.applied, 0u);
}

// Files that are no XML exchange document: the import fails, and the collection keeps every
// value and every flag.
std::string Written(const KivTest::TempDir& dir, const std::string& bytes)
{
    // Each case writes at most one file, so a single name is enough.
    return WrittenFile(dir, "hostile.xml", bytes);
}

// The files are made by functions, so that each is written only when its test runs, into that
// test's folder. Two answers are told apart: a source that cannot be read as a file, and bytes
// that were read but are no exchange document. The endless device belongs to the first kind:
// reading it never meets an end, so an import that read up to the end of the file would not
// return.
const HostileFile kHostileFiles[] = {
    {"NonexistentFile", [](const KivTest::TempDir& dir) { return dir.Path("missing.xml"); }, KIV_E_SOURCE_UNREADABLE},
    {"Folder", [](const KivTest::TempDir& dir) { return dir.Root(); }, KIV_E_SOURCE_UNREADABLE},
    {"EndlessDevice", [](const KivTest::TempDir&) { return std::string("/dev/zero"); }, KIV_E_SOURCE_UNREADABLE},
    {"EmptyFile", [](const KivTest::TempDir& dir) { return Written(dir, ""); }, KIV_E_NOT_XML_DOCUMENT},
    {"BinaryGarbage", [](const KivTest::TempDir& dir) { return Written(dir, Garbage(1 << 16, 7)); },
     KIV_E_NOT_XML_DOCUMENT},
    {"GarbageAfterAGoodStart",
     [](const KivTest::TempDir& dir) {
         // The first 120 bytes end right after "ascii" inside the open type element: 40 for the
         // declaration line, 22 for the root's start tag, 10 each for ExifInfo and Property, 27
         // for the tag element, 6 for the type's start tag and 5 for the word.
         return Written(dir, Document(Ascii("/Exif/Image/Make", "x")).substr(0, 120) + Garbage(4096, 9));
     },
     KIV_E_NOT_XML_DOCUMENT},
    {"UnclosedElements",
     [](const KivTest::TempDir& dir) {
         // The Property for Make is complete before the document breaks off. It must not be stored
         // all the same, so nothing may be applied until the whole document has parsed.
         return Written(dir, "<ExifExport><ExifInfo>" + Ascii("/Exif/Image/Make", "x") + "<Property><tag>");
     },
     KIV_E_NOT_XML_DOCUMENT},
    {"MismatchedEndTag",
     [](const KivTest::TempDir& dir) {
         return Written(dir, "<ExifExport><ExifInfo>" + Ascii("/Exif/Image/Make", "x") + "</IptcInfo></ExifExport>");
     },
     KIV_E_NOT_XML_DOCUMENT},
    {"PlainText", [](const KivTest::TempDir& dir) { return Written(dir, "\"/Exif/Image/Make\", \"x\"\r\n"); },
     KIV_E_NOT_XML_DOCUMENT},
    {"DeepNesting",
     [](const KivTest::TempDir& dir) {
         // This document is well-formed; only its depth of 200000 elements rules it out. TinyXML
         // parses nested elements by recursion, so such a depth has to be refused before it uses
         // up the stack.
         std::string deep;
         for (int i = 0; i < 200000; ++i)
             deep += "<a>";
         for (int i = 0; i < 200000; ++i)
             deep += "</a>";
         return Written(dir, Document(Ascii("/Exif/Image/Make", "x") + deep));
     },
     KIV_E_NOT_XML_DOCUMENT},
    {"DeepNestingLeftOpen",
     [](const KivTest::TempDir& dir) {
         // The ">" inside the quotes belongs to the attribute value, so each start tag ends only
         // at its second ">". With no end tags at all, the depth has to be found from the start
         // tags.
         std::string deep = "<ExifExport><ExifInfo>" + Ascii("/Exif/Image/Make", "x");
         for (int i = 0; i < 200000; ++i)
             deep += "<a x='>'>";
         return Written(dir, deep);
     },
     KIV_E_NOT_XML_DOCUMENT},
    {"AnotherKindOfXml",
     [](const KivTest::TempDir& dir) {
         // The root may have any name, as an import case shows, but the family groups must be its
         // own children. Here they lie one level deeper, under a child of svg.
         return Written(dir, "<?xml version=\"1.0\"?>\n<svg><ExifExport><ExifInfo>" + Ascii("/Exif/Image/Make", "x") +
                                 "</ExifInfo></ExifExport></svg>\n");
     },
     KIV_E_NOT_XML_DOCUMENT},
};

class XmlHostileFiles : public XmlExchange, public ::testing::WithParamInterface<HostileFile>
{};

TEST_P(XmlHostileFiles, ImportNothing)
{
    const std::vector<EntryState> before = EntryStates(*m_metadata);
    // Making the file is part of the test body, so it comes before the import that is measured.
    const std::string path = GetParam().make(m_dir);
    ExchangeReport report;
    EXPECT_EQ(m_image->ImportXml(path.c_str(), &report), GetParam().result);
    EXPECT_EQ(report.applied, 0u);
    // The document fails as a whole, so no single Property is reported as skipped, not even in the
    // cases that hold a complete one.
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_STATES(EntryStates(*m_metadata), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlHostileFiles, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlExchange, NestingWithinTheLimitIsRead)
{
    // With the root and ExifInfo around them, the 500 elements reach a depth of 502, which the
    // import must still accept.
    std::string nested;
    for (int i = 0; i < 500; ++i)
        nested += "<a>";
    for (int i = 0; i < 500; ++i)
        nested += "</a>";
    const std::vector<EntryState> before = EntryStates(*m_metadata);
    // The start tags in the comment and in the CDATA section are mere text and have no end tags;
    // counted as elements, they would seem to stay open. The Property stands first because a group
    // whose first child is no element is not read.
    EXPECT_EQ(Import(Document(Ascii("/Exif/Image/Make", "x") + "<!-- <b><b><b> --><![CDATA[<c><c>]]>" + nested)), S_OK);
    // The outermost nested element is a child of ExifInfo like a Property, but it has no tag, type
    // or count, so it changes nothing.
    EXPECT_STATES(EntryStates(*m_metadata), WithChanges(before, {{"/Exif/Image/Make", 0, "x"}}));
}

} // namespace
} // namespace ExchangeTest

namespace ExchangeTest {
namespace {

// The document's texts are printed as TinyXML prints them: the same bytes as its EncodeString
// for the awkward cases (entities, control bytes, texts that look like character references)
// and for random texts over the bytes that matter.
TEST(XmlText, IsPrintedAsTinyXmlPrintsIt)
{
    const auto tinyXml = [](const std::string& text) {
        std::string out;
        TiXmlBase::EncodeString(text, &out);
        return out;
    };
    // AppendXmlText must add to the string and leave what is there. The five characters of "kept "
    // are cut off again before the comparison, so a function that cleared the string first would
    // give a wrong rest, or make substr throw for a short text.
    const auto ours = [](const std::string& text) {
        std::string out = "kept ";
        KIVLib::AppendXmlText(text, out);
        return out.substr(5);
    };
    // TinyXML escapes a lone "&" but passes on a run that begins like a hexadecimal reference, so
    // many of the texts probe where such a run starts and ends. Two are built with a length
    // because they hold a zero byte: the nine bytes of the first are the eight written ones and
    // the literal's closing zero.
    const std::string cases[] = {
        "",
        "plain text",
        "a & b < c > d \" e ' f",
        std::string("\x01\x1f\t\n\r\x7f\xc3\xa9", 9),
        "&#xA9; and &#x",
        "&#x",
        "&#",
        "&#x;",
        "&#x<>;<",
        "x&#x<",
        "&#xA9<",
        "&#xA9",
        "&#x&#x;&",
        "&amp;",
        std::string("a\0b", 3),
    };
    for (const std::string& text : cases)
        EXPECT_EQ(ours(text), tinyXml(text)) << text;

    // A list of single characters has no closing zero, so sizeof gives exactly the 12 choices.
    const char alphabet[] = {'&', '#', 'x', ';', '<', '>', '"', '\'', 'a', '\n', '\x01', '\xe9'};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        // The lengths run from 0 to 11 over and over, so the empty text is among them.
        for (int length = n % 12; length > 0; --length) {
            // Unsigned arithmetic wraps at 2^32, as the generator needs. The character is chosen
            // from the upper 16 bits, because the low bits of such a generator repeat after few
            // steps. The first step gives 3554416254, whose upper half is 54236; modulo 12 that is
            // 8, the letter "a".
            seed = seed * 1103515245u + 12345u;
            text += alphabet[(seed >> 16) % sizeof alphabet];
        }
        // Stops at the first difference, as one failing rule would otherwise be reported for many
        // of the 2000 texts.
        ASSERT_EQ(ours(text), tinyXml(text)) << text;
    }
}

} // namespace
} // namespace ExchangeTest
