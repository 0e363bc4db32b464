// The text exchange file: the exact export of the fixture image, the export over chosen keys,
// line breaks inside values, the import's rules (which lines, quotes and blanks, repeated tags,
// the file's encoding, line ends), long files and hostile ones.
#include <sys/stat.h>

#include <functional>

#include "ExchangeFixture.h"
#include "exchange/ExchangeReport.h"
#include "exchange/TextExchange.h"

namespace ExchangeTest {
namespace {

using namespace KIVLib;

// The line that an export writes first, CR LF included. It starts with no tag path, so an import
// drops it like any other such line; the import tests use it both to show a normal file and to
// show that its absence makes no difference.
const char kHeader[] = "ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n";

// Base of the parameterised suites below as well, so each test, and each case of a suite, starts
// with a freshly set up image and collection and no case sees the changes of another.
class TextExchange : public FixtureImageTest
{
protected:
    // Imports the text into the fixture's collection; answers the import's answer.
    HRESULT Import(const std::string& text, ExchangeReport* report = nullptr)
    {
        // ImportText takes a path, so the text goes through a real file in the test's folder. A
        // test that needs only the HRESULT leaves the report null.
        const std::string path = ImportFile("import.txt", text);
        return m_image->ImportText(path.c_str(), report);
    }

    // The states before an import, as the import leaves the entries it does not change: every
    // entry is marked modified.
    std::vector<EntryState> AllModified() const
    {
        // Has to be called before the import: it copies the states from the live collection, and a
        // call afterwards would compare the import's result with itself.
        std::vector<EntryState> states = EntryStates(*m_metadata);
        for (EntryState& state : states)
            state.modified = true;
        return states;
    }
};

TEST_F(TextExchange, FixtureExportsTheExpectedFile)
{
    // Has to come before the export, which writes what the collection holds at that moment; the
    // whole file is then compared with the expected one, so a single differing value fails the
    // test.
    FixFileFacts(*m_metadata);
    const std::string path = m_dir.Path("fixture.txt");
    EXPECT_EQ(m_image->ExportText(path.c_str()), S_OK);
    EXPECT_EQ(ReadFile(path), ExpectedOutput(path, "fixture.txt"));
}

TEST_F(TextExchange, ImageWithoutMetadataExportsTheHeaderAlone)
{
    m_image->SetMetadata(nullptr);
    const std::string path = m_dir.Path("empty.txt");
    // An export that appended to an existing file would leave this text ahead of the header, and
    // the comparison of the whole file would fail.
    WriteFile(path, "an older file that the export replaces");
    EXPECT_EQ(m_image->ExportText(path.c_str()), S_OK);
    EXPECT_EQ(ReadFile(path), kHeader);
}

TEST_F(TextExchange, ExportOverChosenKeysFollowsTheList)
{
    FixFileFacts(*m_metadata);
    CSimpleArray<TagKey> keys;
    // The families are mixed (Iptc, Exif, File, Xmp, then Exif again), so an export grouped by
    // family would differ from one in the order of the list.
    for (const char* path :
         {"/Iptc/Application/Keywords", "/Exif/Image/Make", "/Exif/Image/Copyright", "/Exif/Image/ExifIFD",
          "/File/Main/FileName", "/Xmp/Dublin Core Schema/Title", "/Exif/Image/Orientation"})
        keys.Add(KeyOf(path));
    keys.Add(0x0201ABCE); // a tag outside the dictionary
    // Counted before the export, which here changes the collection: a listed key without an entry
    // gets one. Two of the eight keys have none, hence the count + 2 below.
    const int count = m_metadata->GetCount();
    const std::string path = m_dir.Path("selected.txt");
    EXPECT_EQ(m_image->ExportTextSelected(path.c_str(), keys), S_OK);
    EXPECT_EQ(ReadFile(path), ExpectedOutput(path, "selected.txt"));
    // Copyright and the unknown tag got entries without values; neither gave a line.
    EXPECT_EQ(m_metadata->GetCount(), count + 2);
    EXPECT_FALSE(m_metadata->GetAt(m_metadata->Find(KeyOf("/Exif/Image/Copyright"))).HasValue());
}

TEST_F(TextExchange, UnwritablePathWritesNothing)
{
    // The folder is never created, so opening the file fails, and the system's error comes back as
    // an HRESULT.
    const std::string path = m_dir.Path("missing-folder/out.txt");
    EXPECT_EQ(m_image->ExportText(path.c_str()), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    struct stat info;
    // stat has to fail: the export neither makes the folder on its own nor leaves an empty file
    // behind.
    EXPECT_NE(stat(path.c_str(), &info), 0);
}

TEST_F(TextExchange, LineBreaksInsideValuesAreWrittenAsBlanks)
{
    // A value that could start a line of its own, which the import would take for another tag.
    const char artist[] = "x\"\r\n\"/Exif/Image/Make\", \"Injected\"\r\"/Iptc/Application/ObjectName\", \"Too\n";
    // Holds all three kinds of break, CR LF, a lone CR and a lone LF, the first two followed by
    // text that looks like a complete line of another tag.
    ASSERT_TRUE(m_metadata->SetValueFromText(KeyOf("/Exif/Image/Artist"), artist));
    const std::string path = m_dir.Path("breaks.txt");
    m_image->ExportText(path.c_str());
    const std::string text = ReadFile(path);
    // Each break character becomes one blank of its own: the CR LF after x" gives two, the lone CR
    // after "Injected" one, and the final LF one before the closing quote.
    EXPECT_NE(text.find("\"/Exif/Image/Artist\", \"x\"  \"/Exif/Image/Make\", \"Injected\" "
                        "\"/Iptc/Application/ObjectName\", \"Too \"\r\n"),
              std::string::npos)
        << text;

    // A second image read from the untouched fixture file still has the old artist, so the new one
    // can only come from the import, and Make and ObjectName show whether the embedded text was
    // taken for lines.
    CKivPtr<CKivImage> second = OpenAndRead(m_imagePath);
    ASSERT_TRUE(second);
    CKivPtr<CKivMetadata> metadata = second->GetMetadata();
    const int count = metadata->GetCount();
    EXPECT_EQ(second->ImportText(path.c_str()), S_OK);
    EXPECT_EQ(metadata->GetCount(), count);
    // Make and ObjectName must keep the fixture's values. Description must keep its line feed: an
    // import that simply set what the line says would turn it into "line one line two".
    const struct
    {
        const char* path;
        const char* text;
    } expected[] = {
        {"/Exif/Image/Artist", "x\"  \"/Exif/Image/Make\", \"Injected\" \"/Iptc/Application/ObjectName\", \"Too "},
        {"/Exif/Image/Make", "Fixture Optics & <Sons>"},
        {"/Iptc/Application/ObjectName", "Fixture"},
        // The file's own value, written with its line break as a blank, stays whole.
        {"/Exif/Image/Description", "line one\nline two"},
    };
    for (const auto& entry : expected) {
        CStringA text;
        EXPECT_TRUE(metadata->GetValueText(KeyOf(entry.path), text));
        EXPECT_STREQ(text, entry.text) << entry.path;
    }
}

struct ImportCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text; // the file, after the header line
    std::vector<Change> changes;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

// One quote goes from each end and inner ones stay, doubled or not: ""quoted"" gives "quoted", and
// """ gives a single quote. In "a",b the b keeps the tail, so the value is a",b. The encoding is
// chosen for the whole file: one stray E9 byte makes C3 AB two characters instead of one. Byte A0
// is no blank and stays even at the ends of an unquoted value. A literal is split after \xA0 where
// a hex digit follows, as in Caf, since the escape would otherwise swallow it.
const ImportCase kImportCases[] = {
    {"QuotedAndUnquotedLinesAreRead",
     "\"/Exif/Image/Make\", \"Quoted\"\r\n/Exif/Image/Model, Unquoted\r\n \t\"/Exif/Image/Artist\"\t ,  \"Spaced\"  \r\n"
     "\"/Iptc/Application/ObjectName\",\"Tight\"\r\n",
     {{"/Exif/Image/Make", 0, "Quoted"},
      {"/Exif/Image/Model", 0, "Unquoted"},
      {"/Exif/Image/Artist", 0, "Spaced"},
      {"/Iptc/Application/ObjectName", 0, "Tight"}}},
    {"BlanksAndQuotesInsideTheQuotesAreKept",
     "\"/Exif/Image/Artist\", \"  two  \"\r\n\"/Exif/Image/Make\", \"\"quoted\"\"\r\n"
     "\"/Exif/Image/Model\", \"\"\r\n\"/Iptc/Application/Caption\", \"\"\"\r\n",
     {{"/Exif/Image/Artist", 0, "  two  "},
      {"/Exif/Image/Make", 0, "\"quoted\""},
      {"/Exif/Image/Model", 0, ""},
      {"/Iptc/Application/Caption", 0, "\""}}},
    {"OnlyTheFirstCommaSeparates",
     "\"/Exif/Image/Artist\", \"a, b\",, c\"\r\n",
     {{"/Exif/Image/Artist", 0, "a, b\",, c"}}},
    // A spreadsheet program saves a sheet that has a third column with empty fields after each
    // value; only what follows the value's closing quote and holds nothing but commas goes.
    {"EmptyFieldsAfterAQuotedValueAreDropped",
     "\"/Exif/Image/Make\",\"Canon\",\r\n\"/Exif/Image/Model\",\"EOS, 40D\" , ,\t,\r\n"
     "\"/Exif/Image/Artist\",\"a\",b\r\n\"/Exif/Image/Copyright\",\",\r\n/Exif/Image/Software, x,\r\n",
     {{"/Exif/Image/Make", 0, "Canon"},
      {"/Exif/Image/Model", 0, "EOS, 40D"},
      {"/Exif/Image/Artist", 0, "a\",b"},
      {"/Exif/Image/Copyright", 0, ","},
      {"/Exif/Image/Software", 0, "x,"}}},
    {"LineWithoutCommaSetsAnEmptyValue", "\"/Exif/Image/Artist\"\r\n", {{"/Exif/Image/Artist", 0, ""}}},
    {"OtherLinesAreDropped",
     "\"/File/Main/FileName\", \"renamed.jpg\"\r\n\"/exif/Image/Make\", \"lower case\"\r\nMake, \"no family\"\r\n"
     "ExifExport ver = 2.0; program = Tessarel\r\n\"Exif/Image/Make\", \"no slash before\"\r\n",
     {}},
    {"UnknownPathsAndUnparsableValuesChangeNothing",
     "\"/Exif/Image/NoSuchTag\", \"x\"\r\n\"/Exif/Image/\", \"a group\"\r\n\"/Exif/Image/Orientation\", \"sideways\"\r\n"
     "\"/Iptc/Application/DateCreated\", \"2021-13-45\"\r\n",
     {}},
    {"TagFlagsAreNotTested",
     "\"/Exif/Image/ExifIFD\", \"9\"\r\n\"/Exif/Image/SamplesPerPixel\", \"3\"\r\n",
     {{"/Exif/Image/ExifIFD", 0, "9"}, {"/Exif/Image/SamplesPerPixel", 0, "3"}}},
    {"LaterLineOfATagWins",
     "\"/Exif/Image/Make\", \"one\"\r\n\"/Exif/Image/Copyright\", \"new one\"\r\n\"/Exif/Image/Make\", \"two\"\r\n"
     "\"/Exif/Image/Copyright\", \"new two\"\r\n",
     {{"/Exif/Image/Make", 0, "two"}, {"/Exif/Image/Copyright", 0, "new two"}}},
    {"RepeatedDatasetsFillTheirOwnEntries",
     "\"/Iptc/Application/Keywords\", \"k1\"\r\n\"/Iptc/Application/Keywords\", \"k2\"\r\n"
     "\"/Iptc/Application/Keywords\", \"k3\"\r\n\"/Iptc/Application/Keywords\", \"k4\"\r\n",
     {{"/Iptc/Application/Keywords", 0, "k1"},
      {"/Iptc/Application/Keywords", 1, "k2"},
      {"/Iptc/Application/Keywords", 2, "k3"},
      {"/Iptc/Application/Keywords", 3, "k4"}}},
    {"FewerRepeatedDatasetsRemoveTheOthers",
     "\"/Iptc/Application/Keywords\", \"only\"\r\n",
     {{"/Iptc/Application/Keywords", 0, "only"},
      {"/Iptc/Application/Keywords", 1, "<none>"},
      {"/Iptc/Application/Keywords", 2, "<none>"}}},
    {"XmpLinesChangeTheCollection",
     "\"/Xmp/Dublin Core Schema/Source\", \"New source\"\r\n",
     {{"/Xmp/Dublin Core Schema/Source", 0, "New source"}}},
    {"Utf8FileIsReadAsUtf8",
     "\"/Exif/Image/Artist\", \"Zo\xC3\xAB \xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x98\x80\"\r\n"
     "\"/Iptc/Application/Caption\", \"\xC2\xA0\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\xC2\xA0\"\r\n",
     {{"/Exif/Image/Artist", 0, "Zo\xC3\xAB \xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x98\x80"},
      {"/Iptc/Application/Caption", 0, "\xC2\xA0\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\xC2\xA0"}}},
    {"OtherFileIsReadAsWindows1252",
     "\"/Exif/Image/Artist\", \"\xA0"
     "Caf\xE9\x85\"\r\n/Exif/Image/Model, \xA0\xA0y\xA0\r\n",
     {{"/Exif/Image/Artist", 0,
       "\xC2\xA0"
       "Caf\xC3\xA9\xE2\x80\xA6"},
      {"/Exif/Image/Model", 0, "\xC2\xA0\xC2\xA0y\xC2\xA0"}}},
    {"OneStrayByteMakesTheWholeFileWindows1252",
     "\"/Exif/Image/Artist\", \"Zo\xC3\xAB\"\r\n\"/File/Main/FileName\", \"caf\xE9.jpg\"\r\n",
     {{"/Exif/Image/Artist", 0, "Zo\xC3\x83\xC2\xAB"}}},
    {"AnyRunOfLineEndsEndsALine",
     "\"/Exif/Image/Make\", \"cr\"\r\r\r\"/Exif/Image/Model\", \"lf\"\n\n\"/Exif/Image/Artist\", \"crlf\"\r\n\r\n\n\r"
     "\"/Iptc/Application/ObjectName\", \"no end\"",
     {{"/Exif/Image/Make", 0, "cr"},
      {"/Exif/Image/Model", 0, "lf"},
      {"/Exif/Image/Artist", 0, "crlf"},
      {"/Iptc/Application/ObjectName", 0, "no end"}}},
};

class TextImportRules : public TextExchange, public ::testing::WithParamInterface<ImportCase>
{};

TEST_P(TextImportRules, ApplyExactlyTheTakenLines)
{
    // Taken before the import and compared in full afterwards, so an entry that a case changes
    // without listing it fails the test too.
    const std::vector<EntryState> before = AllModified();
    EXPECT_EQ(Import(kHeader + GetParam().text), S_OK);
    EXPECT_STATES(EntryStates(*m_metadata), WithChanges(before, GetParam().changes));
}

TEST_P(TextImportRules, ReadTheSameWithoutTheHeader)
{
    // The same cases must give the same answer and the same states here: the header is no
    // condition for accepting a file.
    const std::vector<EntryState> before = AllModified();
    EXPECT_EQ(Import(GetParam().text), S_OK);
    EXPECT_STATES(EntryStates(*m_metadata), WithChanges(before, GetParam().changes));
}

// Puts the case's name at the end of the test's, as in
// Cases/TextImportRules.ApplyExactlyTheTakenLines/LaterLineOfATagWins, so one case can be picked
// by a filter.
INSTANTIATE_TEST_SUITE_P(Cases, TextImportRules, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextExchange, LongFileImportsEveryLineOnceAndWhole)
{
    // Lines of many lengths, so that line ends fall on every offset around the reader's pieces,
    // and one line longer than several pieces.
    std::string text = kHeader;
    std::vector<std::string> keywords;
    for (int i = 0; i < 3000; ++i) {
        // 7 and 251 have no common factor, so the run of x takes every length from 0 to 250 before
        // it repeats: i = 1 gives 7, i = 36 gives 252 % 251 = 1. The number in front keeps each
        // keyword unique, so a lost, doubled or swapped line shows.
        std::string keyword = "k" + std::to_string(i) + "-" + std::string(static_cast<size_t>(i * 7 % 251), 'x');
        keywords.push_back(keyword);
        text += "\"/Iptc/Application/Keywords\", \"" + keyword + (i % 2 == 0 ? "\"\r\n" : "\"\n");
        // The long line stands in the middle, so the keywords after it also show that the reader
        // finds its place again.
        if (i == 1500)
            text += "\"/Exif/Image/Artist\", \"" + std::string(300000, 'a') + "\"\r\n";
    }
    EXPECT_EQ(Import(text), S_OK);
    std::vector<std::string> imported;
    for (const auto& [key, value] : EntryTexts(*m_metadata, 0x0302)) {
        if (key == KeyOf("/Iptc/Application/Keywords"))
            imported.push_back(value);
    }
    // Compares order and number as well as text; a keyword of the fixture that survived the import
    // would be one too many.
    EXPECT_EQ(imported, keywords);
    CStringA artist;
    EXPECT_TRUE(m_metadata->GetValueText(KeyOf("/Exif/Image/Artist"), artist));
    EXPECT_EQ(artist.GetLength(), 300000);
}

// Editors that save UTF-8 put a byte-order mark before the first line, the header or a tag's.
TEST_F(TextExchange, AByteOrderMarkAtTheStartIsDropped)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string line = "\"/Exif/Image/Make\", \"Zo\xC3\xAB\"\r\n";
    for (const std::string& text : {mark + kHeader + line, mark + line}) {
        SCOPED_TRACE(text);
        // The first round changes Make, so each round opens the image anew. The collection has to
        // be fetched again with it, before AllModified reads it; otherwise the states would be
        // those of the previous image.
        m_image = OpenAndRead(m_imagePath);
        ASSERT_TRUE(m_image);
        m_metadata = m_image->GetMetadata();
        const std::vector<EntryState> before = AllModified();
        Import(text);
        EXPECT_STATES(EntryStates(*m_metadata), WithChanges(before, {{"/Exif/Image/Make", 0, "Zo\xC3\xAB"}}));
    }
}

TEST_F(TextExchange, ImageWithoutMetadataImportsNothing)
{
    m_image->SetMetadata(nullptr);
    // A missing collection is no error, and the import does not create one for the values it read.
    EXPECT_EQ(Import("\"/Exif/Image/Make\", \"x\"\r\n"), S_OK);
    EXPECT_FALSE(m_image->GetMetadata());
}

// Files that import nothing: every value stays. One that holds no line of a tag path, or cannot
// be read, is refused and changes nothing; one read to its end is merged with the collection's
// own copy, which marks every entry modified.
std::string Written(const KivTest::TempDir& dir, const std::string& bytes)
{
    return WrittenFile(dir, "hostile.txt", bytes);
}

// Each file is made only when its case runs, so the large ones cost nothing elsewhere. The
// expected answers fall into three groups: a source that can't be read, one that is read but has
// no line of a tag path, and one that is accepted though none of its lines sets a value. /dev/zero
// never ends, so its case passes only if the import gives up by itself.
const HostileFile kHostileFiles[] = {
    {"NonexistentFile", [](const KivTest::TempDir& dir) { return dir.Path("missing.txt"); }, KIV_E_SOURCE_UNREADABLE},
    {"Folder", [](const KivTest::TempDir& dir) { return dir.Root(); }, KIV_E_SOURCE_UNREADABLE},
    {"EndlessDevice", [](const KivTest::TempDir&) { return std::string("/dev/zero"); }, KIV_E_NOT_TEXT_DOCUMENT},
    {"EmptyFile", [](const KivTest::TempDir& dir) { return Written(dir, ""); }, KIV_E_NOT_TEXT_DOCUMENT},
    {"BinaryGarbage", [](const KivTest::TempDir& dir) { return Written(dir, Garbage(1 << 20, 3)); },
     KIV_E_NOT_TEXT_DOCUMENT},
    {"FiftyMegabytesOfGarbage", [](const KivTest::TempDir& dir) { return Written(dir, Garbage(50u << 20, 5)); },
     KIV_E_NOT_TEXT_DOCUMENT},
    {"LinesWithoutATagPath",
     [](const KivTest::TempDir& dir) {
         return Written(dir, "Make, \"no family\"\r\n\"/exif/Image/Make\", \"lower case\"\r\n");
     },
     KIV_E_NOT_TEXT_DOCUMENT},
    {"FiftyMegabytesWithoutALineEnd",
     [](const KivTest::TempDir& dir) {
         // The path at the start is a real tag's, so the file is accepted, but its value of
         // 52,428,800 digits is no orientation and sets nothing.
         return Written(dir, "\"/Exif/Image/Orientation\", \"" + std::string(50u << 20, '7'));
     },
     S_OK},
    {"LinesOfUnknownTags",
     [](const KivTest::TempDir& dir) {
         // The paths begin with a known family and group but name no tag, which is enough for the
         // file to be accepted and not for a value to be set.
         std::string text;
         for (int i = 0; i < 100000; ++i)
             text += "\"/Exif/Image/Tag" + std::to_string(i) + "\", \"" + std::to_string(i) + "\"\r\n";
         return Written(dir, text);
     },
     S_OK},
};

class TextHostileFiles : public TextExchange, public ::testing::WithParamInterface<HostileFile>
{};

TEST_P(TextHostileFiles, ImportNothing)
{
    // A refused file must leave even the modified flags alone, whereas an accepted one marks every
    // entry; the expected states therefore depend on the case's answer.
    const std::vector<EntryState> before = SUCCEEDED(GetParam().result) ? AllModified() : EntryStates(*m_metadata);
    const std::string path = GetParam().make(m_dir);
    ExchangeReport report;
    EXPECT_EQ(m_image->ImportText(path.c_str(), &report), GetParam().result);
    // Zero also for the accepted files: S_OK says that the file was read, not that a value was
    // set.
    EXPECT_EQ(report.applied, 0u);
    EXPECT_STATES(EntryStates(*m_metadata), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHostileFiles, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextExchange, FiftyMegabyteFileReadsItsLastLine)
{
    // The CR LF after the garbage is needed, or the tag would be the tail of a garbage line. The
    // last line has no line end, so the end of the file must close it, and it is plain ASCII, so
    // it reads the same in either encoding.
    std::string text = kHeader + Garbage(50u << 20, 11) + "\r\n\"/Exif/Image/Make\", \"at the end\"";
    const std::vector<EntryState> before = AllModified();
    EXPECT_EQ(Import(text), S_OK);
    EXPECT_STATES(EntryStates(*m_metadata), WithChanges(before, {{"/Exif/Image/Make", 0, "at the end"}}));
}

} // namespace
} // namespace ExchangeTest
